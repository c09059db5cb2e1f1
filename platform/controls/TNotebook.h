#pragma once

#include "TControl.h"

#include <QList>
#include <QStringList>

// A stack of pages, each filling the notebook, of which one is shown at a time.
// The pages themselves draw nothing: the notebook's colour shows where no
// control covers them.
class TNotebook : public TControl<QWidget> {
public:
    explicit TNotebook(QWidget* parent = nullptr);

    // Adds a page at the end and returns it, for the page's controls to be
    // created on. The first page added is the one shown.
    QWidget* addPage(const QString& caption);
    int PageCount() const { return int(pages_.size()); }
    // The page at index, or nullptr outside 0 .. PageCount() - 1.
    QWidget* Page(int index) const;
    const QStringList& Pages() const { return captions_; }

    // -1 while there are no pages.
    int PageIndex() const { return pageIndex_; }
    // Shows page index: nothing happens when it is already shown or lies
    // outside 0 .. PageCount() - 1. Keyboard focus inside the notebook moves
    // to the first control of the new page in tab order.
    void setPageIndex(int index);
    QString ActivePage() const;
    // The page with that caption (compared without regard to case); nothing
    // when there is none.
    void setActivePage(const QString& caption);

    using TControl<QWidget>::Color;
    using TControl<QWidget>::setColor;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* firstTabStop(QWidget* page) const;

    QList<QWidget*> pages_;
    QStringList captions_;
    int pageIndex_ = -1;
};
