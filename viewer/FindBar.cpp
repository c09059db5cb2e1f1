/*
 * Runs the find bar over a TRichEdit: the field's text is matched against a folded copy of the
 * view's document, giving sorted hits and a current index. open reserves the view's lower edge and
 * places the bar there; close gives the space and the focus back. Edits to the document drop the
 * folded copy, and a queued search rebuilds the hits near the current one. Highlights are extra
 * selections marked with kFindProperty, only for the hits in view, redone on scrolling and
 * resizing, so the view's other selections survive.
 */
#include "FindBar.h"

#include "controls/TEdit.h"
#include "controls/accessible_events.h"
#include "controls/TLabel.h"
#include "controls/TRichEdit.h"
#include "controls/TSpeedButton.h"
#include "controls/colors.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace {
// Marks the find's own highlights among the view's.
constexpr int kFindProperty = QTextFormat::UserProperty + 0xF1D;

// The book page's colours: the text's ground, the list's ground and text,
// the list's title row for the edge.
const QColor kGround(205, 219, 181);
constexpr TColor kFieldGround = 0xB8D5E2;  // 226, 213, 184
constexpr TColor kText = 0x004080;         // 128, 64, 0
const QColor kEdge(189, 179, 136);
// The hits, and the current one more strongly.
const QColor kHit(250, 226, 140);
const QColor kCurrentHit(232, 150, 50);

// The bar's height: reserved at the view's bottom in open and used for the bar's geometry in
// place.
constexpr int kHeight = 26;

TSpeedButton* stepButton(QWidget* parent, const QString& caption, const QString& name)
{
    auto* button = new TSpeedButton(parent);
    button->setCaption(caption);
    button->setFixedSize(24, 20);
    // Tab focus only: a click on a button leaves the focus in the field.
    button->setFocusPolicy(Qt::TabFocus);
    button->setAccessibleName(name);
    return button;
}

}

FindBar::FindBar(QWidget* parent, TRichEdit* view)
    : QWidget(parent)
    , view_(view)
{
    // paintEvent paints the whole ground itself.
    setAutoFillBackground(false);
    field_ = new TEdit(this);
    field_->setColor(kFieldGround);
    field_->setCtl3D(false);
    field_->setFixedHeight(20);
    field_->setAccessibleName(QCoreApplication::translate("FindBar", "Find in the book"));
    QPalette text = field_->palette();
    text.setColor(QPalette::Text, toQColor(kText));
    field_->setPalette(text);

    count_ = new TLabel(this);
    count_->setAutoSize(false);
    count_->setTransparent(true);
    count_->setFontColor(kText);
    count_->setMinimumWidth(90);
    count_->setFixedHeight(16);

    previous_ = stepButton(this, QStringLiteral("▲"), QCoreApplication::translate("FindBar", "Previous hit"));
    next_ = stepButton(this, QStringLiteral("▼"), QCoreApplication::translate("FindBar", "Next hit"));
    previous_->OnClick = [this](QObject*) { previous(); };
    next_->OnClick = [this](QObject*) { next(); };

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 3, 4, 2);
    row->setSpacing(4);
    row->addWidget(field_, 1);
    row->addWidget(count_);
    row->addWidget(previous_);
    row->addWidget(next_);

    field_->installEventFilter(this);
    // textEdited comes from the user's edits only, not from setting the text in code.
    connect(field_, &QLineEdit::textEdited, this, [this] { search(); });
    connect(view_, &TRichEdit::textLoaded, this, [this] { textChanged(); });
    // Only the hits in view are highlighted, so each scroll redoes them.
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { highlight(); });
    viewport_ = view_->viewport();
    viewport_->installEventFilter(this);
    // The bar starts closed, matching open_.
    hide();
}

FoldedText::Hit FindBar::currentHit() const
{
    return current_ >= 0 ? hits_[size_t(current_)] : FoldedText::Hit{-1, 0};
}

