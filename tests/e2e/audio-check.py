#!/usr/bin/env python3
"""Looks at sound for the end-to-end scenarios.

    audio-check.py same-pcm A.wav B.wav
        exit 0 when A holds the samples of B, followed at most by silence
    audio-check.py contains HEARD.raw REF.wav [SECONDS]
        exit 0 when the heard sound (raw 16-bit stereo at 44100 Hz, frames of
        silence dropped) holds a stretch of SECONDS (default 1) of the
        reference bit for bit
    audio-check.py tones HEARD.raw F1,F2,...
        prints what was heard, in order: each steady tone as the nearest of
        the given frequencies, and "-" for silence; stretches shorter than a
        third of a second are left out
"""
import array
import sys
import wave

RATE = 44100
WINDOW = RATE // 10
SILENT_RMS = 200
SHORTEST_WINDOWS = 3


def wav_frames(path):
    with wave.open(path, "rb") as w:
        return w.readframes(w.getnframes())


def without_silence(raw):
    frames = array.array("I", raw[: len(raw) // 4 * 4])
    return array.array("I", (f for f in frames if f != 0)).tobytes()


def same_pcm(a, b):
    """A's samples are B's, followed at most by silence (a track on a disc
    runs on to the next track's start, over the next one's pregap)."""
    got, want = wav_frames(a), wav_frames(b)
    return got.startswith(want) and not got[len(want):].strip(b"\0")


def contains(heard_path, ref_path, seconds=1.0):
    with open(heard_path, "rb") as f:
        heard = without_silence(f.read())
    ref = wav_frames(ref_path)
    piece = int(seconds * RATE) * 4
    if len(heard) < piece:
        return False
    # A few pieces from different places of what was heard.
    for start in range(0, len(heard) - piece + 1, max(4, (len(heard) - piece) // 8 // 4 * 4)):
        at = ref.find(heard[start:start + piece])
        if at >= 0 and at % 4 == 0:
            return True
    return False


def tones(heard_path, candidates):
    with open(heard_path, "rb") as f:
        raw = f.read()
    samples = array.array("h", raw[: len(raw) // 2 * 2])
    left = samples[0::2]
    labels = []
    for start in range(0, len(left) - WINDOW + 1, WINDOW):
        window = left[start:start + WINDOW]
        rms = (sum(v * v for v in window) / WINDOW) ** 0.5
        if rms < SILENT_RMS:
            labels.append("-")
            continue
        crossings = sum(1 for i in range(1, WINDOW) if (window[i - 1] < 0) != (window[i] < 0))
        freq = crossings / 2 * RATE / WINDOW
        best = min(candidates, key=lambda c: abs(c - freq))
        labels.append(str(best) if abs(best - freq) < best * 0.1 else "?")
    runs = []
    for label in labels:
        if runs and runs[-1][0] == label:
            runs[-1][1] += 1
        else:
            runs.append([label, 1])
    kept = []
    for label, count in runs:
        if count < SHORTEST_WINDOWS:
            continue
        if kept and kept[-1] == label:
            continue
        kept.append(label)
    return " ".join(kept)


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == "same-pcm":
        sys.exit(0 if same_pcm(args[1], args[2]) else 1)
    if len(args) in (3, 4) and args[0] == "contains":
        seconds = float(args[3]) if len(args) == 4 else 1.0
        sys.exit(0 if contains(args[1], args[2], seconds) else 1)
    if len(args) == 3 and args[0] == "tones":
        print(tones(args[1], [int(v) for v in args[2].split(",")]))
        sys.exit(0)
    sys.exit(__doc__)


if __name__ == "__main__":
    main()
