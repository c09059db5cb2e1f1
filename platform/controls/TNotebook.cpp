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
    // Park the focus on the notebook so that hiding the old page does not send
    // it on to some control outside.
    if (focusInside)
        setFocus(Qt::OtherFocusReason);

    QWidget* page = pages_[index];
    page->raise();
    page->show();
    if (QWidget* old = Page(pageIndex_))
        old->hide();
    pageIndex_ = index;

    if (focusInside) {
        if (QWidget* first = firstTabStop(page))
            first->setFocus(Qt::TabFocusReason);
    }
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
