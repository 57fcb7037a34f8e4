/*
 * Computes bounds, normals and volume from a mesh's vertex and index arrays, and tests a box
 * against a segment. The triangle loops index positions unchecked, so indices must be in range
 * beforehand. Bounds are stored, and go stale until recalculated after positions change.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Bounds::MeetsSegment(glm::vec3 p, glm::vec3 q) const {
    // The part of the segment, as fractions from p to q, still inside every axis range tested so
    // far. For a box spanning 0..1 and a segment from -1 to 3, that axis leaves 0.25 to 0.5.
    float t0 = 0.0f, t1 = 1.0f;
    const glm::vec3 d = q - p;
    for (int i = 0; i < 3; ++i) {
        // Parallel to this pair of faces: dividing would blow up, so only the position decides.
        if (std::fabs(d[i]) < 1e-9f) {
            if (p[i] < min[i] || p[i] > max[i]) return false;
            continue;
        }
        float u = (min[i] - p[i]) / d[i], v = (max[i] - p[i]) / d[i];
        if (u > v) std::swap(u, v);
        t0 = std::max(t0, u);
        t1 = std::min(t1, v);
        if (t0 > t1) return false;
    }
    return true;
}

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        bounds_ = {};
        return;
    }
    // Starting from a real vertex keeps the origin out of the box.
    bounds_.min = bounds_.max = positions[0];
    for (const glm::vec3& p : positions) {
        bounds_.min = glm::min(bounds_.min, p);
        bounds_.max = glm::max(bounds_.max, p);
    }
}

void Mesh::RecalculateNormals() {
    normals.assign(positions.size(), glm::vec3(0.0f));
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 &a = positions[indices[i]], &b = positions[indices[i + 1]],
                        &c = positions[indices[i + 2]];
        // Left unnormalised so that larger triangles weigh more in a shared vertex's normal.
        const glm::vec3 n = glm::cross(c - a, b - a);  // length is twice the area
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (glm::vec3& n : normals) {
        const float len = glm::length(n);
        // Vertices without any triangle area point up.
        n = len > 0.0f ? n / len : glm::vec3(0.0f, 1.0f, 0.0f);
    }
}

bool Mesh::IsValid() const {
    const size_t n = positions.size();
    if (normals.size() != n || uvs.size() != n) return false;
    if (!colors.empty() && colors.size() != n) return false;
    if (indices.size() % 3 != 0) return false;
    for (uint32_t i : indices)
        if (i >= n) return false;
    return true;
}

float Mesh::SignedVolume() const {
    float v = 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const glm::vec3 &a = positions[indices[i]], &b = positions[indices[i + 1]],
                        &c = positions[indices[i + 2]];
        // Sums signed tetrahedra from the origin; a closed mesh whose FaceNormal directions point
        // outward comes out positive.
        v += glm::dot(a, glm::cross(c, b));
    }
    return v / 6.0f;
}

glm::vec3 Mesh::FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 n = glm::cross(c - a, b - a);
    const float len = glm::length(n);
    return len > 0.0f ? n / len : glm::vec3(0.0f);
}

}  // namespace engine
