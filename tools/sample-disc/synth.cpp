#include "synth.h"

#include "sequence.h"

#include <algorithm>
#include <cmath>

namespace Synth {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The stream of the melodies' choices.
constexpr uint32_t kMelodyStream = 0x9e3779b9u;

std::vector<int> scaleOf(Mode mode)
{
    switch (mode) {
    case Mode::Shur: return {0, 1, 3, 5, 7, 8, 10};
    case Mode::Mahur: return {0, 2, 4, 5, 7, 9, 11};
    case Mode::Homayoun: return {0, 1, 4, 5, 7, 8, 10};
    case Mode::Pentatonic: return {0, 2, 4, 7, 9};
    }
    return {0, 2, 4, 5, 7, 9, 11};
}

struct Note {
    double start;    // seconds
    double length;   // seconds until release
    double hz;
    double gain;
    Voice voice;
    double pan;      // -1 left .. 1 right
};

// Adds one note into the mono-per-channel float buffer, wrapping around
// when the piece loops. Oscillators run as rotating phasors: one complex
// multiplication a sample instead of a sine.
void addNote(std::vector<float>& left, std::vector<float>& right, int rate, bool loop, const Note& note)
{
    const size_t total = left.size();
    struct Partial { double amp; double decay; };
    std::vector<Partial> partials;
    double attack = 0.004, release = 0.08, tail = 0;
    switch (note.voice) {
    case Voice::Pluck:
        // A struck string: bright at first, upper partials die sooner.
        for (int h = 1; h <= 6; ++h)
            partials.push_back({0.9 / std::pow(h, 1.3), 1.6 / std::pow(h, 0.8)});
        tail = 2.5;
        break;
    case Voice::Flute:
        partials = {{1.0, 0}, {0.25, 0}, {0.08, 0}};
        attack = 0.07;
        release = 0.25;
        break;
    case Voice::Bell:
        partials = {{1.0, 2.2}, {0.5, 1.4}, {0.3, 0.9}, {0.15, 0.6}};
        tail = 3.0;
        break;
    }
    const double bellRatios[] = {1.0, 2.76, 5.40, 8.93};
    const double sounding = tail > 0 ? std::max(note.length, tail) : note.length + release;
    const auto count = size_t(sounding * rate);
    const auto start = size_t(note.start * rate);
    const double leftGain = note.gain * std::sqrt(0.5 * (1 - note.pan));
    const double rightGain = note.gain * std::sqrt(0.5 * (1 + note.pan));

    for (size_t k = 0; k < partials.size(); ++k) {
        const double ratio = note.voice == Voice::Bell ? bellRatios[k] : double(k + 1);
        const double w = 2 * kPi * note.hz * ratio / rate;
        if (note.hz * ratio > rate * 0.45)
            continue;
        const double cw = std::cos(w), sw = std::sin(w);
        double c = 1, s = 0;
        const double decayStep = partials[k].decay > 0 ? std::exp(-1.0 / (partials[k].decay * rate)) : 1.0;
        double env = partials[k].amp;
        for (size_t i = 0; i < count; ++i) {
            const double t = double(i) / rate;
            double shape = std::min(1.0, t / attack);
            if (tail == 0 && t > note.length)
                shape *= std::max(0.0, 1 - (t - note.length) / release);
            const double value = env * shape * s;
            size_t at = start + i;
            if (at >= total) {
                if (!loop)
                    break;
                at %= total;
            }
            left[at] += float(value * leftGain);
            right[at] += float(value * rightGain);
            const double nc = c * cw - s * sw;
            s = s * cw + c * sw;
            c = nc;
            env *= decayStep;
        }
    }
}

}

Pcm render(const Piece& piece)
{
    const auto total = size_t(piece.seconds * piece.rate);
    std::vector<float> left(total, 0.f), right(total, 0.f);
    const std::vector<int> scale = scaleOf(piece.mode);
    const int degrees = int(scale.size());
    const double beat = 60.0 / piece.tempo;
    Sequence seq(piece.seed, kMelodyStream);

    auto hzOf = [&](int degree) {
        const int octave = degree >= 0 ? degree / degrees : -((-degree + degrees - 1) / degrees);
        const int step = degree - octave * degrees;
        return piece.rootHz * std::pow(2.0, octave + scale[size_t(step)] / 12.0);
    };

    // Melody: phrases of eight beats, a gentle random walk over the mode
    // that comes home to the tonic or the fifth at each phrase end.
    std::vector<Note> notes;
    const double end = piece.loop ? piece.seconds : piece.seconds - 1.5;
    int degree = 0;
    double t = piece.loop ? 0 : 0.3;
    double phraseBeat = 0;
    while (t < end - beat * 0.5) {
        static const double lengths[] = {1, 1, 0.5, 0.5, 1.5, 2};
        double length = lengths[seq.next(6)];
        const bool phraseEnd = phraseBeat + length >= 8;
        if (phraseEnd) {
            length = 8 - phraseBeat;
            degree = seq.next(2) == 0 ? 0 : 4 % degrees;
        } else {
            degree = std::clamp(degree + seq.next(5) - 2, -2, degrees + 3);
        }
        const double gain = phraseEnd ? 0.55 : 0.42 + 0.1 * seq.next(3);
        notes.push_back({t, length * beat * 0.95, hzOf(degree), gain, piece.melody, 0.15});
        t += length * beat;
        phraseBeat = phraseEnd ? 0 : phraseBeat + length;
    }
    // Bass: tonic and fifth two octaves down, one every bar of four beats.
    if (piece.bass) {
        int bar = 0;
        for (double b = piece.loop ? 0 : 0.3; b < end; b += 4 * beat, ++bar) {
            const int d = (bar % 4 == 2) ? 4 % degrees : 0;
            notes.push_back({b, 3.6 * beat, hzOf(d - 2 * degrees), 0.35, Voice::Pluck, -0.3});
        }
    }
    for (const Note& note : notes)
        addNote(left, right, piece.rate, piece.loop, note);

    float peak = 1e-6f;
    for (size_t i = 0; i < total; ++i)
        peak = std::max({peak, std::fabs(left[i]), std::fabs(right[i])});
    const double scaleBy = piece.peak * 32767.0 / peak;
    // Non-looping pieces fade in and out over 20 ms so they start and end
    // on silence.
    const auto fade = size_t(0.02 * piece.rate);

    Pcm pcm;
    pcm.rate = piece.rate;
    pcm.channels = piece.channels;
    pcm.samples.resize(total * size_t(piece.channels));
    for (size_t i = 0; i < total; ++i) {
        double g = scaleBy;
        if (!piece.loop) {
            if (i < fade)
                g *= double(i) / fade;
            if (total - i < fade)
                g *= double(total - i) / fade;
        }
        const auto l = int16_t(std::lround(std::clamp(left[i] * g, -32767.0, 32767.0)));
        const auto r = int16_t(std::lround(std::clamp(right[i] * g, -32767.0, 32767.0)));
        if (piece.channels == 1) {
            pcm.samples[i] = int16_t((int(l) + int(r)) / 2);
        } else {
            pcm.samples[2 * i] = l;
            pcm.samples[2 * i + 1] = r;
        }
    }
    return pcm;
}

}
