// The viewer by keys alone, the keys entering through the window as the
// window system delivers them: the menu's items and exit button by Tab and
// the arrows, each showing what the mouse shows over it; Enter or Space
// opens a page, Escape returns; F1 shows the keys and closes them; every page's buttons after its own controls
// in the tab order; and a mouse user sees nothing of it.
#include "viewer_forms.h"

#include "content/content.h"
#include "viewer/KeyHelpPanel.h"
#include "viewer/key_list.h"
#include "controls/FocusRing.h"
#include "support/recorded_errors.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <vector>

using namespace ViewerForms;

namespace {

struct ViewerKeys : ::testing::Test {
    void SetUp() override
    {
        RecordedErrors::clear();
        QToolTip::hideText();
        form = ViewerPages::start();
        ASSERT_TRUE(waitUntil([&] { return form->isActiveWindow(); }, 5000));
    }
    void TearDown() override
    {
        QToolTip::hideText();
        EXPECT_EQ(RecordedErrors::take(), QStringList()) << "the sample disc is whole";
    }

    void key(Qt::Key k, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(form->windowHandle(), k, modifiers);
    }
    QWidget* focus() const { return form->focusWidget(); }
    FocusRing* ring() const { return FocusRing::of(form.get()); }
    bool ringAround(QWidget* w) const
    {
        return waitUntil([&] { return ring()->isVisible() && ring()->target() == w; }, 2000);
    }
    // From the menu, by keys: the arrows to the item, then Enter.
    void enterByKeys(TImage* item)
    {
        for (int i = 0; i < 5 && focus() != item; ++i)
            key(Qt::Key_Left);
        ASSERT_EQ(focus(), item);
        key(Qt::Key_Return);
    }
    TImage* itemFor(int page) const
    {
        TImage* items[] = {form->Image2, form->Image3, form->Image4, form->Image5};
        return items[page - 1];
    }

    ScopedCwd in {discRoot()};
    std::unique_ptr<TForm1> form;
};

// What the caption strip shows with a caption picture loaded, as its own view draws it.
QImage captionAsDrawn(const QString& path)
{
    TImage view;
    view.setBounds(0, 0, 286, 33);
    Content::loadPicture(view, path);
    return view.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
QImage shown(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}

TEST_F(ViewerKeys, OnTheMenuKeysMoveAlongTheItemsAndShowWhatTheMouseShows)
{
    // Before any key: the start as specified, the focus drawn nowhere.
    EXPECT_EQ(form->Shape1->Left(), 519);
    EXPECT_TRUE(form->Image6->Picture().Empty());
    EXPECT_FALSE(ring()->isVisible());

    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget* to;
        int frameLeft;  // where the frame stands after the key (the exit button leaves it)
        const char* caption;
    } steps[] = {
        {Qt::Key_Tab, {}, form->Image3, 423, "dorvtarh\\m02.jpg"},
        {Qt::Key_Left, {}, form->Image4, 330, "dorvtarh\\m03.jpg"},
        {Qt::Key_Down, {}, form->Image5, 231, "dorvtarh\\m04.jpg"},
        {Qt::Key_Left, {}, form->SpeedButton14, 231, "dorvtarh\\m04.jpg"},
        {Qt::Key_Left, {}, form->Image2, 519, "dorvtarh\\m01.jpg"},  // round
        {Qt::Key_Right, {}, form->SpeedButton14, 519, "dorvtarh\\m01.jpg"},
        {Qt::Key_Up, {}, form->Image5, 231, "dorvtarh\\m04.jpg"},
        {Qt::Key_Tab, Qt::ShiftModifier, form->Image4, 330, "dorvtarh\\m03.jpg"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.caption);
        key(step.key, step.modifiers);
        QWidget* to = step.to;
        EXPECT_EQ(focus(), to);
        EXPECT_TRUE(ringAround(to));
        EXPECT_EQ(form->Shape1->Left(), step.frameLeft);
        EXPECT_EQ(shown(form->Image6), captionAsDrawn(QString::fromLatin1(step.caption)));
    }
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu) << "moving opens nothing";
}

TEST_F(ViewerKeys, AnItemReachedByKeyShowsItsTooltipText)
{
    const struct {
        Qt::Key key;
        QString tip;
    } steps[] = {
        {Qt::Key_Right, QStringLiteral("خروج از برنامه")},
        {Qt::Key_Right, QString()},  // item 4 has no tooltip
        {Qt::Key_Down, QStringLiteral("خروج از برنامه")},
        {Qt::Key_Down, QStringLiteral("نمايش نوارها همراه با متن كتاب")},
    };
    for (const auto& step : steps) {
        key(step.key);
        if (step.tip.isEmpty()) {
            EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }, 2000));
            continue;
        }
        EXPECT_TRUE(waitUntil([&] { return QToolTip::isVisible() && QToolTip::text() == step.tip; }, 2000))
            << step.tip.toStdString();
    }
}

