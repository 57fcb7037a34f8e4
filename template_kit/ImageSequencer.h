// ImageSequencer: frame-by-frame animation of an image control.
//
// Sequence starts, on the control's own component, a timed routine that shows frame 0, 1, 2 …
// for `interval` seconds each, writing each frame's index to the log. With `loop` it wraps from
// the last frame to the first and runs until the component is disabled or destroyed; without,
// the last frame stays shown. An empty frame list ends at once and shows nothing. Frames are
// copied when the routine starts. ExtensionMethods::Sequence forwards to these.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

class ImageSequencer {
public:
    using SpriteRef = std::shared_ptr<engine::Sprite>;
    using TextureRef = std::shared_ptr<engine::Texture2D>;

    // Image control with an array of sprites, and with a list of sprites.
    static void Sequence(engine::Image& image, std::span<const SpriteRef> frames, float interval,
                         bool loop);
    static void Sequence(engine::Image& image, const std::vector<SpriteRef>& frames, float interval,
                         bool loop);
    // Raw image control with an array of textures, and with a list of textures.
    static void Sequence(engine::RawImage& image, std::span<const TextureRef> frames,
                         float interval, bool loop);
    static void Sequence(engine::RawImage& image, const std::vector<TextureRef>& frames,
                         float interval, bool loop);
};