void FindBar::open()
{
    if (!open_) {
        open_ = true;
        QWidget* focus = window()->focusWidget();
        // Focus already inside the bar is not recorded, so a second open cannot make close return
        // focus to the bar.
        focusBefore_ = focus && !isAncestorOf(focus) ? focus : nullptr;
        view_->setReservedBottom(kHeight);
        place();
        show();
        raise();
        // Reopened with text left in the field: the hits are found again, as the document may have
        // changed since close.
        if (!field_->Text().isEmpty())
            search();
    }
    // Done on every call, so Ctrl+F while the bar is open brings the focus back to the field.
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindBar::close()
{
    if (!open_)
        return;
    open_ = false;
    // Asked before hide, which moves the focus away from the bar.
    const bool hadFocus = isAncestorOf(window()->focusWidget());
    hide();
    view_->setReservedBottom(0);
    hits_.clear();
    current_ = -1;
    // With open_ false, highlight only removes the find's selections.
    highlight();
    if (hadFocus)
        (focusBefore_ ? focusBefore_.data() : static_cast<QWidget*>(view_))->setFocus(Qt::OtherFocusReason);
}

void FindBar::next()
{
    step(1);
}

void FindBar::previous()
{
    step(-1);
}

void FindBar::step(int by)
{
    if (hits_.empty())
        return;
    const int count = int(hits_.size());
    // With no current hit, +1 goes to the first and -1 to the last; from the last of 5, (4 + 1 +
    // 5) % 5 wraps to 0, and adding count keeps -1 from the first non-negative.
    current_ = ((current_ < 0 ? (by > 0 ? -1 : 0) : current_) + by + count) % count;
    showCurrent();
}

const FoldedText& FindBar::foldedText()
{
    QTextDocument* document = view_->document();
    // The folded copy is made once per document and kept until the document changes.
    if (foldedOf_ != document) {
        if (foldedOf_)
            disconnect(foldedOf_, nullptr, this, nullptr);
        // Raw text keeps the document's own characters, so hit positions can be used as cursor
        // positions.
        folded_ = FoldedText(document->toRawText());
        foldedOf_ = document;
        // Typing into the text changes it under the hits.
        connect(document, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            // A signal that reports nothing removed or added leaves the fold as it is.
            if (removed == 0 && added == 0)
                return;
            if (foldedOf_)
                disconnect(foldedOf_, nullptr, this, nullptr);
            // Cleared, so highlight paints no stale hits and the next foldedText call folds again.
            foldedOf_ = nullptr;
            textChanged();
        });
    }
    return folded_;
}

void FindBar::search()
{
    const QString word = field_->Text();
    hits_ = word.isEmpty() ? std::vector<FoldedText::Hit>{} : foldedText().findAll(word);
    // The first hit from the line at the top of the view on, else the first.
    const int top = view_->topLinePosition();
    // The first hit starting at or after the top line: with hits at 10, 500 and 900 and the top at
    // 450, the current is 500; past 900 it goes round to the first.
    const auto from = std::lower_bound(hits_.begin(), hits_.end(), top,
                                       [](const FoldedText::Hit& hit, int at) { return hit.start < at; });
    current_ = hits_.empty() ? -1 : from == hits_.end() ? 0 : int(from - hits_.begin());
    showCurrent();
}

void FindBar::textChanged()
{
    // Several changes before the queued search runs give one search.
    if (!open_ || researchQueued_)
        return;
    // Once the change is done: a load or an edit may come in several steps.
    researchQueued_ = true;
    // A zero timer runs after the events now queued, once the load or edit has finished.
    QTimer::singleShot(0, this, [this] {
        researchQueued_ = false;
        if (!open_)
            return;
        // The old current hit's start, to stay near it in the new hits; -1 when there was none,
        // clamped to 0 below.
        const int at = currentHit().start;
        const QString word = field_->Text();
        hits_ = word.isEmpty() ? std::vector<FoldedText::Hit>{} : foldedText().findAll(word);
        const auto from = std::lower_bound(hits_.begin(), hits_.end(), std::max(0, at),
                                           [](const FoldedText::Hit& hit, int pos) { return hit.start < pos; });
        current_ = hits_.empty() ? -1 : from == hits_.end() ? 0 : int(from - hits_.begin());
        // The view scrolls only when there was no current hit before; otherwise the reader's place
        // is not moved.
        if (at < 0 && current_ >= 0)
            showCurrent();
        else {
            highlight();
            showCount();
        }
    });
}

void FindBar::showCurrent()
{
    if (current_ >= 0)
        view_->showPosition(hits_[size_t(current_)].start);
    highlight();
    showCount();
}

