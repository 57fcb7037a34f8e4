// RenderSettings: scene-wide look that belongs to no object. The ambient colour lifts the unlit
// side of every mesh so that the casual palette never falls to black.
//
// Surroundings: a camera that clears to a solid colour and has meshes to draw shows, in place of
// its flat background, a sky graded from skyHorizonColor up to skyTopColor over a sea (or plain)
// of groundColor at groundHeight running out to the horizon; the scene and the sea fade into
// fogColor between fogStartDistance and fogEndDistance (depth along the view). A camera with
// nothing to draw (a loading screen) keeps its background colour. skybox and fog switch each part
// off.
//
// Shadows: the sun casts one shadow map fitted to the nearest shadowDistance units of the view;
// shadowStrength is how much of the sun a shadow takes away (1: all of it).
//
// Camera changes: when the camera that fills the picture changes, the picture eases from the
// old view to the new over kCameraBlendSeconds of game time (a renderer starts from it), so a
// screen that waits for the new view to be in place waits that long.
#pragma once

#include "engine/scene/Color.h"

namespace engine {

struct RenderSettings {
    static constexpr Color kDefaultAmbient{0.45f, 0.47f, 0.52f, 1.0f};
    static inline Color ambientLight = kDefaultAmbient;

    static constexpr Color kDefaultSkyTop{0.29f, 0.62f, 0.89f, 1.0f};
    static constexpr Color kDefaultSkyHorizon{0.84f, 0.94f, 0.97f, 1.0f};
    static constexpr Color kDefaultGround{0.30f, 0.72f, 0.86f, 1.0f};
    static inline bool skybox = true;
    static inline Color skyTopColor = kDefaultSkyTop;
    static inline Color skyHorizonColor = kDefaultSkyHorizon;
    static inline Color groundColor = kDefaultGround;
    static inline float groundHeight = -3.05f;

    static inline bool fog = true;
    static inline Color fogColor = kDefaultSkyHorizon;
    static inline float fogStartDistance = 45.0f;
    static inline float fogEndDistance = 260.0f;

    static inline bool shadows = true;
    static inline float shadowDistance = 30.0f;
    static inline float shadowStrength = 0.6f;

    static constexpr float kCameraBlendSeconds = 0.5f;

    static void Reset();
};

}  // namespace engine
