/*
 * Builds each shape as a Part in its own local space, then lets Append place it in mesh_, the one
 * mesh that grows across calls. Round shapes go through Lathe for the side and Disc for flat caps,
 * while flat ones use Face. Parts are wound for an unmirrored transform, and Append alone corrects
 * mirroring, offsets indices and adds colours. Build hands out a copy, so the builder can carry
 * on.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <numbers>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Rows of a sphere of radius r split at the equator and pulled apart by 2 * halfGap (a capsule),
// bottom pole to top pole. Poles get an exact zero radius so that they weld.
void SphereRows(float r, float halfGap, int rings, float totalHeight, auto&& add) {
    // The equator row comes out twice, once per half. In a capsule the two rows stand 2 * halfGap
    // apart and bound the straight side; in a sphere they coincide and Lathe skips the band
    // between them.
    for (int half = 0; half < 2; ++half) {
        const float offset = half == 0 ? -halfGap : halfGap;
        for (int j = 0; j <= rings; ++j) {
            const int k = half == 0 ? j : rings + j;  // 0 .. 2 * rings, bottom to top
            // With rings = 2, k runs 0 to 4 and phi is -90, -45, 0, 45, 90 degrees.
            const float phi = -0.5f * kPi + kPi * static_cast<float>(k) / (2.0f * rings);
            float s = std::sin(phi), c = std::cos(phi);
            // Rounded sin and cos would leave a tiny radius at the poles, and Lathe tests for a
            // pole with radius == 0.
            if (k == 0) s = -1.0f, c = 0.0f;
            if (k == 2 * rings) s = 1.0f, c = 0.0f;
            if (k == rings) s = 0.0f, c = 1.0f;
            const float y = offset + r * s;
            add(y, r * c, glm::vec2(c, s), (y + 0.5f * totalHeight) / totalHeight);
        }
    }
}

}  // namespace

// Scale acts first, in the shape's own axes: scale {1, 2, 1} with a 90 degree turn about x gives a
// cylinder of length 2 lying along z.
glm::mat4 MeshBuilder::TRS(const glm::vec3& position, const glm::vec3& eulerDegrees,
                           const glm::vec3& scale) {
    return glm::translate(glm::mat4(1.0f), position) *
           glm::mat4_cast(Transform::FromEuler(eulerDegrees)) * glm::scale(glm::mat4(1.0f), scale);
}

// The three streams grow together, so Append can read normals and uvs by position index.
uint32_t MeshBuilder::Part::Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
    positions.push_back(p);
    normals.push_back(n);
    uvs.push_back(uv);
    return static_cast<uint32_t>(positions.size() - 1);
}

void MeshBuilder::Part::Triangle(uint32_t a, uint32_t b, uint32_t c) {
    indices.insert(indices.end(), {a, b, c});
}

void MeshBuilder::Part::Quad(uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl) {
    Triangle(bl, br, tr);
    Triangle(bl, tr, tl);
}

// normal and up must be unit length and perpendicular, since their cross product is used
// unnormalised as the width direction.
void MeshBuilder::Part::Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up,
                             float width, float height) {
    // Seen from outside (looking along -normal) with `up` up, right is normal x up in this
    // left-handed frame.
    const glm::vec3 right = glm::cross(normal, up) * (0.5f * width);
    const glm::vec3 u = up * (0.5f * height);
    const uint32_t bl = Vertex(center - right - u, normal, {0, 0});
    const uint32_t br = Vertex(center + right - u, normal, {1, 0});
    const uint32_t tr = Vertex(center + right + u, normal, {1, 1});
    const uint32_t tl = Vertex(center - right + u, normal, {0, 1});
    Quad(bl, br, tr, tl);
}

// Each row gets n + 1 vertices: the last repeats the first's position with u = 1, so the texture
// wraps without running backwards. Rows must go bottom to top, or the triangles would face
// inwards.
void MeshBuilder::Lathe(Part& part, const std::vector<Row>& rows, int segments) {
    const int n = std::max(segments, 3);
    std::vector<uint32_t> previous, current;
    for (size_t j = 0; j < rows.size(); ++j) {
        const Row& row = rows[j];
        current.clear();
        // Angle grows to the right as seen from outside: x = cos, z = sin.
        for (int i = 0; i <= n; ++i) {
            // i % n brings the last column back to angle 0 exactly, so the seam has no crack.
            const float theta = 2.0f * kPi * static_cast<float>(i % n) / static_cast<float>(n);
            const glm::vec3 dir(std::cos(theta), 0.0f, std::sin(theta));
            const glm::vec3 normal =
                glm::normalize(dir * row.normal.x + glm::vec3(0, row.normal.y, 0));
            current.push_back(part.Vertex(dir * row.radius + glm::vec3(0, row.y, 0), normal,
                                          {static_cast<float>(i) / static_cast<float>(n), row.v}));
        }
        if (j > 0) {
            const Row& below = rows[j - 1];
            // Coincident rows would give only zero-area triangles. Their vertices are still added,
            // and the next band starts from the newer row.
            const bool flat = below.y == row.y && below.radius == row.radius;
            for (int i = 0; i < n && !flat; ++i) {
                const uint32_t bl = previous[i], br = previous[i + 1];
                const uint32_t tr = current[i + 1], tl = current[i];
                // At a pole two corners of the quad share a position, so one of its triangles has
                // no area and is left out. Pole vertices stay separate per column, each with its
                // own normal and u.
                if (below.radius == 0.0f)
                    part.Triangle(bl, tr, tl);
                else if (row.radius == 0.0f)
                    part.Triangle(bl, br, tr);
                else
                    part.Quad(bl, br, tr, tl);
            }
        }
        std::swap(previous, current);
    }
}

// A fan with its own vertices, so the rim keeps a hard edge against the side. It uses the same
// minimum and angles as Lathe, so the rims meet.
void MeshBuilder::Disc(Part& part, float y, float radius, bool up, int segments) {
    const int n = std::max(segments, 3);
    const glm::vec3 normal(0.0f, up ? 1.0f : -1.0f, 0.0f);
    const uint32_t center = part.Vertex({0, y, 0}, normal, {0.5f, 0.5f});
    std::vector<uint32_t> ring;
    for (int i = 0; i < n; ++i) {
        const float theta = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
        const float c = std::cos(theta), s = std::sin(theta);
        ring.push_back(
            part.Vertex({c * radius, y, s * radius}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s}));
    }
    for (int i = 0; i < n; ++i) {
        // The modulo closes the fan: with n = 24, vertex 23 pairs with vertex 0.
        const uint32_t a = ring[i], b = ring[(i + 1) % n];
        if (up)
            part.Triangle(center, a, b);
        else
            part.Triangle(center, b, a);
    }
}

void MeshBuilder::Append(const Part& part, const glm::mat4& transform) {
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // For example, scale {-1, 1, 1} has determinant -1; swapping two corners of each triangle
    // below keeps it facing outwards.
    const bool mirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // Must be read before the loop adds vertices. After one box of 24 vertices, the next part's
    // index 0 becomes 24.
    const uint32_t base = static_cast<uint32_t>(mesh_.positions.size());
    for (size_t i = 0; i < part.positions.size(); ++i) {
        mesh_.positions.push_back(glm::vec3(transform * glm::vec4(part.positions[i], 1.0f)));
        const glm::vec3 n = normalMatrix * part.normals[i];
        // Scaling changes a normal's length: {0, 1, 0} under scale {1, 2, 1} becomes {0, 0.5, 0}
        // before it is made unit again.
        const float len = glm::length(n);
        mesh_.normals.push_back(len > 0.0f ? n / len : part.normals[i]);
        mesh_.uvs.push_back(part.uvs[i]);
        if (useColors_) mesh_.colors.push_back(color_);
    }
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        const uint32_t a = part.indices[i], b = part.indices[i + 1], c = part.indices[i + 2];
        if (mirrored)
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + c, base + b});
        else
            mesh_.indices.insert(mesh_.indices.end(), {base + a, base + b, base + c});
    }
}

MeshBuilder& MeshBuilder::SetColor(const Color& c) {
    if (!useColors_) {
        useColors_ = true;
        // Fills in earlier vertices so that colours stay one per vertex when Append adds more.
        mesh_.colors.assign(mesh_.positions.size(), Color::white());
    }
    color_ = c;
    return *this;
}

// Each face has four vertices of its own, 24 in all, so normals stay flat at the edges. Top and
// bottom take z and -z as up, which makes u run along +x on both.
MeshBuilder& MeshBuilder::AddBox(const glm::mat4& transform) {
    Part p;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    p.Face(0.5f * z, z, y, 1, 1);
    p.Face(-0.5f * z, -z, y, 1, 1);
    p.Face(0.5f * x, x, y, 1, 1);
    p.Face(-0.5f * x, -x, y, 1, 1);
    p.Face(0.5f * y, y, z, 1, 1);
    p.Face(-0.5f * y, -y, -z, 1, 1);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddCylinder(const glm::mat4& transform, int segments) {
    Part p;
    Lathe(p, {{-0.5f, 0.5f, {1, 0}, 0.0f}, {0.5f, 0.5f, {1, 0}, 1.0f}}, segments);
    Disc(p, 0.5f, 0.5f, true, segments);
    Disc(p, -0.5f, 0.5f, false, segments);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddCone(const glm::mat4& transform, int segments) {
    Part p;
    // Slant normal of a cone of base radius 0.5 and height 1.
    const glm::vec2 slant = glm::normalize(glm::vec2(1.0f, 0.5f));
    // The side runs by (-0.5, 1) in (outward, up), and its dot product with (1, 0.5) is 0, so
    // slant is perpendicular to it.
    Lathe(p, {{-0.5f, 0.5f, slant, 0.0f}, {0.5f, 0.0f, slant, 1.0f}}, segments);
    Disc(p, -0.5f, 0.5f, false, segments);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddSphere(const glm::mat4& transform, int segments, int rings) {
    Part p;
    std::vector<Row> rows;
    SphereRows(0.5f, 0.0f, std::max(rings, 2), 1.0f, [&](float y, float r, glm::vec2 n, float v) {
        rows.push_back({y, r, n, v});
    });
    Lathe(p, rows, segments);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddCapsule(float radius, float height, const glm::mat4& transform,
                                     int segments, int rings) {
    Part p;
    // A height of 0.3 with radius 0.25 becomes 0.5, which leaves no straight side: a sphere.
    height = std::max(height, 2.0f * radius);
    std::vector<Row> rows;
    // The half gap is the distance from the middle to each cap's centre: 0.5 * 1 - 0.25 = 0.25 for
    // the default sizes.
    SphereRows(radius, 0.5f * height - radius, std::max(rings, 2), height,
               [&](float y, float r, glm::vec2 n, float v) {
                   rows.push_back({y, r, n, v});
               });
    Lathe(p, rows, segments);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddPlane(const glm::mat4& transform) {
    Part p;
    p.Face({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, 1, 1);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddQuad(const glm::mat4& transform) {
    Part p;
    p.Face({0, 0, 0}, {0, 0, -1}, {0, 1, 0}, 1, 1);
    Append(p, transform);
    return *this;
}

MeshBuilder& MeshBuilder::AddMesh(const Mesh& mesh, const glm::mat4& transform) {
    Part p;
    p.positions = mesh.positions;
    p.normals = mesh.normals;
    p.uvs = mesh.uvs;
    // Pads short streams, since Append reads a normal and a uv for each position.
    p.normals.resize(p.positions.size(), glm::vec3(0, 1, 0));
    p.uvs.resize(p.positions.size(), glm::vec2(0.0f));
    p.indices = mesh.indices;
    const size_t first = mesh_.positions.size();
    // Turns colours on without changing the current one. It must precede Append, so that the new
    // vertices have colour entries for the copy below to overwrite.
    if (mesh.hasColors()) SetColor(color_);
    Append(p, transform);
    // The added mesh keeps its own vertex colours.
    if (mesh.hasColors())
        std::copy(mesh.colors.begin(), mesh.colors.end(), mesh_.colors.begin() + first);
    return *this;
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
    auto mesh = std::make_shared<Mesh>(mesh_);
    mesh->name = std::move(name);
    // Append does not maintain the bounds, so they are computed on the copy.
    mesh->RecalculateBounds();
    return mesh;
}

void MeshBuilder::Clear() {
    mesh_ = Mesh();
    color_ = Color::white();
    useColors_ = false;
}

}  // namespace engine
