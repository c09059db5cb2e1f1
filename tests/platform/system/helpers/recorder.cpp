// Built as "Kestrav.dll": records how it was started into the file named by
// $KESTRUN_TEST_RECORD. With $KESTRUN_TEST_GO set it first waits for that file
// to exist, so a test can end the starter before the record is written.
#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

int main(int argc, char** argv)
{
    const char* record = std::getenv("KESTRUN_TEST_RECORD");
    if (!record)
        return 2;
    if (const char* go = std::getenv("KESTRUN_TEST_GO")) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!std::filesystem::exists(go)) {
            if (std::chrono::steady_clock::now() > deadline)
                return 3;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    std::string fds;
    if (DIR* dir = opendir("/proc/self/fd")) {
        while (const dirent* entry = readdir(dir)) {
            const int fd = std::atoi(entry->d_name);
            if (entry->d_name[0] != '.' && fd > 2 && fd != dirfd(dir))
                fds += std::to_string(fd) + ' ';
        }
        closedir(dir);
    }

    const std::string tmp = std::string(record) + ".tmp";
    {
        std::ofstream out(tmp);
        out << "exe=" << std::filesystem::read_symlink("/proc/self/exe").string() << '\n'
            << "argv0=" << argv[0] << '\n'
            << "argc=" << argc << '\n'
            << "cwd=" << std::filesystem::current_path().string() << '\n'
            << "ppid=" << getppid() << '\n'
            << "sid=" << getsid(0) << '\n'
            << "fds=" << fds << '\n';
    }
    std::filesystem::rename(tmp, record);
    return 0;
}
