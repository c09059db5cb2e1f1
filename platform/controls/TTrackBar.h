#pragma once

#include "TControl.h"

#include <QList>
#include <QSet>
#include <QTimer>

#include <algorithm>

enum TTickStyle { tsNone, tsAuto, tsManual };
enum TTickMark { tmBottomRight, tmTopLeft, tmBoth };

// A horizontal track bar. OnChange fires on every scroll notice the user
// causes, whether or not the position moved: each mouse move of a thumb drag,
// the thumb's release, the end of tracking (button or key released), each
// arrow key (LineSize), Page key and press beside the thumb (PageSize). A
// program set of Position, Min or Max fires it only when the position changes.
class TTrackBar : public TControl<QWidget> {
public:
    explicit TTrackBar(QWidget* parent = nullptr);

    int Min() const { return min_; }
    int Max() const { return max_; }
    int Position() const { return position_; }
    // Position is kept within Min..Max; a bound crossing the other moves it along.
    void setMin(int value);
    void setMax(int value);
    void setPosition(int value);

    int LineSize() const { return lineSize_; }
    void setLineSize(int value) { lineSize_ = value; }
    int PageSize() const { return pageSize_; }
    void setPageSize(int value) { pageSize_ = value; }

    int ThumbLength() const { return thumbLength_; }
    void setThumbLength(int value);
    TTickStyle TickStyle() const { return tickStyle_; }
    void setTickStyle(TTickStyle style);
    TTickMark TickMarks() const { return tickMarks_; }
    void setTickMarks(TTickMark marks);
    // Ctl3D false draws a flat channel.
    using TControl<QWidget>::Ctl3D;
    using TControl<QWidget>::setCtl3D;

    // Small marks over the channel at these positions (their order is
    // kept, the first drawn first); none by default. They mark places on the
    // bar only: the position, the keys and the mouse do not heed them.
    const QList<int>& Marks() const { return marks_; }
    void setMarks(const QList<int>& positions);
    // Where a mark at position stands: its centre, in widget coordinates.
    int markX(int position) const { return centreOf(std::clamp(position, min_, max_)); }

    // Where the thumb lies now, in widget coordinates (tests aim the mouse with it).
    QRect thumbRect() const;

    TNotifyEvent OnChange;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    void setRange(int min, int max, int position);
    // A scroll notice from the user: moves the position, then OnChange.
    void userScroll(int position);
    void pageTowardPress();
    int thumbWidth() const;
    int channelLeft() const;
    int channelRight() const;
    int centreOf(int position) const;
    int positionAt(int x) const;

    int min_ = 0;
    int max_ = 10;
    int position_ = 0;
    int lineSize_ = 1;
    int pageSize_ = 2;
    int thumbLength_ = 20;
    TTickStyle tickStyle_ = tsAuto;
    TTickMark tickMarks_ = tmBottomRight;
    QList<int> marks_;

    enum class Press { None, Thumb, Page };
    Press press_ = Press::None;
    int dragOffset_ = 0;  // from the thumb's centre to where it was grabbed
    int pressX_ = 0;
    QSet<int> tracking_;  // the keys whose presses the bar took, until released
    QTimer pageRepeat_;
};
