#include "MprisService.h"

#include "MprisPlayerAdaptor.h"
#include "MprisRootAdaptor.h"
#include "mpris_arguments.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QFileInfo>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
const QString kObjectPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayerInterface = QStringLiteral("org.mpris.MediaPlayer2.Player");
const QString kNoTrack = QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
// How often the source is looked at while on the bus.
constexpr int kPollMs = 200;
// A position further than this from where the playing would have taken it
// is a jump, announced with Seeked.
constexpr qint64 kJumpMs = 700;

// A session bus to talk to, known without asking libdbus to find or start
// one (which would launch a bus daemon on an X display).
bool sessionBusNamed()
{
    if (qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS") && !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/bus"));
}
}

MprisService::MprisService(MprisSource& source, QString identity, QString desktopEntry, QObject* parent)
    : QObject(parent)
    , source_(source)
    , identity_(std::move(identity))
    , desktopEntry_(std::move(desktopEntry))
{
    poll_.setInterval(kPollMs);
    connect(&poll_, &QTimer::timeout, this, [this] { update(); });
}

MprisService::~MprisService() { leave(); }

QString MprisService::busName() const { return QStringLiteral("org.mpris.MediaPlayer2.") + desktopEntry_; }

QString MprisService::statusName(MprisSource::Status status)
{
    switch (status) {
    case MprisSource::Status::Playing: return QStringLiteral("Playing");
    case MprisSource::Status::Paused: return QStringLiteral("Paused");
    case MprisSource::Status::Stopped: break;
    }
    return QStringLiteral("Stopped");
}

void MprisService::update()
{
    const bool offered = hasTrack();
    if (!offered) {
        leave();
        return;
    }
    if (!registered_) {
        if (join()) {
            last_ = take();
            sinceLast_.start();
        }
        return;
    }
    announce(take());
}

bool MprisService::join()
{
    if (!sessionBusNamed())
        return false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    if (!exported_) {
        exported_ = new QObject(this);
        new MprisRootAdaptor(exported_, *this);
        player_ = new MprisPlayerAdaptor(exported_, *this);
    }
    if (!bus.registerObject(kObjectPath, exported_, QDBusConnection::ExportAdaptors))
        return false;
    if (!bus.registerService(busName())) {
        bus.unregisterObject(kObjectPath);
        return false;
    }
    registered_ = true;
    poll_.start();
    return true;
}

void MprisService::leave()
{
    poll_.stop();
    if (!registered_)
        return;
    registered_ = false;
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterService(busName());
    bus.unregisterObject(kObjectPath);
    last_ = {};
}

bool MprisService::hasTrack() const { return source_.track().has_value(); }

QString MprisService::trackId() const
{
    const std::optional<MprisSource::Track> track = source_.track();
    if (!track)
        return kNoTrack;
    if (track->key != trackKey_ || trackNumber_ == 0) {
        trackKey_ = track->key;
        ++trackNumber_;
    }
    QString entry = desktopEntry_;
    // An object path's elements take letters, digits and "_" only.
    for (QChar& c : entry) {
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    }
    return QStringLiteral("/org/%1/track/%2").arg(entry).arg(trackNumber_);
}

QVariantMap MprisService::metadata() const
{
    QVariantMap map;
    const std::optional<MprisSource::Track> track = source_.track();
    map.insert(QStringLiteral("mpris:trackid"), QVariant::fromValue(QDBusObjectPath(trackId())));
    if (!track)
        return map;
    map.insert(QStringLiteral("mpris:length"), qlonglong(MprisArguments::toMicroseconds(std::max<qint64>(0, track->lengthMs))));
    map.insert(QStringLiteral("xesam:title"), track->title);
    if (!track->album.isEmpty())
        map.insert(QStringLiteral("xesam:album"), track->album);
    return map;
}

qlonglong MprisService::lengthUs() const
{
    const std::optional<MprisSource::Track> track = source_.track();
    return track ? MprisArguments::toMicroseconds(std::max<qint64>(0, track->lengthMs)) : 0;
}

qlonglong MprisService::positionUs() const
{
    if (!hasTrack())
        return 0;
    return std::clamp<qlonglong>(MprisArguments::toMicroseconds(source_.positionMs()), 0, lengthUs());
}

void MprisService::later(std::function<void(MprisSource&)> command)
{
    QTimer::singleShot(0, this, [this, command = std::move(command)] {
        if (!hasTrack())
            return;
        command(source_);
        update();
    });
}

