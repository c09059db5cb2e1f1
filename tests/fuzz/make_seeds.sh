#!/usr/bin/env bash
# Writes the seeds of the fuzz targets that the test data has no files for:
# list files, MPEG audio, MPEG program streams and WAVE files, small and made
# here (GStreamer's encoders and hand-written headers).
# Usage: make_seeds.sh <folder>; the folder gets list/, mp3/, mpeg_ps/, wav/.
set -euo pipefail
out=$1
rm -rf "$out"
mkdir -p "$out/list" "$out/mp3" "$out/mpeg_ps" "$out/wav" "$out/mpris"

gst() { gst-launch-1.0 -q "$@" >/dev/null; }

# List files: key=value rows in code page 1256, every kind of line end, a
# value with "=", a line without one, a NUL that cuts the list.
printf '001=A=B\r\nabc\n\r\n\r002=\xe3\xcf\xd1\xd3\xe5\r\n' >"$out/list/line-ends.txt"
printf '\xef\xbb\xbf001=first\r\n 002=lead space\r\n003=\0004=after nul\r\n' >"$out/list/bom-nul.txt"
printf '010=\xc7\xe1\xed\xdf\r\n011=\xca\xd3\xca\r\n012=last without end' >"$out/list/arabic.txt"

# MPEG audio: constant and variable rate, an Xing header, an ID3v2 tag in
# front, Layer II, MPEG-2 and MPEG-2.5 sample rates.
tone="audiotestsrc num-buffers=10"
gst $tone ! audio/x-raw,rate=22050,channels=1 ! lamemp3enc target=bitrate bitrate=32 cbr=true ! filesink location="$out/mp3/cbr-22050.mp3"
gst $tone ! audio/x-raw,rate=8000,channels=1 ! lamemp3enc target=bitrate bitrate=16 cbr=true ! filesink location="$out/mp3/cbr-8000.mp3"
gst audiotestsrc wave=ticks num-buffers=20 ! audio/x-raw,rate=44100,channels=2 ! lamemp3enc target=quality quality=4 ! xingmux ! filesink location="$out/mp3/vbr-xing.mp3"
gst audiotestsrc wave=ticks num-buffers=20 ! audio/x-raw,rate=48000,channels=2 ! lamemp3enc target=quality quality=6 ! filesink location="$out/mp3/vbr.mp3"
gst $tone ! audio/x-raw,rate=16000,channels=1 ! lamemp3enc target=bitrate bitrate=24 cbr=true ! taginject tags="title=seed" ! id3v2mux ! filesink location="$out/mp3/id3v2.mp3"
gst $tone samplesperbuffer=1152 ! audio/x-raw,rate=32000,channels=1 ! twolamemp2enc bitrate=32 ! filesink location="$out/mp3/layer2.mp2"

# Program streams: MPEG-1 from mplex (video only), MPEG-2 from mpegpsmux
# with Layer II sound.
picture="videotestsrc num-buffers=6 ! video/x-raw,format=I420,width=64,height=48,framerate=25/1 ! mpeg2enc format=0"
gst $picture ! mplex format=mpeg-1 ! filesink location="$out/mpeg_ps/mplex.mpg"
gst $picture ! mpegvideoparse ! queue ! mpegpsmux name=mux ! filesink location="$out/mpeg_ps/psmux.mpg" \
  audiotestsrc samplesperbuffer=1764 num-buffers=6 ! audio/x-raw,rate=44100,channels=1 ! twolamemp2enc bitrate=32 \
  ! mpegaudioparse ! queue ! mux.

# WAVE: PCM and A-law from GStreamer; IMA ADPCM, Microsoft ADPCM and MP3 in
# WAVE with headers written here (GStreamer's writer has no such codings).
gst audiotestsrc num-buffers=2 samplesperbuffer=256 ! audio/x-raw,format=S16LE,rate=8000,channels=1 ! wavenc ! filesink location="$out/wav/pcm.wav"
gst audiotestsrc num-buffers=2 samplesperbuffer=256 ! audio/x-raw,rate=8000,channels=1 ! alawenc ! wavenc ! filesink location="$out/wav/alaw.wav"
le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $(($1 >> 8 & 255)))"; }
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# wave <file> <tag> <channels> <rate> <bytes/s> <align> <bits> <extra bytes (printf)> <fact samples> <sound file>
wave() {
  local file=$1 tag=$2 ch=$3 rate=$4 bps=$5 align=$6 bits=$7 extra=$8 fact=$9 sound=${10}
  local extraLen data
  data=$(stat -c %s "$sound")
  extraLen=$(printf "$extra" | wc -c)
  {
    printf 'RIFF'; le32 $((4 + 8 + 18 + extraLen + 12 + 8 + data)); printf 'WAVE'
    printf 'fmt '; le32 $((18 + extraLen))
    le16 "$tag"; le16 "$ch"; le32 "$rate"; le32 "$bps"; le16 "$align"; le16 "$bits"; le16 "$extraLen"
    printf "$extra"
    printf 'fact'; le32 4; le32 "$fact"
    printf 'data'; le32 "$data"
    cat "$sound"
  } >"$out/wav/$file"
}
silence=$out/wav/silence.raw
head -c 1024 /dev/zero >"$silence"
head -c 512 /dev/zero >"$silence-512"
wave ima-adpcm.wav 17 1 22050 11100 256 4 '\xf9\x01' 1000 "$silence-512"
wave ms-adpcm.wav 2 2 22050 22311 512 4 '\xf4\x01\x02\x00\x00\x01\x00\x00' 700 "$silence"
# MP3 in WAVE around the frames of a real stream.
wave mp3.wav 85 1 22050 4000 1 0 '\x01\x00\x02\x00\x00\x00\x68\x00\x01\x00\x71\x05' 10240 "$out/mp3/cbr-22050.mp3"
rm "$silence" "$silence-512"

# Player-control calls (mpris_fuzz): an operation byte, then its little-endian
# arguments. A rate of 1.12 then the calls carried out; a seek by the largest
# offset; a position on the track, on the one before a change of track, and
# a negative one.
printf '\x00\xec\x51\xb8\x1e\x85\xeb\xf1\x3f\x07' >"$out/mpris/rate.bin"
printf '\x01\xff\xff\xff\xff\xff\xff\xff\x7f\x07\x01\x00\x00\x00\x00\x00\x00\x00\x80\x07' >"$out/mpris/seek-extremes.bin"
printf '\x02\x40\x42\x0f\x00\x00\x00\x00\x00\x05\x10\x27\x00\x00\x00\x00\x00\x00\x03\x40\x42\x0f\x00\x00\x00\x00\x00\x02\xff\xff\xff\xff\xff\xff\xff\xff\x07' >"$out/mpris/positions.bin"
