/*
 * Evaluates linear, Bezier and Catmull-Rom curves by distance travelled rather than by raw curve
 * parameter. Build samples the curve into table_, which pairs arc length with a parameter t whose
 * whole part is the segment and whose fraction is the position in it. Queries turn a percent into
 * a distance, ParameterAt turns that into t, and EvaluateSegment computes the point. Edits mark
 * the table dirty, and queries that need it call EnsureBuilt first.
 */
#include "engine/spline/Spline.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "engine/app/Debug.h"

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;

// Returns the fallback for a vector too short to have a usable direction, which also avoids
// dividing by zero.
glm::vec3 SafeNormalize(const glm::vec3& v, const glm::vec3& fallback) {
    const float l = glm::length(v);
    return l > kTiny ? v / l : fallback;
}

// Right and up from a forward and a preferred up, in the left-handed frame.
void Frame(const glm::vec3& forward, const glm::vec3& preferredUp, glm::vec3& right,
           glm::vec3& up) {
    // Forward +Z with preferred up +Y gives right +X.
    glm::vec3 r = glm::cross(preferredUp, forward);
    if (glm::length(r) < 1e-4f) {
        // Running straight up or down: keep a right that does not flip with the sign.
        r = glm::cross(glm::vec3(0.0f, 0.0f, -1.0f), forward);
        if (glm::length(r) < 1e-4f) r = glm::vec3(1.0f, 0.0f, 0.0f);
    }
    right = glm::normalize(r);
    // Recomputed from the other two axes, so preferredUp need not be perpendicular to forward.
    // Forward must have unit length for this to have it as well.
    up = glm::cross(forward, right);
}
}  // namespace

glm::quat SplineSample::rotation() const {
    // The matrix columns are where local X, Y and Z end up, so local +Z points along the curve.
    return glm::quat_cast(glm::mat3(right, up, forward));
}

glm::quat SplineSample::rotationFacingMinusZ() const {
    // Negating two axes is a half turn about up: it stays a proper rotation, and local -Z now
    // points along the curve.
    const glm::quat q = glm::quat_cast(glm::mat3(-right, up, -forward));
    // Adding zero turns a negative zero into a positive one: the identity comes out as one
    // quaternion, whatever the signs of the zeros in the axes.
    return glm::quat(q.w + 0.0f, q.x + 0.0f, q.y + 0.0f, q.z + 0.0f);
}

Spline::Spline(std::vector<SplinePoint> points, bool closed, SplineType type)
    : points_(std::move(points)), closed_(closed), type_(type) {}

void Spline::SetPoints(std::vector<SplinePoint> points) {
    points_ = std::move(points);
    Dirty();
}
void Spline::SetPoint(int index, const SplinePoint& point) {
    // at() throws on a bad index, here and in the other point setters, before anything is changed.
    points_.at(index) = point;
    Dirty();
}
void Spline::SetPointPosition(int index, const glm::vec3& position) {
    SplinePoint& p = points_.at(index);
    // Handles travel with their point, as an editor drag would move them.
    const glm::vec3 d = position - p.position;
    p.position = position;
    p.tangent += d;
    p.tangent2 += d;
    Dirty();
}
void Spline::SetPointTangents(int index, const glm::vec3& tangent, const glm::vec3& tangent2) {
    SplinePoint& p = points_.at(index);
    p.tangent = tangent;
    // Tangents are positions, not offsets. A smooth point ignores the given tangent2 and mirrors
    // the first handle through the point: position x = 1 with tangent x = 0 gives tangent2 x = 2.
    p.tangent2 = p.type == SplinePointType::Smooth ? 2.0f * p.position - tangent : tangent2;
    Dirty();
}
void Spline::SetPointNormal(int index, const glm::vec3& normal) {
    points_.at(index).normal = normal;
    Dirty();
}
void Spline::SetPointSize(int index, float size) {
    points_.at(index).size = size;
    Dirty();
}
void Spline::SetPointType(int index, SplinePointType type) {
    // The stored handles are left alone; SegmentControls does the mirroring for smooth points when
    // it reads them.
    points_.at(index).type = type;
    Dirty();
}
void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Dirty();
}
void Spline::SetType(SplineType type) {
    type_ = type;
    Dirty();
}
void Spline::SetSampleRate(int rate) {
    // Samples per segment: past a few hundred the table only costs memory.
    constexpr int kMaxSampleRate = 1000;
    if (rate > kMaxSampleRate)
        Debug::LogError(fmt::format("spline: {} samples a segment is more than {}; using {}", rate,
                                    kMaxSampleRate, kMaxSampleRate));
    // The lower bound matters because Build divides by the rate. A rate of 0 becomes 1 without a
    // message.
    sampleRate_ = std::clamp(rate, 1, kMaxSampleRate);
    Dirty();
}

