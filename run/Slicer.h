// Slicer: the slice station's board and knife, one of each per board number; the selected
// board's pair is shown.
#pragma once

#include <vector>

#include "platform/content/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace Zanfor {

class Slicer : public platform::Component {
public:
    std::vector<platform::Ref<platform::GameObject>> knives;
    std::vector<platform::Ref<platform::GameObject>> choppingBoards;

    void Start() override { SetBoardAndKnife(); }
    void SetBoardAndKnife();

    static void Describe(platform::TypeBuilder<Slicer>& t) {
        t.Field("knives", &Slicer::knives).Field("choppingBoards", &Slicer::choppingBoards);
    }
};

}  // namespace Zanfor
