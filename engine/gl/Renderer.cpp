#include "engine/gl/Renderer.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/app/Debug.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/RendererEdgeFilter.h"
#include "engine/gl/ShadowMap.h"
#include "engine/gl/SkyPass.h"
#include "engine/render/BuiltinMeshes.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/spline/SplineMesh.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

constexpr int kMaxPointLights = 4;
// From here up a highlight is narrow enough to need working out per pixel.
constexpr float kShinySmoothness = 0.45f;
constexpr int kShadowMapSize = 1024;
// Triangles per cluster of a long mesh; meshes under sixteen clusters' worth are drawn whole.
constexpr GLsizei kClusterTriangles = 128;
// On-screen radius (pixels) below which a built-in round shape draws from its stand-in with half
// the segments: its outline then stays within a pixel of the full one.
constexpr float kStandInPixels = 24.0f;
constexpr int kFloatsPerInstance = 16 + 9;  // model matrix, then the normal matrix
constexpr GLsizei kInstanceStride = kFloatsPerInstance * sizeof(float);
constexpr GLuint kInstanceModel = 3;   // locations 3..6
constexpr GLuint kInstanceNormal = 7;  // locations 7..9
// Without a directional light in the scene, light comes from above the player's right shoulder,
// as a sun at Euler (50, -30, 0) would give.
const glm::vec3 kDefaultTowardLight = glm::normalize(glm::vec3(0.321f, 0.766f, -0.557f));

// Light is gathered per vertex: exact on the flat faces most of the scene is made of, smooth on
// round ones, and on llvmpipe, where fragment shading is most of the frame, it leaves each pixel
// almost nothing to do. The vertex stage works out the surface's colour twice, in the sun's
// shadow and in its full light (soft shoulder and fog applied to both); a pixel only looks up its
// shadow and blends between the two. llvmpipe runs both sides of every branch of a fragment
// shader, so each optional per-pixel term is a variant of the program, picked per draw: the shadow
// lookup (one hardware-filtered comparison) only while shadows are on, and a per-pixel highlight
// only for materials shiny enough that a highlight gathered per vertex would smear (metal trays,
// water); broad highlights of satin surfaces are gathered per vertex with the rest.
const char* kVertexShader = R"glsl(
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
uniform mat4 uShadowMatrix;  // world to shadow texture coordinates and depth
uniform vec3 uLightDir;  // toward the sun
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform int uPointCount;
uniform vec4 uPointPosRange[4];
uniform vec3 uPointColor[4];
uniform vec3 uCameraPos;
uniform vec3 uCameraForward;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform vec2 uSpecular;  // shininess, strength (0: matte)
uniform vec4 uFog;       // colour, on
uniform vec2 uFogRange;  // start, 1 / (end - start)

#ifdef SHINY
out vec4 vLit;     // ambient, points and emission on the surface colour; alpha
out vec3 vSunLit;  // the sun's diffuse share on the surface colour, before its shadow
out vec4 vShadow;  // shadow map coordinates and depth; the fog's unclamped ramp
out vec3 vNormal;
out vec3 vHalf;
#else
out vec4 vShade;   // the finished colour in the sun's shadow; alpha
out vec3 vSun;     // the finished colour in full sun
out vec3 vShadow;  // shadow map coordinates and depth
#endif

// Ambient plus a full sun comes to more than 1 on surfaces that face it; clipped per channel,
// light colours would all turn white there (the road's level tint with them). Above the knee
// the brightest channel rolls off towards 1 and the others scale with it, so the hue stays.
vec3 Shoulder(vec3 c) {
    const float knee = 0.8;
    float m = max(max(c.r, c.g), c.b);
    float x = max(m - knee, 0.0) * (1.0 / (1.0 - knee));
    float rolled = knee + (1.0 - knee) * (1.0 - exp(-x));
    return c * (m > knee ? rolled / m : 1.0);
}

void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vec3 h = uLightDir + normalize(uCameraPos - world.xyz);
    vec4 base = uColor * aColor;
    vec3 light = uAmbient;
    for (int i = 0; i < uPointCount; ++i) {
        vec3 d = uPointPosRange[i].xyz - world.xyz;
        float dist = length(d);
        float r = uPointPosRange[i].w;
        float f = clamp(1.0 - (dist * dist) / (r * r), 0.0, 1.0);
        light += uPointColor[i] * (f * f) * max(dot(n, d / max(dist, 1e-4)), 0.0);
    }
    vec3 shade = base.rgb * light + uEmission;
    float ndl = dot(n, uLightDir);
    vec3 sun = base.rgb * uLightColor * max(ndl, 0.0);
    float depth = dot(world.xyz - uCameraPos, uCameraForward);
    float fogRamp = (depth - uFogRange.x) * uFogRange.y;
    vec3 shadowAt = (uShadowMatrix * world).xyz;
#ifdef SHINY
    vLit = vec4(shade, base.a);
    vSunLit = sun;
    vShadow = vec4(shadowAt, fogRamp);
    vNormal = n;
    vHalf = h;
#else
    float ndh = max(dot(n, normalize(h)), 0.0);
    sun += uLightColor * (pow(ndh, uSpecular.x) * uSpecular.y * step(0.0, ndl));
    float fog = clamp(fogRamp, 0.0, 1.0) * uFog.a;
    vShade = vec4(mix(Shoulder(shade), uFog.rgb, fog), base.a);
    vSun = mix(Shoulder(shade + sun), uFog.rgb, fog);
    vShadow = shadowAt;
#endif
    gl_Position = uViewProj * world;
}
)glsl";

const char* kFragmentShader = R"glsl(
#ifdef SHINY
in vec4 vLit;
in vec3 vSunLit;
in vec4 vShadow;
in vec3 vNormal;
in vec3 vHalf;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec2 uSpecular;  // shininess, strength
uniform vec4 uFog;       // colour, on
#else
in vec4 vShade;
in vec3 vSun;
in vec3 vShadow;
#endif
#ifdef SHADOW
uniform sampler2DShadow uShadowMap;
uniform float uShadowStrength;
#endif

