/*
 * Turns the images, raw images and texts of canvases into textured triangles and draws them in
 * batches with premultiplied alpha. Scan sorts the active canvases into screen and world lists,
 * DrawCanvas collects a canvas's graphics, and the Emit methods append clip-space vertices that
 * Flush uploads and draws, using the vertex array and buffer that Begin bound. Attach spreads this
 * work over a renderer's camera pass, overlay and opaque-rectangle hooks, which share one scan per
 * picture number. Textures and glyph quads are cached between frames, and Scan drops stale ones
 * from time to time.
 */
#include "engine/gl/UiRenderer.h"

#include <fmt/format.h>
#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "engine/gl/GlProgram.h"
#include "engine/gl/MainCameraView.h"
#include "engine/gl/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265f;
// Glyphs are baked once, large, and drawn at every size from the atlas's mipmaps: a title 140
// pixels tall is drawn from glyphs as large (baked smaller and magnified, its edges blur and its
// strokes thin), a label of 28 from a level that was filtered down to its size. The padding
// keeps neighbours apart down to the last level.
constexpr int kAtlasSize = 2048;
// Eight texels shrink to four, two and one over the three halvings, so one texel still separates
// neighbours at the smallest level.
constexpr int kAtlasPadding = 8;
constexpr int kAtlasLevels = 4;  // the baked size and three halvings
constexpr int kMaxSpriteTexture = 512;

// Positions arrive already in clip space, so graphics with different transforms can share one draw
// call. The vertex colour is premultiplied like the textures, which keeps the fragment stage's
// product premultiplied too.
const char* kUiVertexShader = R"glsl(
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = aClip;
}
)glsl";

const char* kUiFragmentShader = R"glsl(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#ifdef GL_ES
    // ES 3.0 has no bias of a texture's own: the glyph atlas's lean towards its sharper level is
    // given here, to every texture, which changes nothing on the others (they have one level).
    fragColor = texture(uTexture, vUv, -0.5) * vColor;
#else
    fragColor = texture(uTexture, vUv) * vColor;
#endif
}
)glsl";

// The new texture is still bound on return, and BakeFont relies on that to set further parameters
// on it. GL_RED selects one-channel storage; other formats are stored as RGBA8.
GLuint MakeTexture(int w, int h, GLenum format, const void* pixels) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Rows are packed tightly; under the default alignment of 4, a one-channel row whose width is
    // not a multiple of 4 would be read with padding that is not there.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, format == GL_RED ? GL_R8 : GL_RGBA8, w, h, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// Straight RGBA rows from the top, to premultiplied rows from the bottom (GL order).
