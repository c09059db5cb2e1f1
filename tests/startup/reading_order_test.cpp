// --rtl and --ltr: the windows' reading order forced whatever the locale, seen
// on the lesson page, where the chosen lesson's title is anchored at its
// right edge only when reading right to left.
#include "support/viewer_pages.h"
#include "controls/bidi.h"
#include "platform/controls/pixels.h"
#include "support/user_input.h"
#include "startup/startup.h"
#include "support/recorded_errors.h"
#include "support/test_media.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

namespace {

const QString kDisc = QStringLiteral(KESTRUN_DISC_DIR);
const QColor kTitleColour(205, 219, 181);

class ReadingOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(kDisc + QStringLiteral("/.sample-disc.stamp")))
            GTEST_SKIP() << "no sample disc in " << kDisc.toStdString();
        TestMedia::startSilentMedia();
        saved = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(kDisc));
        RecordedErrors::clear();
    }
    void TearDown() override
    {
        setSystemRightToLeftOverride(std::nullopt);
        QDir::setCurrent(saved);
    }

    // The viewer started with the option, on the lesson page, the lesson with
    // the longest title chosen.
    std::unique_ptr<TForm1> lessonPage(Startup::ReadingOrder order)
    {
        Startup::Options options;
        options.readingOrder = order;
        EXPECT_TRUE(Startup::prepareRun(Startup::Program::Viewer, options));
        auto form = ViewerPages::start({.pageAreaAtOrigin = true});
        form->Image2Click(form.get());
        TValueListEditor* list = form->ValueListEditor1;
        int longest = 1;
        for (int row = 1; row < list->RowCount(); ++row) {
            if (list->Cells(1, row).size() > list->Cells(1, longest).size())
                longest = row;
        }
        user::click(list->viewport(), list->cellRect(0, longest).center());
        EXPECT_EQ(form->Label6->Caption(), list->Cells(1, longest));
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
        return form;
    }

    // The columns of the title's band where its colour shows.
    static std::pair<int, int> titleColumns(TForm1& form)
    {
        const QImage page = grabbed(form.Panel2);
        int first = page.width(), last = -1;
        for (int y = 472; y < 486; ++y) {
            for (int x = 0; x < page.width(); ++x) {
                const QColor c = page.pixelColor(x, y);
                if (std::abs(c.red() - kTitleColour.red()) + std::abs(c.green() - kTitleColour.green())
                        + std::abs(c.blue() - kTitleColour.blue()) < 30) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
            }
        }
        return {first, last};
    }

    QString saved;
};

}

TEST_F(ReadingOrder, RtlAnchorsTheTitleAtItsRightEdgeUnderAnyLocale)
{
    auto form = lessonPage(Startup::ReadingOrder::RightToLeft);
    EXPECT_TRUE(systemIsRightToLeft());
    EXPECT_EQ(form->layoutDirection(), Qt::RightToLeft);
    const QRect title = form->Label6->geometry();
    EXPECT_EQ(title.right() + 1, 556);
    EXPECT_GT(title.width(), 100) << "a long title";
    EXPECT_FALSE(title.intersects(form->SpeedButton23->geometry())) << "clear of the buttons";
    // The number column stands at the right.
    TValueListEditor* list = form->ValueListEditor1;
    EXPECT_GT(list->cellRect(0, 1).left(), list->cellRect(1, 1).left());
    const auto [first, last] = titleColumns(*form);
    EXPECT_GE(first, title.left());
    EXPECT_LT(last, 556);
    EXPECT_LT(last, form->SpeedButton23->x());
}

TEST_F(ReadingOrder, LtrLaysOutLeftToRightUnderAnyLocale)
{
    setSystemRightToLeftOverride(true); // as under a Persian locale
    auto form = lessonPage(Startup::ReadingOrder::LeftToRight);
    EXPECT_FALSE(systemIsRightToLeft());
    EXPECT_EQ(form->layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(form->Label6->geometry().left(), 552);
    TValueListEditor* list = form->ValueListEditor1;
    EXPECT_LT(list->cellRect(0, 1).left(), list->cellRect(1, 1).left());
    const auto [first, last] = titleColumns(*form);
    EXPECT_GE(first, 552);
    EXPECT_GT(last, 600) << "the title runs on to the right";
}

TEST_F(ReadingOrder, WithoutEitherTheLocaleDecides)
{
    auto form = lessonPage(Startup::ReadingOrder::System);
    const bool localeRtl = QLocale::system().textDirection() == Qt::RightToLeft;
    EXPECT_EQ(systemIsRightToLeft(), localeRtl);
    EXPECT_EQ(form->Label6->geometry().right() + 1 == 556, localeRtl);
}
