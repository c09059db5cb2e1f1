// mutex_helper <name> try|hold: tries the named mutex once. "try" exits at
// once with the outcome as exit code (0 acquired, 1 held by another,
// 2 unavailable); "hold" prints the outcome's code and keeps the lock until
// stdin closes or the process is killed.
#include "system/NamedMutex.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 3)
        return 64;
    const NamedMutex mutex = NamedMutex::tryAcquire(QString::fromLocal8Bit(argv[1]));
    const int code = static_cast<int>(mutex.outcome());
    if (std::strcmp(argv[2], "hold") == 0) {
        std::printf("%d\n", code);
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
    }
    return code;
}
