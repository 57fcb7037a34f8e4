// GameMetaDemo: shows the meta-progression manager at work in its demo scene. The level shown is
// the manager's crew level; the two buttons step it down (not below 1) and up through the
// manager's setter, and the table is written again when the manager announces the change, so
// what is on screen is what a mode built on the kit would read.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace Zanfor {

class GameMetaDemo : public engine::Component {
public:
    engine::Ref<engine::Text> levelText, valuesText;
    engine::Ref<engine::Button> lessButton, moreButton;

    void Start() override;
    void OnLessButtonClicked();
    void OnMoreButtonClicked();
    void Show(int32_t level);

    // The table's values for a level, one line each, in the order of the scene's labels.
    static std::string Values(int32_t level);

    static void Describe(engine::TypeBuilder<GameMetaDemo>& t);
};

}  // namespace Zanfor
