/*
 * Shows the board and knife whose index equals GameData's selection and hides the other pairs; a
 * selection outside the list hides every board.
 */
#include "run/Slicer.h"

#include "economy/GameData.h"

MAKIRUN_COMPONENT(Zanfor::Slicer, "Slicer")

namespace Zanfor {

void Slicer::SetBoardAndKnife() {
    const int selected = GameData::Instance().selectedBoard;
    for (size_t i = 0; i < choppingBoards.size(); ++i) {
        const bool on = static_cast<int>(i) == selected;
        if (i < knives.size())
            if (auto* k = knives[i].Get()) k->SetActive(on);
        if (auto* b = choppingBoards[i].Get()) b->SetActive(on);
    }
}

}  // namespace Zanfor
