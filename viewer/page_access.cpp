#include "page_access.h"

#include "FindBar.h"
#include "KeyHelpPanel.h"
#include "PlaybackKeys.h"
#include "Unit1.h"
#include "lessons.h"
#include "accessibility/accessible_controls.h"
#include "accessibility/accessible_text.h"
#include "app/Application.h"
#include "controls/FocusRing.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPointer>

#include <initializer_list>

namespace {

// The pages' titles, as a screen reader names each page when the focus
// enters it. Like every accessible text here, in the user's language: a
// screen reader speaks them with the voice of the desktop's language.
QString pageTitle(int page)
{
    switch (page) {
    case pgMenu: return QCoreApplication::translate("PageAccess", "Menu", "the title of the main page");
    case pgLessons: return QCoreApplication::translate("PageAccess", "Lessons", "the title of the lessons page");
    case pgGallery: return QCoreApplication::translate("PageAccess", "Gallery", "the title of the pictures, sounds and films page");
    case pgBooks: return QCoreApplication::translate("PageAccess", "Books", "the title of the books page");
    case pgAbout: return QCoreApplication::translate("PageAccess", "About", "the title of the about page");
    default: return {};
    }
}

// The focus ring in each page's own light colour (its list, its times, its text).
const QColor kRingColour[] = {
    QColor(255, 255, 255),
    QColor(205, 219, 181),
    QColor(255, 244, 221),
    QColor(226, 213, 184),
    QColor(179, 207, 223),
};

// Tab reaches the controls in this order, after whatever comes before the
// first of them; the buttons join the chain with Tab alone, so a click on
// one still leaves the focus where it was.
void tabChain(std::initializer_list<QWidget*> chain)
{
    QWidget* before = nullptr;
    for (QWidget* w : chain) {
        if (w->focusPolicy() == Qt::NoFocus)
            w->setFocusPolicy(Qt::TabFocus);
        if (before)
            QWidget::setTabOrder(before, w);
        before = w;
    }
}

void name(QWidget* control, const QString& name)
{
    control->setAccessibleName(name);
}

void preparePage(TForm1& form, int page)
{
    QWidget* area = form.Notebook1->Page(page);
    area->setAccessibleName(pageTitle(page));
    FocusRing::setColour(area, kRingColour[page]);
}

// Minutes and seconds of a time shown in two labels, as one text.
QString timeText(const TLabel* minutes, const TLabel* seconds)
{
    QString shown = minutes->Caption();
    if (!shown.endsWith(u':'))
        shown += u':';
    return shown + seconds->Caption();
}

// Escape returns to the menu from any page, as that page's return button
// does; on the menu it does nothing. It reaches the window only when the
// control with the focus has no use for it.
class EscapeToMenu : public QObject {
public:
    explicit EscapeToMenu(TForm1& form)
        : QObject(&form)
        , form_(form)
    {
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        if (TSpeedButton* back = PageAccess::returnButton(form_))
            Application::dispatch([back] { back->Click(); });
        return true;
    }

private:
    TForm1& form_;
};

// The menu's four items and its exit button, in reading order (the items
// run right to left, the exit button last). The arrows move along them as
// Tab does: Left and Down on, Right and Up back, round from end to end. An
// item reached by a key shows what the mouse shows over it: the frame moves
// there and its caption comes up in the strip.
class MenuKeys : public QObject {
public:
    explicit MenuKeys(TForm1& form)
        : QObject(&form)
        , form_(form)
        , order_{form.Image2, form.Image3, form.Image4, form.Image5, form.SpeedButton14}
    {
        for (QWidget* w : order_)
            w->installEventFilter(this);
        FocusRing* ring = FocusRing::attach(&form);
        // The key that turned the cues on may have moved the focus to an item
        // already (and so pointed at it).
        connect(ring, &FocusRing::cuesTurnedOn, this, [this] {
            if (QWidget* focus = form_.focusWidget(); focus && focus != pointed_)
                pointAt(focus);
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* item = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::FocusIn) {
            // By a key only: the window taking the focus back (after an
            // error box) moves nothing, or a failing caption would come back
            // with every box closed.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                const FocusRing* ring = FocusRing::of(item);
                if (ring && ring->cuesShown())
                    pointAt(item);
            }
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        const int at = int(order_.indexOf(item));
        const int count = int(order_.size());
        switch (key->key()) {
        case Qt::Key_Left:
        case Qt::Key_Down: order_[(at + 1) % count]->setFocus(Qt::TabFocusReason); return true;
        case Qt::Key_Right:
        case Qt::Key_Up: order_[(at + count - 1) % count]->setFocus(Qt::BacktabFocusReason); return true;
        default: return false;
        }
    }

private:
    void pointAt(QWidget* focus)
    {
        auto* item = dynamic_cast<TImage*>(focus);
        if (!item || !order_.contains(item) || !item->OnMouseMove)
            return;
        pointed_ = item;
        const QPoint centre = item->rect().center();
        Application::dispatch([item, centre] { item->OnMouseMove(item, Qt::NoModifier, centre.x(), centre.y()); });
    }

    TForm1& form_;
    QList<QWidget*> order_;
    QPointer<QWidget> pointed_;  // the item a key last pointed at
};

}

namespace PageAccess {

QString lessonTimeDescription(const TForm1& form, const QString& speedText)
{
    const QString time = QCoreApplication::translate("PageAccess", "%1 of %2", "the time a lesson stands at, of its length")
                             .arg(timeText(form.Label3, form.Label4), timeText(form.Label1, form.Label2));
    return speedText.isEmpty() ? time : QCoreApplication::translate("PageAccess", "%1, speed %2", "a lesson's time, then its speed").arg(time, speedText);
}

QString lessonPositionText(const TForm1& form)
{
    const int ms = form.TrackBar2->Position();
    return LessonTime::minutesText(ms) + LessonTime::secondsText(ms);
}

TSpeedButton* returnButton(const TForm1& form)
{
    switch (form.Notebook1->PageIndex()) {
    case pgLessons: return form.SpeedButton15;
    case pgGallery: return form.SpeedButton16;
    case pgBooks: return form.SpeedButton17;
    case pgAbout: return form.SpeedButton18;
    default: return nullptr;
    }
}

void prepareWindow(TForm1& form)
{
    AccessibleControls::install();
    FocusRing::attach(&form);
    form.installEventFilter(new EscapeToMenu(form));
    KeyHelpPanel::attach(&form);
}

void prepareMenu(TForm1& form)
{
    preparePage(form, pgMenu);
    tabChain({form.Image2, form.Image3, form.Image4, form.Image5, form.SpeedButton14});
    // Only the first item has a hint; the others are named by their pages.
    name(form.Image3, pageTitle(pgGallery));
    name(form.Image4, pageTitle(pgBooks));
    name(form.Image5, pageTitle(pgAbout));
    new MenuKeys(form);
}

void preparePages(TForm1& form)
{
    for (int page : {pgLessons, pgGallery, pgBooks, pgAbout})
        preparePage(form, page);

    // Lessons: the list and the bar first, as on the disc; then the arrows,
    // the mode button and the return button.
    tabChain({form.ValueListEditor1, form.TrackBar2, form.SpeedButton13, form.SpeedButton12, form.SpeedButton23,
              form.SpeedButton15});
    name(form.ValueListEditor1, QCoreApplication::translate("PageAccess", "Lesson list"));
    name(form.TrackBar2, QCoreApplication::translate("PageAccess", "Playback position"));
    name(form.Gauge2, QCoreApplication::translate("PageAccess", "Playback progress"));
    name(form.SpeedButton23, QCoreApplication::translate("PageAccess", "Track bar mode"));
    // The bar in the lesson's time: where its thumb stands (in seek mode,
    // where a seek to it would go), then the time and length in its
    // description.
    AccessibleText::setValueText(form.TrackBar2, [&form] { return lessonPositionText(form); });
    // The speed, while it is not 1, after the time.
    const auto lessonTime = [&form] { return lessonTimeDescription(form, form.playbackKeys->speedText()); };
    AccessibleText::setDescription(form.TrackBar2, lessonTime);
    AccessibleText::setDescription(form.Gauge2, lessonTime);
    AccessibleText::setDescription(form.SpeedButton23, [&form] { return form.Label5->Caption(); });

    // Gallery: the two number boxes and the bar first, as on the disc; then
    // the mode buttons, next and previous, pause, stop and return.
    tabChain({form.TrackBar1, form.SpeedButton3, form.SpeedButton8, form.SpeedButton9, form.SpeedButton4,
              form.SpeedButton5, form.SpeedButton10, form.SpeedButton11, form.SpeedButton16});
    name(form.SpinEdit3, QCoreApplication::translate("PageAccess", "Picture number"));
    name(form.SpinEdit4, QCoreApplication::translate("PageAccess", "Sound or film number"));
    name(form.SpeedButton3, QCoreApplication::translate("PageAccess", "Pictures"));
    name(form.SpeedButton8, QCoreApplication::translate("PageAccess", "Sound"));
    name(form.SpeedButton9, QCoreApplication::translate("PageAccess", "Film"));
    name(form.SpeedButton4, QCoreApplication::translate("PageAccess", "Next"));
    name(form.SpeedButton5, QCoreApplication::translate("PageAccess", "Previous"));
    name(form.SpeedButton10, QCoreApplication::translate("PageAccess", "Pause"));
    name(form.SpeedButton11, QCoreApplication::translate("PageAccess", "Stop"));
    name(form.TrackBar1, QCoreApplication::translate("PageAccess", "Playback position"));
    name(form.Gauge1, QCoreApplication::translate("PageAccess", "Playback progress"));
    const auto clipSpeed = [&form] { return form.playbackKeys->speedDescription(); };
    AccessibleText::setDescription(form.TrackBar1, clipSpeed);
    AccessibleText::setDescription(form.Gauge1, clipSpeed);

    // Books: the list, the text, the find bar while it is open, the return button.
    tabChain({form.ValueListEditor2, form.RichEdit1, form.FindBar1->field(), form.FindBar1->previousButton(),
              form.FindBar1->nextButton(), form.SpeedButton17});
    name(form.ValueListEditor2, QCoreApplication::translate("PageAccess", "Book list"));
    name(form.RichEdit1, QCoreApplication::translate("PageAccess", "Book text"));

    // About: the text, its three buttons (the first text's rightmost), return.
    tabChain({form.RichEdit2, form.SpeedButton19, form.SpeedButton20, form.SpeedButton21, form.SpeedButton18});
    name(form.RichEdit2, QCoreApplication::translate("PageAccess", "About text"));
    name(form.SpeedButton19, QCoreApplication::translate("PageAccess", "First text"));
    name(form.SpeedButton20, QCoreApplication::translate("PageAccess", "Second text"));
    name(form.SpeedButton21, QCoreApplication::translate("PageAccess", "Third text"));
}

}
