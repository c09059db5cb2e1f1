// The menu page over a real window: hover, captions, the return-to-menu
// operation, tooltips and the picture the window shows.
#include "viewer_forms.h"

#include "content/content.h"
#include "support/recorded_errors.h"
#include "system/work_area.h"

#include <QDir>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace ViewerForms;

namespace {

struct MenuTest : ::testing::Test {
    void SetUp() override
    {
        RecordedErrors::clear();
        QToolTip::hideText();
    }
    void TearDown() override
    {
        QToolTip::hideText();
        setWorkAreaOverride(std::nullopt);
        RecordedErrors::clear();
    }
};

QImage shown(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// A caption picture as a view of the caption strip's size draws it.
QImage captionAsDrawn(const QString& path)
{
    TImage view;
    view.setBounds(0, 0, 286, 33);
    Content::loadPicture(view, path);
    return shown(&view);
}

void moveOver(QWidget* widget, QPoint at)
{
    QTest::mouseMove(widget, at);
    QCoreApplication::processEvents();
}

struct Item {
    TImage* TForm1::*hotspot;
    int frameLeft;
    const char* caption;
};
// How far the frame's left edge stands left of its hotspot's.
constexpr int kFrameOffset[] = {3, 4, 3, 2};
const Item kItems[] = {
    {&TForm1::Image2, 519, "dorvtarh\\m01.jpg"},
    {&TForm1::Image3, 423, "dorvtarh\\m02.jpg"},
    {&TForm1::Image4, 330, "dorvtarh\\m03.jpg"},
    {&TForm1::Image5, 231, "dorvtarh\\m04.jpg"},
};

}

TEST_F(MenuTest, HoverMovesTheFrameAndShowsTheCaption)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();
    // From left to right on screen, so every item moves the frame.
    for (int i = 3; i >= 0; --i) {
        const Item& item = kItems[i];
        SCOPED_TRACE(item.caption);
        TImage* hotspot = form.get()->*item.hotspot;
        EXPECT_EQ(hotspot->Cursor(), Qt::PointingHandCursor);
        moveOver(hotspot, QPoint(10, 10));
        EXPECT_EQ(form->Shape1->Left(), item.frameLeft);
        EXPECT_EQ(form->Shape1->Top(), 442);
        EXPECT_EQ(hotspot->Left() - form->Shape1->Left(), kFrameOffset[i]);
        EXPECT_EQ(shown(form->Image6), captionAsDrawn(QString::fromLatin1(item.caption)));
    }
    // Leaving a hotspot changes nothing.
    moveOver(form->Image3, QPoint(20, 20));
    moveOver(form->Panel1, QPoint(100, 300));
    EXPECT_EQ(form->Shape1->Left(), 423);
    EXPECT_EQ(shown(form->Image6), captionAsDrawn(QStringLiteral("dorvtarh\\m02.jpg")));
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(MenuTest, CaptionIsReadOnEveryMove)
{
    SmallTree tree(SmallTree::All & ~SmallTree::Caption3);
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start();
    moveOver(form->Image3, QPoint(10, 10));
    const QImage item2 = shown(form->Image6);

    // A missing caption: the frame has moved, the strip keeps its picture, and
    // every move reports it again.
    const QString missing = QStringLiteral("Cannot open file \"%1\". No such file or directory")
                                .arg(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/m03.jpg")));
    for (const QPoint at : {QPoint(10, 10), QPoint(20, 30), QPoint(30, 40)}) {
        moveOver(form->Image4, at);
        EXPECT_EQ(form->Shape1->Left(), 330);
        EXPECT_EQ(RecordedErrors::take(), QStringList(missing));
        EXPECT_EQ(shown(form->Image6), item2);
    }

    // A caption changed on disc shows at the next move over the same item.
    moveOver(form->Image3, QPoint(10, 10));
    ASSERT_TRUE(QFile::remove(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/m02.jpg"))));
    ASSERT_TRUE(QFile::copy(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/m04.jpg")),
                            QDir(tree.root()).filePath(QStringLiteral("dorvtarh/m02.jpg"))));
    moveOver(form->Image3, QPoint(12, 12));
    EXPECT_EQ(shown(form->Image6), captionAsDrawn(QStringLiteral("dorvtarh\\m04.jpg")));
    EXPECT_NE(shown(form->Image6), item2);
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

// Return from a page: timers off, the lesson closed, page 0 shown and the
// music from its start, whatever MediaPlayer1 held; hover state kept.
TEST_F(MenuTest, ReturnToMenu)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();
    moveOver(form->Image4, QPoint(10, 10));

    const struct {
        const char* what;
        TSpeedButton* TForm1::*button;
        TPage page;
    } cases[] = {
        {"from the gallery", &TForm1::SpeedButton16, pgGallery},
        {"from the books", &TForm1::SpeedButton17, pgBooks},
        {"from the about page", &TForm1::SpeedButton18, pgAbout},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // What an entry operation and the page leave behind: a clip playing
        // well into it on MediaPlayer1, a lesson playing, both timers on.
        form->MediaPlayer1->setFileName(QStringLiteral("dorv\\abcs01.mp3"));
        form->MediaPlayer1->Open();
        form->MediaPlayer1->setPosition(2500);
        form->MediaPlayer1->Play();
        form->MediaPlayer2->setFileName(QStringLiteral("KERIV 001.mp3"));
        form->MediaPlayer2->Open();
        form->MediaPlayer2->Play();
        form->Timer1->setEnabled(true);
        form->Timer2->setEnabled(true);
        form->Notebook1->setPageIndex(c.page);
        TSpeedButton* button = form.get()->*c.button;
        ASSERT_TRUE(button->isVisible());
        EXPECT_EQ(button->geometry(), QRect(35, 551, 29, 29));

        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(14, 14));
        EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
        EXPECT_FALSE(form->Timer1->Enabled());
        EXPECT_FALSE(form->Timer2->Enabled());
        EXPECT_FALSE(form->MediaPlayer2->isOpen());
        EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("dorvtarh\\allah.mp3"));
        EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
        EXPECT_LT(form->MediaPlayer1->Position(), 1000) << "from its start";
        EXPECT_EQ(openFilesNamed(QStringLiteral("abcs01.mp3")), 0);
        EXPECT_EQ(form->Shape1->Left(), 330) << "the frame stays at item 3";
        pump(200);
        EXPECT_TRUE(RecordedErrors::take().isEmpty());
    }
}

TEST_F(MenuTest, ReturnWithoutMusicLeavesTheMenuSilent)
{
    SmallTree tree;
    ScopedCwd in(tree.root());
    auto form = ViewerPages::start();
    ASSERT_TRUE(QFile::remove(QDir(tree.root()).filePath(QStringLiteral("dorvtarh/allah.mp3"))));
    form->MediaPlayer1->Close();
    form->Timer1->setEnabled(true);
    form->Timer2->setEnabled(true);
    form->Notebook1->setPageIndex(pgBooks);

    QTest::mouseClick(form->SpeedButton17, Qt::LeftButton, {}, QPoint(14, 14));
    // Every step before the open is done; the open's failure is reported.
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_FALSE(form->Timer1->Enabled());
    EXPECT_FALSE(form->Timer2->Enabled());
    EXPECT_FALSE(form->MediaPlayer1->isOpen());
    EXPECT_EQ(RecordedErrors::take().size(), 1);
}

TEST_F(MenuTest, Tooltips)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();
    const struct {
        const char* what;
        QWidget* (*control)(TForm1&);
        TPage page;
        const char* tip; // nullptr: none
    } cases[] = {
        {"item 1", [](TForm1& f) -> QWidget* { return f.Image2; }, pgMenu, "نمايش نوارها همراه با متن كتاب"},
        {"item 2", [](TForm1& f) -> QWidget* { return f.Image3; }, pgMenu, nullptr},
        {"exit", [](TForm1& f) -> QWidget* { return f.SpeedButton14; }, pgMenu, "خروج از برنامه"},
        {"gallery return", [](TForm1& f) -> QWidget* { return f.SpeedButton16; }, pgGallery, "بازگشت"},
        {"books return", [](TForm1& f) -> QWidget* { return f.SpeedButton17; }, pgBooks, "بازگشت"},
        {"about return", [](TForm1& f) -> QWidget* { return f.SpeedButton18; }, pgAbout, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        form->Notebook1->setPageIndex(c.page);
        QWidget* control = c.control(*form);
        moveOver(form->Notebook1, QPoint(400, 20));
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 10000));
        moveOver(control, QPoint(5, 5));
        moveOver(control, QPoint(6, 6));
        if (c.tip) {
            EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
            EXPECT_EQ(QToolTip::text(), QString::fromUtf8(c.tip));
        } else {
            pump(1500);
            EXPECT_FALSE(QToolTip::isVisible()) << QToolTip::text().toStdString();
        }
    }
    // The about page's button carries the text but does not show it.
    EXPECT_EQ(form->SpeedButton18->Hint(), QStringLiteral("بازگشت"));
    EXPECT_FALSE(form->SpeedButton18->ShowHint());
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

// At 1024 x 768 the artwork stands at (115, 85) with black all around.
TEST_F(MenuTest, WindowShowsTheArtworkPlacedOnBlack)
{
    ScopedCwd in(discRoot());
    auto form = ViewerPages::start();  // the screen's own work area: 1024 x 768
    ASSERT_EQ(form->size(), QSize(1024, 768));
    const QImage window = shown(form.get());
    ASSERT_EQ(window.size(), QSize(1024, 768));
    const QRect page(115, 85, 800, 600);
    for (int y = 0; y < window.height(); y += 3)
        for (int x = 0; x < window.width(); x += 3)
            if (!page.contains(x, y)) {
                ASSERT_EQ(window.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
            }

    // Where no other control lies over it, the page shows the artwork as is.
    const QImage artwork = shown(form->Image1);
    for (const QRect area : {QRect(0, 0, 480, 440), QRect(600, 200, 200, 240), QRect(70, 520, 180, 80)})
        EXPECT_EQ(window.copy(area.translated(page.topLeft())), artwork.copy(area)) << "area at " << area.x() << "," << area.y();
    // The artwork itself: a light ground, not black.
    EXPECT_GT(qGray(artwork.pixel(20, 20)), 128);
    // The logo over its plain area.
    EXPECT_EQ(window.copy(QRect(495, 63, 289, 79).translated(page.topLeft())), shown(form->Image19));
}

// The program builds the pages other than the menu once the first frame is
// on screen; a click on a menu item that comes sooner builds them first.
TEST_F(MenuTest, PagesAreBuiltAfterTheFirstFrame)
{
    ScopedCwd in(discRoot());
    auto form = ViewerStart::start({.show = false});
    EXPECT_FALSE(form->pagesCreated());
    EXPECT_EQ(form->ValueListEditor1, nullptr);
    form->show();
    ASSERT_TRUE(waitUntil([&] { return form->pagesCreated(); }, 10000));
    ASSERT_NE(form->ValueListEditor2, nullptr);
    EXPECT_EQ(form->RichEdit2->parentWidget()->parentWidget(), form->Notebook1->Page(pgAbout));
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(MenuTest, AMenuClickBeforeThePagesBuildsThemFirst)
{
    ScopedCwd in(discRoot());
    auto form = ViewerStart::start({.show = false});
    // What the start queued is handled before any click can be.
    QCoreApplication::processEvents();
    // Never shown, so never painted: only the click can build the pages.
    const struct {
        TImage* TForm1::*item;
        TPage page;
    } cases[] = {{&TForm1::Image4, pgBooks}, {&TForm1::Image2, pgLessons}, {&TForm1::Image5, pgAbout}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        form->Notebook1->setPageIndex(pgMenu);
        QTest::mouseClick((*form).*c.item, Qt::LeftButton, {}, QPoint(10, 10));
        ASSERT_TRUE(form->pagesCreated());
        EXPECT_EQ(form->Notebook1->PageIndex(), c.page);
        EXPECT_EQ(RecordedErrors::take(), QStringList());
    }
    EXPECT_GT(form->ValueListEditor1->RowCount(), 2) << "the lesson list was read";
    EXPECT_EQ(RecordedErrors::take(), QStringList());
}
