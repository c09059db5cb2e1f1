#include "TLabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>

TLabel::TLabel(QWidget* parent)
    : TControl<QWidget>(parent)
{
    adjustBounds();
}

void TLabel::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    adjustBounds();
    update();
}

void TLabel::setFontColor(TColor color)
{
    if (color == fontColor_)
        return;
    fontColor_ = color;
    update();
}

TColor TLabel::Color() const
{
    if (parentColor_ && parentWidget())
        return fromQColor(parentWidget()->palette().color(QPalette::Window));
    return color_;
}

void TLabel::setColor(TColor color)
{
    parentColor_ = false;
    if (color == color_)
        return;
    color_ = color;
    update();
}

void TLabel::setTransparent(bool transparent)
{
    if (transparent == transparent_)
        return;
    transparent_ = transparent;
    update();
}

void TLabel::setAutoSize(bool autoSize)
{
    if (autoSize == autoSize_)
        return;
    autoSize_ = autoSize;
    adjustBounds();
}

void TLabel::setAlignment(TAlignment alignment)
{
    if (alignment == alignment_)
        return;
    alignment_ = alignment;
    adjustBounds();
    update();
}

void TLabel::setShowAccelChar(bool show)
{
    if (show == showAccelChar_)
        return;
    showAccelChar_ = show;
    adjustBounds();
    update();
}

void TLabel::setBounds(int left, int top, int width, int height)
{
    TControl<QWidget>::setBounds(left, top, width, height);
    adjustBounds();
}

void TLabel::setBiDiMode(TBiDiMode mode)
{
    TControl<QWidget>::setBiDiMode(mode);
    adjustBounds();
}

TAlignment TLabel::visualAlignment() const
{
    if (!useRightToLeftAlignment(this))
        return alignment_;
    switch (alignment_) {
    case taLeftJustify:
        return taRightJustify;
    case taRightJustify:
        return taLeftJustify;
    case taCenter:
        break;
    }
    return taCenter;
}

int TLabel::textFlags() const
{
    const int flags = Qt::AlignAbsolute | Qt::AlignTop | measureFlags();
    switch (visualAlignment()) {
    case taLeftJustify:
        return flags | Qt::AlignLeft;
    case taRightJustify:
        return flags | Qt::AlignRight;
    case taCenter:
        break;
    }
    return flags | Qt::AlignHCenter;
}

int TLabel::measureFlags() const
{
    return Qt::TextExpandTabs | (showAccelChar_ ? Qt::TextShowMnemonic : 0);
}

QString TLabel::shownText(const QString& text) const
{
    if (!showAccelChar_)
        return text;
    // "&x" shows x (underlined when drawn), "&&" one "&", a final "&" nothing.
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && ++i == text.size())
            break;
        shown += text[i];
    }
    return shown;
}

void TLabel::adjustBounds()
{
    if (!autoSize_)
        return;
    // Whole-pixel metrics as the platform measures: the widest line's advance
    // and one font height per line. An empty caption still measures one
    // space, so the label keeps the height of a line.
    QString measured = caption_;
    if (measured.isEmpty() || (showAccelChar_ && measured == u"&"))
        measured += u' ';
    const QFontMetrics metrics(font());
    const QStringList lines = shownText(measured).split(u'\n');
    int width = 0;
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    const int height = int(lines.size()) * metrics.height();
    int left = x();
    if (visualAlignment() == taRightJustify)
        left += this->width() - width;
    setGeometry(left, y(), width, height);
}

void TLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), toQColor(Color()));
    painter.setLayoutDirection(useRightToLeftReading(this) ? Qt::RightToLeft : Qt::LeftToRight);
    painter.setPen(isEnabled() ? toQColor(fontColor_) : palette().color(QPalette::Disabled, QPalette::WindowText));
    painter.drawText(rect(), textFlags(), caption_);
}

void TLabel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        adjustBounds();
    TControl<QWidget>::changeEvent(event);
}
