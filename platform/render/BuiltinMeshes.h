// The procedural meshes content refers to by name: "box", "cylinder", "sphere", "capsule",
// "cone", "plane", "quad" (the unit shapes of MeshBuilder). The content loader registers them
// into the AssetDatabase before it reads any file, and again after an engine reset, which
// empties the database. Registering twice keeps the meshes already there.
#pragma once

#include <memory>
#include <string_view>

#include "platform/render/Mesh.h"

namespace platform {

void RegisterBuiltinMeshes();
// A fresh copy of one unit shape, or nullptr for an unknown name.
std::shared_ptr<Mesh> MakeBuiltinMesh(std::string_view name);

}  // namespace platform
