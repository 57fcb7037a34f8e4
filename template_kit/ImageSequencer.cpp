/*
 * Plays a list of frames on an image control through one coroutine template shared by sprites and
 * textures. The public overloads copy the frames, wrap the control in a Ref and start the routine
 * on the control; the vector overloads only convert to a span first.
 */
#include "template_kit/ImageSequencer.h"

#include <string>

#include "platform/app/Debug.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

namespace {

// Control, frames and show are taken by value because the coroutine goes on after Sequence has
// returned, when the caller's own list may be gone.
template <class Control, class Frame, class Show>
platform::Routine Play(platform::Ref<Control> control, std::vector<Frame> frames, float interval,
                       bool loop, Show show) {
    size_t i = 0;
    while (i < frames.size()) {
        platform::Debug::Log(std::to_string(i));
        // The Ref is looked up again for each frame, so a control that has gone is skipped and not
        // dereferenced.
        if (Control* c = control.Get()) show(*c, frames[i]);
        co_await platform::Wait(interval);
        // With three frames i runs 0, 1, 2, 0 when looping; otherwise it reaches 3 and the routine
        // ends, after the last frame's wait.
        if (loop && i + 1 == frames.size())
            i = 0;
        else
            ++i;
    }
}

void ShowSprite(platform::Image& image, const ImageSequencer::SpriteRef& s) {
    image.sprite = s;
}
void ShowTexture(platform::RawImage& image, const ImageSequencer::TextureRef& t) {
    image.texture = t;
}

}  // namespace

void ImageSequencer::Sequence(platform::Image& image, std::span<const SpriteRef> frames,
                              float interval, bool loop) {
    platform::StartRoutine(&image, Play(platform::Ref<platform::Image>(&image),
                                        std::vector<SpriteRef>(frames.begin(), frames.end()),
                                        interval, loop, &ShowSprite));
}

void ImageSequencer::Sequence(platform::Image& image, const std::vector<SpriteRef>& frames,
                              float interval, bool loop) {
    Sequence(image, std::span<const SpriteRef>(frames), interval, loop);
}

void ImageSequencer::Sequence(platform::RawImage& image, std::span<const TextureRef> frames,
                              float interval, bool loop) {
    platform::StartRoutine(&image, Play(platform::Ref<platform::RawImage>(&image),
                                        std::vector<TextureRef>(frames.begin(), frames.end()),
                                        interval, loop, &ShowTexture));
}

void ImageSequencer::Sequence(platform::RawImage& image, const std::vector<TextureRef>& frames,
                              float interval, bool loop) {
    Sequence(image, std::span<const TextureRef>(frames), interval, loop);
}
