#include "ImageSectors.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr unsigned char kSync[12] = {0x00, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x00};

QString systemError(int code) { return QString::fromLocal8Bit(std::strerror(code)); }

// pread that goes on after a signal and a short read.
qint64 readFully(int fd, char* buffer, qint64 length, qint64 offset)
{
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, buffer + done, size_t(length - done), off_t(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

}

ImageSectors::~ImageSectors()
{
    if (fd_ >= 0)
        ::close(fd_);
}

bool ImageSectors::open(const QString& file, int sectorSize, int dataOffset)
{
    fd_ = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st {};
    if (fd_ < 0 || ::fstat(fd_, &st) != 0) {
        error_ = systemError(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error_ = systemError(EISDIR);
        return false;
    }
    sectorSize_ = sectorSize;
    dataOffset_ = dataOffset;
    fileData_ = qint64(st.st_size) / sectorSize_ * kSectorSize;
    ::posix_fadvise(fd_, 0, 0, POSIX_FADV_SEQUENTIAL);
    return true;
}

int ImageSectors::rawDataOffset(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = f.read(16);
    if (head.size() < 16 || std::memcmp(head.constData(), kSync, sizeof kSync) != 0)
        return 0;
    switch (head[15]) {
    case 1:
        return 16;
    case 2:
        return 24;
    default:
        return 0;
    }
}

qint64 ImageSectors::read(qint64 offset, char* buffer, qint64 length)
{
    length = std::min(length, size() - offset);
    if (length <= 0)
        return 0;
    qint64 done = 0;
    const qint64 inFile = std::max<qint64>(0, std::min(length, fileData_ - offset));
    if (inFile > 0 && sectorSize_ == kSectorSize) {
        done = readFully(fd_, buffer, inFile, offset);
    } else if (inFile > 0) {
        // Whole raw sectors in one read, then their data bytes side by side.
        const qint64 first = offset / kSectorSize;
        const qint64 last = (offset + inFile - 1) / kSectorSize;
        const qint64 count = last - first + 1;
        raw_.resize(count * sectorSize_);
        const qint64 got = readFully(fd_, raw_.data(), count * sectorSize_, first * sectorSize_);
        if (got >= 0) {
            const qint64 whole = got / sectorSize_;
            for (qint64 s = 0; s < whole && done < inFile; ++s) {
                const qint64 from = s == 0 ? offset % kSectorSize : 0;
                const qint64 n = std::min<qint64>(kSectorSize - from, inFile - done);
                std::memcpy(buffer + done, raw_.constData() + s * sectorSize_ + dataOffset_ + from, size_t(n));
                done += n;
            }
        } else {
            done = -1;
        }
    }
    if (done < 0) {
        error_ = systemError(errno);
        return -1;
    }
    if (done < length) {
        std::memset(buffer + done, 0, size_t(length - done));
        pastFile_ = true;
        done = length;
    }
    return done;
}