int Spline::segmentCount() const {
    const int n = pointCount();
    if (n < 2) return 0;
    // Four points make three segments when open and four when closed, the last one running back to
    // the first point.
    return closed_ ? n : n - 1;
}

int Spline::PointIndex(int i) const {
    const int n = pointCount();
    // The second modulo handles negative indices: with four points, -1 gives 3. At least one point
    // is required.
    if (closed_) return ((i % n) + n) % n;
    return std::clamp(i, 0, n - 1);
}

// Control values of segment `seg` (between points seg and seg+1). For Catmull-Rom: the four
// points and the centripetal knots; for Bezier: the four Bezier controls.
void Spline::SegmentControls(int seg, glm::vec3 c[4], float knots[4]) const {
    const int n = pointCount();
    const SplinePoint& a = points_[PointIndex(seg)];
    const SplinePoint& b = points_[PointIndex(seg + 1)];
    if (type_ == SplineType::Bezier) {
        c[0] = a.position;
        // For a smooth point the outgoing handle is derived here, so a stale stored tangent2 has
        // no effect. Knots are not filled in for Bezier.
        c[1] = a.type == SplinePointType::Smooth ? 2.0f * a.position - a.tangent : a.tangent2;
        c[2] = b.tangent;
        c[3] = b.position;
        return;
    }
    c[1] = a.position;
    c[2] = b.position;
    // Open ends get a mirrored phantom neighbour so the end tangent follows the end segment.
    if (closed_ || seg > 0)
        c[0] = points_[PointIndex(seg - 1)].position;
    else
        c[0] = 2.0f * c[1] - c[2];
    if (closed_ || seg + 2 < n)
        c[3] = points_[PointIndex(seg + 2)].position;
    else
        c[3] = 2.0f * c[2] - c[1];
    auto knot = [](const glm::vec3& p, const glm::vec3& q) {
        // The knot gap is the square root of the distance, so points 4 apart are 2 apart in knots.
        // Coincident points get a gap of 1, since the evaluation divides by these gaps.
        const float d = std::sqrt(glm::length(q - p));
        return d < 1e-4f ? 1.0f : d;
    };
    knots[0] = 0.0f;
    knots[1] = knots[0] + knot(c[0], c[1]);
    knots[2] = knots[1] + knot(c[1], c[2]);
    knots[3] = knots[2] + knot(c[2], c[3]);
}

