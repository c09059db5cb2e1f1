/*
 * Draws and drives a key/value grid on a scroll area's viewport, where the vertical bar's value
 * counts the data rows hidden above the view. Geometry comes from pitch, a row plus its grid line:
 * logicalCell lays cells out left to right, and physical and logicalX mirror rects and pointer x
 * when right to left. Moves of the selection go through moveTo, which deletes the line being left
 * if its key and value are both empty, then scrolls, repaints and tells screen readers.
 * updateScrollRange must follow any change of line count, row height or size.
 */
#include "TValueListEditor.h"

#include "accessible_events.h"
#include "frames.h"

#include "app/exceptions.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {
// The platform's scroll bar is 16 pixels wide; the page layouts count on it
// (column 1 of a 466-pixel grid with a 71-pixel column 0 is 375 pixels).
constexpr int kScrollBarExtent = 16;
// A press this close to the border between the two titles grabs it.
constexpr int kBorderGrip = 2;
constexpr int kTextMargin = 2;
// angleDelta units for one standard wheel notch; each full 120 moves the selection one row.
constexpr int kWheelStep = 120;
// A row's cells, key and value, as a screen reader counts them.
constexpr int kColumns = 2;

// Held at kScrollBarExtent wide so clientWidth, which subtracts that width without asking the bar,
// matches the layout; wheel turns over it go to the grid instead of scrolling.
class GridScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    QSize sizeHint() const override
    {
        QSize size = QScrollBar::sizeHint();
        size.setWidth(kScrollBarExtent);
        return size;
    }

    // The wheel moves the grid's selection wherever the pointer is over it.
    std::function<void(QWheelEvent*)> onWheel;

protected:
    void wheelEvent(QWheelEvent* event) override { onWheel(event); }
};
}

TValueListEditor::TValueListEditor(QWidget* parent)
    : TControl<QAbstractScrollArea>(parent)
{
    setColor(clWhite);
    auto* bar = new GridScrollBar(Qt::Vertical, this);
    bar->onWheel = [this](QWheelEvent* event) { wheelEvent(event); };
    setVerticalScrollBar(bar);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    verticalScrollBar()->setTracking(true);  // the rows follow a dragged thumb
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setMouseTracking(true);  // the sizing cursor over the title border
    Ctl3DChanged();
    updateScrollRange();
}

// row_ is only clamped, so on a shorter list it drops to the last data row: row 5 with two new
// lines (RowCount 3) becomes row 2; no OnClick fires and the row is not scrolled into view.
void TValueListEditor::setStrings(TextLines lines)
{
    strings_ = std::move(lines);
    row_ = std::min(row_, RowCount() - 1);
    updateScrollRange();
    Invalidate();
    AccessibleEvents::rowsReplaced(this);
}

void TValueListEditor::setTitleCaptions(const QStringList& titles)
{
    titles_ = titles;
    while (titles_.size() < 2)
        titles_.append(QString());
    Invalidate();
}

// An empty list still counts one line, so a data row always exists for row_: 0 lines give 2 rows,
// 3 lines give 4.
int TValueListEditor::RowCount() const
{
    return std::max<int>(1, strings_.size()) + 1;
}

QString TValueListEditor::Cells(int col, int row) const
{
    if (col < 0 || col > 1)
        return QString();
    if (row == 0)
        return titles_.value(col);
    if (row < 1 || row > strings_.size())
        return QString();
    const QStringView line = strings_.at(row - 1);
    return (col == 0 ? TextLines::keyOf(line) : TextLines::valueOf(line)).toString();
}

void TValueListEditor::setRow(int row)
{
    // The check comes first, so a bad row leaves the selection and the lines as they were.
    if (row < 0 || row >= RowCount())
        throw Exception(QStringLiteral("Grid index out of range"));
    if (row == row_)
        return;
    moveTo(row);
    fire(OnClick);
}

void TValueListEditor::selectRow(int row)
{
    if (row >= 1 && row < RowCount())
        moveTo(row);
}

int TValueListEditor::TopRow() const
{
    return verticalScrollBar()->value() + 1;
}

// The viewport's size, known from the grid's own size before Qt lays the
// viewport out (a row set before the first show must scroll right).
int TValueListEditor::clientHeight() const
{
    return contentsRect().height();
}

