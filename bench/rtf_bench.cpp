// Reading a 2 MB Persian RTF into a document, beside unrtf converting the
// same file to text in the same run. unrtf cannot decode code page 1256; it
// stands only for the speed of an established RTF reader.
#include "persian_book.h"
#include "rtf/rtf_reader.h"
#include "system/file_read.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr qsizetype kFileSize = 2 << 20;

struct BenchFile {
    QTemporaryDir dir;
    QString path;
    BenchFile()
    {
        path = dir.filePath(QStringLiteral("book.rtf"));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(persianBook(kFileSize));
    }
};

BenchFile& benchFile()
{
    static BenchFile file;
    return file;
}

void BM_RtfReaderIntoDocument(benchmark::State& state)
{
    const QString path = benchFile().path;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray data = readWholeFile(path);
        QTextDocument document;
        Rtf::read(data, document);
        benchmark::DoNotOptimize(document.characterCount());
        bytes += data.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_RtfReaderIntoDocument)->Unit(benchmark::kMillisecond)->UseRealTime();

// The anchor: unrtf --text on the same file, its output thrown away.
void BM_UnrtfToText(benchmark::State& state)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty()) {
        state.SkipWithError("unrtf is not installed (scripts/setup.sh installs it)");
        return;
    }
    const QByteArray program = QFile::encodeName(unrtf);
    const QByteArray file = QFile::encodeName(benchFile().path);
    char* argv[] = {const_cast<char*>(program.constData()), const_cast<char*>("--text"), const_cast<char*>(file.constData()), nullptr};
    qint64 bytes = 0;
    for (auto _ : state) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        pid_t pid = 0;
        const int err = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        int status = 0;
        if (err != 0 || waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("unrtf failed");
            return;
        }
        bytes += QFileInfo(benchFile().path).size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_UnrtfToText)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
