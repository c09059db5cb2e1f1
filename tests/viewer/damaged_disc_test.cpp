// The damaged disc: every file the viewer reads, in turn removed, cut to half
// its length, or overwritten by random bytes of the same length, while a real
// TForm1 is driven through the page and the controls that read that file.
// Each case checks the message the user is shown for every action (at most
// one per action), the page and the players afterwards, and that the viewer
// goes on: a last action returns to the menu and its music plays again.
//
// Of the numbered and keyed sets one representative is damaged each, as they
// are read by the same code: menu caption m01, gallery pictures s01 (the
// picture-mode button) and s02 (the next button), audio clip abcs01, video
// clip abcf01, the lesson of key 001, the book of key 001 and about text 01.
#include "viewer/Unit1.h"
#include "support/viewer_pages.h"

#include "app/Application.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/user_input.h"
#include "support/event_wait.h"
#include "support/qt_printers.h"
#include "support/recorded_errors.h"
#include "support/test_media.h"
#include "support/tick_count.h"
#include "system/codepage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QCoreApplication>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <functional>
#include <memory>
#include <random>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Set for the viewer session that the read-only run starts as a process of its own.
constexpr char kSessionVariable[] = "KESTRUN_READ_ONLY_SESSION";

// The file of a content path in the working directory.
QString onDisk(const QString& windowsPath) { return ContentFiles::onDisk(QDir::currentPath(), windowsPath); }

// The template tree: the files of every page, small, made once per process.
const ContentTree::Environment* const kTemplate = ContentTree::add([](const QString& folder) {
    // The session of the read-only run reads the tree it is started in.
    if (qEnvironmentVariableIsSet(kSessionVariable))
        return;
    const QDir root(folder);
    auto at = [&](const QString& name) { return root.filePath(name); };
    ContentTree::writeMenuFiles(folder);
    for (int i = 1; i <= 4; ++i)
        ContentFiles::writePicture(at(QStringLiteral("dorvtarh/tarh0%1.jpg").arg(i)), {800, 600}, QColor(30 * i, 40, 60));
    ContentFiles::writePicture(at(QStringLiteral("dorvtarh/sound.jpg")), {200, 150}, Qt::yellow);
    ContentFiles::write(at(QStringLiteral("dorvmatn/navarha.txt")), "001=Lesson one\r\n002=Lesson two\r\n");
    ContentFiles::write(at(QStringLiteral("dorvmatn/listketab.txt")), "001=Book one\r\n002=Book two\r\n");
    for (const char* key : {"001", "002"}) {
        ContentTree::writeTone(at(QStringLiteral("KERIV %1.mp3").arg(QLatin1String(key))), 1);
        ContentFiles::write(at(QStringLiteral("dorvmatn/ketab%1.rtf").arg(QLatin1String(key))),
                            QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\\f0 Book ") + key + "\\par}\r\n");
    }
    for (int i = 1; i <= 3; ++i)
        ContentFiles::write(at(QStringLiteral("dorvmatn/about0%1.rtf").arg(i)),
                            QByteArray("{\\rtf1\\ansi About ") + QByteArray::number(i) + "\\par}\r\n");
    for (int n = 1; n <= 40; ++n)
        ContentFiles::writePicture(at(QStringLiteral("dorv/s%1.jpg").arg(n, 2, 10, QLatin1Char('0'))), {467, 322},
                                   QColor(5 * n, 100, 200 - 4 * n));
    ContentTree::writeTone(at(QStringLiteral("dorv/abcs01.mp3")), 2);
    ContentFiles::copy(TestMedia::path(TestMedia::Kind::MpegRedWithAudio1s), at(QStringLiteral("dorv/abcf01.mpg")));
    // The launcher's two files.
    ContentFiles::writePicture(at(QStringLiteral("dorvtarh/tarh.jpg")), {709, 472}, QColor(20, 30, 120));
    ContentFiles::copy(TestMedia::path(TestMedia::Kind::Wav1s), at(QStringLiteral("rabana.wav")));
});

void copyTemplate(const QString& to)
{
    ContentFiles::copyTree(kTemplate->root(), to);
}

