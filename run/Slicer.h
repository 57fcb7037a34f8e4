// Slicer: the slice station's board and knife, one of each per board number; the selected
// board's pair is shown.
#pragma once

#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Zanfor {

class Slicer : public engine::Component {
public:
    std::vector<engine::Ref<engine::GameObject>> knives;
    std::vector<engine::Ref<engine::GameObject>> choppingBoards;

    void Start() override { SetBoardAndKnife(); }
    void SetBoardAndKnife();

    static void Describe(engine::TypeBuilder<Slicer>& t) {
        t.Field("knives", &Slicer::knives).Field("choppingBoards", &Slicer::choppingBoards);
    }
};

}  // namespace Zanfor
