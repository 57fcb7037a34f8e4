/*
 * Draws the current scene with OpenGL, camera by camera, with the registered overlays on top.
 * Render walks the scene's components once, collecting drawables, point lights and the strongest
 * directional light; DrawCamera culls and sorts those drawables for one view, and DrawItems sends
 * them to the GPU in instanced batches. Mesh buffers and copies of spline geometry are cached
 * between frames and swept every 60th frame. Drawables and draw items hold raw pointers into the
 * mesh cache and to materials, so they are good for the current frame only. Construction,
 * destruction and drawing all need the GL context to be current.
 */
#include "platform/desktop/Renderer.h"

#include "platform/desktop/GlProgram.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/app/Debug.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/spline/SplineMesh.h"

namespace platform {

namespace {

// Has to agree with the [4] sizes of uPointPosRange and uPointColor in the vertex shader, which
// loops up to uPointCount without checking it against the array length.
constexpr int kMaxPointLights = 4;
constexpr int kFloatsPerInstance = 16 + 9;  // model matrix, then the normal matrix
// 25 floats of 4 bytes put consecutive instances 100 bytes apart in the instance buffer.
constexpr GLsizei kInstanceStride = kFloatsPerInstance * sizeof(float);
// These numbers repeat the layout locations in the vertex shader. Attributes are matched by number
// here, so the two places have to change together.
constexpr GLuint kInstanceModel = 3;   // locations 3..6
constexpr GLuint kInstanceNormal = 7;  // locations 7..9
// Without a directional light in the scene, light comes from above the player's right shoulder,
// as a sun at Euler (50, -30, 0) would give.
const glm::vec3 kDefaultTowardLight = glm::normalize(glm::vec3(0.321f, 0.766f, -0.557f));

// Diffuse light (ambient, sun, point lights) is gathered per vertex: exact on the flat faces
// most of the scene is made of, smooth on round ones, and it takes the per-pixel cost down to a
// multiply, which is what llvmpipe's frame time is made of. Only the sun's highlight stays per
// pixel, and only for materials smooth enough to show one; its half vector comes interpolated
// from the vertices (the sun is far, the camera's direction varies slowly over a face).
const char* kVertexShader = R"glsl(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;

uniform mat4 uViewProj;
uniform vec3 uLightDir;  // toward the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];

uniform vec3 uCameraPos;

out vec3 vNormal;
out vec3 vHalf;
out vec4 vColor;
out vec3 vLight;

void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vHalf = uLightDir + normalize(uCameraPos - world.xyz);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vNormal = n;
    vColor = aColor;
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0);
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - world.xyz;
        float dist = length(d);
        float r = uPointPosRange[i].w;
        float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
        light += uPointColor[i] * (f * f) * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    vLight = light;
    gl_Position = uViewProj * world;
}
)glsl";

// Receives the interpolated diffuse light, adds the sun's highlight and emission, and compresses
// bright results. The exponent of the highlight is 2^(2 + 8 * smoothness): 64 at smoothness 0.5,
// 1024 at 1. In Shoulder a brightest channel of 1.2 becomes 0.8 + 0.2 * (1 - exp(-2)), about 0.97,
// and the other channels are scaled by the same ratio; at the knee itself the curve joins the
// unchanged range without a step.
const char* kFragmentShader = R"glsl(#version 330 core
in vec3 vNormal;
in vec3 vHalf;
in vec4 vColor;
in vec3 vLight;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uLightDir;
uniform vec3 uLightColor;

out vec4 fragColor;

// Ambient plus a full sun comes to more than 1 on surfaces that face it; clipped per channel,
// light colours would all turn white there (the road's level tint with them). Above the knee
// the brightest channel rolls off towards 1 and the others scale with it, so the hue stays.
vec3 Shoulder(vec3 c) {
    const float knee = 0.8;
    float m = max(max(c.r, c.g), c.b);
    if (m <= knee) return c;
    float rolled = knee + (1.0 - knee) * (1.0 - exp(-(m - knee) / (1.0 - knee)));
    return c * (rolled / m);
}