enum class Damage { Removed, Halved, Scrambled };
const char* name(Damage d)
{
    return d == Damage::Removed ? "removed" : d == Damage::Halved ? "halved" : "scrambled";
}

void damage(const QString& path, Damage how, unsigned seed)
{
    QFile file(path);
    if (how == Damage::Removed) {
        ASSERT_TRUE(file.remove()) << path.toStdString();
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    const qint64 size = file.size();
    if (how == Damage::Halved) {
        ASSERT_TRUE(file.resize(size / 2));
        return;
    }
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random() & 0xff);
    ASSERT_EQ(file.write(bytes), size);
}

// One action as the user makes it.
struct Action {
    const char* name;
    std::function<void(TForm1&)> run;
};

void clickRow(TValueListEditor* list, int row)
{
    const QRect cell = list->cellRect(1, row);
    user::click(list->viewport(), cell.center());
}

const Action kEnterLessons{"enter lessons", [](TForm1& f) { ViewerPages::enter(f, pgLessons); }};
const Action kEnterGallery{"enter gallery", [](TForm1& f) { ViewerPages::enter(f, pgGallery); }};
const Action kEnterBooks{"enter books", [](TForm1& f) { ViewerPages::enter(f, pgBooks); }};
const Action kEnterAbout{"enter about", [](TForm1& f) { ViewerPages::enter(f, pgAbout); }};
// The pointer comes from the window's corner, off every menu item: a move to
// where it already is makes no event.
void hover(QWidget* w)
{
    user::move(w->window(), QPoint(2, 2));
    user::move(w, w->rect().center());
}
const Action kHoverItem1{"hover item 1", [](TForm1& f) { hover(f.Image2); }};
const Action kLesson1{"lesson 1", [](TForm1& f) { clickRow(f.ValueListEditor1, 1); }};
const Action kBook1{"book 1", [](TForm1& f) { clickRow(f.ValueListEditor2, 1); }};
const Action kAbout1{"about 1", [](TForm1& f) { user::click(f.SpeedButton19); }};
const Action kPictureMode{"picture mode", [](TForm1& f) { user::click(f.SpeedButton3); }};
const Action kNext{"next", [](TForm1& f) { user::click(f.SpeedButton4); }};
const Action kAudioMode{"audio mode", [](TForm1& f) { user::click(f.SpeedButton8); }};
const Action kVideoMode{"video mode", [](TForm1& f) { user::click(f.SpeedButton9); }};

const Action kBack{"back to menu", [](TForm1& f) { ViewerPages::backToMenu(f); }};

// What the last action that reads the file shows for each damage, in the
// order removed, halved, scrambled: "" for nothing, "missing" for the message
// of a file that is not there, else a pattern of the whole message.
struct Outcome {
    const char* message;
    int page;  // the page shown after it
};

struct FileCase {
    const char* path;  // as the programs name it
    std::vector<Action> actions;
    std::array<Outcome, 3> outcomes;
};

const char* const kJpegError = "JPEG error #\\d+";
const char* const kBadBitmap = "Bitmap image is not valid";
const char* const kNoFile = "Cannot find the specified file. Make sure the path and filename are correct.";
const char* const kNotPlayable = "The specified file cannot be played on the specified MCI device. The file may be corrupt, or not in the correct format.";

