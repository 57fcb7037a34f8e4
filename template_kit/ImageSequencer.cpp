/*
 * Animates an image control with one coroutine template that serves both kinds of control. The
 * vector overloads view their list as a span and pass it on; the span overloads copy the frames,
 * wrap the control in a Ref and start the routine, handing it a small function that knows which
 * field to write.
 */
#include "template_kit/ImageSequencer.h"

#include <string>

#include "engine/app/Debug.h"
#include "engine/time/Routine.h"
#include "engine/time/Scheduler.h"

namespace {

// The arguments are taken by value because the coroutine lives on after Sequence has returned,
// when the caller's list may be gone.
template <class Control, class Frame, class Show>
engine::Routine Play(engine::Ref<Control> control, std::vector<Frame> frames, float interval,
                     bool loop, Show show) {
    size_t i = 0;
    while (i < frames.size()) {
        engine::Debug::Log(std::to_string(i));
        if (Control* c = control.Get()) show(*c, frames[i]);
        co_await engine::Wait(interval);
        // With three frames, i runs 0, 1, 2 and then returns to 0 if loop is set, or reaches 3 and
        // ends.
        if (loop && i + 1 == frames.size())
            i = 0;
        else
            ++i;
    }
}

void ShowSprite(engine::Image& image, const ImageSequencer::SpriteRef& s) {
    image.sprite = s;
}
void ShowTexture(engine::RawImage& image, const ImageSequencer::TextureRef& t) {
    image.texture = t;
}

}  // namespace

void ImageSequencer::Sequence(engine::Image& image, std::span<const SpriteRef> frames,
                              float interval, bool loop) {
    engine::StartRoutine(&image, Play(engine::Ref<engine::Image>(&image),
                                      std::vector<SpriteRef>(frames.begin(), frames.end()),
                                      interval, loop, &ShowSprite));
}

void ImageSequencer::Sequence(engine::Image& image, const std::vector<SpriteRef>& frames,
                              float interval, bool loop) {
    // The explicit span selects the other overload; passing frames itself would call this one
    // again.
    Sequence(image, std::span<const SpriteRef>(frames), interval, loop);
}

void ImageSequencer::Sequence(engine::RawImage& image, std::span<const TextureRef> frames,
                              float interval, bool loop) {
    engine::StartRoutine(&image, Play(engine::Ref<engine::RawImage>(&image),
                                      std::vector<TextureRef>(frames.begin(), frames.end()),
                                      interval, loop, &ShowTexture));
}

void ImageSequencer::Sequence(engine::RawImage& image, const std::vector<TextureRef>& frames,
                              float interval, bool loop) {
    Sequence(image, std::span<const TextureRef>(frames), interval, loop);
}
