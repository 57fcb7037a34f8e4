// StraightPlatform: a platform running straight along its local z, the one kind the manager
// creates for every level. Its length is the sum of its visual pieces' z scales.
#pragma once

#include "track_platforms/Platform.h"

namespace Zanfor::PlatformSystem {

class StraightPlatform : public Platform {
public:
    float CalculateLength() const override;

    static void Describe(engine::TypeBuilder<StraightPlatform>& t) { Platform::Describe(t); }
};

}  // namespace Zanfor::PlatformSystem
