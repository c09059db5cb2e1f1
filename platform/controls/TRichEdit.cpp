#include "TRichEdit.h"

#include "frames.h"

#include "app/exceptions.h"
#include "app/fonts.h"
#include "rtf/rtf_reader.h"
#include "system/codepage.h"
#include "system/file_read.h"

#include <QtGui/private/qtextdocument_p.h>
#include <QtGui/private/qtextformat_p.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {
// The system colours the edges are drawn with (the classic Windows scheme).
const QColor kHighlight(255, 255, 255);
const QColor kLight(223, 223, 223);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(0, 0, 0);
const QColor kWindowFrame(0, 0, 0);
const QColor kWindow(255, 255, 255);

// A scaled text's own font sizes, kept in its formats.
constexpr int kOwnPixelSize = QTextFormat::UserProperty + 0x5301;
constexpr int kOwnPointSize = QTextFormat::UserProperty + 0x5302;

// Plain text comes in the system's ANSI code page, Arabic on the disc's systems.
constexpr int kPlainTextCodePage = 1256;

struct EdgeColours {
    QColor topLeft, bottomRight;
};

// One ring of a bevel, as the Windows edge drawing colours it.
EdgeColours edgeColours(TBevelCut cut, bool outer, TBevelKind kind, bool ctl3D)
{
    if (!ctl3D) // a mono edge: the frame colour outside, the window colour inside
        return outer ? EdgeColours{kWindowFrame, kWindowFrame} : EdgeColours{kWindow, kWindow};
    if (kind == bkFlat)
        return outer ? EdgeColours{kShadow, kShadow} : EdgeColours{QApplication::palette().button().color(), QApplication::palette().button().color()};
    const bool soft = kind == bkSoft;
    const bool raised = cut == bvRaised;
    if (outer)
        return raised ? EdgeColours{soft ? kHighlight : kLight, kDarkShadow} : EdgeColours{soft ? kShadow : kShadow, kHighlight};
    return raised ? EdgeColours{soft ? kLight : kHighlight, kShadow} : EdgeColours{soft ? kDarkShadow : kDarkShadow, kLight};
}

void drawRing(QPainter& p, const QRect& r, const EdgeColours& c)
{
    Frames::ring(p, r, c.topLeft, c.bottomRight);
}

}

TRichEdit::TRichEdit(QWidget* parent)
    : TControl<QTextEdit>(parent)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11); // 8 pt, height -11
    setFont(font);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setAcceptRichText(true);
    // Tab moves the focus on, as in the platform's rich edit control unless
    // it asks for tabs; typed into the text it would hold the keyboard there.
    setTabChangesFocus(true);
    setAutoFillBackground(true);
    // The bar stays, disabled while the text fits.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int min, int max) { verticalScrollBar()->setEnabled(max > min); });
    verticalScrollBar()->setEnabled(false);
    applyDocumentDefaults(document());
    applyFrame();
    setColor(clWhite); // the window colour
    applyPalette();
}

void TRichEdit::setBorderStyle(TBorderStyle style)
{
    if (style == borderStyle_)
        return;
    borderStyle_ = style;
    applyFrame();
}

void TRichEdit::setBevelKind(TBevelKind kind)
{
    if (kind == bevelKind_)
        return;
    bevelKind_ = kind;
    applyFrame();
}

void TRichEdit::setBevelInner(TBevelCut cut)
{
    if (cut == bevelInner_)
        return;
    bevelInner_ = cut;
    applyFrame();
}

void TRichEdit::setBevelOuter(TBevelCut cut)
{
    if (cut == bevelOuter_)
        return;
    bevelOuter_ = cut;
    applyFrame();
}

void TRichEdit::setHideSelection(bool hide)
{
    if (hide == hideSelection_)
        return;
    hideSelection_ = hide;
    applyPalette();
}

void TRichEdit::setTextLimit(qint64 limit)
{
    textLimit_ = limit > 0 ? limit : kDefaultTextLimit;
}

