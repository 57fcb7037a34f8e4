// Spike: marker of a spike; the tag "Spike" decides, the marker only names the element.
#pragma once

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"

namespace Zanfor {

class Spike : public platform::Component {
public:
    static void Describe(platform::TypeBuilder<Spike>&) {}
};

}  // namespace Zanfor
