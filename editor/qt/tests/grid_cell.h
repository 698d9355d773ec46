// The panels lay a control in the grid cell right of its label; tests find it from there.
#pragma once

#include <QGridLayout>
#include <QWidget>

namespace editor::testing {

// The control right of `label` in its parent's grid; null when it stands in none.
template <typename Control>
Control* rightOf(QWidget* label)
{
    auto* grid = label ? qobject_cast<QGridLayout*>(label->parentWidget()->layout()) : nullptr;
    if (!grid)
        return nullptr;
    int row, column, rows, columns;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rows, &columns);
    QLayoutItem* cell = grid->itemAtPosition(row, column + 1);
    return cell ? qobject_cast<Control*>(cell->widget()) : nullptr;
}

} // namespace editor::testing
