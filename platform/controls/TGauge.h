#pragma once

#include "TControl.h"

// A horizontal progress bar with a single-line border. The filled share is
// trunc(100 * Progress / MaxValue) percent, and the bar is repainted only
// when that percentage changes, so a timer may feed it often.
class TGauge : public TControl<QWidget> {
public:
    explicit TGauge(QWidget* parent = nullptr);

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    int Progress() const { return progress_; }
    // Clamped to MinValue..MaxValue.
    void setProgress(int value);
    // Raising MinValue above Progress raises Progress; lowering MaxValue
    // below it lowers Progress. The other bound follows so Min <= Max.
    void setMinValue(int value);
    void setMaxValue(int value);

    // trunc(100 * Progress / MaxValue); 0 when MaxValue is 0.
    int PercentDone() const;

    TColor BackColor() const { return backColor_; }
    void setBackColor(TColor color);
    TColor ForeColor() const { return foreColor_; }
    void setForeColor(TColor color);
    bool ShowText() const { return showText_; }
    void setShowText(bool show);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void setRange(int minValue, int maxValue, int progress);

    int minValue_ = 0;
    int maxValue_ = 100;
    int progress_ = 0;
    TColor backColor_ = clWhite;
    TColor foreColor_ = clBlack;
    bool showText_ = true;
};
