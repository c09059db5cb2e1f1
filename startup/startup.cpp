#include "startup.h"

#include "app/Application.h"
#include "content/disc_recognition.h"
#include "controls/bidi.h"
#include "disc_finder.h"
#include "display_scale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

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

QString noDiscFound(Program program, const QStringList& roots)
{
    return QStringLiteral(
               "The disc was not found: the folder %1 holds none of its files, and none of the "
               "mounted media (%2) holds the disc.\n\n"
               "Put the disc in, or mount a copy of it, and start %3 again; or start it with "
               "the disc's folder, for example:\n\"%4 /media/cdrom\"")
        .arg(QDir::currentPath(), roots.join(QStringLiteral(", ")), title(program), commandName(program));
}

QString severalDiscsFound(Program program, const QStringList& discs)
{
    return QStringLiteral(
               "The disc was found in more than one place:\n%1\n\n"
               "Start %2 with the folder of the one to use, for example:\n\"%3 %4\"")
        .arg(discs.join(u'\n'), title(program), commandName(program), discs.first());
}

}

Begin readOptions(Program program, int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const Parsed parsed = parseWithEnvironment(program, arguments);
    Begin begin{parsed.options, -1};
    if (!parsed.error.isEmpty()) {
        print(stderr, QStringLiteral("%1: %2\nTry \"%1 --help\" for more information.\n").arg(commandName(program), parsed.error));
        begin.exitCode = 2;
    } else if (parsed.options.help) {
        print(stdout, helpText(program));
        begin.exitCode = 0;
    } else if (parsed.options.version) {
        print(stdout, versionText(program));
        begin.exitCode = 0;
    }
    return begin;
}

void prepareDisplay(const Options& options, int& argc, char** argv)
{
    applyScale(options.scale, argc, argv);
}

ContentFolder locateContent(Program program, const Options& options)
{
    if (!options.folder.isEmpty()) {
        const QFileInfo folder(options.folder);
        if (!folder.isDir())
            return {{}, QStringLiteral("The folder \"%1\" %2.").arg(options.folder,
                            folder.exists() ? QStringLiteral("is not a folder") : QStringLiteral("does not exist"))};
        return {folder.absoluteFilePath(), {}};
    }
    if (Content::holdsContent(QDir::currentPath()))
        return {QDir::currentPath(), {}};
    const QStringList roots = discSearchRoots();
    const QStringList discs = findDiscs(roots);
    if (discs.size() == 1)
        return {discs.first(), {}};
    if (discs.isEmpty())
        return {{}, noDiscFound(program, roots)};
    return {{}, severalDiscsFound(program, discs)};
}

bool enterContentFolder(Program program, const Options& options, bool showBox)
{
    ContentFolder content = locateContent(program, options);
    if (content.problem.isEmpty() && !QDir::setCurrent(content.folder))
        content.problem = QStringLiteral("The folder \"%1\" cannot be opened.").arg(content.folder);
    if (content.problem.isEmpty())
        return true;
    print(stderr, QStringLiteral("%1: %2\n").arg(commandName(program), content.problem));
    if (showBox)
        Application::showMessage(content.problem);
    return false;
}

bool prepareRun(Program program, const Options& options)
{
    if (options.readingOrder != ReadingOrder::System)
        setSystemRightToLeftOverride(options.readingOrder == ReadingOrder::RightToLeft);
    if (!enterContentFolder(program, options, true))
        return false;
    const QStringList forViewer = displayArguments(options);
    if (program == Program::Launcher && !forViewer.isEmpty())
        qputenv(kOptionsVariable, forViewer.join(u' ').toLocal8Bit());
    return true;
}

}
