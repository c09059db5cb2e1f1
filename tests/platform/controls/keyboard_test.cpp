// The controls by keys alone: a speed button or a picture given the focus is
// pressed by Enter or Space, and the focus ring shows only once a key that
// moves the focus has been used in the window.
#include "app/exceptions.h"
#include "controls/FocusRing.h"
#include "controls/TImage.h"
#include "controls/TPanel.h"
#include "controls/TSpeedButton.h"
#include "pixels.h"
#include "support/event_wait.h"
#include "support/recorded_errors.h"
#include "support/user_input.h"

#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const QColor kAreaColour(255, 244, 221);
const QRgb kGround = rgb(30, 60, 200);

// A window with a text box (which takes the focus on a click, as the pages'
// boxes do), two speed buttons and a picture reached by Tab, and the ring.
struct KeysWindow {
    TPanel ground;
    QLineEdit* box = new QLineEdit(&ground);
    TSpeedButton* first = new TSpeedButton(&ground);
    TSpeedButton* second = new TSpeedButton(&ground);
    TImage* picture = new TImage(&ground);
    int firstClicks = 0;
    int secondClicks = 0;
    int pictureClicks = 0;

    KeysWindow()
    {
        ground.setBounds(100, 100, 200, 120);
        ground.setBevelOuter(bvNone);
        ground.setColor(0xC83C1E);
        box->setGeometry(10, 10, 80, 20);
        first->setBounds(20, 50, 29, 29);
        first->setFlat(true);
        first->setHint(QStringLiteral("بازگشت"));
        first->setShowHint(true);
        second->setBounds(80, 50, 29, 29);
        second->setFlat(true);
        picture->setBounds(140, 50, 40, 40);
        for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(picture)})
            w->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(box, first);
        QWidget::setTabOrder(first, second);
        QWidget::setTabOrder(second, picture);
        first->OnClick = [this](QObject*) { ++firstClicks; };
        second->OnClick = [this](QObject*) { ++secondClicks; };
        picture->OnClick = [this](QObject*) { ++pictureClicks; };
        FocusRing::attach(&ground);
        FocusRing::setColour(&ground, kAreaColour);
        user::showActive(&ground);
        box->setFocus();
    }
    FocusRing* ring() const { return FocusRing::of(&ground); }
    bool ringAround(QWidget* w) const { return ring()->isVisible() && ring()->target() == w; }
};

}

TEST(KeyboardPress, EnterOrSpaceAloneClicksTheFocusedButtonOrPicture)
{
    const struct {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int clicks;
    } cases[] = {
        {"Enter", Qt::Key_Return, {}, 1},
        {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 1},
        {"Space", Qt::Key_Space, {}, 1},
        {"Alt+Enter is the window's", Qt::Key_Return, Qt::AltModifier, 0},
        {"Ctrl+Space", Qt::Key_Space, Qt::ControlModifier, 0},
        {"a letter", Qt::Key_A, {}, 0},
    };
    for (const auto& c : cases) {
        KeysWindow w;
        w.second->setFocus(Qt::TabFocusReason);
        user::key(w.second, c.key, c.modifiers);
        w.picture->setFocus(Qt::TabFocusReason);
        user::key(w.picture, c.key, c.modifiers);
        EXPECT_EQ(w.secondClicks, c.clicks) << c.name;
        EXPECT_EQ(w.pictureClicks, c.clicks) << c.name;
        EXPECT_EQ(w.firstClicks, 0) << c.name;
    }
}

