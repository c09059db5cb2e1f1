#pragma once

#include "AccessibleControl.h"

#include <QHash>

class AccessibleGridCell;
class TValueListEditor;

// A key/value list as a table: two columns, the title row as their headers,
// one table row per data row. The children are the cells, row by row, the
// title row's two first (child 2r + c is cell (c, r) of the grid). The
// current row is the selected one; selecting a row from outside chooses it
// as a click on it does.
class AccessibleValueList : public AccessibleControl, public QAccessibleTableInterface {
public:
    static constexpr int kColumns = 2;

    explicit AccessibleValueList(TValueListEditor* grid);
    ~AccessibleValueList() override;

    void* interface_cast(QAccessible::InterfaceType type) override;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface, over the data rows.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int) const override { return {}; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 1; }
    int columnCount() const override { return kColumns; }
    int rowCount() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override;
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    TValueListEditor* grid() const;
    // Chooses grid row r as a click on it does (later, at the dispatch boundary).
    void choose(int gridRow);

private:
    void forgetCells();

    mutable QHash<int, QAccessible::Id> cells_;  // by child index, made when first asked for
};
