// OffscreenGL: an OpenGL 3.3 core or OpenGL ES 3.0 context (RequestedGlApi, unless asked for
// one) with no window and no display server, for tests and tools that render and read pixels
// back.
//
// It uses EGL on Mesa's surfaceless display (no X, no Wayland, no GPU needed: llvmpipe does the
// work) and renders into a framebuffer object of its own, since a surfaceless context has no
// default framebuffer. Create() makes the context current and binds the framebuffer; whatever
// draws next draws into it. Output is deterministic from run to run on the same Mesa.
//
// Only <epoxy/egl.h> is included: pulling in <EGL/egl.h> as well conflicts with epoxy's
// declarations.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/gl/GlProgram.h"

namespace engine {

class OffscreenGL {
public:
    // Null when EGL, the surfaceless display or the context is not available; `error` then says
    // which step failed.
    static std::unique_ptr<OffscreenGL> Create(int width, int height, std::string* error = nullptr);
    static std::unique_ptr<OffscreenGL> Create(int width, int height, GlApi api,
                                               std::string* error = nullptr);
    ~OffscreenGL();
    OffscreenGL(const OffscreenGL&) = delete;
    OffscreenGL& operator=(const OffscreenGL&) = delete;

    void MakeCurrent();
    // Rebinds this context's framebuffer (after code that bound another one).
    void Bind();
    int width() const { return width_; }
    int height() const { return height_; }
    GLuint framebuffer() const { return fbo_; }

    // RGBA8 rows, bottom row first (GL order); waits for rendering to finish.
    std::vector<uint8_t> ReadPixels();
    // One pixel, origin bottom-left like screen points.
    glm::u8vec4 Pixel(int x, int y);

private:
    OffscreenGL() = default;

    void* display_ = nullptr;  // EGLDisplay
    void* context_ = nullptr;  // EGLContext
    GLuint fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
