#include "controls/TRichEdit.h"

#include "app/exceptions.h"
#include "app/fonts.h"
#include "support/qt_printers.h"
#include "system/codepage.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <cmath>

#include <gtest/gtest.h>

namespace {

QString u(const char* utf8) { return QString::fromUtf8(utf8); }

// "salam ketab" with the Arabic-charset font, in a right-to-left paragraph.
const QByteArray kPersianRtf = "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}"
                               "\\pard\\rtlpar\\f0\\fs20 \\'d3\\'e1\\'c7\\'e3 \\'98\\'ca\\'c7\\'c8\\par}";

// Text as the book files carry it: code page 1256, escaped.
QByteArray rtfText(const QString& text)
{
    QByteArray out;
    for (const char ch : CodePage::encode(text, 1256)) {
        if (static_cast<unsigned char>(ch) >= 0x80)
            out += "\\'" + QByteArray::number(static_cast<unsigned char>(ch), 16);
        else
            out += ch;
    }
    return out;
}

// A book of right-to-left paragraphs in Tahoma 12 pt, as the disc's are written.
QByteArray persianBook(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\ansicpg1256\\deff0{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}" + body + "}";
}
const QByteArray kBookParagraph = "\\pard\\rtlpar\\f0\\rtlch\\fs24 ";

QString face(const QString& family, const QString& style, bool slanted)
{
    return family + ", " + style + (slanted ? ", slanted" : ", upright");
}

bool hasArabicLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.script() == QChar::Script_Arabic; });
}

// Runs each test in a folder of its own: the control reads Windows paths
// relative to the working directory.
class TRichEditTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        previous_ = QDir::currentPath();
        ASSERT_TRUE(dir_.isValid());
        QDir::setCurrent(dir_.path());
    }
    void TearDown() override
    {
        QDir::setCurrent(previous_);
        setSystemRightToLeftOverride(std::nullopt);
    }
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile f(dir_.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    // A view set up as the book page's.
    void setUpLikeTheBookView(TRichEdit& edit)
    {
        edit.setGeometry(36, 192, 736, 342);
        edit.setColor(11918285);
        edit.setBorderStyle(bsNone);
        edit.setBevelKind(bkTile);
        edit.setBevelInner(bvNone);
        edit.setCtl3D(false);
        edit.setHideSelection(false);
    }
    // The book page's view in a right-to-left window under a right-to-left
    // locale, with its formatting rectangle, showing the RTF given; without
    // the focus, so no caret blinks in a grab.
    TRichEdit* showInBookView(QWidget& window, const QByteArray& rtf)
    {
        setSystemRightToLeftOverride(true);
        setBiDiModeOf(&window, bdRightToLeft);
        window.resize(800, 600);
        auto* edit = new TRichEdit(&window);
        setUpLikeTheBookView(*edit);
        window.show();
        QCoreApplication::processEvents();
        edit->setFormattingRect(edit->ClientRect().adjusted(5, 5, -5, -5));
        write("shown.rtf", rtf);
        edit->LoadFromFile("shown.rtf");
        edit->clearFocus();
        QCoreApplication::processEvents();
        return edit;
    }

    QTemporaryDir dir_;
    QString previous_;
};

// The ink of an image: for every column, how many pixels differ from the background.
std::vector<int> columnInk(const QImage& image, QRgb background)
{
    std::vector<int> ink(image.width(), 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::abs(qGray(image.pixel(x, y)) - qGray(background)) > 60)
                ++ink[x];
    return ink;
}

double correlation(const std::vector<int>& a, const std::vector<int>& b)
{
    double ma = 0, mb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ma += a[i];
        mb += b[i];
    }
    ma /= a.size();
    mb /= b.size();
    double ab = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

}

