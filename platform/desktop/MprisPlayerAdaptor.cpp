#include "MprisPlayerAdaptor.h"

#include "MprisService.h"
#include "MprisSource.h"
#include "mpris_arguments.h"

MprisPlayerAdaptor::MprisPlayerAdaptor(QObject* exported, MprisService& service)
    : QDBusAbstractAdaptor(exported)
    , service_(service)
{
}

QString MprisPlayerAdaptor::playbackStatus() const { return MprisService::statusName(service_.source().status()); }
double MprisPlayerAdaptor::rate() const { return service_.source().rate(); }
QVariantMap MprisPlayerAdaptor::metadata() const { return service_.metadata(); }
qlonglong MprisPlayerAdaptor::position() const { return service_.positionUs(); }
double MprisPlayerAdaptor::minimumRate() const { return MprisArguments::minimumRate(); }
double MprisPlayerAdaptor::maximumRate() const { return MprisArguments::maximumRate(); }
bool MprisPlayerAdaptor::canGoNext() const { return service_.hasTrack() && service_.source().canGoNext(); }
bool MprisPlayerAdaptor::canGoPrevious() const { return service_.hasTrack() && service_.source().canGoPrevious(); }
bool MprisPlayerAdaptor::canPlay() const { return service_.hasTrack(); }
bool MprisPlayerAdaptor::canPause() const { return service_.hasTrack(); }
bool MprisPlayerAdaptor::canSeek() const { return service_.lengthUs() > 0; }

void MprisPlayerAdaptor::setRate(double rate) { service_.requestRate(rate); }
void MprisPlayerAdaptor::Next() { service_.later([](MprisSource& s) { s.next(); }); }
void MprisPlayerAdaptor::Previous() { service_.later([](MprisSource& s) { s.previous(); }); }
void MprisPlayerAdaptor::Pause() { service_.later([](MprisSource& s) { s.pause(); }); }
void MprisPlayerAdaptor::PlayPause() { service_.later([](MprisSource& s) { s.playPause(); }); }
void MprisPlayerAdaptor::Stop() { service_.later([](MprisSource& s) { s.stop(); }); }
void MprisPlayerAdaptor::Play() { service_.later([](MprisSource& s) { s.play(); }); }
void MprisPlayerAdaptor::Seek(qlonglong Offset) { service_.requestSeek(Offset); }
void MprisPlayerAdaptor::SetPosition(const QDBusObjectPath& TrackId, qlonglong Position)
{
    service_.requestPosition(TrackId.path(), Position);
}
