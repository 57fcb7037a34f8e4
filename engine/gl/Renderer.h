// Renderer: draws the scene's cameras with OpenGL 3.3 core, then the overlays.
//
// What it must do: every enabled camera, lowest depth first, clears its own rect (as its
// clearFlags say; cameras under one that clears the whole drawable to a colour are skipped, as
// nothing of them would show) and draws every active MeshRenderer whose object has a MeshFilter
// mesh or a SplineMesh (the road: its arrays are copied into a Mesh, again whenever their counts or
// a sample of their positions change, with the winding turned to the renderer's if needed); one
// directional sun (the brightest enabled directional Light, else a default sun), up to four point
// lights, RenderSettings::ambientLight, and per material its colour, emission and smoothness
// (Blinn-Phong gathered per vertex, the highlight per pixel only for shiny materials), with a soft
// shoulder above 0.8 that scales all three channels together, so bright lit colours keep their hue
// rather than clipping to white. Then the overlays run over the whole drawable: the UI and the
// console hook in there.
//
// Assumptions: a GL 3.3 core context is current whenever a Renderer is made, used or destroyed;
// Render draws into whatever framebuffer is bound (the window's, or an OffscreenGL's); the
// camera's projectionMatrix * worldToCameraMatrix already lands in GL clip space with front faces
// counter-clockwise, so the left-handed game frame needs nothing more here. Meshes are not edited
// in place once shown (builders make new ones); a mesh whose vertex or index count changes is
// uploaded again all the same.
//
// How it works, and why it is cheap on llvmpipe: one pass over the live mesh renderers and
// lights (their own lists, not every component of the scene) collects what to draw. Each mesh is
// uploaded once into a vertex array (keyed by the Mesh's address, holding a weak_ptr so a freed
// mesh's buffers are released and a new mesh at a reused address is not mistaken for the old one).
// Per camera, objects outside the view are dropped by a bounding-sphere test, the rest sorted
// opaque-first by material, mesh and mirroring; each run of equal keys is one instanced draw whose
// model and normal matrices stream from a single per-camera instance buffer, so material uniforms
// change once per material and a chain of a thousand identical pieces costs one draw. Transparent
// materials (alpha < 1) are drawn after, back to front, blended, without depth writes.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/gl/MainCameraView.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Ref.h"

namespace engine {

class Camera;
class Material;
class RendererEdgeFilter;
class ShadowMap;
class SkyPass;
class Mesh;
class SplineMesh;

class Renderer {
public:
    // Compiles the shaders; throws std::runtime_error with the GL log when that fails.
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // One whole picture into the bound framebuffer of `width` x `height` pixels: cameras, then
    // overlays. Screen::width/height must match (the cameras read their rects from it).
    void Render(int width, int height);

    // Runs after the 3D pass of every Render, in the order added, with the viewport set to the
    // whole drawable, depth test and culling off, blending on. An overlay may change any GL state:
    // the next Render sets up its own. The id removes it.
    int AddOverlay(std::function<void(int width, int height)> draw);
    void RemoveOverlay(int id);

    // Runs in every camera's pass, after the camera's scene and before the next camera, with the
    // camera's viewport and scissor set, depth test on against the camera's scene, and depth
    // writes, culling and blending off. It may change any GL state but the framebuffer binding;
    // the renderer sets up its own again after it. The id removes it.
    int AddCameraPass(std::function<void(const CameraPass&)> draw);
    void RemoveCameraPass(int id);
    // Asked once per Render, before any camera draws: the rectangles of the drawable (pixels,
    // origin bottom left: x0, y0, x1, y1) that the overlays will paint opaque. A band of them
    // across a camera's whole rectangle, from its edge inwards, is cut from its scissor: the
    // scene is not drawn where nobody could see it.
    using OpaqueOverlaySource =
        std::function<void(int width, int height, std::vector<glm::ivec4>&)>;
    void SetOpaqueOverlaySource(OpaqueOverlaySource source) { opaqueSource_ = std::move(source); }
    // Counts pictures: every CameraPass of one Render carries the same number.
    int picture() const { return frame_; }
    // The camera passes of the last picture, in drawing order.
    const std::vector<CameraPass>& lastPasses() const { return passes_; }

