// Makes the media files the tests play, before they run: all of them, or
// those named. Each is made in a process of its own (the program again,
// with --one), so that an encoder that ends its process on a bad start
// costs one attempt, not the run; a file that could not be made after
// three attempts fails the program with the reason.
//
//   make_test_media                 every file
//   make_test_media NAME...         the files of those names
//   make_test_media --one NAME      one file, in this process
#include "test_media.h"

#include <QCoreApplication>
#include <QProcess>

#include <cstdio>
#include <memory>
#include <vector>
#include <optional>

namespace {

constexpr int kAttempts = 3;

std::optional<TestMedia::Kind> kindNamed(const QString& name)
{
    for (TestMedia::Kind kind : TestMedia::kAllKinds)
        if (name == QLatin1String(TestMedia::info(kind).name))
            return kind;
    return std::nullopt;
}

bool makeHere(TestMedia::Kind kind)
{
    TestMedia::startSilentMedia();
    QString why;
    if (TestMedia::make(kind, &why))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(why));
    return false;
}

// Makes the files side by side, each in a process of its own, and makes a
// failed one again, up to three attempts in all.
bool makeApart(const QList<TestMedia::Kind>& kinds)
{
    QList<TestMedia::Kind> left = kinds;
    for (int attempt = 1; attempt <= kAttempts && !left.isEmpty(); ++attempt) {
        std::vector<std::unique_ptr<QProcess>> runs;
        for (TestMedia::Kind kind : left) {
            auto& one = runs.emplace_back(std::make_unique<QProcess>());
            one->setProcessChannelMode(QProcess::MergedChannels);
            one->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--one"), QString::fromLatin1(TestMedia::info(kind).name)});
        }
        QList<TestMedia::Kind> failed;
        for (std::size_t i = 0; i < runs.size(); ++i) {
            QProcess& one = *runs[i];
            one.waitForFinished(-1);
            if (one.exitStatus() == QProcess::NormalExit && one.exitCode() == 0)
                continue;
            failed << left[qsizetype(i)];
            std::fprintf(stderr, "%s: attempt %d of %d failed:\n%s\n", TestMedia::info(left[qsizetype(i)]).name, attempt,
                         kAttempts, one.readAll().constData());
        }
        left = failed;
    }
    return left.isEmpty();
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList names = app.arguments().mid(1);
    if (names.value(0) == QLatin1String("--one")) {
        const std::optional<TestMedia::Kind> kind = kindNamed(names.value(1));
        return kind && makeHere(*kind) ? 0 : 1;
    }
    if (names.isEmpty())
        for (TestMedia::Kind kind : TestMedia::kAllKinds)
            names << QString::fromLatin1(TestMedia::info(kind).name);
    QList<TestMedia::Kind> kinds;
    for (const QString& name : names) {
        const std::optional<TestMedia::Kind> kind = kindNamed(name);
        if (!kind) {
            std::fprintf(stderr, "no such media file: %s\n", qPrintable(name));
            return 1;
        }
        kinds << *kind;
    }
    return makeApart(kinds) ? 0 : 1;
}
