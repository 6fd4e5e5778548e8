#!/usr/bin/env python3
"""Disc ids by libcddb, a real CDDB client library, for the discs in discs.txt.

With --check, exits non-zero unless libcddb gives each disc the id written
beside it (the ids that zcdinfo.dll's tests expect); with --write, rewrites
the ids from libcddb. With --cue FILE, prints libcddb's id of the disc image
whose table of contents cd-paranoia reads from that cue sheet.
"""
import ctypes
import ctypes.util
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DISCS = os.path.join(HERE, "discs.txt")
FRAMES_PER_SECOND = 75
LEAD_IN_FRAMES = 150  # sector 0 is frame 150 of the disc
# "  1.     1950 [00:26.00]        0 [00:00.00]    no   no  2"
TOC_LINE = re.compile(r"^\s*\d+\.\s+(\d+) \[[^]]*\]\s+(\d+) \[")


def load_libcddb():
    name = ctypes.util.find_library("cddb") or "libcddb.so.2"
    lib = ctypes.CDLL(name)
    lib.cddb_disc_new.restype = ctypes.c_void_p
    lib.cddb_track_new.restype = ctypes.c_void_p
    lib.cddb_track_set_frame_offset.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.cddb_disc_add_track.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
    lib.cddb_disc_set_length.argtypes = [ctypes.c_void_p, ctypes.c_uint]
    lib.cddb_disc_calc_discid.argtypes = [ctypes.c_void_p]
    lib.cddb_disc_get_discid.argtypes = [ctypes.c_void_p]
    lib.cddb_disc_get_discid.restype = ctypes.c_uint
    lib.cddb_disc_destroy.argtypes = [ctypes.c_void_p]
    return lib


def disc_id(lib, offsets, lead_out):
    disc = lib.cddb_disc_new()
    for offset in offsets:
        track = lib.cddb_track_new()
        lib.cddb_track_set_frame_offset(track, offset)
        lib.cddb_disc_add_track(disc, track)
    lib.cddb_disc_set_length(disc, lead_out // FRAMES_PER_SECOND)
    lib.cddb_disc_calc_discid(disc)
    value = lib.cddb_disc_get_discid(disc)
    lib.cddb_disc_destroy(disc)
    return value


def read_discs():
    """Lines of: disc id (hex), lead-out frame, then each track's start frame."""
    discs = []
    with open(DISCS) as handle:
        for line in handle:
            words = line.split("#")[0].split()
            if words:
                discs.append((words[0], int(words[1]), [int(w) for w in words[2:]], line))
    return discs


def cue_disc(cue):
    """Track start frames and lead-out frame of a cue sheet, by cd-paranoia."""
    result = subprocess.run(["cd-paranoia", "-c", "-d", cue, "-Q"], capture_output=True,
                            text=True, check=False)
    starts, lead_out = [], 0
    for line in (result.stdout + result.stderr).splitlines():
        match = TOC_LINE.match(line)
        if match:
            length, begin = int(match.group(1)), int(match.group(2))
            starts.append(begin + LEAD_IN_FRAMES)
            lead_out = begin + length + LEAD_IN_FRAMES
    if not starts:
        sys.exit("cd-paranoia read no table of contents from %s" % cue)
    return starts, lead_out


def main():
    lib = load_libcddb()
    if "--cue" in sys.argv:
        starts, lead_out = cue_disc(sys.argv[sys.argv.index("--cue") + 1])
        print("%08x" % disc_id(lib, starts, lead_out))
        return 0
    discs = read_discs()
    if "--write" in sys.argv:
        with open(DISCS) as handle:
            text = handle.read()
        for expected, lead_out, offsets, line in discs:
            actual = "%08x" % disc_id(lib, offsets, lead_out)
            text = text.replace(line, line.replace(expected, actual, 1))
        with open(DISCS, "w") as handle:
            handle.write(text)
        return 0
    bad = 0
    for expected, lead_out, offsets, _ in discs:
        actual = "%08x" % disc_id(lib, offsets, lead_out)
        print("%s %s (%d tracks)" % ("ok  " if actual == expected else "BAD ", actual, len(offsets)))
        bad += actual != expected
    print("%d passed, %d failed" % (len(discs) - bad, bad))
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