void main() {
    vec4 base = uColor * vColor;
    vec3 lit = base.rgb * vLight;
    if (uSmoothness > 0.05) {
        vec3 n = normalize(vNormal);
        vec3 h = normalize(vHalf);
        float shininess = exp2(2.0 + 8.0 * uSmoothness);
        float ndl = dot(n, uLightDir);
        if (ndl > 0.0) lit += uLightColor * (pow(max(dot(n, h), 0.0), shininess) * uSmoothness);
    }
    fragColor = vec4(Shoulder(lit + uEmission), base.a);
}
)glsl";

glm::vec3 Rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Frustum planes (xyz normal pointing inward, w offset) of a GL clip-space matrix.
std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    // glm indexes a matrix as [column][row], so these four vectors pick out its rows. A clip-space
    // point is inside when -w <= x <= w, and likewise for y and z; each half of that test is the
    // dot product of the point with row 3 plus or minus another row, which gives the six planes.
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    // Dividing by the normal's length makes the plane equation yield a true distance, which
    // DrawCamera compares with a bounding radius in world units. A plane whose normal has no
    // length is left as it is, to avoid dividing by zero.
    for (glm::vec4& q : p) {
        const float len = glm::length(glm::vec3(q));
        if (len > 0.0f) q /= len;
    }
    return p;
}

}  // namespace

Renderer::Renderer() {
    program_ = BuildGlProgram(kVertexShader, kFragmentShader, "render");
    // Locations are fixed once the program is linked, so one lookup here serves the renderer's
    // whole life. GL answers -1 for a uniform it does not know, and setting a single uniform at -1
    // is ignored.
    auto loc = [this](const char* name) { return glGetUniformLocation(program_, name); };
    u_.viewProj = loc("uViewProj");
    u_.cameraPos = loc("uCameraPos");
    u_.color = loc("uColor");
    u_.emission = loc("uEmission");
    u_.smoothness = loc("uSmoothness");
    u_.lightDir = loc("uLightDir");
    u_.lightColor = loc("uLightColor");
    u_.ambient = loc("uAmbient");
    u_.pointCount = loc("uPointCount");
    u_.pointPosRange = loc("uPointPosRange");
    u_.pointColor = loc("uPointColor");
    glGenBuffers(1, &instanceBuffer_);
    // Stands in for a renderer that has no material or whose first one is null. It lives as long
    // as the Renderer, so the raw pointers taken from it in Render stay valid.
    defaultMaterial_ = std::make_shared<Material>("Default");
}

Renderer::~Renderer() {
    // GL objects are not freed by C++ destructors, so the buffers of each cached mesh are deleted
    // by hand before the map goes.
    for (auto& [key, m] : meshes_) Release(m);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (program_) glDeleteProgram(program_);
}

