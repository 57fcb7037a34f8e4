// UiRenderer: draws the UI toolkit's model (Canvas, Image, RawImage, Text) with OpenGL 3.3 core.
//
// What it must do: world-space canvases (labels in the 3D view) through every camera that draws
// their object's layer, in that camera's pass, hidden by the scene in front of them; then every
// active screen-space canvas by sorting order (ties in creation order) over the whole picture;
// inside a canvas, graphics in hierarchy order (parents before children, siblings in order), so
// later ones cover earlier ones. A nested canvas with overrideSorting draws as a canvas of its
// own, by its order. Colours are the graphic's DrawColor (colour x tint x canvas-group alpha).
//
// Attached to a Renderer, the world-space canvases go into its camera passes (depth-tested
// against each camera's scene, written to no depth, pulled a little towards the camera so a
// label laid flat on its backing never flickers through it) and the screen-space ones into its
// overlays. Draw alone, with no scene renderer, shows the world-space canvases through the main
// camera with no depth test, then the screen.
//
// Assumptions: the model's layout is the truth. Rectangles come from RectTransform (its local
// rect through the Transform's matrix, which UpdateLayout brings up to date), text lines from
// Text::Layout and pen advances from FontMetrics, so what is drawn measures what the headless
// model measures. For screen-space canvases world space is drawable pixels, origin bottom left.
//
// How it works, and why it is cheap: every quad is built on the CPU straight in clip space (a
// world-space canvas goes through the camera's matrices, so perspective interpolation is still
// right) into one vertex stream per frame; consecutive quads on the same texture form one draw,
// so a screen of text and plain images costs a handful of draws. Textures: one glyph atlas per
// face, DejaVu Sans and DejaVu Sans Bold, baked with stb_truetype at 160 px per em (Latin-1;
// other characters draw as '?') with mipmaps, so a glyph is never drawn much larger than it was
// baked and smaller sizes come from levels filtered down to them; a Text draws in the face its font
// names (FontMetrics::FaceOf, the face its layout measured). A Text's glyph quads, in its
// rectangle's units, are kept from picture to picture and built again only when its layout is
// redone (Text::layoutSerial), so a steady label costs its quads' transform and no layout, lookup
// or allocation. One texture per sprite, rasterised once through the Sprite's own CPU rasteriser at
// twice its nominal size and cached by address (a weak_ptr tells a freed sprite from a new one
// at the same address), the same for raw images' textures. Textures hold premultiplied alpha, so
// linear filtering does not darken edges. Sliced images are nine quads from the sprite's borders
// (scaled down together when the rectangle is smaller than they are); horizontal and vertical
// fills cut the quad at the fill amount; radial fills are a fan around the fill centre whose
// edge points include the rectangle's corners, so the covered area is exactly what
// Image::FillCovers answers.
//
// A screen-space canvas whose portrait frame leaves margins beside it (a landscape window, see
// Canvas) is cut to its frame by a scissor kept with each batch; an image that spans the frame's
// width is drawn stretched across the whole screen instead, with no scissor (Graphic says which).
// Opaque rectangles follow the same cut. On a screen the frame fills, no scissor is touched.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Canvas;
class Renderer;
struct CameraPass;
class Graphic;
class Image;
class RawImage;
class Sprite;
class Text;
struct TextLayout;
class Texture2D;
class Transform;

class UiRenderer {
public:
    // Compiles the shader and bakes the glyph atlases of the regular and the bold face (by
    // default the files FontMetrics measures, shipped in the content's fonts/); throws
    // std::runtime_error when any of it fails.
    explicit UiRenderer(const std::string& fontFile = DefaultFont(),
                        const std::string& boldFontFile = DefaultBoldFont());
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    static std::string DefaultFont();
    static std::string DefaultBoldFont();

    // Draws the current scene's UI into the bound framebuffer of `width` x `height` pixels.
    void Draw(int width, int height);

    // Draws world-space canvases in the renderer's camera passes and screen-space canvases in its
    // overlays, until this UiRenderer is destroyed (the renderer must outlive it).
    void Attach(Renderer& renderer);
    // The world-space canvases the pass's camera draws (the pass's viewport is already set).
    void DrawWorld(const CameraPass& pass);
    // Rectangles of a `width` x `height` drawable (pixels, origin bottom left: x0, y0, x1, y1)
    // that this picture's screen-space canvases paint fully opaque: images at full alpha,
    // axis-aligned, whose sprite (or the part of a sliced sprite that stretches) has no
    // see-through texel, kept two pixels inside their edges and only when large enough to
    // matter. Attached, the renderer leaves the scene unshaded there.
    void OpaqueRects(int picture, int width, int height, std::vector<glm::ivec4>& out);

