// KeepInSight: keeps an object's model visible from the camera that fills the picture. Whatever
// would be drawn opaque across the line from that camera to the middle of the model turns
// see-through while it stands there, and is not drawn at all when it is so near the camera that
// it would fill much of the picture.
//
// It must: leave the model itself and everything under this object alone (a runner's own
// station, tag and cameras), leave anything already transparent alone, and give every mesh back
// its looks the moment it is out of the way (or this component goes away).
// It assumes: the picture is filled by the last enabled camera that clears the whole screen to a
// colour (as the renderer draws them), and a mesh's box (its mesh bounds as its transform places
// them) is near enough to its shape for the test; the camera's pose is the live one (a picture
// blending from the previous camera is a few frames behind it).
// How: after every update (LateUpdate) of a frame that is drawn (one with a render hook; headless
// runs draw nothing and skip it), a narrow cone from the camera to the centre of the boxes of
// the models' active meshes is tested against the box of every other mesh that camera draws (a
// slab just under the camera fills the picture as surely as a pole across the line hides the
// model); the ones it reaches get MeshRenderer::sightOpacity below 1 for this frame, which the
// renderer draws with (kSeeThrough: blended at that alpha; 0: left out of the camera's picture;
// shadows stay).
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine {

class Camera;
class MeshRenderer;
class Transform;

class KeepInSight : public Component {
public:
    // What is kept in sight: the active meshes under these (a roll, then the hand that leads).
    std::vector<Ref<Transform>> models;
    // Opacity of a mesh in the way, and the distance from the camera within which it is left out.
    static constexpr float kSeeThrough = 0.2f;
    static constexpr float kLeftOutWithin = 5.0f;
    // Half-widths of the cone kept clear: at the camera, and at the model's middle.
    static constexpr float kEyeRadius = 4.0f;
    static constexpr float kModelRadius = 0.3f;

    void LateUpdate() override;
    void OnDisable() override;

    // The camera whose picture fills the screen now, or none.
    static Camera* ShownCamera();
    // Whether the mesh's box, as its transform places it, reaches into the cone from the camera
    // at `a` (kEyeRadius wide) to the model at `b` (kModelRadius wide); below `floor` only the
    // line itself counts.
    static bool Crosses(const MeshRenderer& mr, glm::vec3 a, glm::vec3 b, float floor);
    // The box around the active meshes under `models`; false when none is shown.
    bool ModelBox(Bounds& box) const;
    // How many meshes stood in the way in the last frame.
    int inTheWay() const { return static_cast<int>(marked_.size()); }

    static void Describe(TypeBuilder<KeepInSight>& t);

private:
    void Release();
    std::vector<Ref<MeshRenderer>> marked_;
};

}  // namespace engine
