#pragma once

// One file in memory that a fuzz target rewrites with each input, so the
// readers that take a path read the same bytes as those that take memory.
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("fuzz-input", MFD_CLOEXEC))
    {
        if (fd_ < 0)
            std::abort();
    }
    ~MemoryFile() { ::close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    // Replaces the file's bytes and returns a path that opens it.
    QString write(const std::uint8_t* data, std::size_t size)
    {
        if (::ftruncate(fd_, 0) != 0 || (size && ::pwrite(fd_, data, size, 0) != ssize_t(size)))
            std::abort();
        return QStringLiteral("/proc/self/fd/%1").arg(fd_);
    }

private:
    int fd_;
};
