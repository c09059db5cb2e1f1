#pragma once

#include "synth.h"

#include <QImage>
#include <QString>
#include <functional>

// Audio and video files encoded through GStreamer pipelines fed from
// memory. Each call writes one file and returns when it is complete; calls
// may run on several threads at once. Failures throw std::runtime_error.
namespace Encoders {

void initialize();

enum class BitRate { Constant, Variable };

// MP3 (MPEG-1/2 layer III). A variable bit rate file gets a Xing header,
// so players know its length without reading it whole.
void mp3(const Synth::Pcm& pcm, BitRate mode, int kbps, const QString& path);

// 16-bit PCM WAVE.
void wav(const Synth::Pcm& pcm, const QString& path);

// MPEG-1 program stream (video and layer II audio), 352 x 288 at 25 frames
// a second, as many frames as the audio lasts. frame(i) draws frame i.
constexpr int kVideoWidth = 352;
constexpr int kVideoHeight = 288;
constexpr int kVideoFps = 25;
void mpeg1(const std::function<QImage(int)>& frame, const Synth::Pcm& audio, const QString& path);

}
