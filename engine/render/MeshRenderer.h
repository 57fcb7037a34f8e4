// MeshRenderer: draws its object's MeshFilter mesh with a list of materials (one per submesh;
// our meshes have one, so the first is the one that counts).
//
// Sharing: `materials` holds the materials as authored, shared with every other renderer that
// names them. sharedMaterial() reads the first; changing it changes them all. material() is
// this renderer's own copy, made on first access and kept in the list from then on, so tinting
// one piece leaves the others alone. Setting a material through SetMaterial makes it this
// renderer's own without another copy; SetSharedMaterial puts a shared one back.
//
// Content sets either the whole list ("materials": ["Road", "Stripe"]) or just the first slot
// ("sharedMaterial": "Road"), which is also what prefab overrides name
// ("Blade:MeshRenderer.sharedMaterial": "Steel").
//
// Nothing casts or receives shadows; the flags are kept so content can say so explicitly.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/Tracked.h"

namespace engine {

class MeshRenderer;

// The "sharedMaterial" field: a view of its renderer's first material slot.
struct SharedMaterialSlot {
    MeshRenderer* owner = nullptr;
};

template <>
struct FieldCodec<SharedMaterialSlot> {
    static std::string TypeName() { return FieldCodec<std::shared_ptr<Material>>::TypeName(); }
    static void Read(const Json& v, SharedMaterialSlot& out, ReadContext& ctx);
    static Json Write(const SharedMaterialSlot& slot, DumpContext& ctx);
};

class MeshRenderer : public Component, public Tracked<MeshRenderer> {
public:
    using MarkedKind = MeshRenderer;
    MeshRenderer() { MarkKind<MeshRenderer>(); }
    std::vector<std::shared_ptr<Material>> materials;
    // Off for large backdrops (a floor, a wall) whose shadow falls on nothing in view: their far
    // faces would fill the whole shadow map.
    bool castShadows = true;
    // Off for surfaces no shadow can reach (a backdrop behind everything): sampling the shadow
    // map is much of a software rasteriser's cost for each pixel.
    bool receiveShadows = true;
    // Below 1 while the mesh stands between the camera and what a KeepInSight keeps in view:
    // drawn blended at this opacity (0: not drawn), its shadow as before. Set each frame.
    float sightOpacity = 1.0f;

    std::shared_ptr<Material> sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> m);
    // Never empty: without any material the renderer gets a plain white one of its own.
    std::shared_ptr<Material> material();
    void SetMaterial(std::shared_ptr<Material> m);

    // The mesh of this object's MeshFilter, if any.
    const Mesh* mesh() const;
    // World-space box around the mesh as placed by the transform.
    Bounds bounds() const;

    static void Describe(TypeBuilder<MeshRenderer>& t) {
        t.Field("materials", &MeshRenderer::materials)
            .Field("castShadows", &MeshRenderer::castShadows)
            .Field("receiveShadows", &MeshRenderer::receiveShadows);
        t.Field("sharedMaterial", &MeshRenderer::sharedMaterialField_);
    }

private:
    SharedMaterialSlot sharedMaterialField_{this};
    // The copy material() made (or SetMaterial adopted); weak, so replacing it frees it.
    std::weak_ptr<Material> own_;
};

inline void FieldCodec<SharedMaterialSlot>::Read(const Json& v, SharedMaterialSlot& out,
                                                 ReadContext& ctx) {
    std::shared_ptr<Material> m;
    FieldCodec<std::shared_ptr<Material>>::Read(v, m, ctx);
    out.owner->SetSharedMaterial(std::move(m));
}

inline Json FieldCodec<SharedMaterialSlot>::Write(const SharedMaterialSlot& slot,
                                                  DumpContext& ctx) {
    return FieldCodec<std::shared_ptr<Material>>::Write(slot.owner->sharedMaterial(), ctx);
}

}  // namespace engine
