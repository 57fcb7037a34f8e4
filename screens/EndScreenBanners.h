// Small helpers the end-of-level screens share: the layout rectangle of a banner, the container
// a button is moved by, a button's own height, and the banners' upper-case captions.
#pragma once

#include <cctype>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace Zanfor::end_screens {

inline platform::RectTransform* RectOf(const platform::Ref<platform::GameObject>& go) {
    platform::GameObject* o = go.Get();
    return o ? o->GetComponent<platform::RectTransform>() : nullptr;
}

// The layout rectangle of the button's parent, which is what slides (the button stays put in it).
inline platform::RectTransform* ContainerOf(const platform::Ref<platform::Button>& button) {
    platform::Button* b = button.Get();
    platform::Transform* parent = b ? b->transform().parent() : nullptr;
    return parent ? parent->gameObject().GetComponent<platform::RectTransform>() : nullptr;
}

inline float OwnHeight(const platform::Ref<platform::Button>& button) {
    platform::Button* b = button.Get();
    auto* r = b ? b->gameObject().GetComponent<platform::RectTransform>() : nullptr;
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
