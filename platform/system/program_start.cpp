#include "program_start.h"

#include "windows_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString fileIn(const QString& dir, const QString& name, Qt::CaseSensitivity cs)
{
    if (dir.isEmpty())
        return {};
    const QString candidate = dir + u'/' + name;
    const QString path = cs == Qt::CaseInsensitive ? WindowsPath::resolve(candidate) : candidate;
    return QFileInfo(path).isFile() ? path : QString();
}

// Between fork and exec only async-signal-safe calls: the parent may have
// other threads, whose locks the child inherits in whatever state they were.
[[noreturn]] void execInChild(const char* file, char* const argv[], int errorPipe, long maxFd)
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    // Handlers fall back to the default at exec by themselves; ignored signals do not.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    for (int sig = 1; sig < NSIG; ++sig)
        sigaction(sig, &dfl, nullptr);

    if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
        for (int fd = 3; fd < maxFd; ++fd)
            fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    execv(file, argv);
    const int err = errno;
    [[maybe_unused]] const ssize_t n = write(errorPipe, &err, sizeof err);
    _exit(127);
}

}

QString findProgram(const QString& name)
{
    if (name.isEmpty())
        return {};
    if (name.contains(u'/') || name.contains(u'\\')) {
        const QString path = WindowsPath::resolve(name);
        return QFileInfo(path).isFile() ? path : QString();
    }

    QString found = fileIn(QCoreApplication::applicationDirPath(), name, Qt::CaseInsensitive);
    if (found.isEmpty())
        found = fileIn(QDir::currentPath(), name, Qt::CaseInsensitive);
    const QStringList searchPath = QFile::decodeName(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts);
    for (auto dir = searchPath.begin(); found.isEmpty() && dir != searchPath.end(); ++dir)
        found = fileIn(*dir, name, Qt::CaseSensitive);
    return found;
}

bool startProgram(const QString& name)
{
    const QString path = findProgram(name);
    if (path.isEmpty())
        return false;

    // Everything the child needs is made before fork (no allocation after it).
    QByteArray file = QFile::encodeName(path);
    QByteArray arg0 = QFile::encodeName(name);
    char* const argv[] = {arg0.data(), nullptr};
    const long maxFd = sysconf(_SC_OPEN_MAX);

    // The grandchild reports a failed exec through this pipe; a successful
    // exec closes it unwritten.
    int errorPipe[2];
    if (pipe2(errorPipe, O_CLOEXEC) != 0)
        return false;

    // Fork twice: the middle process ends at once, so the program becomes the
    // init process's child and never lingers here as a zombie.
    const pid_t middle = fork();
    if (middle < 0) {
        close(errorPipe[0]);
        close(errorPipe[1]);
        return false;
    }
    if (middle == 0) {
        close(errorPipe[0]);
        setsid();
        const pid_t program = fork();
        if (program == 0)
            execInChild(file.constData(), argv, errorPipe[1], maxFd);
        if (program < 0) {
            const int err = errno;
            [[maybe_unused]] const ssize_t n = write(errorPipe[1], &err, sizeof err);
        }
        _exit(0);
    }

    close(errorPipe[1]);
    while (waitpid(middle, nullptr, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    do
        n = read(errorPipe[0], &err, sizeof err);
    while (n < 0 && errno == EINTR);
    close(errorPipe[0]);
    return n == 0;
}
