// The viewer as a screen reader meets it through Qt's accessibility: on
// every page every control that can be reached or pressed has a role and a
// name (in the user's language), only the page on show is in the tree and it bears the page's
// title, the "press" action opens a page as a click does, and the values
// read as the page shows them.
#include "viewer_forms.h"

#include "startup/translation.h"
#include "viewer/KeyHelpPanel.h"
#include "viewer/key_list.h"
#include "viewer/lessons.h"
#include "viewer/page_access.h"
#include "support/recorded_errors.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QPlainTextEdit>
#include <QTranslator>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

using namespace ViewerForms;

namespace {

// Under the tests' locale, in English (the sources of the translations).
const QString kPageTitle[] = {
    QStringLiteral("Menu"), QStringLiteral("Lessons"), QStringLiteral("Gallery"), QStringLiteral("Books"),
    QStringLiteral("About"),
};

QAccessibleInterface* of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

void walk(QAccessibleInterface* iface, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(iface);
    for (int i = 0; i < iface->childCount(); ++i)
        walk(iface->child(i), visit);
}

// The parts Qt's own text view exposes (its scroll bars, shown or not).
bool insideScrollArea(const QWidget* widget)
{
    for (const QWidget* w = widget->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(w))
            return true;
    return false;
}

bool pressable(QAccessibleInterface* iface)
{
    QAccessibleActionInterface* actions = iface->actionInterface();
    return actions && actions->actionNames().contains(QAccessibleActionInterface::pressAction());
}

void press(QObject* control)
{
    of(control)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

struct ViewerAccess : ::testing::Test {
    void SetUp() override
    {
        RecordedErrors::clear();
        form = ViewerPages::start();
    }
    void TearDown() override { EXPECT_EQ(RecordedErrors::take(), QStringList()) << "the sample disc is whole"; }

    // Into a page by the "press" action on its menu item, as a screen reader presses it.
    void enter(int page)
    {
        TImage* items[] = {form->Image2, form->Image3, form->Image4, form->Image5};
        press(items[page - 1]);
        ASSERT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == page; }, 10000));
    }

    ScopedCwd in {discRoot()};
    std::unique_ptr<TForm1> form;
};

}

TEST_F(ViewerAccess, OnEveryPageEveryControlHasARoleAndAName)
{
    TSpeedButton* returns[] = {nullptr, form->SpeedButton15, form->SpeedButton16, form->SpeedButton17,
                               form->SpeedButton18};
    for (int page = pgMenu; page <= pgAbout; ++page) {
        SCOPED_TRACE(page);
        if (page != pgMenu)
            enter(page);
        QStringList panes;
        int controls = 0;
        walk(of(form.get()), [&](QAccessibleInterface* iface) {
            auto* widget = qobject_cast<QWidget*>(iface->object());
            EXPECT_TRUE(!widget || widget->isVisible() || insideScrollArea(widget))
                << "hidden in the tree: " << typeid(*widget).name();
            if (iface->role() == QAccessible::Pane)
                panes << iface->text(QAccessible::Name);
            if (!iface->state().focusable && !pressable(iface))
                return;
            ++controls;
            EXPECT_NE(iface->role(), QAccessible::Client);
            EXPECT_NE(iface->role(), QAccessible::NoRole);
            EXPECT_FALSE(iface->text(QAccessible::Name).trimmed().isEmpty())
                << "role " << iface->role() << (widget ? typeid(*widget).name() : " (a cell)");
        });
        EXPECT_EQ(panes, QStringList{kPageTitle[page]});
        EXPECT_GE(controls, 3);
        // Back by the "press" action on the return button.
        if (page != pgMenu) {
            press(returns[page]);
            ASSERT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == pgMenu; }, 10000));
            EXPECT_EQ(form->MediaPlayer1->Mode(), mpPlaying) << "the menu's music again";
        }
    }
}

