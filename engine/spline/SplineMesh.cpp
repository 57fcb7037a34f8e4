/*
 * Builds strip geometry by sampling the path's world-space curve ring by ring and moving the
 * result into this object's space. Awake and the setters lead to Rebuild, which refills the arrays
 * from scratch, feeds the collider and then raises onBuilt. While autoUpdate is on, a subscription
 * to the path's onRebuild triggers the same work; the path and token of that subscription are
 * remembered so it can be removed later.
 */
#include "engine/spline/SplineMesh.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/app/Debug.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/GameObject.h"

MAKIRUN_COMPONENT(engine::SplineMesh, "SplineMesh")

namespace engine {

void SplineMesh::Awake() {
    // Subscribing does not depend on buildOnAwake: a path that rebuilds later, as it does in its
    // own Awake, still reaches this mesh.
    Subscribe();
    if (buildOnAwake) Rebuild();
}

void SplineMesh::OnDestroy() {
    Unsubscribe();
}

void SplineMesh::Subscribe() {
    if (!autoUpdate || subscribed_ == spline) return;
    Unsubscribe();
    if (SplinePath* s = spline.Get()) {
        token_ = s->onRebuild.Add(this, [this] { Rebuild(); });
        subscribed_ = spline;
    }
}

void SplineMesh::Unsubscribe() {
    // Goes through subscribed_, not spline, because the public field may already name another
    // path.
    if (SplinePath* s = subscribed_.Get()) s->onRebuild.Remove(token_);
    subscribed_ = nullptr;
    token_ = 0;
}

void SplineMesh::Changed() {
    if (autoUpdate) Rebuild();
}

void SplineMesh::SetSpline(SplinePath* s) {
    spline = s;
    Unsubscribe();
    Subscribe();
    Changed();
}

void SplineMesh::SetClipRange(double from, double to) {
    // Clamped but not ordered; Rebuild accepts the two ends either way round.
    clipFrom = std::clamp(from, 0.0, 1.0);
    clipTo = std::clamp(to, 0.0, 1.0);
    Changed();
}

void SplineMesh::SetWidth(float w) {
    width = w;
    Changed();
}

void SplineMesh::SetAutoUpdate(bool on) {
    autoUpdate = on;
    if (on) {
        Subscribe();
    } else {
        Unsubscribe();
    }
}

// Hands out the live channel, so writing through the reference does not rebuild; call Rebuild()
// afterwards.
SplineMeshChannel& SplineMesh::GetChannel(int index) {
    if (index < 0 || index >= channelCount())
        throw std::out_of_range(
            fmt::format("spline mesh: channel {} is out of range ({} channels) on {}", index,
                        channelCount(), gameObject().Path()));
    return channels[static_cast<size_t>(index)];
}

void SplineMesh::Rebuild() {
    mesh_.Clear();
    const SplinePath* s = spline.Get();
    // With no path or a zero length the arrays stay empty, yet the collider step and onBuilt below
    // still run.
    if (s && s->spline().length() > 0.0f) {
        const Spline& curve = s->spline();
        const float from = curve.PercentToDistance(std::min(clipFrom, clipTo));
        const float to = curve.PercentToDistance(std::max(clipFrom, clipTo));
        const float span = to - from;
        // A track's length is content: a mistyped one tens of thousands of kilometres long must
        // not ask for millions of rings (each a vertex per profile point).
        constexpr double kMaxRings = 1 << 16;
        // One ring per spacing step plus the closing one: a 10 unit span at 0.5 gives 20 + 1 = 21.
        // The spacing floor prevents a division by zero.
        const double wanted =
            std::ceil(static_cast<double>(span) / std::max(sampleSpacing, 1e-3f)) + 1;
        if (wanted > kMaxRings)
            Debug::LogError(fmt::format(
                "spline mesh: {}: {} m at {} m spacing would take {} rings; built with {}",
                gameObject().Path(), span, sampleSpacing, wanted, kMaxRings));
        // At least two rings, so the division by rings - 1 below is never by zero. At the cap the
        // same span is covered with wider gaps.
        const int rings = static_cast<int>(std::clamp(wanted, 2.0, kMaxRings));
        static const std::vector<glm::vec2> kFlat{{-0.5f, 0.0f}, {0.5f, 0.0f}};
        static const SplineMeshChannel kDefault;
        const Transform& t = transform();
        const glm::mat4 toLocal = t.worldToLocalMatrix();
        // Directions take only the inverse rotation, since translation must not affect them.
        const glm::mat3 dirToLocal = glm::mat3_cast(glm::inverse(t.rotation()));
        const size_t channelTotal = channels.empty() ? 1 : channels.size();
        for (size_t ch = 0; ch < channelTotal; ++ch) {
            const SplineMeshChannel& c = channels.empty() ? kDefault : channels[ch];
            // A strip needs two points across; this also keeps across - 1 above zero for the uvs.
            const std::vector<glm::vec2>& profile = c.profile.size() >= 2 ? c.profile : kFlat;
            // Channels share one vertex array, so each strip's indices start from the count
            // already stored.
            const uint32_t base = static_cast<uint32_t>(mesh_.vertices.size());
            const uint32_t across = static_cast<uint32_t>(profile.size());
            for (int r = 0; r < rings; ++r) {
                const float f = static_cast<float>(r) / static_cast<float>(rings - 1);
                const float d = from + span * f;
                const SplineSample smp = curve.EvaluateDistance(d);
                const glm::vec3 scale = glm::mix(c.minScale, c.maxScale, f);
                for (uint32_t i = 0; i < across; ++i) {
                    const glm::vec2 q = profile[i];
                    const float x = q.x * width * scale.x + c.offset.x;
                    const float y = q.y * scale.y + c.offset.y;
                    const glm::vec3 world = smp.position + smp.right * x + smp.up * y;
                    // The profile's direction at this point, taken from its two neighbours, or
                    // from one neighbour and the point itself at either edge.
                    const glm::vec2 along =
                        profile[std::min(i + 1, across - 1)] - profile[i > 0 ? i - 1 : 0];
                    glm::vec2 n2(-along.y * scale.x, along.x * scale.y);
                    // Neighbours that coincide give no direction, so the normal falls back to the
                    // spline's up.
                    n2 = glm::length(n2) > 1e-6f ? glm::normalize(n2) : glm::vec2(0, 1);
                    const glm::vec3 normal = smp.right * n2.x + smp.up * n2.y;
                    mesh_.vertices.push_back(glm::vec3(toLocal * glm::vec4(world, 1.0f)));
                    mesh_.normals.push_back(glm::normalize(dirToLocal * normal));
                    // v starts at 0 at the clip start: with width 4, a ring 10 units along gets
                    // 2.5.
                    mesh_.uvs.push_back({static_cast<float>(i) / static_cast<float>(across - 1),
                                         (d - from) / std::max(width, 1e-3f)});
                }
            }
            for (int r = 0; r + 1 < rings; ++r)
                for (uint32_t i = 0; i + 1 < across; ++i) {
                    const uint32_t a = base + static_cast<uint32_t>(r) * across + i;
                    const uint32_t b = a + 1, cc = a + across, dd = cc + 1;
                    // Two triangles per cell between ring r and the next. With base 0 and two
                    // points across, the first cell is 0, 2, 1 and 1, 2, 3.
                    mesh_.indices.insert(mesh_.indices.end(), {a, cc, b, b, cc, dd});
                }
        }
    }
    if (generateCollider) {
        MeshCollider* mc = GetComponent<MeshCollider>();
        // An existing collider is reused, so repeated rebuilds do not add more.
        if (!mc) mc = &gameObject().AddComponent<MeshCollider>();
        mc->SetMesh(mesh_.vertices, mesh_.indices);
    }
    // Comes last so listeners find both the arrays and the collider up to date.
    onBuilt.Invoke();
}

}  // namespace engine