const std::vector<FileCase>& fileCases()
{
    static const std::vector<FileCase> cases = {
        // Creation stops at the logo, before the music.
        {"dorvtarh\\tarh1.bmp", {}, {{{"missing", pgMenu}, {kBadBitmap, pgMenu}, {kBadBitmap, pgMenu}}}},
        {"dorvtarh\\allah.mp3", {}, {{{kNoFile, pgMenu}, {"", pgMenu}, {kNotPlayable, pgMenu}}}},
        // Small enough to be cut inside its header.
        {"dorvtarh\\m01.jpg", {kHoverItem1}, {{{"missing", pgMenu}, {kJpegError, pgMenu}, {kJpegError, pgMenu}}}},
        // A halved JPEG keeps a valid header: it shows what its data holds.
        {"dorvtarh\\tarh01.jpg", {kEnterLessons}, {{{"missing", pgMenu}, {"", pgLessons}, {kJpegError, pgMenu}}}},
        // Any bytes make a list.
        {"dorvmatn\\navarha.txt", {kEnterLessons}, {{{"missing", pgMenu}, {"", pgLessons}, {"", pgLessons}}}},
        {"KERIV 001.mp3", {kEnterLessons, kLesson1}, {{{kNoFile, pgLessons}, {"", pgLessons}, {kNotPlayable, pgLessons}}}},
        {"dorvtarh\\tarh02.jpg", {kEnterGallery}, {{{"missing", pgMenu}, {"", pgGallery}, {kJpegError, pgMenu}}}},
        {"dorv\\s01.jpg", {kEnterGallery, kPictureMode}, {{{"missing", pgGallery}, {"", pgGallery}, {kJpegError, pgGallery}}}},
        {"dorv\\s02.jpg", {kEnterGallery, kPictureMode, kNext}, {{{"missing", pgGallery}, {"", pgGallery}, {kJpegError, pgGallery}}}},
        // Cut inside its header.
        {"dorvtarh\\sound.jpg", {kEnterGallery, kAudioMode}, {{{"missing", pgGallery}, {kJpegError, pgGallery}, {kJpegError, pgGallery}}}},
        {"dorv\\abcs01.mp3", {kEnterGallery, kAudioMode}, {{{kNoFile, pgGallery}, {"", pgGallery}, {kNotPlayable, pgGallery}}}},
        {"dorv\\abcf01.mpg", {kEnterGallery, kVideoMode}, {{{kNoFile, pgGallery}, {"", pgGallery}, {kNotPlayable, pgGallery}}}},
        {"dorvtarh\\tarh03.jpg", {kEnterBooks}, {{{"missing", pgMenu}, {"", pgBooks}, {kJpegError, pgMenu}}}},
        {"dorvmatn\\listketab.txt", {kEnterBooks}, {{{"missing", pgMenu}, {"", pgBooks}, {"", pgBooks}}}},
        // What is not rich text is read as plain text.
        {"dorvmatn\\ketab001.rtf", {kEnterBooks, kBook1}, {{{"missing", pgBooks}, {"", pgBooks}, {"", pgBooks}}}},
        {"dorvtarh\\tarh04.jpg", {kEnterAbout}, {{{"missing", pgMenu}, {"", pgAbout}, {kJpegError, pgMenu}}}},
        {"dorvmatn\\about01.rtf", {kEnterAbout, kAbout1}, {{{"missing", pgAbout}, {"", pgAbout}, {"", pgAbout}}}},
    };
    return cases;
}

QString modeName(TMPModes m)
{
    switch (m) {
    case mpPlaying: return QStringLiteral("playing");
    case mpPaused: return QStringLiteral("paused");
    case mpStopped: return QStringLiteral("stopped");
    default: return QStringLiteral("mode%1").arg(int(m));
    }
}

QString playerState(TMediaPlayer* p)
{
    if (!p->isOpen())
        return QStringLiteral("closed");
    return modeName(p->Mode()) + u' ' + p->FileName();
}

// What the user sees after an action: the page, and what each player does.
QString state(TForm1& f)
{
    return QStringLiteral("page %1; player1 %2; player2 %3")
        .arg(f.Notebook1->PageIndex())
        .arg(playerState(f.MediaPlayer1), playerState(f.MediaPlayer2));
}

// The viewer as the program starts it, its page area alone at the origin.
std::unique_ptr<TForm1> startViewer()
{
    return ViewerPages::start({.pageAreaAtOrigin = true});
}

// Draws every visible part of the window, as the screen would: damage in a
// picture's data shows when it is drawn.
void drawn(TForm1& f)
{
    (void)f.grab();
}

// What an action sets going, and what it reports while it runs: the timers'
// ticks and the players' plays.
class Activity {
public:
    explicit Activity(TForm1& form)
        : form_(form)
        , lessonDisplay_(*form.Timer1)
        , clipProgress_(*form.Timer2)
    {
    }