TEST_F(TRichEditTest, DefaultsOfTheView)
{
    TRichEdit edit;
    EXPECT_EQ(edit.font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(edit.font().pixelSize(), 11);
    EXPECT_EQ(edit.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(edit.lineWrapMode(), QTextEdit::WidgetWidth);
    EXPECT_FALSE(edit.isReadOnly());
    EXPECT_TRUE(edit.HideSelection());
    EXPECT_EQ(edit.TextLimit(), TRichEdit::kDefaultTextLimit);
    EXPECT_TRUE(edit.toPlainText().isEmpty());

    edit.setColor(11918285);
    EXPECT_EQ(edit.viewport()->palette().color(QPalette::Base), QColor(205, 219, 181));
    edit.setHideSelection(false);
    EXPECT_EQ(edit.palette().color(QPalette::Inactive, QPalette::Highlight), edit.palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_F(TRichEditTest, SelectionStaysVisibleWithoutTheFocusUnlessHidden)
{
    QWidget window;
    window.resize(400, 200);
    auto* edit = new TRichEdit(&window);
    edit->setGeometry(0, 0, 300, 100);
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(300, 0, 100, 100);
    window.show();
    edit->LoadFromStream("selected text");
    edit->selectAll();
    other->setFocus();
    QCoreApplication::processEvents();
    ASSERT_FALSE(edit->hasFocus());

    auto highlighted = [&] {
        const QImage image = edit->viewport()->grab().toImage();
        const QRgb highlight = QApplication::palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == highlight;
        return count;
    };
    edit->setHideSelection(false);
    EXPECT_GT(highlighted(), 50);
    edit->setHideSelection(true);
    EXPECT_EQ(highlighted(), 0);
}

TEST_F(TRichEditTest, ScrollBarIsAlwaysShownAndDisabledWhileTheTextFits)
{
    TRichEdit edit;
    edit.resize(300, 120);
    edit.show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit.verticalScrollBar()->isVisible());
    EXPECT_FALSE(edit.verticalScrollBar()->isEnabled());

    write("long.txt", QByteArray("line\r\n").repeated(100));
    edit.LoadFromFile("long.txt");
    QCoreApplication::processEvents();
    EXPECT_TRUE(edit.verticalScrollBar()->isVisible());
    EXPECT_TRUE(edit.verticalScrollBar()->isEnabled());

    write("short.txt", "one line");
    edit.LoadFromFile("short.txt");
    QCoreApplication::processEvents();
    EXPECT_FALSE(edit.verticalScrollBar()->isEnabled());
}

TEST_F(TRichEditTest, LoadsRtfAndSetsTheLoadedTextLimit)
{
    write("book.rtf", kPersianRtf);
    TRichEdit edit;
    edit.LoadFromFile("BOOK.RTF"); // Windows paths: any case
    EXPECT_EQ(edit.Text(), u("\u0633\u0644\u0627\u0645 \u06A9\u062A\u0627\u0628\n"));
    EXPECT_EQ(edit.document()->begin().blockFormat().layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(edit.TextLimit(), TRichEdit::kLoadedTextLimit);
}

TEST_F(TRichEditTest, PlainTextFallbackInCodePage1256WithEveryLineEnd)
{
    // Not RTF: cp1256 text whose lines end with CR LF, CR, LF and LF CR.
    write("plain.txt", QByteArray("\xd3\xe1\xc7\xe3\r\nb\rc\nd\n\re"));
    TRichEdit edit;
    edit.LoadFromFile("plain.txt");
    EXPECT_EQ(edit.Text(), u("سلام\nb\nc\nd\n\ne"));
    // In the view's default font: the text brings no font of its own.
    const QTextCharFormat f = edit.document()->begin().begin().fragment().charFormat();
    EXPECT_FALSE(f.hasProperty(QTextFormat::FontFamilies));
    EXPECT_EQ(edit.document()->defaultFont().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(edit.document()->defaultFont().pixelSize(), 11);

    write("corpus-like.rtf", QByteArray("\xEF\xBB\xBF{\\rtf1 x}")); // a BOM before the header
    edit.LoadFromFile("corpus-like.rtf");
    EXPECT_EQ(edit.Text(), u("\u00EF\u00BB\u061F{\\rtf1 x}")); // the BOM's bytes in code page 1256

    // The corpus's plain-text file gives its expected text.
    const QString synthetic = qEnvironmentVariable("CORPUS_DIR") + "/rtf/synthetic/";
    edit.LoadFromFile(synthetic + "not-rtf-plain-cp1256.rtf");
    QFile expected(synthetic + "not-rtf-plain-cp1256.expected.txt");
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(edit.Text(), QString::fromUtf8(expected.readAll()));

    write("empty.rtf", "");
    edit.LoadFromFile("empty.rtf");
    EXPECT_TRUE(edit.Text().isEmpty());
}

TEST_F(TRichEditTest, AFileThatCannotBeOpenedKeepsThePreviousText)
{
    write("book.rtf", kPersianRtf);
    TRichEdit edit;
    edit.LoadFromFile("book.rtf");
    try {
        edit.LoadFromFile("dorvmatn\\ketab99.rtf");
        FAIL() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_TRUE(e.message().startsWith(u("Cannot open file \"") + QDir::currentPath())) << e.what();
        EXPECT_TRUE(e.message().contains(u("ketab99.rtf"))) << e.what();
    }
    EXPECT_EQ(edit.Text(), u("\u0633\u0644\u0627\u0645 \u06A9\u062A\u0627\u0628\n"));
}

TEST_F(TRichEditTest, TypingStopsAtTheTextLimitAndNothingIsSaved)
{
    write("t.txt", "abc");
    TRichEdit edit;
    edit.show();
    edit.LoadFromFile("t.txt");
    edit.setTextLimit(5);
    edit.moveCursor(QTextCursor::End);
    QTest::keyClicks(&edit, "xyz");
    EXPECT_EQ(edit.Text(), u("abcxy"));
    QFile f(dir_.filePath("t.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("abc"));
}

// Rich Edit 1.0 cannot justify: a justified paragraph shows aligned to its
// leading side like one without alignment; centred and right stay.
TEST_F(TRichEditTest, JustifiedParagraphsAlignToTheirLeadingSide)
{
    TRichEdit edit;
    edit.LoadFromStream("{\\rtf1 \\qj J\\par\\qc C\\par\\qr R\\par}");
    const auto alignmentOf = [&](const QString& text) {
        return edit.document()->find(text).block().blockFormat().alignment() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_FALSE(edit.document()->find("J").block().blockFormat().hasProperty(QTextFormat::BlockAlignment));
    EXPECT_EQ(alignmentOf("C"), Qt::AlignHCenter);
    EXPECT_EQ(alignmentOf("R"), Qt::AlignRight | Qt::AlignAbsolute);
}

TEST_F(TRichEditTest, RightToLeftOnlyUnderARightToLeftLocale)
{
    for (bool rtlLocale : {false, true}) {
        SCOPED_TRACE(rtlLocale);
        setSystemRightToLeftOverride(rtlLocale);
        const Qt::LayoutDirection expected = rtlLocale ? Qt::RightToLeft : Qt::LeftToRight;

        // Following the parent (the window sets its own direction the same way).
        QWidget window;
        setBiDiModeOf(&window, bdRightToLeft);
        auto* edit = new TRichEdit(&window);
        EXPECT_TRUE(edit->ParentBiDiMode());
        EXPECT_EQ(edit->layoutDirection(), expected);
        EXPECT_EQ(edit->document()->defaultTextOption().textDirection(), expected);
        // A mode of its own, then the parent's again.
        edit->setBiDiMode(bdLeftToRight);
        EXPECT_FALSE(edit->ParentBiDiMode());
        EXPECT_EQ(edit->layoutDirection(), Qt::LeftToRight);
        edit->setParentBiDiMode(true);
        EXPECT_EQ(edit->BiDiMode(), bdRightToLeft);
        EXPECT_EQ(edit->layoutDirection(), expected);
        EXPECT_EQ(edit->document()->defaultTextOption().textDirection(), expected);

        // Its own setting.
        TRichEdit own;
        own.setBiDiMode(bdRightToLeft);
        EXPECT_EQ(own.layoutDirection(), expected);
        own.LoadFromStream("plain");
        EXPECT_EQ(own.document()->begin().textDirection(), expected);
        own.setBiDiMode(bdLeftToRight);
        EXPECT_EQ(own.layoutDirection(), Qt::LeftToRight);
    }
}

TEST_F(TRichEditTest, FormattingRectangleInsetsTheTextOnEverySide)
{
    TRichEdit edit;
    setUpLikeTheBookView(edit);
    edit.show();
    QCoreApplication::processEvents();
    const QRect client = edit.ClientRect();
    edit.setFormattingRect(client.adjusted(5, 5, -5, -5));
    EXPECT_EQ(edit.FormattingRect(), client.adjusted(5, 5, -5, -5));
    write("b.txt", "text");
    edit.LoadFromFile("b.txt");
    QCoreApplication::processEvents();
    // The text area starts 5 pixels inside the bevel (1 pixel) on the left and
    // top, and ends 5 pixels before the scroll bar and the bottom.
    const QRect text = edit.viewport()->geometry();
    EXPECT_EQ(text.left(), 1 + 5);
    EXPECT_EQ(text.top(), 1 + 5);
    EXPECT_EQ(edit.verticalScrollBar()->mapTo(&edit, QPoint(0, 0)).x() - (text.right() + 1), 5);
    EXPECT_EQ(edit.height() - 1 - (text.bottom() + 1), 5);
    EXPECT_EQ(edit.document()->documentLayout()->blockBoundingRect(edit.document()->begin()).top(), 0);
}

TEST_F(TRichEditTest, BevelIsDrawnAroundTheView)
{
    TRichEdit edit;
    setUpLikeTheBookView(edit);
    edit.show();
    QCoreApplication::processEvents();
    const QImage image = edit.grab().toImage();
    // A flat (Ctl3D off) raised outer ring: one pixel of the frame colour.
    EXPECT_EQ(QColor(image.pixel(0, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(100, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(100, image.height() - 1)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(1, 100)), QColor(205, 219, 181));

    edit.setCtl3D(true);
    edit.setBevelKind(bkSoft);
    QCoreApplication::processEvents();
    const QImage soft = edit.grab().toImage();
    EXPECT_EQ(QColor(soft.pixel(0, 100)), QColor(Qt::white)); // soft raised: highlight top-left
    EXPECT_EQ(QColor(soft.pixel(100, soft.height() - 1)), QColor(Qt::black));
}

// The bevel lies on the view's outermost pixels. Just inside it, the room
// the formatting rectangle leaves shows the view's colour: right to left that
// room at the right is not hidden under the scroll bar.
TEST_F(TRichEditTest, BevelKeepsToTheOuterEdgeAroundTheInset)
{
    QWidget window;
    TRichEdit* edit = showInBookView(window, "{\\rtf1 }");
    QCoreApplication::processEvents();

    const QImage image = edit->grab().toImage();
    const int right = image.width() - 1;
    const int bottom = image.height() - 1;
    const QColor ground(205, 219, 181);
    EXPECT_EQ(QColor(image.pixel(right, 100)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(right - 1, 100)), ground);
    EXPECT_EQ(QColor(image.pixel(300, bottom)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(300, bottom - 1)), ground);
}

// A grabbed view must show the Persian text shaped and right to left: its ink
// matches the same text drawn by Qt directly, hugs the right edge, and does
// not match the same letters laid out left to right.
TEST_F(TRichEditTest, PersianTextIsShapedAndRightToLeftOnScreen)
{
    QWidget window;
    TRichEdit* edit = showInBookView(window, kPersianRtf);

    const QImage view = edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!qEnvironmentVariableIsEmpty("KESTRUN_GRAB_DIR"))
        edit->grab().save(qEnvironmentVariable("KESTRUN_GRAB_DIR") + "/trichedit-persian.png");
    const QRgb background = QColor(205, 219, 181).rgb();
    const int lineHeight = 20;
    const QImage line = view.copy(0, 0, view.width(), lineHeight);

    auto render = [&](const QString& text, Qt::LayoutDirection direction) {
        QImage image(line.size(), QImage::Format_RGB32);
        image.fill(background);
        QPainter p(&image);
        QFont font(displayFontFamily(QStringLiteral("Tahoma")));
        font.setPixelSize(13);
        p.setFont(font);
        p.setLayoutDirection(direction);
        p.drawText(image.rect(), Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignTop, text);
        return image;
    };
    const QString text = u("\u0633\u0644\u0627\u0645 \u06A9\u062A\u0627\u0628");
    // The substitute font has every letter: nothing can fall back to a box.
    QFont substitute(displayFontFamily(QStringLiteral("Tahoma")));
    substitute.setPixelSize(13);
    const QRawFont raw = QRawFont::fromFont(substitute);
    for (QChar c : text)
        EXPECT_TRUE(raw.supportsCharacter(c)) << std::hex << int(c.unicode());
    if (!qEnvironmentVariableIsEmpty("KESTRUN_GRAB_DIR")) {
        line.save(qEnvironmentVariable("KESTRUN_GRAB_DIR") + "/line.png");
        render(text, Qt::RightToLeft).save(qEnvironmentVariable("KESTRUN_GRAB_DIR") + "/reference.png");
    }
    const auto shown = columnInk(line, background);
    const auto reference = columnInk(render(text, Qt::RightToLeft), background);
    // The same letters forced into left-to-right order: what a wrong view shows.
    const auto reversed = columnInk(render(u("\u202D") + text + u("\u202C"), Qt::RightToLeft), background);

    int first = -1, last = -1;
    for (int x = 0; x < int(shown.size()); ++x)
        if (shown[x]) {
            if (first < 0)
                first = x;
            last = x;
        }
    ASSERT_GE(first, 0) << "no text drawn";
    EXPECT_GT(last, line.width() - 20) << "text does not start at the right edge";
    EXPECT_GT(first, line.width() / 2);
    const double same = correlation(shown, reference);
    const double wrong = correlation(shown, reversed);
    EXPECT_GT(same, 0.8);
    EXPECT_LT(wrong, same - 0.2);
}

// Italic Persian comes from the family's upright face, slanted by Qt (the
// family's italic face has no Arabic script), so it keeps the line of the
// text around it; Latin letters in the same run keep the real italic face.
TEST_F(TRichEditTest, ItalicAndBoldPersianKeepTheFamilyAndTheLineHeightOfTheText)
{
    const QByteArray words = rtfText(u("آسمان شب کوير پر از ستاره‌هاي گچ و ژاله است "));
    QByteArray mixed;
    for (int i = 0; i < 4; ++i)
        mixed += words + "\\b " + words + "\\b0 \\i " + words + "Italic " + words + "\\i0 \\b\\i " + words + "\\b0\\i0 ";
    QWidget window;
    const TRichEdit* edit = showInBookView(window, persianBook(kBookParagraph + words + "\\par " + mixed + "\\par"));

    const QTextBlock plain = edit->document()->begin();
    ASSERT_EQ(plain.layout()->lineCount(), 1);
    const qreal lineHeight = plain.layout()->lineAt(0).height();
    const QTextBlock block = plain.next();
    const QTextLayout* layout = block.layout();
    ASSERT_GE(layout->lineCount(), 5);
    for (int i = 0; i < layout->lineCount(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(layout->lineAt(i).height(), lineHeight);
        if (i > 0)
            EXPECT_EQ(layout->lineAt(i).y() - layout->lineAt(i - 1).y(), lineHeight);
    }

    // The faces a fragment's glyphs come from, as "family, face, slant".
    auto facesOf = [&](const QTextFragment& fragment) {
        QStringList faces;
        for (const QGlyphRun& run : layout->glyphRuns(fragment.position() - block.position(), fragment.length()))
            faces << face(run.rawFont().familyName(), run.rawFont().styleName(), run.rawFont().style() != QFont::StyleNormal);
        faces.removeDuplicates();
        return faces;
    };
    QStringList upright[2]; // regular, bold
    for (auto it = block.begin(); !it.atEnd(); ++it)
        if (!it.fragment().charFormat().fontItalic())
            upright[it.fragment().charFormat().fontWeight() == QFont::Bold] << facesOf(it.fragment());
    for (QStringList& faces : upright)
        faces.removeDuplicates();
    QFont regularFont(substituteFontFamily());
    QFont boldFont = regularFont;
    boldFont.setBold(true);
    QFont italicFont = regularFont;
    italicFont.setItalic(true);
    const QString regularFace = QRawFont::fromFont(regularFont).styleName();
    const QString boldFace = QRawFont::fromFont(boldFont).styleName();
    const QString italicFace = QRawFont::fromFont(italicFont).styleName();
    ASSERT_EQ(upright[0], QStringList{face(substituteFontFamily(), regularFace, false)});
    ASSERT_EQ(upright[1], QStringList{face(substituteFontFamily(), boldFace, false)});
    ASSERT_NE(italicFace, regularFace) << "the family has an italic face of its own";

    int persian[2] = {0, 0}, latin = 0;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (!fragment.charFormat().fontItalic())
            continue;
        SCOPED_TRACE(fragment.text().toStdString());
        const bool bold = fragment.charFormat().fontWeight() == QFont::Bold;
        if (hasArabicLetters(fragment.text())) {
            ++persian[bold];
            EXPECT_EQ(facesOf(fragment), QStringList{face(substituteFontFamily(), bold ? boldFace : regularFace, true)});
        } else {
            ++latin;
            EXPECT_EQ(facesOf(fragment), QStringList{face(substituteFontFamily(), italicFace, true)});
        }
    }
    EXPECT_EQ(persian[false], 8);
    EXPECT_EQ(persian[true], 4);
    EXPECT_EQ(latin, 4);
}

// On screen: the same words set upright, italic, upright, italic in four
// paragraphs. The italic lines are the upright ones sheared (each row's ink
// shifted in proportion to its height), on the same line pitch.
TEST_F(TRichEditTest, ItalicPersianIsDrawnSlantedOnTheLinePitchOfUprightText)
{
    const QByteArray words = rtfText(u("کتاب گلستان سعدي"));
    const QByteArray upright = kBookParagraph + words + "\\par ";
    const QByteArray italic = kBookParagraph + "\\i " + words + "\\i0\\par ";
    QWidget window;
    TRichEdit* edit = showInBookView(window, persianBook(upright + italic + upright + italic));
    const QImage view = edit->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (!qEnvironmentVariableIsEmpty("KESTRUN_GRAB_DIR"))
        edit->grab().save(qEnvironmentVariable("KESTRUN_GRAB_DIR") + "/trichedit-italic.png");
    const QRgb background = QColor(205, 219, 181).rgb();
    auto inked = [&](int x, int y) { return std::abs(qGray(view.pixel(x, y)) - qGray(background)) > 60; };

    // Lines of ink, separated by empty rows.
    std::vector<std::pair<int, int>> bands; // first and last row
    for (int y = 0; y < view.height(); ++y) {
        bool any = false;
        for (int x = 0; x < view.width() && !any; ++x)
            any = inked(x, y);
        if (any && (bands.empty() || bands.back().second != y - 1))
            bands.push_back({y, y});
        else if (any)
            bands.back().second = y;
    }
    ASSERT_EQ(bands.size(), 4u);
    const int height = bands[0].second - bands[0].first + 1;
    const int pitch = bands[1].first - bands[0].first;
    for (std::size_t i = 1; i < bands.size(); ++i) {
        EXPECT_EQ(bands[i].second - bands[i].first + 1, height) << i;
        EXPECT_EQ(bands[i].first - bands[i - 1].first, pitch) << i;
    }
    EXPECT_EQ(pitch, edit->document()->begin().layout()->lineAt(0).height());

    const QRect uprightLine(0, bands[0].first, view.width(), height);
    const QRect italicLine = uprightLine.translated(0, pitch);
    int differing = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < view.width(); ++x)
            differing += inked(x, uprightLine.top() + y) != inked(x, italicLine.top() + y);
    EXPECT_GT(differing, 100);

    // Row by row, the shift that best lays the upright ink over the italic
    // ink: a slant moves the higher rows further right (y grows downwards).
    auto darkness = [&](int x, int y) { return std::max(0, qGray(background) - qGray(view.pixel(x, y))); };
    auto inkSpan = [&](const QRect& line) {
        int first = INT_MAX, last = -1;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = 0; x < view.width(); ++x)
                if (inked(x, y)) {
                    first = std::min(first, x);
                    last = std::max(last, x);
                }
        return last - first;
    };
    constexpr int kMaxShift = 6;
    double sy = 0, ss = 0, syy = 0, sys = 0, n = 0;
    for (int y = 0; y < height; ++y) {
        int ink = 0;
        for (int x = 0; x < view.width(); ++x)
            ink += inked(x, uprightLine.top() + y);
        if (ink < 3)
            continue;
        int best = 0;
        long bestCost = LONG_MAX;
        for (int shift = -kMaxShift; shift <= kMaxShift; ++shift) {
            long cost = 0;
            for (int x = kMaxShift; x < view.width() - kMaxShift; ++x)
                cost += std::abs(darkness(x, italicLine.top() + y) - darkness(x - shift, uprightLine.top() + y));
            if (cost < bestCost) {
                bestCost = cost;
                best = shift;
            }
        }
        sy += y, ss += best, syy += y * y, sys += y * best, ++n;
    }
    ASSERT_GT(n, height / 2);
    const double slope = (n * sys - sy * ss) / (n * syy - sy * sy);
    EXPECT_LT(slope, -0.1) << "not slanted";
    EXPECT_GT(slope, -0.5) << "slanted past any oblique";
    // The same face slanted keeps the words' width.
    EXPECT_NEAR(inkSpan(italicLine), inkSpan(uprightLine), height / 3) << "another face";
}

// How many blocks of a freshly laid out document have their lines: Qt lays
// the blocks out in order, so the first without lines is where it stands.
int laidOutBlocks(const QTextDocument& document)
{
    int low = 0, high = document.blockCount();
    while (low < high) {
        const int mid = (low + high) / 2;
        if (document.findBlockByNumber(mid).layout()->lineCount() > 0)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// A long text is laid out a slice at a time, one per turn of the event loop,
// to its end, never a large part of it at once.
TEST_F(TRichEditTest, ALongTextIsLaidOutInSmallSlicesToItsEnd)
{
    constexpr int kLines = 5000;
    QByteArray text;
    for (int line = 0; line < kLines; ++line)
        text += "A line of the long book, number " + QByteArray::number(line) + ", with words enough to wrap once.\r\n";
    TRichEdit edit;
    edit.resize(400, 300);
    edit.show();
    QCoreApplication::processEvents();
    edit.LoadFromStream(text);

    const QTextDocument& document = *edit.document();
    int reached = laidOutBlocks(document);
    int largestStep = 0;
    int turns = 0;
    while (reached < document.blockCount() && turns < 100000) {
        QCoreApplication::processEvents();
        const int now = laidOutBlocks(document);
        largestStep = std::max(largestStep, now - reached);
        reached = now;
        ++turns;
    }
    EXPECT_EQ(reached, document.blockCount());
    EXPECT_LT(largestStep, kLines / 20);
    // Laid out, the scroll range takes the whole text.
    QCoreApplication::processEvents();
    EXPECT_GT(edit.verticalScrollBar()->maximum(), 20 * kLines);
}

// The line at the top of the view, taken and given back: right after a long
// text is loaded, before it is laid out that far, and inside a paragraph
// that wraps, in a right-to-left book view.
TEST_F(TRichEditTest, TheTopLineGoesBackToTheTopOfTheView)
{
    QByteArray rtf("{\\rtf1\\ansi ");
    for (int line = 0; line < 4000; ++line)
        rtf += "A paragraph of the long book, number " + QByteArray::number(line) + ", with words enough to wrap at least once in the view, and then some more words to be sure that it does.\\par\r\n";
    QWidget window;
    TRichEdit* edit = showInBookView(window, rtf + "}");
    EXPECT_EQ(edit->topLinePosition(), 0);
    const QTextDocument& document = *edit->document();
    const QTextBlock nearEnd = document.findBlockByNumber(3900);
    ASSERT_LT(laidOutBlocks(document), 3900) << "laid out that far already: the case is not made";

    edit->showLineAtTop(nearEnd.position());
    EXPECT_EQ(edit->topLinePosition(), nearEnd.position());
    QTextCursor at(edit->document());
    at.setPosition(nearEnd.position());
    EXPECT_LE(std::abs(edit->cursorRect(at).top()), 1);

    // The second line of a paragraph, from any character on it.
    const QTextLine second = nearEnd.layout()->lineAt(1);
    ASSERT_TRUE(second.isValid());
    const int secondStart = nearEnd.position() + second.textStart();
    edit->showLineAtTop(secondStart + 3);
    EXPECT_EQ(edit->topLinePosition(), secondStart);

    // A line partly scrolled out is still the line at the top.
    edit->showLineAtTop(nearEnd.position());
    edit->verticalScrollBar()->setValue(edit->verticalScrollBar()->value() + 3);
    const int top = edit->topLinePosition();
    EXPECT_EQ(top, nearEnd.position());
    edit->showLineAtTop(0);
    EXPECT_EQ(edit->verticalScrollBar()->value(), 0);
    edit->showLineAtTop(top);
    EXPECT_EQ(edit->topLinePosition(), top);
}
