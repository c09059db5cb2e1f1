#include "transition_window.h"

#include "transitions/TDiagonalTransition.h"
#include "support/event_wait.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <gtest/gtest.h>
#include <qpa/qwindowsysteminterface.h>

namespace {
constexpr QRect kRect = TransitionWindow::kRect;

// Input as the window system hands it over: queued for the event loop, not
// delivered on the spot as QTest does.
void queueClick(QWidget* target, QPoint at)
{
    QWindow* window = target->window()->windowHandle();
    const QPointF local = target->mapTo(target->window(), at);
    const QPointF global = target->mapToGlobal(at);
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
}

void queueKey(QWidget* target, Qt::Key key, const QString& text)
{
    QWindow* window = target->window()->windowHandle();
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

// Writes down the mouse presses and releases and the keys it gets.
class Recorder : public QWidget {
public:
    explicit Recorder(QWidget* parent)
        : QWidget(parent)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
    QStringList log;

protected:
    void mousePressEvent(QMouseEvent* e) override { note("press", e->position().toPoint()); }
    void mouseDoubleClickEvent(QMouseEvent* e) override { note("press", e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent* e) override { note("release", e->position().toPoint()); }
    void keyPressEvent(QKeyEvent* e) override { log << "key " + e->text(); }

private:
    void note(const char* what, QPoint at) { log << QStringLiteral("%1 %2,%3").arg(what).arg(at.x()).arg(at.y()); }
};

// Counts its paints; another control's work during a run.
class Painted : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

// Every child that appears on the widget while it watches.
struct ChildWatch {
    int added = 0;
    OnEvent filter;
    explicit ChildWatch(QWidget* watched)
        : filter(watched, QEvent::ChildAdded, [this](QEvent*) { ++added; })
    {
    }
};
}

TEST(TransitionEffect, InputDuringARunWaitsAndComesAfterItInOrderWhileTimersAndPaintsGoOn)
{
    TransitionWindow w;
    auto* recorder = new Recorder(w.ground);
    recorder->setGeometry(200, 20, 50, 150);
    auto* painted = new Painted(w.ground);
    painted->setGeometry(200, 180, 50, 15);
    recorder->show();
    painted->show();
    w.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
    recorder->setFocus();
    QTRY_VERIFY(recorder->hasFocus());

    int ticks = 0;
    QTimer gauge;
    QObject::connect(&gauge, &QTimer::timeout, [&] {
        ++ticks;
        painted->update();
    });
    gauge.start(20);

    TDiagonalTransition t;
    t.Prepare(w.ground, kRect);
    w.picture->setImage(newPattern(kRect.size()));
    after(100, [&] {
        queueClick(recorder, QPoint(10, 10));
        queueKey(recorder, Qt::Key_A, QStringLiteral("a"));
    });
    after(300, [&] {
        queueClick(recorder, QPoint(30, 120));
        queueKey(recorder, Qt::Key_B, QStringLiteral("b"));
    });
    const int paintsBefore = painted->paints;
    t.Execute();

    EXPECT_TRUE(recorder->log.isEmpty()) << recorder->log.join(", ").toStdString();
    EXPECT_GE(ticks, 5);
    EXPECT_GT(painted->paints, paintsBefore);

    const QStringList expected{"press 10,10", "release 10,10", "key a", "press 30,120", "release 30,120", "key b"};
    EXPECT_TRUE(waitUntil([&] { return recorder->log.size() >= expected.size(); }, 2000));
    EXPECT_EQ(recorder->log, expected);
}

TEST(TransitionEffect, WithNothingToPlayExecuteShowsTheChangeAtOnce)
{
    enum Setup { NothingPrepared, Dropped, HiddenParent, RectOutside, NoTime, PreparedTwiceRunOnce };
    const struct {
        const char* name;
        Setup setup;
    } cases[] = {
        {"no Prepare", NothingPrepared},
        {"UnPrepare after Prepare", Dropped},
        {"hidden parent", HiddenParent},
        {"rectangle outside the parent", RectOutside},
        {"Milliseconds 0 (prepared, but nothing to play)", NoTime},
        {"second Execute after a run", PreparedTwiceRunOnce},
    };
    for (const auto& c : cases) {
        TransitionWindow w;
        TDiagonalTransition t;
        switch (c.setup) {
        case NothingPrepared: break;
        case Dropped:
            t.Prepare(w.ground, kRect);
            t.UnPrepare();
            break;
        case HiddenParent:
            w.ground->hide();
            t.Prepare(w.ground, kRect);
            w.ground->show();
            break;
        case RectOutside: t.Prepare(w.ground, QRect(300, 10, 50, 50)); break;
        case NoTime:
            t.setMilliseconds(0);
            t.Prepare(w.ground, kRect);
            break;
        case PreparedTwiceRunOnce:
            t.setMilliseconds(50);
            t.Prepare(w.ground, kRect);
            t.Execute();
            break;
        }
        EXPECT_EQ(t.Prepared(), c.setup == NoTime) << c.name;
        w.picture->setImage(newPattern(kRect.size()));
        ChildWatch children(w.ground);
        QElapsedTimer clock;
        clock.start();
        t.Execute();
        EXPECT_LT(clock.elapsed(), 50) << c.name;
        EXPECT_EQ(children.added, 0) << c.name;
        EXPECT_TRUE(w.shows(newPattern(kRect.size()))) << c.name;
    }
}

TEST(TransitionEffect, ARunWhoseParentOrTransitionGoesEndsWithIt)
{
    for (const bool parentGoes : {true, false}) {
        TransitionWindow w;
        auto* t = new TDiagonalTransition;
        t->Prepare(w.ground, kRect);
        w.picture->setImage(newPattern(kRect.size()));
        QPointer<QWidget> ground = w.ground;
        QPointer<TDiagonalTransition> transition = t;
        after(100, [&] { parentGoes ? delete ground.data() : delete transition.data(); });
        QElapsedTimer clock;
        clock.start();
        t->Execute();
        EXPECT_LT(clock.elapsed(), 400) << parentGoes;
        EXPECT_TRUE(w.window.findChildren<TransitionOverlay*>().isEmpty()) << parentGoes;
        if (parentGoes) {
            EXPECT_FALSE(t->Executing());
            delete t;
        } else {
            EXPECT_TRUE(transition.isNull());
            EXPECT_TRUE(w.shows(newPattern(kRect.size())));
        }
    }
}

TEST(TransitionEffect, ARunStartedInsideItsOwnRunShowsItsChangeWithoutASecondOverlay)
{
    TransitionWindow w;
    TDiagonalTransition t;
    t.Prepare(w.ground, kRect);
    w.picture->setImage(newPattern(kRect.size()));
    int overlays = -1;
    bool wasRunning = false;
    after(100, [&] {
        wasRunning = t.Executing();
        t.Prepare(w.ground, kRect);
        w.picture->setImage(oldPattern(kRect.size()));
        t.Execute();
        overlays = int(w.ground->findChildren<TransitionOverlay*>().size());
        EXPECT_FALSE(t.Prepared());
    });
    t.Execute();
    EXPECT_TRUE(wasRunning);
    EXPECT_EQ(overlays, 1);
    EXPECT_TRUE(w.shows(oldPattern(kRect.size())));
}
