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

#include "platform/content/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform_system/FinishLine.h"

namespace Zanfor::PlatformSystem {

class Platform : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> visuals;
    platform::Ref<platform::Transform> startTransform;
    platform::Ref<platform::Transform> endTransform;
    platform::Ref<FinishLine> finishLine;
    std::vector<platform::Ref<platform::MeshRenderer>> meshRenderers;

    float Length() const { return CalculateLength(); }
    float Width() const { return CalculateWidth(); }
    platform::Transform* StartTransform() const { return startTransform.Get(); }
    platform::Transform* EndTransform() const { return endTransform.Get(); }
    FinishLine* GetFinishLine() const { return finishLine.Get(); }
    const std::vector<platform::Ref<platform::GameObject>>& Visuals() const { return visuals; }

    virtual void Init();
    virtual void SetMaterial(std::shared_ptr<platform::Material> material);
    virtual void SetMaterials(const std::vector<std::shared_ptr<platform::Material>>& materials);
    virtual float CalculateLength() const;
    virtual float CalculateWidth() const;

    template <class T>
    static void Describe(platform::TypeBuilder<T>& t) {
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
