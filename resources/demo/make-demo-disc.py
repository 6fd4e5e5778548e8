#!/usr/bin/env python3
"""Makes the demo disc: a cue sheet and a raw image of a few short tunes.

    make-demo-disc.py OUTPUT_DIR [--seconds N]

Without --seconds it writes four tracks of 20 to 40 seconds, the third with a
two-second pregap of silence. With --seconds it writes one track of N seconds
(long images for measuring the recorder). Only the standard library is used,
so the build needs nothing beyond Python itself.
"""
import argparse
import array
import math
import os
import sys

RATE = 44100
FRAME_BYTES = 2352
SAMPLES_PER_FRAME = FRAME_BYTES // 4
FRAMES_PER_SECOND = 75
TABLE_SIZE = 4096

SINE = [math.sin(2 * math.pi * i / TABLE_SIZE) for i in range(TABLE_SIZE)]


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


_cache = {}


def render(midi, length, kind):
    """One note as a list of floats, cached: the tunes repeat their notes."""
    key = (midi, length, kind)
    if key in _cache:
        return _cache[key]
    step = note_freq(midi) * TABLE_SIZE / RATE
    attack = min(length // 4, int(RATE * (0.005 if kind == "pluck" else 0.08)))
    out = []
    for n in range(length):
        phase = n * step
        if kind == "pluck":
            # A bright decaying tone: fundamental plus two soft overtones.
            env = math.exp(-3.5 * n / RATE)
            v = (SINE[int(phase) % TABLE_SIZE] + 0.3 * SINE[int(2 * phase) % TABLE_SIZE]
                 + 0.12 * SINE[int(3 * phase) % TABLE_SIZE])
        elif kind == "bass":
            env = math.exp(-1.5 * n / RATE)
            v = SINE[int(phase) % TABLE_SIZE] + 0.2 * SINE[int(2 * phase) % TABLE_SIZE]
        else:
            # A pad: slow swell, gentle release.
            env = 1.0
            v = SINE[int(phase) % TABLE_SIZE] + 0.15 * SINE[int(2 * phase + 7) % TABLE_SIZE]
        if n < attack:
            env *= n / attack
        release = length - n
        if release < RATE // 20:
            env *= release / (RATE // 20)
        out.append(v * env)
    _cache[key] = out
    return out


def mix_into(buf, start, samples, gain):
    end = min(len(buf), start + len(samples))
    if end <= start:
        return
    buf[start:end] = array.array("f", [a + gain * b for a, b in
                                       zip(buf[start:end], samples[:end - start])])


# Chords as MIDI notes, progressions in the tunes below.
CHORDS = {
    "C": (60, 64, 67), "Am": (57, 60, 64), "F": (53, 57, 60), "G": (55, 59, 62),
    "Dm": (50, 53, 57), "Em": (52, 55, 59), "D": (50, 54, 57), "Bm": (47, 50, 54),
    "A": (57, 61, 64), "E": (52, 56, 59),
}

TUNES = [
    # name, seconds, beats per minute, progression, arpeggio pattern
    ("Morning", 26, 96, ["C", "Am", "F", "G"], (0, 1, 2, 1, 0, 2, 1, 2)),
    ("Harbour", 31, 84, ["Am", "F", "C", "G"], (0, 2, 1, 2, 0, 1, 2, 1)),
    ("Lanterns", 36, 108, ["D", "Bm", "G", "A"], (0, 1, 2, 0, 2, 1, 0, 2)),
    ("Evening", 22, 72, ["F", "C", "Dm", "G"], (2, 1, 0, 1, 2, 1, 0, 1)),
]


def make_tune(seconds, bpm, progression, pattern):
    frames = seconds * FRAMES_PER_SECOND
    total = frames * SAMPLES_PER_FRAME
    left = array.array("f", bytes(4 * total))
    right = array.array("f", bytes(4 * total))
    beat = int(RATE * 60 / bpm)
    eighth = beat // 2
    bar = 4 * beat
    pos = 0
    index = 0
    while pos < total:
        chord = CHORDS[progression[index % len(progression)]]
        for midi in chord:
            tone = render(midi, bar, "pad")
            mix_into(left, pos, tone, 0.07)
            mix_into(right, pos, tone, 0.05)
        bass = render(chord[0] - 12, 2 * beat, "bass")
        mix_into(left, pos, bass, 0.16)
        mix_into(right, pos, bass, 0.16)
        mix_into(left, pos + 2 * beat, bass, 0.12)
        mix_into(right, pos + 2 * beat, bass, 0.12)
        for step, which in enumerate(pattern):
            tone = render(chord[which] + 12, eighth * 3, "pluck")
            start = pos + step * eighth
            # The arpeggio wanders from side to side.
            pan = 0.5 + 0.35 * math.sin(step * math.pi / 4)
            mix_into(left, start, tone, 0.18 * (1 - pan))
            mix_into(right, start, tone, 0.18 * pan)
        pos += bar
        index += 1
    fade = 2 * RATE
    for n in range(max(0, total - fade), total):
        g = (total - n) / fade
        left[n] *= g
        right[n] *= g
    pcm = array.array("h", bytes(2 * 2 * total))
    for n in range(total):
        pcm[2 * n] = max(-32767, min(32767, int(left[n] * 32767)))
        pcm[2 * n + 1] = max(-32767, min(32767, int(right[n] * 32767)))
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm.tobytes()


def msf(frames):
    return "%02d:%02d:%02d" % (frames // (60 * FRAMES_PER_SECOND),
                               frames // FRAMES_PER_SECOND % 60, frames % FRAMES_PER_SECOND)


def write_disc(out_dir, tracks):
    """tracks: list of (title, pcm bytes, pregap frames of silence before it)."""
    os.makedirs(out_dir, exist_ok=True)
    cue = ['REM Cantaro demo disc', 'PERFORMER "Cantaro"', 'TITLE "Demo Disc"',
           'FILE "demo.bin" BINARY']
    position = 0
    with open(os.path.join(out_dir, "demo.bin.tmp"), "wb") as image:
        for number, (title, pcm, pregap) in enumerate(tracks, 1):
            cue.append("  TRACK %02d AUDIO" % number)
            cue.append('    TITLE "%s"' % title)
            if pregap:
                cue.append("    INDEX 00 " + msf(position))
                image.write(bytes(pregap * FRAME_BYTES))
                position += pregap
            cue.append("    INDEX 01 " + msf(position))
            image.write(pcm)
            position += len(pcm) // FRAME_BYTES
    with open(os.path.join(out_dir, "demo.cue.tmp"), "w", newline="\r\n") as sheet:
        sheet.write("\n".join(cue) + "\n")
    # Renamed last, so an interrupted build never leaves a half image behind.
    os.replace(os.path.join(out_dir, "demo.bin.tmp"), os.path.join(out_dir, "demo.bin"))
    os.replace(os.path.join(out_dir, "demo.cue.tmp"), os.path.join(out_dir, "demo.cue"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output_dir")
    parser.add_argument("--seconds", type=int, default=0)
    args = parser.parse_args()
    if args.seconds > 0:
        tracks = []
        remaining = args.seconds
        # One track, made of the tunes one after another until it is long enough.
        pcm = bytearray()
        while remaining > 0:
            for _, seconds, bpm, progression, pattern in TUNES:
                take = min(seconds, remaining)
                if take <= 0:
                    break
                pcm += make_tune(take, bpm, progression, pattern)
                remaining -= take
        tracks.append(("Long Play", bytes(pcm), 0))
    else:
        tracks = [(name, make_tune(seconds, bpm, progression, pattern), 150 if i == 2 else 0)
                  for i, (name, seconds, bpm, progression, pattern) in enumerate(TUNES)]
    write_disc(args.output_dir, tracks)


if __name__ == "__main__":
    main()
