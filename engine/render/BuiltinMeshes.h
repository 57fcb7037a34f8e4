// The procedural meshes content refers to by name: "box", "cylinder", "sphere", "capsule",
// "cone", "plane", "quad" (the unit shapes of MeshBuilder). They are an asset provider of the
// content loader, so every ContentLoader::LoadAll registers them before it reads a file (an
// engine reset empties the database; the next load fills it again). Code that builds objects
// without loading content calls RegisterBuiltinMeshes itself; registering twice keeps the meshes
// already there.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Mesh.h"

namespace engine {

void RegisterBuiltinMeshes();
// A fresh copy of one unit shape, or nullptr for an unknown name.
std::shared_ptr<Mesh> MakeBuiltinMesh(std::string_view name);

}  // namespace engine
