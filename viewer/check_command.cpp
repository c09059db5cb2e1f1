#include "check_command.h"

#include "disc_check.h"
#include "content/DiscImage.h"
#include "media/MciDevice.h"
#include "startup/image_opening.h"
#include "startup/startup.h"
#include "startup/translation.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

#include <optional>

#include <cstdio>
#include <unistd.h>

namespace {

constexpr int kBarWidth = 30;

void print(const QString& text, std::FILE* stream = stdout)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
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
    // An image is checked through its unpacked folder. A cut one is unpacked
    // whole, its lost files as zeros, into a scratch folder removed at the
    // end, so that every file it still holds is read and the lost ones named.
    std::optional<DiscImage> cut;
    QString shownFolder;
    if (Startup::namesImage(options.folder)) {
        shownFolder = QFileInfo(options.folder).absoluteFilePath();
        cut.emplace(options.folder);
        const bool opened = cut->open();
        if (opened && cut->extractedFolder().isEmpty() && !cut->scan() && cut->problem() == DiscImage::Problem::Truncated
            && !cut->pastEnd().isEmpty()) {
            if (!cut->extractForCheck() || !QDir::setCurrent(cut->folder())) {
                print(QStringLiteral("kestrav: %1\n").arg(cut->message()), stderr);
                return 1;
            }
        } else if (!opened || !cut->message().isEmpty()) {
            print(QStringLiteral("kestrav: %1\n").arg(cut->message()), stderr);
            return 1;
        } else {
            cut.reset();
        }
    }
    if (!cut && !Startup::enterContentFolder(Startup::Program::Viewer, options, false))
        return Startup::namesImage(options.folder) ? 1 : 2;
    const QStringList pastEnd = cut ? cut->pastEnd() : QStringList();
    if (shownFolder.isEmpty())
        shownFolder = QDir::currentPath();

    const bool terminal = isatty(STDOUT_FILENO);
    const QList<DiscCheck::Item> items = DiscCheck::items();
    //: %1: the disc's folder.
    print(QCoreApplication::translate("CheckCommand", "Checking %n files in %1\n", nullptr, int(items.size()))
              .arg(shownFolder));
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < items.size(); ++i) {
        if (terminal) {
            print(bar(i, int(items.size())) + u' ' + items[i].name + QStringLiteral("\033[K"));
            std::fflush(stdout);
        }
        DiscCheck::Result result = DiscCheck::check(items[i]);
        if (!result.found.isEmpty() && pastEnd.contains(result.found, Qt::CaseInsensitive)) {
            result.status = DiscCheck::Status::Damaged;
            result.detail = QCoreApplication::translate("CheckCommand", "it lies past the end of the image, which is cut short");
        }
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
    if (cut)
        cut->discardScratch();
    return faults ? 1 : 0;
}