int TRichEdit::bevelWidth() const
{
    if (bevelKind_ == bkNone)
        return 0;
    return (bevelInner_ != bvNone ? 1 : 0) + (bevelOuter_ != bvNone ? 1 : 0);
}

void TRichEdit::applyFrame()
{
    // The non-client edge: the bevel outside, then the border.
    const int border = borderStyle_ == bsSingle ? (Ctl3D() ? 2 : 1) : 0;
    const int edge = bevelWidth() + border;
    // The frame reserves the room around the viewport and the scroll bar;
    // paintBevel() draws over it.
    setFrameStyle(edge > 0 ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
    setLineWidth(edge);
    update();
}

void TRichEdit::applyPalette()
{
    QPalette pal = palette();
    const QColor base = toQColor(Color());
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, base);
        pal.setColor(group, QPalette::Window, base);
    }
    const QPalette app = QApplication::palette();
    if (hideSelection_) {
        pal.setColor(QPalette::Inactive, QPalette::Highlight, Qt::transparent);
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, app.color(QPalette::Inactive, QPalette::Text));
    } else { // the selection keeps its colours without the focus
        pal.setColor(QPalette::Inactive, QPalette::Highlight, app.color(QPalette::Active, QPalette::Highlight));
        pal.setColor(QPalette::Inactive, QPalette::HighlightedText, app.color(QPalette::Active, QPalette::HighlightedText));
    }
    setPalette(pal);
    viewport()->setPalette(pal);
}

QRect TRichEdit::ClientRect() const
{
    const QRect inside = contentsRect();
    const int bar = verticalScrollBar()->isVisibleTo(this) ? verticalScrollBar()->width() : 0;
    return QRect(0, 0, std::max(0, inside.width() - bar), inside.height());
}

void TRichEdit::setFormattingRect(const QRect& rect)
{
    const QRect client = ClientRect();
    formatMargins_ = QMargins(std::max(0, rect.left()), std::max(0, rect.top()),
                              std::max(0, client.width() - (rect.left() + rect.width())),
                              std::max(0, client.height() - (rect.top() + rect.height())));
    applyMargins();
}

QRect TRichEdit::FormattingRect() const
{
    const QRect client = ClientRect();
    return client.marginsRemoved(formatMargins_);
}

void TRichEdit::applyMargins()
{
    // The rectangle names physical sides; viewport margins follow the layout
    // direction, so mirror them back in a right-to-left view.
    QMargins m = formatMargins_;
    if (layoutDirection() == Qt::RightToLeft)
        m = QMargins(m.right(), m.top(), m.left(), m.bottom());
    m.setBottom(m.bottom() + reservedBottom_);
    setViewportMargins(m);
}

QFont TRichEdit::scaledFont() const
{
    QFont scaled = font();
    if (textScale_ == 100)
        return scaled;
    if (scaled.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::lround(scaled.pixelSize() * textScale_ / 100.0))));
    else
        scaled.setPointSizeF(scaled.pointSizeF() * textScale_ / 100.0);
    return scaled;
}

// Every font size the text's formats name, scaled from its own; then the
// default font, which resolves every format's font again and has the layout
// start over, lazily, from the top.
//
// The formats are changed where the document keeps them: a text cursor would
// rewrite every run of the text, a change to the whole document that the
// layout answers by laying it all out at once.
void TRichEdit::scaleFonts(QTextDocument* document) const
{
    const double factor = textScale_ / 100.0;
    for (QTextFormat& format : QTextDocumentPrivate::get(document)->formatCollection()->formats) {
        if (!format.isCharFormat())
            continue;
        if (format.hasProperty(QTextFormat::FontPixelSize)) {
            if (!format.hasProperty(kOwnPixelSize))
                format.setProperty(kOwnPixelSize, format.intProperty(QTextFormat::FontPixelSize));
            format.setProperty(QTextFormat::FontPixelSize,
                               std::max(1, int(std::lround(format.intProperty(kOwnPixelSize) * factor))));
        }
        if (format.hasProperty(QTextFormat::FontPointSize)) {
            if (!format.hasProperty(kOwnPointSize))
                format.setProperty(kOwnPointSize, format.doubleProperty(QTextFormat::FontPointSize));
            format.setProperty(QTextFormat::FontPointSize, format.doubleProperty(kOwnPointSize) * factor);
        }
    }
    document->setDefaultFont(scaledFont());
}

