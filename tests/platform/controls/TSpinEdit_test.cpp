#include "controls/TSpinEdit.h"

#include "app/exceptions.h"
#include "support/recorded_errors.h"
#include "support/event_wait.h"
#include "support/user_input.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The gallery's picture number: 1..41, flat, in a window with a second
// control to take the focus away.
class SpinEdit : public ::testing::Test {
protected:
    void SetUp() override
    {
        RecordedErrors::clear();
        auto* layout = new QVBoxLayout(&window);
        spin = new TSpinEdit;
        other = new QLineEdit;
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->setFixedSize(73, 19);
        spin->setCtl3D(false);
        spin->setColor(0xDDF4FF);
        spin->setMinValue(1);
        spin->setMaxValue(41);
        spin->setValue(1);
        spin->OnChange = [this](QObject* sender) {
            EXPECT_EQ(sender, spin);
            changes << spin->Text();
        };
        user::showActive(&window);
        spin->setFocus();
    }
    QStringList take() { return std::exchange(changes, {}); }

    QWidget window;
    TSpinEdit* spin = nullptr;
    QLineEdit* other = nullptr;
    QStringList changes;
};

TEST_F(SpinEdit, ValueIsTextAsWholeNumberElseMinValue)
{
    const struct { const char* text; int value; } cases[] = {
        {"5", 5}, {"", 1}, {"abc", 1}, {"+7", 7}, {"-3", -3}, {"50", 50}, {"5.0", 1}, {"2x", 1},
    };
    for (const auto& c : cases) {
        spin->setText(QString::fromUtf8(c.text));
        EXPECT_EQ(spin->Value(), c.value) << c.text;
    }
}

TEST_F(SpinEdit, SetValueClampsAndFiresOnlyWhenTextChanges)
{
    take();
    const struct { int set; const char* text; bool fires; } cases[] = {
        {7, "7", true}, {7, "7", false}, {50, "41", true}, {41, "41", false}, {0, "1", true}, {-9, "1", false},
    };
    for (const auto& c : cases) {
        spin->setValue(c.set);
        EXPECT_EQ(spin->Text(), QString::fromUtf8(c.text)) << c.set;
        EXPECT_EQ(take().size(), c.fires ? 1 : 0) << c.set;
    }
    spin->setText(QStringLiteral("05"));
    take();
    spin->setValue(5);  // same number, different text
    EXPECT_EQ(take(), QStringList{QStringLiteral("5")});

    spin->setMaxValue(spin->MinValue());  // equal bounds: no clamping
    spin->setValue(99);
    EXPECT_EQ(spin->Text(), QStringLiteral("99"));
}

TEST_F(SpinEdit, WritingMaxValueLeavesTheNumber)
{
    spin->setValue(8);
    take();
    spin->setMaxValue(5);
    EXPECT_EQ(spin->Value(), 8);
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(SpinEdit, ProgramSetPassesHandlerFailureToTheCaller)
{
    spin->OnChange = [](QObject*) { throw Exception(QStringLiteral("picture")); };
    EXPECT_THROW(spin->setValue(3), Exception);
    EXPECT_EQ(spin->Text(), QStringLiteral("3"));
    EXPECT_TRUE(RecordedErrors::take().isEmpty());
}

TEST_F(SpinEdit, TypingIsNotClampedAndOnlyNumberKeysType)
{
    take();
    user::key(spin, Qt::Key_A, Qt::ControlModifier);  // select all
    user::type(spin, QStringLiteral("5x 0"));
    EXPECT_EQ(spin->Text(), QStringLiteral("50"));
    EXPECT_EQ(spin->Value(), 50);
    EXPECT_EQ(take(), (QStringList{QStringLiteral("5"), QStringLiteral("50")}));
    user::key(spin, Qt::Key_Backspace);
    user::type(spin, QStringLiteral("+-") + QLocale::system().decimalPoint());
    EXPECT_EQ(spin->Text(), QStringLiteral("5+-") + QLocale::system().decimalPoint());
    EXPECT_EQ(take().size(), 4);
}

TEST_F(SpinEdit, PastedTextIsTakenAsItStands)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("abc"));
    take();
    user::key(spin, Qt::Key_A, Qt::ControlModifier);
    user::key(spin, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(spin->Text(), QStringLiteral("abc"));
    EXPECT_EQ(spin->Value(), 1);
    EXPECT_EQ(take(), QStringList{QStringLiteral("abc")});
}

