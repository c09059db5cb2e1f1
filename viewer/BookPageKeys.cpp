/*
 * Filters every event of the application for the book page and turns keys and the Ctrl wheel into
 * find-bar actions and text-size steps. Each event passes onPage first, so nothing happens on the
 * other pages. Size steps go through steppedTextSize over kTextSizes. The wheel's turn is added up
 * in wheelTurn_ between events, so a step needs a full turn of 120.
 */
#include "BookPageKeys.h"

#include "FindBar.h"
#include "Unit1.h"
#include "controls/physical_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWheelEvent>

#include <iterator>

BookPageKeys::BookPageKeys(TForm1& form, FindBar& findBar)
    : QObject(&form)
    , form_(form)
    , findBar_(findBar)
{
    // Before the control with the focus: the text view would scroll with
    // Ctrl and the wheel, the field would take Escape.
    qApp->installEventFilter(this);
}

// Clamps at both ends: 300 with +1 stays 300, 80 with -1 stays 80. A size between steps goes to
// its neighbour: 105 with -1 gives 100, with +1 gives 110.
int BookPageKeys::steppedTextSize(int percent, int step)
{
    const int* begin = std::begin(kTextSizes);
    const int* end = std::end(kTextSizes);
    if (step > 0) {
        // The first step above percent: for 100 that is 110, past an equal entry.
        const int* larger = std::upper_bound(begin, end, percent);
        return larger == end ? end[-1] : *larger;
    }
    // The first step not below percent; the one before it is the next smaller (100 gives 90).
    const int* smaller = std::lower_bound(begin, end, percent);
    return smaller == begin ? *begin : smaller[-1];
}

bool BookPageKeys::onPage(QObject* watched) const
{
    // The filter sees events for non-widget objects too; only widgets may be cast below.
    if (form_.Notebook1->PageIndex() != pgBooks || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    return widget == &form_ || form_.Panel6->isAncestorOf(widget);
}

void BookPageKeys::stepTextSize(int step)
{
    TRichEdit* view = form_.RichEdit1;
    // Step 0 is Ctrl+0: back to 100 percent, whatever the current size.
    view->setTextScale(step == 0 ? 100 : steppedTextSize(view->TextScale(), step));
}

bool BookPageKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Wheel events arrive at the view's viewport, not at the view itself; returning true keeps
        // the view from scrolling as well.
        if (watched != form_.RichEdit1->viewport() || !(wheel->modifiers() & Qt::ControlModifier) || !onPage(watched))
            return false;
        // Finer wheels send parts of 120; two events of 60 make one step, and a remainder is kept
        // for the next event.
        wheelTurn_ += wheel->angleDelta().y();
        for (; wheelTurn_ >= 120; wheelTurn_ -= 120)
            stepTextSize(1);
        for (; wheelTurn_ <= -120; wheelTurn_ += 120)
            stepTextSize(-1);
        return true;
    }
    if (event->type() != QEvent::KeyPress || !onPage(watched))
        return false;
    const auto& key = *static_cast<QKeyEvent*>(event);
    using PhysicalKeys::matches;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    if (matches(key, Qt::Key_F, ctrl)) {
        findBar_.open();
        return true;
    }
    // Escape and F3 are taken only while the bar is open; otherwise they pass on to the rest of
    // the page.
    if (findBar_.isOpen()) {
        if (key.key() == Qt::Key_Escape && key.modifiers() == Qt::NoModifier) {
            findBar_.close();
            return true;
        }
        if (key.key() == Qt::Key_F3 && (key.modifiers() == Qt::NoModifier || key.modifiers() == Qt::ShiftModifier)) {
            key.modifiers() == Qt::ShiftModifier ? findBar_.previous() : findBar_.next();
            return true;
        }
    }
    // Plus is Shift and the key of Equal on most layouts; the keypad's alone.
    for (Qt::KeyboardModifiers mods : {ctrl, ctrlShift}) {
        if (matches(key, Qt::Key_Equal, mods) || matches(key, Qt::Key_Plus, mods)) {
            stepTextSize(1);
            return true;
        }
    }
    if (matches(key, Qt::Key_Minus, ctrl)) {
        stepTextSize(-1);
        return true;
    }
    if (matches(key, Qt::Key_0, ctrl)) {
        stepTextSize(0);
        return true;
    }
    return false;
}