TEST_F(ViewerKeys, EnterOrSpaceOpensEachPageAndEscapeReturnsAsTheReturnButtonDoes)
{
    const struct {
        int page;
        Qt::Key opens;
        QWidget* first;  // where the focus lands: the page's first control
    } pages[] = {
        {pgLessons, Qt::Key_Return, form->ValueListEditor1},
        {pgGallery, Qt::Key_Space, form->SpinEdit3},
        {pgBooks, Qt::Key_Enter, form->ValueListEditor2},
        {pgAbout, Qt::Key_Space, form->RichEdit2},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        TImage* item = itemFor(p.page);
        while (focus() != item)
            key(Qt::Key_Tab);
        key(p.opens, p.opens == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        ASSERT_EQ(form->Notebook1->PageIndex(), p.page);
        EXPECT_FALSE(form->MediaPlayer1->FileName() == QStringLiteral("dorvtarh\\allah.mp3")
                     && form->MediaPlayer1->isOpen()) << "the menu's music stops";
        EXPECT_EQ(focus(), p.first);
        // Escape from the control with the focus: none of them keeps it.
        key(Qt::Key_Escape);
        ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
        EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("dorvtarh\\allah.mp3"));
        EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
        EXPECT_EQ(focus(), form->Image2) << "the menu's first item";
    }
    // On the menu Escape does nothing, and the exit wants a deliberate press.
    key(Qt::Key_Escape);
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying);
}

TEST_F(ViewerKeys, TabReachesEveryButtonAfterThePagesOwnControls)
{
    using Chain = std::vector<QWidget*>;
    const struct {
        int page;
        Chain chain;
    } pages[] = {
        {pgMenu, {form->Image2, form->Image3, form->Image4, form->Image5,
                  form->SpeedButton14}},
        {pgLessons, {form->ValueListEditor1, form->TrackBar2, form->SpeedButton13,
                     form->SpeedButton12, form->SpeedButton23, form->SpeedButton15}},
        {pgGallery, {form->SpinEdit3, form->SpinEdit4, form->TrackBar1, form->SpeedButton3,
                     form->SpeedButton8, form->SpeedButton9, form->SpeedButton4,
                     form->SpeedButton5, form->SpeedButton10, form->SpeedButton11,
                     form->SpeedButton16}},
        {pgBooks, {form->ValueListEditor2, form->RichEdit1, form->SpeedButton17}},
        {pgAbout, {form->RichEdit2, form->SpeedButton19, form->SpeedButton20,
                   form->SpeedButton21, form->SpeedButton18}},
    };
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        if (p.page != pgMenu)
            enterByKeys(itemFor(p.page));
        ASSERT_EQ(form->Notebook1->PageIndex(), p.page);
        QWidget* start = focus();
        EXPECT_EQ(start, p.chain.front());
        for (size_t i = 1; i <= p.chain.size(); ++i) {
            key(Qt::Key_Tab);
            EXPECT_EQ(focus(), p.chain[i % p.chain.size()]) << "Tab " << i;
        }
        key(Qt::Key_Tab, Qt::ShiftModifier);
        EXPECT_EQ(focus(), p.chain.back()) << "Shift+Tab goes back round";
        key(Qt::Key_Escape);
        // On the menu Tab goes round to the first item again.
        while (focus() != form->Image2)
            key(Qt::Key_Tab);
    }
}

TEST_F(ViewerKeys, EveryButtonIsPressedByItsKey)
{
    // About: the second text's button, then the return button, by Enter.
    enterByKeys(form->Image5);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), form->SpeedButton20);
    key(Qt::Key_Return);
    EXPECT_FALSE(form->RichEdit2->Text().trimmed().isEmpty()) << "a text shown";
    const QString second = form->RichEdit2->Text();
    key(Qt::Key_Tab, Qt::ShiftModifier);
    key(Qt::Key_Space);
    EXPECT_NE(form->RichEdit2->Text(), second) << "the first text";
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), form->SpeedButton18);
    key(Qt::Key_Return);
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);

    // Lessons: the mode button switches the bar's mode.
    enterByKeys(form->Image2);
    while (focus() != form->SpeedButton23)
        key(Qt::Key_Tab);
    key(Qt::Key_Space);
    EXPECT_EQ(form->Label5->Caption(), QStringLiteral("Position:"));
    key(Qt::Key_Escape);

    // Gallery: picture mode, then next: picture 2 with the wipe.
    enterByKeys(form->Image3);
    while (focus() != form->SpeedButton3)
        key(Qt::Key_Tab);
    key(Qt::Key_Return);
    EXPECT_FALSE(form->Panel7->Visible());
    EXPECT_FALSE(form->Image21->Picture().Empty());
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    key(Qt::Key_Tab);
    ASSERT_EQ(focus(), form->SpeedButton4);
    key(Qt::Key_Return);
    EXPECT_EQ(form->SpinEdit3->Value(), 2);
    key(Qt::Key_Escape);
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
}

