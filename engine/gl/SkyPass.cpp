/*
 * Fills the pixels a scene left open with a sky gradient or a fogged ground plane, using one
 * triangle without a vertex buffer. The constructor builds the program and looks up its uniforms;
 * Draw uploads the camera and the current RenderSettings values on each call, so a changed colour
 * or fog setting shows at the next draw.
 */
#include "engine/gl/SkyPass.h"

#include "engine/gl/GlProgram.h"
#include "engine/render/RenderSettings.h"

namespace engine {

namespace {

// With z and w both 1 the triangle lands at depth 1.0, the far plane.
const char* kSkyVertex = R"glsl(
uniform mat4 uInvViewProj;
uniform vec3 uEye;
out vec3 vDir;
void main() {
    vec2 ndc = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInvViewProj * vec4(ndc, 1.0, 1.0);
    vDir = far.xyz / far.w - uEye;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)glsl";

// For an eye 10 above the plane and d.y = -0.5, the ray meets it 20 units along; the dot with
// uForward turns that into view depth. Without fog the haze is 0.52 at d.y = -0.04 and gone below
// about -0.083. In the sky, sqrt reaches half the top colour at a height of 0.25.
const char* kSkyFragment = R"glsl(
in vec3 vDir;
uniform vec3 uEye;
uniform vec3 uForward;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform float uGroundY;
uniform vec3 uFog;
uniform vec3 uFogRange;  // start, 1 / (end - start), on (0 or 1)
out vec4 fragColor;
void main() {
    vec3 d = normalize(vDir);
    vec3 c;
    if (d.y < -1e-4 && uEye.y > uGroundY) {
        float along = (uEye.y - uGroundY) / -d.y;
        float depth = along * dot(d, uForward);
        float f = clamp((depth - uFogRange.x) * uFogRange.y, 0.0, 1.0) * uFogRange.z;
        // Without fog the sea still fades into the horizon's haze far out.
        f = max(f, clamp(1.0 + d.y * 12.0, 0.0, 1.0) * (1.0 - uFogRange.z));
        c = mix(uGround, uFogRange.z > 0.5 ? uFog : uHorizon, f);
    } else {
        float h = clamp(d.y, 0.0, 1.0);
        c = mix(uHorizon, uTop, sqrt(h));
    }
    fragColor = vec4(c, 1.0);
}
)glsl";

}  // namespace

SkyPass::SkyPass() {
    program_ = BuildGlProgram(kSkyVertex, kSkyFragment, "sky");
    auto loc = [this](const char* n) { return glGetUniformLocation(program_, n); };
    uInvViewProj_ = loc("uInvViewProj");
    uEye_ = loc("uEye");
    uForward_ = loc("uForward");
    uTop_ = loc("uTop");
    uHorizon_ = loc("uHorizon");
    uGround_ = loc("uGround");
    uGroundY_ = loc("uGroundY");
    uFog_ = loc("uFog");
    uFogRange_ = loc("uFogRange");
    glGenVertexArrays(1, &vao_);
}

SkyPass::~SkyPass() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

void SkyPass::Draw(const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& forward) {
    glUseProgram(program_);
    const glm::mat4 inv = glm::inverse(viewProj);
    glUniformMatrix4fv(uInvViewProj_, 1, GL_FALSE, &inv[0][0]);
    glUniform3fv(uEye_, 1, &eye[0]);
    glUniform3fv(uForward_, 1, &forward[0]);
    const glm::vec3 top = RenderSettings::skyTopColor.ToVec3();
    const glm::vec3 horizon = RenderSettings::skyHorizonColor.ToVec3();
    const glm::vec3 ground = RenderSettings::groundColor.ToVec3();
    const glm::vec3 fog = RenderSettings::fogColor.ToVec3();
    glUniform3fv(uTop_, 1, &top[0]);
    glUniform3fv(uHorizon_, 1, &horizon[0]);
    glUniform3fv(uGround_, 1, &ground[0]);
    glUniform1f(uGroundY_, RenderSettings::groundHeight);
    glUniform3fv(uFog_, 1, &fog[0]);
    const float span = RenderSettings::fogEndDistance - RenderSettings::fogStartDistance;
    // A start of 100 and an end of 300 give 0.005, so depth 200 is half fogged. An empty or
    // inverted range uses 1000 instead of dividing by zero, which makes fog nearly a step at the
    // start.
    glUniform3f(uFogRange_, RenderSettings::fogStartDistance, span > 1e-3f ? 1.0f / span : 1e3f,
                RenderSettings::fog ? 1.0f : 0.0f);
    // At the far plane, tested against the scene drawn before it: only open pixels are shaded.
    glEnable(GL_DEPTH_TEST);
    // GL_LESS would reject depth 1.0 against a buffer cleared to 1.0, and no sky would appear.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // The depth mask also governs glClear, so leaving it off would keep a later depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

}  // namespace engine
