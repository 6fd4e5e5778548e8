"""The start-up sound: a rising bell arpeggio on a major ninth chord, each
bell a few inharmonic partials with their own decay, spread across the
stereo field, with a short echo for air. About 1.8 seconds."""
import math

RATE = 22050
LENGTH = 1.9

# (start in seconds, MIDI note, pan -1..1, level)
NOTES = [
    (0.00, 72, -0.45, 0.80),   # C5
    (0.11, 76, -0.15, 0.72),   # E5
    (0.22, 79, 0.15, 0.68),    # G5
    (0.33, 83, 0.40, 0.56),    # B5
    (0.44, 86, 0.05, 0.62),    # D6: held longest
]

# Bell partials: (ratio to the fundamental, level, decay per second).
PARTIALS = [(1.0, 1.0, 2.6), (2.0, 0.42, 4.2), (3.01, 0.18, 6.5), (4.17, 0.08, 9.0),
            (0.5, 0.10, 2.0)]


def frequency(note):
    return 440.0 * 2 ** ((note - 69) / 12)


def render():
    count = int(RATE * LENGTH)
    left = [0.0] * count
    right = [0.0] * count
    for start, note, pan, level in NOTES:
        f0 = frequency(note)
        begin = int(start * RATE)
        gain_l = level * math.cos((pan + 1) * math.pi / 4)
        gain_r = level * math.sin((pan + 1) * math.pi / 4)
        for n in range(count - begin):
            t = n / RATE
            attack = min(1.0, t / 0.006)
            value = 0.0
            for ratio, amp, decay in PARTIALS:
                value += amp * math.exp(-decay * t) * math.sin(2 * math.pi * f0 * ratio * t)
            value *= attack
            left[begin + n] += value * gain_l
            right[begin + n] += value * gain_r
    # A soft echo, crossed between the channels.
    delay = int(0.13 * RATE)
    for n in range(count - 1, delay - 1, -1):
        left[n] += 0.22 * right[n - delay]
        right[n] += 0.22 * left[n - delay]
    peak = max(max(abs(v) for v in left), max(abs(v) for v in right)) or 1.0
    scale = 0.70 / peak
    fade = int(0.25 * RATE)
    for n in range(count):
        tail = min(1.0, (count - n) / fade)
        left[n] *= scale * tail
        right[n] *= scale * tail
    return left, right
