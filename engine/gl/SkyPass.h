// SkyPass: the surroundings behind a camera's scene, in one full-viewport triangle.
//
// What it must do: in place of a flat clear, a sky graded from the horizon colour up to the top
// colour, and below the horizon a sea (or ground) plane at a fixed height out to the horizon,
// fading into the fog colour with depth exactly as the scene's own fog does, so the far end of
// the road, the sea and the sky meet without a seam.
//
// How it works: the vertex stage turns the viewport's corners back into world directions through
// the inverse view-projection (a direction to the far plane is linear across the screen, so it
// interpolates exactly); per pixel the direction's height picks sky or sea, and for the sea the
// ray's depth to the plane gives the fog. It is drawn after the scene's opaque items, at the far
// plane with the depth test on and writing no depth, so the pixels the scene covers (most of the
// picture in a level) are never shaded for it; transparent items are drawn over it afterwards.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace engine {

class SkyPass {
public:
    SkyPass();
    ~SkyPass();
    SkyPass(const SkyPass&) = delete;
    SkyPass& operator=(const SkyPass&) = delete;

    // Draws into the current viewport where the depth buffer still holds the far plane; leaves
    // the depth test on (GL_LEQUAL), depth writes on, culling and blending off.
    void Draw(const glm::mat4& viewProj, const glm::vec3& eye, const glm::vec3& forward);

private:
    GLuint program_ = 0, vao_ = 0;
    GLint uInvViewProj_ = -1, uEye_ = -1, uForward_ = -1, uTop_ = -1, uHorizon_ = -1, uGround_ = -1,
          uGroundY_ = -1, uFog_ = -1, uFogRange_ = -1;
};

}  // namespace engine
