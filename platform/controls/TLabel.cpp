#include "TLabel.h"

#include "accessible_events.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <utility>

TLabel::TLabel(QWidget* parent)
    : TControl<QWidget>(parent)
{
    setGraphicControl();
    adjustBounds();
}

void TLabel::setCaption(const QString& caption)
{
    if (changeProperty(caption_, caption)) {
        adjustBounds();
        AccessibleEvents::nameChanged(this);
    }
}

void TLabel::setFontColor(TColor color)
{
    changeProperty(fontColor_, color);
}

TColor TLabel::Color() const
{
    if (parentColor_ && parentWidget())
        return fromQColor(parentWidget()->palette().color(QPalette::Window));
    return TControl<QWidget>::Color();
}

void TLabel::setColor(TColor color)
{
    // From now on the label's own colour, even when it equals the one it had.
    if (std::exchange(parentColor_, false))
        Invalidate();
    TControl<QWidget>::setColor(color);
}

void TLabel::setTransparent(bool transparent)
{
    changeProperty(transparent_, transparent);
}

void TLabel::setAutoSize(bool autoSize)
{
    if (changeProperty(autoSize_, autoSize))
        adjustBounds();
}

void TLabel::setAlignment(TAlignment alignment)
{
    if (changeProperty(alignment_, alignment))
        adjustBounds();
}

void TLabel::setShowAccelChar(bool show)
{
    if (changeProperty(showAccelChar_, show))
        adjustBounds();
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
