#include "AccessibleValueList.h"

#include "AccessibleGridCell.h"
#include "controls/TValueListEditor.h"
#include "press_later.h"

AccessibleValueList::AccessibleValueList(TValueListEditor* grid)
    : AccessibleControl(grid, QAccessible::Table)
{
}

AccessibleValueList::~AccessibleValueList()
{
    forgetCells();
}

TValueListEditor* AccessibleValueList::grid() const
{
    return static_cast<TValueListEditor*>(widget());
}

void* AccessibleValueList::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return AccessibleControl::interface_cast(type);
}

int AccessibleValueList::childCount() const
{
    return grid()->RowCount() * kColumns;
}

QAccessibleInterface* AccessibleValueList::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    if (const auto known = cells_.constFind(index); known != cells_.cend())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new AccessibleGridCell(grid(), index);
    cells_.insert(index, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int AccessibleValueList::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* cell = dynamic_cast<const AccessibleGridCell*>(child);
    if (!cell || cell->parent() != this || !cell->isValid())
        return -1;
    return cell->childIndex();
}

QAccessibleInterface* AccessibleValueList::focusChild() const
{
    return grid()->hasFocus() ? child(grid()->Row() * kColumns) : nullptr;
}

QAccessibleInterface* AccessibleValueList::cellAt(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return nullptr;
    return child((row + 1) * kColumns + column);
}

int AccessibleValueList::rowCount() const
{
    return grid()->RowCount() - 1;
}

int AccessibleValueList::selectedCellCount() const
{
    return kColumns;
}

QList<QAccessibleInterface*> AccessibleValueList::selectedCells() const
{
    const int row = grid()->Row() - 1;
    return {cellAt(row, 0), cellAt(row, 1)};
}

QString AccessibleValueList::columnDescription(int column) const
{
    return grid()->Cells(column, 0);
}

QList<int> AccessibleValueList::selectedRows() const
{
    return {grid()->Row() - 1};
}

bool AccessibleValueList::isRowSelected(int row) const
{
    return row == grid()->Row() - 1;
}

bool AccessibleValueList::selectRow(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    choose(row + 1);
    return true;
}

void AccessibleValueList::choose(int gridRow)
{
    TValueListEditor* target = grid();
    pressLater(target, [target, gridRow] {
        if (gridRow >= target->RowCount())
            return;
        // The current row chosen again runs its click again, as a click on it does.
        if (gridRow == target->Row()) {
            if (target->OnClick)
                target->OnClick(target);
        } else {
            target->setRow(gridRow);
        }
    });
}

// The rows were replaced: the cells are made again as they are asked for.
void AccessibleValueList::modelChange(QAccessibleTableModelChangeEvent*)
{
    forgetCells();
}

void AccessibleValueList::forgetCells()
{
    const QHash<int, QAccessible::Id> cells = std::exchange(cells_, {});
    for (QAccessible::Id id : cells)
        QAccessible::deleteAccessibleInterface(id);
}
