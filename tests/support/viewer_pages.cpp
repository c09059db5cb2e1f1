#include "viewer_pages.h"

#include "support/event_wait.h"
#include "support/user_input.h"
#include "viewer/page_access.h"

#include <QTest>

#include <gtest/gtest.h>

namespace ViewerPages {

std::unique_ptr<TForm1> start(const ViewerStart::Options& options)
{
    auto form = ViewerStart::start(options);
    if (!options.show)
        return form;
    user::showActive(form.get());
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    // The pages other than the menu come once the first frame is on screen,
    // as the user meets them.
    EXPECT_TRUE(waitUntil([&] { return form->pagesCreated(); }, 10000)) << "the pages were built";
    return form;
}

TImage* menuItem(TForm1& form, TPage page)
{
    switch (page) {
    case pgLessons: return form.Image2;
    case pgGallery: return form.Image3;
    case pgBooks: return form.Image4;
    case pgAbout: return form.Image5;
    case pgMenu: break;
    }
    return nullptr;
}

void backToMenu(TForm1& form)
{
    if (TSpeedButton* back = PageAccess::returnButton(form))
        user::click(back);
}

void enter(TForm1& form, TPage page)
{
    backToMenu(form);
    if (TImage* item = menuItem(form, page))
        user::click(item);
}

}
