#include "run/Piece.h"

MAKIRUN_COMPONENT(Zanfor::Piece, "Piece")
MAKIRUN_STATIC_FIELD("Piece.SushiValue", Zanfor::Piece::SushiValue)
