#pragma once

#include <cstdint>
#include <vector>

// A small additive synthesiser for the disc's music: plucked-string and
// flute-like voices playing a melody over a slow bass, rendered into 16-bit
// PCM. Everything follows from the spec's seed, so every run gives the same
// samples.
namespace Synth {

struct Pcm {
    int rate = 44100;
    int channels = 2;
    std::vector<int16_t> samples; // interleaved
    double seconds() const { return double(samples.size()) / channels / rate; }
};

enum class Voice { Pluck, Flute, Bell };
enum class Mode { Shur, Mahur, Homayoun, Pentatonic };

struct Piece {
    double seconds = 20;
    int rate = 44100;
    int channels = 2;
    uint32_t seed = 1;
    double tempo = 84;        // beats per minute
    Mode mode = Mode::Shur;
    double rootHz = 293.66;   // D4
    Voice melody = Voice::Pluck;
    bool bass = true;
    double peak = 0.6;        // of full scale
    bool loop = false;        // tails wrap to the start, so the piece repeats seamlessly
};

Pcm render(const Piece& piece);

}
