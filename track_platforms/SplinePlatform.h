// SplinePlatform: a platform shaped by a spline, drawn by the spline mesh extruded along it.
// The spline's own length is the platform's; its width is the narrowest the first mesh channel
// gets, in world units (channel x scale times the mesh width).
//
// The point setters write through to the spline, which rebuilds and lets its mesh follow.
#pragma once

#include "engine/spline/SplineMesh.h"
#include "engine/spline/SplinePath.h"
#include "track_platforms/Platform.h"

namespace Zanfor::PlatformSystem {

class SplinePlatform : public Platform {
public:
    engine::Ref<engine::SplinePath> spline;
    engine::Ref<engine::SplineMesh> pathMesh;

    engine::SplinePath* Spline() const { return spline.Get(); }
    engine::SplineMesh* PathMesh() const { return pathMesh.Get(); }

    void Init() override;
    float CalculateLength() const override;
    float CalculateWidth() const override;

    // Throws std::out_of_range past the last channel.
    engine::SplineMeshChannel& GetChannel(int index) const;
    engine::SplinePoint GetPoint(int index) const;
    engine::SplinePoint GetLastPoint() const;
    void SetSplineType(engine::SplineType type);
    void SetSampleRate(int rate);
    void SetMeshClipRange(double from, double to);
    void SetPointType(int index, engine::SplinePointType pointType);
    void SetPointPosition(int index, const glm::vec3& position,
                          engine::SplineSpace space = engine::SplineSpace::World);
    void SetPointTangents(int index, const glm::vec3& tangent1, const glm::vec3& tangent2);

    static void Describe(engine::TypeBuilder<SplinePlatform>& t) {
        Platform::Describe(t);
        t.Field("spline", &SplinePlatform::spline).Field("pathMesh", &SplinePlatform::pathMesh);
        t.DumpOnly("pointCount",
                   [](const SplinePlatform& p) { return p.spline ? p.spline->pointCount() : 0; });
    }

private:
    engine::SplinePath& RequireSpline(const char* caller) const;
};

}  // namespace Zanfor::PlatformSystem
