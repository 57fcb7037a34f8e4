#include "engine/gl/ShadowMap.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gl/GlProgram.h"

namespace engine {

ShadowMap::ShadowMap(int size) : size_(size) {
    glGenTextures(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, depth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Outside the map is lit: a white border on desktop GL; ES 3.0 has no border colour, and
    // the scene's shader answers lit outside the map itself there.
    if (CurrentGlApi() == GlApi::Core33) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        const float white[4] = {1, 1, 1, 1};
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, white);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
    const GLenum none = GL_NONE;  // glDrawBuffer is desktop GL's alone
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &fbo_);
        fbo_ = 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
}

ShadowMap::~ShadowMap() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (depth_) glDeleteTextures(1, &depth_);
}

void ShadowMap::Begin() {
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glViewport(0, 0, size_, size_);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

ShadowMap::Fit ShadowMap::FitView(const glm::mat4& cameraToWorld, float fovYDegrees, float aspect,
                                  float nearZ, float distance, const glm::vec3& towardLight,
                                  int texels, float behind) {
    Fit fit;
    const float t = std::tan(glm::radians(fovYDegrees) * 0.5f);
    const float farZ = std::max(distance, nearZ + 0.01f);
    glm::vec3 corners[8];
    int n = 0;
    for (float z : {nearZ, farZ})
        for (float sy : {-1.0f, 1.0f})
            for (float sx : {-1.0f, 1.0f})
                corners[n++] =
                    glm::vec3(cameraToWorld * glm::vec4(sx * t * aspect * z, sy * t * z, z, 1.0f));
    glm::vec3 centre(0.0f);
    for (const glm::vec3& c : corners) centre += c / 8.0f;
    float radius = 0.0f;
    for (const glm::vec3& c : corners) radius = std::max(radius, glm::length(c - centre));
    // Rounded up so float noise in the corners never changes the box's size.
    radius = std::ceil(radius * 4.0f) / 4.0f;

    const glm::vec3 dir = glm::normalize(towardLight);
    const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    const glm::mat4 rotation = glm::lookAt(glm::vec3(0.0f), -dir, up);
    // The centre to whole texels, in the light's own axes.
    const float texel = 2.0f * radius / static_cast<float>(std::max(texels, 1));
    glm::vec3 lc = glm::vec3(rotation * glm::vec4(centre, 1.0f));
    lc.x = std::floor(lc.x / texel) * texel;
    lc.y = std::floor(lc.y / texel) * texel;
    const glm::mat4 view = glm::translate(glm::mat4(1.0f), -lc) * rotation;
    // Looking down -z in light view: the box runs from in front of the sphere (towards the sun,
    // further by `behind`) to behind it.
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, -(radius + behind), radius);
    fit.lightViewProj = proj * view;
    fit.centre = centre;
    fit.radius = radius;
    return fit;
}

}  // namespace engine