out vec4 fragColor;

#ifdef SHINY
// The vertex stage's shoulder, with its exponential swapped for the rational stand-in
// 1 - 1 / (1 + x + x^2 / 2), which is cheaper per pixel.
vec3 Shoulder(vec3 c) {
    const float knee = 0.8;
    float m = max(max(c.r, c.g), c.b);
    float x = max(m - knee, 0.0) * (1.0 / (1.0 - knee));
    float rolled = knee + (1.0 - knee) * (1.0 - 1.0 / (1.0 + x + 0.5 * x * x));
    return c * (m > knee ? rolled / m : 1.0);
}
#endif

void main() {
#ifdef SHADOW
    // One comparison with linear filtering blends the answers of the four texels around the
    // point, so a shadow's edge ramps over a texel instead of stepping. Outside the map the
    // border answers lit.
    float inLight = texture(uShadowMap, vShadow.xyz);
#ifdef GL_ES
    // No border colour in ES 3.0: outside the map is lit by hand.
    bvec4 outside = bvec4(lessThan(vShadow.xy, vec2(0.0)), greaterThan(vShadow.xy, vec2(1.0)));
    inLight = any(outside) ? 1.0 : inLight;
#endif
    float sun = 1.0 - uShadowStrength * (1.0 - inLight);
#else
    const float sun = 1.0;
#endif
#ifdef SHINY
    vec3 lit = vLit.rgb + vSunLit * sun;
    vec3 n = normalize(vNormal);
    float ndh = max(dot(n, normalize(vHalf)), 0.0);
    float facing = step(0.0, dot(n, uLightDir));
    lit += uLightColor * (pow(ndh, uSpecular.x) * uSpecular.y * sun * facing);
    vec3 c = Shoulder(lit);
    fragColor = vec4(mix(c, uFog.rgb, clamp(vShadow.w, 0.0, 1.0) * uFog.a), vLit.a);
#else
    fragColor = vec4(mix(vShade.rgb, vSun, sun), vShade.a);
#endif
}
)glsl";

// Depth only, from the sun, for the shadow map.
const char* kShadowVertexShader = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
uniform mat4 uLightViewProj;
void main() {
    gl_Position = uLightViewProj * (mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0));
}
)glsl";

const char* kShadowFragmentShader = R"glsl(
void main() {}
)glsl";

// Does every edge of the mesh (by position, so faces split for flat normals still join) belong
// to exactly two triangles?
bool IsClosedMesh(const Mesh& mesh, float size) {
    const float cell = size * 1e-4f;
    auto key = [&](uint32_t index) {
        const glm::vec3& p = mesh.positions[index];
        return glm::ivec3(glm::round(p / cell));
    };
    auto less = [](const glm::ivec3& a, const glm::ivec3& b) {
        return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.z < b.z;
    };
    std::vector<std::pair<glm::ivec3, glm::ivec3>> edges;
    edges.reserve(mesh.indices.size());
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
        for (int k = 0; k < 3; ++k) {
            glm::ivec3 a = key(mesh.indices[i + static_cast<size_t>(k)]);
            glm::ivec3 b = key(mesh.indices[i + static_cast<size_t>((k + 1) % 3)]);
            if (a == b) continue;
            if (less(b, a)) std::swap(a, b);
            edges.emplace_back(a, b);
        }
    std::sort(edges.begin(), edges.end(), [&](const auto& x, const auto& y) {
        return x.first != y.first ? less(x.first, y.first) : less(x.second, y.second);
    });
    for (size_t i = 0; i < edges.size();) {
        size_t j = i + 1;
        while (j < edges.size() && edges[j] == edges[i]) ++j;
        if (j - i != 2) return false;
        i = j;
    }
    return !edges.empty();
}

// Frustum planes (xyz normal pointing inward, w offset) of a GL clip-space matrix.
// The built-in sphere and capsule again with half the segments and rings: the shadow map's
// texels cannot tell them apart, and their vertices are a large share of a busy frame (the other
// built-ins are too small to be worth it). Only the built-in meshes themselves get one (content
// may name a mesh of its own "sphere").
std::shared_ptr<Mesh> LowDetailBuiltin(const Mesh& mesh) {
    constexpr int kSegments = MeshBuilder::kDefaultSegments / 2;
    constexpr int kRings = MeshBuilder::kDefaultRings / 2;
    MeshBuilder b;
    if (mesh.name == "sphere")
        b.AddSphere(glm::mat4(1.0f), kSegments, kRings);
    else if (mesh.name == "capsule")
        b.AddCapsule(0.25f, 1.0f, glm::mat4(1.0f), kSegments, kRings);
    else
        return nullptr;
    return b.Build(mesh.name + " (shadow)");
}

bool IsBuiltinMesh(const Mesh& mesh) {
    const std::shared_ptr<Mesh> full = MakeBuiltinMesh(mesh.name);
    return full && full->positions == mesh.positions && full->indices == mesh.indices;
}

std::array<glm::vec4, 6> FrustumPlanes(const glm::mat4& m) {
    const glm::vec4 r0{m[0][0], m[1][0], m[2][0], m[3][0]};
    const glm::vec4 r1{m[0][1], m[1][1], m[2][1], m[3][1]};
    const glm::vec4 r2{m[0][2], m[1][2], m[2][2], m[3][2]};
    const glm::vec4 r3{m[0][3], m[1][3], m[2][3], m[3][3]};
    std::array<glm::vec4, 6> p{r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    for (glm::vec4& q : p) {
        const float len = glm::length(glm::vec3(q));
        if (len > 0.0f) q /= len;
    }
    return p;
}

}  // namespace

