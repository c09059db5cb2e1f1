/*
 * Checks a five-page TNotebook in a window that also holds an edit box outside it. The tests cover
 * which page is shown, how pages are sized, how the shown page changes by index or by caption, and
 * where keyboard focus goes when it changes. NotebookWindow builds a fresh window for each test or
 * case and keeps the pages in the order addPage returned them. Its visiblePage finds the one page
 * visible within the notebook and fails the test if more than one is.
 */
#include "controls/TEdit.h"
#include "controls/TLabel.h"
#include "controls/TNotebook.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {
const QStringList kCaptions{"asli", "navar", "negar", "ketab", "about"};

struct NotebookWindow {
    QWidget window;
    TNotebook* notebook = new TNotebook(&window);
    TEdit* outside = new TEdit(&window);
    // Indexed like the notebook's pages, so an index from PageIndex picks the widget to check.
    QList<QWidget*> pages;

    NotebookWindow()
    {
        window.resize(400, 300);
        notebook->setBounds(0, 0, 300, 200);
        outside->setBounds(310, 10, 80, 20);
        for (const QString& caption : kCaptions)
            pages.append(notebook->addPage(caption));
    }
    int visiblePage() const
    {
        // Stays -1 when no page is visible.
        int shown = -1;
        for (int i = 0; i < pages.size(); ++i) {
            if (pages[i]->isVisibleTo(notebook)) {
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = i;
            }
        }
        return shown;
    }
};
}

TEST(Notebook, FirstPageShownAndEveryPageFillsTheNotebook)
{
    NotebookWindow w;
    EXPECT_EQ(w.notebook->PageCount(), 5);
    EXPECT_EQ(w.notebook->Pages(), kCaptions);
    EXPECT_EQ(w.notebook->PageIndex(), 0);
    EXPECT_EQ(w.notebook->ActivePage(), "asli");
    EXPECT_EQ(w.visiblePage(), 0);
    // Moving and resizing the notebook to 320 by 240 must resize every page, hidden ones included,
    // to fill it from the origin.
    w.notebook->setBounds(115, 85, 320, 240);
    for (QWidget* page : w.pages)
        EXPECT_EQ(page->geometry(), QRect(0, 0, 320, 240));
    EXPECT_EQ(w.notebook->Page(5), nullptr);
    EXPECT_EQ(w.notebook->Page(-1), nullptr);
}

TEST(Notebook, PageSwitchShowsOnlyAValidOtherPage)
{
    // Indices -1, 5 and 100 lie outside the five pages, so those cases must leave the earlier page
    // shown.
    const struct { int from; int to; int shown; } cases[] = {
        {0, 0, 0}, {0, -1, 0}, {0, 5, 0}, {0, 100, 0},
        {0, 4, 4}, {4, 0, 0}, {2, 1, 1}, {3, 3, 3},
    };
    for (const auto& c : cases) {
        NotebookWindow w;
        w.notebook->setPageIndex(c.from);
        // The page in front is the last child: raised over the others.
        w.pages[c.from]->lower();
        w.notebook->setPageIndex(c.to);
        EXPECT_EQ(w.notebook->PageIndex(), c.shown) << c.from << " -> " << c.to;
        EXPECT_EQ(w.visiblePage(), c.shown) << c.from << " -> " << c.to;
        // Only a real switch raises the new page; otherwise the lowered page must stay under,
        // proving nothing raised it again, e.g. 0 -> 5 keeps page 0 shown but not on top.
        if (c.to != c.from && c.to == c.shown)
            EXPECT_EQ(w.notebook->children().last(), w.pages[c.shown]) << c.from << " -> " << c.to;
        else
            EXPECT_NE(w.notebook->children().last(), w.pages[c.from]) << "raised again: " << c.from;
    }
}

TEST(Notebook, ActivePageByCaptionIgnoresCase)
{
    NotebookWindow w;
    // Matches the caption "ketab" at index 3; an unknown caption then leaves the index as it was.
    w.notebook->setActivePage("KETAB");
    EXPECT_EQ(w.notebook->PageIndex(), 3);
    w.notebook->setActivePage("missing");
    EXPECT_EQ(w.notebook->PageIndex(), 3);
}

TEST(Notebook, FocusInsideMovesToFirstTabStopOfNewPage)
{
    NotebookWindow w;
    auto* first = new TEdit(w.pages[0]);
    new TLabel(w.pages[1]);   // takes no focus
    auto* later = new TEdit(w.pages[1]);
    // Created after later but placed before it in the tab order, so the first tab stop on page 1
    // is earlier, not the first child created.
    auto* earlier = new TEdit(w.pages[1]);
    QWidget::setTabOrder(earlier, later);
    new TLabel(w.pages[2]);   // a page with nothing to focus
    w.window.show();
    w.window.activateWindow();
    // Focus is only given to widgets of an active window, so the checks below need it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));

    first->setFocus();
    w.notebook->setPageIndex(1);
    EXPECT_EQ(w.window.focusWidget(), earlier);
    EXPECT_TRUE(earlier->hasFocus());

    // Focus on a hidden control would be lost to the keyboard: it stays in the notebook.
    w.notebook->setPageIndex(2);
    EXPECT_EQ(w.window.focusWidget(), w.notebook);

    w.notebook->setPageIndex(0);
    EXPECT_EQ(w.window.focusWidget(), first);

    // Focus outside the notebook stays where it is.
    w.outside->setFocus();
    w.notebook->setPageIndex(1);
    EXPECT_EQ(w.window.focusWidget(), w.outside);
    EXPECT_TRUE(w.outside->hasFocus());
}
