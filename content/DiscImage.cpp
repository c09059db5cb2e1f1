#include "DiscImage.h"

#include "ImageSectors.h"
#include "cue_sheet.h"
#include "disc_recognition.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace Content;

namespace {

constexpr char kStampName[] = ".kestrun-image";
constexpr qint64 kBlock = 256 * 1024;
constexpr int kMaxDescriptors = 32;
constexpr int kFirstDescriptor = 16;

// The size and time of the image's data, which tell a changed image.
QString fileStamp(const QString& file)
{
    struct stat st {};
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {};
    return QStringLiteral("size=%1\nmtime=%2.%3\n")
        .arg(qint64(st.st_size))
        .arg(qint64(st.st_mtim.tv_sec))
        .arg(qint64(st.st_mtim.tv_nsec), 9, 10, QLatin1Char('0'));
}

// An entry's path as the image names it, without "./" and a folder's "/".
QString entryPath(archive_entry* entry)
{
    const char* utf8 = archive_entry_pathname_utf8(entry);
    QString path = utf8 ? QString::fromUtf8(utf8) : QString::fromLocal8Bit(archive_entry_pathname(entry));
    while (path.startsWith(QLatin1String("./")))
        path.remove(0, 2);
    while (path.endsWith(u'/'))
        path.chop(1);
    return path == QLatin1String(".") ? QString() : path;
}

bool diskFull(int code) { return code == ENOSPC || code == EDQUOT || code == EFBIG; }

bool processAlive(const QString& pid)
{
    bool ok = false;
    const long n = pid.toLong(&ok);
    return ok && n > 0 && (::kill(pid_t(n), 0) == 0 || errno == EPERM);
}

// A file's name and the files past it, for a box: at most ten, then how many more.
QString fileList(const QStringList& names)
{
    QStringList shown = names.mid(0, 10);
    for (QString& name : shown)
        //: One file of a list, one a line.
        name = QCoreApplication::translate("DiscImage", "  %1", "a file in a list").arg(name);
    QString text = shown.join(u'\n');
    if (names.size() > shown.size())
        text += u'\n' + QCoreApplication::translate("DiscImage", "  and %n more", nullptr, int(names.size() - shown.size()));
    return text;
}

}

// libarchive reading the image's data stream through callbacks. What lies
// past the file's data is handed out from a block of zeros of its own, never
// in one block with the file's data, so that a block of an entry's data
// tells by its address whether it was lost.
struct DiscImage::Reader {
    ImageSectors sectors;
    QByteArray buffer = QByteArray(kBlock, Qt::Uninitialized);
    QByteArray zeros = QByteArray(kBlock, '\0');
    qint64 position = 0;
    archive* in = nullptr;

    ~Reader()
    {
        if (in)
            archive_read_free(in);
    }

    static la_ssize_t read(archive* a, void* data, const void** block)
    {
        auto* self = static_cast<Reader*>(data);
        const qint64 inFile = self->sectors.fileDataSize() - self->position;
        if (inFile <= 0) {
            const qint64 n = std::max<qint64>(0, std::min(kBlock, self->sectors.size() - self->position));
            self->position += n;
            *block = self->zeros.constData();
            return la_ssize_t(n);
        }
        const qint64 n = self->sectors.read(self->position, self->buffer.data(), std::min(kBlock, inFile));
        if (n < 0) {
            archive_set_error(a, EIO, "%s", self->sectors.error().toLocal8Bit().constData());
            return -1;
        }
        self->position += n;
        *block = self->buffer.constData();
        return la_ssize_t(n);
    }

    static la_int64_t skip(archive*, void* data, la_int64_t request)
    {
        auto* self = static_cast<Reader*>(data);
        const la_int64_t n = std::max<la_int64_t>(0, std::min<la_int64_t>(request, self->sectors.size() - self->position));
        self->position += n;
        return n;
    }