Renderer::Renderer() {
    for (int variant = 0; variant < 4; ++variant) {
        std::string defines;
        if (variant & kShadowVariant) defines += "#define SHADOW 1\n";
        if (variant & kShinyVariant) defines += "#define SHINY 1\n";
        const std::string vs = defines + kVertexShader, fs = defines + kFragmentShader;
        Program& p = programs_[static_cast<size_t>(variant)];
        p.id = BuildGlProgram(vs.c_str(), fs.c_str(), "render");
        auto loc = [&p](const char* name) { return glGetUniformLocation(p.id, name); };
        p.viewProj = loc("uViewProj");
        p.cameraPos = loc("uCameraPos");
        p.cameraForward = loc("uCameraForward");
        p.color = loc("uColor");
        p.emission = loc("uEmission");
        p.specular = loc("uSpecular");
        p.lightDir = loc("uLightDir");
        p.lightColor = loc("uLightColor");
        p.ambient = loc("uAmbient");
        p.pointCount = loc("uPointCount");
        p.pointPosRange = loc("uPointPosRange");
        p.pointColor = loc("uPointColor");
        p.shadowMatrix = loc("uShadowMatrix");
        p.shadowStrength = loc("uShadowStrength");
        p.fog = loc("uFog");
        p.fogRange = loc("uFogRange");
        glUseProgram(p.id);
        glUniform1i(loc("uShadowMap"), 1);
    }
    shadowProgram_ = BuildGlProgram(kShadowVertexShader, kShadowFragmentShader, "shadow");
    shadowViewProj_ = glGetUniformLocation(shadowProgram_, "uLightViewProj");
    glGenBuffers(1, &instanceBuffer_);
    defaultMaterial_ = std::make_shared<Material>("Default");
    shadow_ = std::make_unique<ShadowMap>(kShadowMapSize);
    sky_ = std::make_unique<SkyPass>();
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    msaaSamples = std::min(4, static_cast<int>(maxSamples));
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string glRenderer = name ? name : "";
    if (glRenderer.find("llvmpipe") != std::string::npos ||
        glRenderer.find("softpipe") != std::string::npos)
        antiAliasing = AntiAliasing::EdgeFilter;
}

Renderer::~Renderer() {
    for (auto& [key, m] : meshes_) Release(m);
    ReleaseMsaa();
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
    if (shadowProgram_) glDeleteProgram(shadowProgram_);
    for (const Program& p : programs_)
        if (p.id) glDeleteProgram(p.id);
}

void Renderer::ReleaseMsaa() {
    if (msaa_.fbo) glDeleteFramebuffers(1, &msaa_.fbo);
    if (msaa_.colour) glDeleteRenderbuffers(1, &msaa_.colour);
    if (msaa_.depth) glDeleteRenderbuffers(1, &msaa_.depth);
    msaa_ = {};
}

// A multisampled colour and depth pair of the drawable's size, made again when it changes; false
// when the driver cannot (then the picture is drawn straight into the target).
bool Renderer::BindMsaa(int width, int height) {
    if (msaaSamples < 2) {
        if (msaa_.fbo) ReleaseMsaa();
        return false;
    }
    if (!msaa_.fbo || msaa_.width != width || msaa_.height != height ||
        msaa_.samples != msaaSamples) {
        ReleaseMsaa();
        msaa_.width = width;
        msaa_.height = height;
        msaa_.samples = msaaSamples;
        glGenRenderbuffers(1, &msaa_.colour);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_.colour);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_RGBA8, width, height);
        glGenRenderbuffers(1, &msaa_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, msaa_.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, msaaSamples, GL_DEPTH_COMPONENT24, width,
                                         height);
        glGenFramebuffers(1, &msaa_.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  msaa_.colour);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  msaa_.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning(
                fmt::format("render: no {}x multisampled framebuffer; edges are drawn without it",
                            msaaSamples));
            ReleaseMsaa();
            msaaSamples = 0;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, msaa_.fbo);
    return true;
}

int Renderer::AddOverlay(std::function<void(int, int)> draw) {
    overlays_.push_back({nextOverlay_, std::move(draw)});
    return nextOverlay_++;
}

void Renderer::RemoveOverlay(int id) {
    std::erase_if(overlays_, [id](const Overlay& o) { return o.id == id; });
}

int Renderer::AddCameraPass(std::function<void(const CameraPass&)> draw) {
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
    m.vao = m.vbo = m.ibo = 0;
}

