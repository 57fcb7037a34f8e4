// SplineMesh: a cross-section extruded along a spline (the road and the spline platforms).
//
// Each channel is one strip: its `profile` runs across the track in x (sideways, along the
// spline's right vector) and y (up); an empty profile is a flat strip from -0.5 to 0.5. The
// profile's x is multiplied by `width` and by the channel's x scale, which goes from `minScale`
// at the start of the clip range to `maxScale` at its end (equal by default: a constant width);
// y by the channel's y scale; then the channel's `offset` is added. Rings are laid every
// `sampleSpacing` units of arc length between `clipFrom` and `clipTo` (percent).
//
// The arrays are in this object's local space, ready for the renderer: positions, normals,
// uvs (u across the profile, v along the track in widths), and triangles wound clockwise seen
// from the side the normals face. With `autoUpdate` the mesh rebuilds whenever its spline does
// and whenever a setter here changes it; with `generateCollider` it also feeds a MeshCollider on
// the same object, so bodies can rest on the road.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/spline/SplinePath.h"

namespace engine {

struct SplineMeshChannel {
    glm::vec3 minScale{1.0f};
    glm::vec3 maxScale{1.0f};
    glm::vec2 offset{0.0f};
    std::vector<glm::vec2> profile;

    static void Describe(TypeBuilder<SplineMeshChannel>& t) {
        t.Field("minScale", &SplineMeshChannel::minScale)
            .Field("maxScale", &SplineMeshChannel::maxScale)
            .Field("offset", &SplineMeshChannel::offset)
            .Field("profile", &SplineMeshChannel::profile);
    }
};

struct MeshData {
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        normals.clear();
        uvs.clear();
        indices.clear();
    }
};

class SplineMesh : public Component {
public:
    using MarkedKind = SplineMesh;
    SplineMesh() { MarkKind<SplineMesh>(); }
    Ref<SplinePath> spline;
    float width = 1.0f;
    std::vector<SplineMeshChannel> channels;
    double clipFrom = 0.0;
    double clipTo = 1.0;
    float sampleSpacing = 0.5f;
    bool autoUpdate = true;
    bool buildOnAwake = true;
    bool generateCollider = false;

    static void Describe(TypeBuilder<SplineMesh>& t) {
        t.Field("spline", &SplineMesh::spline)
            .Field("width", &SplineMesh::width)
            .Field("channels", &SplineMesh::channels)
            .Field("clipFrom", &SplineMesh::clipFrom)
            .Field("clipTo", &SplineMesh::clipTo)
            .Field("sampleSpacing", &SplineMesh::sampleSpacing)
            .Field("autoUpdate", &SplineMesh::autoUpdate)
            .Field("buildOnAwake", &SplineMesh::buildOnAwake)
            .Field("generateCollider", &SplineMesh::generateCollider);
        t.DumpOnly("triangles", [](const SplineMesh& m) {
            return static_cast<int>(m.mesh().indices.size() / 3);
        });
    }

    void Awake() override;
    void OnDestroy() override;

    void Rebuild();
    const MeshData& mesh() const { return mesh_; }
    Event<> onBuilt;

    void SetSpline(SplinePath* s);
    void SetClipRange(double from, double to);
    void SetWidth(float w);
    void SetAutoUpdate(bool on);

    int channelCount() const { return static_cast<int>(channels.size()); }
    // Throws std::out_of_range for an index past the last channel.
    SplineMeshChannel& GetChannel(int index);

private:
    void Subscribe();
    void Unsubscribe();
    void Changed();

    MeshData mesh_;
    Ref<SplinePath> subscribed_;
    Event<>::Token token_ = 0;
};

}  // namespace engine
