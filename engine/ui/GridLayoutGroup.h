// GridLayoutGroup: places its active children in cells of one size, row by row (or column by
// column), from a start corner, with spacing and padding; the block of cells is aligned in the
// rectangle by childAlignment. Children get upper-left anchors and the cell size; their pivots
// are kept. The grid lays out whenever a child's layout is read.
#pragma once

#include <glm/glm.hpp>

#include "engine/content/EnumNames.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace engine {

template <class T>
class TypeBuilder;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    static void Describe(TypeBuilder<RectOffset>& t);
};

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding;
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void SetLayout();

    static void Describe(TypeBuilder<GridLayoutGroup>& t);
};

}  // namespace engine

MAKIRUN_ENUM(engine::GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight)
MAKIRUN_ENUM(engine::GridLayoutGroup::Axis, Horizontal, Vertical)
MAKIRUN_ENUM(engine::GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount)