int Renderer::AddOverlay(std::function<void(int, int)> draw) {
    // The id comes from a counter shared with AddCameraPass, so an overlay and a camera pass do
    // not get the same number. Overlays are drawn in the order they were added, the last on top.
    overlays_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void Renderer::RemoveOverlay(int id) {
    // An id that is not in the list removes nothing. Ids of camera passes live in another list and
    // need RemoveCameraPass.
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

int Renderer::AddCameraPass(std::function<void(const CameraPass&)> draw) {
    // These callbacks run once per drawn camera, after its scene geometry, whereas overlays run
    // once per frame over the full drawable.
    passHooks_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void Renderer::RemoveCameraPass(int id) {
    std::erase_if(passHooks_, [id](const PassHook& o) { return o.id == id; });
}

void Renderer::Release(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    // Zeroed names make a second Release of the same entry do nothing.
    m.vao = m.vbo = m.ibo = 0;
}

Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<Mesh>& mesh) {
    // The cache is keyed by the mesh's address and holds a weak pointer, so caching a mesh does
    // not keep it alive. An entry is reused while its mesh lives and both counts still match; that
    // comparison looks at counts, not contents, so new contents reach the GPU with a changed count
    // or as a new Mesh object.
    auto it = meshes_.find(mesh.get());
    if (it != meshes_.end()) {
        GpuMesh& g = it->second;
        // An expired entry at this address belongs to a mesh that is gone: this is a new one.
        if (!g.mesh.expired() && g.vertexCount == mesh->vertexCount() &&
            g.indexCount == static_cast<GLsizei>(mesh->indices.size()))
            return g.vao ? &g : nullptr;
        Release(g);
        meshes_.erase(it);
    }
    // From here on the mesh is new to the cache: bounds are computed, vertices are interleaved and
    // the buffers are made. The entry enters the map at the end, or early with no buffers if the
    // mesh cannot be drawn.
    GpuMesh g;
    g.mesh = mesh;
    g.vertexCount = mesh->vertexCount();
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    // An undrawable mesh is stored with vao 0, which the lookup above turns into nullptr on later
    // frames. A mesh without indices takes the same route but raises no warning.
    if (!mesh->IsValid() || mesh->indices.empty()) {
        if (!mesh->indices.empty())
            Debug::LogWarning(fmt::format(
                "render: mesh \"{}\" has streams of different lengths or indices out of range; "
                "not drawn",
                mesh->name));
        meshes_[mesh.get()] = g;  // remembered, so the warning comes once
        return nullptr;
    }

    // The bounding sphere used for culling is centred on the middle of the bounding box, and its
    // radius is the distance to the farthest vertex. Vertices at (0,0,0) and (2,0,0) give centre
    // (1,0,0) and radius 1.
    glm::vec3 lo = mesh->positions.front(), hi = lo;
    for (const glm::vec3& p : mesh->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    g.center = (lo + hi) * 0.5f;
    for (const glm::vec3& p : mesh->positions)
        g.radius = std::max(g.radius, glm::length(p - g.center));

    std::vector<float> v;
    v.reserve(static_cast<size_t>(g.vertexCount) * 10);
    for (int i = 0; i < g.vertexCount; ++i) {
        const glm::vec3& p = mesh->positions[static_cast<size_t>(i)];
        const glm::vec3& n = mesh->normals[static_cast<size_t>(i)];
        // White is neutral in the shader's product of material and vertex colour, so a mesh
        // without colours shows the plain material colour.
        const Color c = mesh->hasColors() ? mesh->colors[static_cast<size_t>(i)] : Color::white();
        v.insert(v.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.r, c.g, c.b, c.a});
    }
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    // Each vertex is 10 floats, 40 bytes: position at byte 0, normal at 12, colour at 24. The
    // order has to match both the insert above and locations 0 to 2 of the vertex shader.
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    // Locations 3 to 9 advance once per instance instead of once per vertex. They are switched on
    // here, while this vertex array is bound, but their pointers are set in DrawItems, where the
    // position of a batch in the shared instance buffer is known.
    for (GLuint a = kInstanceModel; a < kInstanceNormal + 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    // The index buffer binding is part of the vertex array's state, so it is made while the vertex
    // array is bound, and the vertex array is unbound before that binding can be disturbed.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Returns the address of the entry in the map, not of the local copy. Drawables keep that
    // pointer for the frame; the periodic sweep that erases entries runs after the last draw.
    return &(meshes_[mesh.get()] = g);
}

void Renderer::Render(int width, int height) {
    // Statistics and the list of passes describe one picture, so they start empty here. The frame
    // number also stamps spline copies and camera passes.
    stats_ = {};
    ++frame_;
    passes_.clear();

    // One pass over the scene: what to draw and what lights it.
    drawables_.clear();
    points_.clear();
    const Light* brightest = nullptr;
    float brightestPower = -1.0f;
    for (Component* c : Scene::Current().Components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
            // A mesh set on the MeshFilter wins. When the filter is missing or holds no mesh,
            // geometry from a SplineMesh on the same object is used, and a renderer with neither
            // is skipped.
            const MeshFilter* filter = mr->GetComponent<MeshFilter>();
            const std::shared_ptr<Mesh>* mesh = filter && filter->mesh ? &filter->mesh : nullptr;
            if (!mesh)
                if (SplineMesh* sm = mr->GetComponent<SplineMesh>()) mesh = &SplineMeshOf(*sm);
            if (!mesh || !*mesh) continue;
            GpuMesh* gpu = Upload(*mesh);
            if (!gpu) continue;
            const glm::mat4 model = mr->transform().localToWorldMatrix();
            // The sign of the determinant tells whether the transform mirrors the mesh, which
            // DrawItems needs for the winding. Its size guards the matrix inverse taken there: a
            // uniform scale of 0.00005 gives about 1.25e-13 and is skipped, 0.001 gives 1e-9 and
            // is drawn. The negated comparison also rejects NaN.
            const float det = glm::determinant(glm::mat3(model));
            if (!(std::fabs(det) > 1e-12f)) continue;  // scaled to nothing: no area to draw
            // Just the first material of the list is used; further entries have no effect on
            // drawing.
            const Material* mat = !mr->materials.empty() && mr->materials.front()
                                      ? mr->materials.front().get()
                                      : defaultMaterial_.get();
            drawables_.push_back({mat, gpu, model, det < 0.0f, mr->gameObject().layer});
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->type == LightType::Directional) {
                // Starting from -1 lets a directional light of zero intensity still count as the
                // sun, so turning the light down to 0 gives darkness instead of the default light.
                // With equal power the first one found stays.
                const float power =
                    light->intensity * std::max({light->color.r, light->color.g, light->color.b});
                if (power > brightestPower) {
                    brightest = light;
                    brightestPower = power;
                }
            } else if (static_cast<int>(points_.size()) < kMaxPointLights && light->range > 0.0f) {
                // The first four non-directional lights in component order are kept, further ones
                // are ignored. A range of 0 or less is refused above because the shader divides by
                // the range squared.
                points_.push_back({light->transform().position(), light->range,
                                   Rgb(light->color) * light->intensity});
            }
        }
    }
    if (brightest)
        sun_ = {-glm::normalize(brightest->transform().forward()),
                Rgb(brightest->color) * brightest->intensity};
    else
        sun_ = {kDefaultTowardLight, glm::vec3(1.0f)};

    // Light values are the same for all cameras and uniforms stay stored in the program, so they
    // are set once here; DrawCamera adds what differs per view.
    glUseProgram(program_);
    glUniform3fv(u_.lightDir, 1, &sun_.towardLight[0]);
    glUniform3fv(u_.lightColor, 1, &sun_.color[0]);
    const glm::vec3 ambient = Rgb(RenderSettings::ambientLight);
    glUniform3fv(u_.ambient, 1, &ambient[0]);
    glUniform1i(u_.pointCount, static_cast<GLint>(points_.size()));
    // Position and range share one vec4. The shader's falloff is (1 - d²/r²)²: at half the range
    // that is 0.75², about 0.56, and from the range outwards it is 0.
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::vec4 pr(points_[i].position, points_[i].range);
        glUniform4fv(u_.pointPosRange + static_cast<GLint>(i), 1, &pr[0]);
        glUniform3fv(u_.pointColor + static_cast<GLint>(i), 1, &points_[i].color[0]);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // glClear ignores the viewport but respects the scissor box, so without this test a camera
    // with a partial view would clear the whole drawable.
    glEnable(GL_SCISSOR_TEST);
    const std::vector<Camera*> cameras = Camera::allCameras();
    if (cameras.empty()) {
        // Nothing looks at the scene: show black rather than whatever the buffer held.
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // A camera that clears the whole drawable to a colour hides every camera below it: the
    // level's camera over the scene's own main camera would otherwise cost a second full
    // picture nobody sees.
    size_t firstShown = 0;
    // The loop runs to the end so that the topmost covering camera wins. With three cameras of
    // which the second covers everything, firstShown is 1: one camera is skipped and two are
    // drawn. The half pixel of tolerance absorbs rounding, so on a width of 1280 a right edge at
    // 1279.6 still counts as full.
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->clearFlags != CameraClearFlags::SolidColor) continue;
        const Rect r = cameras[i]->pixelRect();
        if (r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= static_cast<float>(width) - 0.5f &&
            r.yMax() >= static_cast<float>(height) - 0.5f)
            firstShown = i;
    }
    stats_.hiddenCameras = static_cast<int>(firstShown);
    for (size_t i = firstShown; i < cameras.size(); ++i) DrawCamera(*cameras[i], width, height);

    // Overlays start from a known state: full viewport, no depth test, no culling, ordinary alpha
    // blending. Changes to the state left by the cameras belong here.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(width, height);

    // Meshes nobody holds any more give their buffers back now and then.
    if (frame_ % 60 == 0) {
        // Spline copies go first, because they hold shared pointers to their meshes. Once a copy
        // is dropped, its mesh can expire and its GPU buffers are released in the loop right
        // below, in the same sweep.
        std::erase_if(splineMeshes_,
                      [this](const auto& kv) { return kv.second.lastFrame < frame_ - 60; });
        for (auto it = meshes_.begin(); it != meshes_.end();) {
            if (it->second.mesh.expired()) {
                Release(it->second);
                it = meshes_.erase(it);
            } else {
                ++it;
            }
        }
    }
}

