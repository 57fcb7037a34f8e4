/*
 * Makes a GL context through EGL with no window or surface and gives it a framebuffer object to
 * draw into. Create goes from display to config, context and framebuffer, each step resting on the
 * one before; a failed step returns null, and the destructor then frees the context if one was
 * stored. On success the context and its framebuffer are left current. ReadPixels and Pixel do not
 * switch contexts, so with several in use MakeCurrent has to come first.
 */
#include "engine/gl/OffscreenGL.h"

#include <epoxy/egl.h>

#include <fmt/format.h>

namespace engine {

namespace {

bool Fail(std::string* error, const std::string& what) {
    // eglGetError also resets the stored error, so Fail must follow the failing call with no other
    // EGL call between them.
    if (error) *error = fmt::format("offscreen GL: {} (EGL error 0x{:x})", what, eglGetError());
    return false;
}

}  // namespace

std::unique_ptr<OffscreenGL> OffscreenGL::Create(int width, int height, std::string* error) {
    return Create(width, height, RequestedGlApi(), error);
}

std::unique_ptr<OffscreenGL> OffscreenGL::Create(int width, int height, GlApi api,
                                                 std::string* error) {
    const bool es = api == GlApi::Es30;
    std::unique_ptr<OffscreenGL> gl(new OffscreenGL());
    gl->width_ = width;
    gl->height_ = height;

    // Asking with EGL_NO_DISPLAY queries the client extensions, which are available before a
    // display exists.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        Fail(error, "EGL has no surfaceless display (EGL_MESA_platform_surfaceless)");
        return nullptr;
    }
    EGLDisplay display =
        eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        Fail(error, "no surfaceless display");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        Fail(error, "eglInitialize failed");
        return nullptr;
    }
    gl->display_ = display;
    // eglCreateContext makes a context for the API bound on this thread, so the bind has to come
    // before it.
    if (!eglBindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API)) {
        Fail(error, es ? "OpenGL ES is not available through EGL"
                       : "desktop OpenGL is not available through EGL");
        return nullptr;
    }
    // Without a surface type EGL would look for window configs. The colour sizes are minimums, and
    // no pbuffer is created: drawing goes to the renderbuffers below.
    const EGLint configAttribs[] = {EGL_SURFACE_TYPE,
                                    EGL_PBUFFER_BIT,
                                    EGL_RENDERABLE_TYPE,
                                    es ? EGL_OPENGL_ES3_BIT : EGL_OPENGL_BIT,
                                    EGL_RED_SIZE,
                                    8,
                                    EGL_GREEN_SIZE,
                                    8,
                                    EGL_BLUE_SIZE,
                                    8,
                                    EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // The call can succeed with no match at all, so the count is tested too.
    if (!eglChooseConfig(display, configAttribs, &config, 1, &count) || count < 1) {
        Fail(error, "no pbuffer-capable RGB8 OpenGL config");
        return nullptr;
    }
    const EGLint coreAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                  3,
                                  EGL_CONTEXT_MINOR_VERSION,
                                  3,
                                  EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                  EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                  EGL_NONE};
    const EGLint esAttribs[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0,
                                EGL_NONE};
    EGLContext context =
        eglCreateContext(display, config, EGL_NO_CONTEXT, es ? esAttribs : coreAttribs);
    if (context == EGL_NO_CONTEXT) {
        Fail(error, es ? "cannot create an OpenGL ES 3.0 context"
                       : "cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    // Stored before it is made current, so that a failure from here on lets the destructor destroy
    // it.
    gl->context_ = context;
    // With no surface the context has no default framebuffer to draw into, which is why one is
    // built next.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Fail(error, "cannot make the context current without a surface");
        return nullptr;
    }

    glGenFramebuffers(1, &gl->fbo_);
    glGenRenderbuffers(1, &gl->colour_);
    glGenRenderbuffers(1, &gl->depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, gl->colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, gl->depth_);
    // Depth and stencil share this one renderbuffer, hence the single combined attachment below.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, gl->fbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, gl->colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              gl->depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        if (error) *error = "offscreen GL: the framebuffer object is incomplete";
        return nullptr;
    }
    glViewport(0, 0, width, height);
    return gl;
}

OffscreenGL::~OffscreenGL() {
    auto display = static_cast<EGLDisplay>(display_);
    if (context_) {
        // GL names belong to a context, so this one must be current for the deletes to reach its
        // own objects. It is released before eglDestroyContext, since EGL puts off destroying a
        // context that is still current.
        MakeCurrent();
        if (fbo_) glDeleteFramebuffers(1, &fbo_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(context_));
    }
    // The display stays initialised: EGL displays are per process, and terminating one unloads
    // the driver, after which nothing (a leak checker included) can name the driver's frames.
    (void)display;
}

void OffscreenGL::MakeCurrent() {
    eglMakeCurrent(static_cast<EGLDisplay>(display_), EGL_NO_SURFACE, EGL_NO_SURFACE,
                   static_cast<EGLContext>(context_));
    // The framebuffer binding is part of the context's state and may have been changed since, so
    // it is set again.
    Bind();
}

void OffscreenGL::Bind() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
}

std::vector<uint8_t> OffscreenGL::ReadPixels() {
    // Widened before multiplying, so the product is not computed in int. A 640 x 480 picture takes
    // 640 * 480 * 4 = 1,228,800 bytes, bottom row first, as GL delivers it.
    std::vector<uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    // Rows must follow each other without padding. An alignment of 8 left set elsewhere would pad
    // rows of an odd width and write past the end of the vector.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return out;
}

// Here y counts from the bottom: y = 0 is the lowest row.
glm::u8vec4 OffscreenGL::Pixel(int x, int y) {
    glm::u8vec4 p{0};
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &p[0]);
    return p;
}

}  // namespace engine
