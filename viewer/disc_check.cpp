#include "disc_check.h"

#include "app/exceptions.h"
#include "content/content.h"
#include "controls/TMediaPlayer.h"
#include "controls/TRichEdit.h"
#include "graphics/TJPEGImage.h"
#include "graphics/TPicture.h"
#include "rtf/rtf_reader.h"
#include "system/file_read.h"
#include "system/windows_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextDocument>

namespace DiscCheck {

namespace {

using Content::FileKind;

QString duration(int ms)
{
    //: A length: minutes, seconds and milliseconds.
    return QCoreApplication::translate("DiscCheck", "%1:%2.%3")
        .arg(ms / 60000)
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000, 3, 10, QLatin1Char('0'));
}

// Each reader returns what it read, or throws what the program would show;
// damage the program lets pass unnoticed is returned as damage.
struct Read {
    QString detail;
    bool damaged = false;
};

Read readPicture(const QString& name)
{
    TPicture picture;
    picture.loadFromFile(name);
    if (picture.Empty())
        return {QCoreApplication::translate("DiscCheck", "no picture in it"), true};
    picture.Graphic()->image(); // decoded whole, as when first drawn
    //: A picture's width and height in pixels.
    const QString size = QCoreApplication::translate("DiscCheck", "%1 x %2").arg(picture.Width()).arg(picture.Height());
    if (const auto* jpeg = dynamic_cast<const TJPEGImage*>(picture.Graphic().get()); jpeg && jpeg->warningCode()) {
        //: %1: the picture's size; %2: the number of the JPEG library's warning.
        return {QCoreApplication::translate("DiscCheck", "%1, shown incomplete: its data is cut short or corrupt (JPEG warning #%2)")
                    .arg(size)
                    .arg(jpeg->warningCode()),
                true};
    }
    return {size};
}

Read readList(const QString& name)
{
    const QByteArray bytes = readWholeFile(name);
    const qsizetype rows = Content::parseListRows(bytes).size();
    // The list ends at a NUL byte; on a worn or badly copied disc that is
    // usually a block of zeros where text was.
    if (const qsizetype nul = bytes.indexOf('\0'); nul >= 0)
        return {QCoreApplication::translate("DiscCheck", "%n rows, then a NUL byte at byte %1 ends the list: whatever follows is lost",
                                            nullptr, int(rows))
                    .arg(nul),
                true};
    return {QCoreApplication::translate("DiscCheck", "%n rows", nullptr, int(rows))};
}

Read readRichText(const QString& name)
{
    const QByteArray bytes = readWholeFile(name);
    TRichEdit view;
    view.LoadFromStream(bytes);
    const int characters = view.document()->characterCount() - 1;
    if (!Rtf::hasHeader(bytes))
        return {QCoreApplication::translate("DiscCheck", "plain text, %n characters", nullptr, characters)};
    // The view shows what comes before a cut without a word: read again to
    // learn whether the text ends where it should.
    QTextDocument again;
    bool closed = false;
    Rtf::read(bytes, again, {}, &closed);
    if (!closed)
        return {QCoreApplication::translate("DiscCheck", "rich text, %n characters, shown incomplete: it is cut short", nullptr,
                                            characters),
                true};
    return {QCoreApplication::translate("DiscCheck", "rich text, %n characters", nullptr, characters)};
}

Read readMedia(const QString& name)
{
    TMediaPlayer player;
    player.setFileName(name);
    player.Open();
    const int length = player.Length();
    if (length <= 0)
        return {QCoreApplication::translate("DiscCheck", "nothing to play in it (length 0)"), true};
    return {duration(length)};
}

Read read(const QString& name, FileKind kind)
{
    switch (kind) {
    case FileKind::Picture:
        return readPicture(name);
    case FileKind::List:
        return readList(name);
    case FileKind::RichText:
        return readRichText(name);
    case FileKind::Media:
        return readMedia(name);
    }
    return {};
}

}

QList<Item> items()
{
    QList<Item> list;
    QStringList named;
    auto add = [&](const Item& item) {
        if (named.contains(item.name))
            return;
        named.append(item.name);
        list.append(item);
    };
    for (const Content::ListedFile& file : Content::fixedFiles())
        add({file.path, file.kind, {}});
    for (const Content::KeyedFiles& set : Content::keyedFiles()) {
        QList<Content::ListRow> rows;
        try {
            rows = Content::loadListRows(set.list);
        } catch (const Exception&) {
            continue; // the list's own line tells it
        }
        for (const Content::ListRow& row : rows) {
            if (row.key.isEmpty() && row.value.isEmpty())
                continue;
            Item item{set.prefix + row.key + set.suffix, set.kind, {}};
            try {
                item.name = Content::keyedName(set.prefix, row.key, set.suffix);
            } catch (const Exception& e) {
                item.nameError = e.message();
            }
            add(item);
        }
    }
    return list;
}

Result check(const Item& item)
{
    Result result{item.name, {}, Status::Sound, {}};
    if (!item.nameError.isEmpty()) {
        result.status = Status::Damaged;
        result.detail = item.nameError;
        return result;
    }
    const QString onDisk = WindowsPath::resolve(item.name);
    const bool exists = QFileInfo::exists(onDisk);
    if (exists)
        result.found = QDir::current().relativeFilePath(onDisk);
    try {
        const Read r = read(item.name, item.kind);
        result.detail = r.detail;
        result.status = r.damaged ? Status::Damaged : Status::Sound;
    } catch (const Exception& e) {
        result.detail = e.message();
        result.status = exists ? Status::Damaged : Status::Missing;
    } catch (const std::exception& e) {
        result.detail = QString::fromUtf8(e.what());
        result.status = exists ? Status::Damaged : Status::Missing;
    }
    return result;
}

QString statusWord(Status status)
{
    switch (status) {
    case Status::Sound:
        return QStringLiteral("ok");
    case Status::Missing:
        return QStringLiteral("MISSING");
    case Status::Damaged:
        return QStringLiteral("DAMAGED");
    }
    return {};
}

}
