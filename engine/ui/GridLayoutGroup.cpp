/*
 * Arranges children in equal cells, in passes that depend on each other. The horizontal input pass
 * estimates a width from the column count, the vertical one derives a height from the rows, and
 * SetCellsAlongAxis() then gives out sizes in the horizontal pass and positions in the vertical
 * one. In flexible mode the row count comes from the rectangle's current width, so the width has
 * to be settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// Division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

int GridLayoutGroup::CellsThatFit(int axis) const {
    const float step = cellSize_[axis] + spacing_[axis];
    if (step <= 0) return INT_MAX;
    const float size = rectTransform()->rect().size()[axis];
    const float pad = axis == 0 ? padding_.horizontal() : padding_.vertical();
    // n cells have only n - 1 gaps, so one spacing is added back before dividing. For a size of
    // 340, padding 20, cells of 100 and spacing 10, 330.001 / 110 gives 3; the small extra keeps
    // such an exact fit from rounding down to 2. At least one cell is always reported.
    return std::max(1, static_cast<int>(std::floor((size - pad + spacing_[axis] + 0.001f) / step)));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren_.size());
    int minColumns, preferredColumns;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns, while the minimum stays at
        // one.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    const float step = cellSize_.x + spacing_.x;
    // Each step holds a cell and a gap, so the gap after the last column is taken off: 4 columns
    // of 100 with spacing 10 and no padding prefer 430.
    SetLayoutInputForAxis(padding_.horizontal() + step * minColumns - spacing_.x,
                          padding_.horizontal() + step * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren_.size());
    int minRows;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        minRows = CeilDiv(count, CellsThatFit(0));
    }
    // Minimum and preferred height are the same, because the rows needed are already fixed by the
    // columns.
    const float space = padding_.vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const int count = static_cast<int>(rectChildren_.size());
    if (axis == 0) {
        // Sizes only: the positions of both axes are set in the vertical pass, once the sizes of
        // everything are known.
        for (RectTransform* child : rectChildren_) {
            // Only the size changes; the current anchored position is passed back in.
            child->SetRect(Vector2::up(), Vector2::up(), child->anchoredPosition(), cellSize_);
        }
        return;
    }
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(0);
        cellsY = CellsThatFit(1);
    }
    // Relies on the order of the Corner values: the remainder picks left or right, the quotient
    // upper or lower. LowerLeft is 2, giving cornerX 0 and cornerY 1.
    const int cornerX = static_cast<int>(startCorner_) % 2;
    const int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // Kept at 1 or more for an empty group, since std::clamp needs its upper bound not to be below
    // the lower one.
    const int maxCount = std::max(1, count);
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        actualX = std::clamp(cellsX, 1, maxCount);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, maxCount);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    // Measures the cells in use rather than those that would fit, so a short row is aligned by its
    // real width: 2 children where 5 fit take 2 * 100 + 10 = 210.
    const Vector2 required(actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                           actualY * cellSize_.y + (actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < count; ++i) {
        int px, py;
        if (startAxis_ == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index for the far corners. With three columns filled by rows, child 5 is at
        // column 2, row 1; starting from the right it lands in column 0.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* child = rectChildren_[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * px, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * py, cellSize_.y);
    }
}

}  // namespace engine
