// CarriageController: the chain of pieces behind the runner. It records order and membership
// (the pieces do their own moving), cuts the chain where a piece is lost, and keeps the level's
// gained balance equal to the total price of the listed pieces. Its transform parents every
// piece in the chain; a piece's slot along its local z is fixed when it joins.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "run/Piece.h"

namespace Zanfor {

class CarriageController : public engine::Component {
public:
    std::vector<engine::Ref<Piece>> pieces;
    float lerpRatio = 0.1f;
    engine::Ref<Piece> selectedPiece;
    int32_t index = 0;
    int32_t totalSushiPrices = 0;

    void AddPiece(Piece* piece);
    void RemovePieces(Piece* piece);
    void UpdateSushiPrices();
    void ServeSushies(int32_t id, engine::Transform& pos);

    static void Describe(engine::TypeBuilder<CarriageController>& t) {
        using C = CarriageController;
        t.Field("pieces", &C::pieces).Field("lerpRatio", &C::lerpRatio);
        t.Field("selectedPiece", &C::selectedPiece).Field("index", &C::index);
        t.Field("totalSushiPrices", &C::totalSushiPrices);
    }
};

}  // namespace Zanfor