    bool open(const Layout& layout, qint64 declared)
    {
        if (!sectors.open(layout.dataFile, layout.sectorSize, layout.dataOffset))
            return false;
        sectors.setDeclaredSize(declared);
        in = archive_read_new();
        archive_read_support_format_iso9660(in);
        return archive_read_open2(in, this, nullptr, &Reader::read, &Reader::skip, nullptr) == ARCHIVE_OK;
    }

    // Whether a block of an entry's data lies past the file's data: handed
    // out from the zeros, or (copied by libarchive) all zeros read after the
    // stream passed the file's end.
    bool pastFile(const void* block, size_t size) const
    {
        const char* p = static_cast<const char*>(block);
        if (p >= zeros.constData() && p < zeros.constData() + zeros.size())
            return true;
        if ((p >= buffer.constData() && p < buffer.constData() + buffer.size()) || position <= sectors.fileDataSize())
            return false;
        return std::all_of(p, p + size, [](char c) { return c == 0; });
    }
};

DiscImage::DiscImage(QString file)
    : file_(std::move(file))
{
}

DiscImage::~DiscImage()
{
    if (!part_.isEmpty())
        undoPartFolder();
}

QString DiscImage::cacheRoot()
{
    QString base = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(base))
        base = QDir::homePath() + QStringLiteral("/.cache");
    return base + QStringLiteral("/kestrun/discs");
}

bool DiscImage::fail(Problem problem, const QString& message)
{
    problem_ = problem;
    message_ = message;
    return false;
}