Renderer::GpuMesh* Renderer::Upload(const std::shared_ptr<Mesh>& mesh) {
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
    GpuMesh g;
    g.mesh = mesh;
    g.vertexCount = mesh->vertexCount();
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    if (!mesh->IsValid() || mesh->indices.empty()) {
        if (!mesh->indices.empty())
            Debug::LogWarning(fmt::format(
                "render: mesh \"{}\" has streams of different lengths or indices out of range; "
                "not drawn",
                mesh->name));
        meshes_[mesh.get()] = g;  // remembered, so the warning comes once
        return nullptr;
    }

    glm::vec3 lo = mesh->positions.front(), hi = lo;
    for (const glm::vec3& p : mesh->positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    g.center = (lo + hi) * 0.5f;
    for (const glm::vec3& p : mesh->positions)
        g.radius = std::max(g.radius, glm::length(p - g.center));
    g.closed = IsClosedMesh(*mesh, std::max(g.radius, 1e-6f));
    // Long meshes are generated along their length, so consecutive triangles lie together.
    if (g.indexCount / 3 >= kClusterTriangles * 16) {
        const GLsizei step = kClusterTriangles * 3;
        for (GLsizei first = 0; first < g.indexCount; first += step) {
            const GLsizei count = std::min(step, g.indexCount - first);
            glm::vec3 clo = mesh->positions[mesh->indices[static_cast<size_t>(first)]], chi = clo;
            for (GLsizei i = first; i < first + count; ++i) {
                const glm::vec3& p = mesh->positions[mesh->indices[static_cast<size_t>(i)]];
                clo = glm::min(clo, p);
                chi = glm::max(chi, p);
            }
            const glm::vec3 centre = (clo + chi) * 0.5f;
            g.clusters.push_back({first, count, centre, glm::length(chi - centre)});
        }
    }

    std::vector<float> v;
    v.reserve(static_cast<size_t>(g.vertexCount) * 10);
    for (int i = 0; i < g.vertexCount; ++i) {
        const glm::vec3& p = mesh->positions[static_cast<size_t>(i)];
        const glm::vec3& n = mesh->normals[static_cast<size_t>(i)];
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
    constexpr GLsizei stride = 10 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    for (GLuint a = kInstanceModel; a < kInstanceNormal + 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
                 mesh->indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    GpuMesh& stored = meshes_[mesh.get()] = g;
    if (g.indexCount / 3 > 256 && IsBuiltinMesh(*mesh)) {
        auto proxy = shadowProxies_.find(mesh->name);
        if (proxy == shadowProxies_.end())
            if (std::shared_ptr<Mesh> low = LowDetailBuiltin(*mesh))
                proxy = shadowProxies_.emplace(mesh->name, std::move(low)).first;
        if (proxy != shadowProxies_.end()) stored.shadowProxy = Upload(proxy->second);
    }
    return &stored;
}

void Renderer::Render(int width, int height) {
    stats_ = {};
    ++frame_;
    passes_.clear();
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);

    // One pass over the scene: what to draw and what lights it.
    drawables_.clear();
    points_.clear();
    const Light* brightest = nullptr;
    float brightestPower = -1.0f;
    for (MeshRenderer* mr : MeshRenderer::All()) {
        if (!mr->isActiveAndEnabled()) continue;
        const MeshFilter* filter = mr->GetComponent<MeshFilter>();
        const std::shared_ptr<Mesh>* mesh = filter && filter->mesh ? &filter->mesh : nullptr;
        if (!mesh)
            if (SplineMesh* sm = mr->GetComponent<SplineMesh>()) mesh = &SplineMeshOf(*sm);
        if (!mesh || !*mesh) continue;
        GpuMesh* gpu = Upload(*mesh);
        if (!gpu) continue;
        const glm::mat4 model = mr->transform().localToWorldMatrix();
        const float det = glm::determinant(glm::mat3(model));
        if (!(std::fabs(det) > 1e-12f)) continue;  // scaled to nothing: no area to draw
        const std::shared_ptr<Material>& source = !mr->materials.empty() && mr->materials.front()
                                                      ? mr->materials.front()
                                                      : defaultMaterial_;
        const Material* mat = source.get();
        if (mr->sightOpacity > 0.0f && mr->sightOpacity < 1.0f)
            mat = SeeThroughOf(source, mr->sightOpacity);
        Drawable d{
            .material = mat,
            .mesh = gpu,
            .model = model,
            .mirrored = det<0.0f, .layer = mr->gameObject().layer, .castsShadow = mr->castShadows,
                            .receivesShadow = mr->receiveShadows, .seen = mr->sightOpacity> 0.0f};
        d.centre = glm::vec3(model * glm::vec4(gpu->center, 1.0f));
        d.scale = std::max({glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])),
                            glm::length(glm::vec3(model[2]))});
        d.radius = gpu->radius * d.scale;
        drawables_.push_back(d);
    }
    for (Light* light : Light::All()) {
        if (!light->isActiveAndEnabled()) continue;
        if (light->type == LightType::Directional) {
            const float power =
                light->intensity * std::max({light->color.r, light->color.g, light->color.b});
            if (power > brightestPower) {
                brightest = light;
                brightestPower = power;
            }
        } else if (static_cast<int>(points_.size()) < kMaxPointLights && light->range > 0.0f) {
            points_.push_back({light->transform().position(), light->range,
                               light->color.ToVec3() * light->intensity});
        }
    }
    if (brightest)
        sun_ = {-glm::normalize(brightest->transform().forward()),
                brightest->color.ToVec3() * brightest->intensity};
    else
        sun_ = {kDefaultTowardLight, glm::vec3(1.0f)};

    const std::vector<Camera*> cameras = Camera::allCameras();
    // A camera that clears the whole drawable to a colour hides every camera below it: the
    // level's camera over the scene's own main camera would otherwise cost a second full
    // picture nobody sees.
    size_t firstShown = 0;
    bool covers = false;
    for (size_t i = 0; i < cameras.size(); ++i) {
        if (cameras[i]->clearFlags != CameraClearFlags::SolidColor) continue;
        const Rect r = cameras[i]->pixelRect();
        if (r.x <= 0.5f && r.y <= 0.5f && r.xMax() >= static_cast<float>(width) - 0.5f &&
            r.yMax() >= static_cast<float>(height) - 0.5f) {
            firstShown = i;
            covers = true;
        }
    }
    stats_.hiddenCameras = static_cast<int>(firstShown);

    if (antiAliasing != AntiAliasing::Multisample && msaa_.fbo) ReleaseMsaa();
    const bool msaa = antiAliasing == AntiAliasing::Multisample && BindMsaa(width, height);
    if (antiAliasing == AntiAliasing::EdgeFilter && !edgeFilter_)
        edgeFilter_ = std::make_unique<RendererEdgeFilter>();
    if (antiAliasing != AntiAliasing::EdgeFilter) edgeFilter_.reset();
    const bool filter = !msaa && edgeFilter_ && edgeFilter_->Bind(width, height);
    edgeFiltering_ = filter;
    const GLuint sceneTarget = msaa     ? msaa_.fbo
                               : filter ? edgeFilter_->framebuffer()
                                        : static_cast<GLuint>(target);
    opaqueRects_.clear();
    if (opaqueSource_ && !cameras.empty()) opaqueSource_(width, height, opaqueRects_);

    glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
    glEnable(GL_SCISSOR_TEST);
    if (cameras.empty()) {
        // Nothing looks at the scene: show black rather than whatever the buffer held.
        glViewport(0, 0, width, height);
        glScissor(0, 0, width, height);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (size_t i = firstShown; i < cameras.size(); ++i) {
        const Camera& cam = *cameras[i];
        View v = ViewOf(cam);
        // The camera that fills the picture is the one whose changes blend; the shadow map is
        // fitted to its view and shared by the cameras drawn over it.
        if (i == firstShown) {
            if (covers && !cam.orthographic)
                v = Blended(cam, v);
            else
                blend_.camera = Ref<Camera>();
            RenderShadows(v);
            glBindFramebuffer(GL_FRAMEBUFFER, sceneTarget);
            glEnable(GL_SCISSOR_TEST);
        }
        DrawCamera(cam, v, width, height);
    }
    if (cameras.empty() || !covers) blend_.camera = Ref<Camera>();

    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    if (msaa) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaa_.fbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(target));
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
    }
    if (filter) {
        // Bands under opaque overlays are left out of the copy as they were left out of the
        // cameras; the strips cleared beside them are kept.
        const glm::ivec4 screen{0, 0, width, height};
        const glm::ivec4 shown = ScissorAroundOpaqueOverlays(screen);
        const std::array<glm::ivec4, 4> s = StripsAround(screen, shown);
        const std::array<glm::ivec4, 5> parts{shown, s[0], s[1], s[2], s[3]};
        edgeFilter_->Resolve(static_cast<GLuint>(target), width, height, parts);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glViewport(0, 0, width, height);
    // Hands the scene to the rasteriser now: a software one then fills it on its own threads
    // while this one builds the overlays, instead of starting on everything at the swap.
    glFlush();
    for (size_t i = 0; i < overlays_.size(); ++i) overlays_[i].draw(width, height);

    // Meshes nobody holds any more give their buffers back now and then.
    if (frame_ % 60 == 0) {
        std::erase_if(seeThrough_, [](const auto& kv) { return kv.second.source.expired(); });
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

const Material* Renderer::SeeThroughOf(const std::shared_ptr<Material>& source, float opacity) {
    SeeThrough& s = seeThrough_[source.get()];
    if (!s.copy || s.source.lock() != source) {
        s.source = source;
        s.copy = source->Instantiate();
    }
    s.copy->color = source->color;
    s.copy->color.a = source->color.a * opacity;
    s.copy->emission = source->emission;
    s.copy->smoothness = source->smoothness;
    return s.copy.get();
}

Renderer::View Renderer::ViewOf(const Camera& camera) const {
    View v;
    v.view = camera.worldToCameraMatrix();
    v.proj = camera.projectionMatrix();
    v.viewProj = v.proj * v.view;
    v.eye = camera.transform().position();
    v.forward = camera.transform().forward();
    v.cameraToWorld = camera.cameraToWorldMatrix();
    v.fov = camera.fieldOfView;
    v.aspect = camera.aspect();
    v.nearZ = camera.nearClipPlane;
    v.farZ = camera.farClipPlane;
    v.rotation = camera.transform().rotation();
    return v;
}

// Which camera fills the picture is the game's business and changes at once; what the picture
// shows eases from the pose it showed last to the new camera's over cameraBlendSeconds of game
// time (smoothstep), position, rotation and field of view together. A switch from a camera that
// is gone (a scene or a level made anew), to a camera made a moment ago (the first picture of a
// level just placed, while the scene it replaces is still there) or after a long gap between
// pictures cuts: a level comes up in its own view, never swinging in from the one before.
Renderer::View Renderer::Blended(const Camera& camera, const View& live) {
    Blend& b = blend_;
    const bool same = b.camera.Get() == &camera;
    if (!same) {
        const bool previousAlive = b.camera.Get() != nullptr;
        const bool recent = b.shown && Time::time - b.shownAt <= 0.25f && Time::time >= b.shownAt;
        const bool fresh = Time::time - camera.createdAt() < kFreshCameraSeconds;
        b.active = previousAlive && recent && !fresh && cameraBlendSeconds > 0.0f;
        if (b.active) {
            b.from = b.last;
            b.start = Time::time;
        }
        b.camera = Ref<Camera>(const_cast<Camera*>(&camera));
    }
    Pose pose{live.eye, live.rotation, live.fov};
    if (b.active) {
        const float t = (Time::time - b.start) / cameraBlendSeconds;
        if (t >= 1.0f || t < 0.0f) {
            b.active = false;
        } else {
            const float e = t * t * (3.0f - 2.0f * t);
            pose.position = glm::mix(b.from.position, pose.position, e);
            pose.rotation = glm::slerp(b.from.rotation, pose.rotation, e);
            pose.fov = glm::mix(b.from.fov, pose.fov, e);
        }
    }
    b.last = pose;
    b.shown = true;
    b.shownAt = Time::time;
    if (!b.active) return live;
    View v = live;
    v.eye = pose.position;
    v.rotation = pose.rotation;
    v.fov = pose.fov;
    v.view = glm::mat4_cast(glm::inverse(pose.rotation)) *
             glm::translate(glm::mat4(1.0f), -pose.position);
    v.cameraToWorld =
        glm::translate(glm::mat4(1.0f), pose.position) * glm::mat4_cast(pose.rotation);
    v.forward = pose.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
    v.proj = glm::perspectiveLH_NO(glm::radians(pose.fov), live.aspect, live.nearZ, live.farZ);
    v.viewProj = v.proj * v.view;
    return v;
}

void Renderer::RenderShadows(const View& v) {
    shadowOn_ = RenderSettings::shadows && RenderSettings::shadowStrength > 0.0f && shadow_ &&
                shadow_->ok() && !drawables_.empty();
    if (!shadowOn_) {
        lastShadowPicture_ = -1;
        return;
    }
    if (!shadowsFromLastPicture) shadowSpare_.reset();
    if (shadowsFromLastPicture && !shadowSpare_) {
        shadowSpare_ = std::make_unique<ShadowMap>(kShadowMapSize);
        if (!shadowSpare_->ok()) shadowSpare_.reset();
    }
    // Draw into the map the picture before last used, so the last one's stays readable.
    if (shadowSpare_) std::swap(shadow_, shadowSpare_);
    const ShadowMap::Fit fit = ShadowMap::FitView(v.cameraToWorld, v.fov, v.aspect, v.nearZ,
                                                  std::min(RenderSettings::shadowDistance, v.farZ),
                                                  sun_.towardLight, shadow_->size());
    shadowMatrix_ = fit.lightViewProj;
    // Casters: opaque things inside the light's box (its far side reaches past the view's range
    // towards the sun, so what stands between the sun and the view still casts).
    const auto planes = FrustumPlanes(fit.lightViewProj);
    items_.clear();
    for (const Drawable& d : drawables_) {
        if (d.material->color.a < 0.999f || !d.castsShadow) continue;
        GLsizei first = 0, count = 0;
        if (!VisibleRange(d, planes, first, count)) continue;
        // Open meshes (cards, signs) cast from both faces; those larger than the whole box
        // (the road, the ground) do not need their sun side to, and it is most of the map's fill.
        const bool twoSided = !d.mesh->closed && d.radius < fit.radius;
        const GpuMesh* mesh = d.mesh;
        if (mesh->shadowProxy) {
            mesh = mesh->shadowProxy;
            first = 0;
            count = mesh->indexCount;
        }
        items_.push_back(
            {d.material, mesh, d.mirrored, false, 0.0f, d.model, twoSided, first, count});
        stats_.shadowTriangles += count / 3;
    }
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.twoSided != b.twoSided) return a.twoSided < b.twoSided;
        return a.mesh != b.mesh ? a.mesh < b.mesh : a.mirrored < b.mirrored;
    });
    shadow_->Begin();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Only the faces turned away from the sun: a closed mesh's far side gives the same shadow
    // while its lit faces never test against themselves (no acne), and the large open surfaces
    // facing the sun (the road, the ground) cost no fill in the map, which is most of its price.
    // Small open meshes are drawn two-sided (culling off for their runs). The light's right-handed
    // look-at turns the left-handed world's winding, so in its clip space the faces towards the
    // sun are the clockwise ones: culling GL_BACK drops them.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(2.0f, 4.0f);
    glUseProgram(shadowProgram_);
    glUniformMatrix4fv(shadowViewProj_, 1, GL_FALSE, &fit.lightViewProj[0][0]);
    stats_.shadowCasters = static_cast<int>(items_.size());
    if (!items_.empty()) {
        UploadInstances();
        for (size_t first = 0; first < items_.size();) {
            size_t end = first + 1;
            while (end < items_.size() && items_[end].mesh == items_[first].mesh &&
                   items_[end].mirrored == items_[first].mirrored &&
                   items_[end].twoSided == items_[first].twoSided &&
                   items_[end].first == items_[first].first &&
                   items_[end].count == items_[first].count)
                ++end;
            glFrontFace(items_[first].mirrored ? GL_CW : GL_CCW);
            if (items_[first].twoSided)
                glDisable(GL_CULL_FACE);
            else
                glEnable(GL_CULL_FACE);
            DrawRun(first, end);
            first = end;
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // Texture coordinates and depth in 0..1 for the scene shader.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    const glm::mat4 drawn = bias * fit.lightViewProj;
    const bool lastReady = shadowSpare_ && lastShadowPicture_ == frame_ - 1;
    shadowSampled_ = lastReady ? shadowSpare_.get() : shadow_.get();
    shadowMatrix_ = lastReady ? lastShadowMatrix_ : drawn;
    lastShadowMatrix_ = drawn;
    lastShadowPicture_ = frame_;
}

void Renderer::UploadInstances() {
    instanceData_.resize(items_.size() * kFloatsPerInstance);
    float* out = instanceData_.data();
    for (const Item& it : items_) {
        const float* m = &it.model[0][0];
        out = std::copy(m, m + 16, out);
        const glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(it.model)));
        const float* nn = &n[0][0];
        out = std::copy(nn, nn + 9, out);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(float));
    // The buffer is made again only when it must grow: orphaning it every upload made the
    // driver allocate (and fault in) fresh storage twice a picture.
    if (bytes > instanceCapacity_) {
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_, nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
}

