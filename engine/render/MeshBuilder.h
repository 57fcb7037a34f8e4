// MeshBuilder: composes meshes in code from unit shapes placed by transforms, so game code can
// make a sushi roll (a cylinder with a rice rim), a knife (a thin box and a handle) or a plate
// without any modelling tool.
//
//     MeshBuilder b;
//     b.SetColor(nori).AddCylinder(MeshBuilder::TRS({0, 0, 0}, {90, 0, 0}, {1, 2, 1}));
//     b.SetColor(rice).AddCylinder(MeshBuilder::TRS({0, 0, 0}, {90, 0, 0}, {0.8f, 2.02f, 0.8f}));
//     std::shared_ptr<Mesh> roll = b.Build("Roll");
//
// Every unit shape fits the cube from -0.5 to 0.5 on each axis, centred on the origin, y up
// (the same shapes RegisterBuiltinMeshes names): box 1 x 1 x 1; cylinder and cone of diameter 1
// and height 1 (the cone's apex at +y); sphere of diameter 1; capsule of radius 0.25 and total
// height 1 (AddCapsule takes other proportions, which scaling would distort); plane 1 x 1 in xz
// facing +y; quad 1 x 1 in xy facing -z, towards a camera that looks along +z.
//
// Each shape's transform moves its positions and, by the inverse transpose, its normals. A
// mirroring transform (negative determinant) reverses its triangles, so the winding convention
// of Mesh holds for whatever is composed. Vertex colours are off until SetColor is first called;
// from then every vertex carries one (white for those added before).
#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/scene/Color.h"

namespace engine {

class MeshBuilder {
public:
    static constexpr int kDefaultSegments = 24;
    static constexpr int kDefaultRings = 8;  // per hemisphere

    // Translation * rotation (Euler degrees, z then x then y) * scale, as a Transform composes.
    static glm::mat4 TRS(const glm::vec3& position, const glm::vec3& eulerDegrees = glm::vec3(0.0f),
                         const glm::vec3& scale = glm::vec3(1.0f));

    MeshBuilder& SetColor(const Color& c);

    MeshBuilder& AddBox(const glm::mat4& transform = glm::mat4(1.0f));
    MeshBuilder& AddCylinder(const glm::mat4& transform = glm::mat4(1.0f),
                             int segments = kDefaultSegments);
    MeshBuilder& AddCone(const glm::mat4& transform = glm::mat4(1.0f),
                         int segments = kDefaultSegments);
    MeshBuilder& AddSphere(const glm::mat4& transform = glm::mat4(1.0f),
                           int segments = kDefaultSegments, int rings = kDefaultRings);
    // Along y, centred; height is the whole length, at least twice the radius.
    MeshBuilder& AddCapsule(float radius = 0.25f, float height = 1.0f,
                            const glm::mat4& transform = glm::mat4(1.0f),
                            int segments = kDefaultSegments, int rings = kDefaultRings);
    MeshBuilder& AddPlane(const glm::mat4& transform = glm::mat4(1.0f));
    MeshBuilder& AddQuad(const glm::mat4& transform = glm::mat4(1.0f));
    MeshBuilder& AddMesh(const Mesh& mesh, const glm::mat4& transform = glm::mat4(1.0f));

    // The mesh so far, with its bounds; the builder may go on adding for another.
    std::shared_ptr<Mesh> Build(std::string name) const;
    void Clear();

private:
    struct Part {
        std::vector<glm::vec3> positions, normals;
        std::vector<glm::vec2> uvs;
        std::vector<uint32_t> indices;
        uint32_t Vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv);
        void Triangle(uint32_t a, uint32_t b, uint32_t c);
        // Two triangles of a face seen from outside: bottom-left, bottom-right, top-right,
        // top-left.
        void Quad(uint32_t bl, uint32_t br, uint32_t tr, uint32_t tl);
        void Face(const glm::vec3& center, const glm::vec3& normal, const glm::vec3& up,
                  float width, float height);
    };
    struct Row {
        float y;           // height of the ring
        float radius;      // of the ring
        glm::vec2 normal;  // (outward, up) part of the normal
        float v;           // texture coordinate along the height
    };
    void Append(const Part& part, const glm::mat4& transform);
    // A surface of revolution around y through the rows, bottom to top; a row of radius zero is
    // a pole. Only the side: caps are separate.
    static void Lathe(Part& part, const std::vector<Row>& rows, int segments);
    static void Disc(Part& part, float y, float radius, bool up, int segments);

    Mesh mesh_;
    Color color_ = Color::white();
    bool useColors_ = false;
};

}  // namespace engine
