// The MPRIS adapter over a fake player, on the session bus dbus-run-session
// gives the test, read and driven by the desktop's own clients (dbus-send,
// playerctl) as separate processes, and watched for its signals from a
// connection of the test's own.
#include "FakeMprisSource.h"

#include "desktop/MprisService.h"
#include "support/bus_clients.h"
#include "support/event_wait.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <limits>

namespace {

const QString kBusName = QStringLiteral("org.mpris.MediaPlayer2.kestrav");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

using BusClients::playerctl;
const auto client = BusClients::run;

// A property as dbus-send prints it, with its type: "variant double 0.5".
QString property(const QString& interface, const QString& name)
{
    const QString out = client(QStringLiteral("dbus-send"),
                               {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kBusName,
                                QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties.Get"),
                                QStringLiteral("string:") + interface, QStringLiteral("string:") + name});
    // The first line is the reply's header.
    return out.section(u'\n', 1).simplified();
}

// A call of the player's interface with dbus-send's typed arguments.
QString call(const QString& method, const QStringList& arguments = {})
{
    return client(QStringLiteral("dbus-send"),
                  QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kBusName,
                              QStringLiteral("/org/mpris/MediaPlayer2"), kPlayer + u'.' + method}
                      + arguments);
}

QString setRate(const QString& value)
{
    return client(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=") + kBusName,
                   QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties.Set"),
                   QStringLiteral("string:") + kPlayer, QStringLiteral("string:Rate"), QStringLiteral("variant:double:") + value});
}

bool nameOnBus()
{
    return QDBusConnection::sessionBus().interface()->isServiceRegistered(kBusName);
}

// The signals the player sends, as another program on the bus sees them.
class SignalWatch : public QObject {
    Q_OBJECT
public:
    SignalWatch()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("watch")))
    {
        bus_.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), QStringLiteral("org.freedesktop.DBus.Properties"),
                     QStringLiteral("PropertiesChanged"), this, SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        bus_.connect(QString(), QStringLiteral("/org/mpris/MediaPlayer2"), kPlayer, QStringLiteral("Seeked"), this,
                     SLOT(seekedTo(qlonglong)));
    }
    ~SignalWatch() override { QDBusConnection::disconnectFromBus(QStringLiteral("watch")); }

    QVariantMap changed;
    QList<qlonglong> seeked;

public Q_SLOTS:
    void propertiesChanged(const QString& interface, const QVariantMap& properties, const QStringList&)
    {
        if (interface == kPlayer)
            changed.insert(properties);
    }
    void seekedTo(qlonglong position) { seeked << position; }

private:
    QDBusConnection bus_;
};

class MprisServiceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run under dbus-run-session"; }

    // On the bus, with the fake's track.
    void join()
    {
        service.update();
        ASSERT_TRUE(service.registered());
        ASSERT_TRUE(waitUntil(nameOnBus, 10'000));
    }

    FakeMprisSource source;
    MprisService service{source, QStringLiteral("Kestrav"), QStringLiteral("kestrav")};
};

TEST_F(MprisServiceTest, OnTheBusOnlyWhileATrackIsOffered)
{
    source.offered.reset();
    service.update();
    EXPECT_FALSE(service.registered());
    EXPECT_FALSE(nameOnBus());

    source.offered = FakeMprisSource::Track{QStringLiteral("k"), QStringLiteral("t"), QString(), 1000};
    join();
    EXPECT_EQ(playerctl({QStringLiteral("status")}), QStringLiteral("Playing"));

    // The service looks by itself while it is on the bus.
    source.offered.reset();
    EXPECT_TRUE(waitUntil([] { return !nameOnBus(); }, 10'000));
    EXPECT_FALSE(service.registered());
}

TEST_F(MprisServiceTest, WithoutASessionBusNothingHappensAndNothingIsSaid)
{
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    static QStringList said;
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { said << m; });
    service.update();
    qInstallMessageHandler(before);
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtime);
    EXPECT_FALSE(service.registered());
    EXPECT_EQ(said, QStringList());
    EXPECT_FALSE(nameOnBus());
}

TEST_F(MprisServiceTest, PropertiesAsTheInterfaceTypesThem)
{
    source.position = 12'345;
    source.hasPrevious = true;
    join();
    const QString root = QStringLiteral("org.mpris.MediaPlayer2");
    EXPECT_EQ(property(root, QStringLiteral("Identity")), QStringLiteral("variant string \"Kestrav\""));
    EXPECT_EQ(property(root, QStringLiteral("DesktopEntry")), QStringLiteral("variant string \"kestrav\""));
    EXPECT_EQ(property(root, QStringLiteral("CanQuit")), QStringLiteral("variant boolean false"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("Position")), QStringLiteral("variant int64 12345000"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("Rate")), QStringLiteral("variant double 1"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("MinimumRate")), QStringLiteral("variant double 0.5"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("MaximumRate")), QStringLiteral("variant double 2"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("CanGoNext")), QStringLiteral("variant boolean true"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("CanGoPrevious")), QStringLiteral("variant boolean true"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("CanSeek")), QStringLiteral("variant boolean true"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("CanControl")), QStringLiteral("variant boolean true"));
    EXPECT_EQ(property(kPlayer, QStringLiteral("PlaybackStatus")), QStringLiteral("variant string \"Playing\""));

    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), QStringLiteral("The first"));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:album")}), QStringLiteral("The disc"));
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("mpris:length")}), QStringLiteral("30000000"));
    // The track id is an object path (dbus-send shows its type), another for the next track.
    const QString metadata = property(kPlayer, QStringLiteral("Metadata"));
    EXPECT_TRUE(metadata.contains(QStringLiteral("object path \"") + service.trackId() + u'"')) << metadata.toStdString();
    const QString first = service.trackId();
    EXPECT_TRUE(first.startsWith(QStringLiteral("/org/kestrav/track/")));
    EXPECT_EQ(playerctl({QStringLiteral("next")}), QString());
    EXPECT_TRUE(waitUntil([&] { return source.commands.contains(QStringLiteral("next")); }, 10'000));
    EXPECT_NE(service.trackId(), first);
    EXPECT_EQ(playerctl({QStringLiteral("metadata"), QStringLiteral("xesam:title")}), QStringLiteral("The second"));
}

TEST_F(MprisServiceTest, CommandsReachThePlayer)
{
    source.hasPrevious = true;
    join();
    struct Case {
        QStringList playerctl;
        const char* command;
    };
    const Case cases[] = {
        {{QStringLiteral("pause")}, "pause"},
        {{QStringLiteral("play")}, "play"},
        {{QStringLiteral("play-pause")}, "play-pause"},
        {{QStringLiteral("stop")}, "stop"},
        {{QStringLiteral("previous")}, "previous"},
        {{QStringLiteral("position"), QStringLiteral("10")}, "seek 10000"},
        {{QStringLiteral("position"), QStringLiteral("5-")}, "seek 5000"},
    };
    for (const Case& c : cases) {
        source.commands.clear();
        EXPECT_EQ(playerctl(c.playerctl), QString()) << c.command;
        EXPECT_TRUE(waitUntil([&] { return !source.commands.isEmpty(); }, 10'000)) << c.command;
        EXPECT_EQ(source.commands, QStringList{QString::fromLatin1(c.command)});
    }
}

// Bad arguments are clamped or ignored as the interface says; the player
// answers the next call as before.
TEST_F(MprisServiceTest, BadArgumentsAreClampedOrIgnored)
{
    source.position = 10'000;
    join();
    const QString track = QStringLiteral("objpath:") + service.trackId();
    const qint64 max = std::numeric_limits<qint64>::max();
    const qint64 min = std::numeric_limits<qint64>::min();
    struct Case {
        std::function<QString()> send;
        const char* command;  // nullptr: ignored
    };
    const Case cases[] = {
        {[] { return setRate(QStringLiteral("1.12")); }, "rate 1.1"},
        {[] { return setRate(QStringLiteral("1.3")); }, "rate 1.25"},
        {[] { return setRate(QStringLiteral("7")); }, "rate 2"},
        {[] { return setRate(QStringLiteral("0.01")); }, "rate 0.5"},
        {[] { return setRate(QStringLiteral("-3")); }, "rate 0.5"},
        {[] { return setRate(QStringLiteral("0")); }, "pause"},
        {[] { return setRate(QStringLiteral("nan")); }, nullptr},
        {[] { return setRate(QStringLiteral("inf")); }, nullptr},
        {[] { return call(QStringLiteral("Seek"), {QStringLiteral("int64:-2000000")}); }, "seek 8000"},
        {[] { return call(QStringLiteral("Seek"), {QStringLiteral("int64:-99000000")}); }, "seek 0"},
        {[=] { return call(QStringLiteral("Seek"), {QStringLiteral("int64:%1").arg(min)}); }, "seek 0"},
        // Past the end: Next, and the fake has no next track.
        {[=] { return call(QStringLiteral("Seek"), {QStringLiteral("int64:%1").arg(max)}); }, nullptr},
        {[] { return call(QStringLiteral("Seek"), {QStringLiteral("int64:20000000")}); }, "seek 30000"},
        {[=] { return call(QStringLiteral("SetPosition"), {track, QStringLiteral("int64:-1")}); }, nullptr},
        {[=] { return call(QStringLiteral("SetPosition"), {track, QStringLiteral("int64:30000001")}); }, nullptr},
        {[=] { return call(QStringLiteral("SetPosition"), {track, QStringLiteral("int64:%1").arg(max)}); }, nullptr},
        {[] { return call(QStringLiteral("SetPosition"), {QStringLiteral("objpath:/org/kestrav/track/999"), QStringLiteral("int64:1000")}); }, nullptr},
        {[=] { return call(QStringLiteral("SetPosition"), {track, QStringLiteral("int64:30000000")}); }, "seek 30000"},
        {[=] { return call(QStringLiteral("SetPosition"), {track, QStringLiteral("int64:1500")}); }, "seek 1"},
        {[] { return call(QStringLiteral("OpenUri"), {QStringLiteral("string:file:///etc/passwd")}); }, nullptr},
    };
    int index = 0;
    for (const Case& c : cases) {
        source.commands.clear();
        source.position = 10'000;
        source.hasNext = false;
        EXPECT_FALSE(c.send().startsWith(u'<')) << index;
        // A call that is ignored leaves nothing; the play-pause behind it
        // comes through, so its absence is seen once it is there.
        EXPECT_EQ(playerctl({QStringLiteral("play-pause")}), QString());
        EXPECT_TRUE(waitUntil([&] { return source.commands.contains(QStringLiteral("play-pause")); }, 10'000)) << index;
        QStringList expected;
        if (c.command)
            expected << QString::fromLatin1(c.command);
        expected << QStringLiteral("play-pause");
        EXPECT_EQ(source.commands, expected) << index;
        ++index;
    }
}

// A seek belongs to the track it was asked on: carried out once another
// plays, it is dropped; on a track grown shorter it stops at the end.
TEST_F(MprisServiceTest, ASeekIsCarriedOutOnTheTrackItWasAskedOn)
{
    source.position = 1'000;
    join();
    service.requestSeek(5'000'000);
    source.offered->key = QStringLiteral("another");
    service.requestSeek(25'000'000);
    source.offered->lengthMs = 10'000;
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(source.commands, QStringList{QStringLiteral("seek 10000")});
}

TEST_F(MprisServiceTest, ChangesAreAnnouncedAndJumpsSeeked)
{
    SignalWatch watch;
    join();
    source.playStatus = MprisSource::Status::Paused;
    EXPECT_TRUE(waitUntil([&] { return watch.changed.value(QStringLiteral("PlaybackStatus")) == QStringLiteral("Paused"); }, 10'000));
    source.playRate = 1.5;
    EXPECT_TRUE(waitUntil([&] { return watch.changed.value(QStringLiteral("Rate")).toDouble() == 1.5; }, 10'000));
    source.hasNext = false;
    EXPECT_TRUE(waitUntil([&] { return watch.changed.contains(QStringLiteral("CanGoNext")); }, 10'000));
    EXPECT_FALSE(watch.changed.value(QStringLiteral("CanGoNext")).toBool());

    // Paused, the position stands: a move of it is a jump.
    source.position = 20'000;
    EXPECT_TRUE(waitUntil([&] { return watch.seeked.contains(20'000'000); }, 10'000));
    // A seek asked for over the bus is announced once.
    watch.seeked.clear();
    EXPECT_EQ(playerctl({QStringLiteral("position"), QStringLiteral("3")}), QString());
    EXPECT_TRUE(waitUntil([&] { return watch.seeked.contains(3'000'000); }, 10'000));
    pump(500);
    EXPECT_EQ(watch.seeked, QList<qlonglong>{3'000'000});

    // A new track: its metadata.
    source.offered->key = QStringLiteral("other");
    source.offered->title = QStringLiteral("Another");
    EXPECT_TRUE(waitUntil([&] {
        return qdbus_cast<QVariantMap>(watch.changed.value(QStringLiteral("Metadata"))).value(QStringLiteral("xesam:title"))
            == QStringLiteral("Another");
    }, 10'000));
}

}

#include "MprisService_test.moc"