    struct Stats {
        int canvases = 0;
        int graphics = 0;
        int quads = 0;
        int drawCalls = 0;
    };
    const Stats& lastStats() const { return stats_; }
    int cachedTextures() const { return static_cast<int>(textures_.size()); }
    // Texts whose glyph quads are kept, and how many times any were built (a steady screen
    // builds none).
    int cachedTexts() const { return static_cast<int>(runs_.size()); }
    long glyphBuilds() const { return glyphBuilds_; }

private:
    struct Vertex {
        glm::vec4 clip;
        glm::vec2 uv;
        glm::vec4 color;  // premultiplied
    };
    struct GpuTexture {
        std::weak_ptr<const void> owner;
        GLuint id = 0;
        int width = 0, height = 0;
        // No see-through texel: anywhere; in the band between the top and bottom borders; in the
        // band between the left and right borders; where both bands cross.
        bool opaque = false, opaqueRow = false, opaqueColumn = false, opaqueCentre = false;
    };
    struct Glyph {
        float x0, y0, x1, y1;  // offsets from the pen at the baked size, y down
        float s0, t0, s1, t1;
    };
    struct FaceAtlas {
        GLuint texture = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
    };
    // A Text's quads from its rectangle's top-left corner (x right, y up), in its units.
    struct GlyphQuad {
        glm::vec2 l0, l1, t0, t1;
    };
    struct GlyphRun {
        uint64_t serial = 0;
        int lastFrame = 0;
        GLuint texture = 0;
        std::vector<GlyphQuad> quads;
    };
    // Where a graphic's layout rectangle lands: local rect corner and size, and the matrix
    // from the rect's local space to clip space.
    struct Frame {
        glm::mat4 toClip;
        glm::vec2 origin;  // rect min, local units
        glm::vec2 size;
    };

    void BakeFont(const std::string& fontFile, FaceAtlas& atlas);
    void BuildRun(const Text& text, const TextLayout& layout, GlyphRun& run);
    GLuint SpriteTexture(const std::shared_ptr<Sprite>& sprite);
    const GpuTexture* SpriteEntry(const std::shared_ptr<Sprite>& sprite);
    // A sliced image's cuts in its rect's local units: outer edge, border, border, outer edge.
    static void SliceLines(const Sprite& sprite, const Frame& f, float xs[4], float ys[4]);
    // `clip`, when given, is the frame scissor the image is drawn under.
    void AddOpaqueRect(const Image& image, const Frame& f, int width, int height,
                       const glm::ivec4* clip, std::vector<glm::ivec4>& out);
    GLuint RawTexture(const std::shared_ptr<Texture2D>& texture);
    void CollectCanvas(Canvas& canvas, std::vector<Graphic*>& out);
    void CollectTree(Transform& t, Canvas& owner, std::vector<Graphic*>& out);
    // `screen` is the drawable's size for screen-space canvases, 0 x 0 for world space.
    void DrawCanvas(Canvas& canvas, const glm::mat4& worldToClip,
                    glm::ivec2 screen = glm::ivec2(0));
    bool FrameOf(Graphic& g, const glm::mat4& worldToClip, Frame& f);
    // A graphic that spans its frame's width, on a canvas with margins: its frame widened to
    // cover the screen's `screenWidth` pixels.
    static void StretchAcrossScreen(Graphic& g, Frame& f, int screenWidth);
    // The scissor (x, y, width, height) of a canvas's frame, in drawable pixels.
    static glm::ivec4 FrameScissor(Canvas& canvas, int height);
    // The scissor of the quads that follow; kNoScissor for none.
    void Clip(const glm::ivec4& scissor);

    void EmitImage(Image& image, const Frame& f);
    void EmitRawImage(RawImage& raw, const Frame& f);
    void EmitText(Text& text, const Frame& f);
    // A quad given by rect fractions (u, v in 0..1 of the layout rect) and texture coordinates.
    void Quad(const Frame& f, GLuint texture, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0,
              glm::vec2 t1, const glm::vec4& color);
    // A quad in the rect's local units, with texture coordinates.
    void LocalQuad(const Frame& f, GLuint texture, glm::vec2 l0, glm::vec2 l1, glm::vec2 t0,
                   glm::vec2 t1, const glm::vec4& color);
    void Triangle(const Frame& f, GLuint texture, const std::array<glm::vec2, 3>& p,
                  const std::array<glm::vec2, 3>& t, const glm::vec4& color);
    // The scene's root canvases, once per picture; `picture` 0 scans always.
    void Scan(int picture);
    void Begin();
    void DrawScreen(int width, int height);
    void Use(GLuint texture);
    void CloseBatch();
    void Flush();

    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLuint white_ = 0;
    float bakedSize_ = 160.0f;
    FaceAtlas faces_[2];  // by FontFace
    std::unordered_map<const void*, GpuTexture> textures_;
    std::unordered_map<const Text*, GlyphRun> runs_;
    long glyphBuilds_ = 0;
    std::vector<Graphic*> graphics_;  // one canvas's, reused

    // A pass's quads, in batches of one texture, drawn together from one upload by Flush.
    std::vector<Vertex> vertices_;
    static constexpr glm::ivec4 kNoScissor{0, 0, -1, -1};
    struct Batch {
        GLuint texture;
        GLint first;
        GLsizei count;
        glm::ivec4 scissor;
    };
    std::vector<Batch> batches_;
    GLuint batchTexture_ = 0;
    glm::ivec4 batchScissor_ = kNoScissor;
    size_t batchStart_ = 0;
    int frame_ = 0;
    int scanned_ = 0;
    struct SortedCanvas {
        Canvas* canvas;
        int order;
        bool screen;
    };
    std::vector<SortedCanvas> sorted_;
    std::vector<Canvas*> screen_, world_;  // valid during one picture only
    Renderer* attached_ = nullptr;
    int passHook_ = 0, overlayHook_ = 0;
    Stats stats_;
};

}  // namespace engine
