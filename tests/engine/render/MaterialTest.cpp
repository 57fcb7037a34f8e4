/*
 * Checks who owns a renderer's material and how materials reach renderers from content files.
 * Renderers hold materials by shared pointer: sharedMaterial() hands out what is in the slot,
 * while material() first swaps a shared one for a private copy. The content tests write JSON files
 * into a folder, load them all, and then instantiate prefabs whose renderers name their materials.
 * Loading has to come before any lookup or instantiation by name.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentError.h"
#include "engine/content/ContentLoader.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/ContentFolderTest.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

class MaterialTest : public test::ContentFolderTest {
protected:
    MeshRenderer& Renderer(const char* name, std::shared_ptr<Material> m) {
        MeshRenderer& r = CreateGameObject(name).AddComponent<MeshRenderer>();
        // The caller keeps its own pointer to the material, so tests can tell sharing from copying
        // by comparing pointers.
        r.materials = {std::move(m)};
        return r;
    }
};

TEST_F(MaterialTest, SharedColourChangeReachesEveryRendererWhileMaterialIsACopy) {
    auto road = std::make_shared<Material>("Road", Color(0.5f, 0.6f, 0.7f));
    MeshRenderer& a = Renderer("A", road);
    MeshRenderer& b = Renderer("B", road);

    // The write goes through the pointer that both renderers hold, so B sees it without being
    // touched.
    a.sharedMaterial()->color = Color(1, 0, 0);
    EXPECT_EQ(b.sharedMaterial()->color, Color(1, 0, 0));

    // The copy is made at this call, after the tint, so it starts out red and not in the road's
    // first colour.
    std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, road);
    EXPECT_EQ(own->name, "Road (Instance)");
    EXPECT_EQ(own->color, Color(1, 0, 0));
    EXPECT_EQ(a.material(), own);  // made once
    // The copy has taken the place of the road in A's slot, so sharedMaterial() now returns it as
    // well.
    EXPECT_EQ(a.sharedMaterial(), own);
    own->color = Color(0, 1, 0);
    EXPECT_EQ(road->color, Color(1, 0, 0));
    EXPECT_EQ(b.sharedMaterial(), road);

    // Back on the shared material, the tint reaches A again, and material() copies anew.
    a.SetSharedMaterial(road);
    road->color = Color(0, 0, 1);
    EXPECT_EQ(a.sharedMaterial()->color, Color(0, 0, 1));
    std::shared_ptr<Material> second = a.material();
    // The first copy is still alive in own, yet it must not be handed out again: the slot went
    // back to the road in between.
    EXPECT_NE(second, own);
    EXPECT_NE(second, road);

    // Replacing the slot directly is noticed too, even while the old copy is still held.
    a.materials[0] = road;
    // This call already makes the new copy. The next line then checks that it is not the earlier
    // one, which second still holds.
    EXPECT_NE(a.material(), road);
    EXPECT_NE(a.material(), second);

    // A material handed over with SetMaterial is the renderer's own: no second copy.
    auto mine = std::make_shared<Material>("Mine");
    b.SetMaterial(mine);
    EXPECT_EQ(b.material(), mine);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsItsOwnDefault) {
    MeshRenderer& r = CreateGameObject("Bare").AddComponent<MeshRenderer>();
    // Reading the shared material creates nothing; only material() fills the empty slot, and it
    // keeps what it made for the next call.
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    std::shared_ptr<Material> m = r.material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, Color::white());
    EXPECT_EQ(r.material(), m);
}

TEST_F(MaterialTest, ContentMaterialsAreSharedByNameAndOverridable) {
    Write("materials/Road.json",
          R"({"type": "Material", "name": "Road",
              "fields": {"color": "#88aacc", "emission": [0.1, 0, 0], "smoothness": 0.2,
                         "texture": "stripes"}})");
    Write("materials/Steel.json", R"({"type": "Material", "name": "Steel"})");
    Write("prefabs/Segment.json", R"({"name": "Segment", "children": [{"name": "Blade",
        "components": [{"type": "MeshFilter", "mesh": "box"},
                       {"type": "MeshRenderer", "sharedMaterial": "Road"}]}]})");
    // A key in "set" reads as child path, component and field, so only C swaps the prefab's Road
    // for Steel.
    Write("prefabs/Track.json", R"({"name": "Track", "children": [
        {"prefab": "Segment", "name": "A"}, {"prefab": "Segment", "name": "B"},
        {"prefab": "Segment", "name": "C", "set": {"Blade:MeshRenderer.sharedMaterial": "Steel"}}]})");
    ContentLoader::LoadAll(dir);

    auto road = AssetDatabase::Instance().Find<Material>("Road");
    ASSERT_NE(road, nullptr);
    // The hex pair 88 is 136, and 136 / 255 is about 0.533; cc is 204, which gives 0.8.
    EXPECT_NEAR(road->color.r, 0x88 / 255.0f, 1e-6f);
    EXPECT_NEAR(road->color.b, 0xcc / 255.0f, 1e-6f);
    // The file lists three numbers for emission, and the missing alpha becomes 1.
    EXPECT_EQ(road->emission, Color(0.1f, 0, 0, 1));
    EXPECT_FLOAT_EQ(road->smoothness, 0.2f);
    EXPECT_EQ(road->texture, "stripes");

    GameObject& track = Instantiate(*AssetDatabase::Instance().Find<Prefab>("Track"));
    auto blade = [&](const char* segment) {
        return track.transform()
            .Find(std::string(segment) + "/Blade")
            ->gameObject()
            .GetComponent<MeshRenderer>();
    };
    // Comparing pointers, not colours, proves that both segments use the one loaded asset and not
    // equal copies.
    EXPECT_EQ(blade("A")->sharedMaterial(), road);
    EXPECT_EQ(blade("B")->sharedMaterial(), road);
    EXPECT_EQ(blade("C")->sharedMaterial(), AssetDatabase::Instance().Find<Material>("Steel"));
    // No file written here supplies the box mesh, so the database has to provide it by itself.
    EXPECT_EQ(blade("A")->mesh(), AssetDatabase::Instance().Find<Mesh>("box").get());
    // Tinting the road material tints every segment that uses it.
    road->color = Color(1, 0, 0);
    EXPECT_EQ(blade("B")->sharedMaterial()->color, Color(1, 0, 0));

    // The renderer's world box follows its transform.
    Transform& a = track.transform().Find("A")->transform();
    // The segment is moved, not the blade that holds the renderer, so the box must follow the
    // parent's transform too.
    a.SetPosition({10, 0, 0});
    a.SetLocalScale({2, 1, 1});
    const Bounds bounds = blade("A")->bounds();
    // The unit box reaches 0.5 each way; scaled by 2 that is 1, so around x 10 it spans 9 to 11.
    EXPECT_NEAR(bounds.min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 11.0f, 1e-5f);
}

TEST_F(MaterialTest, UnknownMaterialIsAContentFaultNamingTheField) {
    Write("prefabs/Segment.json", R"({"name": "Segment", "components": [
        {"type": "MeshRenderer", "materials": ["Rode"]}]})");
    // Loading stays outside the try block: a prefab with an unknown material name must load, and
    // the error has to come from instantiating it.
    ContentLoader::LoadAll(dir);
    try {
        Instantiate(*AssetDatabase::Instance().Find<Prefab>("Segment"));
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        // The whole text is compared, so it must give the file, the object's path, the field with
        // its slot index, the missing name and the expected type.
        EXPECT_EQ(std::string(e.what()),
                  "prefabs/Segment.json: /Segment: MeshRenderer.materials[0]: missing asset "
                  "\"Rode\" (Material)");
    }
}

}  // namespace