const std::shared_ptr<Mesh>& Renderer::SplineMeshOf(SplineMesh& spline) {
    // Turns a spline's generated arrays into a Mesh that Upload can cache, and rebuilds it when
    // the arrays appear changed. The result is a reference into splineMeshes_, and it holds null
    // when there is nothing to draw.
    const MeshData& data = spline.mesh();
    SplineCopy& copy = splineMeshes_[&spline];
    copy.lastFrame = frame_;
    // A cheap fingerprint replaces a full comparison: both counts, the first vertex, x and z of
    // the middle one, and x + z of the last. Slots stay 0 when there are no vertices.
    std::array<float, 8> print{static_cast<float>(data.vertices.size()),
                               static_cast<float>(data.indices.size())};
    if (!data.vertices.empty()) {
        const glm::vec3& a = data.vertices.front();
        const glm::vec3& b = data.vertices[data.vertices.size() / 2];
        print[2] = a.x;
        print[3] = a.y;
        print[4] = a.z;
        print[5] = b.x;
        print[6] = b.z;
        print[7] = data.vertices.back().x + data.vertices.back().z;
    }
    if (copy.mesh && copy.fingerprint == print) return copy.mesh;
    copy.fingerprint = print;
    // The null mesh is not treated as a cached result, so this check is repeated on later calls
    // until usable arrays arrive. Render skips the object meanwhile.
    if (data.indices.empty() || data.normals.size() != data.vertices.size()) {
        copy.mesh.reset();
        return copy.mesh;
    }
    // A fresh object is made instead of editing the old one. The old mesh is still held by the
    // copy at this point, so the new one has another address and Upload builds new buffers for it
    // even if the counts are equal.
    auto mesh = std::make_shared<Mesh>();
    mesh->name = spline.gameObject().name;
    mesh->positions = data.vertices;
    mesh->normals = data.normals;
    mesh->uvs = data.uvs;
    // UVs that do not pair up with the positions are replaced by zeros, so that the streams keep
    // one length.
    if (mesh->uvs.size() != mesh->positions.size()) mesh->uvs.assign(mesh->positions.size(), {});
    mesh->indices = data.indices;
    // Fronts must face where the normals point; turn the winding when the first real
    // triangle says the arrays are wound the other way.
    for (size_t i = 0; i + 2 < mesh->indices.size(); i += 3) {
        const glm::vec3& p0 = mesh->positions[mesh->indices[i]];
        const glm::vec3& p1 = mesh->positions[mesh->indices[i + 1]];
        const glm::vec3& p2 = mesh->positions[mesh->indices[i + 2]];
        const glm::vec3 face = Mesh::FaceNormal(p0, p1, p2);
        if (glm::length(face) < 1e-12f) continue;
        if (glm::dot(face, mesh->normals[mesh->indices[i]]) < 0.0f)
            for (size_t j = 0; j + 2 < mesh->indices.size(); j += 3)
                std::swap(mesh->indices[j + 1], mesh->indices[j + 2]);
        break;
    }
    mesh->RecalculateBounds();
    copy.mesh = std::move(mesh);
    return copy.mesh;
}

