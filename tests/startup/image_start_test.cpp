// A disc image named where the disc's folder may be: each kind made by the
// tests is unpacked at the programs' start, which then runs in its folder
// (the viewer on its menu with the disc's music); its progress window, with
// Cancel; a bad image's box.
#include "startup/ExtractionWindow.h"
#include "startup/startup.h"
#include "startup/translation.h"

#include "content/DiscImage.h"
#include "support/content_files.h"
#include "support/content_tree.h"
#include "support/disc_images.h"
#include "support/event_wait.h"
#include "support/recorded_errors.h"
#include "support/scoped.h"
#include "support/user_input.h"
#include "support/viewer_pages.h"
#include "viewer/Unit1.h"

#include "controls/TMediaPlayer.h"

#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include <random>

namespace {

using DiscImages::Kind;

// The disc tree: the menu's files and the disc's folders and lists.
const ContentTree::Environment* const kTree = ContentTree::add([](const QString& root) {
    ContentFiles::writeDiscSkeleton(root);
    ContentTree::writeMenuFiles(root);
});

class ImageStart : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(cacheHome.isValid() && images.isValid());
        saved = QDir::currentPath();
        RecordedErrors::clear();
    }
    void TearDown() override { QDir::setCurrent(saved); }

    QString image(Kind kind, const QString& name = QStringLiteral("disc"))
    {
        const bool raw = kind == Kind::RawMode1 || kind == Kind::RawMode2Form1;
        const QString file = images.filePath(name + (raw ? QStringLiteral(".bin") : QStringLiteral(".iso")));
        DiscImages::make(kTree->root(), file, kind);
        return file;
    }

    static Startup::Options named(const QString& folder)
    {
        Startup::Options options;
        options.folder = folder;
        return options;
    }

    QString discs() const { return cacheHome.path() + QStringLiteral("/kestrun/discs"); }

    QTemporaryDir cacheHome;
    QTemporaryDir images;
    ScopedEnv xdg {"XDG_CACHE_HOME", QFile::encodeName(cacheHome.path())};
    QString saved;
};

}

// The launcher's start given each kind of image changes into its unpacked
// folder, where the viewer, started as the launcher starts it (no argument,
// that working directory), shows its menu with the disc's music; a second
// start uses the same folder.
TEST_F(ImageStart, EachKindStartsTheViewerOnTheMenuWithItsMusic)
{
    struct Case {
        Kind kind;
        bool byCue;
    };
    for (const Case c : {Case{Kind::JolietRockRidge, false}, Case{Kind::Level1, false}, Case{Kind::RawMode1, true},
                         Case{Kind::RawMode2Form1, false}}) {
        SCOPED_TRACE(DiscImages::name(c.kind));
        const QString bin = image(c.kind, QString::fromLatin1(DiscImages::name(c.kind)));
        const QString file = c.byCue ? DiscImages::cueOf(bin) : bin;
        ASSERT_TRUE(Startup::enterContentFolder(Startup::Program::Launcher, named(file), true));
        const QString folder = QDir::currentPath();
        EXPECT_TRUE(folder.startsWith(discs())) << folder.toStdString();
        EXPECT_TRUE(RecordedErrors::messages().isEmpty());

        const auto form = ViewerPages::start();
        EXPECT_EQ(form->Notebook1->PageIndex(), pgMenu);
        EXPECT_TRUE(waitUntil([&] { return form->MediaPlayer1->Mode() == mpPlaying; }, 10000));
        EXPECT_EQ(form->MediaPlayer1->FileName(), QStringLiteral("dorvtarh\\allah.mp3"));
        EXPECT_TRUE(RecordedErrors::messages().isEmpty()) << RecordedErrors::messages().join(u'\n').toStdString();

        ASSERT_TRUE(QDir::setCurrent(saved));
        ASSERT_TRUE(Startup::enterContentFolder(Startup::Program::Viewer, named(file), true));
        EXPECT_EQ(QDir::currentPath(), folder) << "the second start uses the same folder";
        ASSERT_TRUE(QDir::setCurrent(saved));
    }
}

// A bad image: one box naming it, the program goes no further, the cache as
// it was.
TEST_F(ImageStart, ABadImageGetsOneBoxAndNothingIsWritten)
{
    const QString notes = images.filePath(QStringLiteral("notes.iso"));
    ContentFiles::write(notes, "notes, not an image");
    EXPECT_FALSE(Startup::enterContentFolder(Startup::Program::Launcher, named(notes), true));
    ASSERT_EQ(RecordedErrors::messages().size(), 1);
    EXPECT_TRUE(RecordedErrors::messages().first().startsWith(QStringLiteral("The file \"%1\" is not a disc image").arg(notes)))
        << RecordedErrors::messages().first().toStdString();
    EXPECT_EQ(QDir::currentPath(), saved);
    EXPECT_FALSE(QFileInfo::exists(cacheHome.path() + QStringLiteral("/kestrun")));
}

// The window of a long unpacking: the image's name, the bar and its
// figures, in the user's language; Cancel (clicked as a user does) stops
// it, removes what was written, and the program ends without a box.
TEST_F(ImageStart, TheProgressWindowShowsTheImageAndCancelRemovesThePart)
{
    QTemporaryDir big;
    ContentFiles::copyTree(kTree->root(), big.path());
    QByteArray noise(48 << 20, '\0');
    std::mt19937 random(5);
    for (char& c : noise)
        c = char(random());
    ContentFiles::write(big.filePath(QStringLiteral("dorv/abcf01.mpg")), noise);
    const QString iso = images.filePath(QStringLiteral("big.iso"));
    DiscImages::make(big.path(), iso, Kind::JolietRockRidge);

    ASSERT_TRUE(Startup::installTranslation(QLocale(QLocale::Persian, QLocale::Iran)));
    DiscImage disc(iso);
    ASSERT_TRUE(disc.open());
    ASSERT_TRUE(disc.scan());
    ExtractionWindow window(disc, QStringLiteral("big.iso"), 0);
    // The unpacking waits after its first block until the click has landed,
    // however the machine schedules the two threads.
    std::promise<void> clickDone;
    std::shared_future<void> landed = clickDone.get_future().share();
    std::atomic<bool> first {true};
    disc.setBlockWritten([&] {
        if (first.exchange(false))
            landed.wait();
    });
    QStringList seen;
    bool clicked = false;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, &window, [&] {
        auto* cancel = window.findChild<QPushButton*>();
        if (clicked || !cancel || !window.isVisible() || disc.bytesDone() == 0)
            return;
        for (const QLabel* label : window.findChildren<QLabel*>())
            seen << label->text();
        seen << cancel->text();
        user::click(cancel);
        clicked = true;
        clickDone.set_value();
    });
    poll.start();
    window.run();
    poll.stop();
    if (!clicked)
        clickDone.set_value();
    Startup::installTranslation(QLocale(QLocale::English));
    EXPECT_TRUE(clicked) << "the window showed with its Cancel";
    EXPECT_EQ(disc.problem(), DiscImage::Problem::Cancelled);
    EXPECT_FALSE(window.isVisible());
    EXPECT_FALSE(QFileInfo::exists(cacheHome.path() + QStringLiteral("/kestrun"))) << "the part folder removed";
    ASSERT_EQ(seen.size(), 3);
    EXPECT_TRUE(seen[0].contains(QStringLiteral("big.iso"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[0].contains(QStringLiteral("بازکردن"))) << seen[0].toStdString();
    EXPECT_TRUE(seen[1].contains(QStringLiteral("مگابایت"))) << seen[1].toStdString();
    EXPECT_EQ(seen[2], QStringLiteral("انصراف"));
}
