#include "file_read.h"

#include "app/exceptions.h"
#include "windows_path.h"

#include <QFile>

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

    QByteArray data;
    if (st.st_size > 0)
        data.reserve(st.st_size);
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            const int err = errno;
            ::close(fd);
            fail(path, err);
        }
        data.append(buffer, n);
    }
    ::close(fd);
    return data;
}