void TRichEdit::setTextScale(int percent)
{
    percent = std::clamp(percent, 10, 1000);
    if (percent == textScale_)
        return;
    const int top = topLinePosition();
    textScale_ = percent;
    scaleFonts(document());
    showLineAtTop(top);
    pacer_.pace(document());
}

int TRichEdit::topLinePosition() const
{
    // The middle of the view's top row of pixels: a line that ends where the
    // view begins is not on show.
    const qreal y = verticalScrollBar()->value() + 0.5;
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock block = document()->findBlock(std::max(0, layout->hitTest(QPointF(0, y), Qt::FuzzyHit)));
    if (!block.isValid() || !block.layout() || block.layout()->lineCount() == 0)
        return 0;
    // The line by its height, not by the position hit: where a line ends,
    // the next begins at the same position (in a right-to-left paragraph the
    // point left of a line hits its end).
    const qreal top = layout->blockBoundingRect(block).top();
    const QTextLayout* lines = block.layout();
    int at = 0;
    while (at + 1 < lines->lineCount() && top + lines->lineAt(at).y() + lines->lineAt(at).height() <= y)
        ++at;
    return block.position() + lines->lineAt(at).textStart();
}

int TRichEdit::lineTop(int position, int* lineHeight) const
{
    const QTextBlock block = document()->findBlock(position);
    if (!block.isValid())
        return -1;
    // Asking where a block lies lays the text out up to it.
    const QRectF where = document()->documentLayout()->blockBoundingRect(block);
    const QTextLine line = block.layout()->lineForTextPosition(position - block.position());
    if (lineHeight)
        *lineHeight = line.isValid() ? int(std::ceil(line.height())) : int(where.height());
    return int(std::ceil(where.top() + (line.isValid() ? line.y() : 0)));
}

void TRichEdit::scrollTo(int y)
{
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const int height = viewport()->height();
    // A page beyond it laid out, so that the bar's range can hold it before
    // the lazy layout gets there (the document's size would lay it all out).
    QTextBlock block = document()->findBlock(std::max(0, layout->hitTest(QPointF(1, y), Qt::FuzzyHit)));
    qreal bottom = 0;
    for (; block.isValid() && bottom < y + height; block = block.next())
        bottom = layout->blockBoundingRect(block).bottom();
    QScrollBar* bar = verticalScrollBar();
    const int needed = std::min(y, std::max(0, int(std::ceil(bottom)) - height));
    if (bar->maximum() < needed)
        bar->setRange(0, needed);
    bar->setValue(y);
}

void TRichEdit::showLineAtTop(int position)
{
    const int y = lineTop(position);
    if (y >= 0)
        scrollTo(y);
}

void TRichEdit::showPosition(int position)
{
    int height = 0;
    const int y = lineTop(position, &height);
    if (y < 0)
        return;
    const int top = verticalScrollBar()->value();
    const int shown = viewport()->height();
    if (y >= top && y + height <= top + shown)
        return;
    scrollTo(std::max(0, y - shown / 3));
}

void TRichEdit::setReservedBottom(int pixels)
{
    reservedBottom_ = std::max(0, pixels);
    applyMargins();
}

void TRichEdit::applyDocumentDefaults(QTextDocument* document) const
{
    document->setDefaultFont(scaledFont());
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
}

void TRichEdit::LoadFromFile(const QString& windowsPath)
{
    LoadFromStream(readWholeFile(windowsPath));
}

