#pragma once

#include <QObject>

class FindBar;
class TForm1;

// The book page's keys for readers, wherever the focus is on the page, under
// any keyboard layout (physical_keys.h): Ctrl+F opens the find bar, F3 and
// Shift+F3 go to the next and previous hit while it is open, Escape closes it
// before it goes back to the menu; Ctrl+Plus (or Ctrl+Equal), Ctrl+Minus,
// Ctrl+0 and Ctrl with the wheel over the text make the book's text larger,
// smaller and its own size again.
class BookPageKeys : public QObject {
public:
    // The text sizes the steps go through, in percent.
    static constexpr int kTextSizes[] = {80, 90, 100, 110, 125, 150, 175, 200, 250, 300};

    BookPageKeys(TForm1& form, FindBar& findBar);

    // The size one step larger (+1) or smaller (-1) than percent, within the steps.
    static int steppedTextSize(int percent, int step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onPage(QObject* watched) const;
    void stepTextSize(int step);

    TForm1& form_;
    FindBar& findBar_;
    int wheelTurn_ = 0;  // a turn of the wheel with Ctrl short of a step
};
