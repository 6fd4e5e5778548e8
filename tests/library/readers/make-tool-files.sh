#!/usr/bin/env bash
# Makes music files with other programs: sox for WAV, oggenc for the
# VellAudio (Ogg Vorbis) formats, a small writer of silent MP3 frames tagged
# by id3v2; then runs the tests that import them. Arguments: the Wine test
# runner and the test program.
set -euo pipefail
runner=$1
exe=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/import-tool-files.XXXXXX")
trap 'rm -rf "$work"' EXIT

sox -n -r 44100 -c 2 -b 16 "$work/tone.wav" synth 2 sine 440
sox -n -r 44100 -c 2 -b 16 "$work/for-ogg.wav" synth 2 sine 660
oggenc -Q -t "Ogg Title" -a "Ogg Artist" -l "Ogg Album" -o "$work/song.xu" "$work/for-ogg.wav"
# Texts beyond ASCII, which the player hands over in the ANSI code page.
oggenc -Q -t "Café Ünïcode" -a "Ärtist Ø" -o "$work/odd.vq" "$work/for-ogg.wav"

# 77 frames of MPEG-1 layer III at 128 kbit/s, 44100 Hz: about 2 seconds of
# silence (all side information zero).
python3 - "$work/tagged.mp3" "$work/plain.mp3" <<'PY'
import sys
frame = b"\xff\xfb\x90\x64" + bytes(417 - 4)
for path in sys.argv[1:]:
    with open(path, "wb") as out:
        out.write(frame * 77)
PY
id3v2 -t "Tag Title" -a "Tag Artist" -A "Tag Album" -c "Tag Comment" -y 2001 -g 17 "$work/tagged.mp3"
# id3v2 writes an ID3v1 tag as well; the reader needs it.
python3 - "$work/tagged.mp3" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
assert data[-128:-125] == b"TAG", "id3v2 wrote no ID3v1 tag"
PY

IMPORT_TOOL_FILES="Z:${work//\//\\}" "$runner" "$exe" --gtest_filter='ToolFiles.*'