bool DiscImage::open()
{
    const QFileInfo info(file_);
    const QString suffix = info.suffix().toLower();
    layout_ = {info.absoluteFilePath(), 2048, 0};
    if (suffix == QLatin1String("cue") || (suffix == QLatin1String("bin") && !cueBeside(file_).isEmpty())) {
        const QString cue = suffix == QLatin1String("cue") ? file_ : cueBeside(file_);
        const CueTrack track = readCueSheet(cue);
        if (!track.readable)
            return fail(Problem::Unreadable, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be read: %2").arg(file_, track.error));
        if (!track.error.isEmpty())
            //: %1: the cue sheet; %2: what is wrong with it.
            return fail(Problem::NotAnImage, QCoreApplication::translate("DiscImage", "The cue sheet \"%1\" cannot be used: %2.").arg(cue, track.error));
        layout_ = {track.dataFile, track.sectorSize, track.dataOffset};
    } else if (const int offset = ImageSectors::rawDataOffset(file_)) {
        layout_ = {info.absoluteFilePath(), 2352, offset};
    }

    ImageSectors sectors;
    if (!sectors.open(layout_.dataFile, layout_.sectorSize, layout_.dataOffset))
        return fail(Problem::Unreadable, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be read: %2").arg(file_, sectors.error()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray sector(ImageSectors::kSectorSize, '\0');
    QString volume;
    for (int i = 0; i < kMaxDescriptors; ++i) {
        const qint64 offset = qint64(kFirstDescriptor + i) * ImageSectors::kSectorSize;
        if (offset + ImageSectors::kSectorSize > sectors.fileDataSize())
            break;
        if (sectors.read(offset, sector.data(), sector.size()) != sector.size())
            return fail(Problem::Unreadable, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be read: %2").arg(file_, sectors.error()));
        if (sector.mid(1, 5) != "CD001")
            break;
        hash.addData(sector);
        const unsigned char type = uchar(sector[0]);
        if (type == 1) {
            const auto* p = reinterpret_cast<const unsigned char*>(sector.constData());
            declared_ = qint64(p[80] | p[81] << 8 | p[82] << 16 | quint32(p[83]) << 24) * ImageSectors::kSectorSize;
            volume = QString::fromLatin1(sector.mid(40, 32)).trimmed();
        }
        if (type == 255)
            break;
    }
    if (declared_ <= 0)
        //: %1: the file named.
        return fail(Problem::NotAnImage, QCoreApplication::translate("DiscImage", "The file \"%1\" is not a disc image: it holds no ISO 9660 volume, "
                                            "as an .iso image or a .bin image with its .cue sheet does.")
                                             .arg(file_));
    volume.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_.-]")), QStringLiteral("_"));
    if (volume.isEmpty() || volume.startsWith(u'.'))
        volume.prepend(QStringLiteral("disc"));
    id_ = QStringLiteral("%1-%2-%3").arg(volume).arg(declared_).arg(QString::fromLatin1(hash.result().toHex().left(16)));
    return true;
}

QString DiscImage::stamp() const
{
    return QStringLiteral("image=%1\n").arg(QFileInfo(file_).absoluteFilePath()) + fileStamp(layout_.dataFile);
}

QString DiscImage::extractedFolder()
{
    const QString folder = cacheRoot() + u'/' + id_;
    QFile stampFile(folder + u'/' + QLatin1String(kStampName));
    if (!stampFile.open(QIODevice::ReadOnly))
        return {};
    const QString kept = QString::fromUtf8(stampFile.readAll());
    stampFile.close();
    // The same data (size and time); the image may have moved since.
    if (kept.section(u'\n', 1) != fileStamp(layout_.dataFile))
        return {};
    ::utimensat(AT_FDCWD, QFile::encodeName(stampFile.fileName()).constData(), nullptr, 0);
    folder_ = folder;
    prune();
    return folder_;
}

bool DiscImage::scan()
{
    Reader reader;
    if (!reader.open(layout_, declared_))
        return fail(Problem::Unreadable, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be read: %2").arg(file_, reader.sectors.error()));
    const bool cut = reader.sectors.fileDataSize() < declared_;
    QStringList folders;
    QStringList files;
    total_ = 0;
    pastEnd_.clear();
    archive_entry* entry = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(reader.in, &entry)) == ARCHIVE_OK) {
        const QString path = entryPath(entry);
        if (archive_entry_filetype(entry) == AE_IFDIR) {
            folders << path;
        } else if (archive_entry_filetype(entry) == AE_IFREG) {
            files << path;
            total_ += archive_entry_size(entry);
        }
        if (!cut) {
            archive_read_data_skip(reader.in);
            continue;
        }
        // A cut image: the file's data read, to learn whether it lies past the end.
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        while (archive_read_data_block(reader.in, &block, &size, &offset) == ARCHIVE_OK) {
            if (reader.pastFile(block, size)) {
                pastEnd_ << path;
                break;
            }
        }
    }
    if (r != ARCHIVE_EOF && cut)
        return fail(Problem::Truncated, QCoreApplication::translate("DiscImage", "The image \"%1\" is cut short: its folders end past the end of the file.").arg(file_));
    if (r != ARCHIVE_EOF)
        //: %1: the image; %2: the error the image's reader gave.
        return fail(Problem::Damaged, QCoreApplication::translate("DiscImage", "The image \"%1\" is damaged: %2").arg(file_, QString::fromLocal8Bit(archive_error_string(reader.in))));
    if (!Content::listingHoldsDisc(folders, files))
        return fail(Problem::OtherDisc, QCoreApplication::translate("DiscImage", "The image \"%1\" is not an image of this disc: it does not hold the folders "
                                           "dorvtarh, dorvmatn and dorv with their list files.")
                                            .arg(file_));
    if (cut && !pastEnd_.isEmpty())
        //: %1: the image; then the files, one a line.
        return fail(Problem::Truncated, QCoreApplication::translate("DiscImage", "The image \"%1\" is cut short: %n files lie past its end:\n%2", nullptr, int(pastEnd_.size()))
                                            .arg(file_, fileList(pastEnd_)));
    return true;
}

bool DiscImage::makePartFolder()
{
    // Each folder made is noted, so that a failure removes it again.
    QStringList missing;
    for (QString dir = cacheRoot(); !QFileInfo::exists(dir); dir = QFileInfo(dir).path())
        missing.prepend(dir);
    for (const QString& dir : missing) {
        if (!QDir().mkdir(dir))
            return false;
        created_.prepend(dir);
    }
    part_ = cacheRoot() + QStringLiteral("/%1.part-%2").arg(id_).arg(::getpid());
    QDir(part_).removeRecursively();
    return QDir().mkdir(part_);
}

void DiscImage::undoPartFolder()
{
    QDir(part_).removeRecursively();
    part_.clear();
    for (const QString& dir : std::as_const(created_))
        QDir().rmdir(dir);
    created_.clear();
}

bool DiscImage::extract() { return unpack(false); }

bool DiscImage::extractForCheck() { return unpack(true); }

void DiscImage::discardScratch()
{
    if (!part_.isEmpty() && folder_ == part_)
        folder_.clear();
    undoPartFolder();
}

bool DiscImage::unpack(bool forCheck)
{
    done_ = 0;
    problem_ = Problem::None;
    message_.clear();
    Reader reader;
    if (!reader.open(layout_, declared_))
        return fail(Problem::Unreadable, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be read: %2").arg(file_, reader.sectors.error()));
    if (!makePartFolder()) {
        const int code = errno;
        undoPartFolder();
        return fail(diskFull(code) ? Problem::NoSpace : Problem::WriteFailed,
                    (diskFull(code) ? QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: the disk is full.")
                                    : QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3"))
                        .arg(file_, cacheRoot(), QString::fromLocal8Bit(std::strerror(code))));
    }

    std::unique_ptr<archive, int (*)(archive*)> out(archive_write_disk_new(), archive_write_free);
    // Names that lead out of the folder (absolute, "..", through a link) are refused.
    archive_write_disk_set_options(out.get(), ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_NODOTDOT
                                                  | ARCHIVE_EXTRACT_SECURE_SYMLINKS | ARCHIVE_EXTRACT_SECURE_NOABSOLUTEPATHS);
    archive_write_disk_set_standard_lookup(out.get());

    // libarchive writes below the working directory, as tar -C does.
    const QByteArray previous = QFile::encodeName(QDir::currentPath());
    if (::chdir(QFile::encodeName(part_).constData()) != 0) {
        undoPartFolder();
        return fail(Problem::WriteFailed, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3")
                                               .arg(file_, cacheRoot(), QString::fromLocal8Bit(std::strerror(errno))));
    }
    struct Back {
        QByteArray to;
        ~Back() { (void)::chdir(to.constData()); }
    } back {previous};

    auto writeError = [&](archive* a) {
        const int code = archive_errno(a);
        undoPartFolder();
        if (diskFull(code))
            return fail(Problem::NoSpace, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: the disk is full.").arg(file_, cacheRoot()));
        return fail(Problem::WriteFailed, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3")
                                               .arg(file_, cacheRoot(), QString::fromLocal8Bit(archive_error_string(a))));
    };

    pastEnd_.clear();
    archive_entry* entry = nullptr;
    int r = ARCHIVE_OK;
    while ((r = archive_read_next_header(reader.in, &entry)) == ARCHIVE_OK) {
        const QString path = entryPath(entry);
        const auto type = archive_entry_filetype(entry);
        // Folders and files only: a link could lead anywhere.
        if (path.isEmpty() || (type != AE_IFDIR && type != AE_IFREG))
            continue;
        archive_entry_set_perm(entry, type == AE_IFDIR ? 0755 : 0644);
        archive_entry_set_uid(entry, ::getuid());
        archive_entry_set_gid(entry, ::getgid());
        if (archive_write_header(out.get(), entry) < ARCHIVE_OK)
            return writeError(out.get());
        const void* block = nullptr;
        size_t size = 0;
        la_int64_t offset = 0;
        bool past = false;
        int d = ARCHIVE_OK;
        while ((d = archive_read_data_block(reader.in, &block, &size, &offset)) == ARCHIVE_OK) {
            if (cancel_.load()) {
                undoPartFolder();
                return fail(Problem::Cancelled, {});
            }
            past = past || reader.pastFile(block, size);
            if (archive_write_data_block(out.get(), block, size, offset) < ARCHIVE_OK)
                return writeError(out.get());
            done_ += qint64(size);
            if (blockWritten_)
                blockWritten_();
        }
        if (d != ARCHIVE_EOF)
            break;
        if (past)
            pastEnd_ << path;
        if (archive_write_finish_entry(out.get()) < ARCHIVE_OK)
            return writeError(out.get());
    }
    if (r != ARCHIVE_EOF) {
        const QString error = QString::fromLocal8Bit(archive_error_string(reader.in));
        undoPartFolder();
        return fail(Problem::Damaged, QCoreApplication::translate("DiscImage", "The image \"%1\" is damaged: %2").arg(file_, error));
    }
    if (archive_write_close(out.get()) < ARCHIVE_OK)
        return writeError(out.get());
    if (forCheck) {
        folder_ = part_;
        return true;
    }
    if (!pastEnd_.isEmpty()) {
        undoPartFolder();
        return fail(Problem::Truncated, QCoreApplication::translate("DiscImage", "The image \"%1\" is cut short: %n files lie past its end:\n%2", nullptr, int(pastEnd_.size()))
                                            .arg(file_, fileList(pastEnd_)));
    }

    QFile stampFile(part_ + u'/' + QLatin1String(kStampName));
    const QByteArray stampBytes = stamp().toUtf8();
    if (!stampFile.open(QIODevice::WriteOnly) || stampFile.write(stampBytes) != stampBytes.size() || !stampFile.flush()) {
        const int code = errno;
        stampFile.close();
        undoPartFolder();
        return fail(diskFull(code) ? Problem::NoSpace : Problem::WriteFailed,
                    (diskFull(code) ? QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: the disk is full.")
                                    : QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3"))
                        .arg(file_, cacheRoot(), stampFile.errorString()));
    }
    stampFile.close();

    // An earlier folder of the same id is of the image before it changed.
    const QString folder = cacheRoot() + u'/' + id_;
    const QString old = folder + QStringLiteral(".old-%1").arg(::getpid());
    const bool replacing = QFileInfo::exists(folder);
    if (replacing && ::rename(QFile::encodeName(folder).constData(), QFile::encodeName(old).constData()) != 0) {
        undoPartFolder();
        return fail(Problem::WriteFailed, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3")
                                               .arg(file_, cacheRoot(), QString::fromLocal8Bit(std::strerror(errno))));
    }
    if (::rename(QFile::encodeName(part_).constData(), QFile::encodeName(folder).constData()) != 0) {
        const int code = errno;
        undoPartFolder();
        return fail(Problem::WriteFailed, QCoreApplication::translate("DiscImage", "The image \"%1\" cannot be unpacked into %2: %3")
                                               .arg(file_, cacheRoot(), QString::fromLocal8Bit(std::strerror(code))));
    }
    part_.clear();
    created_.clear();
    if (replacing)
        QDir(old).removeRecursively();
    folder_ = folder;
    prune();
    return true;
}

void DiscImage::prune() const
{
    const QDir root(cacheRoot());
    struct Kept {
        QString path;
        qint64 used;
    };
    QList<Kept> kept;
    static const QRegularExpression scratch(QStringLiteral(R"(\.(?:part|old)-(\d+)$)"));
    for (const QFileInfo& entry : root.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        if (const QRegularExpressionMatch m = scratch.match(entry.fileName()); m.hasMatch()) {
            // Left by a program that ended while unpacking.
            if (!processAlive(m.captured(1)))
                QDir(entry.filePath()).removeRecursively();
            continue;
        }
        const QFileInfo stampFile(entry.filePath() + u'/' + QLatin1String(kStampName));
        if (entry.filePath() != folder_)
            kept.append({entry.filePath(), stampFile.exists() ? stampFile.lastModified().toMSecsSinceEpoch() : 0});
    }
    std::sort(kept.begin(), kept.end(), [](const Kept& a, const Kept& b) { return a.used > b.used; });
    for (qsizetype i = kKeptImages - 1; i < kept.size(); ++i)
        QDir(kept[i].path).removeRecursively();
}
