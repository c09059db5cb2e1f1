#include "startup.h"

#include "app/Application.h"
#include "content/disc_recognition.h"
#include "controls/bidi.h"
#include "disc_finder.h"
#include "display_scale.h"
#include "image_opening.h"
#include "content/DiscImage.h"
#include "translation.h"
#include "media/MciDevice.h"
#include "system/work_area.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>

namespace Startup {

namespace {

void print(std::FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

QString title(Program program)
{
    return program == Program::Launcher ? QStringLiteral("Kestrun") : QStringLiteral("Kestrav");
}

// Folders in a sentence, each as the user's language sets a path apart.
QString folderList(const QStringList& folders, const QString& separator)
{
    QStringList items;
    for (const QString& folder : folders) {
        //: One folder of a list. A right-to-left language isolates it
        //: (U+2068 %1 U+2069), so that its slashes stay in place, and may
        //: begin it with U+200F, so that a line of it alone reads right to left.
        items << QCoreApplication::translate("Startup", "%1", "a folder in a list").arg(folder);
    }
    return items.join(separator);
}

QString noDiscFound(Program program, const QStringList& roots)
{
    //: %1: the working directory; %2: the folders searched; %3: the program's
    //: title; %4: its command.
    return QCoreApplication::translate("Startup",
               "The disc was not found: the folder %1 holds none of its files, and none of the "
               "mounted media (%2) holds the disc.\n\n"
               "Put the disc in, or mount a copy of it, and start %3 again; or start it with "
               "the disc's folder, for example:\n\"%4 /media/cdrom\"")
        .arg(QDir::currentPath(),
             folderList(roots, QCoreApplication::translate("Startup", ", ", "between the folders of a list")),
             title(program), commandName(program));
}

QString severalDiscsFound(Program program, const QStringList& discs)
{
    //: %1: the folders, one a line; %2: the program's title; %3: its command;
    //: %4: the first folder.
    return QCoreApplication::translate("Startup",
               "The disc was found in more than one place:\n%1\n\n"
               "Start %2 with the folder of the one to use, for example:\n\"%3 %4\"")
        .arg(folderList(discs, QStringLiteral("\n")), title(program), commandName(program), discs.first());
}

// What a program prints before its application object exists (--help,
// --version, a bad option), in the user's language: the translation needs an
// application object, so one is made for the moment, and the arguments are
// read again under it.
Begin printBeforeStart(Program program, int argc, char** argv, const QStringList& arguments)
{
    std::optional<QCoreApplication> early;
    if (!QCoreApplication::instance()) {
        early.emplace(argc, argv);
        installTranslation();
    }
    const Parsed parsed = parseWithEnvironment(program, arguments);
    Begin begin{parsed.options, 0};
    if (!parsed.error.isEmpty()) {
        print(stderr, QStringLiteral("%1: %2\n").arg(commandName(program), parsed.error)
                          + QCoreApplication::translate("Startup", "Try \"%1 --help\" for more information.\n")
                                .arg(commandName(program)));
        begin.exitCode = 2;
    } else if (parsed.options.help) {
        print(stdout, helpText(program));
    } else {
        print(stdout, versionText(program));
    }
    return begin;
}

}

Begin readOptions(Program program, int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Parsed parsed = parseWithEnvironment(program, arguments);
    if (parsed.error.isEmpty() && !parsed.options.help && !parsed.options.version)
        return {parsed.options, -1};
    return printBeforeStart(program, argc, argv, arguments);
}

void prepareDisplay(const Options& options, int& argc, char** argv)
{
    applyScale(options.scale, argc, argv);
    setScreenUse({.centred = options.scale == kFitScale, .fullScreenKeys = options.scale != 0});
}

void nameProgram(Program program)
{
    // The desktop entry's name: on Wayland it is the windows' app id, by which
    // the compositor finds their icon and groups them; on X11 the window
    // class, made from the application name, leads to the same entry.
    QGuiApplication::setDesktopFileName(commandName(program));
    QCoreApplication::setApplicationName(title(program));
    MciDevice::setStreamIdentity(title(program), commandName(program), QStringLiteral("kestrun"));
}

QString withSystemReason(const QString& sentence, int error)
{
    if (error == 0)
        return sentence;
    return sentence + u'\n' + QString::fromLocal8Bit(std::strerror(error));
}

ContentFolder locateContent(Program program, const Options& options)
{
    if (!options.folder.isEmpty()) {
        const QFileInfo folder(options.folder);
        if (namesImage(options.folder)) {
            DiscImage image(options.folder);
            if (!image.open())
                return {{}, image.message(), {}};
            return {{}, {}, folder.absoluteFilePath()};
        }
        if (!folder.isDir())
            return {{}, (folder.exists() ? QCoreApplication::translate("Startup", "The folder \"%1\" is not a folder.")
                                         : QCoreApplication::translate("Startup", "The folder \"%1\" does not exist."))
                            .arg(options.folder), {}};
        return {folder.absoluteFilePath(), {}, {}};
    }
    if (Content::holdsContent(QDir::currentPath()))
        return {QDir::currentPath(), {}, {}};
    const QStringList roots = discSearchRoots();
    const QStringList discs = findDiscs(roots);
    if (discs.size() == 1)
        return {discs.first(), {}, {}};
    if (discs.isEmpty())
        return {{}, noDiscFound(program, roots), {}, true};
    return {{}, severalDiscsFound(program, discs), {}};
}

bool enterContentFolder(Program program, const Options& options, bool showBox)
{
    ContentFolder content = locateContent(program, options);
    if (!content.image.isEmpty()) {
        const ImageFolder opened = openImage(content.image, showBox);
        if (opened.cancelled)
            return false;
        content.folder = opened.folder;
        content.problem = opened.problem;
    }
    if (content.problem.isEmpty() && !QDir::setCurrent(content.folder)) {
        const int reason = errno;
        content.problem = withSystemReason(
            QCoreApplication::translate("Startup", "The folder \"%1\" cannot be opened.").arg(content.folder), reason);
    }
    if (content.problem.isEmpty())
        return true;
    print(stderr, QStringLiteral("%1: %2\n").arg(commandName(program), content.problem));
    if (showBox)
        Application::showMessage(content.problem);
    return false;
}

namespace {

void prepareProgram(Program program, const Options& options)
{
    installTranslation();
    nameProgram(program);
    if (options.readingOrder != ReadingOrder::System)
        setSystemRightToLeftOverride(options.readingOrder == ReadingOrder::RightToLeft);
}

void passOptionsToViewer(const Options& options)
{
    const QStringList forViewer = viewerArguments(options);
    if (!forViewer.isEmpty())
        qputenv(kOptionsVariable, forViewer.join(u' ').toLocal8Bit());
}

}

bool prepareRun(Program program, const Options& options)
{
    prepareProgram(program, options);
    if (!enterContentFolder(program, options, true))
        return false;
    if (program == Program::Launcher)
        passOptionsToViewer(options);
    return true;
}

Prepared prepareLauncherRun(const Options& options)
{
    if (!options.wait)
        return prepareRun(Program::Launcher, options) ? Prepared::Run : Prepared::End;
    prepareProgram(Program::Launcher, options);
    if (locateContent(Program::Launcher, options).noDisc)
        return Prepared::WaitForDisc;
    if (!enterContentFolder(Program::Launcher, options, true))
        return Prepared::End;
    passOptionsToViewer(options);
    return Prepared::Run;
}

bool enterDisc(const Options& options, const QString& folder)
{
    Options chosen = options;
    chosen.folder = folder;
    if (!enterContentFolder(Program::Launcher, chosen, true))
        return false;
    passOptionsToViewer(options);
    return true;
}

QString severalDiscsMessage(Program program, const QStringList& discs)
{
    return severalDiscsFound(program, discs);
}

}
