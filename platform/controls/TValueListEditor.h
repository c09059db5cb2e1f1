#pragma once

#include "system/TextLines.h"
#include "TControl.h"

#include <QAbstractScrollArea>
#include <QStringList>

// A two-column key/value grid over a list of "key=value" lines, with one
// fixed title row. Row 0 is the title row; row r >= 1 shows line r (key before
// the first "=", value after it; no "=" gives an empty key and the whole line
// as value). A list without lines shows one empty row.
//
// Whole rows are selected. OnClick fires for the row selected when the mouse
// button is released after a press on a data row, for every keyboard or wheel
// step that moves the selection, and when a program sets Row to a new value.
// Column 0 keeps its width (the user may drag its title border); column 1
// always takes the rest of the client width. Marked right to left, the grid
// mirrors its columns and swaps Left and Right under a right-to-left system
// locale only.
class TValueListEditor : public TControl<QAbstractScrollArea> {
public:
    explicit TValueListEditor(QWidget* parent = nullptr);

    const TextLines& Strings() const { return strings_; }
    // Replaces every line at once. The current row stays, within the new count.
    void setStrings(TextLines lines);
    const QStringList& TitleCaptions() const { return titles_; }
    void setTitleCaptions(const QStringList& titles);

    // The line count (at least one) plus the title row.
    int RowCount() const;
    // Column 0 is the key, column 1 the value; row 0 holds the titles.
    QString Cells(int col, int row) const;

    int Row() const { return row_; }
    // Raises Exception("Grid index out of range") outside 0..RowCount-1 and
    // changes nothing; a new row is selected, scrolled into view and OnClick
    // fires (directly: the caller sees its failures).
    void setRow(int row);
    // Selects a data row and scrolls it into view as setRow does, without
    // OnClick: a place shown again, not a choice. A row outside the data rows
    // is passed over.
    void selectRow(int row);
    // The first data row on show, and how many data rows fit entirely.
    int TopRow() const;
    int VisibleRowCount() const;

    int ColWidths(int col) const;
    // Only column 0 can be set; column 1 is always the client width less
    // column 0 less the two grid lines.
    void setColWidths(int col, int width);
    int DefaultRowHeight() const { return rowHeight_; }
    void setDefaultRowHeight(int height);

    // The ground of the data rows.
    using TControl<QAbstractScrollArea>::Color;
    using TControl<QAbstractScrollArea>::setColor;
    TColor FixedColor() const { return fixedColor_; }
    void setFixedColor(TColor color);
    TColor FontColor() const { return fontColor_; }
    void setFontColor(TColor color);
    void setBiDiMode(TBiDiMode mode) override;
    // Ctl3D false: a flat single-line border.
    using TControl<QAbstractScrollArea>::Ctl3D;
    using TControl<QAbstractScrollArea>::setCtl3D;

    // The cells are drawn on the viewport.
    void Invalidate() override;

    // Where a cell lies in the viewport now; empty when it is scrolled away.
    QRect cellRect(int col, int row) const;

    TNotifyEvent OnClick;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void Ctl3DChanged() override;

private:
    bool mirrored() const;
    void applyDirection();
    int pitch() const { return rowHeight_ + 1; }
    int clientWidth() const;
    int clientHeight() const;
    int logicalX(int x) const;
    QRect physical(const QRect& logical) const;
    QRect logicalCell(int col, int row) const;
    // The data row at viewport height y, or -1 (title row, below the rows).
    int dataRowAt(int y) const;
    bool onColumnBorder(QPoint at) const;
    // Moves the selection; a line left with empty key and value is deleted.
    // Returns whether anything moved.
    bool moveTo(int row);
    // A user's move (key, wheel): moves and fires OnClick through the dispatcher.
    void userMoveTo(int row);
    void scrollIntoView(int row);
    void updateScrollRange();

    TextLines strings_;
    QStringList titles_{QString(), QString()};
    int row_ = 1;
    int colWidth0_ = 64;
    int rowHeight_ = 18;
    TColor fixedColor_ = clBtnFace;
    TColor fontColor_ = clBlack;

    enum class Drag { None, Select, Size };
    Drag drag_ = Drag::None;
    int sizeFromX_ = 0;
    int sizeFromWidth_ = 0;
    int wheelRemainder_ = 0;
};