void MprisService::requestRate(double rate)
{
    const MprisArguments::RateRequest request = MprisArguments::rateRequest(rate);
    switch (request.kind) {
    case MprisArguments::RateRequest::Set:
        later([rate = request.rate](MprisSource& s) { s.setRate(rate); });
        break;
    case MprisArguments::RateRequest::Pause:
        later([](MprisSource& s) { s.pause(); });
        break;
    case MprisArguments::RateRequest::Ignore:
        break;
    }
}

void MprisService::requestSeek(qlonglong offsetUs)
{
    if (lengthUs() <= 0)
        return;
    const MprisArguments::SeekRequest request = MprisArguments::seekRequest(positionUs(), offsetUs, lengthUs());
    if (request.kind == MprisArguments::SeekRequest::Next) {
        later([](MprisSource& s) {
            if (s.canGoNext())
                s.next();
        });
        return;
    }
    seekLater(trackId(), request.targetUs);
}

void MprisService::requestPosition(const QString& trackId, qlonglong positionUs)
{
    if (trackId != this->trackId())
        return;
    if (const std::optional<qint64> target = MprisArguments::positionRequest(positionUs, lengthUs()))
        seekLater(trackId, *target);
}

// The seek was asked for on that track: once another plays, it is dropped;
// a track that has since grown shorter is sought no further than its end.
void MprisService::seekLater(const QString& trackId, qint64 targetUs)
{
    later([this, trackId, targetUs](MprisSource& s) {
        if (trackId != this->trackId())
            return;
        s.seekTo(MprisArguments::toMilliseconds(std::min<qint64>(targetUs, lengthUs())));
        seeked();
    });
}

MprisService::Snapshot MprisService::take() const
{
    Snapshot now;
    now.valid = true;
    const std::optional<MprisSource::Track> track = source_.track();
    now.key = track ? track->key : QString();
    now.metadata = metadata();
    now.status = statusName(source_.status());
    now.rate = source_.rate();
    now.canGoNext = track && source_.canGoNext();
    now.canGoPrevious = track && source_.canGoPrevious();
    now.canSeek = lengthUs() > 0;
    now.positionMs = source_.positionMs();
    return now;
}

void MprisService::announce(const Snapshot& now)
{
    QVariantMap changed;
    if (now.metadata != last_.metadata)
        changed.insert(QStringLiteral("Metadata"), now.metadata);
    if (now.status != last_.status)
        changed.insert(QStringLiteral("PlaybackStatus"), now.status);
    if (now.rate != last_.rate)
        changed.insert(QStringLiteral("Rate"), now.rate);
    if (now.canGoNext != last_.canGoNext)
        changed.insert(QStringLiteral("CanGoNext"), now.canGoNext);
    if (now.canGoPrevious != last_.canGoPrevious)
        changed.insert(QStringLiteral("CanGoPrevious"), now.canGoPrevious);
    if (now.canSeek != last_.canSeek)
        changed.insert(QStringLiteral("CanSeek"), now.canSeek);
    if (!changed.isEmpty()) {
        QDBusMessage signal = QDBusMessage::createSignal(kObjectPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                         QStringLiteral("PropertiesChanged"));
        signal << kPlayerInterface << changed << QStringList();
        QDBusConnection::sessionBus().send(signal);
    }

    // Where the playing since the last look would have taken the position; a
    // new track starts afresh and is no jump.
    if (now.key == last_.key) {
        qint64 expected = last_.positionMs;
        if (last_.status == QStringLiteral("Playing") && now.status == QStringLiteral("Playing"))
            expected += qint64(double(sinceLast_.elapsed()) * last_.rate);
        const bool ended = now.status != QStringLiteral("Playing") && last_.status == QStringLiteral("Playing");
        if (!ended && std::abs(now.positionMs - expected) > kJumpMs && player_)
            Q_EMIT player_->Seeked(MprisArguments::toMicroseconds(now.positionMs));
    }
    last_ = now;
    sinceLast_.restart();
}

void MprisService::seeked()
{
    if (!registered_ || !player_)
        return;
    Q_EMIT player_->Seeked(positionUs());
    // The jump just announced is none for the look that follows.
    const Snapshot now = take();
    last_.positionMs = now.positionMs;
    sinceLast_.restart();
    announce(now);
}
