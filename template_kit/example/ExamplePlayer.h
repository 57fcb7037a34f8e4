// ExamplePlayer: a figure of the example level that the player taps. The click figure has five
// lives and shows them on the HUD's level bar; the do-not-click figure has one. A figure whose
// lives run out dies once, announced on the shared OnDie, which the level turns into its end.
//
// The role is read from the template when the figure wakes: the level sets PlayerType only
// after instantiating it, so the lives follow what the template was authored as.
#pragma once

#include <cstdint>

#include "engine/content/EnumNames.h"
#include "engine/content/TypeRegistry.h"
#include "engine/events/Event.h"
#include "engine/physics/PhysicsClick.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

namespace Zanfor {

enum class ExamplePlayerType { Click = 0, DontClick = 1 };

class ExamplePlayer : public engine::Component, public engine::PointerClickHandler {
public:
    static constexpr int32_t kClickLives = 5;

    ExamplePlayerType PlayerType = ExamplePlayerType::Click;
    bool IsDead = false;
    int32_t Lives = 0;

    // Shared by every figure: (the role of the figure that died).
    static engine::Event<ExamplePlayerType>& OnDie();

    void Awake() override;
    void OnPointerClick() override;
    void OnDestroy() override { tapTween_.Kill(); }

    static void Describe(engine::TypeBuilder<ExamplePlayer>& t) {
        t.Field("PlayerType", &ExamplePlayer::PlayerType)
            .Field("IsDead", &ExamplePlayer::IsDead)
            .Field("Lives", &ExamplePlayer::Lives);
    }

private:
    void ShowLivesOnHud() const;
    engine::Tween tapTween_;
    glm::vec3 rest_{1.0f};  // the figure's size as authored: the tap's punch is a share of it
};

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::ExamplePlayerType, Click, DontClick)