bool Renderer::VisibleRange(const Drawable& d, const std::array<glm::vec4, 6>& planes,
                            GLsizei& first, GLsizei& count) {
    auto inside = [&planes](const glm::vec3& centre, float radius) {
        for (const glm::vec4& p : planes)
            if (glm::dot(glm::vec3(p), centre) + p.w < -radius) return false;
        return true;
    };
    if (!inside(d.centre, d.radius)) return false;
    first = 0;
    count = d.mesh->indexCount;
    if (d.mesh->clusters.empty()) return true;
    GLsizei lo = count, hi = 0;
    for (const GpuMesh::Cluster& c : d.mesh->clusters)
        if (inside(glm::vec3(d.model * glm::vec4(c.center, 1.0f)), c.radius * d.scale)) {
            lo = std::min(lo, c.first);
            hi = std::max(hi, c.first + c.count);
        }
    if (hi <= lo) return false;
    first = lo;
    count = hi - lo;
    return true;
}

void Renderer::DrawRun(size_t first, size_t end) {
    const GpuMesh* mesh = items_[first].mesh;
    glBindVertexArray(mesh->vao);
    const auto base = static_cast<uintptr_t>(first) * kInstanceStride;
    for (GLuint col = 0; col < 4; ++col)
        glVertexAttribPointer(kInstanceModel + col, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + col * 4 * sizeof(float)));
    for (GLuint col = 0; col < 3; ++col)
        glVertexAttribPointer(kInstanceNormal + col, 3, GL_FLOAT, GL_FALSE, kInstanceStride,
                              reinterpret_cast<const void*>(base + (16 + col * 3) * sizeof(float)));
    const auto count = static_cast<GLsizei>(end - first);
    const auto offset = static_cast<uintptr_t>(items_[first].first) * sizeof(GLuint);
    glDrawElementsInstanced(GL_TRIANGLES, items_[first].count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(offset), count);
}

