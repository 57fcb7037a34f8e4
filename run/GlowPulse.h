// GlowPulse: a soft glow on a track element's frame, its emission breathing between a floor and
// its peak, so gates and stations catch the eye from down the road.
//
// The renderers listed share one material instance of their own (a copy of the first one's
// material, made on Start), so the pulse never touches the shared material other elements draw
// with. The phase follows game time, so every glowing element breathes in step and a paused
// game holds still.
#pragma once

#include <memory>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Color.h"
#include "engine/scene/Component.h"

namespace Zanfor {

class GlowPulse : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> renderers;
    engine::Color glow{0.3f, 0.3f, 0.3f, 1.0f};
    float floor = 0.35f;  // the dimmest emission, as a share of `glow`
    float period = 1.6f;  // seconds per breath

    void Start() override;
    void Update() override;
    // The emission the pulse sets at game time `t`.
    engine::Color EmissionAt(float t) const;
    const std::shared_ptr<engine::Material>& instance() const { return instance_; }

    static void Describe(engine::TypeBuilder<GlowPulse>& t) {
        t.Field("renderers", &GlowPulse::renderers).Field("glow", &GlowPulse::glow);
        t.Field("floor", &GlowPulse::floor).Field("period", &GlowPulse::period);
    }

private:
    std::shared_ptr<engine::Material> instance_;
};

}  // namespace Zanfor
