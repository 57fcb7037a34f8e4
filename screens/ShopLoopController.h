// ShopLoopController: the reward gauge of the level-complete screen, and the place where the
// level counter moves on.
//
// Every completed level fills the gauge by a quarter; a full gauge (every fourth level) offers
// the next sushi set, and halfway through some loops an extra item is offered instead, a hand or
// a board in turn. An offer opens the get panel over the cosmetic shop's display: get unlocks
// the item, close declines it. Once the sushi sets run out the gauge shows a bento box and every
// full gauge offers an extra item.
//
// Two habits are the game's own and kept on purpose: the hand-or-board choice starts as a hand
// after every start of the game (the screen is built before the progress is loaded, when the
// level number is still 0), and the get button reads that choice when it is pressed, after the
// offer has already turned it over, so the flag it sets is of the other kind. The offered item
// itself is unlocked by its own shop button, whose unlock the offer adds to the get button.
//
// The level number is read when the screen activates (the level just completed) and moved on by
// one right after the gauge is computed; the next save stores it.
//
// An offer does not cut the screen short. The full gauge jumps and the offer waits until the
// screen says its entry is over (ScreenSettled: faded in, the new-best badge stamped), gives the
// player a moment on the finished screen, then turns the shop's camera to the offered item and
// lets the picture ease over to it (RenderSettings::kCameraBlendSeconds, counted from the first
// picture of the new camera, drawn at the end of the frame that turns it) before the get panel
// and the shop take the screen's place. The item is chosen when the gauge fills, so the kind flag
// turned over then does not change which item comes. The screen hears OfferComing() as it
// activates (it holds its continue button back until the offer is over, so that a tap cannot
// skip it) and OfferClosed when the panel goes.
//
// While the offer shows, the shop's own close button is put away (the get panel's close and get
// are the way out), the screen's full dim goes with the rest of the screen (`_core`) and
// `_getPanelDim`, if set, dims only what lies below the display, so the offered model stands
// clear in the open middle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "economy/ItemType.h"
#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class ShopLoopController : public engine::Component {
public:
    struct SushiSprite {
        std::shared_ptr<engine::Sprite> Sushi;
        std::shared_ptr<engine::Sprite> Background;
        static void Describe(engine::TypeBuilder<SushiSprite>& t) {
            t.Field("Sushi", &SushiSprite::Sushi).Field("Background", &SushiSprite::Background);
        }
    };

    // Where the offered item sits in the cosmetic shop and which platform model shows it.
    struct Offer {
        ItemType kind = ItemType::sushi;
        int32_t tab = 1;
        std::string group;  // searched for breadth-first under the shop
        std::string list;   // then this child of it
        std::string item;   // the item button, a direct child of the list
        int32_t platformModel = 0;
    };

    std::vector<SushiSprite> _sushiSprites;
    std::shared_ptr<engine::Sprite> _bentoBox;
    std::shared_ptr<engine::Sprite> _bentoBoxBG;
    engine::Ref<engine::Image> _sushiFill;
    engine::Ref<engine::Image> _sushiBg;
    engine::Ref<engine::Text> _sushiFillPercent;
    engine::Ref<engine::GameObject> _getPanel;
    engine::Ref<engine::Button> _getButton;
    engine::Ref<engine::Button> _getPanelCloseButton;
    engine::Ref<engine::Text> _getPanelHeader;
    engine::Ref<engine::GameObject> _core;
    engine::Ref<engine::GameObject> _getPanelDim;  // optional: shown with the get panel
    engine::Ref<engine::GameObject> _shopCamera;
    int32_t _sushiLoop = 4;
    int32_t _extraItemAdditive = 2;
    bool _extraItemIsHand = true;
    int32_t _currentLoop = 0;
    int32_t _sushiIndex = 0;
    int32_t _handIndex = 0;
    int32_t _boardIndex = 0;
    bool _sushiFinished = false;

    engine::Tween fillTween;
    engine::Tween getPanelScaleTween;

    // A moment on the finished screen before the camera turns to the offered item, and one on
    // the display, once the picture has eased over to it, before the panel grows in.
    static constexpr float kOfferBeatSeconds = 0.4f;
    static constexpr float kArrivedBeatSeconds = 0.1f;

    // Raised when the get panel goes (get or close).
    engine::Event<> OfferClosed;

    void Init();
    void OnActivate();
    void OnFill();
    void JumpScale();
    void OpenPanel(bool isExtra);
    void OnGet(bool isExtra);
    void CloseGetPanel();
    void Fill(float f);

    // Whether this activation's full gauge will offer an item (known from the activation on).
    bool OfferComing() const;
    // The screen's entry is over; a due offer may come.
    void ScreenSettled();
    // The screen goes before its offer came: nothing more of it is shown.
    void CancelOffer();
    // The steps of a due offer, called by name: the camera turns, then the panel opens.
    void TurnToOffer();
    void OpenDueOffer();

    // The item an offer made now would name (the indices of the last activation).
    Offer OfferFor(bool isExtra) const;
    // The item of the offer on show, or of the last one ("" before the first).
    const std::string& OfferedItem() const { return offeredItem_; }

    static void Describe(engine::TypeBuilder<ShopLoopController>& t);

private:
    // The main menu's OpenShop (shop flag, 3D display, tab 0).
    void OpenShopDisplay();
    // Opens the offer's tab, shows its platform model, finds its ItemButton by name under the
    // shop and adds the button's unlock to the get button.
    void BindOfferedItem(const Offer& offer);
    // ShopController.Instance.OpenTab(-1) closes every tab.
    void CloseShopTabs();
    // The main menu's CloseShop.
    void CloseShopDisplay();
    // The get panel over the display of `offer`.
    void OpenPanelFor(bool isExtra, const Offer& offer);
    // The offered model on the platform, its kind's models shown.
    void ShowOfferedModel(const Offer& offer);
    void TryToOffer();

    std::string offeredItem_;
    // The offer this activation's full gauge made, waiting for the screen and the camera.
    bool offerDue_ = false;
    bool offerExtra_ = false;
    Offer dueOffer_;
    bool screenSettled_ = false;
    bool turning_ = false;
    // As authored: the gauge's punch and the offer panel's growth are shares of these.
    glm::vec3 fillScale_{1.0f};
    glm::vec3 percentScale_{1.0f};
    glm::vec3 getPanelScale_{1.0f};
};

}  // namespace Zanfor
