// The controls as a screen reader meets them: the interface each one gets
// through Qt's accessibility (role, name, value, state, actions) and the
// tree of what is on show. (The events they send reach only a platform
// bridge; the AT-SPI test hears them.)
#include "accessibility/accessible_controls.h"
#include "accessibility/accessible_text.h"
#include "app/exceptions.h"
#include "controls/FocusRing.h"
#include "controls/TEdit.h"
#include "controls/TGauge.h"
#include "controls/TImage.h"
#include "controls/TLabel.h"
#include "controls/TNotebook.h"
#include "controls/TPanel.h"
#include "controls/TSpeedButton.h"
#include "controls/TSpinEdit.h"
#include "controls/TTrackBar.h"
#include "controls/TValueListEditor.h"
#include "support/event_wait.h"
#include "support/recorded_errors.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Before the first control: Qt keeps the interface it first made for a
// widget, and a text box is asked for one as it is made.
struct Installed {
    Installed() { AccessibleControls::install(); }
};

// A window laid out as the viewer's: a notebook of two pages, on the first a
// panel holding one control of each kind.
struct ControlsWindow {
    Installed installed;
    QWidget window;
    TNotebook* notebook = new TNotebook(&window);
    QWidget* first = notebook->addPage(QStringLiteral("one"));
    QWidget* second = notebook->addPage(QStringLiteral("two"));
    TPanel* panel = new TPanel(first);
    TSpeedButton* back = new TSpeedButton(panel);
    TSpeedButton* inert = new TSpeedButton(panel);
    TImage* item = new TImage(panel);
    TImage* artwork = new TImage(panel);
    TLabel* label = new TLabel(panel);
    TTrackBar* bar = new TTrackBar(panel);
    TGauge* gauge = new TGauge(panel);
    TSpinEdit* number = new TSpinEdit(panel);
    TValueListEditor* list = new TValueListEditor(panel);
    TEdit* hidden = new TEdit(panel);
    TSpeedButton* onSecond = new TSpeedButton(second);
    int backClicks = 0;
    int itemClicks = 0;
    int listClicks = 0;
    int numberChanges = 0;

