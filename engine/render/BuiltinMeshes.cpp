/*
 * Builds the named unit shapes through MeshBuilder and files them in the asset database. The
 * provider at the end hands registration to the content loader and ignores the path it is given.
 */
#include "engine/render/BuiltinMeshes.h"

#include <string>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ContentLoader.h"
#include "engine/content/TypeRegistry.h"  // MAKIRUN_CONCAT, used by the provider macro
#include "engine/render/MeshBuilder.h"

namespace engine {

namespace {
// Each name needs a matching branch in MakeBuiltinMesh; without one, registration would pass a
// null mesh to Add.
constexpr std::string_view kNames[] = {"box",  "cylinder", "sphere", "capsule",
                                       "cone", "plane",    "quad"};
}

std::shared_ptr<Mesh> MakeBuiltinMesh(std::string_view name) {
    MeshBuilder b;
    if (name == "box")
        b.AddBox();
    else if (name == "cylinder")
        b.AddCylinder();
    else if (name == "sphere")
        b.AddSphere();
    else if (name == "capsule")
        b.AddCapsule();
    else if (name == "cone")
        b.AddCone();
    else if (name == "plane")
        b.AddPlane();
    else if (name == "quad")
        b.AddQuad();
    else
        return nullptr;
    return b.Build(std::string(name));
}

void RegisterBuiltinMeshes() {
    AssetDatabase& db = AssetDatabase::Instance();
    // A mesh already found under one of these names is kept.
    for (std::string_view name : kNames)
        if (!db.Find<Mesh>(name)) db.Add(MakeBuiltinMesh(name));
}

}  // namespace engine

MAKIRUN_ASSET_PROVIDER([](const std::filesystem::path&) { engine::RegisterBuiltinMeshes(); })