const std::shared_ptr<Mesh>& Renderer::SplineMeshOf(SplineMesh& spline) {
    const MeshData& data = spline.mesh();
    SplineCopy& copy = splineMeshes_[&spline];
    copy.lastFrame = frame_;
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
    if (data.indices.empty() || data.normals.size() != data.vertices.size()) {
        copy.mesh.reset();
        return copy.mesh;
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->name = spline.gameObject().name;
    mesh->positions = data.vertices;
    mesh->normals = data.normals;
    mesh->uvs = data.uvs;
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

void Renderer::SetMaterial(const Program& p, const Material& m) {
    glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
    glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
    const float smoothness = std::clamp(m.smoothness, 0.0f, 1.0f);
    glUniform2f(p.specular, std::exp2(2.0f + 8.0f * smoothness), smoothness);
}

void Renderer::SetCameraUniforms(const Program& p, const View& v) {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &v.viewProj[0][0]);
    glUniform3fv(p.cameraPos, 1, &v.eye[0]);
    glUniform3fv(p.cameraForward, 1, &v.forward[0]);
    glUniform3fv(p.lightDir, 1, &sun_.towardLight[0]);
    glUniform3fv(p.lightColor, 1, &sun_.color[0]);
    const glm::vec3 ambient = RenderSettings::ambientLight.ToVec3();
    glUniform3fv(p.ambient, 1, &ambient[0]);
    glUniform1i(p.pointCount, static_cast<GLint>(points_.size()));
    for (size_t i = 0; i < points_.size(); ++i) {
        const glm::vec4 pr(points_[i].position, points_[i].range);
        glUniform4fv(p.pointPosRange + static_cast<GLint>(i), 1, &pr[0]);
        glUniform3fv(p.pointColor + static_cast<GLint>(i), 1, &points_[i].color[0]);
    }
    glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, &shadowMatrix_[0][0]);
    glUniform1f(p.shadowStrength, std::clamp(RenderSettings::shadowStrength, 0.0f, 1.0f));
    const Color& fc = RenderSettings::fogColor;
    glUniform4f(p.fog, fc.r, fc.g, fc.b, RenderSettings::fog ? 1.0f : 0.0f);
    const float span = RenderSettings::fogEndDistance - RenderSettings::fogStartDistance;
    glUniform2f(p.fogRange, RenderSettings::fogStartDistance, span > 1e-3f ? 1.0f / span : 1e3f);
}

