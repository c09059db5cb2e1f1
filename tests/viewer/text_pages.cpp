#include "text_pages.h"

#include "page_content.h"
#include "support/viewer_pages.h"

#include "controls/bidi.h"
#include "media/MciDevice.h"
#include "platform/controls/user_input.h"
#include "support/recorded_errors.h"
#include "system/codepage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gst/gst.h>

#include <cerrno>
#include <cstring>

namespace TextPages {

namespace {

QString onDisk(QString windowsPath)
{
    return windowsPath.replace(u'\\', u'/');
}

// The files every test starts from, made once for the test program: the
// menu's logo and captions, a two-second menu music, and the two artworks.
class Template : public ::testing::Environment {
public:
    void SetUp() override
    {
        MciDevice::setOutput(MciDevice::Output::Null);
        gst_init(nullptr, nullptr);
        dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(dir->isValid());
        const QDir root(dir->path());
        PageContent::writePicture(root.filePath(QStringLiteral("dorvtarh/tarh1.bmp")), {289, 79}, Qt::white);
        // The captions of the items the tests click: the pointer passes over them.
        PageContent::writePicture(root.filePath(QStringLiteral("dorvtarh/m03.jpg")), {286, 33}, Qt::black);
        PageContent::writePicture(root.filePath(QStringLiteral("dorvtarh/m04.jpg")), {286, 33}, Qt::black);
        PageContent::writePicture(root.filePath(QStringLiteral("dorvtarh/tarh03.jpg")), {800, 600}, QColor(90, 60, 40));
        PageContent::writePicture(root.filePath(QStringLiteral("dorvtarh/tarh04.jpg")), {800, 600}, QColor(40, 60, 90));
        PageContent::writeToneMp3(root.filePath(QStringLiteral("dorvtarh/allah.mp3")), 2);
    }
    void TearDown() override { dir.reset(); }

    static inline std::unique_ptr<QTemporaryDir> dir;
};
const auto* const kTemplate = ::testing::AddGlobalTestEnvironment(new Template);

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
    PageContent::writeFile(onDisk(windowsPath), bytes);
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

QString persianRtfText(const QString& title, const QString& body)
{
    return title + u'\n' + body + u'\n';
}

QString missingFileMessage(const QString& windowsPath)
{
    return QStringLiteral("Cannot open file \"%1\". %2")
        .arg(QDir::current().filePath(onDisk(windowsPath)), QString::fromLocal8Bit(std::strerror(ENOENT)));
}

void PageTest::SetUp()
{
    ASSERT_TRUE(root_.isValid());
    QDirIterator files(Template::dir->path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString to = root_.filePath(QDir(Template::dir->path()).relativeFilePath(from));
        QDir().mkpath(QFileInfo(to).path());
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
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
