#include "viewer_pages.h"

#include "platform/controls/user_input.h"
#include "support/event_wait.h"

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

}
