// Piece: one sushi piece. So far only the value multiplier shared by every piece exists.
#pragma once

#include <cstdint>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class Piece : public platform::Component {
public:
    // Income multiplier of every piece, from the progress record and the income upgrade.
    static inline int32_t SushiValue = 1;
    static void Describe(platform::TypeBuilder<Piece>&) {}
};

}  // namespace Zanfor
