/*
 * Reads the book view's text aloud through a SpeechReader made at the first F5, and follows it in
 * the view. Each sentenceStarted signal moves a pale highlight, marked by kReadAloudProperty so
 * the view's other extra selections stay, and scrolls it into view. Each stateChanged signal
 * updates the view's accessible description, and a stop also clears the highlight. Hiding the page
 * stops the reading through the event filter on the page.
 */
#include "BookReadAloud.h"

#include "app/Application.h"
#include "controls/accessible_events.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// Marks the extra selection that is ours among any the view carries.
constexpr int kReadAloudProperty = QTextFormat::UserProperty + 0x5EAD;
// The sentence being read: a pale yellow under the book's own colours.
const QColor kSentenceGround(0xFF, 0xF0, 0x9A);

}

BookReadAloud::BookReadAloud(QTextEdit* view, QWidget* page, const QString& engine)
    : QObject(page)
    , view_(view)
    , page_(page)
    , key_(new QShortcut(QKeySequence(Qt::Key_F5), page, [this] { toggle(); }, Qt::WindowShortcut))
    , engine_(engine)
{
    // The filter sees the page's Hide event, which stops the reading when the page is left.
    page_->installEventFilter(this);
}

BookReadAloud::~BookReadAloud()
{
    // The shortcut belongs to the page, not to this object, so it is deleted here to keep it from
    // calling toggle afterwards; the QPointer is null if the page has already deleted it, and
    // deleting null does nothing.
    delete key_.data();
}

SpeechReader& BookReadAloud::reader()
{
    if (reader_)
        return *reader_;
    // No parent: the unique_ptr owns the reader.
    reader_ = std::make_unique<SpeechReader>(nullptr, engine_);
    connect(reader_.get(), &SpeechReader::sentenceStarted, this, &BookReadAloud::highlight);
    connect(reader_.get(), &SpeechReader::stateChanged, this, [this](SpeechReader::State state) {
        if (state == SpeechReader::State::Stopped)
            clearHighlight();
        announce(state);
    });
    connect(reader_.get(), &SpeechReader::unavailable, this, [] {
        // The message is shown through Application::dispatch, not directly from within the
        // reader's signal.
        Application::dispatch([] { Application::showMessage(unavailableMessage()); });
    });
    return *reader_;
}

QString BookReadAloud::unavailableMessage()
{
    return QCoreApplication::translate("BookReadAloud",
                                       "Cannot read aloud: no speech engine with a voice was found "
                                       "(speech-dispatcher with espeak-ng)");
}

QString BookReadAloud::stateText(SpeechReader::State state)
{
    switch (state) {
    case SpeechReader::State::Reading: return QCoreApplication::translate("BookReadAloud", "Reading aloud");
    case SpeechReader::State::Paused: return QCoreApplication::translate("BookReadAloud", "Reading aloud paused");
    // Stopped, and any other value, falls out of the switch to the stopped text.
    case SpeechReader::State::Stopped: break;
    }
    return QCoreApplication::translate("BookReadAloud", "Reading aloud stopped");
}

void BookReadAloud::toggle()
{
    SpeechReader& reader = this->reader();
    if (reader.state() == SpeechReader::State::Stopped)
        reader.read(view_->toPlainText(), firstPositionInView());
    else
        reader.pauseOrContinue();
}

void BookReadAloud::stop()
{
    if (reader_)
        reader_->stop();
}

bool BookReadAloud::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page_ && event->type() == QEvent::Hide)
        stop();
    return QObject::eventFilter(watched, event);
}

int BookReadAloud::firstPositionInView() const
{
    // A point one pixel below the viewport's top, halfway across, lands on the top line shown; its
    // line start is where reading begins.
    QTextCursor cursor = view_->cursorForPosition(QPoint(view_->viewport()->width() / 2, 1));
    cursor.movePosition(QTextCursor::StartOfLine);
    return cursor.position();
}

void BookReadAloud::highlight(int start, int length)
{
    QTextEdit::ExtraSelection sentence;
    sentence.cursor = QTextCursor(view_->document());
    sentence.cursor.setPosition(start);
    sentence.cursor.setPosition(start + length, QTextCursor::KeepAnchor);
    sentence.format.setBackground(kSentenceGround);
    sentence.format.setProperty(kReadAloudProperty, true);
    QList<QTextEdit::ExtraSelection> selections = view_->extraSelections();
    // Only the previous sentence is removed; the find bar's hits stay.
    selections.removeIf([](const QTextEdit::ExtraSelection& s) { return s.format.hasProperty(kReadAloudProperty); });
    selections.append(sentence);
    view_->setExtraSelections(selections);

    // Kept in view: the sentence's first line, and its last when it fits.
    QTextCursor first(view_->document());
    first.setPosition(start);
    QTextCursor last(view_->document());
    last.setPosition(start + length);
    const QRect top = view_->cursorRect(first);
    const QRect bottom = view_->cursorRect(last);
    const int height = view_->viewport()->height();
    QScrollBar* bar = view_->verticalScrollBar();
    // cursorRect is in viewport coordinates. When the first line starts above the view or ends
    // below it, it is put at the top.
    if (top.top() < 0 || top.bottom() > height)
        bar->setValue(bar->value() + top.top());
    else if (bottom.bottom() > height && bottom.bottom() - top.top() <= height)
        bar->setValue(bar->value() + bottom.bottom() - height);
}

void BookReadAloud::clearHighlight()
{
    QList<QTextEdit::ExtraSelection> selections = view_->extraSelections();
    // The selections are set again only when one of ours was removed, so a stop with nothing
    // highlighted leaves the view as it is.
    if (selections.removeIf([](const QTextEdit::ExtraSelection& s) { return s.format.hasProperty(kReadAloudProperty); }) > 0)
        view_->setExtraSelections(selections);
}

void BookReadAloud::announce(SpeechReader::State state)
{
    view_->setAccessibleDescription(stateText(state));
    // Raising the event is what lets a screen reader speak the new state.
    AccessibleEvents::descriptionChanged(view_);
}
