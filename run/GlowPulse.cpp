/*
 * Gives the listed renderers one material and rewrites its emission every frame from a sine of
 * game time.
 */
#include "run/GlowPulse.h"

#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"

MAKIRUN_COMPONENT(Zanfor::GlowPulse, "GlowPulse")

namespace Zanfor {

void GlowPulse::Start() {
    for (auto& ref : renderers) {
        engine::MeshRenderer* r = ref.Get();
        if (!r) continue;
        if (!instance_)
            instance_ = r->material();
        else
            r->SetMaterial(instance_);
    }
    Update();
}

engine::Color GlowPulse::EmissionAt(float t) const {
    // The lower bound keeps the division finite. With floor 0.35 and period 1.6, the share of glow
    // is 0.675 at t = 0, 1 at 0.4 and 0.35 at 1.2.
    const float p = std::max(period, 0.05f);
    const float wave = 0.5f + 0.5f * std::sin(t * 6.2831853f / p);
    const float k = floor + (1.0f - floor) * wave;
    return {glow.r * k, glow.g * k, glow.b * k, 1.0f};
}

void GlowPulse::Update() {
    if (instance_) instance_->emission = EmissionAt(engine::Time::time);
}

}  // namespace Zanfor
