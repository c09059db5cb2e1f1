#pragma once

#include "TTransitionEffect.h"

#include <QRandomGenerator>

// A diagonal wipe: the new look spreads from one corner of the rectangle
// behind an edge at 45 degrees until it covers it.
//
// Style 1 gives a hard edge, 2 a soft one (a band in which the new look
// fades in over the old). SubStyle names the corner the wipe starts from:
// 1 top left, 2 top right, 3 bottom right, 4 bottom left. A value of 0 lets
// each run pick its own at random.
class TDiagonalTransition : public TTransitionEffect {
    Q_OBJECT
public:
    static constexpr int kStyles = 2;
    static constexpr int kSubStyles = 4;

    explicit TDiagonalTransition(TTransitionList* list = nullptr);

    int Style() const { return style_; }
    // Clamped to 0 ... kStyles.
    void setStyle(int style);
    int SubStyle() const { return subStyle_; }
    // Clamped to 0 ... kSubStyles.
    void setSubStyle(int subStyle);

    // The variants picked at random follow from the seed: the same seed, the
    // same variants in turn. Each transition starts with a seed of its own.
    void seedVariants(quint32 seed) { random_.seed(seed); }

protected:
    void startRun(const QSize& size) override;
    void paintFrame(QPainter& painter, const QPixmap& oldLook, const QPixmap& newLook, qreal progress) const override;
    QRegion changed(qreal from, qreal to) const override;

private:
    // Distances along the diagonal: s = u + v, where (u, v) is a point
    // measured from the starting corner towards the opposite one.
    double edgeAt(qreal progress) const;
    QPolygonF band(double from, double to) const;
    QRegion bandRegion(double from, double to) const;

    int style_ = 0;
    int subStyle_ = 0;
    QRandomGenerator random_{QRandomGenerator::global()->generate()};

    // The run's variant and size.
    bool soft_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    int width_ = 0;
    int height_ = 0;
    double softWidth_ = 0;
};
