/*
 * Plays the level-failed entry, a fade and a punch on the picture, from the same starting point on
 * each showing, using the picture size OnInit saved.
 */
#include "screens/EndGameFailUI.h"

#include "core/UIProxy.h"
#include "engine/tween/Tweening.h"
#include "engine/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::EndGameFailUI, "EndGameFailUI")

namespace Zanfor {

void EndGameFailUI::OnInit() {
    if (engine::Image* image = failedImage.Get()) imageScale_ = image->transform().localScale();
    if (engine::Button* b = retryButton.Get()) b->onClick.Add(&UIProxy::OnRetry);
}

void EndGameFailUI::OnActivate() {
    failedImageScaleTween.Kill();
    canvasGroupFadeTween.Kill();
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.0f;
    engine::Image* image = failedImage.Get();
    // A punch killed midway can leave the picture off its size, so it is put back first; at
    // authored scale 2 the punch then has a strength of 1.
    if (image) image->transform().SetLocalScale(imageScale_);
    if (engine::CanvasGroup* g = canvasGroup.Get())
        canvasGroupFadeTween = engine::tween::Fade(*g, 1.0f, 1.0f).SetEase(engine::Ease::Linear);
    if (image)
        failedImageScaleTween =
            engine::tween::PunchScale(image->transform(), 0.5f * imageScale_, 0.5f, 10, 1.0f);
}

void EndGameFailUI::OnDeactivate() {
    failedImageScaleTween.Kill();
    canvasGroupFadeTween.Kill();
}

}  // namespace Zanfor
