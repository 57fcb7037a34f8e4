// UIPanel: a window inside a screen (settings, tutorial, shop, tabs), with the screen's order of
// steps but no state binding. A panel shows and hides its own object; the screen or manager
// that owns it initialises and opens it, the screen manager does not know panels.
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class UIPanel : public engine::Component {
public:
    bool IsActive = false;

    virtual void OnInit() = 0;
    virtual void OnActivate() = 0;
    virtual void OnDeactivate() = 0;
    virtual void Init();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Reset();

    template <class T>
    static void DescribeBase(engine::TypeBuilder<T>& t) {
        t.Field("IsActive", &T::IsActive);
    }
};

}  // namespace Zanfor