void TRichEdit::LoadFromStream(const QByteArray& bytes)
{
    auto* document = new QTextDocument(this);
    applyDocumentDefaults(document);
    Rtf::Options options;
    options.fontFamily = displayFontFamily;
    options.italicFace = slantedFaceFor;
    // Rich Edit 1.0 cannot justify: it shows a justified paragraph aligned to
    // its leading side, with even spaces between the words.
    options.justify = false;
    if (!Rtf::read(bytes, *document, options)) {
        if (bytes.size() > kLoadedTextLimit) {
            delete document;
            throw Exception(QStringLiteral("Failed to Load Stream"));
        }
        // Plain text: CR LF, a lone CR and a lone LF each end a line.
        QByteArray text = bytes;
        text.removeIf([](char c) { return c == '\0'; });
        text.replace("\r\n", "\n").replace('\r', '\n');
        document->setPlainText(CodePage::decode(text, kPlainTextCodePage));
    }
    applyDocumentDefaults(document); // clearing the document may have reset them
    if (textScale_ != 100)
        scaleFonts(document);
    adoptDocument(document);
    textLimit_ = kLoadedTextLimit;
}

void TRichEdit::adoptDocument(QTextDocument* document)
{
    // The first document belongs to Qt, which deletes it on replacement.
    QTextDocument* previous = this->document();
    const bool ours = previous->parent() == this;
    // A document starts laying itself out as soon as it gets its layout, for
    // the page size it has then, and the view gives it its own width right
    // after: a book's first pages would be laid out twice, the first time
    // for nothing. Without a page size the first does not start.
    document->setPageSize(QSizeF(0, 0));
    setDocument(document);
    if (ours)
        delete previous;
    setTextCursor(QTextCursor(document));
    verticalScrollBar()->setValue(0);
    pacer_.pace(document);
    emit textLoaded();
}

void TRichEdit::changeEvent(QEvent* e)
{
    QTextEdit::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange) {
        applyDocumentDefaults(document());
        applyMargins();
    } else if (e->type() == QEvent::FontChange) {
        document()->setDefaultFont(scaledFont());
    }
}

bool TRichEdit::event(QEvent* e)
{
    const bool handled = TControl<QTextEdit>::event(e);
    if (e->type() == QEvent::Paint)
        paintBevel();
    return handled;
}

void TRichEdit::paintBevel()
{
    QPainter p(this);
    QRect r = rect();
    if (bevelKind_ != bkNone) {
        if (bevelOuter_ != bvNone) {
            drawRing(p, r, edgeColours(bevelOuter_, true, bevelKind_, Ctl3D()));
            r.adjust(1, 1, -1, -1);
        }
        if (bevelInner_ != bvNone) {
            drawRing(p, r, edgeColours(bevelInner_, false, bevelKind_, Ctl3D()));
            r.adjust(1, 1, -1, -1);
        }
    }
    if (borderStyle_ == bsSingle) {
        if (Ctl3D()) { // the sunken client edge
            drawRing(p, r, {kShadow, kHighlight});
            drawRing(p, r.adjusted(1, 1, -1, -1), {kDarkShadow, kLight});
        } else {
            drawRing(p, r, {kWindowFrame, kWindowFrame});
        }
    }
}

qint64 TRichEdit::roomLeft() const
{
    const qint64 used = document()->characterCount() - 1 - textCursor().selectedText().size();
    return std::max<qint64>(0, textLimit_ - used);
}

void TRichEdit::keyPressEvent(QKeyEvent* e)
{
    const QString text = e->text();
    const bool inserts = !text.isEmpty() && (text.at(0).isPrint() || text == QLatin1String("\r") || text == QLatin1String("\t"));
    if (inserts && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && roomLeft() < text.size()) {
        QApplication::beep();
        return;
    }
    QTextEdit::keyPressEvent(e);
}

void TRichEdit::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText())
        return;
    // Pasted text comes in plain, cut to the room the limit leaves.
    insertPlainText(source->text().left(roomLeft()));
}