int TValueListEditor::clientWidth() const
{
    // Whether the bar shows is worked out from the counts, not read from the bar, so the width is
    // right before layout: 10 data rows with 8 visible take 16 pixels off.
    const bool scrollBarShown = RowCount() - 1 > VisibleRowCount();
    return contentsRect().width() - (scrollBarShown ? kScrollBarExtent : 0);
}

int TValueListEditor::VisibleRowCount() const
{
    // The title row takes one pitch and a part row does not count: height 100, pitch 19 gives (100
    // - 19) / 19 = 4.
    return std::max(1, (clientHeight() - pitch()) / pitch());
}

int TValueListEditor::ColWidths(int col) const
{
    if (col == 0)
        return colWidth0_;
    // Any column but 0 gets the rest less both grid lines: client width 300 with column 0 at 64
    // gives 300 - 64 - 2 = 234.
    return std::max(0, clientWidth() - colWidth0_ - 2);
}

void TValueListEditor::setColWidths(int col, int width)
{
    if (col == 0)
        changeProperty(colWidth0_, std::max(0, width));
}

void TValueListEditor::setDefaultRowHeight(int height)
{
    // VisibleRowCount depends on pitch, so the range is redone when changeProperty reports a
    // change.
    if (changeProperty(rowHeight_, std::max(1, height)))
        updateScrollRange();
}

void TValueListEditor::setFixedColor(TColor color)
{
    changeProperty(fixedColor_, color);
}

void TValueListEditor::setFontColor(TColor color)
{
    changeProperty(fontColor_, color);
}

void TValueListEditor::setBiDiMode(TBiDiMode mode)
{
    TControl<QAbstractScrollArea>::setBiDiMode(mode);
    applyDirection();
}

void TValueListEditor::Invalidate()
{
    viewport()->update();
}

void TValueListEditor::Ctl3DChanged()
{
    if (Ctl3D()) {
        setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    } else {
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setLineWidth(1);
        QPalette pal = palette();
        pal.setColor(QPalette::WindowText, toQColor(clWindowFrame));  // the flat frame's colour
        setPalette(pal);
    }
}

bool TValueListEditor::mirrored() const
{
    return useRightToLeftAlignment(this);
}

void TValueListEditor::applyDirection()
{
    // Puts the scroll bar on the left when mirrored; the cells mirror themselves.
    setLayoutDirection(mirrored() ? Qt::RightToLeft : Qt::LeftToRight);
    Invalidate();
}

int TValueListEditor::logicalX(int x) const
{
    // Reflects x across the client width and is its own inverse: width 300 maps 10 to 289 and
    // back.
    return mirrored() ? clientWidth() - 1 - x : x;
}

QRect TValueListEditor::physical(const QRect& logical) const
{
    if (!mirrored())
        return logical;
    // Mirrored as in logicalX: left 0, width 64 in a width of 300 becomes left 236, right edge
    // 299.
    return QRect(clientWidth() - logical.left() - logical.width(), logical.top(), logical.width(),
                 logical.height());
}

QRect TValueListEditor::logicalCell(int col, int row) const
{
    // Column 1 starts past column 0 and its grid line; row r lies 1 + r - TopRow pitches down, so
    // the top row on show sits under the title: pitch 19 and TopRow 3 put row 4 at 38. The height
    // leaves the pitch's last pixel for the row line.
    const int left = col == 0 ? 0 : colWidth0_ + 1;
    const int top = row == 0 ? 0 : pitch() * (1 + row - TopRow());
    return QRect(left, top, ColWidths(col), rowHeight_);
}

QRect TValueListEditor::cellRect(int col, int row) const
{
    // Rows above TopRow and rows starting below the client area give an empty rect; a row partly
    // on show still gets its whole rect.
    if (col < 0 || col > 1 || row < 0 || row >= RowCount() || (row > 0 && row < TopRow()))
        return QRect();
    const QRect cell = logicalCell(col, row);
    if (cell.top() >= clientHeight())
        return QRect();
    return physical(cell);
}

int TValueListEditor::dataRowAt(int y) const
{
    if (y < pitch())
        return -1;
    // Pitch 19, TopRow 3: y 50 gives 3 + (50 - 19) / 19 = 4; a y past the last row gives -1.
    const int row = TopRow() + (y - pitch()) / pitch();
    return row < RowCount() ? row : -1;
}

bool TValueListEditor::onColumnBorder(QPoint at) const
{
    return at.y() >= 0 && at.y() < pitch() && std::abs(logicalX(at.x()) - colWidth0_) <= kBorderGrip;
}