TEST_F(ViewerKeys, AMouseUserSeesNothingOfIt)
{
    const auto click = [&](QWidget* w, QPoint at) {
        QTest::mouseMove(form->windowHandle(), w->mapTo(form.get(), at));
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, w->mapTo(form.get(), at));
    };
    // Into the lessons by item 1 (pointed at on the way), a row clicked (the
    // list takes the focus), back by the return button.
    click(form->Image2, QPoint(10, 10));
    ASSERT_EQ(form->Notebook1->PageIndex(), pgLessons);
    EXPECT_EQ(form->Shape1->Left(), 519);
    const QImage caption = shown(form->Image6);
    click(form->ValueListEditor1, form->ValueListEditor1->cellRect(1, 2).center());
    EXPECT_TRUE(form->ValueListEditor1->hasFocus());
    click(form->SpeedButton15, QPoint(5, 5));
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    // The focus went to the menu's first item, which shows nothing of it.
    EXPECT_EQ(focus(), form->Image2);
    EXPECT_FALSE(ring()->isVisible());
    // Pointing at item 3, out through the return button of the books: the
    // frame and the caption stay with the item last pointed at, though the
    // focus comes back to item 1.
    QTest::mouseMove(form->windowHandle(), form->Image4->mapTo(form.get(), QPoint(10, 10)));
    const QImage third = shown(form->Image6);
    EXPECT_NE(third, caption);
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, form->Image4->mapTo(form.get(), QPoint(10, 10)));
    ASSERT_EQ(form->Notebook1->PageIndex(), pgBooks);
    EXPECT_TRUE(form->ValueListEditor2->hasFocus());
    click(form->SpeedButton17, QPoint(5, 5));
    ASSERT_EQ(form->Notebook1->PageIndex(), pgMenu);
    EXPECT_EQ(focus(), form->Image2);
    EXPECT_EQ(form->Shape1->Left(), 330);
    EXPECT_EQ(shown(form->Image6), third);
    EXPECT_FALSE(ring()->isVisible());

    // The gallery: a click on a button leaves the focus in the number box on
    // top (which checks its number when it loses the focus).
    click(form->Image3, QPoint(10, 10));
    click(form->SpinEdit4, QPoint(10, 5));
    ASSERT_TRUE(form->SpinEdit4->hasFocus());
    click(form->SpeedButton3, QPoint(5, 5));
    EXPECT_TRUE(form->SpinEdit4->hasFocus());
    EXPECT_FALSE(ring()->isVisible());
    EXPECT_FALSE(ring()->cuesShown());
}

// F1 on a page with a lesson playing: the list of keys over it, its text
// focused; Escape closes it (the page stays), and so does F1 again; the focus
// goes back where it was and the lesson plays on.
TEST_F(ViewerKeys, F1ShowsTheKeysAndClosesThemChangingNothingElse)
{
    enterByKeys(form->Image2);
    ASSERT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == pgLessons; }, 10000));
    ASSERT_EQ(focus(), form->ValueListEditor1);
    key(Qt::Key_Down);
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->Mode() == mpPlaying; }, 10000));
    const int row = form->ValueListEditor1->Row();
    auto* panel = KeyHelpPanel::of(form.get());
    ASSERT_TRUE(panel);
    for (Qt::Key close : {Qt::Key_Escape, Qt::Key_F1}) {
        SCOPED_TRACE(close);
        key(Qt::Key_F1);
        ASSERT_TRUE(waitUntil([&] { return panel->isVisible() && focus() == panel->text(); }, 2000));
        EXPECT_TRUE(form->rect().contains(panel->geometry()));
        const QString listed = panel->text()->toPlainText();
        for (const KeyList::Row& r : KeyList::rows())
            EXPECT_TRUE(listed.contains(r.keys + QChar(0x2069) + QStringLiteral(": ") + r.meaning)) << r.keys.toStdString();
        // Tab stays in the list; the arrows move through it.
        key(Qt::Key_Tab);
        EXPECT_EQ(focus(), panel->text());
        key(Qt::Key_Down);
        EXPECT_GT(panel->text()->textCursor().blockNumber(), 0);
        key(close);
        ASSERT_TRUE(waitUntil([&] { return !panel->isVisible(); }, 2000));
        EXPECT_EQ(focus(), form->ValueListEditor1);
        EXPECT_EQ(form->Notebook1->PageIndex(), pgLessons);
        EXPECT_EQ(form->ValueListEditor1->Row(), row);
        EXPECT_EQ(form->MediaPlayer2->Mode(), mpPlaying);
    }
    // On the menu too.
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == pgMenu; }, 10000));
    key(Qt::Key_F1);
    ASSERT_TRUE(waitUntil([&] { return panel->isVisible(); }, 2000));
    key(Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !panel->isVisible(); }, 2000));
    EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
}