    struct Stats {
        int cameras = 0;
        int hiddenCameras = 0;  // below a camera that clears the whole drawable: not drawn
        int objects = 0;        // renderers drawn, over all cameras
        int culled = 0;         // renderers outside a camera's view
        int drawCalls = 0;      // instanced draws
        int triangles = 0;
        int shadowCasters = 0;  // drawn into the sun's shadow map
        int shadowTriangles = 0;
        int opaqueOverlayPixels = 0;  // of the cameras' rects, cut away under opaque overlays
    };
    const Stats& lastStats() const { return stats_; }
    int cachedMeshes() const { return static_cast<int>(meshes_.size()); }
    // Is the picture easing from one camera to the next right now?
    bool blending() const { return blend_.active; }

    // How long a change of the camera that fills the picture takes to ease in (0 cuts).
    float cameraBlendSeconds = RenderSettings::kCameraBlendSeconds;
    // A camera made less than this long ago is cut to, not blended into.
    static constexpr float kFreshCameraSeconds = 0.1f;
    // How edges are smoothed: multisampling where a GPU does the work; on software rasterisers
    // (llvmpipe), where 4x multisampling more than doubles the frame, a post-process edge filter.
    enum class AntiAliasing { None, Multisample, EdgeFilter };
    AntiAliasing antiAliasing = AntiAliasing::Multisample;
    // Samples per pixel when multisampling (4 where the driver offers it; below 2, none).
    int msaaSamples = 0;
    // Sample the sun's shadow map drawn for the previous picture rather than this one's. On a
    // software rasteriser, reading a map in the picture that draws it stalls the main thread
    // until the map is finished (half the frame); a map one picture old costs nothing, and a
    // moving thing's shadow trails it by one picture. A first picture, or one after a picture
    // without shadows, uses its own map.
    bool shadowsFromLastPicture = false;

private:
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        int vertexCount = 0;
        glm::vec3 center{0.0f};  // bounding sphere in the mesh's own space
        float radius = 0.0f;
        // Every edge is shared by two faces: its far side from the sun draws its whole shadow.
        bool closed = false;
        // Runs of consecutive triangles of a long mesh (the track's kerbs), each with its bounding
        // sphere in the mesh's space: a view draws only the index range its clusters span.
        struct Cluster {
            GLsizei first, count;  // indices
            glm::vec3 center;
            float radius;
        };
        std::vector<Cluster> clusters;
        // Drawn into the shadow map instead: a built-in round shape with fewer segments.
        const GpuMesh* shadowProxy = nullptr;
    };
    struct Item {
        const Material* material;
        const GpuMesh* mesh;
        bool mirrored;
        bool transparent;
        float depth;  // camera-space z, for sorting transparent items
        glm::mat4 model;
        bool twoSided;         // shadow pass: both faces cast
        GLsizei first, count;  // the indices drawn
        bool receivesShadow = true;
    };
    struct Sun {
        glm::vec3 towardLight;
        glm::vec3 color;
    };
    struct PointLight {
        glm::vec3 position;
        float range;
        glm::vec3 color;
    };

    // The SplineMesh's arrays as a Mesh, made again when they change.
    const std::shared_ptr<Mesh>& SplineMeshOf(SplineMesh& spline);
    GpuMesh* Upload(const std::shared_ptr<Mesh>& mesh);
    void Release(GpuMesh& m);
    struct View {
        glm::mat4 view{1.0f}, proj{1.0f}, viewProj{1.0f}, cameraToWorld{1.0f};
        glm::vec3 eye{0.0f}, forward{0.0f, 0.0f, 1.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fov = 60.0f, aspect = 1.0f, nearZ = 0.3f, farZ = 1000.0f;
    };
    struct Pose {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float fov = 60.0f;
    };
    View ViewOf(const Camera& camera) const;
    View Blended(const Camera& camera, const View& live);
    void RenderShadows(const View& v);
    void DrawCamera(const Camera& camera, const View& v, int width, int height);
    // `sky`: the camera's view when the sky fills what the opaque items leave open.
    void DrawItems(const View* sky);
    void DrawSky(const View& v);
    void UploadInstances();
    void DrawRun(size_t first, size_t end);
    glm::ivec4 ScissorAroundOpaqueOverlays(glm::ivec4 cameraRect);
    // What of `outer` lies outside `inner`: four strips (x0, y0, x1, y1), some empty.
    static std::array<glm::ivec4, 4> StripsAround(glm::ivec4 outer, glm::ivec4 inner);
    bool BindMsaa(int width, int height);
    void ReleaseMsaa();