TEST(KeyboardPress, SpaceShowsTheButtonPressedUntilItIsLetGo)
{
    KeysWindow w;
    w.first->setFocus(Qt::TabFocusReason);
    const QRect edge(20, 50, 29, 29);
    EXPECT_EQ(coloursIn(grabbed(&w.ground), edge.adjusted(0, 0, -1, -1)).size(), 1u) << "flat: nothing of its own";
    QTest::keyPress(w.ground.windowHandle(), Qt::Key_Space);
    EXPECT_TRUE(w.first->isPressed());
    const QImage pressed = grabbed(&w.ground);
    EXPECT_LT(qGray(pressed.pixel(edge.topLeft())), qGray(pressed.pixel(edge.bottomRight()))) << "sunken";
    EXPECT_EQ(w.firstClicks, 0) << "Space clicks when let go";
    QTest::keyRelease(w.ground.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(w.first->isPressed());
    EXPECT_EQ(w.firstClicks, 1);

    // Held while the focus moves on: nothing is pressed.
    QTest::keyPress(w.ground.windowHandle(), Qt::Key_Space);
    w.second->setFocus(Qt::TabFocusReason);
    QTest::keyRelease(w.ground.windowHandle(), Qt::Key_Space);
    EXPECT_FALSE(w.first->isPressed());
    EXPECT_EQ(w.firstClicks, 1);
    EXPECT_EQ(w.secondClicks, 0);
}

TEST(KeyboardPress, AFailureIsShownAndAClickKeepsTheFocusWhereItWas)
{
    KeysWindow w;
    RecordedErrors::clear();
    w.first->OnClick = [](QObject*) { throw EMCIDeviceError("No MCI device open"); };
    w.first->setFocus(Qt::TabFocusReason);
    user::key(w.first, Qt::Key_Return);
    EXPECT_EQ(RecordedErrors::take(), QStringList{"No MCI device open"});

    // Reached by Tab only: a click on a button or a picture leaves the focus
    // in the text box (which checks its number when it loses it).
    w.box->setFocus(Qt::MouseFocusReason);
    user::click(w.second, QPoint(5, 5));
    user::click(w.picture, QPoint(5, 5));
    EXPECT_TRUE(w.box->hasFocus());
    EXPECT_EQ(w.secondClicks, 1);
    EXPECT_EQ(w.pictureClicks, 1);
}

TEST(FocusRing, ShownOnlyOnceAKeyMovesTheFocus)
{
    const struct {
        const char* name;
        Qt::Key key;
        bool shows;
    } cases[] = {
        {"Tab", Qt::Key_Tab, true},
        {"an arrow", Qt::Key_Down, true},
        {"End", Qt::Key_End, true},
        {"a letter typed", Qt::Key_A, false},
        {"Enter", Qt::Key_Return, false},
        {"Escape", Qt::Key_Escape, false},
    };
    for (const auto& c : cases) {
        KeysWindow w;
        // The mouse alone: clicks, the focus set by a click, never a ring.
        user::click(w.first, QPoint(5, 5));
        user::click(w.box, QPoint(5, 5));
        EXPECT_TRUE(w.box->hasFocus()) << c.name;
        EXPECT_FALSE(w.ring()->isVisible()) << c.name;
        EXPECT_FALSE(w.ring()->cuesShown()) << c.name;
        user::key(w.box, c.key);
        EXPECT_TRUE(waitUntil([&] { return w.ring()->isVisible(); }, c.shows ? 2000 : 200) == c.shows) << c.name;
        EXPECT_EQ(w.ring()->cuesShown(), c.shows) << c.name;
    }
}

TEST(FocusRing, StandsAroundTheFocusInTheAreasColourAndFollowsIt)
{
    KeysWindow w;
    const QRect bounds = w.first->geometry();
    const QImage before = grabbed(&w.ground);
    user::key(w.box, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return w.ringAround(w.first); }, 2000));
    // Dark, the area's colour twice, dark: just outside the button.
    const QImage image = grabbed(&w.ground);
    const int y = bounds.center().y();
    EXPECT_EQ(image.pixel(bounds.left() - 4, y), rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(bounds.left() - 3, y), kAreaColour.rgb());
    EXPECT_EQ(image.pixel(bounds.left() - 2, y), kAreaColour.rgb());
    EXPECT_EQ(image.pixel(bounds.left() - 1, y), rgb(0, 0, 0));
    EXPECT_EQ(image.pixel(bounds.left() - 5, y), kGround) << "nothing further out";
    EXPECT_EQ(image.copy(bounds), before.copy(bounds)) << "the button itself untouched";

    user::key(w.first, Qt::Key_Tab);
    EXPECT_TRUE(w.ringAround(w.second));
    user::key(w.second, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(w.ringAround(w.first));
    // A control that leaves the screen hands the focus on, and the ring goes along.
    w.first->hide();
    ASSERT_NE(w.ground.focusWidget(), w.first);
    EXPECT_TRUE(w.ringAround(w.ground.focusWidget()));
}

TEST(FocusRing, AHintIsShownAsTheFocusArrivesByKey)
{
    KeysWindow w;
    QToolTip::hideText();
    user::key(w.box, Qt::Key_Tab);
    ASSERT_TRUE(waitUntil([&] { return w.ringAround(w.first); }, 2000));
    EXPECT_TRUE(waitUntil([] { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), QStringLiteral("بازگشت"));
    // The next control has no hint: the tip goes with the key.
    user::key(w.first, Qt::Key_Tab);
    EXPECT_TRUE(waitUntil([] { return !QToolTip::isVisible(); }, 2000));
    QToolTip::hideText();
}
