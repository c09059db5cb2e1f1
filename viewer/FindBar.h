#pragma once

#include "text/FoldedText.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class TEdit;
class TLabel;
class TRichEdit;
class TSpeedButton;
class QTextDocument;

// Find in a text view: a bar laid over the view's lower edge while it is
// open, the text ending above it. A field, the count of hits ("3 of 12"),
// previous and next. Every hit is highlighted, the current one more strongly,
// and kept in view. Matching folds both sides (search_folding.h), in the
// view's own text, whether or not it is laid out yet.
class FindBar : public QWidget {
public:
    FindBar(QWidget* parent, TRichEdit* view);

    bool isOpen() const { return open_; }
    // Shows the bar with the focus in its field, its text selected; what it
    // holds is looked for again.
    void open();
    // Hides the bar; the highlights go, the focus goes back where it was.
    void close();
    // The next and previous hit, round from end to end.
    void next();
    void previous();

    int hitCount() const { return int(hits_.size()); }
    // The current hit's index, or -1.
    int current() const { return current_; }
    // The current hit in the text: its start and length, or {-1, 0}.
    FoldedText::Hit currentHit() const;

    TEdit* field() const { return field_; }
    TSpeedButton* previousButton() const { return previous_; }
    TSpeedButton* nextButton() const { return next_; }
    TLabel* countLabel() const { return count_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Looks for the field's text from the line at the top of the view.
    void search();
    // The text changed under the hits (typed into, another book): looked
    // for again from the current hit's place.
    void textChanged();
    void step(int by);
    void showCurrent();
    // The highlights of the hits in view and of the current one.
    void highlight();
    void showCount();
    void place();
    const FoldedText& foldedText();

    TRichEdit* view_;
    QWidget* viewport_ = nullptr; // the view's, kept for the event filter
    TEdit* field_;
    TLabel* count_;
    TSpeedButton* previous_;
    TSpeedButton* next_;
    bool open_ = false;
    QPointer<QWidget> focusBefore_;

    FoldedText folded_;
    QPointer<QTextDocument> foldedOf_;   // the document folded_ holds, while it is unchanged
    std::vector<FoldedText::Hit> hits_;
    int current_ = -1;
    bool researchQueued_ = false;
};
