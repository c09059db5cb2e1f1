#include "options.h"

#include <QCoreApplication>
#include <QProcess>

namespace Startup {

namespace {

QString scaleError(const QString& value)
{
    return QCoreApplication::translate("Options", "--scale takes a whole number from 1 to %1, \"auto\" or \"fit\", not \"%2\"")
        .arg(kMaxScale)
        .arg(value);
}

// Sets the scale from "N", "auto" or "fit"; an error text when it is none.
QString takeScale(Options& options, const QString& value)
{
    if (value == u"auto" || value == u"fit") {
        options.scale = value == u"auto" ? kAutoScale : kFitScale;
        return {};
    }
    bool ok = false;
    const int factor = value.toInt(&ok);
    if (!ok || factor < 1 || factor > kMaxScale)
        return scaleError(value);
    options.scale = factor;
    return {};
}

}

Parsed parse(Program program, const QStringList& arguments, const Options& base)
{
    Parsed result{base, {}};
    Options& o = result.options;
    bool optionsEnded = false;
    bool folderGiven = false;
    for (qsizetype i = 0; i < arguments.size() && result.error.isEmpty(); ++i) {
        const QString& arg = arguments[i];
        if (optionsEnded || !arg.startsWith(u'-') || arg == u"-") {
            if (folderGiven)
                result.error = QCoreApplication::translate("Options", "only one folder can be given (\"%1\" is a second)").arg(arg);
            o.folder = arg;
            folderGiven = true;
        } else if (arg == u"--") {
            optionsEnded = true;
        } else if (arg == u"--rtl") {
            o.readingOrder = ReadingOrder::RightToLeft;
        } else if (arg == u"--ltr") {
            o.readingOrder = ReadingOrder::LeftToRight;
        } else if (arg == u"--scale") {
            if (i + 1 == arguments.size())
                result.error = QCoreApplication::translate("Options", "--scale needs a value: a whole number, \"auto\" or \"fit\"");
            else
                result.error = takeScale(o, arguments[++i]);
        } else if (arg.startsWith(u"--scale=")) {
            result.error = takeScale(o, arg.mid(8));
        } else if (arg == u"--resume") {
            o.resume = true;
        } else if (arg == u"--check" && program == Program::Viewer) {
            o.check = true;
        } else if (arg == u"--wait" && program == Program::Launcher) {
            o.wait = true;
        } else if (arg == u"--help" || arg == u"-h") {
            o.help = true;
        } else if (arg == u"--version") {
            o.version = true;
        } else {
            result.error = QCoreApplication::translate("Options", "unknown option \"%1\"").arg(arg);
        }
    }
    return result;
}

Parsed parseWithEnvironment(Program program, const QStringList& arguments)
{
    const QString inherited = qEnvironmentVariable(kOptionsVariable);
    Parsed fromEnvironment = parse(program, QProcess::splitCommand(inherited));
    const Options& e = fromEnvironment.options;
    if (fromEnvironment.error.isEmpty() && (!e.folder.isEmpty() || e.check || e.wait || e.help || e.version))
        fromEnvironment.error = QCoreApplication::translate("Options", "only --rtl, --ltr, --scale and --resume belong there");
    if (!fromEnvironment.error.isEmpty()) {
        fromEnvironment.error = QStringLiteral("%1=\"%2\": %3").arg(QLatin1String(kOptionsVariable), inherited, fromEnvironment.error);
        return fromEnvironment;
    }
    return parse(program, arguments, e);
}

QStringList viewerArguments(const Options& options)
{
    QStringList args;
    if (options.readingOrder == ReadingOrder::RightToLeft)
        args << QStringLiteral("--rtl");
    else if (options.readingOrder == ReadingOrder::LeftToRight)
        args << QStringLiteral("--ltr");
    if (options.scale == kAutoScale)
        args << QStringLiteral("--scale") << QStringLiteral("auto");
    else if (options.scale == kFitScale)
        args << QStringLiteral("--scale") << QStringLiteral("fit");
    else if (options.scale > 0)
        args << QStringLiteral("--scale") << QString::number(options.scale);
    if (options.resume)
        args << QStringLiteral("--resume");
    return args;
}

QString commandName(Program program)
{
    return program == Program::Launcher ? QStringLiteral("kestrun") : QStringLiteral("kestrav");
}

QString versionText(Program program)
{
    return QStringLiteral("%1 (Kestrun) %2\n").arg(commandName(program), QStringLiteral(KESTRUN_VERSION));
}

QString helpText(Program program)
{
    const bool viewer = program == Program::Viewer;
    QString text;
    if (viewer) {
        text += QCoreApplication::translate("Options",
            "Usage: kestrav [OPTION]... [FOLDER]\n"
            "  or:  kestrav --check [FOLDER]\n"
            "Show the Persian disc title: the menu, the lessons, the gallery, the books\n"
            "and the about page, read from the disc's files.\n");
    } else {
        text += QCoreApplication::translate("Options",
            "Usage: kestrun [OPTION]... [FOLDER]\n"
            "Start the Persian disc title: the intro window, whose run button starts\n"
            "the viewer (kestrav) in the same folder with the same options.\n");
    }
    text += QCoreApplication::translate("Options",
        "\n"
        "The disc's files are read from FOLDER. Without it they are read from the\n"
        "working directory; when that holds none of them, the disc is looked for on\n"
        "mounted media (/media, /run/media/USER, /mnt) and used when exactly one is\n"
        "found.\n"
        "\n"
        "Options:\n"
        "      --rtl          lay the windows out right to left, as on a Persian desktop\n"
        "      --ltr          lay the windows out left to right\n"
        "      --scale N      draw the windows N times larger (N from 1 to 8)\n"
        "      --scale auto   the largest N at which the 800 x 600 page fits the screen\n"
        "      --scale fit    the page as large as the work area allows, at a fraction\n"
        "                     too (1.8 on 1920 x 1080), centred on black; the\n"
        "                     launcher's window at the same scale, centred\n"
        "      --resume       keep the place in the lessons and the books: the lesson\n"
        "                     played last and where it stopped, the book read last\n"
        "                     and the line at the top of each book, kept in\n"
        "                     $XDG_STATE_HOME/kestrun (~/.local/state/kestrun)\n");
    if (!viewer) {
        text += QCoreApplication::translate("Options",
            "      --wait         when no disc is found, wait for one: a window asks for\n"
            "                     the disc, offers to open a folder, and the viewer\n"
            "                     starts as soon as exactly one disc is mounted\n");
    }
    if (viewer) {
        //: The status words and exit codes stay as they are in every language.
        text += QCoreApplication::translate("Options",
            "      --check        read every file of the disc as the programs do, report\n"
            "                     each, and end: 0 when all are sound, 1 when any is\n"
            "                     missing or damaged, 2 when the disc cannot be found;\n"
            "                     its status words (ok, MISSING, DAMAGED) and exit codes\n"
            "                     are the same in every language, and LC_ALL=C gives\n"
            "                     the whole report in English\n");
    }
    text += QCoreApplication::translate("Options",
        "  -h, --help         show this help and end\n"
        "      --version      show the version and end\n"
        "\n"
        "Without --rtl or --ltr the desktop's language decides the reading order;\n"
        "without --scale the desktop's own scaling applies. With --scale, F11 or\n"
        "Alt+Enter switches the viewer between the work area and the whole screen.\n"
        "\n"
        "Environment:\n"
        "  KESTRUN_OPTIONS      options read before the command line's (--rtl, --ltr,\n"
        "                       --scale, --resume); kestrun passes its own to the\n"
        "                       viewer there\n"
        "  KESTRUN_DISC_SEARCH  the folders to look for the disc in, separated by\n"
        "                       \":\", in place of /media, /run/media/USER and /mnt\n"
        "  LANGUAGE, LC_ALL, LC_MESSAGES, LANG\n"
        "                       the language of the programs' own messages: Persian\n"
        "                       under a Persian locale, else English\n");
    text += QCoreApplication::translate("Options",
        "\n"
        "FOLDER may also name a disc image: an ISO 9660 image (.iso), or a raw image\n"
        "(.bin) with its cue sheet (.cue). Its files are unpacked once into\n"
        "$XDG_CACHE_HOME/kestrun/discs (~/.cache/kestrun/discs when it is unset),\n"
        "which keeps the last three images, and the programs run there.\n");
    text += QCoreApplication::translate("Options",
        "\n"
        "Keys for listening, on the lesson page and for the gallery's clips:\n"
        "  Ctrl+Up, Ctrl+Down   a step faster, slower (0.5 to 2 times, pitch kept)\n"
        "  Ctrl+Backspace       the speed as recorded\n"
        "  Ctrl+Left, Ctrl+Right\n"
        "                       5 seconds back, on (with Shift: 30 seconds)\n"
        "  F4                   repeat a passage: its start, its end, then off\n");
    return text;
}

}
