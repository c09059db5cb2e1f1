#pragma once

// A shown window with a ground and a picture on it, for running transitions
// over the picture's bounds and reading what the screen shows.

#include "support/event_wait.h"
#include "transitions/TransitionOverlay.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

// A widget showing an image from its top-left corner.
class Picture : public QWidget {
public:
    using QWidget::QWidget;
    void setImage(const QImage& image)
    {
        image_ = image;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, image_);
    }

private:
    QImage image_;
};

// Looks that never share a pixel value and whose mixes are neither: the old
// one has no blue, the new one no red. Both vary over the area, so a look
// painted out of place shows.
inline QImage oldPattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(120 + (x * 7 + y * 3) % 120, (x + y) % 40, 0));
    return image;
}

inline QImage newPattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(0, (x * 3 + y) % 40, 120 + (y * 5 + x) % 120));
    return image;
}

inline QImage plainImage(QSize size, QRgb colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

inline bool sameLook(const QImage& a, const QImage& b)
{
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

struct TransitionWindow {
    static constexpr QRect kRect{30, 40, 160, 110};  // the picture, on the ground

    QWidget window;
    QWidget* ground = new QWidget(&window);
    Picture* picture = new Picture(ground);

    TransitionWindow()
    {
        window.setGeometry(50, 50, 300, 240);
        window.setAutoFillBackground(true);
        window.setPalette(QPalette(QColor(60, 60, 60)));
        ground->setGeometry(20, 10, 260, 200);
        ground->setAutoFillBackground(true);
        ground->setPalette(QPalette(QColor(200, 200, 200)));
        picture->setGeometry(kRect);
        picture->setImage(oldPattern(kRect.size()));
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("window not exposed");
        EXPECT_TRUE(shows(oldPattern(kRect.size()))) << "the picture reached the screen";
    }

    // Whether the screen comes to show look over the area of the ground, as
    // the queued paints reach it.
    bool shows(const QImage& look, const QRect& area = kRect) const
    {
        return waitUntil([&] { return sameLook(onScreen(area), look); }, 5000);
    }

    // What the screen shows of a rectangle of the ground.
    QImage onScreen(const QRect& area = kRect) const
    {
        const QPoint at = ground->mapTo(&window, area.topLeft());
        QScreen* screen = window.screen();
        return screen->grabWindow(window.winId(), at.x(), at.y(), area.width(), area.height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    TransitionOverlay* overlay() const { return ground->findChild<TransitionOverlay*>(); }
};

// Runs fn once, ms after now, from the event loop (also a transition's own).
inline void after(int ms, std::function<void()> fn)
{
    QTimer::singleShot(ms, Qt::PreciseTimer, std::move(fn));
}

// Calls fn for every event of one type that reaches watched.
class OnEvent : public QObject {
public:
    OnEvent(QObject* watched, QEvent::Type type, std::function<void(QEvent*)> fn)
        : type_(type)
        , fn_(std::move(fn))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            fn_(event);
        return false;
    }

private:
    QEvent::Type type_;
    std::function<void(QEvent*)> fn_;
};
