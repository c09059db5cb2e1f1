#pragma once

#include "speech/SpeechReader.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QShortcut;
class QTextEdit;
class QWidget;

// Reading a book aloud on the book page: F5 reads from the first line in
// view, the sentence being read highlighted and kept in view; F5 again
// pauses and continues. Leaving the page stops it (the page is hidden), as
// does stop(), which the page calls when another book is chosen. Without a
// speech engine or a voice one message says so and nothing else changes.
// The state is the view's accessible description, announced as it changes.
class BookReadAloud : public QObject {
public:
    // engine: as SpeechReader takes it.
    BookReadAloud(QTextEdit* view, QWidget* page, const QString& engine = {});
    ~BookReadAloud() override;

    // F5: start, pause or continue.
    void toggle();
    void stop();

    // Made at the first F5, so a viewer that never reads aloud starts no
    // speech thread or service.
    SpeechReader& reader();
    // The message shown when nothing can read aloud.
    static QString unavailableMessage();
    // The accessible description for a state.
    static QString stateText(SpeechReader::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void highlight(int start, int length);
    void clearHighlight();
    void announce(SpeechReader::State state);
    int firstPositionInView() const;

    QTextEdit* view_;
    QWidget* page_;
    QPointer<QShortcut> key_;
    QString engine_;
    std::unique_ptr<SpeechReader> reader_;
};