// `seg` must be a valid segment and `u` lies in 0 to 1. `deriv` is the change of position per unit
// of u, not a unit vector; its length is the speed that Build integrates.
void Spline::EvaluateSegment(int seg, float u, glm::vec3& pos, glm::vec3& deriv) const {
    glm::vec3 c[4];
    float k[4];
    if (type_ == SplineType::Linear) {
        const glm::vec3 a = points_[PointIndex(seg)].position;
        const glm::vec3 b = points_[PointIndex(seg + 1)].position;
        pos = a + (b - a) * u;
        deriv = b - a;
        return;
    }
    SegmentControls(seg, c, k);
    if (type_ == SplineType::Bezier) {
        const float v = 1.0f - u;
        pos =
            v * v * v * c[0] + 3.0f * v * v * u * c[1] + 3.0f * v * u * u * c[2] + u * u * u * c[3];
        deriv = 3.0f * v * v * (c[1] - c[0]) + 6.0f * v * u * (c[2] - c[1]) +
                3.0f * u * u * (c[3] - c[2]);
        // The derivative vanishes at an end whose handle sits on the point; the chord still gives
        // a direction there.
        if (glm::length(deriv) < kTiny) deriv = c[3] - c[0];
        return;
    }
    // Barry-Goldman pyramid, with its derivative carried along level by level.
    const float t = k[1] + (k[2] - k[1]) * u;
    auto lerp = [](const glm::vec3& p, const glm::vec3& dp, const glm::vec3& q, const glm::vec3& dq,
                   float ta, float tb, float tt, glm::vec3& out, glm::vec3& dout) {
        const float w = tb - ta;
        const float wa = (tb - tt) / w, wb = (tt - ta) / w;
        out = wa * p + wb * q;
        // Product rule: the first term comes from the changing weights, the other two from the
        // inputs, which themselves move with t.
        dout = (q - p) / w + wa * dp + wb * dq;
    };
    const glm::vec3 zero(0.0f);
    glm::vec3 a1, a2, a3, da1, da2, da3, b1, b2, db1, db2, dc;
    lerp(c[0], zero, c[1], zero, k[0], k[1], t, a1, da1);
    lerp(c[1], zero, c[2], zero, k[1], k[2], t, a2, da2);
    lerp(c[2], zero, c[3], zero, k[2], k[3], t, a3, da3);
    lerp(a1, da1, a2, da2, k[0], k[2], t, b1, db1);
    lerp(a2, da2, a3, da3, k[1], k[3], t, b2, db2);
    lerp(b1, db1, b2, db2, k[1], k[2], t, pos, dc);
    // The pyramid differentiates by knot value; multiplying by the interval's width converts that
    // to a derivative by u.
    deriv = dc * (k[2] - k[1]);
    if (glm::length(deriv) < kTiny) deriv = c[2] - c[1];
}

void Spline::Build() const {
    dirty_ = false;
    table_.clear();
    // Holds only if the last point has a lower z than the first, all points share the first one's
    // x and y, and each normal is exactly +Y.
    straightDownMinusZ_ =
        points_.size() >= 2 && points_.back().position.z < points_.front().position.z;
    for (const SplinePoint& p : points_)
        if (p.position.x != points_.front().position.x ||
            p.position.y != points_.front().position.y || p.normal != glm::vec3(0.0f, 1.0f, 0.0f))
            straightDownMinusZ_ = false;
    const int segs = segmentCount();
    if (pointCount() == 0) return;
    if (segs == 0) {
        // A lone point gets one entry, so the length is 0 and lookups see fewer than two entries.
        table_.push_back({0.0f, 0.0f, points_[0].position, 0.0f, 0.0f});
        return;
    }
    table_.reserve(static_cast<size_t>(segs) * sampleRate_ + 1);
    // Five-point Gauss-Legendre on |dC/du| per piece.
    static constexpr float kX[5] = {-0.9061798459f, -0.5384693101f, 0.0f, 0.5384693101f,
                                    0.9061798459f};
    static constexpr float kW[5] = {0.2369268851f, 0.4786286705f, 0.5688888889f, 0.4786286705f,
                                    0.2369268851f};
    glm::vec3 pos, deriv;
    EvaluateSegment(0, 0.0f, pos, deriv);
    table_.push_back({0.0f, 0.0f, pos, glm::length(deriv), glm::length(deriv)});
    float total = 0.0f;
    const float step = 1.0f / static_cast<float>(sampleRate_);
    for (int s = 0; s < segs; ++s) {
        EvaluateSegment(s, 0.0f, pos, deriv);
        // The entry at a joint was written with the previous segment's speed. Only its outgoing
        // speed is replaced, so a corner keeps a different speed on each side.
        table_.back().speedOut = glm::length(deriv);
        for (int i = 1; i <= sampleRate_; ++i) {
            const float u0 = static_cast<float>(i - 1) * step;
            float piece = 0.0f;
            for (int g = 0; g < 5; ++g) {
                // Moves the node from the range -1 to 1 into this piece: with a step of 0.1, the
                // middle node lands at u0 + 0.05.
                EvaluateSegment(s, u0 + 0.5f * step * (kX[g] + 1.0f), pos, deriv);
                piece += kW[g] * glm::length(deriv);
            }
            // The weights sum to 2, hence the half step. A constant speed of 6 over a step of 0.1
            // adds 0.5 * 0.1 * 12 = 0.6.
            total += 0.5f * step * piece;
            // The product can round to just above 1 on the last piece, so it is capped.
            EvaluateSegment(s, std::min(1.0f, static_cast<float>(i) * step), pos, deriv);
            const float sp = glm::length(deriv);
            table_.push_back(
                {total, static_cast<float>(s) + static_cast<float>(i) * step, pos, sp, sp});
        }
    }
}

