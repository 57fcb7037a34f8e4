/*
 * Replaces the sum of visual scales with measurements taken from a spline and its mesh. Edits and
 * point reads go through RequireSpline, which throws when no spline is set, whereas the two size
 * queries answer 0 if their source is missing. SetMeshClipRange is the one setter that acts on the
 * mesh, and it does nothing without one.
 */
#include "track_platforms/SplinePlatform.h"

#include <fmt/format.h>
#include <algorithm>
#include <stdexcept>

MAKIRUN_COMPONENT(Zanfor::PlatformSystem::SplinePlatform, "SplinePlatform")

namespace Zanfor::PlatformSystem {

void SplinePlatform::Init() {
    Platform::Init();
    engine::SplineMesh* mesh = pathMesh.Get();
    if (!mesh) return;
    mesh->buildOnAwake = true;
    // Rebuilding is needed only when updating was off, as the mesh may then lag behind the spline;
    // a mesh already updating is left alone.
    if (!mesh->autoUpdate) {
        mesh->SetAutoUpdate(true);
        mesh->Rebuild();
    }
}

float SplinePlatform::CalculateLength() const {
    const engine::SplinePath* s = spline.Get();
    return s ? s->CalculateLength(0.0, 1.0) : 0.0f;
}

// Channel x scales of 0.8 and 1.2 on a mesh 5 wide give 0.8 * 5 = 4. The check for an empty
// channel list keeps GetChannel(0) from throwing.
float SplinePlatform::CalculateWidth() const {
    const engine::SplineMesh* mesh = pathMesh.Get();
    if (!mesh || mesh->channels.empty()) return 0.0f;
    const engine::SplineMeshChannel& c = GetChannel(0);
    return std::min(c.minScale.x, c.maxScale.x) * mesh->width;
}

engine::SplineMeshChannel& SplinePlatform::GetChannel(int index) const {
    engine::SplineMesh* mesh = pathMesh.Get();
    // With no mesh the count is 0, so every index is refused and the mesh pointer is not
    // dereferenced below.
    const int count = mesh ? mesh->channelCount() : 0;
    if (index < 0 || index > count - 1)
        throw std::out_of_range(
            fmt::format("Requsted channel at index:{} is out of range.", index));
    return mesh->channels[static_cast<size_t>(index)];
}

// The caller's name goes into the message, so the error shows which operation was attempted and on
// which object.
engine::SplinePath& SplinePlatform::RequireSpline(const char* caller) const {
    engine::SplinePath* s = spline.Get();
    if (!s)
        throw std::logic_error(
            fmt::format("SplinePlatform.{}: {} has no spline", caller, gameObject().Path()));
    return *s;
}

engine::SplinePoint SplinePlatform::GetPoint(int index) const {
    engine::SplinePath& s = RequireSpline("GetPoint");
    if (index < 0 || index >= s.pointCount())
        throw std::out_of_range(fmt::format("SplinePlatform.GetPoint: point {} of {} on {}", index,
                                            s.pointCount(), gameObject().Path()));
    return s.GetPoint(index, engine::SplineSpace::World);
}

engine::SplinePoint SplinePlatform::GetLastPoint() const {
    // On a spline without points this asks for index -1, which GetPoint rejects with
    // std::out_of_range.
    return GetPoint(RequireSpline("GetLastPoint").pointCount() - 1);
}

void SplinePlatform::SetSplineType(engine::SplineType type) {
    RequireSpline("SetSplineType").SetSplineType(type);
}

void SplinePlatform::SetSampleRate(int rate) {
    RequireSpline("SetSampleRate").SetSampleRate(rate);
}

void SplinePlatform::SetMeshClipRange(double from, double to) {
    if (engine::SplineMesh* mesh = pathMesh.Get()) mesh->SetClipRange(from, to);
}

void SplinePlatform::SetPointType(int index, engine::SplinePointType pointType) {
    RequireSpline("SetPointType").SetPointType(index, pointType);
}

void SplinePlatform::SetPointPosition(int index, const glm::vec3& position,
                                      engine::SplineSpace space) {
    RequireSpline("SetPointPosition").SetPointPosition(index, position, space);
}

void SplinePlatform::SetPointTangents(int index, const glm::vec3& tangent1,
                                      const glm::vec3& tangent2) {
    RequireSpline("SetPointTangents").SetPointTangents(index, tangent1, tangent2);
}

}  // namespace Zanfor::PlatformSystem
