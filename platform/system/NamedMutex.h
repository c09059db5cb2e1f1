#pragma once

#include <QString>

// A lock known by name to every process of the same user, in the manner of a
// Windows named mutex: taken at most once at a time, and given back by the
// system when its holder ends, however it ends (even by SIGKILL).
//
// It is an advisory flock() on a file of the user's own: in $XDG_RUNTIME_DIR
// (private to the user, gone at logout), or, without a usable one, in /tmp
// with the uid in the file name. The kernel drops the lock with the last file
// descriptor, so no stale lock is ever left to judge by PID.
class NamedMutex {
public:
    enum class Outcome {
        Acquired,      // this object holds the lock until it is destroyed
        HeldByAnother, // another holder has it
        Unavailable,   // no lock could be made (bad name, unsafe or failing file)
    };

    // One attempt, without waiting. The name may not hold '/', '\\' or NUL.
    static NamedMutex tryAcquire(const QString& name);

    // The lock file for name, or "" when the name is refused.
    static QString lockFilePath(const QString& name);

    Outcome outcome() const { return outcome_; }

    NamedMutex(NamedMutex&& other) noexcept;
    NamedMutex& operator=(NamedMutex&& other) noexcept;
    NamedMutex(const NamedMutex&) = delete;
    NamedMutex& operator=(const NamedMutex&) = delete;
    ~NamedMutex();

private:
    NamedMutex(Outcome outcome, int fd) : outcome_(outcome), fd_(fd) {}

    Outcome outcome_;
    int fd_;
};