    // After an action: waits until every timer it left running has ticked
    // and every play it left running has got under way, so that what they
    // report is the action's; then draws the window. Whether it settled.
    bool settle()
    {
        const int lessonTicks = lessonDisplay_.ticks(), clipTicks = clipProgress_.ticks();
        const bool settled = waitUntil([&] {
            return (!form_.Timer1->Enabled() || lessonDisplay_.ticks() > lessonTicks)
                && (!form_.Timer2->Enabled() || clipProgress_.ticks() > clipTicks)
                && underWay(form_.MediaPlayer1) && underWay(form_.MediaPlayer2);
        }, 10000);
        drawn(form_);
        return settled;
    }

private:
    static bool underWay(TMediaPlayer* player)
    {
        return !player->isOpen() || player->Mode() != mpPlaying || player->Position() > 0;
    }

    TForm1& form_;
    TickCount lessonDisplay_;
    TickCount clipProgress_;
};

class DamagedDisc : public ::testing::TestWithParam<FileCase> {
protected:
    void SetUp() override { previous_ = QDir::currentPath(); }
    void TearDown() override { QDir::setCurrent(previous_); }

    // A fresh copy of the template with one file damaged, as the working
    // directory.
    void makeTree(const QString& path, Damage how)
    {
        tree_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(tree_->isValid());
        copyTemplate(tree_->path());
        ASSERT_TRUE(QDir::setCurrent(tree_->path()));
        damage(onDisk(path), how, qHash(path) ^ unsigned(how));
    }

    // Runs the viewer's start and the actions; for each, the messages shown
    // and the state it left.
    struct Step {
        QString action;
        QStringList messages;
        QString state;
    };
    std::vector<Step> run(const FileCase& fileCase)
    {
        std::vector<Step> steps;
        RecordedErrors::clear();
        form_ = startViewer();
        Activity activity(*form_);
        EXPECT_TRUE(activity.settle()) << "start";
        steps.push_back({QStringLiteral("start"), RecordedErrors::take(), state(*form_)});
        std::vector<Action> actions = fileCase.actions;
        actions.push_back(kBack);
        for (const Action& action : actions) {
            action.run(*form_);
            EXPECT_TRUE(activity.settle()) << action.name;
            steps.push_back({QString::fromLatin1(action.name), RecordedErrors::take(), state(*form_)});
        }
        form_.reset();
        RecordedErrors::clear();
        return steps;
    }

    std::unique_ptr<QTemporaryDir> tree_;
    std::unique_ptr<TForm1> form_;
    QString previous_;
};

TEST_P(DamagedDisc, EachDamage)
{
    const FileCase& fileCase = GetParam();
    const QString path = QString::fromLatin1(fileCase.path);
    for (Damage how : {Damage::Removed, Damage::Halved, Damage::Scrambled}) {
        SCOPED_TRACE(std::string(fileCase.path) + " " + name(how));
        makeTree(path, how);
        if (HasFatalFailure())
            return;
        const std::vector<Step> steps = run(fileCase);
        const Outcome& outcome = fileCase.outcomes[int(how)];
        // The action that reads the file: the start when no other does.
        const size_t reading = steps.size() - 2;
        for (size_t i = 0; i < steps.size(); ++i) {
            const Step& step = steps[i];
            SCOPED_TRACE(step.action.toStdString() + " -> " + step.state.toStdString());
            EXPECT_LE(step.messages.size(), 1);
            if (i != reading) {
                EXPECT_EQ(step.messages, QStringList());
                continue;
            }
            const QString expected = QString::fromLatin1(outcome.message);
            if (expected.isEmpty()) {
                EXPECT_EQ(step.messages, QStringList());
            } else if (expected == QLatin1String("missing")) {
                EXPECT_EQ(step.messages, QStringList{QStringLiteral("Cannot open file \"%1\". No such file or directory")
                                                         .arg(onDisk(path))});
            } else {
                ASSERT_EQ(step.messages.size(), 1);
                EXPECT_TRUE(QRegularExpression(QRegularExpression::anchoredPattern(expected)).match(step.messages[0]).hasMatch())
                    << step.messages[0].toStdString();
            }
            EXPECT_TRUE(step.state.startsWith(QStringLiteral("page %1;").arg(outcome.page)));
        }
        // The viewer goes on: back on the menu, whose music plays unless it
        // is the damaged file, or a failed list left the menu silent until
        // the next return.
        const bool silent = (path == QLatin1String("dorvtarh\\allah.mp3") && how != Damage::Halved)
            || path == QLatin1String("dorvtarh\\tarh1.bmp")
            || (path.endsWith(QLatin1String(".txt")) && how == Damage::Removed);
        EXPECT_EQ(steps.back().state, QStringLiteral("page 0; player1 %1; player2 closed")
                                          .arg(silent ? QStringLiteral("closed") : QStringLiteral("playing dorvtarh\\allah.mp3")));
    }
}

