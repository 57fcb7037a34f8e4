// UIProxy: button targets of the end-of-level screens.
#pragma once

namespace Zanfor {

class UIProxy {
public:
    static void OnContinue();
    static void OnRetry();
};

}  // namespace Zanfor
