// DestructionAdaptor: stands in a level in place of an intact prop. CreateDestructObject()
// (called by whatever the level wires to it: a button, a trigger) builds the broken version at
// the prop's place and blows it apart, drops 8 gems three times in ten, gives a medium haptic and
// hides the intact prop (hidden, not destroyed, so the level can show it again).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/content/EnumNames.h"
#include "platform/content/Prefab.h"
#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace Zanfor {

enum class DestructibleSize : int32_t { small = 0, large = 1 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::DestructibleSize, small, large)

namespace Zanfor {

class DestructObject;

class DestructionAdaptor : public platform::Component {
public:
    static constexpr int kGemCount = 8;

    std::shared_ptr<platform::Prefab> DestructTemplate;
    DestructibleSize destructibleSize = DestructibleSize::small;

    void CreateDestructObject();
    // The broken prop the last break built (empty while whole, or when the template failed).
    DestructObject* Broken() const;

    static void Describe(platform::TypeBuilder<DestructionAdaptor>& t);

private:
    platform::Ref<DestructObject> broken_;
};

}  // namespace Zanfor