bool TValueListEditor::moveTo(int row)
{
    if (row == row_)
        return false;
    const int left = row_ - 1;
    // Only a real line is deleted; the placeholder row of an empty list lies past strings_ and
    // stays.
    if (left >= 0 && left < strings_.size() && TextLines::keyOf(strings_.at(left)).isEmpty()
        && TextLines::valueOf(strings_.at(left)).isEmpty()) {
        strings_.removeAt(left);
        if (row > row_)
            --row;  // the rows below moved up by one
        updateScrollRange();
        AccessibleEvents::rowsReplaced(this);
    }
    row_ = row;
    scrollIntoView(row_);
    Invalidate();
    // The accessible index is the row's first cell, counting two cells a row with the titles
    // first: row 3 is cell 6.
    AccessibleEvents::currentRowMoved(this, row_ * kColumns, hasFocus());
    return true;
}

void TValueListEditor::userMoveTo(int row)
{
    // Clamping to the data rows turns a step past either end into no move and no OnClick: Up on
    // row 1 stays on row 1.
    if (moveTo(std::clamp(row, 1, RowCount() - 1)))
        dispatchEvent(OnClick);
}

void TValueListEditor::scrollIntoView(int row)
{
    if (row < 1)
        return;
    // A row above becomes the top row; a row below becomes the last whole row shown: with 4
    // visible, row 10 sets value 6, showing rows 7 to 10.
    if (row < TopRow())
        verticalScrollBar()->setValue(row - 1);
    else if (row >= TopRow() + VisibleRowCount())
        verticalScrollBar()->setValue(row - VisibleRowCount());
}

void TValueListEditor::updateScrollRange()
{
    const int dataRows = RowCount() - 1;
    QScrollBar* bar = verticalScrollBar();
    // The maximum is the count of data rows that do not fit: 10 rows with 4 visible give 0..6.
    bar->setRange(0, std::max(0, dataRows - VisibleRowCount()));
    bar->setPageStep(VisibleRowCount());
    bar->setSingleStep(1);
}

void TValueListEditor::resizeEvent(QResizeEvent* event)
{
    TControl<QAbstractScrollArea>::resizeEvent(event);
    updateScrollRange();
}

void TValueListEditor::showEvent(QShowEvent* event)
{
    TControl<QAbstractScrollArea>::showEvent(event);
    applyDirection();  // the system locale may have changed since construction
    updateScrollRange();
}

void TValueListEditor::scrollContentsBy(int, int)
{
    // Every cell's place is worked out from TopRow when painting, so a scroll needs only a
    // repaint.
    Invalidate();
}

void TValueListEditor::mousePressEvent(QMouseEvent* event)
{
    // A press during a drag is passed over; the border test comes first, so grabbing the title
    // border never selects a row.
    if (event->button() != Qt::LeftButton || drag_ != Drag::None)
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    if (onColumnBorder(at)) {
        drag_ = Drag::Size;
        sizeFromX_ = logicalX(at.x());
        sizeFromWidth_ = colWidth0_;
        return;
    }
    const int row = dataRowAt(at.y());
    if (row < 1)
        return;  // the title row, or the empty area below the rows
    drag_ = Drag::Select;
    moveTo(row);
}

void TValueListEditor::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    switch (drag_) {
    case Drag::Size:
        // The new width is the start width plus the pointer's logical travel, capped so column 1
        // keeps at least 0: from 64 at x 70, moving to x 90 gives 84.
        setColWidths(0, std::clamp(sizeFromWidth_ + logicalX(at.x()) - sizeFromX_, 0, clientWidth() - 2));
        break;
    case Drag::Select: {
        // The selection follows the pointer within the rows on show.
        const int lastShown = std::min(RowCount() - 1, TopRow() + VisibleRowCount() - 1);
        // Above the data rows picks TopRow and below the last row picks lastShown, so a drag stays
        // on rows fully on show.
        const int row = at.y() < pitch() ? TopRow() : dataRowAt(at.y());
        moveTo(row < 1 ? lastShown : std::clamp(row, TopRow(), lastShown));
        break;
    }
    case Drag::None:
        viewport()->setCursor(onColumnBorder(at) ? Qt::SplitHCursor : Qt::ArrowCursor);
        break;
    }
}

void TValueListEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // drag_ is cleared before OnClick fires, and OnClick fires even when the row did not change.
    const Drag drag = drag_;
    drag_ = Drag::None;
    if (drag == Drag::Select)
        dispatchEvent(OnClick);
}

void TValueListEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double-click selects nothing and runs nothing.
    event->accept();
}

void TValueListEditor::keyPressEvent(QKeyEvent* event)
{
    const bool ctrl = event->modifiers() & Qt::ControlModifier;
    const int last = RowCount() - 1;
    const int back = mirrored() ? Qt::Key_Right : Qt::Key_Left;
    const int forward = mirrored() ? Qt::Key_Left : Qt::Key_Right;
    const int key = event->key();
    // Ctrl with an arrow is left to the window (a page's own keys).
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    // Ignored keys pass on to the parent. PageUp and PageDown move a screenful, clamped in
    // userMoveTo (PageDown on row 2 with 4 visible asks for row 6); with Ctrl they go to the first
    // or last data row.
    if (ctrl && arrow)
        event->ignore();
    else if (key == Qt::Key_Up || key == back)
        userMoveTo(row_ - 1);
    else if (key == Qt::Key_Down || key == forward)
        userMoveTo(row_ + 1);
    else if (key == Qt::Key_PageUp)
        userMoveTo(ctrl ? 1 : row_ - VisibleRowCount());
    else if (key == Qt::Key_PageDown)
        userMoveTo(ctrl ? last : row_ + VisibleRowCount());
    else if (key == Qt::Key_Home)
        userMoveTo(1);
    else if (key == Qt::Key_End)
        userMoveTo(last);
    else
        event->ignore();
}

void TValueListEditor::wheelEvent(QWheelEvent* event)
{
    if (!hasFocus()) {
        event->ignore();
        return;
    }
    // Partial deltas add up, so three turns of 40 make one step; a delta of -250 moves two rows
    // down and keeps -10.
    wheelRemainder_ += event->angleDelta().y();
    while (std::abs(wheelRemainder_) >= kWheelStep) {
        const int step = wheelRemainder_ > 0 ? -1 : 1;  // turning away from the user goes up
        wheelRemainder_ += step * kWheelStep;
        userMoveTo(row_ + step);
    }
    event->accept();
}

void TValueListEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const int width = clientWidth();
    painter.fillRect(viewport()->rect(), toQColor(Color()));
    painter.setFont(font());
    const QColor fixedLine(Qt::black);
    const QColor dataLine(0xC0, 0xC0, 0xC0);
    const Qt::Alignment align = Qt::AlignVCenter | (mirrored() ? Qt::AlignRight : Qt::AlignLeft);
    const int lastRow = std::min(RowCount() - 1, TopRow() + clientHeight() / pitch());
    // Data rows are clipped below the title row so a scrolled row never paints over it.
    const QRect dataArea(0, pitch(), width, clientHeight() - pitch());

    auto drawRow = [&](int row) {
        const bool fixed = row == 0;
        const bool selected = !fixed && row == row_;
        // The line spans both cells and both grid lines, a full pitch high, so its bottom pixel is
        // the horizontal grid line.
        const QRect line = physical(QRect(0, logicalCell(0, row).top(), colWidth0_ + ColWidths(1) + 2, pitch()));
        painter.fillRect(line, fixed ? toQColor(fixedColor_)
                                     : selected ? palette().color(QPalette::Highlight) : toQColor(Color()));
        Frames::hLine(painter, line.left(), line.right(), line.bottom(), fixed ? fixedLine : dataLine);
        for (int col = 0; col < 2; ++col) {
            const QRect cell = logicalCell(col, row);
            // Each column's grid line stands just past its cell; column 1's lands on the last
            // client pixel: 64 + 1 + 234 = 299.
            const int border = cell.right() + 1;
            const int x = logicalX(border);
            Frames::vLine(painter, x, cell.top(), cell.bottom(), fixed ? fixedLine : dataLine);
            painter.save();
            painter.setClipRect(physical(cell) & (fixed ? viewport()->rect() : dataArea));
            painter.setPen(selected ? palette().color(QPalette::HighlightedText) : toQColor(fontColor_));
            painter.drawText(physical(cell).adjusted(kTextMargin, 0, -kTextMargin, 0), align, Cells(col, row));
            painter.restore();
        }
    };
    drawRow(0);
    painter.setClipRect(dataArea);
    for (int row = TopRow(); row <= lastRow; ++row)
        drawRow(row);
}
