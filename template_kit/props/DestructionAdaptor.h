// DestructionAdaptor: stands in a level in place of an intact prop. CreateDestructObject()
// (called by whatever the level wires to it: a button, a trigger) builds the broken version at
// the prop's place and blows it apart, drops 8 gems three times in ten, gives a medium haptic and
// hides the intact prop (hidden, not destroyed, so the level can show it again).
#pragma once

#include <cstdint>
#include <memory>

#include "engine/content/EnumNames.h"
#include "engine/content/Prefab.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zanfor {

enum class DestructibleSize : int32_t { small = 0, large = 1 };

}  // namespace Zanfor

MAKIRUN_ENUM(Zanfor::DestructibleSize, small, large)

namespace Zanfor {

class DestructObject;

class DestructionAdaptor : public engine::Component {
public:
    static constexpr int kGemCount = 8;

    std::shared_ptr<engine::Prefab> DestructTemplate;
    DestructibleSize destructibleSize = DestructibleSize::small;

    void CreateDestructObject();
    // The broken prop the last break built (empty while whole, or when the template failed).
    DestructObject* Broken() const;

    static void Describe(engine::TypeBuilder<DestructionAdaptor>& t);

private:
    engine::Ref<DestructObject> broken_;
};

}  // namespace Zanfor
