// Spline: a curve through control points with an arc-length table.
//
// The track, the road mesh and everything placed along a level are laid out on one of these, and
// the runner moves along it at a speed in units per second, so "where am I after d units" must be
// cheap and exact enough that speed looks constant. The curve is centripetal Catmull-Rom by
// default (no cusps or loops on unevenly spaced points), with Bezier and linear segments as
// alternatives. Each segment is cut into `sampleRate` pieces; the table holds the cumulative
// length (integrated, not chord), curve parameter and curve speed at every cut, so a lookup by
// distance or by percent is one binary search, a cubic Hermite step for the parameter within
// the piece (exact slopes at both ends keep speed errors far below a percent even where a short
// segment meets a long one) and one curve evaluation: O(log n).
//
// Percent is arc length over total length (0 at the first point, 1 at the last, or back at the
// first on a closed spline). The table is rebuilt lazily after any edit.
//
// Frame: left-handed, x right, y up, z forward. right = normalize(cross(up, forward)), so a
// spline running along +z with the default up (0, 1, 0) has right (1, 0, 0).
#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/content/EnumNames.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

enum class SplineType { CatmullRom, Bezier, Linear };
// Smooth points mirror the incoming Bezier handle for the outgoing one; Broken points keep both.
enum class SplinePointType { Smooth, Broken };
enum class SplineSpace { World, Local };

}  // namespace engine

MAKIRUN_ENUM(engine::SplineType, CatmullRom, Bezier, Linear)
MAKIRUN_ENUM(engine::SplinePointType, Smooth, Broken)
MAKIRUN_ENUM(engine::SplineSpace, World, Local)

namespace engine {

struct SplinePoint {
    glm::vec3 position{0.0f};
    glm::vec3 tangent{0.0f};   // incoming Bezier handle (absolute position)
    glm::vec3 tangent2{0.0f};  // outgoing Bezier handle (absolute position)
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    float size = 1.0f;
    SplinePointType type = SplinePointType::Smooth;

    static void Describe(TypeBuilder<SplinePoint>& t) {
        t.Field("position", &SplinePoint::position)
            .Field("tangent", &SplinePoint::tangent)
            .Field("tangent2", &SplinePoint::tangent2)
            .Field("normal", &SplinePoint::normal)
            .Field("size", &SplinePoint::size)
            .Field("type", &SplinePoint::type);
    }
};

struct SplineSample {
    glm::vec3 position{0.0f};
    glm::vec3 forward{0.0f, 0.0f, 1.0f};
    glm::vec3 up{0.0f, 1.0f, 0.0f};
    glm::vec3 right{1.0f, 0.0f, 0.0f};
    float size = 1.0f;
    double percent = 0.0;
    float distance = 0.0f;

    // The orientation whose forward is `forward` and whose up is `up`.
    glm::quat rotation() const;
    // The orientation of an object that looks down its own -z, as the game's track content is
    // authored: its -z along `forward`, its -x along `right`, its y along `up`. On a spline that
    // runs down world -z this is exactly the identity, so such content stands as authored.
    glm::quat rotationFacingMinusZ() const;
};

class Spline {
public:
    Spline() = default;
    explicit Spline(std::vector<SplinePoint> points, bool closed = false,
                    SplineType type = SplineType::CatmullRom);

    const std::vector<SplinePoint>& points() const { return points_; }
    int pointCount() const { return static_cast<int>(points_.size()); }
    void SetPoints(std::vector<SplinePoint> points);
    void SetPoint(int index, const SplinePoint& point);
    void SetPointPosition(int index, const glm::vec3& position);
    void SetPointTangents(int index, const glm::vec3& tangent, const glm::vec3& tangent2);
    void SetPointNormal(int index, const glm::vec3& normal);
    void SetPointSize(int index, float size);
    void SetPointType(int index, SplinePointType type);

    bool closed() const { return closed_; }
    void SetClosed(bool closed);
    SplineType type() const { return type_; }
    void SetType(SplineType type);
    int sampleRate() const { return sampleRate_; }
    // Table entries per segment (at least 1).
    void SetSampleRate(int rate);

    int segmentCount() const;
    float length() const;
    float CalculateLength(double from = 0.0, double to = 1.0) const;

    SplineSample Evaluate(double percent) const;
    SplineSample EvaluateDistance(float distance) const;
    glm::vec3 EvaluatePosition(double percent) const;
    // The percent of the point on the spline nearest to `point`.
    double Project(const glm::vec3& point) const;
    // The percent reached after moving `distance` (negative: backwards) from `from`, clamped.
    double Travel(double from, float distance) const;
    float PercentToDistance(double percent) const;
    double DistanceToPercent(float distance) const;

    // Whether every point lies on one line down -z with its normal straight up (a track laid
    // along world -z): the run then works in world axes, to the bit. Kept with the table.
    bool RunsStraightDownMinusZ() const {
        EnsureBuilt();
        return straightDownMinusZ_;
    }

    // Curve parameter (segment index + local 0..1) at a distance, and evaluation there.
    float ParameterAt(float distance) const;
    glm::vec3 PositionAtParameter(float t) const;

private:
    struct Entry {
        float distance;
        float t;
        glm::vec3 position;
        // |dC/dt| arriving at and leaving the entry (they differ at segment joins).
        float speedIn, speedOut;
    };
    void Dirty() { dirty_ = true; }
    void Build() const;
    void EnsureBuilt() const {
        if (dirty_) Build();
    }
    int PointIndex(int i) const;
    void SegmentControls(int seg, glm::vec3 c[4], float knots[4]) const;
    void EvaluateSegment(int seg, float u, glm::vec3& pos, glm::vec3& deriv) const;
    SplineSample SampleAtParameter(float t, float distance) const;

    std::vector<SplinePoint> points_;
    bool closed_ = false;
    SplineType type_ = SplineType::CatmullRom;
    int sampleRate_ = 16;

    mutable bool dirty_ = true;
    mutable bool straightDownMinusZ_ = false;
    mutable std::vector<Entry> table_;
};

}  // namespace engine
