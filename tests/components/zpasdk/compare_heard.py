"""Compares the recorded sound with what should have been heard (see listen.sh).

Frames that are silent in both channels are dropped from both sides first:
the sound server fills in silence when it runs short, and the test's
signals are never silent.
"""
import array
import os
import subprocess
import sys

RATE = 44100


def frames(path):
    samples = array.array("h")
    with open(path, "rb") as raw:
        samples.frombytes(raw.read())
    if sys.byteorder != "little":
        samples.byteswap()
    return list(zip(samples[0::2], samples[1::2]))


def audible(stream):
    return [frame for frame in stream if frame != (0, 0)]


def first_difference(a, b):
    for index, (x, y) in enumerate(zip(a, b)):
        if x != y:
            return index
    return min(len(a), len(b))


def fail(message):
    print("compare_heard: " + message)
    sys.exit(1)


def sox_max_difference(a, b):
    raw = ["-t", "raw", "-e", "signed", "-b", "16", "-c", "2", "-r", str(RATE)]
    result = subprocess.run(["sox", "-m", "-v", "1"] + raw + [a, "-v", "-1"] + raw + [b, "-n", "stats"],
                            capture_output=True, text=True, check=True)
    for line in result.stderr.splitlines():
        if line.startswith("Max level"):
            return float(line.split()[-1])
    fail("sox gave no statistics")


def main(work):
    settings = dict(line.strip().split("=", 1) for line in open(os.path.join(work, "manifest.txt")))
    heard = audible(frames(os.path.join(work, "heard.raw")))
    expected = audible(frames(os.path.join(work, "expected.raw")))
    seeked = frames(os.path.join(work, "seeked.raw"))
    if len(audible(seeked)) != len(seeked):
        fail("the seek fixture has silent frames; it cannot be matched")

    # Debian's decoders agree with the player's own decoding.
    reference = os.path.join(work, "reference.raw")
    if os.path.getsize(reference) != os.path.getsize(os.path.join(work, "expected.raw")):
        fail("the reference decoders give %d bytes, the player %d"
             % (os.path.getsize(reference), os.path.getsize(os.path.join(work, "expected.raw"))))
    worst = sox_max_difference(reference, os.path.join(work, "expected.raw"))
    if worst > 2.0 / 32768:
        fail("the player's decoding differs from Debian's decoders by up to %.6f" % worst)

    # The three files, from where each was started, bit for bit.
    start = next((i for i in range(min(len(heard), RATE * 2)) if heard[i:i + 64] == expected[:64]), None)
    if start is None:
        fail("the start of the first file is not in the recording (%d frames heard)" % len(heard))
    if start > 0:
        fail("%d frames were heard before the first file" % start)
    same = first_difference(heard, expected)
    if same < len(expected):
        fail("the recording differs from the files at frame %d of %d (%.3f s)"
             % (same, len(expected), same / RATE))

    # The last file was moved while it played: its start up to some point,
    # then everything from the place it was moved to.
    rest = heard[len(expected):]
    target = int(settings["seek_to_ms"]) * RATE // 1000
    played = first_difference(rest, seeked)
    if not RATE * 3 // 10 <= played <= RATE * 3 // 2:
        fail("the seek came after %d frames of the last file" % played)
    after = rest[played:]
    if after != seeked[target:]:
        fail("after the seek the recording differs from the file at frame %d of %d"
             % (first_difference(after, seeked[target:]), len(seeked) - target))
    print("compare_heard: %.2f s heard as the files hold it; the seek landed on frame %d after %.3f s"
          % ((len(expected) + len(rest)) / RATE, target, played / RATE))


if __name__ == "__main__":
    main(sys.argv[1])
