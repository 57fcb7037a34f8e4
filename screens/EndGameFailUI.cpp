#include "screens/EndGameFailUI.h"

#include "core/UIProxy.h"
#include "platform/tween/Tweening.h"
#include "platform/ui/UiTweens.h"

MAKIRUN_COMPONENT(Zanfor::EndGameFailUI, "EndGameFailUI")

namespace Zanfor {

void EndGameFailUI::RequiredReferences(std::vector<RequiredReference>& out) const {
    BaseUI::RequiredReferences(out);
    out.push_back({"retryButton", static_cast<bool>(retryButton)});
    out.push_back({"failedImage", static_cast<bool>(failedImage)});
    out.push_back({"canvasGroup", static_cast<bool>(canvasGroup)});
}

void EndGameFailUI::OnInit() {
    if (platform::Image* image = failedImage.Get()) imageScale_ = image->transform().localScale();
    if (platform::Button* b = retryButton.Get()) b->onClick.Add(&UIProxy::OnRetry);
}

void EndGameFailUI::OnActivate() {
    failedImageScaleTween.Kill();
    canvasGroupFadeTween.Kill();
    if (platform::CanvasGroup* g = canvasGroup.Get()) g->alpha = 0.0f;
    platform::Image* image = failedImage.Get();
    if (image) image->transform().SetLocalScale(imageScale_);
    if (platform::CanvasGroup* g = canvasGroup.Get())
        canvasGroupFadeTween =
            platform::tween::Fade(*g, 1.0f, 1.0f).SetEase(platform::Ease::Linear);
    if (image)
        failedImageScaleTween =
            platform::tween::PunchScale(image->transform(), 0.5f * imageScale_, 0.5f, 10, 1.0f);
}

void EndGameFailUI::OnDeactivate() {
    failedImageScaleTween.Kill();
    canvasGroupFadeTween.Kill();
}

}  // namespace Zanfor