void Renderer::DrawCamera(const Camera& camera, const View& v, int width, int height) {
    ++stats_.cameras;
    const Rect r = camera.pixelRect();
    const int x0 = std::clamp(static_cast<int>(std::lround(r.x)), 0, width);
    const int y0 = std::clamp(static_cast<int>(std::lround(r.y)), 0, height);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, width);
    const int y1 = std::clamp(static_cast<int>(std::lround(r.yMax())), 0, height);
    if (x1 <= x0 || y1 <= y0) return;
    glViewport(x0, y0, x1 - x0, y1 - y0);
    const glm::ivec4 shown = ScissorAroundOpaqueOverlays({x0, y0, x1, y1});
    if (shown.z <= shown.x || shown.w <= shown.y) return;
    stats_.opaqueOverlayPixels += (x1 - x0) * (y1 - y0) - (shown.z - shown.x) * (shown.w - shown.y);
    if (camera.clearFlags == CameraClearFlags::SolidColor && shown != glm::ivec4(x0, y0, x1, y1)) {
        const Color& bg = camera.backgroundColor;
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        for (const glm::ivec4& c : StripsAround({x0, y0, x1, y1}, shown))
            if (c.z > c.x && c.w > c.y) {
                glScissor(c.x, c.y, c.z - c.x, c.w - c.y);
                glClear(GL_COLOR_BUFFER_BIT);
            }
    }
    glScissor(shown.x, shown.y, shown.z - shown.x, shown.w - shown.y);

    CameraPass pass;
    pass.worldToClip = v.viewProj;
    pass.x = x0;
    pass.y = y0;
    pass.width = x1 - x0;
    pass.height = y1 - y0;
    pass.cullingMask = camera.cullingMask;
    pass.picture = frame_;
    pass.edgeFiltered = edgeFiltering_;
    passes_.push_back(pass);

    const auto planes = FrustumPlanes(v.viewProj);
    items_.clear();
    for (const Drawable& d : drawables_) {
        if (!d.seen || !pass.Shows(d.layer)) continue;
        GLsizei first = 0, count = 0;
        if (!VisibleRange(d, planes, first, count)) {
            ++stats_.culled;
            continue;
        }
        const bool transparent = d.material->color.a < 0.999f;
        const float depth = (v.view * glm::vec4(d.centre, 1.0f)).z;
        const GpuMesh* mesh = d.mesh;
        // A built-in round shape small on screen is drawn from its stand-in: its outline stays
        // within a pixel of the full one below this radius.
        if (mesh->shadowProxy && !camera.orthographic && depth > v.nearZ &&
            d.radius * v.proj[1][1] / depth * 0.5f * static_cast<float>(y1 - y0) < kStandInPixels) {
            mesh = mesh->shadowProxy;
            first = 0;
            count = mesh->indexCount;
        }
        items_.push_back({d.material, mesh, d.mirrored, transparent, depth, d.model, false, first,
                          count, d.receivesShadow});
    }

    glDepthMask(GL_TRUE);
    bool sky = false;
    switch (camera.clearFlags) {
        case CameraClearFlags::SolidColor: {
            const Color& bg = camera.backgroundColor;
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            if (RenderSettings::skybox && !items_.empty()) {
                // The sky paints every pixel the scene leaves open, after the opaque items (so
                // the pixels they cover are never shaded twice): only depth needs clearing.
                glClear(GL_DEPTH_BUFFER_BIT);
                sky = true;
            } else {
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            }
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthMask(GL_TRUE);
    const int shadowBit = shadowOn_ ? kShadowVariant : 0;
    // Items that take no shadow use the plain programs even while shadows are on.
    SetCameraUniforms(programs_[0], v);
    SetCameraUniforms(programs_[kShinyVariant], v);
    if (shadowBit) {
        SetCameraUniforms(programs_[static_cast<size_t>(shadowBit)], v);
        SetCameraUniforms(programs_[static_cast<size_t>(shadowBit | kShinyVariant)], v);
    }
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowOn_ && shadowSampled_ ? shadowSampled_->texture() : 0);
    glActiveTexture(GL_TEXTURE0);

    if (!items_.empty()) DrawItems(sky ? &v : nullptr);
    if (passHooks_.empty()) return;
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    for (size_t i = 0; i < passHooks_.size(); ++i) passHooks_[i].draw(pass);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glEnable(GL_CULL_FACE);
}

