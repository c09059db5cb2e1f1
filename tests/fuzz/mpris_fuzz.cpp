// Any bytes as a run of calls from the desktop's player controls, with the
// player changing under them: rates, seeks by any offset, positions on the
// track now offered, on an old one or on a made-up one. Whatever comes, the
// player is only ever asked for one of the offered rates and for places
// within its track, and the checks of the arguments agree with the service.
#include "desktop/MprisService.h"
#include "desktop/mpris_arguments.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

class Reader {
public:
    Reader(const uint8_t* data, size_t size)
        : data_(data)
        , size_(size)
    {
    }
    bool empty() const { return at_ >= size_; }
    template<typename T> T take()
    {
        T value{};
        const size_t n = std::min(sizeof(T), size_ - std::min(at_, size_));
        std::memcpy(&value, data_ + at_, n);
        at_ += n;
        return value;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

// Checks what the service asks of it.
class CheckedSource : public MprisSource {
public:
    std::optional<Track> offered;
    qint64 position = 0;
    double playRate = 1.0;
    Status playStatus = Status::Playing;
    bool hasNext = true;
    bool hasPrevious = true;

    std::optional<Track> track() const override { return offered; }
    qint64 positionMs() const override { return position; }
    double rate() const override { return playRate; }
    Status status() const override { return playStatus; }
    bool canGoNext() const override { return hasNext; }
    bool canGoPrevious() const override { return hasPrevious; }
    void play() override { playStatus = Status::Playing; }
    void pause() override { playStatus = Status::Paused; }
    void playPause() override {}
    void stop() override { playStatus = Status::Stopped; }
    void next() override
    {
        if (!hasNext)
            std::abort();
    }
    void previous() override {}
    void seekTo(qint64 ms) override
    {
        if (!offered || ms < 0 || ms > std::max<qint64>(0, offered->lengthMs))
            std::abort();
        position = ms;
    }
    void setRate(double rate) override
    {
        const auto rates = MprisArguments::rates();
        if (std::find(rates.begin(), rates.end(), rate) == rates.end())
            std::abort();
        playRate = rate;
    }
};

void checkArguments(qint64 positionUs, qint64 offsetUs, qint64 lengthUs, double rate)
{
    if (lengthUs < 0)
        return;
    const auto seek = MprisArguments::seekRequest(positionUs, offsetUs, lengthUs);
    if (seek.targetUs < 0 || seek.targetUs > lengthUs)
        std::abort();
    if (const auto target = MprisArguments::positionRequest(positionUs, lengthUs); target && (*target < 0 || *target > lengthUs))
        std::abort();
    const auto request = MprisArguments::rateRequest(rate);
    if (request.kind == MprisArguments::RateRequest::Set
        && (request.rate < MprisArguments::minimumRate() || request.rate > MprisArguments::maximumRate()))
        std::abort();
}

}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Never on a real session bus: the service stays off every bus.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", "/nonexistent");
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Reader in(data, size);
    CheckedSource source;
    source.offered = MprisSource::Track{QStringLiteral("a"), QStringLiteral("t"), QString(), 30'000};
    MprisService service(source, QStringLiteral("Player"), QStringLiteral("player"));
    QString oldTrack = service.trackId();
    while (!in.empty()) {
        switch (in.take<uint8_t>() % 8) {
        case 0: {
            const double rate = in.take<double>();
            checkArguments(in.take<qint64>(), in.take<qint64>(), in.take<qint64>(), rate);
            service.requestRate(rate);
            break;
        }
        case 1: service.requestSeek(in.take<qint64>()); break;
        case 2: service.requestPosition(service.trackId(), in.take<qint64>()); break;
        case 3: service.requestPosition(oldTrack, in.take<qint64>()); break;
        case 4: {
            const auto n = in.take<uint8_t>();
            service.requestPosition(QString::fromLatin1(reinterpret_cast<const char*>(data), std::min<size_t>(n, size)), in.take<qint64>());
            break;
        }
        case 5: {
            // The player moves on: another track of any length, or none.
            oldTrack = service.trackId();
            const auto length = in.take<qint64>();
            if (length % 7 == 0)
                source.offered.reset();
            else
                source.offered = MprisSource::Track{QString::number(length), QStringLiteral("t"), QString(), length};
            break;
        }
        case 6:
            source.position = in.take<qint64>();
            source.hasNext = in.take<uint8_t>() & 1;
            source.playStatus = MprisSource::Status(in.take<uint8_t>() % 3);
            break;
        case 7: {
            // The calls queued so far are carried out, against the player as it is now.
            QCoreApplication::sendPostedEvents();
            service.update();
            if (service.positionUs() < 0 || service.positionUs() > service.lengthUs())
                std::abort();
            break;
        }
        }
    }
    QCoreApplication::sendPostedEvents();
    return 0;
}
