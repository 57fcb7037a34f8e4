// Small helpers the end-of-level screens share: the layout rectangle of a banner, the container
// a button is moved by, a button's own height, and the banners' upper-case captions.
#pragma once

#include <cctype>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace Zanfor::end_screens {

inline engine::RectTransform* RectOf(const engine::Ref<engine::GameObject>& go) {
    engine::GameObject* o = go.Get();
    return o ? o->GetComponent<engine::RectTransform>() : nullptr;
}

// The layout rectangle of the button's parent, which is what slides (the button stays put in it).
inline engine::RectTransform* ContainerOf(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    engine::Transform* parent = b ? b->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
}

inline float OwnHeight(const engine::Ref<engine::Button>& button) {
    engine::Button* b = button.Get();
    auto* r = b ? b->gameObject().GetComponent<engine::RectTransform>() : nullptr;
    return r ? r->sizeDelta.y : 0.0f;
}

// Captions are ASCII ("level 12"); letters beyond it are left as they are.
inline std::string Upper(std::string s) {
    for (char& c : s)
        if (static_cast<unsigned char>(c) < 0x80)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace Zanfor::end_screens
