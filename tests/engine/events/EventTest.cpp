/*
 * Checks whom an Event calls, in what order, and what happens when listeners are destroyed, change
 * the event or raise it again during a raise. The listeners append to a vector owned by the test,
 * and its contents show both who was called and when.
 */
#include "engine/events/Event.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

struct Listener : Component {
    std::vector<int>* seen = nullptr;
    int id = 0;
    // Puts listener and value into one number: id 1 hearing 7 gives 107.
    void On(int v) { seen->push_back(id * 100 + v); }
};

using EventTest = test::EngineTest;

TEST_F(EventTest, CallsInSubscriptionOrderAndRemovesBindingsAndTokens) {
    Event<int> e;
    e.Invoke(1);  // nothing listens: nothing happens
    std::vector<int> seen;
    auto& a = CreateGameObject("A").AddComponent<Listener>();
    a.seen = &seen;
    a.id = 1;
    e.Add(&a, &Listener::On);
    auto token = e.Add([&](int v) { seen.push_back(v); });
    e.Invoke(7);
    EXPECT_EQ(seen, (std::vector<int>{107, 7}));
    e.Remove(&a, &Listener::On);
    e.Remove(token);
    e.Invoke(8);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(e.IsEmpty());
}

TEST_F(EventTest, ListenersOfDestroyedComponentsAreSkipped) {
    Event<int> e;
    std::vector<int> seen;
    auto& a = CreateGameObject("A").AddComponent<Listener>();
    a.seen = &seen;
    a.id = 1;
    e.Add(&a, &Listener::On);
    // This lambda never touches the component, but being added with &a as its owner it must fall
    // silent when a is destroyed.
    e.Add(&a, [&](int v) { seen.push_back(-v); });
    Destroy(a.gameObject());
    Frames(1);
    e.Invoke(3);
    EXPECT_TRUE(seen.empty());
}

TEST_F(EventTest, ChangesDuringARaiseAreSafe) {
    Event<> e;
    std::vector<int> order;
    Event<>::Token second = 0;
    // Captures by reference, so it reads the token that second gets only after this call.
    e.Add([&] {
        order.push_back(1);
        e.Remove(second);                    // later in this raise: not called
        e.Add([&] { order.push_back(4); });  // added now: first called next raise
    });
    second = e.Add([&] { order.push_back(2); });
    e.Add([&] { order.push_back(3); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    order.clear();
    e.Invoke();
    // The first listener adds another 4 in this raise too, yet only the one from the raise before
    // is called.
    EXPECT_EQ(order, (std::vector<int>{1, 3, 4}));
}

TEST_F(EventTest, AListenerMayRaiseTheSameEventAgain) {
    Event<int> e;
    std::vector<int> seen;
    e.Add([&](int v) {
        seen.push_back(v);
        // Each call raises the next value before it returns, and 3 ends the chain.
        if (v < 3) e.Invoke(v + 1);
    });
    e.Invoke(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
