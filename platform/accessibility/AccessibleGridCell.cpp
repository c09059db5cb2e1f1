#include "AccessibleGridCell.h"

#include "AccessibleValueList.h"
#include "controls/TValueListEditor.h"

#include <QWidget>

namespace {
constexpr int kColumns = AccessibleValueList::kColumns;
}

AccessibleGridCell::AccessibleGridCell(TValueListEditor* grid, int child)
    : grid_(grid)
    , child_(child)
{
}

void* AccessibleGridCell::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

bool AccessibleGridCell::isValid() const
{
    return grid_ && child_ < grid_->RowCount() * kColumns;
}

int AccessibleGridCell::gridRow() const
{
    return child_ / kColumns;
}

int AccessibleGridCell::columnIndex() const
{
    return child_ % kColumns;
}

int AccessibleGridCell::rowIndex() const
{
    return gridRow() - 1;
}

AccessibleValueList* AccessibleGridCell::list() const
{
    return grid_ ? dynamic_cast<AccessibleValueList*>(QAccessible::queryAccessibleInterface(grid_)) : nullptr;
}

QAccessibleInterface* AccessibleGridCell::parent() const
{
    return list();
}

QString AccessibleGridCell::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return {};
    return grid_->Cells(columnIndex(), gridRow());
}

QRect AccessibleGridCell::rect() const
{
    if (!isValid())
        return {};
    const QRect cell = grid_->cellRect(columnIndex(), gridRow());
    if (cell.isEmpty())
        return {};
    return QRect(grid_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
}

QAccessible::Role AccessibleGridCell::role() const
{
    return gridRow() == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
}

QAccessible::State AccessibleGridCell::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    if (gridRow() == 0)
        return state;
    state.selectable = true;
    state.selected = isSelected();
    state.focusable = true;
    state.focused = state.selected && columnIndex() == 0 && grid_->hasFocus();
    if (rect().isEmpty())
        state.offscreen = true;
    if (!grid_->isVisible())
        state.invisible = true;
    return state;
}

bool AccessibleGridCell::isSelected() const
{
    return isValid() && gridRow() != 0 && gridRow() == grid_->Row();
}

QList<QAccessibleInterface*> AccessibleGridCell::columnHeaderCells() const
{
    AccessibleValueList* table = list();
    if (!table || gridRow() == 0)
        return {};
    return {table->child(columnIndex())};
}

QStringList AccessibleGridCell::actionNames() const
{
    return gridRow() == 0 ? QStringList() : QStringList{pressAction()};
}

void AccessibleGridCell::doAction(const QString& actionName)
{
    if (actionName != pressAction() || gridRow() == 0 || !isValid())
        return;
    if (AccessibleValueList* table = list())
        table->choose(gridRow());
}
