/*
 * Builds a hidden key list panel over a window and binds F1 in that window to toggle it. Opening
 * fills it afresh from KeyList's rows, centres it within the window, and moves the focus to its
 * text. Closing hides it and gives the focus back to the widget that held it before, if that
 * widget still can take it. An event filter on the text consumes Escape, Tab and Backtab so the
 * list stays in charge until it closes.
 */
#include "KeyHelpPanel.h"

#include "key_list.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The panel's largest size; open shrinks either side to the window's when the window is smaller.
constexpr int kWidth = 560;
constexpr int kHeight = 440;
constexpr int kBorder = 2;
// Unicode bidi isolate marks that bracket each row's keys in fill.
constexpr QChar kFirstStrongIsolate(0x2068);
constexpr QChar kPopIsolate(0x2069);
}

KeyHelpPanel* KeyHelpPanel::attach(QWidget* window)
{
    auto* panel = new KeyHelpPanel(window);
    auto* shortcut = new QShortcut(QKeySequence(Qt::Key_F1), window);
    shortcut->setContext(Qt::WindowShortcut);
    // The panel is the connection's context, so the toggle goes away with the panel.
    QObject::connect(shortcut, &QShortcut::activated, panel, [panel] {
        if (panel->isOpen())
            panel->close();
        else
            panel->open();
    });
    return panel;
}

KeyHelpPanel* KeyHelpPanel::of(const QWidget* window)
{
    // Only direct children are searched, and attach parents the panel to the window itself, so one
    // made by attach is found.
    for (QObject* child : window->children())
        if (auto* panel = dynamic_cast<KeyHelpPanel*>(child))
            return panel;
    return nullptr;
}

KeyHelpPanel::KeyHelpPanel(QWidget* window)
    : QWidget(window)
    , text_(new QPlainTextEdit(this))
{
    // Without a filled background, the page beneath would show through the list.
    setAutoFillBackground(true);
    const QString title = QCoreApplication::translate("KeyHelpPanel", "Keys");
    setAccessibleName(title);
    text_->setAccessibleName(title);
    text_->setAccessibleDescription(QCoreApplication::translate("KeyHelpPanel", "F1 or Escape closes this list"));
    text_->setReadOnly(true);
    // A caret the arrows move, so that a screen reader reads line by line.
    text_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    text_->setFrameStyle(QFrame::NoFrame);
    // The filter sees the text's key presses before the edit does.
    text_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(text_);
    hide();
}

void KeyHelpPanel::fill()
{
    QStringList lines;
    QString group;
    for (const KeyList::Row& row : KeyList::rows()) {
        // A heading is written whenever the group differs from the previous row's, with a blank
        // line before every heading but the first. So groups A, A, B give "A", row, row, "", "B",
        // row. A first row with an empty group gets no heading.
        if (row.group != group) {
            if (!group.isEmpty())
                lines << QString();
            group = row.group;
            lines << group;
        }
        // The keys isolated, so that they read left to right on a
        // right-to-left line.
        lines << kFirstStrongIsolate + row.keys + kPopIsolate + QStringLiteral(": ") + row.meaning;
    }
    text_->setPlainText(lines.join(u'\n'));
}

void KeyHelpPanel::open()
{
    QWidget* window = parentWidget();
    // Held in a QPointer, so it reads null if that widget is deleted while the panel is open.
    focusBefore_ = window->focusWidget();
    fill();
    // A 500 x 700 window gives a 500 x 440 panel placed at (0, 130).
    const QSize size(qMin(kWidth, window->width()), qMin(kHeight, window->height()));
    setGeometry(QRect(QPoint((window->width() - size.width()) / 2, (window->height() - size.height()) / 2), size));
    raise();
    show();
    text_->moveCursor(QTextCursor::Start);
    text_->setFocus(Qt::OtherFocusReason);
}

void KeyHelpPanel::close()
{
    hide();
    if (focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
        focusBefore_->setFocus(Qt::OtherFocusReason);
}

// Escape closes the panel (and does not reach the window, where it would
// leave the page); Tab stays in the panel.
bool KeyHelpPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != text_ || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
    case Qt::Key_Escape: close(); return true;
    case Qt::Key_Tab:
    // Swallowed so that the focus cannot leave the panel.
    case Qt::Key_Backtab: return true;
    // Returns false so arrows and the other keys reach the edit and move its caret.
    default: return false;
    }
}

// A border round the list, in the text's colour.
void KeyHelpPanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), kBorder));
    // The pen is centred on its line, so the rectangle is pulled in by half the width on each
    // side. With kBorder 2 the call is adjusted(1, 1, -1, -1), and the whole line falls inside the
    // widget.
    painter.drawRect(rect().adjusted(kBorder / 2, kBorder / 2, -(kBorder + 1) / 2, -(kBorder + 1) / 2));
}