std::string caseName(const ::testing::TestParamInfo<FileCase>& info)
{
    std::string s;
    for (const char* c = info.param.path; *c; ++c)
        s += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    return s;
}

INSTANTIATE_TEST_SUITE_P(EveryFile, DamagedDisc, ::testing::ValuesIn(fileCases()), caseName);


// Nothing is ever written: a whole session of the viewer, and the launcher,
// over a content tree made read-only. Tests may run as root, for whom the
// missing write permission stops nothing, so an inotify watch on every folder
// of the tree sees whatever is done to it; and the programs run with HOME,
// the XDG folders and TMPDIR in a fresh folder whose contents are listed
// afterwards.

// The viewer session, run by ReadOnlyDisc.WritesNothing as a process of its
// own in the read-only tree: every page, every clip kind, every book and the
// three about texts, each action showing no error.
TEST(ReadOnlyDisc, Session)
{
    if (!qEnvironmentVariableIsSet(kSessionVariable))
        GTEST_SKIP() << "run by ReadOnlyDisc.WritesNothing";
    RecordedErrors::clear();
    auto form = startViewer();
    Activity activity(*form);
    const Action kLesson2{"next lesson", [](TForm1& f) { user::click(f.SpeedButton13); }};
    const Action kBook2{"book 2", [](TForm1& f) { clickRow(f.ValueListEditor2, 2); }};
    const Action kAbout2{"about 2", [](TForm1& f) { user::click(f.SpeedButton20); }};
    const Action kAbout3{"about 3", [](TForm1& f) { user::click(f.SpeedButton21); }};
    const Action kHover4{"hover item 4", [](TForm1& f) { hover(f.Image5); }};
    const std::vector<std::pair<Action, int>> session = {
        {kHoverItem1, pgMenu},   {kHover4, pgMenu},
        {kEnterLessons, pgLessons}, {kLesson1, pgLessons}, {kLesson2, pgLessons}, {kBack, pgMenu},
        {kEnterGallery, pgGallery}, {kPictureMode, pgGallery}, {kNext, pgGallery}, {kAudioMode, pgGallery},
        {kVideoMode, pgGallery}, {kBack, pgMenu},
        {kEnterBooks, pgBooks},  {kBook1, pgBooks}, {kBook2, pgBooks}, {kBack, pgMenu},
        {kEnterAbout, pgAbout},  {kAbout1, pgAbout}, {kAbout2, pgAbout}, {kAbout3, pgAbout}, {kBack, pgMenu},
    };
    for (const auto& [action, page] : session) {
        action.run(*form);
        EXPECT_TRUE(activity.settle()) << action.name;
        EXPECT_EQ(RecordedErrors::take(), QStringList()) << action.name;
        EXPECT_EQ(form->Notebook1->PageIndex(), page) << action.name;
    }
    EXPECT_EQ(playerState(form->MediaPlayer1), QStringLiteral("playing dorvtarh\\allah.mp3"));
}

// Watches every folder of a tree for any change to it.
class TreeWatch {
public:
    explicit TreeWatch(const QString& root)
        : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(fd_, 0);
        QStringList folders{root};
        QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            folders.append(it.next());
        for (const QString& folder : folders) {
            const int wd = inotify_add_watch(fd_, QFile::encodeName(folder).constData(), kChanges);
            EXPECT_GE(wd, 0) << folder.toStdString();
            folders_[wd] = QDir(root).relativeFilePath(folder);
        }
    }
    ~TreeWatch() { ::close(fd_); }

    // Every change seen so far, as "folder/name: event".
    QStringList changes()
    {
        QStringList seen;
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                return seen;
            for (ssize_t at = 0; at < n;) {
                const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
                seen.append(QStringLiteral("%1/%2: 0x%3")
                                .arg(folders_.value(e->wd), e->len ? QFile::decodeName(e->name) : QString())
                                .arg(e->mask, 0, 16));
                at += sizeof(inotify_event) + e->len;
            }
        }
    }