void Renderer::SetMaterial(const Material& m) {
    glUniform4f(u_.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(u_.emission, m.emission.r, m.emission.g, m.emission.b);
    // The clamp keeps the highlight's exponent in the shader within 4 to 1024.
    glUniform1f(u_.smoothness, std::clamp(m.smoothness, 0.0f, 1.0f));
}

void Renderer::DrawCamera(const Camera& camera, int width, int height) {
    // Draws one view: clear, set the camera's uniforms, cull, sort, draw, then run the pass
    // callbacks. It relies on Render having filled drawables_ and set the light uniforms.
    ++stats_.cameras;
    const Rect r = camera.pixelRect();
    // The edges are rounded, not the width and height, so views that share an edge also share the
    // pixel column. On a width of 1281, a left view ending at 640.5 and a right one starting there
    // both round to 641, with neither gap nor overlap.
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::lround(r.yMax())), 0, height);
    // A view without pixels is counted in the statistics but leaves no entry in passes_ and runs
    // no callbacks.
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    glScissor(x0, y0, x1 - x0, y1 - y0);
    // Callbacks of the previous camera may have switched program and state. The depth mask matters
    // before the clear below, since glClear leaves the depth buffer alone while depth writes are
    // off.
    glUseProgram(program_);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        // The colours drawn by lower cameras stay, but their depth goes, so this camera's objects
        // appear in front of them however far away they are.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    const glm::mat4 view = camera.worldToCameraMatrix();
    const glm::mat4 viewProj = camera.projectionMatrix() * view;
    const glm::vec3 eye = camera.transform().position();
    glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, &viewProj[0][0]);
    glUniform3fv(u_.cameraPos, 1, &eye[0]);

    const auto planes = FrustumPlanes(viewProj);
    items_.clear();
    // The pass describes this view to the callbacks and, through passes_, to later readers in the
    // frame. It is recorded before culling, so a view that ends up with no visible object is
    // listed too.
    CameraPass pass;
    pass.worldToClip = viewProj;
    pass.x = x0;
    pass.y = y0;
    pass.width = x1 - x0;
    pass.height = y1 - y0;
    pass.cullingMask = camera.cullingMask;
    pass.picture = frame_;
    passes_.push_back(pass);
    for (const Drawable& d : drawables_) {
        if (!pass.Shows(d.layer)) continue;
        const glm::vec3 c = glm::vec3(d.model * glm::vec4(d.mesh->center, 1.0f));
        // The columns of the model matrix are the scaled axes. Taking the longest keeps a
        // stretched mesh inside its sphere: radius 0.5 under scale (1,3,1) becomes 1.5.
        const float scale =
            std::max({glm::length(glm::vec3(d.model[0])), glm::length(glm::vec3(d.model[1])),
                      glm::length(glm::vec3(d.model[2]))});
        const float radius = d.mesh->radius * scale;
        bool inside = true;
        // An object is dropped when its sphere lies wholly behind one plane: with radius 1.5, a
        // centre 2 units outside is culled and one 1 unit outside is kept. A sphere near a corner
        // may pass although it is out of sight, which costs a draw but loses nothing.
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), c) + p.w < -radius) {
                inside = false;
                break;
            }
        if (!inside) {
            ++stats_.culled;
            continue;
        }
        // The material's alpha alone decides; the alpha of vertex colours does not make an item
        // transparent.
        const bool transparent = d.material->color.a < 0.999f;
        const float depth = (view * glm::vec4(c, 1.0f)).z;
        items_.push_back({d.material, d.mesh, d.mirrored, transparent, depth, d.model});
    }
    // Opaque items come first, so that transparent ones blend over a finished background. Opaque
    // items are grouped by material, mesh and mirroring because DrawItems merges neighbours that
    // agree in all three; the pointer comparisons serve grouping and carry no other meaning.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;  // far to near
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        return a.depth < b.depth;  // near to far: hidden pixels fail the depth test unshaded
    });
    if (!items_.empty()) DrawItems();
    if (passHooks_.empty()) return;
    // Callbacks draw with the depth test still on but depth writes off, so scene geometry can hide
    // what they draw while they do not hide each other through the depth buffer.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < passHooks_.size(); ++i) passHooks_[i].draw(pass);
    // Puts back the state that the next camera expects, whatever the callbacks changed among these
    // settings.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
}