std::array<glm::ivec4, 4> Renderer::StripsAround(glm::ivec4 outer, glm::ivec4 inner) {
    if (inner.z <= inner.x || inner.w <= inner.y) return {outer, {}, {}, {}};
    return {{{outer.x, outer.y, outer.z, inner.y},
             {outer.x, inner.w, outer.z, outer.w},
             {outer.x, inner.y, inner.x, inner.w},
             {inner.z, inner.y, outer.z, inner.w}}};
}

glm::ivec4 Renderer::ScissorAroundOpaqueOverlays(glm::ivec4 r) {
    // Bands across the whole rectangle, from one of its edges inwards, shrink it; a software
    // rasteriser then never visits those pixels (testing depth there would cost it nearly as
    // much as shading them). A band may start a little way in (a sheet's rounded corners at the
    // screen's edge): the strip before it is cleared to the camera's colour instead of drawn.
    // Bands uncovered by one shrink may line up with the next.
    const int near = std::max(4, std::min(r.z - r.x, r.w - r.y) / 50);
    for (bool shrunk = true; shrunk;) {
        shrunk = false;
        for (const glm::ivec4& o : opaqueRects_) {
            const bool acrossX = o.x <= r.x && o.z >= r.z;
            const bool acrossY = o.y <= r.y && o.w >= r.w;
            glm::ivec4 n = r;
            if (acrossX && o.y <= r.y + near && o.w > r.y) n.y = o.w;
            if (acrossX && o.w >= r.w - near && o.y < r.w) n.w = o.y;
            if (acrossY && o.x <= r.x + near && o.z > r.x) n.x = o.z;
            if (acrossY && o.z >= r.z - near && o.x < r.z) n.z = o.x;
            if (n != r) {
                r = n;
                shrunk = true;
            }
        }
    }
    return r;
}

void Renderer::DrawItems(const View* sky) {
    // Opaque items in runs of one material, mesh and mirroring (one instanced draw each), the
    // runs nearest first so hidden pixels fail the depth test before they are shaded; then the
    // transparent ones far to near.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.transparent != b.transparent) return !a.transparent;
        if (a.transparent) return a.depth > b.depth;  // far to near
        if (a.material != b.material) return a.material < b.material;
        if (a.mesh != b.mesh) return a.mesh < b.mesh;
        if (a.mirrored != b.mirrored) return a.mirrored < b.mirrored;
        if (a.receivesShadow != b.receivesShadow) return a.receivesShadow < b.receivesShadow;
        return a.depth < b.depth;
    });
    UploadInstances();
    runs_.clear();
    for (size_t first = 0; first < items_.size();) {
        const Item& head = items_[first];
        size_t end = first + 1;
        if (!head.transparent)
            while (end < items_.size() && items_[end].material == head.material &&
                   items_[end].mesh == head.mesh && items_[end].mirrored == head.mirrored &&
                   items_[end].first == head.first && items_[end].count == head.count &&
                   items_[end].receivesShadow == head.receivesShadow && !items_[end].transparent)
                ++end;
        runs_.push_back({first, end, head.depth});
        first = end;
    }
    const auto firstTransparent = std::find_if(
        runs_.begin(), runs_.end(), [this](const Run& r) { return items_[r.first].transparent; });
    std::stable_sort(runs_.begin(), firstTransparent,
                     [](const Run& a, const Run& b) { return a.nearest < b.nearest; });

    const Material* material = nullptr;
    const Program* program = nullptr;
    const int shadowBit = shadowOn_ ? kShadowVariant : 0;
    int mirrored = -1;
    int blending = -1;
    for (const Run& run : runs_) {
        const Item& head = items_[run.first];
        if (sky && head.transparent) {
            DrawSky(*sky);
            sky = nullptr;
            program = nullptr;
            blending = -1;
        }
        if (blending != static_cast<int>(head.transparent)) {
            blending = head.transparent;
            if (head.transparent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
        }
        const int variant = (head.receivesShadow ? shadowBit : 0) |
                            (head.material->smoothness >= kShinySmoothness ? kShinyVariant : 0);
        const Program* want = &programs_[static_cast<size_t>(variant)];
        if (want != program) {
            program = want;
            material = nullptr;  // material uniforms belong to each program
            glUseProgram(program->id);
        }
        if (head.material != material) {
            material = head.material;
            SetMaterial(*program, *material);
        }
        if (mirrored != static_cast<int>(head.mirrored)) {
            mirrored = head.mirrored;
            // A mirroring transform turns the mesh's counter-clockwise fronts clockwise.
            glFrontFace(head.mirrored ? GL_CW : GL_CCW);
        }
        DrawRun(run.first, run.end);
        const auto count = static_cast<int>(run.end - run.first);
        ++stats_.drawCalls;
        stats_.objects += count;
        stats_.triangles += head.count / 3 * count;
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glFrontFace(GL_CCW);
    if (sky) DrawSky(*sky);
}

void Renderer::DrawSky(const View& v) {
    glFrontFace(GL_CCW);
    sky_->Draw(v.viewProj, v.eye, v.forward);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
}

}  // namespace engine