private:
    static constexpr uint32_t kChanges = IN_CREATE | IN_MODIFY | IN_DELETE | IN_ATTRIB | IN_MOVED_FROM
        | IN_MOVED_TO | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    int fd_;
    QHash<int, QString> folders_;
};

void setTreeWritable(const QString& root, bool writable)
{
    QStringList entries{root};
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries.append(it.next());
    for (const QString& entry : entries) {
        const auto write = QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
        const auto now = QFile::permissions(entry);
        EXPECT_TRUE(QFile::setPermissions(entry, writable ? now | QFile::WriteOwner | QFile::WriteUser : now & ~write));
    }
}

// What the system's own libraries keep in the user's folders, as paths
// relative to the fresh home, and why each is allowed.
const QStringList kAllowed = {
    // fontconfig's cache of the fonts it scanned (Qt draws text through it).
    QStringLiteral("home/.cache/fontconfig"),
    // GStreamer's plugin registry, written when gst_init finds none.
    QStringLiteral("home/.cache/gstreamer-1.0"),
    // The launcher's single-instance lock (the stand-in for the system's
    // named mutex) in the user's runtime folder, which the system clears.
    QStringLiteral("runtime/onecopymutex.mutex"),
};

// Every entry below root (the test's folder), relative to it, outside the
// content tree, that is neither an allowed path,
// inside one, nor a folder on the way to one.
QStringList unexpectedEntries(const QString& root)
{
    QStringList found;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString entry = QDir(root).relativeFilePath(it.next());
        if (entry == QLatin1String("tree") || entry.startsWith(QLatin1String("tree/")))
            continue; // the content, watched
        if (entry == QLatin1String("home") || entry == QLatin1String("runtime") || entry == QLatin1String("tmp"))
            continue; // made by the test
        bool allowed = false;
        for (const QString& path : kAllowed)
            allowed = allowed || entry == path || entry.startsWith(path + u'/') || path.startsWith(entry + u'/');
        if (!allowed)
            found.append(entry);
    }
    return found;
}

TEST(ReadOnlyDisc, WritesNothing)
{
    if (qEnvironmentVariableIsSet(kSessionVariable))
        GTEST_SKIP();
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QDir dir(work.path());
    const QString tree = dir.filePath(QStringLiteral("tree"));
    copyTemplate(tree);
    for (const char* folder : {"home", "runtime", "tmp"})
        ASSERT_TRUE(dir.mkdir(QString::fromLatin1(folder)));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    setTreeWritable(tree, false);
    struct Restore {
        QString tree;
        ~Restore() { setTreeWritable(tree, true); }
    } restore{tree};

    TreeWatch watch(tree);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = dir.filePath(QStringLiteral("home"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/.local/state"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("runtime")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("GST_REGISTRY"));

    QProcess viewer;
    QProcessEnvironment viewerEnv = env;
    viewerEnv.insert(QString::fromLatin1(kSessionVariable), QStringLiteral("1"));
    viewer.setProcessEnvironment(viewerEnv);
    viewer.setWorkingDirectory(tree);
    viewer.setProcessChannelMode(QProcess::ForwardedChannels);
    viewer.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=ReadOnlyDisc.Session")});
    ASSERT_TRUE(viewer.waitForFinished(120000));
    EXPECT_EQ(viewer.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(viewer.exitCode(), 0);

    // The launcher shows its picture and plays its sound; it is ended from
    // outside, as no click reaches another process's offscreen window.
    QProcess launcher;
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(tree);
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(QStringLiteral(KESTRUN_PATH), {});
    ASSERT_TRUE(launcher.waitForStarted(10000));
    EXPECT_FALSE(launcher.waitForFinished(3000)) << "the launcher ended by itself";
    launcher.terminate();
    if (!launcher.waitForFinished(5000)) {
        launcher.kill();
        launcher.waitForFinished(5000);
    }

    EXPECT_EQ(watch.changes(), QStringList());
    EXPECT_EQ(unexpectedEntries(work.path()), QStringList());
}

}
