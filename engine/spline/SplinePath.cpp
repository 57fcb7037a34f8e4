/*
 * Holds the editable control points and turns them into the world-space curve that other
 * components sample. Point setters read the point in the caller's space, change it, store it back
 * and call Rebuild; the remaining setters write a field and do the same. Rebuild copies every
 * field into the curve before raising onRebuild, so a listener such as a mesh samples the finished
 * shape.
 */
#include "engine/spline/SplinePath.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"

MAKIRUN_COMPONENT(engine::SplinePath, "SplinePath")

namespace engine {

namespace {
// Handles are absolute positions, so they take the full matrix with translation, just as the
// position does. The normal is a direction and is only rotated, which keeps its length. Size and
// type are copied as they are.
SplinePoint Mapped(const SplinePoint& p, const glm::mat4& m, const glm::mat3& dirs) {
    SplinePoint out = p;
    out.position = glm::vec3(m * glm::vec4(p.position, 1.0f));
    out.tangent = glm::vec3(m * glm::vec4(p.tangent, 1.0f));
    out.tangent2 = glm::vec3(m * glm::vec4(p.tangent2, 1.0f));
    out.normal = dirs * p.normal;
    return out;
}
}  // namespace

SplinePoint SplinePath::ToWorld(const SplinePoint& p) const {
    if (space == SplineSpace::World) return p;
    return Mapped(p, transform().localToWorldMatrix(), glm::mat3_cast(transform().rotation()));
}

SplinePoint SplinePath::ToStored(const SplinePoint& p, SplineSpace in) const {
    if (in == space) return p;
    // The inverse matrix and inverse rotation undo what ToWorld applies to a local point.
    if (space == SplineSpace::Local)  // world in, local stored
        return Mapped(p, transform().worldToLocalMatrix(),
                      glm::mat3_cast(glm::inverse(transform().rotation())));
    return ToWorld(p);  // local in, world stored
}

void SplinePath::Rebuild() {
    std::vector<SplinePoint> world;
    world.reserve(points.size());
    if (space == SplineSpace::World) {
        world = points;
    } else {
        // The transform is read once per rebuild, so all points are placed with the same pose.
        const glm::mat4 m = transform().localToWorldMatrix();
        const glm::mat3 dirs = glm::mat3_cast(transform().rotation());
        for (const auto& p : points) world.push_back(Mapped(p, m, dirs));
    }
    spline_.SetPoints(std::move(world));
    spline_.SetClosed(closed);
    spline_.SetType(type);
    spline_.SetSampleRate(sampleRate);
    onRebuild.Invoke();
}

// Gives write access to the stored point, in the stored space. The check throws before a setter
// has changed anything, and the caller must call Rebuild() after writing.
SplinePoint& SplinePath::At(int index) {
    if (index < 0 || index >= pointCount())
        throw std::out_of_range(fmt::format("spline: point index {} is out of range (0..{}) on {}",
                                            index, pointCount() - 1, gameObject().Path()));
    return points[static_cast<size_t>(index)];
}

// Returns a copy, so changing the result does not edit the path.
SplinePoint SplinePath::GetPoint(int index, SplineSpace in) const {
    if (index < 0 || index >= pointCount())
        throw std::out_of_range(fmt::format("spline: point index {} is out of range (0..{}) on {}",
                                            index, pointCount() - 1, gameObject().Path()));
    const SplinePoint& p = points[static_cast<size_t>(index)];
    if (in == space) return p;
    return in == SplineSpace::World ? ToWorld(p) : ToStored(p, SplineSpace::World);
}

void SplinePath::SetPoints(std::vector<SplinePoint> pts, SplineSpace in) {
    // Converts all the points before replacing the list, then rebuilds once for the whole set.
    for (auto& p : pts) p = ToStored(p, in);
    points = std::move(pts);
    Rebuild();
}

void SplinePath::SetPointPosition(int index, const glm::vec3& position, SplineSpace in) {
    SplinePoint& p = At(index);
    SplinePoint moved = GetPoint(index, in);
    // Moving a point carries its handles along to keep the curve's local shape: from x 0 to 2, a
    // handle at 1 goes to 3.
    const glm::vec3 d = position - moved.position;
    moved.position = position;
    moved.tangent += d;
    moved.tangent2 += d;
    p = ToStored(moved, in);
    Rebuild();
}

void SplinePath::SetPointTangents(int index, const glm::vec3& tangent, const glm::vec3& tangent2,
                                  SplineSpace in) {
    SplinePoint& p = At(index);
    SplinePoint edited = GetPoint(index, in);
    edited.tangent = tangent;
    // A smooth point ignores tangent2 and mirrors the incoming handle through the position:
    // position 5 with tangent 3 gives 7.
    edited.tangent2 =
        edited.type == SplinePointType::Smooth ? 2.0f * edited.position - tangent : tangent2;
    p = ToStored(edited, in);
    Rebuild();
}

void SplinePath::SetPointNormal(int index, const glm::vec3& normal, SplineSpace in) {
    SplinePoint& p = At(index);
    SplinePoint edited = GetPoint(index, in);
    edited.normal = normal;
    p = ToStored(edited, in);
    Rebuild();
}

void SplinePath::SetPointSize(int index, float size) {
    // Size needs no space conversion, because Mapped leaves it unscaled.
    At(index).size = size;
    Rebuild();
}

void SplinePath::SetPointType(int index, SplinePointType pointType) {
    // Only the type changes here; the stored handles stay as they are until SetPointTangents is
    // called.
    At(index).type = pointType;
    Rebuild();
}

void SplinePath::SetSplineType(SplineType t) {
    // Writing the field alone would leave the curve on its old type until the next Rebuild; the
    // two setters below work the same way.
    type = t;
    Rebuild();
}

void SplinePath::SetClosed(bool c) {
    closed = c;
    Rebuild();
}

void SplinePath::SetSampleRate(int rate) {
    sampleRate = rate;
    Rebuild();
}

}  // namespace engine