    GLuint shadowProgram_ = 0;
    GLint shadowViewProj_ = -1;
    std::unique_ptr<ShadowMap> shadow_;
    std::unique_ptr<SkyPass> sky_;
    std::unique_ptr<RendererEdgeFilter> edgeFilter_;
    bool edgeFiltering_ = false;              // this picture goes through it
    std::unique_ptr<ShadowMap> shadowSpare_;  // the previous picture's, when sampled late
    const ShadowMap* shadowSampled_ = nullptr;
    glm::mat4 shadowMatrix_{1.0f};  // of the map sampled in this picture
    glm::mat4 lastShadowMatrix_{1.0f};
    int lastShadowPicture_ = -1;
    bool shadowOn_ = false;
    struct Msaa {
        GLuint fbo = 0, colour = 0, depth = 0;
        int width = 0, height = 0, samples = 0;
    } msaa_;
    struct Blend {
        Ref<Camera> camera;  // the camera that filled the last picture
        Pose last, from;
        bool shown = false, active = false;
        float shownAt = 0.0f, start = 0.0f;
    } blend_;
    GLuint instanceBuffer_ = 0;
    GLsizeiptr instanceCapacity_ = 0;
    // The scene program in its variants: bit 0 the shadow lookup, bit 1 the per-pixel highlight.
    struct Program {
        GLuint id = 0;
        GLint viewProj, cameraPos, cameraForward, color, emission, specular, lightDir, lightColor,
            ambient, pointCount, pointPosRange, pointColor, shadowMatrix, shadowStrength, fog,
            fogRange;
    };
    static constexpr int kShadowVariant = 1, kShinyVariant = 2;
    std::array<Program, 4> programs_{};
    void SetCameraUniforms(const Program& p, const View& v);
    void SetMaterial(const Program& p, const Material& m);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<std::string, std::shared_ptr<Mesh>> shadowProxies_;  // by built-in name
    struct SplineCopy {
        std::array<float, 8> fingerprint{};
        std::shared_ptr<Mesh> mesh;
        int lastFrame = 0;
    };
    std::unordered_map<const SplineMesh*, SplineCopy> splineMeshes_;
    std::shared_ptr<Material> defaultMaterial_;

    // Gathered once per Render, shared by every camera.
    struct Drawable {
        const Material* material;
        GpuMesh* mesh;
        glm::mat4 model;
        bool mirrored;
        int layer;
        glm::vec3 centre{};  // bounding sphere in world space
        float radius = 0.0f;
        float scale = 0.0f;  // the model's largest axis scale
        bool castsShadow;
        bool receivesShadow;
        bool seen = true;  // false: only its shadow is drawn (it stands in a camera's way)
    };
    std::vector<Drawable> drawables_;
    // See-through copies of the materials of meshes standing in the way of a kept-in-sight
    // model, made once per material and dropped with it.
    struct SeeThrough {
        std::weak_ptr<Material> source;
        std::shared_ptr<Material> copy;
    };
    std::unordered_map<const Material*, SeeThrough> seeThrough_;
    const Material* SeeThroughOf(const std::shared_ptr<Material>& source, float opacity);
    // The index range of `d` inside all of `planes`; false when none of it is.
    static bool VisibleRange(const Drawable& d, const std::array<glm::vec4, 6>& planes,
                             GLsizei& first, GLsizei& count);
    struct Run {
        size_t first, end;
        float nearest;
    };
    std::vector<Run> runs_;
    Sun sun_{};
    std::vector<PointLight> points_;

    std::vector<Item> items_;
    std::vector<float> instanceData_;

    struct Overlay {
        int id;
        std::function<void(int, int)> draw;
    };
    std::vector<Overlay> overlays_;
    struct PassHook {
        int id;
        std::function<void(const CameraPass&)> draw;
    };
    std::vector<PassHook> passHooks_;
    OpaqueOverlaySource opaqueSource_;
    std::vector<glm::ivec4> opaqueRects_;  // this picture's
    std::vector<CameraPass> passes_;
    int nextOverlay_ = 1;
    int frame_ = 0;
    Stats stats_;
};

}  // namespace engine