void Renderer::DrawItems() {
    // Writes the matrices of all items into one buffer in sorted order, so a batch is a contiguous
    // range of it. The caller makes sure items_ is not empty.
    instanceData_.resize(items_.size() * kFloatsPerInstance);
    float* out = instanceData_.data();
    for (const Item& it : items_) {
        const float* m = &it.model[0][0];
        out = std::copy(m, m + 16, out);
        // The inverse transpose keeps normals perpendicular under uneven scaling. With scale
        // (2,1,1) a normal along (1,1,0) becomes (0.5,1,0), while the plain model matrix would
        // tilt it to (2,1,0). The shader normalizes the result.
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const float* nn = &n[0][0];
        out = std::copy(nn, nn + 9, out);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
    // The capacity at least doubles when it is too small: from 1000 bytes, a need of 1100 gives
    // 2000 and a need of 5000 gives 5000. It does not shrink.
    if (bytes > instanceCapacity_) instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
    // Passing no data asks for new storage, so the driver need not wait for draws that still read
    // the old contents before the upload below.
    glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());

    // These start at values no item can have, so the first item sets material, vertex array,
    // winding and blending regardless of what was left behind.
    const Material* material = nullptr;
    const GpuMesh* mesh = nullptr;
    int mirrored = -1;
    int blending = -1;
    for (size_t first = 0; first < items_.size();) {
        const Item& head = items_[first];
        // Extends the batch over the following opaque items that share material, mesh and
        // mirroring. Transparent items are drawn one at a time to keep their far-to-near order.
        size_t end = first + 1;
        if (!head.transparent)
            while (end < items_.size() && items_[end].material == head.material &&
                   items_[end].mesh == head.mesh && items_[end].mirrored == head.mirrored &&
                   !items_[end].transparent)
                ++end;
        if (blending != static_cast<int>(head.transparent)) {
            blending = head.transparent;
            if (head.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                // Transparent surfaces still test against depth but do not write it, so one does
                // not block another that is drawn after it.
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        if (head.material != material) {
            material = head.material;
            SetMaterial(*material);
        }
        // The vertex array is bound before the pointers below are set, because they are stored in
        // it. The array buffer is not part of that binding, so instanceBuffer_, bound above, is
        // still what the pointers refer to.
        if (head.mesh != mesh) {
            mesh = head.mesh;
            glBindVertexArray(mesh->vao);
        }
        if (mirrored != static_cast<int>(head.mirrored)) {
            mirrored = head.mirrored;
            // A mirroring transform turns the mesh's counter-clockwise fronts clockwise.
            glFrontFace(head.mirrored ? GL_CW : GL_CCW);
        }
        // The start of the batch is selected by moving the attribute pointers. For a batch
        // starting at item 3 the base is byte 300, its model columns start at 300 and its normal
        // columns at 364.
        const auto base = static_cast<uintptr_t>(first) * kInstanceStride;
        for (GLuint col = 0; col < 4; ++col)
            glVertexAttribPointer(kInstanceModel + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                                  reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
        for (GLuint col = 0; col < 3; ++col)
            glVertexAttribPointer(
                kInstanceNormal + col, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                reinterpret_cast<const void*>(base + (16 + col * 3) * sizeof(float)));
        const auto count = static_cast<GLsizei>(end - first);
        glDrawElementsInstanced(GL_TRIANGLES, mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.objects += count;
        // Counts triangles over all instances: 36 indices drawn 5 times make 60.
        stats_.triangles += mesh->indexCount / 3 * count;
        first = end;
    }
    // Leaves opaque defaults behind for the pass callbacks and the next camera.
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
}

}  // namespace platform
