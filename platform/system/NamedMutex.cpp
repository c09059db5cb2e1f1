#include "NamedMutex.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// Leaves room in a file name (NAME_MAX 255) for the uid and the suffix.
constexpr qsizetype MaxNameBytes = 200;

bool isAcceptableName(const QString& name)
{
    if (name.isEmpty() || QFile::encodeName(name).size() > MaxNameBytes)
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.isNull())
            return false;
    }
    return true;
}

// $XDG_RUNTIME_DIR only when it is what it claims to be: an absolute path to
// a folder of ours that nobody else can write to; else "".
QString runtimeDir()
{
    const QByteArray dir = qgetenv("XDG_RUNTIME_DIR");
    if (!dir.startsWith('/'))
        return {};
    struct stat st {};
    if (::stat(dir.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()
        || (st.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        return {};
    return QFile::decodeName(dir);
}

}

QString NamedMutex::lockFilePath(const QString& name)
{
    if (!isAcceptableName(name))
        return {};
    const QString dir = runtimeDir();
    if (!dir.isEmpty())
        return dir + u'/' + name + QStringLiteral(".mutex");
    // /tmp rather than $TMPDIR: every process of the user must meet at the same file.
    return QStringLiteral("/tmp/%1.%2.mutex").arg(name).arg(::geteuid());
}

NamedMutex NamedMutex::tryAcquire(const QString& name)
{
    const QString path = lockFilePath(name);
    if (path.isEmpty())
        return {Outcome::Unavailable, -1};

    // In /tmp anyone may have put something at our path first: a symbolic link
    // (O_NOFOLLOW), a FIFO that would block the open (O_NONBLOCK, then the
    // regular-file check) or a file of their own that they could lock to keep
    // us out (the owner check). The descriptor must not pass to programs we
    // start, or they would hold the lock after we end.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0)
        return {Outcome::Unavailable, -1};

    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return {Outcome::Unavailable, -1};
    }
    // Others must not open it (flock needs no more than a read-only descriptor).
    if ((st.st_mode & 077) != 0 && ::fchmod(fd, 0600) != 0) {
        ::close(fd);
        return {Outcome::Unavailable, -1};
    }

    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0)
        return {Outcome::Acquired, fd};
    const Outcome outcome = errno == EWOULDBLOCK ? Outcome::HeldByAnother : Outcome::Unavailable;
    ::close(fd);
    return {outcome, -1};
}

NamedMutex::NamedMutex(NamedMutex&& other) noexcept
    : outcome_(other.outcome_)
    , fd_(std::exchange(other.fd_, -1))
{
}

NamedMutex& NamedMutex::operator=(NamedMutex&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        outcome_ = other.outcome_;
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

NamedMutex::~NamedMutex()
{
    // The file stays: removing it would let a newcomer lock a fresh file
    // while a late opener still locks the removed one.
    if (fd_ >= 0)
        ::close(fd_);
}
