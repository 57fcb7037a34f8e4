// ShadowMap: the sun's depth map, fitted to the near part of the view.
//
// What it must do: give the scene shader a light-space matrix and a depth texture so surfaces the
// sun cannot see are drawn darker, with soft edges, and without the shimmer a shadow map shows
// when its box slides with the camera by fractions of a texel.
//
// How it works: the view's frustum from its near plane to `distance` is wrapped in a sphere
// (centre the mean of the slice's corners, radius the farthest corner, rounded up), so the box
// keeps its size however the camera turns. The light looks at that centre along the sun's
// direction through an orthographic box of the sphere's diameter, reaching `behind` units further
// towards the sun for casters outside the view; the centre is moved to whole texels in light
// space, so a still world gives the same texels from frame to frame. One small square map
// (1024 texels by default) holds it; the scene shader compares against it once with hardware
// 2 x 2 filtering, so an edge ramps over a texel instead of stepping. Outside the map its border
// answers lit. The renderer draws only the casters' faces turned away from the sun
// (small open meshes both ways), so large sun-facing ground costs the map nothing and lit faces
// never shadow themselves.
//
// Room engine/gl: drawing on whatever GL context is current (the prelude's target); it knows
// no window and includes no SDL.
#pragma once

#include <epoxy/gl.h>

#include <glm/glm.hpp>

namespace engine {

class ShadowMap {
public:
    explicit ShadowMap(int size = 1024);
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Light space (world to clip) for a view given by its inverse view-projection matrix, the
    // near range to cover (as a fraction 0..1 of NDC depth is not linear, it takes distances),
    // the direction towards the sun and the map's size in texels.
    struct Fit {
        glm::mat4 lightViewProj{1.0f};
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
    };
    static Fit FitView(const glm::mat4& cameraToWorld, float fovYDegrees, float aspect, float nearZ,
                       float distance, const glm::vec3& towardLight, int texels,
                       float behind = 40.0f);

    // Binds the map's framebuffer with its viewport and clears its depth.
    void Begin();
    GLuint texture() const { return depth_; }
    int size() const { return size_; }
    bool ok() const { return fbo_ != 0; }

private:
    int size_;
    GLuint fbo_ = 0, depth_ = 0;
};

}  // namespace engine