float Spline::length() const {
    EnsureBuilt();
    return table_.empty() ? 0.0f : table_.back().distance;
}

float Spline::CalculateLength(double from, double to) const {
    // The order of the arguments does not matter, and a closed spline is not measured across its
    // start: 0.9 to 0.1 on a length of 10 gives 8.
    return std::fabs(PercentToDistance(to) - PercentToDistance(from));
}

float Spline::PercentToDistance(double percent) const {
    return static_cast<float>(std::clamp(percent, 0.0, 1.0) * static_cast<double>(length()));
}

double Spline::DistanceToPercent(float distance) const {
    const float l = length();
    // A spline without length has no meaningful percent, and dividing would fail.
    if (l <= 0.0f) return 0.0;
    return std::clamp(static_cast<double>(distance) / static_cast<double>(l), 0.0, 1.0);
}

float Spline::ParameterAt(float distance) const {
    EnsureBuilt();
    if (table_.size() < 2) return 0.0f;
    distance = std::clamp(distance, 0.0f, table_.back().distance);
    // Finds the first entry beyond the distance, so the entry before it starts the piece. The full
    // length has none beyond it and returns the last t.
    auto it = std::upper_bound(table_.begin(), table_.end(), distance,
                               [](float d, const Entry& e) { return d < e.distance; });
    if (it == table_.end()) return table_.back().t;
    if (it == table_.begin()) return table_.front().t;
    const Entry& b = *it;
    const Entry& a = *(it - 1);
    const float span = b.distance - a.distance;
    if (span <= 0.0f) return a.t;
    const float x = (distance - a.distance) / span;
    const float dt = b.t - a.t;
    // Near a standstill 1 / speed grows without useful bound, so plain interpolation is used.
    if (a.speedOut < 1e-4f || b.speedIn < 1e-4f) return a.t + dt * x;
    // Cubic Hermite of t over distance, with slopes dt/ds = 1 / speed at both ends.
    const float ma = span / a.speedOut, mb = span / b.speedIn;
    const float x2 = x * x, x3 = x2 * x;
    const float t = (2 * x3 - 3 * x2 + 1) * a.t + (x3 - 2 * x2 + x) * ma +
                    (-2 * x3 + 3 * x2) * b.t + (x3 - x2) * mb;
    // The cubic can overshoot its ends; clamping keeps t inside the piece.
    return std::clamp(t, a.t, b.t);
}

glm::vec3 Spline::PositionAtParameter(float t) const {
    EnsureBuilt();
    const int segs = segmentCount();
    if (segs == 0) return points_.empty() ? glm::vec3(0.0f) : points_[0].position;
    // With three segments t = 2.25 is segment 2 at u = 0.25, and the end value t = 3 becomes
    // segment 2 at u = 1.
    int seg = std::clamp(static_cast<int>(std::floor(t)), 0, segs - 1);
    glm::vec3 pos, deriv;
    EvaluateSegment(seg, std::clamp(t - static_cast<float>(seg), 0.0f, 1.0f), pos, deriv);
    return pos;
}

