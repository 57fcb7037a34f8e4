// Platform: a generated track piece. Its visual pieces are unit-length blocks laid end to end
// along its local z and scaled to their lengths, so the length is the sum of their z scales and
// the width the first one's x scale; start and end markers bound what generators may fill.
//
// Init() collects the visuals' renderers once; SetMaterial and SetMaterials swap every piece's
// material together (a platform re-skinned for a level colour band). Before Init there is no
// renderer list, and asking to re-skin is the caller's mistake, so it throws.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "track_platforms/FinishLine.h"

namespace Zanfor::PlatformSystem {

class Platform : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> visuals;
    engine::Ref<engine::Transform> startTransform;
    engine::Ref<engine::Transform> endTransform;
    engine::Ref<FinishLine> finishLine;
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;

    float Length() const { return CalculateLength(); }
    float Width() const { return CalculateWidth(); }
    engine::Transform* StartTransform() const { return startTransform.Get(); }
    engine::Transform* EndTransform() const { return endTransform.Get(); }
    FinishLine* GetFinishLine() const { return finishLine.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Visuals() const { return visuals; }

    virtual void Init();
    virtual void SetMaterial(std::shared_ptr<engine::Material> material);
    virtual void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& materials);
    virtual float CalculateLength() const;
    virtual float CalculateWidth() const;

    template <class T>
    static void Describe(engine::TypeBuilder<T>& t) {
        t.Field("visuals", &Platform::visuals)
            .Field("startTransform", &Platform::startTransform)
            .Field("endTransform", &Platform::endTransform)
            .Field("finishLine", &Platform::finishLine)
            .Field("meshRenderers", &Platform::meshRenderers);
        t.DumpOnly("Length", [](const T& p) { return p.Length(); });
        t.DumpOnly("Width", [](const T& p) { return p.Width(); });
    }
};

}  // namespace Zanfor::PlatformSystem
