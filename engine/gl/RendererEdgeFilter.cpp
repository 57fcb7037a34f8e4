/*
 * Draws a scene into an offscreen colour and depth target, then copies it to another framebuffer
 * through a blur driven by contrast. Bind makes or reuses the target and leaves it bound for the
 * scene's draws; Resolve samples its colour texture, so it needs an earlier successful Bind of the
 * same size. The program and vertex array live as long as the object, while the sized objects are
 * replaced through Release.
 */
#include "engine/gl/RendererEdgeFilter.h"

#include "engine/gl/GlProgram.h"

#include "engine/app/Debug.h"

namespace engine {

namespace {

// The corners (-1,-1), (3,-1) and (-1,3) make one triangle that covers the viewport without a
// vertex buffer; vUv reaches 2 at the far corners but runs 0 to 1 over the visible part.
const char* kEdgeVertex = R"glsl(
out vec2 vUv;
void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = ndc * 0.5 + 0.5;
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)glsl";

// A contrast of 0.04 or less keeps the pixel, 0.12 or more replaces it with the corners' mean, and
// 0.08 mixes the two evenly.
const char* kEdgeFragment = R"glsl(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    vec4 m4 = texelFetch(uScene, ivec2(gl_FragCoord.xy), 0);  // one texel, not four blended
    vec3 m = m4.rgb;
    vec3 a = texture(uScene, vUv + vec2(0.5, 0.5) * uTexel).rgb;
    vec3 b = texture(uScene, vUv - vec2(0.5, 0.5) * uTexel).rgb;
    vec3 d = abs(a - b);
    float contrast = max(max(d.r, d.g), d.b);
    vec3 soft = 0.5 * (a + b);
    fragColor = vec4(mix(m, soft, smoothstep(0.04, 0.12, contrast) * step(0.5, m4.a)), 1.0);
}
)glsl";

}  // namespace

RendererEdgeFilter::RendererEdgeFilter() {
    program_ = BuildGlProgram(kEdgeVertex, kEdgeFragment, "edge filter");
    uTexel_ = glGetUniformLocation(program_, "uTexel");
    // glUniform1i writes to the program in use, so this comes first; the sampler then stays on
    // unit 0, where Resolve binds the texture.
    glUseProgram(program_);
    glUniform1i(glGetUniformLocation(program_, "uScene"), 0);
    glGenVertexArrays(1, &vao_);
}

RendererEdgeFilter::~RendererEdgeFilter() {
    Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void RendererEdgeFilter::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names let Release run twice without harm and make the next Bind build anew.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RendererEdgeFilter::Bind(int width, int height) {
    if (failed_) return false;
    if (!fbo_ || width_ != width || height_ != height) {
        Release();
        width_ = width;
        height_ = height;
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Debug::LogWarning("render: no framebuffer for the edge filter; edges are drawn as is");
            // Deleting the bound framebuffer returns the binding to 0, and failed_ then stops
            // later calls from trying again.
            Release();
            failed_ = true;
            return false;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

void RendererEdgeFilter::Resolve(GLuint target, int width, int height,
                                 std::span<const glm::ivec4> parts) {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_);
    glUniform2f(uTexel_, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(vao_);
    glEnable(GL_SCISSOR_TEST);
    for (const glm::ivec4& r : parts) {
        // glScissor takes a size and rejects a negative one, so empty or inverted parts are
        // skipped; (10, 20, 110, 70) becomes 100 x 50 at (10, 20).
        if (r.z <= r.x || r.w <= r.y) continue;
        glScissor(r.x, r.y, r.z - r.x, r.w - r.y);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine
