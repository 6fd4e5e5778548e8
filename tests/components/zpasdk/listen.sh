#!/usr/bin/env bash
# Records what the player plays through the test session's sound server and
# compares it with what the files hold: the player's own decoding, bit for
# bit (the null sink passes CD-quality sound on unchanged), and Debian's
# decoders, which must agree with it. Arguments: the Wine test runner and
# the test program.
set -euo pipefail
runner=$1
exe=$2
here=$(cd "$(dirname "$0")" && pwd)

[ -n "${PULSE_SERVER:-}" ] || { echo "listen.sh: no sound server in this session" >&2; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/zpasdk-listen.XXXXXX")
recorder=
module=
cleanup() {
    [ -n "$recorder" ] && kill "$recorder" 2>/dev/null
    [ -n "$module" ] && pactl unload-module "$module" 2>/dev/null
    if [ -n "${CANTARO_KEEP_WORK:-}" ]; then echo "listen.sh: kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

# A sink of its own, so that other tests playing at the same time are not
# heard; PULSE_SINK sends the player's sound there.
sink=zpasdk_listen_$$
# Without rewinds, a stream that starts reaches the monitor whole.
module=$(pactl load-module module-null-sink "sink_name=$sink" rate=44100 format=s16le channels=2 norewinds=1)
parec -d "$sink.monitor" --format=s16le --rate=44100 --channels=2 --latency-msec=100 >"$work/heard.raw" &
recorder=$!
sleep 0.5
PULSE_SINK=$sink ZPASDK_LISTEN_DIR="Z:${work//\//\\}" CANTARO_TEST_WORK="$work/run" \
    "$runner" "$exe" --gtest_filter='ZpasdkListening.*'
sleep 0.5
kill "$recorder"
wait "$recorder" 2>/dev/null || true
recorder=

[ -s "$work/expected.raw" ] || { echo "listen.sh: the player wrote nothing to compare" >&2; exit 1; }

# Debian's decoders on the same files, cut where the player was asked to start.
raw=(-t raw -e signed -b 16 -c 2 -r 44100)
sox "$work/song.wav" "${raw[@]}" "$work/ref-wav.raw"
mpg123 -q -e s16 -s "$work/song.mp3" >"$work/ref-mp3.raw"
oggdec -Q -R -o "$work/ref-ogg-full.raw" "$work/song.vqj"
ogg_start=$(sed -n 's/^ogg_start_ms=//p' "$work/manifest.txt" | tr -d '\r')
sox "${raw[@]}" "$work/ref-ogg-full.raw" "${raw[@]}" "$work/ref-ogg.raw" trim "$((ogg_start * 44100 / 1000))s"
cat "$work/ref-wav.raw" "$work/ref-mp3.raw" "$work/ref-ogg.raw" >"$work/reference.raw"

python3 "$here/compare_heard.py" "$work"