    ControlsWindow()
    {
        window.setWindowTitle(QStringLiteral("Kestrav"));
        notebook->setBounds(0, 0, 400, 300);
        first->setAccessibleName(QStringLiteral("اصلي"));
        panel->setBounds(0, 0, 400, 300);
        back->setBounds(10, 250, 29, 29);
        back->setHint(QStringLiteral("بازگشت "));
        back->OnClick = [this](QObject*) { ++backClicks; };
        inert->setBounds(50, 250, 29, 29);
        item->setBounds(10, 10, 50, 60);
        item->setHint(QStringLiteral("نمايش نوارها همراه با متن كتاب"));
        item->OnClick = [this](QObject*) { ++itemClicks; };
        artwork->setBounds(0, 0, 400, 300);
        label->setCaption(QStringLiteral("&Seek:"));
        bar->setBounds(100, 200, 200, 15);
        bar->setMax(185000);
        bar->setPosition(65000);
        gauge->setBounds(100, 220, 200, 6);
        gauge->setMaxValue(200);
        gauge->setProgress(50);
        number->setBounds(100, 240, 73, 19);
        number->setMinValue(1);
        number->setMaxValue(41);
        number->setValue(3);
        number->OnChange = [this](QObject*) { ++numberChanges; };
        list->setGeometry(100, 10, 250, 150);
        list->setTitleCaptions({QStringLiteral("شماره"), QStringLiteral("نام كتاب")});
        list->setStrings(QStringList{QStringLiteral("1=یک"), QStringLiteral("2=دو"), QStringLiteral("3=سه")});
        list->OnClick = [this](QObject*) { ++listClicks; };
        hidden->setVisible(false);
        onSecond->OnClick = [](QObject*) {};
        FocusRing::attach(&window);
        window.resize(400, 300);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

QAccessibleInterface* of(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

}

TEST(AccessibleControls, EachControlHasItsRoleAndAPersianName)
{
    ControlsWindow w;
    w.artwork->setAccessibleName(QString());
    const struct {
        QWidget* control;
        QAccessible::Role role;
        QString name;
    } cases[] = {
        {w.back, QAccessible::Button, QStringLiteral("بازگشت")},  // the hint, without its trailing space
        {w.inert, QAccessible::Client, QString()},  // runs nothing when clicked: no button
        {w.item, QAccessible::Button, QStringLiteral("نمايش نوارها همراه با متن كتاب")},
        {w.artwork, QAccessible::Graphic, QString()},
        {w.label, QAccessible::StaticText, QStringLiteral("Seek:")},
        {w.bar, QAccessible::Slider, QString()},
        {w.gauge, QAccessible::ProgressBar, QString()},
        {w.number, QAccessible::SpinBox, QString()},
        {w.list, QAccessible::Table, QString()},
        {w.first, QAccessible::Pane, QStringLiteral("اصلي")},
        {&w.window, QAccessible::Window, QStringLiteral("Kestrav")},
    };
    for (const auto& c : cases) {
        QAccessibleInterface* iface = of(c.control);
        ASSERT_TRUE(iface);
        EXPECT_EQ(iface->role(), c.role) << typeid(*c.control).name();
        EXPECT_EQ(iface->text(QAccessible::Name), c.name) << typeid(*c.control).name();
    }
    // A name the page gives comes first.
    w.bar->setAccessibleName(QStringLiteral("موقعيت پخش"));
    w.item->setAccessibleName(QStringLiteral("نوار"));
    EXPECT_EQ(of(w.bar)->text(QAccessible::Name), QStringLiteral("موقعيت پخش"));
    EXPECT_EQ(of(w.item)->text(QAccessible::Name), QStringLiteral("نوار"));
}

TEST(AccessibleControls, ValuesAreTheControlsOwnAndTheirTextThePagesWords)
{
    ControlsWindow w;
    QAccessibleValueInterface* bar = of(w.bar)->valueInterface();
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->currentValue().toInt(), 65000);
    EXPECT_EQ(bar->minimumValue().toInt(), 0);
    EXPECT_EQ(bar->maximumValue().toInt(), 185000);
    EXPECT_EQ(of(w.bar)->text(QAccessible::Value), QStringLiteral("65000"));
    AccessibleText::setDescription(w.bar, [] { return QStringLiteral("1:05 of 3:05"); });
    EXPECT_EQ(of(w.bar)->text(QAccessible::Description), QStringLiteral("1:05 of 3:05"));
    bar->setCurrentValue(100);
    EXPECT_EQ(w.bar->Position(), 65000) << "the bar is the user's to move";

    // A value text from the page: the name carries it, and no number in the
    // bar's units is offered (nor the Increase/Decrease Qt's bridge adds to one).
    w.bar->setAccessibleName(QStringLiteral("Playback position"));
    AccessibleText::setValueText(w.bar, [&w] { return QStringLiteral("0:%1").arg(w.bar->Position() / 1000 % 60, 2, 10, QLatin1Char('0')); });
    EXPECT_EQ(of(w.bar)->valueInterface(), nullptr);
    EXPECT_EQ(of(w.bar)->text(QAccessible::Value), QStringLiteral("0:05"));
    EXPECT_EQ(of(w.bar)->text(QAccessible::Name), QStringLiteral("Playback position 0:05"));
    w.bar->setPosition(6000);
    EXPECT_EQ(of(w.bar)->text(QAccessible::Name), QStringLiteral("Playback position 0:06")) << "read as asked";

    // A gauge only shows: no value interface, so no actions; its share in words.
    EXPECT_EQ(of(w.gauge)->valueInterface(), nullptr);
    EXPECT_TRUE(of(w.gauge)->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(of(w.gauge)->text(QAccessible::Value), QStringLiteral("25%"));
    EXPECT_EQ(of(w.gauge)->text(QAccessible::Description), QStringLiteral("25%"));
    AccessibleText::setDescription(w.gauge, [] { return QStringLiteral("1:05 of 3:05"); });
    EXPECT_EQ(of(w.gauge)->text(QAccessible::Description), QStringLiteral("25%, 1:05 of 3:05"));

    QAccessibleValueInterface* number = of(w.number)->valueInterface();
    ASSERT_TRUE(number);
    EXPECT_EQ(number->currentValue().toInt(), 3);
    EXPECT_EQ(number->minimumValue().toInt(), 1);
    EXPECT_EQ(number->maximumValue().toInt(), 41);
    EXPECT_EQ(number->minimumStepSize().toInt(), 1);
    // Set from outside as the box's arrows set it: clamped, the change told.
    const int changes = w.numberChanges;
    number->setCurrentValue(50);
    ASSERT_TRUE(waitUntil([&] { return w.numberChanges > changes; }, 2000));
    EXPECT_EQ(w.number->Text(), QStringLiteral("41"));
    EXPECT_EQ(of(w.number)->text(QAccessible::Value), QStringLiteral("41"));
}

TEST(AccessibleControls, PressDoesWhatAClickDoesOnceTheRequestIsAnswered)
{
    ControlsWindow w;
    RecordedErrors::clear();
    for (QWidget* control : {static_cast<QWidget*>(w.back), static_cast<QWidget*>(w.item)}) {
        QAccessibleActionInterface* actions = of(control)->actionInterface();
        ASSERT_TRUE(actions);
        EXPECT_EQ(actions->actionNames().value(0), QAccessibleActionInterface::pressAction());
        actions->doAction(QAccessibleActionInterface::pressAction());
    }
    // The request returns before the handler runs.
    EXPECT_EQ(w.backClicks, 0);
    EXPECT_EQ(w.itemClicks, 0);
    EXPECT_TRUE(waitUntil([&] { return w.backClicks == 1 && w.itemClicks == 1; }, 2000));
    EXPECT_FALSE(of(w.inert)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // Enter and Space press every button: no key binding a screen reader
    // would read after each name.
    for (QWidget* control : {static_cast<QWidget*>(w.back), static_cast<QWidget*>(w.item)})
        EXPECT_EQ(of(control)->actionInterface()->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                  QStringList());
    EXPECT_FALSE(of(w.artwork)->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

    // A failure is shown in the error box, as for a click.
    w.back->OnClick = [](QObject*) { throw EMCIDeviceError("No MCI device open"); };
    of(w.back)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(waitUntil([] { return !RecordedErrors::messages().isEmpty(); }, 2000));
    EXPECT_EQ(RecordedErrors::take(), QStringList{"No MCI device open"});
    // A disabled button is not pressed.
    w.item->setEnabled(false);
    of(w.item)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    pump(50);
    EXPECT_EQ(w.itemClicks, 1);
}

TEST(AccessibleControls, OnlyWhatIsOnShowIsInTheTree)
{
    ControlsWindow w;
    QAccessibleInterface* window = of(&w.window);
    // The notebook only: the focus ring is no part of the window's content.
    ASSERT_EQ(window->childCount(), 1);
    EXPECT_EQ(window->child(0)->object(), w.notebook);
    QAccessibleInterface* notebook = of(w.notebook);
    ASSERT_EQ(notebook->childCount(), 1);
    EXPECT_EQ(notebook->child(0)->object(), w.first);
    QAccessibleInterface* panel = of(w.panel);
    EXPECT_EQ(panel->indexOfChild(of(w.hidden)), -1);
    EXPECT_EQ(panel->childCount(), 9);
    EXPECT_EQ(panel->child(panel->indexOfChild(of(w.bar)))->object(), w.bar);
    EXPECT_EQ(of(w.bar)->parent()->object(), w.panel);

    w.notebook->setPageIndex(1);
    ASSERT_EQ(notebook->childCount(), 1);
    EXPECT_EQ(notebook->child(0)->object(), w.second);
    EXPECT_EQ(notebook->indexOfChild(of(w.first)), -1);
    w.hidden->setVisible(true);
    EXPECT_EQ(panel->childCount(), 10);
}

TEST(AccessibleControls, AListIsATableOfRowsAndCells)
{
    ControlsWindow w;
    QAccessibleInterface* list = of(w.list);
    QAccessibleTableInterface* table = list->tableInterface();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->columnCount(), 2);
    EXPECT_EQ(list->childCount(), 8) << "the title row's two cells, then two for each row";
    EXPECT_EQ(table->columnDescription(1), QStringLiteral("نام كتاب"));
    EXPECT_EQ(list->child(0)->role(), QAccessible::ColumnHeader);
    EXPECT_EQ(list->child(1)->text(QAccessible::Name), QStringLiteral("نام كتاب"));

    QAccessibleInterface* cell = table->cellAt(1, 1);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), QStringLiteral("دو"));
    EXPECT_EQ(table->cellAt(1, 0)->text(QAccessible::Name), QStringLiteral("2"));
    EXPECT_EQ(cell->parent(), list);
    EXPECT_EQ(list->indexOfChild(cell), 5);
    EXPECT_EQ(cell->tableCellInterface()->rowIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnIndex(), 1);
    EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells().value(0), list->child(1));
    EXPECT_TRUE(QRect(w.list->mapToGlobal(QPoint(0, 0)), w.list->size()).contains(cell->rect()));
    EXPECT_EQ(table->cellAt(1, 1), cell) << "one interface per cell";

    // The current row is the selected one.
    EXPECT_EQ(table->selectedRows(), QList<int>{0});
    EXPECT_TRUE(table->cellAt(0, 1)->state().selected);
    EXPECT_FALSE(cell->state().selected);

    // Choosing a row from outside is a click on it, run once the request is answered.
    EXPECT_TRUE(table->selectRow(2));
    EXPECT_EQ(w.listClicks, 0);
    ASSERT_TRUE(waitUntil([&] { return w.listClicks == 1; }, 2000));
    EXPECT_EQ(w.list->Row(), 3);
    EXPECT_TRUE(table->isRowSelected(2));
    // The selected row's cell pressed chooses it again, as a click on it does.
    table->cellAt(2, 0)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_TRUE(waitUntil([&] { return w.listClicks == 2; }, 2000));
    EXPECT_EQ(w.list->Row(), 3);

    // New rows: the table follows.
    w.list->setStrings(QStringList{QStringLiteral("7=هفت")});
    EXPECT_EQ(table->rowCount(), 1);
    EXPECT_EQ(list->childCount(), 4);
    EXPECT_EQ(table->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("هفت"));
    EXPECT_EQ(table->cellAt(2, 1), nullptr);
}
