// Mesh: triangle geometry shared by every renderer that shows it.
//
// Layout: one vertex stream of positions, with normals and uvs of the same length, colours
// either empty (no vertex colours: white) or of the same length, and indices, three per
// triangle, into that stream. Positions are in the object's own space, in the game's
// left-handed frame (x right, y up, z forward).
//
// Winding: a triangle's vertices run counter-clockwise when seen from outside, from the side
// its normal points to. On screen that is counter-clockwise for a front face, which is what
// OpenGL culls by default (glFrontFace(GL_CCW), glCullFace(GL_BACK)) once the camera's
// projectionMatrix has taken the point to clip space. In coordinates, because the frame is
// left-handed, cross(b - a, c - a) points into the mesh: the outward face normal is
// cross(c - a, b - a), as FaceNormal returns, and SignedVolume is positive for a closed mesh.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/scene/Color.h"

namespace engine {

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
    // Whether the segment p..q passes through the box (the slab test; both in the box's frame).
    bool MeetsSegment(glm::vec3 p, glm::vec3 q) const;
};

class Mesh : public Asset {
public:
    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    std::vector<glm::vec2> uvs;
    std::vector<Color> colors;  // empty, or one per vertex
    std::vector<uint32_t> indices;

    int vertexCount() const { return static_cast<int>(positions.size()); }
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
    bool hasColors() const { return !colors.empty(); }
    const Bounds& bounds() const { return bounds_; }

    void RecalculateBounds();
    // Smooth normals: each vertex gets the area-weighted mean of its triangles' normals.
    void RecalculateNormals();
    // Streams of matching length and indices in range; the renderer relies on both.
    bool IsValid() const;
    // Volume enclosed by the triangles, positive when wound as above.
    float SignedVolume() const;

    static glm::vec3 FaceNormal(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

private:
    Bounds bounds_;
};

}  // namespace engine
