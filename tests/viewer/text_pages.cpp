#include "text_pages.h"

#include "controls/bidi.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/recorded_errors.h"
#include "support/user_input.h"
#include "support/viewer_pages.h"
#include "system/codepage.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

namespace TextPages {

namespace {

// The file of a content path in the working directory.
QString onDisk(const QString& windowsPath)
{
    return ContentFiles::onDisk(QDir::currentPath(), windowsPath);
}

// The files every test starts from, made once for the test program: the
// menu's and the two artworks.
const ContentTree::Environment* const kTemplate = ContentTree::add([](const QString& root) {
    ContentTree::writeMenuFiles(root);
    ContentFiles::writePicture(ContentFiles::onDisk(root, QStringLiteral("dorvtarh\\tarh03.jpg")), {800, 600}, QColor(90, 60, 40));
    ContentFiles::writePicture(ContentFiles::onDisk(root, QStringLiteral("dorvtarh\\tarh04.jpg")), {800, 600}, QColor(40, 60, 90));
});

QByteArray rtfEscaped(const QString& text)
{
    QByteArray out;
    for (char ch : CodePage::encode(text, 1256)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x80)
            out += "\\'" + QByteArray::number(c, 16);
        else if (c == '\\' || c == '{' || c == '}')
            out += QByteArray("\\") + ch;
        else
            out += ch;
    }
    return out;
}

}

void writeContent(const QString& windowsPath, const QByteArray& bytes)
{
    ContentFiles::write(onDisk(windowsPath), bytes);
}

void removeContent(const QString& windowsPath)
{
    ASSERT_TRUE(QFile::remove(onDisk(windowsPath))) << windowsPath.toStdString();
}

QByteArray listFile(const QStringList& lines)
{
    QString text;
    for (const QString& line : lines)
        text += line + QStringLiteral("\r\n");
    return CodePage::encode(text, 1256);
}

QByteArray persianRtf(const QString& title, const QString& body)
{
    return "{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1065{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}\r\n"
           "\\viewkind4\\uc1\\pard\\rtlpar\\qc\\b\\f0\\fs28 " + rtfEscaped(title) + "\\b0\\par\r\n"
           "\\pard\\rtlpar\\fs20 " + rtfEscaped(body) + "\\par\r\n}\r\n";
}

QByteArray persianRtf(const QString& title, const QStringList& paragraphs)
{
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1256\\deff0\\deflang1065{\\fonttbl{\\f0\\fnil\\fcharset178 Tahoma;}}\r\n"
                     "\\viewkind4\\uc1\\pard\\rtlpar\\qc\\b\\f0\\fs28 " + rtfEscaped(title) + "\\b0\\par\r\n";
    for (const QString& paragraph : paragraphs)
        rtf += "\\pard\\rtlpar\\fs20 " + rtfEscaped(paragraph) + "\\par\r\n";
    return rtf + "}\r\n";
}

QString persianRtfText(const QString& title, const QString& body)
{
    return title + u'\n' + body + u'\n';
}

QString missingFileMessage(const QString& windowsPath)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(onDisk(windowsPath), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

void PageTest::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    ContentFiles::copyTree(kTemplate->root(), root_.path());
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root_.path()));

    RecordedErrors::clear();
    setSystemRightToLeftOverride(true);
    form = ViewerPages::start({.pageAreaAtOrigin = true});
    ASSERT_TRUE(form->MediaPlayer1->isOpen());
}

void PageTest::TearDown()
{
    form.reset();
    setSystemRightToLeftOverride(std::nullopt);
    QDir::setCurrent(previous_);
    EXPECT_EQ(RecordedErrors::take(), QStringList());
}

void PageTest::click(QWidget* widget)
{
    user::click(widget, widget->rect().center());
}

}
