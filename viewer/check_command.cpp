#include "check_command.h"

#include "disc_check.h"
#include "media/MciDevice.h"
#include "startup/startup.h"
#include "startup/translation.h"

#include <QApplication>
#include <QDir>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

void print(const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stdout);
}

QString line(const DiscCheck::Result& r)
{
    return QStringLiteral("%1 %2 %3 %4\n")
        .arg(DiscCheck::statusWord(r.status), -7)
        .arg(r.name, -24)
        .arg(r.found.isEmpty() ? QStringLiteral("-") : r.found, -24)
        .arg(r.detail);
}

// Redrawn in place after each file; erased before the next line is printed.
QString bar(int done, int total)
{
    const int filled = total > 0 ? done * kBarWidth / total : kBarWidth;
    return QStringLiteral("\r[%1%2] %3/%4").arg(QString(filled, u'#'), QString(kBarWidth - filled, u'.')).arg(done).arg(total);
}

}

int runCheckCommand(const Startup::Options& options, int& argc, char** argv)
{
    // Text views are widgets; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MciDevice::setOutput(MciDevice::Output::Null);
    Startup::installTranslation();
    if (!Startup::enterContentFolder(Startup::Program::Viewer, options, false))
        return 2;

    const bool terminal = isatty(STDOUT_FILENO);
    const QList<DiscCheck::Item> items = DiscCheck::items();
    //: %1: the disc's folder.
    print(QCoreApplication::translate("CheckCommand", "Checking %n files in %1\n", nullptr, int(items.size()))
              .arg(QDir::currentPath()));
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < items.size(); ++i) {
        if (terminal) {
            print(bar(i, int(items.size())) + u' ' + items[i].name + QStringLiteral("\033[K"));
            std::fflush(stdout);
        }
        const DiscCheck::Result result = DiscCheck::check(items[i]);
        ++counts[int(result.status)];
        print((terminal ? QStringLiteral("\r\033[K") : QString()) + line(result));
    }
    std::fflush(stdout);
    const int faults = counts[int(DiscCheck::Status::Missing)] + counts[int(DiscCheck::Status::Damaged)];
    print(QCoreApplication::translate("CheckCommand", "%n files: %1 ok, %2 missing, %3 damaged\n", nullptr, int(items.size()))
              .arg(counts[int(DiscCheck::Status::Sound)])
              .arg(counts[int(DiscCheck::Status::Missing)])
              .arg(counts[int(DiscCheck::Status::Damaged)]));
    std::fflush(stdout);
    return faults ? 1 : 0;
}
