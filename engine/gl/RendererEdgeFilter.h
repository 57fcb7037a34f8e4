// RendererEdgeFilter: anti-aliased edges for drivers that cannot afford multisampling.
//
// What it must do: take the stair steps off the scene's silhouettes at the price of one cheap
// full-screen pass, where 4x multisampling would multiply the rasteriser's work (on llvmpipe it
// more than doubled the frame), and leave flat areas, gradients and the HUD drawn after it alone.
//
// How it works: the cameras draw into a single-sampled colour texture and depth buffer of the
// drawable's size; Resolve draws one triangle over the target that reads the texture three times:
// at the pixel, and at its upper-right and lower-left corners, where linear filtering returns the
// mean of the four pixels around each corner. Where the two corners differ (an edge crosses the
// 3 x 3 block), the pixel eases towards their mean, a small tent blur that turns a stair step
// into in-between shades; where they agree the pixel is copied as it is. Three reads and no
// direction search is what llvmpipe affords: a seven-read directional filter cost a third of the
// frame, this one about as much as the copy alone. Pixels whose alpha is below one half are
// copied untouched, so text drawn in the camera passes with alpha 0 keeps its strokes sharp.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <glm/vec4.hpp>
#include <span>

namespace engine {

class RendererEdgeFilter {
public:
    RendererEdgeFilter();
    ~RendererEdgeFilter();
    RendererEdgeFilter(const RendererEdgeFilter&) = delete;
    RendererEdgeFilter& operator=(const RendererEdgeFilter&) = delete;

    // Binds the scene framebuffer of `width` x `height` (made again when the size changes); false
    // when the driver cannot make one (draw straight into the target then).
    bool Bind(int width, int height);
    GLuint framebuffer() const { return fbo_; }
    // The filtered picture into `target` of `width` x `height`, only inside `parts` (x0, y0, x1,
    // y1 each; what lies outside is painted over opaque later); leaves the target bound, depth
    // test, blending and scissor off.
    void Resolve(GLuint target, int width, int height, std::span<const glm::ivec4> parts);

private:
    void Release();

    GLuint program_ = 0, vao_ = 0;
    GLint uTexel_ = -1;
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
    bool failed_ = false;
};

}  // namespace engine
