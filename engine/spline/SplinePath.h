// SplinePath: the spline of a level (or of a spline platform) as a scene component.
//
// The control points are content (`points`); in `Local` space they are relative to this object
// and are placed in the world when the spline is rebuilt (on Awake and on every edit), so that
// followers and meshes sample one world-space curve with no per-sample matrix work. Moving the
// object afterwards does not move the curve until Rebuild() is called.
//
// Edits go through the Set* methods, which rebuild and raise `onRebuild`; code that writes the
// `points` field directly calls Rebuild() afterwards.
#pragma once

#include <vector>

#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/spline/Spline.h"

namespace engine {

class SplinePath : public Component {
public:
    std::vector<SplinePoint> points;
    bool closed = false;
    SplineType type = SplineType::CatmullRom;
    int sampleRate = 16;
    SplineSpace space = SplineSpace::Local;

    static void Describe(TypeBuilder<SplinePath>& t) {
        t.Field("points", &SplinePath::points)
            .Field("closed", &SplinePath::closed)
            .Field("splineType", &SplinePath::type)
            .Field("sampleRate", &SplinePath::sampleRate)
            .Field("space", &SplinePath::space);
        t.DumpOnly("length", [](const SplinePath& s) { return s.CalculateLength(); });
    }

    void Awake() override { Rebuild(); }

    // Copies the fields into the world-space curve and tells listeners (meshes, followers).
    void Rebuild();
    Event<> onRebuild;

    // The world-space curve.
    const Spline& spline() const { return spline_; }

    SplineSample Evaluate(double percent) const { return spline_.Evaluate(percent); }
    SplineSample EvaluateDistance(float distance) const {
        return spline_.EvaluateDistance(distance);
    }
    glm::vec3 EvaluatePosition(double percent) const { return spline_.EvaluatePosition(percent); }
    double Project(const glm::vec3& worldPoint) const { return spline_.Project(worldPoint); }
    double Travel(double from, float distance) const { return spline_.Travel(from, distance); }
    float CalculateLength(double from = 0.0, double to = 1.0) const {
        return spline_.CalculateLength(from, to);
    }

    int pointCount() const { return static_cast<int>(points.size()); }
    SplinePoint GetPoint(int index, SplineSpace in = SplineSpace::World) const;
    void SetPoints(std::vector<SplinePoint> pts, SplineSpace in = SplineSpace::World);
    void SetPointPosition(int index, const glm::vec3& position,
                          SplineSpace in = SplineSpace::World);
    void SetPointTangents(int index, const glm::vec3& tangent, const glm::vec3& tangent2,
                          SplineSpace in = SplineSpace::World);
    void SetPointNormal(int index, const glm::vec3& normal, SplineSpace in = SplineSpace::World);
    void SetPointSize(int index, float size);
    void SetPointType(int index, SplinePointType pointType);
    void SetSplineType(SplineType t);
    void SetClosed(bool c);
    void SetSampleRate(int rate);

private:
    SplinePoint ToStored(const SplinePoint& p, SplineSpace in) const;
    SplinePoint ToWorld(const SplinePoint& p) const;
    SplinePoint& At(int index);

    Spline spline_;
};

}  // namespace engine