void FindBar::highlight()
{
    QList<QTextEdit::ExtraSelection> selections;
    // Hits are painted only while they belong to the document now shown; stale hits after a change
    // are skipped.
    if (open_ && !hits_.empty() && view_->document() == foldedOf_) {
        // Only the hits in view: every other is highlighted once scrolled to,
        // and a view given thousands of them would lay the whole text out.
        const QTextDocument* document = view_->document();
        const QAbstractTextDocumentLayout* layout = document->documentLayout();
        const int y = view_->verticalScrollBar()->value();
        const QSizeF shown = view_->viewport()->size();
        // FuzzyHit gives the nearest position, and -1 is clamped to 0; the first and last blocks
        // touching the view bound the range.
        const QTextBlock firstBlock = document->findBlock(std::max(0, layout->hitTest(QPointF(0, y), Qt::FuzzyHit)));
        const QTextBlock lastBlock = document->findBlock(std::max(0, layout->hitTest(QPointF(shown.width(), y + shown.height()), Qt::FuzzyHit)));
        const int first = firstBlock.position();
        const int last = lastBlock.position() + lastBlock.length();
        QTextCharFormat hit;
        hit.setBackground(kHit);
        hit.setProperty(kFindProperty, true);
        QTextCharFormat current;
        current.setBackground(kCurrentHit);
        current.setProperty(kFindProperty, true);
        auto add = [&](const FoldedText::Hit& h, const QTextCharFormat& format) {
            QTextCursor cursor(view_->document());
            cursor.setPosition(h.start);
            cursor.setPosition(h.start + h.length, QTextCursor::KeepAnchor);
            selections.append({cursor, format});
        };
        // The first hit ending after the first visible position, so a hit that starts above the
        // view but reaches into it is included.
        auto it = std::lower_bound(hits_.begin(), hits_.end(), first,
                                   [](const FoldedText::Hit& h, int at) { return h.start + h.length <= at; });
        for (; it != hits_.end() && it->start < last; ++it)
            if (int(it - hits_.begin()) != current_)
                add(*it, hit);
        // The current hit is added even when out of view, in its stronger colour.
        if (current_ >= 0)
            add(hits_[size_t(current_)], current);
    }
    // The view's other highlights (the sentence read aloud) stay.
    QList<QTextEdit::ExtraSelection> all = view_->extraSelections();
    const qsizetype ours = all.removeIf([](const QTextEdit::ExtraSelection& s) { return s.format.hasProperty(kFindProperty); });
    // Nothing to add and nothing removed: the view's selections are not set again.
    if (selections.isEmpty() && ours == 0)
        return;
    view_->setExtraSelections(all + selections);
}

void FindBar::showCount()
{
    QString text;
    if (!field_->Text().isEmpty())
        text = hits_.empty() ? QCoreApplication::translate("FindBar", "Not found") : QCoreApplication::translate("FindBar", "%L1 of %L2").arg(current_ + 1).arg(hits_.size());
    // Unchanged text is not set again, so a screen reader does not repeat it.
    if (text == count_->Caption())
        return;
    count_->setCaption(text);
    // A screen reader speaks the field's description as it changes.
    field_->setAccessibleDescription(text);
    AccessibleEvents::descriptionChanged(field_);
}

void FindBar::place()
{
    // Over the view's lower edge, inside its frame, beside its scroll bar.
    const QRect inside = view_->TextArea().translated(view_->mapTo(parentWidget(), QPoint(0, 0)));
    // bottom() is inclusive: for an area from 0 to 299 the bar spans 274 to 299.
    setGeometry(inside.left(), inside.bottom() - kHeight + 1, inside.width(), kHeight);
}

bool FindBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is dropped, so the keypad's Enter counts like Return.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
            // Shift with Enter steps back, as Shift+F3 does on the page.
            mods == Qt::ShiftModifier ? previous() : next();
            return true;
        }
    } else if (watched == viewport_ && event->type() == QEvent::Resize && open_) {
        // Compared by the pointer kept: while the view is destroyed its
        // viewport's last events come here, and the view is no view any more.
        place();
        // A resized view shows other lines, so the highlights in view are redone.
        highlight();
    }
    return QWidget::eventFilter(watched, event);
}

void FindBar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), kGround);
    // A one-pixel line at the top separates the bar from the text.
    p.fillRect(QRect(0, 0, width(), 1), kEdge);
}
