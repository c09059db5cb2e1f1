#include "file_read.h"

#include "app/exceptions.h"
#include "windows_path.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
[[noreturn]] void fail(const QString& path, int err)
{
    throw EFOpenError::forPath(WindowsPath::fullPath(path), QString::fromLocal8Bit(std::strerror(err)));
}
}

QByteArray readWholeFile(const QString& path)
{
    const QByteArray native = QFile::encodeName(WindowsPath::resolve(path));
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        fail(path, errno);

    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
        ::close(fd);
        fail(path, err);
    }

    // Read straight into the result: sized by the file, grown if it grows.
    QByteArray data;
    qsizetype filled = 0;
    data.resize(std::max<qsizetype>(st.st_size, 0) + 1);
    for (;;) {
        if (filled == data.size())
            data.resize(data.size() * 2);
        const ssize_t n = ::read(fd, data.data() + filled, size_t(data.size() - filled));
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            fail(path, err);
        }
        filled += n;
    }
    data.truncate(filled);
    ::close(fd);
    return data;
}
