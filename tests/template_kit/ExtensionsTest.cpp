/*
 * Exercises stateless helpers: child lookup by name, vector and colour setters, inequality,
 * exact-class search in a sequence, and float and integer maths. The child lookup needs a live
 * scene, so its tests share a fixture that builds one transform tree before each test; the others
 * call the helpers on local values. Results are compared by pointer or by id, so returning a
 * different object of the same name or class still fails.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/scene/Scene.h"
#include "template_kit/EnumerableExtensions.h"
#include "template_kit/ExtensionMethods.h"
#include "template_kit/MathB.h"
#include "template_kit/ObjectExtensions.h"
#include "tests/support/EngineTest.h"

using engine::Color;
using engine::GameObject;
using engine::Transform;
using Search = ExtensionMethods::GraphSearchType;
using namespace Zanfor;
using namespace Zanfor::Extension::System;

namespace {

// Root
// +- A
// |  +- A1
// |  |  +- A1a
// |  |     +- Target   (deep)
// |  +- A2
// |     +- Target      (mid)
// +- B
//    +- Target         (shallow)
class FindDeepChildTest : public test::EngineTest {
protected:
    // A is created before B, and A1 before A2. The depth-first expectations rely on this sibling
    // order.
    void SetUp() override {
        EngineTest::SetUp();
        root = &Node("Root", nullptr);
        Transform& a = Node("A", root);
        Transform& a1 = Node("A1", &a);
        deep = &Node("Target", &Node("A1a", &a1));
        a2 = &Node("A2", &a);
        mid = &Node("Target", a2);
        b = &Node("B", root);
        shallow = &Node("Target", b);
    }
    static Transform& Node(const char* name, Transform* parent) {
        return engine::CreateGameObject(name, parent).transform();
    }
    Transform *root = nullptr, *deep = nullptr, *mid = nullptr, *shallow = nullptr, *a2 = nullptr,
              *b = nullptr;
};

// With Root at depth 0, the three targets sit at depths 2 (under B), 3 (under A2) and 4 (under
// A1a). The start node itself counts as a match, and leaving out the search type means breadth
// first.
TEST_F(FindDeepChildTest, BreadthFirstReturnsTheShallowestMatch) {
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Target"), shallow);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Target", Search::BreadFirstSearch), shallow);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Root"), root);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Nowhere"), nullptr);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "target"), nullptr);  // exact names only
}

TEST_F(FindDeepChildTest, DepthFirstTakesChildrenInOrderAndSearchesEachBreadthFirst) {
    // The first child's subtree wins over B's shallower match, and inside it the shallower of
    // its two matches wins.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Target", Search::DepthFirstSearch), mid);
    // Depth first looks only inside the children's subtrees, so unlike breadth first it does not
    // find the start node.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Root", Search::DepthFirstSearch), nullptr);
    // A's subtree holds no B, so the search moves to the next child, which matches as the first
    // node of its own search.
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "B", Search::DepthFirstSearch), b);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Nowhere", Search::DepthFirstSearch), nullptr);
}

TEST_F(FindDeepChildTest, InactiveObjectsAreSearchedToo) {
    // Skipping inactive objects would leave the deep target as the only match under A, so getting
    // mid shows that they are visited.
    a2->gameObject().SetActive(false);
    EXPECT_EQ(ExtensionMethods::FindDeepChild(*root, "Target", Search::DepthFirstSearch), mid);
}

TEST(ExtensionMethodsTest, SettersChangeOneComponentInPlace) {
    glm::vec3 v3(1, 2, 3);
    ExtensionMethods::SetX(v3, 7);
    ExtensionMethods::SetY(v3, 8);
    EXPECT_EQ(v3, glm::vec3(7, 8, 3));
    ExtensionMethods::SetZ(v3, 9);
    EXPECT_EQ(v3, glm::vec3(7, 8, 9));
    glm::vec2 v2(1, 2);
    ExtensionMethods::SetX(v2, 5);
    EXPECT_EQ(v2, glm::vec2(5, 2));
    ExtensionMethods::SetY(v2, 6);
    EXPECT_EQ(v2, glm::vec2(5, 6));

    Color c(0.2f, 0.4f, 0.6f, 0.5f);
    ExtensionMethods::SetAlpha(c, 0.25f);
    EXPECT_EQ(c, Color(0.2f, 0.4f, 0.6f, 0.25f));
    // The value is a factor on each colour channel, not a new peak: 0.6 times 0.5 gives 0.3 in
    // blue.
    ExtensionMethods::SetValue(c, 0.5f);
    EXPECT_EQ(c, Color(0.1f, 0.2f, 0.3f, 1.0f));  // opaque, whatever the alpha was
}

TEST(ObjectExtensionsTest, NotEqualsNegatesTheLeftHandEquality) {
    // Equality defined only on the left-hand type, against a different type.
    struct Price {
        // NotEquals(Price{3}, 3) has to be the negation of Price{3} == 3, with the arguments kept
        // in that order.
        int value;
        bool operator==(int other) const { return value == other; }
    };
    EXPECT_FALSE(ObjectExtensions::NotEquals(Price{3}, 3));
    EXPECT_TRUE(ObjectExtensions::NotEquals(Price{3}, 4));
    // Objects held by pointer compare by identity.
    int x = 1, y = 1;
    // x and y both hold 1, so comparing the pointed-to values would make the second check fail.
    EXPECT_FALSE(ObjectExtensions::NotEquals(&x, &x));
    EXPECT_TRUE(ObjectExtensions::NotEquals(&x, &y));
}

// The virtual destructor lets the vector delete subclasses through Animal pointers and gives the
// objects a runtime class to match on.
struct Animal {
    virtual ~Animal() = default;
    int id = 0;
};
struct Cat : Animal {};
struct Lion : Cat {};

TEST(EnumerableExtensionsTest, FindObjectOfTypeMatchesTheExactClassOnly) {
    std::vector<std::unique_ptr<Animal>> zoo;
    zoo.push_back(std::make_unique<Lion>());
    zoo.push_back(std::make_unique<Animal>());
    zoo.push_back(std::make_unique<Cat>());
    zoo.push_back(std::make_unique<Cat>());
    // The id is the position in the list: 0 Lion, 1 Animal, 2 and 3 Cat. It shows which element a
    // search returned.
    for (size_t i = 0; i < zoo.size(); ++i) zoo[i]->id = static_cast<int>(i);

    // Accepting subclasses would return the Lion at 0 for each of the three searches. Of the two
    // cats, the earlier one wins.
    EXPECT_EQ(EnumerableExtensions::FindObjectOfType<Animal>(zoo)->id, 1);
    Cat* cat = EnumerableExtensions::FindObjectOfType<Cat>(zoo);
    EXPECT_EQ(cat->id, 2);
    EXPECT_EQ(EnumerableExtensions::FindObjectOfType<Lion>(zoo)->id, 0);

    // Raw pointers with gaps; a subclass alone is no match.
    std::vector<Animal*> lions{nullptr, zoo[0].get()};
    // The null entry is passed over and the Lion is not exactly a Cat, so the search runs out and
    // throws instead of returning null.
    try {
        EnumerableExtensions::FindObjectOfType<Cat>(lions);
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Sequence contains no matching element");
    }
    EXPECT_THROW(EnumerableExtensions::FindObjectOfType<Cat>(std::vector<Animal*>{}),
                 std::invalid_argument);
}

TEST(MathBTest, ApproximatelyIsInclusiveInFloatArithmetic) {
    struct Case {
        float a, b, threshold;
        bool expected;
    };
    // The cases cover both argument orders, a difference equal to the threshold (1.0 and 0.5 are
    // exact in binary), values on both sides of zero (4 against 3.99), and a zero threshold with
    // equal values.
    const Case cases[] = {
        {1.0f, 1.1f, 0.1f, false},  // 1.1f - 1.0f is 0.10000002f
        {1.1f, 1.0f, 0.1f, false},   {1.0f, 1.1f, 0.11f, true},
        {1.0f, 0.5f, 0.5f, true},  // the boundary counts
        {-2.0f, 2.0f, 3.99f, false}, {3.0f, 3.0f, 0.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MathB::Approximately(c.a, c.b, c.threshold), c.expected)
            << c.a << " ~ " << c.b << " within " << c.threshold;
}

TEST(MathBTest, AbsOfInts) {
    EXPECT_EQ(MathB::Abs(-5), 5);
    EXPECT_EQ(MathB::Abs(0), 0);
    EXPECT_EQ(MathB::Abs(INT_MAX), INT_MAX);
    EXPECT_EQ(MathB::Abs(-INT_MAX), INT_MAX);
    // The negation of INT_MIN is 2^31, one more than an int can hold, so it throws instead of
    // wrapping.
    EXPECT_THROW(MathB::Abs(INT_MIN), std::overflow_error);
}

}  // namespace
