#include "run/CarriageController.h"

#include <fmt/format.h>

#include <stdexcept>

#include "core/BaseLevel.h"
#include "engine/app/Int32.h"
#include "run/RunContext.h"

MAKIRUN_COMPONENT(Zanfor::CarriageController, "CarriageController")

namespace Zanfor {

void CarriageController::AddPiece(Piece* piece) {
    pieces.emplace_back(piece);
}

void CarriageController::RemovePieces(Piece* piece) {
    size_t at = pieces.size();
    for (size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == piece) {
            at = i;
            break;
        }
    if (at == pieces.size()) return;
    selectedPiece = piece;
    index = static_cast<int32_t>(at);
    // The list is not changed while the tail is knocked out: each knocked piece re-totals the
    // prices over it, and the caller's own re-total after the cut publishes the final sum.
    for (size_t i = at + 1; i < pieces.size(); ++i)
        if (Piece* p = pieces[i].Get()) p->RemoveThisPiece();
    pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(at), pieces.end());
}

void CarriageController::UpdateSushiPrices() {
    int32_t total = 0;
    for (const auto& ref : pieces)
        if (const Piece* p = ref.Get()) total = engine::SatAdd(total, p->sushiPrice);
    totalSushiPrices = total;
    if (BaseLevel* level = RunContext::CurrentLevel()) level->UpdateBalance(totalSushiPrices);
}

void CarriageController::ServeSushies(int32_t id, engine::Transform& pos) {
    if (pieces.size() < 3) return;
    if (id < 0 || id >= static_cast<int32_t>(pieces.size()))
        throw std::out_of_range(
            fmt::format("ServeSushies: no piece {} in a chain of {}", id, pieces.size()));
    if (Piece* p = pieces[static_cast<size_t>(id)].Get()) p->ServeThisPiece(pos);
}

}  // namespace Zanfor
