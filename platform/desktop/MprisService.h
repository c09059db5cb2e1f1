#pragma once

#include "MprisSource.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>

class MprisPlayerAdaptor;

// The program as an MPRIS media player on the session bus
// (org.mpris.MediaPlayer2.<desktop entry>, at /org/mpris/MediaPlayer2),
// while its source offers a track. update() registers it once a track is
// offered; from then on it looks at the source a few times a second, sends
// PropertiesChanged for what changed and Seeked for a jump in the position,
// and leaves the bus once no track is offered. Without a session bus, or with
// the name taken, nothing happens and nothing is said.
class MprisService : public QObject {
public:
    // identity: the player's name as the desktop shows it; desktopEntry: the
    // base name of its desktop entry, which names the bus name too.
    MprisService(MprisSource& source, QString identity, QString desktopEntry, QObject* parent = nullptr);
    ~MprisService() override;

    // Looks at the source now: joins or leaves the bus, or announces changes.
    void update();
    bool registered() const { return registered_; }
    QString busName() const;

    MprisSource& source() const { return source_; }
    const QString& identity() const { return identity_; }
    const QString& desktopEntry() const { return desktopEntry_; }
    static QString statusName(MprisSource::Status status);

    // What the adaptors read.
    bool hasTrack() const;
    QVariantMap metadata() const;
    qlonglong positionUs() const;
    qlonglong lengthUs() const;
    // The track id of the track now offered, an object path.
    QString trackId() const;

    // What the adaptors ask for, checked, then carried out from the event loop.
    void later(std::function<void(MprisSource&)> command);
    void requestRate(double rate);
    void requestSeek(qlonglong offsetUs);
    void requestPosition(const QString& trackId, qlonglong positionUs);

private:
    struct Snapshot {
        bool valid = false;
        QString key;
        QVariantMap metadata;
        QString status;
        double rate = 1.0;
        bool canGoNext = false;
        bool canGoPrevious = false;
        bool canSeek = false;
        qint64 positionMs = 0;
    };
    Snapshot take() const;
    bool join();
    void leave();
    void announce(const Snapshot& now);
    void seekLater(const QString& trackId, qint64 targetUs);
    // Sends Seeked with the position now, and takes it as the position expected.
    void seeked();

    MprisSource& source_;
    QString identity_;
    QString desktopEntry_;
    QObject* exported_ = nullptr;
    MprisPlayerAdaptor* player_ = nullptr;
    QTimer poll_;
    bool registered_ = false;
    // The track's key and the number of its id, which changes with the key.
    mutable QString trackKey_;
    mutable quint64 trackNumber_ = 0;
    Snapshot last_;
    QElapsedTimer sinceLast_;
};
