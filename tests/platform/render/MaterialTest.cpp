/*
 * Checks who owns a material: renderers given the same one see each other's changes until one of
 * them calls material(), which swaps a private copy into its slot. The content test fills a
 * Material, a MeshFilter and a MeshRenderer through the field readers in TypeRegistry, with no
 * file or loader involved. Names in those fields are resolved through AssetDatabase while they are
 * read, so an asset has to be added before a field that names it.
 */
#include <gtest/gtest.h>

#include "platform/content/AssetDatabase.h"
#include "platform/content/DataAsset.h"
#include "platform/render/BuiltinMeshes.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Scene.h"
#include "tests/support/EngineTest.h"

using namespace platform;

namespace {

class MaterialTest : public test::EngineTest {
protected:
    MeshRenderer& Renderer(const char* name, std::shared_ptr<Material> m) {
        MeshRenderer& r = CreateGameObject(name).AddComponent<MeshRenderer>();
        r.materials = {std::move(m)};
        return r;
    }
    // Reads content fields into an object the way the loader does.
    static void ReadFields(const TypeInfo& info, void* base, const Json& fields) {
        ReadContext ctx;
        ctx.file = "test.json";
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            const FieldInfo* f = info.FindField(it.key());
            // A failed assertion here returns from this helper only; the calling test is marked as
            // failed but carries on.
            ASSERT_NE(f, nullptr) << it.key();
            // Set anew for each key, because a fault's message takes its field name from here.
            ctx.field = info.name + "." + it.key();
            // The base pointer has lost its type, so fromBase can only convert it correctly if the
            // caller passed the base class it expects. That is why components are cast to
            // Component* at the call.
            f->read(info.fromBase(base), it.value(), ctx);
        }
    }
};

TEST_F(MaterialTest, SharedColourChangeReachesEveryRendererWhileMaterialIsACopy) {
    auto road = std::make_shared<Material>("Road", Color(0.5f, 0.6f, 0.7f));
    MeshRenderer& a = Renderer("A", road);
    MeshRenderer& b = Renderer("B", road);

    a.sharedMaterial()->color = Color(1, 0, 0);
    EXPECT_EQ(b.sharedMaterial()->color, Color(1, 0, 0));

    // The copy is taken from the material's current state, so it starts out red, and from here on
    // A's sharedMaterial() returns the copy too.
    std::shared_ptr<Material> own = a.material();
    EXPECT_NE(own, road);
    EXPECT_EQ(own->name, "Road (Instance)");
    EXPECT_EQ(own->color, Color(1, 0, 0));
    EXPECT_EQ(a.material(), own);  // made once
    EXPECT_EQ(a.sharedMaterial(), own);
    own->color = Color(0, 1, 0);
    EXPECT_EQ(road->color, Color(1, 0, 0));
    EXPECT_EQ(b.sharedMaterial(), road);

    // Back on the shared material, the tint reaches A again, and material() copies anew.
    a.SetSharedMaterial(road);
    road->color = Color(0, 0, 1);
    EXPECT_EQ(a.sharedMaterial()->color, Color(0, 0, 1));
    std::shared_ptr<Material> second = a.material();
    // The test still holds the first copy, so its address cannot be reused and a different pointer
    // really means a new copy.
    EXPECT_NE(second, own);
    EXPECT_NE(second, road);

    // Replacing the slot directly is noticed too, even while the old copy is still held.
    a.materials[0] = road;
    EXPECT_NE(a.material(), road);
    EXPECT_NE(a.material(), second);

    // A material handed over with SetMaterial is the renderer's own: no second copy.
    auto mine = std::make_shared<Material>("Mine");
    b.SetMaterial(mine);
    EXPECT_EQ(b.material(), mine);
}

TEST_F(MaterialTest, RendererWithoutMaterialGetsItsOwnDefault) {
    MeshRenderer& r = CreateGameObject("Bare").AddComponent<MeshRenderer>();
    EXPECT_EQ(r.sharedMaterial(), nullptr);
    std::shared_ptr<Material> m = r.material();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->color, Color::white());
    // The default is kept after the first call, not made again each time.
    EXPECT_EQ(r.material(), m);
}

TEST_F(MaterialTest, MaterialsAuthoredInContentAreSharedByName) {
    const TypeInfo* info = TypeRegistry::Find("Material");
    ASSERT_NE(info, nullptr);
    ASSERT_EQ(info->kind, TypeInfo::Kind::DataAsset);
    std::shared_ptr<DataAsset> asset = info->createAsset();
    // The fields below carry no name, and it is by this name that the renderer's list finds the
    // material.
    asset->name = "Road";
    ReadFields(*info, asset.get(),
               Json::parse(R"({"color": "#88aacc", "emission": [0.1, 0, 0], "smoothness": 0.2,
                               "texture": "stripes"})"));
    auto road = std::dynamic_pointer_cast<Material>(asset);
    ASSERT_NE(road, nullptr);
    // Hex channels are divided by 255 with no gamma conversion: 0x88 is 136, giving about 0.533,
    // and 0xcc is 204, giving 0.8.
    EXPECT_NEAR(road->color.r, 0x88 / 255.0f, 1e-6f);
    EXPECT_NEAR(road->color.b, 0xcc / 255.0f, 1e-6f);
    // Three numbers are enough for a colour; alpha is then 1.
    EXPECT_EQ(road->emission, Color(0.1f, 0, 0, 1));
    EXPECT_FLOAT_EQ(road->smoothness, 0.2f);
    EXPECT_EQ(road->texture, "stripes");
    AssetDatabase::Instance().Add(road);
    RegisterBuiltinMeshes();

    GameObject& go = CreateGameObject("Segment");
    MeshFilter& filter = go.AddComponent<MeshFilter>();
    MeshRenderer& renderer = go.AddComponent<MeshRenderer>();
    ReadFields(*TypeRegistry::Find("MeshFilter"), static_cast<Component*>(&filter),
               Json::parse(R"({"mesh": "box"})"));
    ReadFields(*TypeRegistry::Find("MeshRenderer"), static_cast<Component*>(&renderer),
               Json::parse(R"({"materials": ["Road"]})"));
    EXPECT_EQ(renderer.sharedMaterial(), road);
    // The renderer has no mesh field set here; it takes the mesh from the MeshFilter on the same
    // object.
    EXPECT_EQ(renderer.mesh(), AssetDatabase::Instance().Find<Mesh>("box").get());

    // The renderer's world box follows its transform.
    go.transform().SetPosition({10, 0, 0});
    go.transform().SetLocalScale({2, 1, 1});
    // The box mesh is one unit wide and centred, so a scale of 2 reaches 1 to each side of x = 10,
    // from 9 to 11.
    const Bounds bounds = renderer.bounds();
    EXPECT_NEAR(bounds.min.x, 9.0f, 1e-5f);
    EXPECT_NEAR(bounds.max.x, 11.0f, 1e-5f);

    // A name that is not there is a content fault naming the field.
    try {
        ReadFields(*TypeRegistry::Find("MeshRenderer"), static_cast<Component*>(&renderer),
                   Json::parse(R"({"materials": ["Rode"]})"));
        FAIL() << "expected a content error";
    } catch (const ContentError& e) {
        // The reader adds the list index to the field name, so the message points at the faulty
        // entry.
        EXPECT_NE(std::string(e.what()).find("MeshRenderer.materials[0]"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("missing asset \"Rode\""), std::string::npos);
    }
}

}  // namespace
