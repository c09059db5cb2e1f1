// Preloaded into a test program (LD_PRELOAD), it makes a folder behave as a
// disc taken out of its drive: while failing, every open of a file below the
// folder and every read of a file opened from there before fails with EIO,
// as the kernel answers for a medium that is gone. Everything else passes
// straight to the C library. The test turns it on and off by
// kestrun_fail_reads_under (see failing_reads.h).
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <unordered_map>
#include <sys/uio.h>
#include <unistd.h>

namespace {

std::atomic<bool> failing {false};
std::mutex mutex;
std::string folder;                            // with a trailing '/'; "" when none
std::unordered_map<int, std::string> paths;    // the file each descriptor was opened for

template <typename F>
F real(const char* name)
{
    static_assert(sizeof(F) == sizeof(void*));
    void* symbol = dlsym(RTLD_NEXT, name);
    F f;
    std::memcpy(&f, &symbol, sizeof f);
    return f;
}

// The full path of a name opened, "" when it cannot be told.
std::string fullPath(int dirfd, const char* path)
{
    if (!path)
        return {};
    if (path[0] == '/')
        return path;
    if (dirfd != AT_FDCWD)
        return {};
    char cwd[4096];
    if (!getcwd(cwd, sizeof cwd))
        return {};
    return std::string(cwd) + '/' + path;
}

bool isBelow(const std::string& path)
{
    return !folder.empty() && path.compare(0, folder.size(), folder) == 0;
}

bool failsFd(int fd)
{
    if (!failing.load())
        return false;
    std::lock_guard lock(mutex);
    const auto it = paths.find(fd);
    return it != paths.end() && isBelow(it->second);
}

// symbol: the C library's function, "open"/"open64" (no folder) or
// "openat"/"openat64".
int openCommon(const char* symbol, int dirfd, const char* path, int flags, mode_t mode)
{
    const std::string full = fullPath(dirfd, path);
    if (failing.load()) {
        std::lock_guard lock(mutex);
        if (isBelow(full)) {
            errno = EIO;
            return -1;
        }
    }
    int fd;
    if (std::strncmp(symbol, "openat", 6) != 0)
        fd = real<int (*)(const char*, int, ...)>(symbol)(path, flags, mode);
    else
        fd = real<int (*)(int, const char*, int, ...)>(symbol)(dirfd, path, flags, mode);
    if (fd >= 0) {
        const int saved = errno;
        std::lock_guard lock(mutex);
        paths[fd] = full;
        errno = saved;
    }
    return fd;
}

mode_t modeOf(int flags, va_list args)
{
    return (flags & O_CREAT) || (flags & __O_TMPFILE) == __O_TMPFILE ? mode_t(va_arg(args, int)) : 0;
}

}

extern "C" {

void kestrun_fail_reads_under(const char* path)
{
    {
        std::lock_guard lock(mutex);
        if (path) {
            folder = path;
            if (folder.empty() || folder.back() != '/')
                folder += '/';
        }
    }
    failing.store(path != nullptr);
}

int open(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("open", AT_FDCWD, path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("open64", AT_FDCWD, path, flags, mode);
}

int openat(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("openat", dirfd, path, flags, mode);
}

int openat64(int dirfd, const char* path, int flags, ...)
{
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    return openCommon("openat64", dirfd, path, flags, mode);
}

int __open_2(const char* path, int flags) { return openCommon("open", AT_FDCWD, path, flags, 0); }
int __open64_2(const char* path, int flags) { return openCommon("open64", AT_FDCWD, path, flags, 0); }

ssize_t read(int fd, void* buffer, size_t count)
{
    if (failsFd(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = real<ssize_t (*)(int, void*, size_t)>("read");
    return next(fd, buffer, count);
}

ssize_t pread(int fd, void* buffer, size_t count, off_t offset)
{
    if (failsFd(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = real<ssize_t (*)(int, void*, size_t, off_t)>("pread");
    return next(fd, buffer, count, offset);
}

ssize_t pread64(int fd, void* buffer, size_t count, off64_t offset)
{
    if (failsFd(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = real<ssize_t (*)(int, void*, size_t, off64_t)>("pread64");
    return next(fd, buffer, count, offset);
}

ssize_t readv(int fd, const struct iovec* iov, int count)
{
    if (failsFd(fd)) {
        errno = EIO;
        return -1;
    }
    static const auto next = real<ssize_t (*)(int, const struct iovec*, int)>("readv");
    return next(fd, iov, count);
}

int close(int fd)
{
    {
        std::lock_guard lock(mutex);
        paths.erase(fd);
    }
    static const auto next = real<int (*)(int)>("close");
    return next(fd);
}

}
