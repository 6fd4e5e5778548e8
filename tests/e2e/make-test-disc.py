#!/usr/bin/env python3
"""Makes the disc images that the end-to-end scenarios put in a drive.

    make-test-disc.py KIND OUTPUT_DIR

KIND is one of
  many   99 audio tracks of one second each, in one image;
  mixed  a data track first, then two audio tracks (a mixed-mode disc);
  split  three audio tracks of four seconds, each in a file of its own
         (track2.bin can be cut short later to make that track unreadable);
  steps  one audio track of twelve seconds whose pitch changes every four,
         so that a seek within it can be heard.

Every audio track is a steady tone of its own pitch, so a piece of what was
heard or recorded tells which track it came from. The cue sheet is disc.cue.
"""
import array
import math
import os
import sys

RATE = 44100
FRAME_BYTES = 2352
FRAMES_PER_SECOND = 75


def tone(seconds, freq):
    """Stereo 16-bit samples, little-endian, a whole number of frames."""
    frames = int(seconds * FRAMES_PER_SECOND)
    count = frames * FRAME_BYTES // 4
    pcm = array.array("h", bytes(4 * count))
    for n in range(count):
        v = int(9000 * math.sin(2 * math.pi * freq * n / RATE))
        pcm[2 * n] = v
        pcm[2 * n + 1] = -v
    if sys.byteorder != "little":
        pcm.byteswap()
    return pcm.tobytes()


def msf(frames):
    return "%02d:%02d:%02d" % (frames // (60 * FRAMES_PER_SECOND),
                               frames // FRAMES_PER_SECOND % 60, frames % FRAMES_PER_SECOND)


def write(out_dir, name, data):
    with open(os.path.join(out_dir, name), "wb") as f:
        f.write(data)


def write_sheet(out_dir, lines):
    with open(os.path.join(out_dir, "disc.cue"), "w", newline="\r\n") as sheet:
        sheet.write("\n".join(lines) + "\n")


def many(out_dir):
    lines = ['FILE "disc.bin" BINARY']
    image = bytearray()
    for number in range(1, 100):
        lines.append("  TRACK %02d AUDIO" % number)
        lines.append("    INDEX 01 " + msf(len(image) // FRAME_BYTES))
        image += tone(1, 200 + 10 * number)
    write(out_dir, "disc.bin", image)
    write_sheet(out_dir, lines)


def mixed(out_dir):
    data = bytes(FRAME_BYTES * 4 * FRAMES_PER_SECOND)
    audio = [tone(3, 440), tone(3, 660)]
    lines = ['FILE "data.bin" BINARY', "  TRACK 01 MODE1/2352", "    INDEX 01 00:00:00",
             'FILE "audio.bin" BINARY']
    position = 0
    for number, pcm in enumerate(audio, 2):
        lines.append("  TRACK %02d AUDIO" % number)
        lines.append("    INDEX 01 " + msf(position))
        position += len(pcm) // FRAME_BYTES
    write(out_dir, "data.bin", data)
    write(out_dir, "audio.bin", b"".join(audio))
    write_sheet(out_dir, lines)


def split(out_dir):
    lines = []
    for number, freq in enumerate((330, 550, 770), 1):
        name = "track%d.bin" % number
        write(out_dir, name, tone(4, freq))
        lines += ['FILE "%s" BINARY' % name, "  TRACK %02d AUDIO" % number,
                  "    INDEX 01 00:00:00"]
    write_sheet(out_dir, lines)


def steps(out_dir):
    write(out_dir, "disc.bin", b"".join(tone(4, freq) for freq in (330, 550, 770)))
    write_sheet(out_dir, ['FILE "disc.bin" BINARY', "  TRACK 01 AUDIO", "    INDEX 01 00:00:00"])


def main():
    kinds = {"many": many, "mixed": mixed, "split": split, "steps": steps}
    if len(sys.argv) != 3 or sys.argv[1] not in kinds:
        sys.exit(__doc__)
    os.makedirs(sys.argv[2], exist_ok=True)
    kinds[sys.argv[1]](sys.argv[2])


if __name__ == "__main__":
    main()
