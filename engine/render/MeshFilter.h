// MeshFilter: which mesh an object shows. The mesh is shared; builders make new ones rather
// than edit a shared mesh in place.
#pragma once

#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshFilter : public Component {
public:
    using MarkedKind = MeshFilter;
    MeshFilter() { MarkKind<MeshFilter>(); }
    std::shared_ptr<Mesh> mesh;

    static void Describe(TypeBuilder<MeshFilter>& t) { t.Field("mesh", &MeshFilter::mesh); }
};

}  // namespace engine
