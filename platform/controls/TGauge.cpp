#include "TGauge.h"

#include "frames.h"

#include <QPainter>
#include <algorithm>

TGauge::TGauge(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setGraphicControl();
    setAttribute(Qt::WA_OpaquePaintEvent);
}

int TGauge::PercentDone() const
{
    if (maxValue_ == 0)
        return 0;
    // 64-bit: positions in milliseconds times 100 overflow an int past ~6 hours.
    return static_cast<int>(100LL * progress_ / maxValue_);
}

void TGauge::setRange(int minValue, int maxValue, int progress)
{
    const int oldPercent = PercentDone();
    minValue_ = minValue;
    maxValue_ = maxValue;
    progress_ = std::clamp(progress, minValue_, maxValue_);
    // Only drawn again: a gauge follows the playback, and a screen reader
    // would announce each change over it.
    if (PercentDone() != oldPercent)
        Invalidate();
}

void TGauge::setProgress(int value)
{
    setRange(minValue_, maxValue_, value);
}

void TGauge::setMinValue(int value)
{
    if (value != minValue_)
        setRange(value, std::max(value, maxValue_), progress_);
}

void TGauge::setMaxValue(int value)
{
    if (value != maxValue_)
        setRange(std::min(value, minValue_), value, progress_);
}

void TGauge::setBackColor(TColor color)
{
    changeProperty(backColor_, color);
}

void TGauge::setForeColor(TColor color)
{
    changeProperty(foreColor_, color);
}

void TGauge::setShowText(bool show)
{
    changeProperty(showText_, show);
}

void TGauge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    Frames::outline(painter, outer, Qt::black);
    const QRect inner = outer.adjusted(1, 1, -1, -1);
    painter.fillRect(inner, toQColor(backColor_));
    const int percent = std::clamp(PercentDone(), 0, 100);
    QRect filled = inner;
    filled.setWidth(inner.width() * percent / 100);
    painter.fillRect(filled, toQColor(foreColor_));
    if (showText_) {
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(inner, Qt::AlignCenter, QString::number(percent) + u'%');
    }
}
