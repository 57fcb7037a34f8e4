/*
 * Places the active children of a grid in equal cells. SetLayout picks the column and row counts,
 * aligns the whole block of cells, then writes anchors, size and anchored position into each
 * child. It leaves the children's Transforms alone: RectTransform::ApplyOwnLayout calls it just
 * before turning those fields into a local position. Nothing is kept between runs, so each run
 * starts from the current fields.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void RectOffset::Describe(TypeBuilder<RectOffset>& t) {
    t.Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* self = GetComponent<RectTransform>();
    if (!self) return;
    // Cells follow child order. A child that is inactive or has no RectTransform takes no cell, so
    // the ones after it close the gap.
    std::vector<RectTransform*> cells;
    for (Transform* child : transform().children())
        if (child->gameObject().activeSelf())
            if (auto* rt = child->gameObject().GetComponent<RectTransform>()) cells.push_back(rt);
    // From here n is at least 1, which the clamps to [1, n] below need.
    if (cells.empty()) return;
    const int n = static_cast<int>(cells.size());
    const Rect r = self->rect();
    const float padH = static_cast<float>(padding.left + padding.right);
    const float padV = static_cast<float>(padding.top + padding.bottom);

    int cols = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cols = std::max(1, constraintCount);
        // Rounds up so that a part-filled last row counts: 7 cells in 3 columns give (7 + 2) / 3 =
        // 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        cols = (n + rows - 1) / rows;
    } else {
        // k cells have only k - 1 gaps, so one spacing is added to the room before dividing. Width
        // 320, cells of 100 and spacing 10 give 330 / 110 = 3. The 0.001 keeps an exact fit from
        // being floored to one less.
        const float fitX = (r.width - padH + spacing.x + 0.001f) / (cellSize.x + spacing.x);
        const float fitY = (r.height - padV + spacing.y + 0.001f) / (cellSize.y + spacing.y);
        if (startAxis == Axis::Horizontal) {
            // The upper limit n keeps empty columns out of the block, so 2 cells in room for 5 are
            // still centred as 2.
            cols = std::clamp(static_cast<int>(std::floor(fitX)), 1, n);
            rows = (n + cols - 1) / cols;
        } else {
            rows = std::clamp(static_cast<int>(std::floor(fitY)), 1, n);
            cols = (n + rows - 1) / rows;
        }
    }
    const glm::vec2 block(
        static_cast<float>(cols) * cellSize.x + static_cast<float>(cols - 1) * spacing.x,
        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y);
    const int a = static_cast<int>(childAlignment);
    // Reads the anchor as a 3 by 3 grid numbered row by row: 5 gives ax = 1 (right) and ay = 0.5
    // (middle). The division a / 3 must stay an integer one.
    const float ax = static_cast<float>(a % 3) * 0.5f, ay = static_cast<float>(a / 3) * 0.5f;
    const float offX = static_cast<float>(padding.left) + (r.width - padH - block.x) * ax;
    const float offY = static_cast<float>(padding.top) + (r.height - padV - block.y) * ay;
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;

    for (int i = 0; i < n; ++i) {
        int col = startAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = startAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrors the index only; the block stays where the alignment put it.
        if (fromRight) col = cols - 1 - col;
        if (fromBottom) row = rows - 1 - row;
        RectTransform& c = *cells[static_cast<size_t>(i)];
        // Both anchors on one point take the parent's size out of rect(), so the child is exactly
        // sizeDelta large.
        c.anchorMin = c.anchorMax = glm::vec2(0.0f, 1.0f);
        c.sizeDelta = cellSize;
        const float left = offX + static_cast<float>(col) * (cellSize.x + spacing.x);
        const float top = offY + static_cast<float>(row) * (cellSize.y + spacing.y);
        // Moves from the cell's corner to the child's pivot, and from top-down to y up: left 110,
        // top 0, a cell of 100 and a centred pivot give (160, -50).
        c.anchoredPosition = {left + c.pivot.x * cellSize.x,
                              -(top + (1.0f - c.pivot.y) * cellSize.y)};
    }
}

void GridLayoutGroup::Describe(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

}  // namespace engine

MAKIRUN_COMPONENT(engine::GridLayoutGroup, "GridLayoutGroup")
