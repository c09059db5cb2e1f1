#include "media.h"

#include "artwork.h"
#include "disc_folder.h"
#include "encoders.h"
#include "persian_texts.h"
#include "pictures.h"
#include "sample_disc.h"
#include "synth.h"

#include <QPainterPath>
#include <QtMath>
#include <algorithm>

using Synth::Mode;
using Synth::Voice;

namespace {

// The menu music: forty beats at 75 a minute make 32 s, five whole phrases,
// rendered as a loop so its end runs into its start.
Synth::Piece menuMusic()
{
    return {.seconds = 32, .seed = 7, .tempo = 75, .mode = Mode::Shur, .melody = Voice::Pluck, .peak = 0.5, .loop = true};
}

// Lessons are long, so most are mono at 22050 Hz: quick to render and encode.
Synth::Piece lessonPiece(int index, const SampleDisc::Lesson& lesson)
{
    static const Mode modes[] = {Mode::Shur, Mode::Mahur, Mode::Homayoun, Mode::Pentatonic};
    static const double roots[] = {293.66, 261.63, 329.63, 246.94, 220.0};
    Synth::Piece piece;
    piece.seconds = lesson.seconds;
    piece.seed = 100u + unsigned(index);
    piece.tempo = 66 + (index * 7) % 30;
    piece.mode = modes[index % 4];
    piece.rootHz = roots[index % 5];
    piece.melody = lesson.seconds > 300 ? Voice::Flute : (index % 2 ? Voice::Pluck : Voice::Flute);
    piece.peak = lesson.seconds > 300 ? 0.3 : 0.5;
    const bool full = index == 0; // the short introduction is CD quality
    piece.rate = full ? 44100 : 22050;
    piece.channels = full ? 2 : 1;
    return piece;
}

Synth::Piece clipPiece(int n, double seconds, unsigned seedBase)
{
    static const Voice voices[] = {Voice::Pluck, Voice::Flute, Voice::Bell};
    static const Mode modes[] = {Mode::Mahur, Mode::Shur, Mode::Pentatonic, Mode::Homayoun};
    Synth::Piece piece;
    piece.seconds = seconds;
    piece.seed = seedBase + unsigned(n);
    piece.tempo = 80 + 9 * (n % 5);
    piece.mode = modes[n % 4];
    piece.rootHz = 220.0 * std::pow(2.0, (n % 7) / 12.0);
    piece.melody = voices[n % 3];
    return piece;
}

double audioClipSeconds(int n) { return 6 + (n * 5) % 11; }     // 6..16 s
double videoClipSeconds(int n) { return 3 + (n % 3); }          // 3..5 s

// A video frame: a moving scene of its own for each clip, its number large,
// and a bar along the bottom that fills as the clip plays.
QImage videoFrame(int clip, int frame, int frames)
{
    using namespace Artwork;
    const int w = Encoders::kVideoWidth, h = Encoders::kVideoHeight;
    const double t = double(frame) / Encoders::kVideoFps;
    QImage image(w, h, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor hue = QColor::fromHsv((clip * 67) % 360, 170, 150);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, hue.lighter(140));
    g.setColorAt(1, hue.darker(200));
    p.fillRect(image.rect(), g);
    switch (clip) {
    case 1: { // a ball bouncing across the frame
        const double x = 40 + std::fmod(t * 90, w - 80);
        const double y = h - 70 - std::abs(std::sin(t * 3.2)) * 150;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(x, h - 52), 26, 7);
        QRadialGradient ball(QPointF(x - 8, y - 8), 30);
        ball.setColorAt(0, QColor(255, 230, 150));
        ball.setColorAt(1, QColor(220, 80, 40));
        p.setBrush(ball);
        p.drawEllipse(QPointF(x, y), 24, 24);
        break;
    }
    case 2: // a turning rosette
        p.translate(w / 2.0, h / 2.0);
        p.rotate(t * 45);
        rosette(p, QPointF(0, 0), 110, 12, kGold, kDeepTeal);
        rosette(p, QPointF(0, 0), 60, 8, kTurquoise, kDeepTeal);
        p.resetTransform();
        break;
    case 3: { // a landscape sliding by
        static const QImage wide = galleryScene(0, w * 3, h, 33);
        const int offset = int(t * 60) % (w * 2);
        p.drawImage(0, 0, wide, offset, 0, w, h);
        break;
    }
    case 4: // ripples spreading on water
        p.setBrush(Qt::NoBrush);
        for (int i = 0; i < 6; ++i) {
            const double r = std::fmod(t * 50 + i * 40, 240);
            p.setPen(QPen(QColor(255, 255, 255, int(255 * (1 - r / 240))), 3));
            p.drawEllipse(QPointF(w / 2.0, h / 2.0), r, r * 0.6);
        }
        break;
    default: { // a clock hand sweeping
        p.setPen(QPen(kCream, 4));
        p.setBrush(QColor(0, 0, 0, 60));
        p.drawEllipse(QPointF(w / 2.0, h / 2.0), 100, 100);
        p.save();
        p.translate(w / 2.0, h / 2.0);
        p.rotate(t * 72);
        p.setPen(QPen(kGold, 6, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, 0), QPointF(0, -85));
        p.restore();
        for (int i = 0; i < 12; ++i) {
            const double a = i * M_PI / 6;
            p.setPen(QPen(kCream, 3));
            p.drawLine(QPointF(w / 2.0 + 88 * std::sin(a), h / 2.0 - 88 * std::cos(a)),
                QPointF(w / 2.0 + 98 * std::sin(a), h / 2.0 - 98 * std::cos(a)));
        }
        break;
    }
    }
    // The clip's number and its caption.
    p.setPen(QPen(kGold, 3));
    p.setBrush(QColor(10, 48, 56, 220));
    p.drawEllipse(QPointF(w - 44, 44), 32, 32);
    QFont numberFont(QStringLiteral("DejaVu Sans"));
    numberFont.setPixelSize(36);
    numberFont.setBold(true);
    text(p, QRectF(w - 76, 12, 64, 64), QString::number(clip), numberFont, Qt::white);
    text(p, QRectF(12, 8, 200, 40), PersianTexts::clipCaption(clip), font(Face::Naskh, 22, true), Qt::white,
        Qt::AlignLeft | Qt::AlignVCenter, QColor(0, 0, 0, 180));
    p.fillRect(QRectF(0, h - 10, w, 10), QColor(0, 0, 0, 140));
    p.fillRect(QRectF(0, h - 10, w * double(frame + 1) / frames, 10), kGold);
    return image;
}

}

std::vector<SampleDisc::Media> SampleDisc::media()
{
    std::vector<Media> out;
    out.push_back({QStringLiteral("dorvtarh\\allah.mp3"), menuMusic().seconds});
    for (const Lesson& lesson : lessons())
        out.push_back({QStringLiteral("KERIV ") + lesson.key + QStringLiteral(".mp3"), double(lesson.seconds)});
    for (int n = 1; n <= 10; ++n)
        out.push_back({QStringLiteral("dorv\\abcs%1.mp3").arg(n, 2, 10, QLatin1Char('0')), audioClipSeconds(n)});
    for (int n = 1; n <= 5; ++n)
        out.push_back({QStringLiteral("dorv\\abcf%1.mpg").arg(n, 2, 10, QLatin1Char('0')), videoClipSeconds(n)});
    out.push_back({QStringLiteral("rabana.wav"), 6.0});
    return out;
}

std::vector<std::function<void()>> mediaJobs(DiscFolder& disc)
{
    std::vector<std::pair<double, std::function<void()>>> jobs;

    int index = 0;
    for (const SampleDisc::Lesson& lesson : SampleDisc::lessons()) {
        jobs.push_back({double(lesson.seconds), [&disc, index, lesson] {
            const QString name = QStringLiteral("KERIV ") + lesson.key + QStringLiteral(".mp3");
            const Synth::Piece piece = lessonPiece(index, lesson);
            const int kbps = piece.channels == 2 ? 128 : (lesson.seconds > 300 ? 32 : 48);
            Encoders::mp3(Synth::render(piece), lesson.variableBitRate ? Encoders::BitRate::Variable : Encoders::BitRate::Constant,
                kbps, disc.prepare(name));
            disc.recordWritten(name, lesson.variableBitRate
                    ? QStringLiteral("lesson, %1 s, VBR MP3 with Xing header, %2 Hz").arg(lesson.seconds).arg(piece.rate)
                    : QStringLiteral("lesson, %1 s, %2 kbit/s MP3, %3 Hz").arg(lesson.seconds).arg(kbps).arg(piece.rate));
        }});
        ++index;
    }
    jobs.push_back({32, [&disc] {
        const QString name = QStringLiteral("dorvtarh\\allah.mp3");
        Encoders::mp3(Synth::render(menuMusic()), Encoders::BitRate::Constant, 128, disc.prepare(name));
        disc.recordWritten(name, QStringLiteral("menu music, 32 s loop, 128 kbit/s MP3"));
    }});
    for (int n = 1; n <= 10; ++n) {
        jobs.push_back({audioClipSeconds(n), [&disc, n] {
            const QString name = QStringLiteral("dorv\\abcs%1.mp3").arg(n, 2, 10, QLatin1Char('0'));
            const double seconds = audioClipSeconds(n);
            Encoders::mp3(Synth::render(clipPiece(n, seconds, 200)), Encoders::BitRate::Constant, n % 4 ? 128 : 96,
                disc.prepare(name));
            disc.recordWritten(name, QStringLiteral("audio clip, %1 s MP3").arg(seconds));
        }});
    }
    for (int n = 1; n <= 5; ++n) {
        // Video costs far more than its length says.
        jobs.push_back({videoClipSeconds(n) * 30, [&disc, n] {
            const QString name = QStringLiteral("dorv\\abcf%1.mpg").arg(n, 2, 10, QLatin1Char('0'));
            const double seconds = videoClipSeconds(n);
            const int frames = int(seconds * Encoders::kVideoFps);
            Encoders::mpeg1([n, frames](int i) { return videoFrame(n, i, frames); },
                Synth::render(clipPiece(n, seconds, 300)), disc.prepare(name));
            disc.recordWritten(name, QStringLiteral("video clip, %1 s MPEG-1 program stream, 352 x 288").arg(seconds));
        }});
    }
    jobs.push_back({6, [&disc] {
        const Synth::Piece piece {.seconds = 6, .rate = 22050, .channels = 1, .seed = 11, .tempo = 96,
                                  .mode = Mode::Mahur, .rootHz = 392.0, .melody = Voice::Bell, .bass = false};
        const QString name = QStringLiteral("rabana.wav");
        Encoders::wav(Synth::render(piece), disc.prepare(name));
        disc.recordWritten(name, QStringLiteral("intro sound, 6 s, 16-bit PCM WAVE, 22050 Hz mono"));
    }});

    std::stable_sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::function<void()>> out;
    for (auto& job : jobs)
        out.push_back(std::move(job.second));
    return out;
}