// `t` and `distance` must describe the same place; EvaluateDistance ensures this, and nothing here
// checks it.
SplineSample Spline::SampleAtParameter(float t, float distance) const {
    SplineSample s;
    s.distance = distance;
    const float l = length();
    s.percent = l > 0.0f ? std::clamp(static_cast<double>(distance) / l, 0.0, 1.0) : 0.0;
    const int segs = segmentCount();
    if (segs == 0) {
        if (!points_.empty()) {
            s.position = points_[0].position;
            s.size = points_[0].size;
            // A single point has no direction, so the sample keeps its default forward.
            Frame(s.forward, SafeNormalize(points_[0].normal, {0, 1, 0}), s.right, s.up);
        }
        return s;
    }
    const int seg = std::clamp(static_cast<int>(std::floor(t)), 0, segs - 1);
    const float u = std::clamp(t - static_cast<float>(seg), 0.0f, 1.0f);
    glm::vec3 deriv;
    EvaluateSegment(seg, u, s.position, deriv);
    s.forward = SafeNormalize(deriv, {0, 0, 1});
    const SplinePoint& a = points_[PointIndex(seg)];
    const SplinePoint& b = points_[PointIndex(seg + 1)];
    // Blended normals lose length and opposite ones cancel halfway, in which case +Y is used.
    const glm::vec3 n = SafeNormalize(a.normal + (b.normal - a.normal) * u, {0, 1, 0});
    Frame(s.forward, n, s.right, s.up);
    s.size = a.size + (b.size - a.size) * u;
    return s;
}

SplineSample Spline::EvaluateDistance(float distance) const {
    // Clamped first so that the distance stored in the sample matches the parameter looked up.
    const float d = std::clamp(distance, 0.0f, length());
    return SampleAtParameter(ParameterAt(d), d);
}

SplineSample Spline::Evaluate(double percent) const {
    return EvaluateDistance(PercentToDistance(percent));
}

glm::vec3 Spline::EvaluatePosition(double percent) const {
    // Skips the frame and size work of a full sample.
    return PositionAtParameter(ParameterAt(PercentToDistance(percent)));
}

double Spline::Travel(double from, float distance) const {
    // Stops at the ends, closed or not: from 0.5 on a length of 10, moving 8 gives 1.0. A negative
    // distance moves back.
    return DistanceToPercent(PercentToDistance(from) + distance);
}

double Spline::Project(const glm::vec3& point) const {
    EnsureBuilt();
    if (table_.size() < 2) return 0.0;
    // Nearest chord of the table, then a golden-section refinement on the curve around it.
    float bestD2 = std::numeric_limits<float>::max();
    float bestDist = 0.0f;
    size_t bestI = 0;
    for (size_t i = 0; i + 1 < table_.size(); ++i) {
        const glm::vec3 a = table_[i].position;
        const glm::vec3 ab = table_[i + 1].position - a;
        const float l2 = glm::dot(ab, ab);
        // The factor is limited to the chord itself; a chord of zero length uses its start.
        const float f = l2 > 0.0f ? std::clamp(glm::dot(point - a, ab) / l2, 0.0f, 1.0f) : 0.0f;
        const glm::vec3 q = a + ab * f;
        const float d2 = glm::dot(point - q, point - q);
        if (d2 < bestD2) {
            bestD2 = d2;
            bestI = i;
            bestDist = table_[i].distance + (table_[i + 1].distance - table_[i].distance) * f;
        }
    }
    // The search range takes in one table piece on each side of the best chord, because the
    // nearest curve point may lie just past that chord's ends. It stops at the table's ends.
    const float lo0 = table_[bestI > 0 ? bestI - 1 : 0].distance;
    const float hi0 = table_[std::min(bestI + 2, table_.size() - 1)].distance;
    auto dist2 = [&](float d) {
        const glm::vec3 p = PositionAtParameter(ParameterAt(d));
        return glm::dot(p - point, p - point);
    };
    constexpr float kPhi = 0.61803398875f;
    float lo = lo0, hi = hi0;
    // The golden ratio lets each pass reuse one probe. On 0 to 1 the probes are 0.382 and 0.618;
    // if the upper end moves to 0.618, the old 0.382 is the new upper probe, so only one new
    // evaluation is needed.
    float x1 = hi - kPhi * (hi - lo), x2 = lo + kPhi * (hi - lo);
    float f1 = dist2(x1), f2 = dist2(x2);
    for (int i = 0; i < 30 && hi - lo > 1e-5f; ++i) {
        if (f1 < f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - kPhi * (hi - lo);
            f1 = dist2(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + kPhi * (hi - lo);
            f2 = dist2(x2);
        }
    }
    const float refined = 0.5f * (lo + hi);
    // The refinement can settle on a worse local minimum, so the chord's estimate is kept when it
    // is nearer.
    return DistanceToPercent(dist2(refined) <= dist2(bestDist) ? refined : bestDist);
}

}  // namespace engine