TEST_F(SpinEdit, LosingFocusClampsANumberOutsideTheRange)
{
    const struct { const char* text; const char* after; bool fires; } cases[] = {
        {"50", "41", true}, {"0", "1", true}, {"", "", false}, {"12", "12", false}, {"abc", "abc", false},
    };
    for (const auto& c : cases) {
        spin->setFocus();
        spin->setText(QString::fromUtf8(c.text));
        take();
        other->setFocus();
        EXPECT_EQ(spin->Text(), QString::fromUtf8(c.after)) << c.text;
        EXPECT_EQ(take().size(), c.fires ? 1 : 0) << c.text;
    }
}

TEST_F(SpinEdit, AnotherWindowTakingOverDoesNotClamp)
{
    spin->setText(QStringLiteral("50"));
    take();
    QWidget box;
    box.resize(100, 50);
    user::showActive(&box);
    EXPECT_FALSE(spin->hasFocus());
    EXPECT_EQ(spin->Text(), QStringLiteral("50"));
    EXPECT_TRUE(take().isEmpty());
}

TEST_F(SpinEdit, UpAndDownKeysStepByOneWithinTheRange)
{
    spin->setValue(40);
    take();
    user::key(spin, Qt::Key_Up);
    user::key(spin, Qt::Key_Up);  // at 41 already: no change, no event
    user::key(spin, Qt::Key_Down);
    EXPECT_EQ(take(), (QStringList{QStringLiteral("41"), QStringLiteral("40")}));
    spin->setText(QString());  // reads as 1
    take();
    user::key(spin, Qt::Key_Up);
    EXPECT_EQ(take(), QStringList{QStringLiteral("2")});
}

TEST_F(SpinEdit, ArrowButtonsStepOnPressAndRepeatWhileHeld)
{
    other->setFocus();
    take();
    user::click(spin, spin->upButtonRect().center());
    EXPECT_TRUE(spin->hasFocus());
    user::click(spin, spin->upButtonRect().center());
    user::click(spin, spin->downButtonRect().center());
    EXPECT_EQ(take(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("2")}));

    user::press(spin, spin->upButtonRect().center());
    EXPECT_EQ(spin->Value(), 3);  // the press steps at once
    EXPECT_TRUE(QTest::qWaitFor([this] { return spin->Value() >= 6; }, 20000));
    user::release(spin, spin->upButtonRect().center());
    const int released = spin->Value();
    pump(500);
    EXPECT_EQ(spin->Value(), released);
    EXPECT_EQ(take().size(), released - 2);
}

TEST_F(SpinEdit, HeldButtonRepeatsOnlyWhileThePointerIsOnIt)
{
    user::press(spin, spin->upButtonRect().center());
    user::move(spin, QPoint(5, 5));  // off the button, still held
    pump(800);
    EXPECT_EQ(spin->Value(), 2);
    user::move(spin, spin->upButtonRect().center());
    EXPECT_TRUE(QTest::qWaitFor([this] { return spin->Value() >= 3; }, 20000));
    user::release(spin, spin->upButtonRect().center());
}

TEST_F(SpinEdit, UserChangeFailureIsShownAndTheBoxGoesOn)
{
    spin->OnChange = [](QObject*) { throw Exception(QStringLiteral("Cannot open file")); };
    user::key(spin, Qt::Key_Up);
    user::type(spin, QStringLiteral("7"));
    EXPECT_EQ(RecordedErrors::take().size(), 2);
    EXPECT_EQ(spin->Text(), QStringLiteral("27"));
}

TEST_F(SpinEdit, FlatBoxPaintsItsColourAndBorder)
{
    const QImage image = spin->grab().toImage();
    EXPECT_EQ(image.pixel(0, 10), toQColor(clWindowFrame).rgb());
    EXPECT_EQ(image.pixel(spin->width() / 2, 2), QColor(255, 244, 221).rgb());
}

}  // namespace
