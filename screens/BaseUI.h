// BaseUI: a full-screen screen bound to one game state.
//
// The screen manager shows the screens of the state the game enters and hides the others. A
// screen shows and hides its uiParent, not its own object, so its component keeps running while
// hidden and its event handlers keep labels up to date. The order of the steps is fixed here
// (Init: Reset, SetUIState, OnInit; Activate: flag, show, OnActivate; Deactivate: flag, hide,
// OnDeactivate); subclasses fill in the hooks. An empty uiParent is reported at start-up and
// leaves the screen with nothing to show, not a crash.
#pragma once

#include <vector>

#include "core/GameState.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zanfor {

class BaseUI : public engine::Component {
public:
    GameState instanceState = GameState::START;
    engine::Ref<engine::Transform> uiParent;
    bool IsActive = false;

    GameState InstanceState() const { return instanceState; }
    engine::Transform* UIParent() const { return uiParent.Get(); }

    virtual void OnInit() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void SetUIState() = 0;
    virtual void Init();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Reset();

    template <class T>
    static void DescribeBase(engine::TypeBuilder<T>& t) {
        t.Field("instanceState", &T::instanceState)
            .Field("uiParent", &T::uiParent)
            .Required()
            .Field("IsActive", &T::IsActive);
    }

protected:
    void ShowContent(bool on);
};

}  // namespace Zanfor