std::vector<uint8_t> Premultiplied(const std::vector<uint8_t>& rgba, int w, int h) {
    // `rgba` must hold at least w * h * 4 bytes. Source row 0 lands in row h - 1, so the picture
    // stands upright in GL's bottom-up texture coordinates.
    std::vector<uint8_t> out(rgba.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        const uint8_t* src = rgba.data() + static_cast<size_t>(y) * row;
        uint8_t* dst = out.data() + static_cast<size_t>(h - 1 - y) * row;
        for (size_t i = 0; i < row; i += 4) {
            const unsigned a = src[i + 3];
            // Adding 127 rounds to the nearest value: 101 at alpha 128 gives 13055 / 255 = 51,
            // where plain integer division would give 50.
            for (size_t k = 0; k < 3; ++k)
                dst[i + k] = static_cast<uint8_t>((src[i + k] * a + 127u) / 255u);
            dst[i + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

glm::vec4 Premultiply(const Color& c) {
    // Alpha alone is clamped. (1, 0.5, 0) at alpha 0.5 becomes (0.5, 0.25, 0, 0.5), ready for a
    // source blend factor of GL_ONE.
    const float a = std::clamp(c.a, 0.0f, 1.0f);
    return {c.r * a, c.g * a, c.b * a, a};
}

// Where a ray from `c` (inside or on the unit square) leaves the square.
glm::vec2 Exit(glm::vec2 c, float angle) {
    // Each axis gives the distance to the side the ray heads for, and the nearest one wins: from
    // (0.5, 0.5) at angle 0 the distance is 0.5 and the exit (1, 0.5). Components close to zero
    // are passed over, as that side is never reached and the division would blow up.
    const glm::vec2 d(std::cos(angle), std::sin(angle));
    float t = 1e9f;
    if (d.x > 1e-7f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-7f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-7f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-7f) t = std::min(t, -c.y / d.y);
    // Rounding can give a slightly negative distance or a point just outside the square; the max
    // and the clamp take both back.
    return glm::clamp(c + d * std::max(t, 0.0f), glm::vec2(0.0f), glm::vec2(1.0f));
}

// Drawable pixels, origin bottom left, to clip space.
glm::mat4 PixelsToClip(int width, int height) {
    // Pixel 0 maps to -1 and pixel `width` to 1, so x = 960 of 1920 lands on 0. The lower limit of
    // 1 avoids a division by zero for an empty drawable.
    glm::mat4 m(1.0f);
    m[0][0] = 2.0f / static_cast<float>(std::max(width, 1));
    m[1][1] = 2.0f / static_cast<float>(std::max(height, 1));
    m[3] = glm::vec4(-1.0f, -1.0f, 0.0f, 1.0f);
    return m;
}

}  // namespace

std::string UiRenderer::DefaultFont() {
    return FontMetrics::FontFile(FontFace::Regular).string();
}

std::string UiRenderer::DefaultBoldFont() {
    return FontMetrics::FontFile(FontFace::Bold).string();
}

UiRenderer::UiRenderer(const std::string& fontFile, const std::string& boldFontFile) {
    program_ = BuildGlProgram(kUiVertexShader, kUiFragmentShader, "ui");
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 0);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so the buffer must
    // be bound before the attributes are described. The vertex array does not remember the
    // GL_ARRAY_BUFFER binding itself, which is why Begin binds it again for Flush's upload.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, clip)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);

    // Sampling this one texel gives 1 in each channel, so graphics without a picture show their
    // plain vertex colour through the same shader.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, GL_RGBA, white);
    // A destructor does not run for an object whose constructor throws, so the GL objects made so
    // far are deleted here before the exception goes on.
    try {
        BakeFont(fontFile, faces_[static_cast<int>(FontFace::Regular)]);
        BakeFont(boldFontFile, faces_[static_cast<int>(FontFace::Bold)]);
    } catch (...) {
        for (FaceAtlas& face : faces_)
            if (face.texture) glDeleteTextures(1, &face.texture);
        glDeleteTextures(1, &white_);
        glDeleteBuffers(1, &vbo_);
        glDeleteVertexArrays(1, &vao_);
        glDeleteProgram(program_);
        throw;
    }
}

UiRenderer::~UiRenderer() {
    // The hooks hold a pointer to this object and must be gone before it is. They are removed
    // through the stored renderer pointer, so an attached renderer has to outlive this object.
    if (attached_) {
        attached_->RemoveCameraPass(passHook_);
        attached_->RemoveOverlay(overlayHook_);
        attached_->SetOpaqueOverlaySource(nullptr);
    }
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    for (FaceAtlas& face : faces_)
        if (face.texture) glDeleteTextures(1, &face.texture);
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Packs the glyphs on the CPU first and makes the texture after the last throw, so a failed bake
// leaves no texture of its own behind.
void UiRenderer::BakeFont(const std::string& fontFile, FaceAtlas& atlas) {
    std::ifstream in(fontFile, std::ios::binary);
    const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
    // A file that cannot be opened yields no bytes, so this one check covers both a missing and an
    // empty font.
    if (ttf.empty()) throw std::runtime_error(fmt::format("ui: cannot read the font {}", fontFile));
    std::vector<unsigned char> bitmap(static_cast<size_t>(kAtlasSize) * kAtlasSize);
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), kAtlasSize, kAtlasSize, 0, kAtlasPadding, nullptr))
        throw std::runtime_error("ui: cannot start the glyph atlas");
    // Printable ASCII and the printable half of Latin-1: what FontMetrics measures.
    struct Range {
        int first, count;
    };
    // These pairs cover codes 32 to 126 and 160 to 255; the control codes between them get no
    // glyph.
    const Range ranges[] = {{32, 95}, {160, 96}};
    std::vector<stbtt_packedchar> packed[2];
    bool ok = true;
    for (int r = 0; r < 2; ++r) {
        packed[r].resize(static_cast<size_t>(ranges[r].count));
        // STBTT_POINT_SIZE scales the em square to bakedSize_ pixels rather than the
        // ascent-to-descent height. BuildRun depends on this when it scales glyphs by font size
        // over baked size and advances by units per em. Once one range fails, the other is not
        // tried.
        ok = ok && stbtt_PackFontRange(&pack, ttf.data(), 0, STBTT_POINT_SIZE(bakedSize_),
                                       ranges[r].first, ranges[r].count, packed[r].data());
    }
    stbtt_PackEnd(&pack);
    if (!ok) throw std::runtime_error(fmt::format("ui: cannot bake the glyphs of {}", fontFile));
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < ranges[r].count; ++i) {
            // The offsets are baked pixels from the pen position on the baseline, with y running
            // down; the atlas corners are divided by the atlas size to give 0 to 1.
            const stbtt_packedchar& p = packed[r][static_cast<size_t>(i)];
            const float inv = 1.0f / static_cast<float>(kAtlasSize);
            // The atlas goes up with its first row at t = 0, so t runs down the glyph as y does.
            atlas.glyphs[static_cast<char32_t>(ranges[r].first + i)] = {p.xoff,
                                                                        p.yoff,
                                                                        p.xoff2,
                                                                        p.yoff2,
                                                                        p.x0 * 1.0f * inv,
                                                                        p.y0 * 1.0f * inv,
                                                                        p.x1 * 1.0f * inv,
                                                                        p.y1 * 1.0f * inv};
        }
    if (atlas.glyphs.find(U'?') == atlas.glyphs.end())
        throw std::runtime_error(
            fmt::format("ui: {} has no '?' to draw other characters", fontFile));
    atlas.texture = MakeTexture(kAtlasSize, kAtlasSize, GL_RED, bitmap.data());
    // Levels 0 to 3 are used. The limit is set before glGenerateMipmap, which stops at it; smaller
    // levels would blend neighbouring glyphs, as the padding is used up by then.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kAtlasLevels - 1);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    // Filtering between two levels softens a little: lean towards the sharper one (on ES the UI's
    // shader leans, as ES 3.0 has no bias of a texture's own).
    if (CurrentGlApi() == GlApi::Core33) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_LOD_BIAS, -0.5f);
    glGenerateMipmap(GL_TEXTURE_2D);
    // Coverage as premultiplied white (one channel at a time: ES has no GL_TEXTURE_SWIZZLE_RGBA).
    for (GLenum channel :
         {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
}

GLuint UiRenderer::SpriteTexture(const std::shared_ptr<Sprite>& sprite) {
    const GpuTexture* t = SpriteEntry(sprite);
    return t ? t->id : white_;
}

const UiRenderer::GpuTexture* UiRenderer::SpriteEntry(const std::shared_ptr<Sprite>& sprite) {
    // A null sprite is the one case without an entry; SpriteTexture answers it with the white
    // texel.
    if (!sprite) return nullptr;
    auto it = textures_.find(sprite.get());
    if (it != textures_.end()) {
        // Entries are keyed by address, and a new sprite can be given the address of a destroyed
        // one. The expired owner shows that the entry belongs to the old sprite, so its texture is
        // replaced instead of shown.
        if (!it->second.owner.expired()) return &it->second;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    // Twice the nominal size keeps curves crisp on large rectangles.
    const int w = std::clamp(sprite->width * 2, 1, kMaxSpriteTexture);
    // A 100 x 40 sprite is drawn at 200 x 80, and a side of 400 is cut from 800 to 512. The axes
    // are limited separately; texture coordinates run 0 to 1, so the drawn shape does not depend
    // on the texture's proportions.
    const int h = std::clamp(sprite->height * 2, 1, kMaxSpriteTexture);
    const std::vector<uint8_t> rgba = sprite->Rasterize(w, h);
    const std::vector<uint8_t> px = Premultiplied(rgba, w, h);
    GpuTexture t{sprite, MakeTexture(w, h, GL_RGBA, px.data()), w, h};
    // The borders in texels; rows run from the top.
    const float sx = static_cast<float>(w) / static_cast<float>(std::max(sprite->width, 1));
    // Each axis needs its own factor, because the limit above may have cut one and not the other.
    const float sy = static_cast<float>(h) / static_cast<float>(std::max(sprite->height, 1));
    // Borders are rounded up so that a texel partly in the border does not count as middle. With a
    // width of 100, borders of 10 and a texture 200 wide, the middle runs from 20 to 180. The
    // pixels start at the top row, so `top` comes from border.w and `bottom` from border.y.
    const int left = std::clamp(static_cast<int>(std::ceil(sprite->border.x * sx)), 0, w);
    const int right = std::clamp(w - static_cast<int>(std::ceil(sprite->border.z * sx)), 0, w);
    const int top = std::clamp(static_cast<int>(std::ceil(sprite->border.w * sy)), 0, h);
    const int bottom = std::clamp(h - static_cast<int>(std::ceil(sprite->border.y * sy)), 0, h);
    auto solid = [&](int x0, int y0, int x1, int y1) {
        // An empty area counts as not solid; otherwise a sprite whose borders leave no middle
        // would be reported as covering something.
        if (x1 <= x0 || y1 <= y0) return false;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (rgba[(static_cast<size_t>(y) * w + static_cast<size_t>(x)) * 4 + 3] != 255)
                    return false;
        return true;
    };
    t.opaque = solid(0, 0, w, h);
    // The flags build on each other: a solid sprite has a solid row and column, and either of
    // those implies a solid centre. AddOpaqueRect uses them to choose which part of a sliced image
    // hides what is behind it, without reading pixels again.
    t.opaqueRow = t.opaque || solid(0, top, w, bottom);
    t.opaqueColumn = t.opaque || solid(left, 0, right, h);
    t.opaqueCentre = t.opaqueRow || t.opaqueColumn || solid(left, top, right, bottom);
    return &(textures_[sprite.get()] = t);
}

GLuint UiRenderer::RawTexture(const std::shared_ptr<Texture2D>& texture) {
    // Premultiplied reads width * height * 4 bytes, so a texture with a shorter buffer is drawn
    // with the white texel rather than read past its end.
    if (!texture || texture->width <= 0 || texture->height <= 0 ||
        texture->pixels.size() < static_cast<size_t>(texture->width) * texture->height * 4)
        return white_;
    auto it = textures_.find(texture.get());
    if (it != textures_.end()) {
        // An upload is reused while its owner lives and the size is unchanged; the pixels
        // themselves are not compared.
        if (!it->second.owner.expired() && it->second.width == texture->width &&
            it->second.height == texture->height)
            return it->second.id;
        glDeleteTextures(1, &it->second.id);
        textures_.erase(it);
    }
    const std::vector<uint8_t> px = Premultiplied(texture->pixels, texture->width, texture->height);
    GpuTexture t{texture, MakeTexture(texture->width, texture->height, GL_RGBA, px.data()),
                 texture->width, texture->height};
    textures_[texture.get()] = t;
    return t.id;
}

void UiRenderer::Scan(int picture) {
    // The hooks of one picture each call Scan, and the first call does the work: for picture 7 the
    // camera pass scans and the overlay returns here, so stats_ adds up over the whole picture.
    // Picture 0 means no shared number and scans on every call, as Draw wants.
    if (picture != 0 && picture == scanned_) return;
    scanned_ = picture;
    stats_ = {};
    ++frame_;
    // Each canvas's order is worked out once: it walks the parents, and a sort would ask again
    // for every comparison.
    sorted_.clear();
    for (Canvas* canvas : Canvas::All()) {
        if (!canvas->isActiveAndEnabled()) continue;
        // A nested canvas without its own sorting is drawn inside its parent's tree by
        // CollectTree. One that overrides sorting is listed here and skipped there, so its
        // graphics are not drawn twice.
        if (!canvas->isRootCanvas() && !canvas->overrideSorting) continue;
        sorted_.push_back({canvas, canvas->EffectiveSortingOrder(), canvas->isScreenSpace()});
    }
    // Equal orders draw in creation order.
    std::sort(sorted_.begin(), sorted_.end(), [](const SortedCanvas& a, const SortedCanvas& b) {
        // std::sort does not keep the order of equal elements, so without the second key
        // overlapping canvases could swap places between frames.
        return a.order != b.order ? a.order < b.order
                                  : a.canvas->CreationOrder() < b.canvas->CreationOrder();
    });
    screen_.clear();
    world_.clear();
    for (const SortedCanvas& c : sorted_) (c.screen ? screen_ : world_).push_back(c.canvas);

    // Looking through the caches on one frame in 120 spreads the cost; an entry can therefore
    // outlive its owner by up to that many scans.
    if (frame_ % 120 == 0) {
        for (auto it = textures_.begin(); it != textures_.end();) {
            if (it->second.owner.expired()) {
                glDeleteTextures(1, &it->second.id);
                it = textures_.erase(it);
            } else {
                ++it;
            }
        }
        // Texts not drawn for a while (gone, or hidden) give their quads back.
        std::erase_if(runs_, [this](const auto& e) { return frame_ - e.second.lastFrame > 120; });
    }
}

void UiRenderer::Begin() {
    glUseProgram(program_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The source factor is GL_ONE because alpha is already multiplied in. White at alpha 0.5 over
    // black gives 0.5; GL_SRC_ALPHA would multiply a second time and give 0.25.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws everything in one call, without a renderer's hooks: world canvases through the main
// camera's view with no depth test, so scene geometry does not hide them, then the screen canvases
// on top. Without a main camera view the world canvases are left out.
void UiRenderer::Draw(int width, int height) {
    Scan(0);
    Begin();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    if (!world_.empty())
        if (const auto view = MainCameraView::Get()) {
            glViewport(view->x, view->y, view->width, view->height);
            for (Canvas* c : world_) DrawCanvas(*c, view->worldToClip);
            // World vertices have to be drawn before DrawScreen changes the viewport, or they
            // would be stretched over the whole drawable.
            Flush();
        }
    DrawScreen(width, height);
}

void UiRenderer::DrawWorld(const CameraPass& pass) {
    Scan(pass.picture);
    bool begun = false;
    for (Canvas* c : world_) {
        if (!pass.Shows(c->gameObject().layer)) continue;
        // State is set at the first canvas this camera shows, so a pass with none leaves the GL
        // state as it was.
        if (!begun) {
            begun = true;
            Begin();
            glEnable(GL_DEPTH_TEST);
            glDepthFunc(GL_LEQUAL);
            glDepthMask(GL_FALSE);
            glEnable(GL_POLYGON_OFFSET_FILL);
            // The negative offset pulls the quads towards the viewer in depth, so a label lying on
            // a surface does not flicker against it.
            glPolygonOffset(-1.0f, -2.0f);
            // Colour blends as usual while alpha is written as 0 wherever a quad covers a pixel.
            // The edge filter copies pixels with alpha below one half untouched, so these labels
            // stay sharp.
            if (pass.edgeFiltered)
                glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ZERO);
        }
        DrawCanvas(*c, pass.worldToClip);
    }
    if (!begun) return;
    Flush();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthFunc(GL_LESS);
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::DrawScreen(int width, int height) {
    Begin();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    // Screen canvases are laid out in drawable pixels, so one matrix serves them all. Passing the
    // drawable's size along is what lets DrawCanvas apply side margins.
    const glm::mat4 pixelsToClip = PixelsToClip(width, height);
    for (Canvas* c : screen_) DrawCanvas(*c, pixelsToClip, {width, height});
    Flush();
    glBindVertexArray(0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void UiRenderer::Attach(Renderer& renderer) {
    attached_ = &renderer;
    passHook_ = renderer.AddCameraPass([this](const CameraPass& pass) { DrawWorld(pass); });
    // If a camera pass has already scanned this picture, the Scan here returns at once; it does
    // the work when no pass ran before the overlay.
    overlayHook_ = renderer.AddOverlay([this, &renderer](int w, int h) {
        Scan(renderer.picture());
        DrawScreen(w, h);
    });
    renderer.SetOpaqueOverlaySource([this, &renderer](int w, int h, std::vector<glm::ivec4>& out) {
        OpaqueRects(renderer.picture(), w, h, out);
    });
}

void UiRenderer::CollectTree(Transform& t, Canvas& owner, std::vector<Graphic*>& out) {
    GameObject& go = t.gameObject();
    // The walk goes parent first, then children in order, and that is the drawing order, so
    // children cover their parents. An inactive object takes its whole subtree out.
    if (!go.activeSelf()) return;
    // A disabled nested canvas hides everything below it, while an enabled one without its own
    // sorting adds its graphics to the owner's list.
    if (Canvas* c = go.GetComponent<Canvas>(); c && c != &owner) {
        if (!c->enabled()) return;
        if (c->overrideSorting) return;  // draws as a canvas of its own
    }
    for (const auto& comp : go.components())
        if (auto* g = comp->As<Graphic>(); g && g->enabled()) out.push_back(g);
    for (Transform* child : t.children()) CollectTree(*child, owner, out);
}

void UiRenderer::CollectCanvas(Canvas& canvas, std::vector<Graphic*>& out) {
    CollectTree(canvas.transform(), canvas, out);
}

bool UiRenderer::FrameOf(Graphic& g, const glm::mat4& worldToClip, Frame& f) {
    RectTransform* rt = g.GetComponent<RectTransform>();
    if (!rt) return false;
    // The layout is brought up to date before the rectangle and the matrix are read, so both
    // describe the same state.
    rt->UpdateLayout();
    const Rect r = rt->rect();
    f.origin = r.min();
    f.size = r.size();
    f.toClip = worldToClip * g.transform().localToWorldMatrix();
    return true;
}

void UiRenderer::StretchAcrossScreen(Graphic& g, Frame& f, int screenWidth) {
    // Unturned (Graphic::SpansScreenWidth checks), so local x maps to screen x on its own.
    // A pixel past either edge: rounding never leaves a sliver of the edge uncovered, and the
    // rest is outside the drawable.
    const glm::mat4 m = g.transform().localToWorldMatrix();
    // A scale that is zero, tiny or negative leaves the frame as it was. With scale 2, offset 100
    // and a screen of 800, the origin becomes -50.5 and the width 401, which reaches from pixel -1
    // to 801.
    if (m[0][0] <= 1e-6f) return;
    f.origin.x = (-1.0f - m[3][0]) / m[0][0];
    f.size.x = static_cast<float>(screenWidth + 2) / m[0][0];
}

glm::ivec4 UiRenderer::FrameScissor(Canvas& canvas, int height) {
    const Rect frame = canvas.screenFrame();
    // Both edges are rounded before the width is taken, so the right edge lands on its own nearest
    // pixel: 10.4 to 20.6 gives x = 10 and width 11.
    const int x0 = static_cast<int>(std::lround(frame.x));
    const int x1 = static_cast<int>(std::lround(frame.xMax()));
    return {x0, 0, x1 - x0, height};
}

void UiRenderer::Clip(const glm::ivec4& scissor) {
    // Vertices already queued belong to the old scissor, so their batch is closed before the new
    // one is stored.
    if (scissor == batchScissor_) return;
    CloseBatch();
    batchScissor_ = scissor;
}

void UiRenderer::DrawCanvas(Canvas& canvas, const glm::mat4& worldToClip, glm::ivec2 screen) {
    ++stats_.canvases;
    if (canvas.isRootCanvas()) canvas.DriveRootRect();
    graphics_.clear();
    CollectCanvas(canvas, graphics_);
    const bool margins = screen.x > 0 && canvas.HasSideMargins();
    const glm::ivec4 frame = margins ? FrameScissor(canvas, screen.y) : kNoScissor;
    for (Graphic* g : graphics_) {
        Frame f;
        if (!FrameOf(*g, worldToClip, f)) continue;
        // On a canvas with side margins, graphics that span the screen are stretched and drawn
        // unclipped, while the others are cut at the canvas's frame.
        if (margins) {
            const bool spans = g->SpansScreenWidth();
            if (spans) StretchAcrossScreen(*g, f, screen.x);
            Clip(spans ? kNoScissor : frame);
        }
        ++stats_.graphics;
        if (auto* image = g->As<Image>())
            EmitImage(*image, f);
        else if (auto* raw = g->As<RawImage>())
            EmitRawImage(*raw, f);
        else if (auto* text = g->As<Text>())
            EmitText(*text, f);
    }
    // The scissor is cleared so that the next canvas, which may have no margins, does not inherit
    // it.
    Clip(kNoScissor);
}

void UiRenderer::Use(GLuint texture) {
    // Neighbours with the same texture share a draw call, but drawing order is never changed to
    // gain more: textures A, B, A make three batches.
    if (texture == batchTexture_) return;
    CloseBatch();
    batchTexture_ = texture;
}

void UiRenderer::CloseBatch() {
    // An empty stretch makes no batch, so changing texture and scissor together costs nothing
    // extra; the start moves on in either case.
    if (vertices_.size() > batchStart_ && batchTexture_)
        batches_.push_back({batchTexture_, static_cast<GLint>(batchStart_),
                            static_cast<GLsizei>(vertices_.size() - batchStart_), batchScissor_});
    batchStart_ = vertices_.size();
}

void UiRenderer::Flush() {
    CloseBatch();
    if (!batches_.empty()) {
        // One upload for the whole pass, into fresh storage: writing over the store that draws
        // still queued read makes the driver wait for them (a software rasteriser finishes the
        // whole picture so far), once for every batch.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        // Scissors are set only around batches that have one: a pass drawn inside a camera's
        // scissor (world-space labels) keeps it.
        glm::ivec4 scissor = kNoScissor;
        // Batches are drawn in the order they were queued, as blending depends on it. The scissor
        // is compared with the previous batch's to avoid needless state changes.
        for (const Batch& b : batches_) {
            if (b.scissor != scissor) {
                scissor = b.scissor;
                if (scissor == kNoScissor) {
                    glDisable(GL_SCISSOR_TEST);
                } else {
                    glEnable(GL_SCISSOR_TEST);
                    glScissor(scissor.x, scissor.y, scissor.z, scissor.w);
                }
            }
            glBindTexture(GL_TEXTURE_2D, b.texture);
            glDrawArrays(GL_TRIANGLES, b.first, b.count);
            ++stats_.drawCalls;
        }
        if (scissor != kNoScissor) glDisable(GL_SCISSOR_TEST);
    }
    vertices_.clear();
    batches_.clear();
    batchStart_ = 0;
}

void UiRenderer::Triangle(const Frame& f, GLuint texture, const std::array<glm::vec2, 3>& p,
                          const std::array<glm::vec2, 3>& t, const glm::vec4& color) {
    // Use may close the open batch, so it has to run before the vertices are added; afterwards
    // they would be counted under the previous texture.
    Use(texture);
    for (int i = 0; i < 3; ++i) {
        const glm::vec2 local = f.origin + p[static_cast<size_t>(i)] * f.size;
        vertices_.push_back(
            {f.toClip * glm::vec4(local, 0.0f, 1.0f), t[static_cast<size_t>(i)], color});
    }
}

void UiRenderer::LocalQuad(const Frame& f, GLuint texture, glm::vec2 l0, glm::vec2 l1, glm::vec2 t0,
                           glm::vec2 t1, const glm::vec4& color) {
    Use(texture);
    // The corners keep their w from the matrix, so textures on tilted world canvases are
    // interpolated in perspective. The quad is split along the a-c diagonal into six vertices,
    // with no index buffer.
    const glm::vec4 a = f.toClip * glm::vec4(l0.x, l0.y, 0.0f, 1.0f);
    const glm::vec4 b = f.toClip * glm::vec4(l1.x, l0.y, 0.0f, 1.0f);
    const glm::vec4 c = f.toClip * glm::vec4(l1.x, l1.y, 0.0f, 1.0f);
    const glm::vec4 d = f.toClip * glm::vec4(l0.x, l1.y, 0.0f, 1.0f);
    const Vertex va{a, t0, color}, vb{b, {t1.x, t0.y}, color}, vc{c, t1, color},
        vd{d, {t0.x, t1.y}, color};
    vertices_.insert(vertices_.end(), {va, vb, vc, va, vc, vd});
    ++stats_.quads;
}

void UiRenderer::Quad(const Frame& f, GLuint texture, glm::vec2 p0, glm::vec2 p1, glm::vec2 t0,
                      glm::vec2 t1, const glm::vec4& color) {
    LocalQuad(f, texture, f.origin + p0 * f.size, f.origin + p1 * f.size, t0, t1, color);
}

void UiRenderer::SliceLines(const Sprite& sp, const Frame& f, float xs[4], float ys[4]) {
    glm::vec2 lo(sp.border.x, sp.border.y), hi(sp.border.z, sp.border.w);
    // Borders larger than the rectangle shrink together, as the corners must meet.
    for (int axis = 0; axis < 2; ++axis) {
        // Borders of 80 and 120 in a width of 100 add up to 200, so both are halved to 40 and 60;
        // the two inner lines then meet at 40 and the middle column is empty.
        const float sum = lo[axis] + hi[axis];
        if (sum > f.size[axis] && sum > 0.0f) {
            const float k = f.size[axis] / sum;
            lo[axis] *= k;
            hi[axis] *= k;
        }
    }
    xs[0] = f.origin.x;
    xs[1] = f.origin.x + lo.x;
    xs[2] = f.origin.x + f.size.x - hi.x;
    xs[3] = f.origin.x + f.size.x;
    ys[0] = f.origin.y;
    ys[1] = f.origin.y + lo.y;
    ys[2] = f.origin.y + f.size.y - hi.y;
    ys[3] = f.origin.y + f.size.y;
}

void UiRenderer::OpaqueRects(int picture, int width, int height, std::vector<glm::ivec4>& out) {
    // This repeats DrawCanvas's layout steps without emitting anything: the same root rectangle,
    // margins and stretching, so the rectangles match what DrawScreen paints. World canvases are
    // left out.
    Scan(picture);
    const glm::mat4 toClip = PixelsToClip(width, height);
    for (Canvas* c : screen_) {
        if (c->isRootCanvas()) c->DriveRootRect();
        graphics_.clear();
        CollectCanvas(*c, graphics_);
        const bool margins = c->HasSideMargins();
        const glm::ivec4 frame = margins ? FrameScissor(*c, height) : kNoScissor;
        for (Graphic* g : graphics_) {
            const Image* image = g->As<Image>();
            Frame f;
            if (!image || !FrameOf(*g, toClip, f)) continue;
            const bool spans = margins && g->SpansScreenWidth();
            if (spans) StretchAcrossScreen(*g, f, width);
            AddOpaqueRect(*image, f, width, height, margins && !spans ? &frame : nullptr, out);
        }
    }
}

void UiRenderer::AddOpaqueRect(const Image& image, const Frame& f, int width, int height,
                               const glm::ivec4* clip, std::vector<glm::ivec4>& out) {
    constexpr int kInset = 2;           // antialiased edges and filtering stay shaded
    constexpr int kSmallest = 64 * 64;  // below this the extra depth writes are not worth it
    // Coverage has to be certain, so anything see-through, aspect-fitted or empty adds no
    // rectangle.
    if (image.DrawColor().a < 0.999f || image.preserveAspect || f.size.x <= 0.0f ||
        f.size.y <= 0.0f)
        return;
    if (image.type == ImageType::Tiled ||
        (image.type == ImageType::Filled && image.fillAmount < 1.0f))
        return;
    // Only rectangles that stay rectangles on screen.
    if (std::fabs(f.toClip[0][1]) > 1e-6f || std::fabs(f.toClip[1][0]) > 1e-6f ||
        std::fabs(f.toClip[0][3]) > 1e-6f || std::fabs(f.toClip[1][3]) > 1e-6f)
        return;
    glm::vec2 lo = f.origin, hi = f.origin + f.size;
    if (image.sprite) {
        const GpuTexture* t = SpriteEntry(image.sprite);
        if (!t) return;
        if (image.type == ImageType::Sliced && image.sprite->border != glm::vec4(0.0f)) {
            float xs[4], ys[4];
            SliceLines(*image.sprite, f, xs, ys);
            // A sliced image keeps its solid middle however far it is stretched. The full-width
            // band is tried first, then the full-height one, then the centre alone.
            if (t->opaqueRow) {
                lo = {xs[0], ys[1]};
                hi = {xs[3], ys[2]};
            } else if (t->opaqueColumn) {
                lo = {xs[1], ys[0]};
                hi = {xs[2], ys[3]};
            } else if (t->opaqueCentre) {
                lo = {xs[1], ys[1]};
                hi = {xs[2], ys[2]};
            } else {
                return;
            }
        } else if (!t->opaque) {
            return;
        }
    }
    const glm::vec4 a = f.toClip * glm::vec4(lo, 0.0f, 1.0f);
    const glm::vec4 b = f.toClip * glm::vec4(hi, 0.0f, 1.0f);
    // Clip -1 to 1 becomes 0 to `size` pixels; the min and max below keep the order right for
    // mirrored graphics.
    auto px = [](float clip, int size) { return (clip * 0.5f + 0.5f) * static_cast<float>(size); };
    const float fx0 = px(std::min(a.x, b.x), width), fx1 = px(std::max(a.x, b.x), width);
    const float fy0 = px(std::min(a.y, b.y), height), fy1 = px(std::max(a.y, b.y), height);
    // Edges at or past the drawable's own need no margin: nothing lies beyond them.
    int x0 = fx0 <= 0.0f ? 0 : static_cast<int>(std::ceil(fx0)) + kInset;
    // Rounding goes inwards before the inset: a lower edge at 10.2 becomes 13 and an upper edge at
    // 500.7 becomes 498.
    int y0 = fy0 <= 0.0f ? 0 : static_cast<int>(std::ceil(fy0)) + kInset;
    int x1 = fx1 >= static_cast<float>(width) ? width : static_cast<int>(std::floor(fx1)) - kInset;
    int y1 =
        fy1 >= static_cast<float>(height) ? height : static_cast<int>(std::floor(fy1)) - kInset;
    if (clip) {  // drawn under the frame's scissor, whose edges are hard
        x0 = std::max(x0, clip->x);
        y0 = std::max(y0, clip->y);
        x1 = std::min(x1, clip->x + clip->z);
        y1 = std::min(y1, clip->y + clip->w);
    }
    // The sides are checked before the area, as two negative sides would multiply to a positive
    // number. 100 x 50 = 5000 is kept, 60 x 60 = 3600 is not.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) < kSmallest) return;
    out.push_back({x0, y0, x1, y1});
}

void UiRenderer::EmitImage(Image& image, const Frame& frame) {
    const glm::vec4 color = Premultiply(image.DrawColor());
    // Empty frames stop here, which also keeps the height from being zero in the aspect division
    // below.
    if (color.a <= 0.0f || frame.size.x <= 0.0f || frame.size.y <= 0.0f) return;
    const GLuint tex = SpriteTexture(image.sprite);
    Frame f = frame;
    if (image.preserveAspect && image.sprite && image.sprite->width > 0 &&
        image.sprite->height > 0) {
        const float aspect =
            static_cast<float>(image.sprite->width) / static_cast<float>(image.sprite->height);
        glm::vec2 s = f.size;
        // The longer side is cut and the result centred: a 200 x 100 sprite in a 100 x 100 frame
        // becomes 100 x 50, moved up by 25.
        if (s.x / s.y > aspect)
            s.x = s.y * aspect;
        else
            s.y = s.x / aspect;
        f.origin += (f.size - s) * 0.5f;
        f.size = s;
    }

    switch (image.type) {
        case ImageType::Sliced: {
            if (!image.sprite || image.sprite->border == glm::vec4(0.0f)) break;
            const Sprite& sp = *image.sprite;
            const glm::vec2 spriteSize(static_cast<float>(sp.width), static_cast<float>(sp.height));
            float xs[4], ys[4];
            SliceLines(sp, f, xs, ys);
            // Texture lines use the sprite's full borders even where SliceLines shrank them, so a
            // squeezed corner still shows all of its picture. A border of 16 on a width of 64
            // gives 0, 0.25, 0.75 and 1.
            const float us[4] = {0.0f, sp.border.x / spriteSize.x,
                                 1.0f - sp.border.z / spriteSize.x, 1.0f};
            const float vs[4] = {0.0f, sp.border.y / spriteSize.y,
                                 1.0f - sp.border.w / spriteSize.y, 1.0f};
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i) {
                    // Cells without area appear when a border is zero or the borders fill the
                    // rectangle; they are skipped.
                    if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
                    LocalQuad(f, tex, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]},
                              {us[i + 1], vs[j + 1]}, color);
                }
            return;
        }
        case ImageType::Filled: {
            const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
            if (amount <= 0.0f) return;
            // A full fill looks like a plain image, so it leaves the switch for the single quad at
            // the end.
            if (amount >= 1.0f) break;
            if (image.fillMethod == FillMethod::Horizontal ||
                image.fillMethod == FillMethod::Vertical) {
                const int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
                glm::vec2 p0(0.0f), p1(1.0f);
                // Origin 1 fills from the right or the top: an amount of 0.3 covers 0.7 to 1. The
                // same numbers serve as texture coordinates, so the picture is cut off rather than
                // squeezed.
                if (image.fillOrigin == 1)
                    p0[axis] = 1.0f - amount;
                else
                    p1[axis] = amount;
                Quad(f, tex, p0, p1, p0, p1, color);
                return;
            }
            // The sweep: centre, the angle it starts from, and how far a full fill turns.
            glm::vec2 centre(0.5f);
            float zero = 0.0f, range = 2.0f * kPi;
            // The mask keeps any origin within the four entries of the tables below.
            const int o = image.fillOrigin & 3;
            if (image.fillMethod == FillMethod::Radial360) {
                static const float zeros[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};
                zero = zeros[o];
            } else if (image.fillMethod == FillMethod::Radial180) {
                static const glm::vec2 centres[4] = {
                    {0.5f, 0.0f}, {0.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 0.5f}};
                static const float zeros[4] = {kPi, kPi / 2, 0.0f, -kPi / 2};
                centre = centres[o];
                zero = zeros[o];
                range = kPi;
            } else {
                static const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
                static const float zeros[4] = {kPi / 2, 0.0f, -kPi / 2, kPi};
                centre = corners[o];
                zero = zeros[o];
                range = kPi / 2;
            }
            const float dir = image.fillClockwise ? -1.0f : 1.0f;
            const float sweep = amount * range;
            // Edge points at the sweep's ends and at every corner inside it: between two
            // consecutive ones the edge is straight, so the fan is exact.
            std::vector<float> turns = {0.0f, sweep};
            const glm::vec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (const glm::vec2& c : corners) {
                const glm::vec2 d = c - centre;
                // A corner that is itself the centre of the sweep has no direction and is left
                // out.
                if (glm::length(d) < 1e-6f) continue;
                // This is the turn from the start angle in the sweep's direction. For a clockwise
                // 360 fill from the bottom, corner (0, 0) lies at -3/4 pi, which gives a quarter
                // pi; at an amount of 0.25 the sweep is half pi, so the corner is inside and the
                // fan has two triangles.
                float t = (std::atan2(d.y, d.x) - zero) * dir;
                t = std::fmod(t, 2.0f * kPi);
                // fmod keeps the sign of its input, so negative turns are moved up into 0 to 2 pi
                // before the comparison.
                if (t < 0.0f) t += 2.0f * kPi;
                if (t > 0.0f && t < sweep) turns.push_back(t);
            }
            std::sort(turns.begin(), turns.end());
            for (size_t i = 0; i + 1 < turns.size(); ++i) {
                const glm::vec2 a = Exit(centre, zero + dir * turns[i]);
                const glm::vec2 b = Exit(centre, zero + dir * turns[i + 1]);
                Triangle(f, tex, {centre, a, b}, {centre, a, b}, color);
            }
            return;
        }
        case ImageType::Simple:
        case ImageType::Tiled:
            break;
    }
    Quad(f, tex, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

void UiRenderer::EmitRawImage(RawImage& raw, const Frame& f) {
    const glm::vec4 color = Premultiply(raw.DrawColor());
    if (color.a <= 0.0f) return;
    const GLuint tex = RawTexture(raw.texture);
    // uvRect holds a corner and a size: (0.5, 0, 0.5, 1) shows the right half. Coordinates beyond
    // 0 to 1 repeat the edge texels, as the texture is clamped.
    const glm::vec2 t0(raw.uvRect.x, raw.uvRect.y);
    const glm::vec2 t1 = t0 + glm::vec2(raw.uvRect.z, raw.uvRect.w);
    Quad(f, tex, {0.0f, 0.0f}, {1.0f, 1.0f}, t0, t1, color);
}

// Quads are stored relative to the text's top-left corner and without colour, so moving or
// recolouring a text reuses them.
void UiRenderer::BuildRun(const Text& text, const TextLayout& layout, GlyphRun& run) {
    ++glyphBuilds_;
    const FaceAtlas& atlas = faces_[static_cast<int>(layout.face)];
    run.serial = text.layoutSerial();
    run.texture = atlas.texture;
    run.quads.clear();
    const float fs = static_cast<float>(layout.fontSize);
    const float k = fs / bakedSize_;
    const auto unitsPerEm = static_cast<float>(FontMetrics::UnitsPerEm(layout.face));
    const float ascent = fs * static_cast<float>(FontMetrics::Ascent(layout.face)) / unitsPerEm;
    const Glyph& fallback = atlas.glyphs.at(U'?');
    for (const TextLine& line : layout.lines) {
        float pen = line.x;
        // Local y runs up from the top edge, so lines have negative positions: a top of 30 and an
        // ascent of 22 put the baseline at -52.
        const float baseline = -line.top - ascent;
        for (size_t i = 0; i < line.text.size();) {
            const char32_t cp = FontMetrics::NextCodepoint(line.text, i);
            auto it = atlas.glyphs.find(cp);
            // A character without a glyph is drawn as '?', but the pen still moves by the original
            // character's advance, which keeps the line as wide as its layout.
            const Glyph& g = it != atlas.glyphs.end() ? it->second : fallback;
            // Glyph offsets run down while local y runs up, hence the subtraction, and the lower
            // corner takes t1. Glyphs without width and spaces add no quad but still advance the
            // pen.
            if (g.x1 > g.x0 && cp != U' ')
                run.quads.push_back({{pen + g.x0 * k, baseline - g.y1 * k},
                                     {pen + g.x1 * k, baseline - g.y0 * k},
                                     {g.s0, g.t1},
                                     {g.s1, g.t0}});
            // The advance its layout measured, in the same face.
            pen += static_cast<float>(FontMetrics::Advance(cp, layout.face)) * fs / unitsPerEm;
        }
    }
}

void UiRenderer::EmitText(Text& text, const Frame& f) {
    const glm::vec4 color = Premultiply(text.DrawColor());
    if (color.a <= 0.0f || text.text.empty()) return;
    if (text.fontSize <= 0 && !text.resizeTextForBestFit) return;
    const TextLayout& layout = text.CachedLayout(f.size);
    if (layout.fontSize <= 0) return;
    GlyphRun& run = runs_[&text];
    // Quads are rebuilt only when the layout's serial differs from the one stored with the run;
    // the frame number set next keeps the run from being dropped by Scan.
    if (run.serial != text.layoutSerial()) BuildRun(text, layout, run);
    run.lastFrame = frame_;
    const glm::vec2 topLeft(f.origin.x, f.origin.y + f.size.y);
    for (const GlyphQuad& q : run.quads)
        LocalQuad(f, run.texture, topLeft + q.l0, topLeft + q.l1, q.t0, q.t1, color);
}

}  // namespace engine
