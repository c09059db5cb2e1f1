#include "TSpeedButton.h"

#include "activation_keys.h"
#include "frames.h"

#include <QEnterEvent>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
constexpr int kMaxGlyphs = 4;
// Image slots in the glyph strip.
constexpr int kUpImage = 0;
constexpr int kDisabledImage = 1;
constexpr int kDownImage = 2;
// Room between glyph and caption when both are shown.
constexpr int kSpacing = 4;
// A non-flat face has a two-pixel edge; its content is centred inside it.
constexpr int kFaceEdge = 2;
}

TSpeedButton::TSpeedButton(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setGraphicControl();
    setFocusPolicy(Qt::NoFocus);
}

void TSpeedButton::setFlat(bool flat)
{
    changeProperty(flat_, flat);
}

void TSpeedButton::setCaption(const QString& caption)
{
    changeProperty(caption_, caption);
}

void TSpeedButton::setGlyph(const QImage& glyph)
{
    glyph_ = glyph;
    if (!glyph_.isNull() && glyph_.width() % glyph_.height() == 0) {
        const int count = glyph_.width() / glyph_.height();
        numGlyphs_ = count <= kMaxGlyphs ? count : 1;
    }
    rebuildImages();
}

void TSpeedButton::setNumGlyphs(int count)
{
    count = std::clamp(count, 1, kMaxGlyphs);
    if (count == numGlyphs_)
        return;
    numGlyphs_ = count;
    rebuildImages();
}

void TSpeedButton::Click()
{
    fire(OnClick);
}

void TSpeedButton::rebuildImages()
{
    images_.clear();
    if (!glyph_.isNull()) {
        const QImage strip = glyph_.convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = strip.pixel(0, strip.height() - 1);
        const int width = strip.width() / numGlyphs_;
        for (int i = 0; i < numGlyphs_; ++i) {
            QImage image = strip.copy(i * width, 0, width, strip.height());
            for (int y = 0; y < image.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < image.width(); ++x) {
                    if (line[x] == transparent)
                        line[x] = qRgba(0, 0, 0, 0);
                }
            }
            images_.append(QPixmap::fromImage(image));
        }
    }
    update();
}

QPixmap TSpeedButton::currentImage(bool down) const
{
    if (images_.isEmpty())
        return {};
    if (!isEnabled()) {
        if (images_.size() > kDisabledImage)
            return images_[kDisabledImage];
        QStyleOption option;
        option.initFrom(this);
        return style()->generatedIconPixmap(QIcon::Disabled, images_[kUpImage], &option);
    }
    if (down && images_.size() > kDownImage)
        return images_[kDownImage];
    return images_[kUpImage];
}

void TSpeedButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const bool down = isPressed();

    QRect content = rect();
    if (!flat_) {
        const QBrush face = palette().button();
        Frames::winButton(painter, rect(), palette(), down, face);
        content.adjust(kFaceEdge, kFaceEdge, -kFaceEdge, -kFaceEdge);
    } else if (down) {
        Frames::shadePanel(painter, rect(), palette(), true);
    } else if (mouseInside_ && !tracking_ && isEnabled()) {
        Frames::shadePanel(painter, rect(), palette(), false);
    }

    // Glyph and caption side by side, centred as one block; pressed, they
    // move one pixel down and right.
    const QPixmap image = currentImage(down);
    const QFontMetrics metrics(font());
    const QSize textSize = caption_.isEmpty() ? QSize(0, 0) : metrics.size(Qt::TextShowMnemonic, caption_);
    const int spacing = image.isNull() || caption_.isEmpty() ? 0 : kSpacing;
    const int blockWidth = image.width() + spacing + textSize.width();
    const QPoint offset = down ? QPoint(1, 1) : QPoint(0, 0);
    const int left = content.left() + (content.width() - blockWidth) / 2 + offset.x();

    if (!image.isNull()) {
        const int top = content.top() + (content.height() - image.height() + 1) / 2 + offset.y();
        // Drawn larger on a scaled display: smoothed.
        if (devicePixelRatioF() != 1)
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(left, top, image);
    }
    if (!caption_.isEmpty()) {
        const int top = content.top() + (content.height() - textSize.height() + 1) / 2 + offset.y();
        const QRect textRect(left + image.width() + spacing, top, textSize.width(), textSize.height());
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        painter.drawText(textRect, Qt::AlignAbsolute | Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic, caption_);
    }
}

void TSpeedButton::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton)
        return;
    tracking_ = true;
    mouseInside_ = rect().contains(event->position().toPoint());
    update();
}

void TSpeedButton::mouseMoveEvent(QMouseEvent* event)
{
    event->accept();
    const bool inside = rect().contains(event->position().toPoint());
    if (inside != mouseInside_) {
        mouseInside_ = inside;
        update();
    }
}

void TSpeedButton::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    if (event->button() != Qt::LeftButton || !tracking_)
        return;
    tracking_ = false;
    mouseInside_ = rect().contains(event->position().toPoint());
    update();
    if (mouseInside_)
        dispatchEvent(OnClick);
}

// Reached only where a page lets the button take the focus. Enter clicks at
// once; Space shows the button pressed and clicks when it is let go, as the
// platform's push buttons do.
void TSpeedButton::keyPressEvent(QKeyEvent* event)
{
    const ActivationKey key = activationKey(event);
    if (key == ActivationKey::None) {
        event->ignore();
        return;
    }
    if (event->isAutoRepeat())
        return;
    if (key == ActivationKey::Space) {
        keyHeld_ = true;
        update();
        return;
    }
    dispatchEvent(OnClick);
}

void TSpeedButton::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Space || event->isAutoRepeat() || !keyHeld_) {
        event->ignore();
        return;
    }
    keyHeld_ = false;
    update();
    dispatchEvent(OnClick);
}

void TSpeedButton::focusOutEvent(QFocusEvent* event)
{
    // Space held while the focus goes elsewhere presses nothing.
    if (keyHeld_) {
        keyHeld_ = false;
        update();
    }
    TControl<QWidget>::focusOutEvent(event);
}

void TSpeedButton::enterEvent(QEnterEvent*)
{
    mouseInside_ = true;
    update();
}

void TSpeedButton::leaveEvent(QEvent*)
{
    mouseInside_ = false;
    update();
}

void TSpeedButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        tracking_ = false;
        update();
    }
    TControl<QWidget>::changeEvent(event);
}