TEST_F(ViewerAccess, TheValuesReadAsThePageShowsThem)
{
    // A lesson chosen through the table: the bar and the gauge read the
    // player's time text, elapsed of total, as the labels show it.
    enter(pgLessons);
    QAccessibleTableInterface* lessons = of(form->ValueListEditor1)->tableInterface();
    ASSERT_TRUE(lessons);
    EXPECT_EQ(lessons->rowCount(), form->ValueListEditor1->RowCount() - 1);
    EXPECT_EQ(lessons->cellAt(1, 1)->text(QAccessible::Name), form->ValueListEditor1->Cells(1, 2));
    ASSERT_TRUE(lessons->selectRow(1));
    ASSERT_TRUE(waitUntil([&] { return form->MediaPlayer2->isOpen() && form->Timer1->Enabled(); }, 10000));
    EXPECT_EQ(form->Label6->Caption(), form->ValueListEditor1->Cells(1, 2));
    ASSERT_TRUE(waitUntil([&] { return form->Label4->Caption() != QStringLiteral("00"); }, 10000)) << "a tick";
    const int length = form->MediaPlayer2->TrackLength(1);
    const QString total = LessonTime::minutesText(length) + LessonTime::secondsText(length);
    const QString said = of(form->TrackBar2)->text(QAccessible::Description);
    EXPECT_TRUE(said.endsWith(QStringLiteral(" of ") + total)) << said.toStdString();
    EXPECT_TRUE(said.startsWith(form->Label3->Caption() + form->Label4->Caption())) << said.toStdString();
    EXPECT_EQ(of(form->Gauge2)->text(QAccessible::Description),
              QStringLiteral("%1%, ").arg(form->Gauge2->PercentDone()) + said);
    EXPECT_EQ(of(form->Gauge2)->valueInterface(), nullptr) << "a gauge offers no value to set";
    // The bar's value is the time its thumb stands for, in its name (Qt's
    // AT-SPI bridge has no value text); no number in milliseconds.
    EXPECT_EQ(of(form->TrackBar2)->valueInterface(), nullptr);
    const int at = form->TrackBar2->Position();
    EXPECT_EQ(of(form->TrackBar2)->text(QAccessible::Name),
              QStringLiteral("Playback position ") + LessonTime::minutesText(at) + LessonTime::secondsText(at));
    // The seam for the lesson's speed: the description with a speed's text.
    EXPECT_EQ(PageAccess::lessonTimeDescription(*form, QStringLiteral("×1.25")), said + QStringLiteral(", speed ×1.25"));
    EXPECT_EQ(of(form->SpeedButton23)->text(QAccessible::Description), QStringLiteral("Seek:"));
    press(form->SpeedButton15);
    ASSERT_TRUE(waitUntil([&] { return form->Notebook1->PageIndex() == pgMenu; }, 10000));

    // The gallery's picture number, moved by the next button's "press".
    enter(pgGallery);
    press(form->SpeedButton3);
    press(form->SpeedButton4);
    ASSERT_TRUE(waitUntil([&] { return form->SpinEdit3->Value() == 2; }, 10000));
    EXPECT_EQ(of(form->SpinEdit3)->valueInterface()->currentValue().toInt(), 2);
    EXPECT_EQ(of(form->SpinEdit3)->text(QAccessible::Name), QStringLiteral("Picture number"));
}

TEST_F(ViewerAccess, ABookIsReadWholeAndByLineAndWord)
{
    enter(pgBooks);
    ASSERT_TRUE(of(form->ValueListEditor2)->tableInterface()->selectRow(0));
    ASSERT_TRUE(waitUntil([&] { return !form->RichEdit1->Text().trimmed().isEmpty(); }, 10000));
    QAccessibleInterface* view = of(form->RichEdit1);
    EXPECT_EQ(view->role(), QAccessible::EditableText);
    EXPECT_EQ(view->text(QAccessible::Name), QStringLiteral("Book text"));
    QAccessibleTextInterface* text = view->textInterface();
    ASSERT_TRUE(text);
    const QString book = form->RichEdit1->Text();
    ASSERT_EQ(text->characterCount(), book.size());
    EXPECT_EQ(text->text(0, text->characterCount()), book);

    // The first word, and the first line, as a reader moves by them.
    const qsizetype firstSpace = book.indexOf(u' ');
    ASSERT_GT(firstSpace, 0);
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(0, QAccessible::WordBoundary, &start, &end).trimmed(), book.left(firstSpace));
    EXPECT_EQ(start, 0);
    const QString line = text->textAtOffset(0, QAccessible::LineBoundary, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_GT(end, firstSpace);
    EXPECT_TRUE(book.startsWith(line.trimmed())) << line.toStdString();
    const QString next = text->textAtOffset(end, QAccessible::LineBoundary, &start, &end);
    EXPECT_FALSE(next.trimmed().isEmpty()) << "a second line";
}

// Under a Persian locale every accessible text is Persian, from the translation.
TEST(ViewerAccessPersian, TheNamesComeFromTheTranslation)
{
    ASSERT_TRUE(Startup::installTranslation(QLocale(QLocale::Persian, QLocale::Iran)));
    struct Uninstall {
        ~Uninstall()
        {
            for (QTranslator* t : QCoreApplication::instance()->findChildren<QTranslator*>())
                if (t->language().startsWith(QLatin1String("fa"))) {
                    QCoreApplication::removeTranslator(t);
                    delete t;
                }
        }
    } uninstall;
    RecordedErrors::clear();
    ScopedCwd in {discRoot()};
    std::unique_ptr<TForm1> form = ViewerPages::start();
    EXPECT_EQ(of(form->Notebook1->Page(pgBooks))->text(QAccessible::Name), QStringLiteral("کتاب"));
    EXPECT_EQ(of(form->Image4)->text(QAccessible::Name), QStringLiteral("کتاب"));
    EXPECT_TRUE(of(form->TrackBar2)->text(QAccessible::Name).startsWith(QStringLiteral("موقعیت پخش ")));
    EXPECT_EQ(of(form->RichEdit1)->text(QAccessible::Name), QStringLiteral("متن کتاب"));
    EXPECT_TRUE(PageAccess::lessonTimeDescription(*form, {}).contains(QStringLiteral(" از ")));
    for (const KeyList::Row& row : KeyList::rows())
        EXPECT_TRUE(row.meaning.front().script() == QChar::Script_Arabic) << row.meaning.toStdString();
    auto* panel = KeyHelpPanel::of(form.get());
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->text()->accessibleName(), QStringLiteral("کلیدها"));
    EXPECT_EQ(RecordedErrors::take(), QStringList());
}
