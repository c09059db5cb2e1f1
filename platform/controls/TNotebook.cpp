#include "TNotebook.h"

#include <QPalette>

TNotebook::TNotebook(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setAutoFillBackground(true);
    setColorRole(QPalette::Window);
}

QWidget* TNotebook::addPage(const QString& caption)
{
    auto* page = new QWidget(this);
    page->setObjectName(caption);
    Align::setClient(page, true);
    page->setGeometry(rect());
    pages_.append(page);
    captions_.append(caption);
    if (pageIndex_ < 0)
        pageIndex_ = 0;
    else
        page->hide();
    return page;
}

QWidget* TNotebook::Page(int index) const
{
    return index >= 0 && index < pages_.size() ? pages_[index] : nullptr;
}

void TNotebook::setPageIndex(int index)
{
    if (index == pageIndex_ || index < 0 || index >= pages_.size())
        return;

    QWidget* focus = window()->focusWidget();
    const bool focusInside = focus && (focus == this || isAncestorOf(focus));

    // The new page shows, takes the focus, and only then the old one hides:
    // the focus goes straight from the old page's control to the new page's
    // first, so a screen reader hears the new page and its control once,
    // never an unnamed stop between them. A page with nothing to focus
    // leaves the focus on the notebook.
    QWidget* page = pages_[index];
    page->raise();
    page->show();
    if (focusInside) {
        if (QWidget* first = firstTabStop(page))
            first->setFocus(Qt::TabFocusReason);
        else
            setFocus(Qt::OtherFocusReason);
    }
    if (QWidget* old = Page(pageIndex_))
        old->hide();
    pageIndex_ = index;
}

QString TNotebook::ActivePage() const
{
    return pageIndex_ >= 0 ? captions_[pageIndex_] : QString();
}

void TNotebook::setActivePage(const QString& caption)
{
    for (int i = 0; i < captions_.size(); ++i) {
        if (captions_[i].compare(caption, Qt::CaseInsensitive) == 0) {
            setPageIndex(i);
            return;
        }
    }
}

void TNotebook::resizeEvent(QResizeEvent*)
{
    Align::realign(this);
}

QWidget* TNotebook::firstTabStop(QWidget* page) const
{
    // The focus chain runs in tab order through the whole window.
    for (QWidget* w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        if (!page->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) && w->isEnabled())
            return w;
    }
    return nullptr;
}
