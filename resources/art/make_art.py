#!/usr/bin/env python3
"""Draws Cantaro's artwork into a build folder.

    make_art.py OUTPUT_DIR [--preview PREVIEW_DIR]

Writes every bitmap, icon, cursor and the import animation of catalogue.py,
the start-up sound, and two resource-script fragments: art.rc (the program's)
and art_tray.rc (the tray companion's). Before drawing it checks that
ArtIds.h and inventory.md name the same pieces with the same numbers and
sizes. With --preview it also writes a contact sheet and mock-ups of both
window modes and every colour scheme.
"""
import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
# Compiled modules would land in the source tree.
sys.dont_write_bytecode = True

import catalogue  # noqa: E402
import chime  # noqa: E402
import formats  # noqa: E402
from catalogue import AVI, BITMAP, CURSOR, ICON  # noqa: E402


def read_header_ids():
    ids = {}
    with open(os.path.join(HERE, "ArtIds.h"), encoding="ascii") as handle:
        for line in handle:
            match = re.match(r"#define\s+(ID\w+)\s+(\d+)", line)
            if match:
                ids[match.group(1)] = int(match.group(2))
    return ids


def read_inventory():
    """Rows of inventory.md's tables: `NAME` | number | W x H | ..."""
    rows = {}
    row = re.compile(r"^\|\s*`(ID\w+)`\s*\|\s*(\d+)\s*\|\s*(\d+)\s*x\s*(\d+)")
    with open(os.path.join(HERE, "inventory.md"), encoding="utf-8") as handle:
        for line in handle:
            match = row.match(line)
            if match:
                rows[match.group(1)] = (int(match.group(2)),
                                        (int(match.group(3)), int(match.group(4))))
    return rows


def check_sources():
    problems = []
    header = read_header_ids()
    inventory = read_inventory()
    for art in catalogue.CATALOGUE:
        if header.get(art.name) != art.number:
            problems.append(f"ArtIds.h: {art.name} should be {art.number}")
        if inventory.get(art.name) != (art.number, tuple(art.size)):
            problems.append(f"inventory.md: {art.name} should read {art.number}, "
                            f"{art.size[0]} x {art.size[1]}")
    known = {art.name for art in catalogue.CATALOGUE}
    for name in sorted(set(header) - known):
        problems.append(f"ArtIds.h: {name} is drawn by nothing")
    for name in sorted(set(inventory) - known):
        problems.append(f"inventory.md: {name} is drawn by nothing")
    if problems:
        raise SystemExit("artwork sources disagree:\n  " + "\n  ".join(problems))


def check_size(art, image):
    if image.size != tuple(art.size):
        raise SystemExit(f"{art.name}: drawn {image.size[0]} x {image.size[1]}, "
                         f"should be {art.size[0]} x {art.size[1]}")


def write_piece(art, path):
    drawn = art.draw()
    if art.kind == BITMAP:
        check_size(art, drawn)
        formats.write_bmp(path, drawn)
    elif art.kind == ICON:
        check_size(art, drawn[0])
        formats.write_ico(path, drawn)
    elif art.kind == CURSOR:
        image, hotspot = drawn
        check_size(art, image)
        formats.write_cur(path, image, hotspot)
    elif art.kind == AVI:
        check_size(art, drawn[0])
        formats.write_avi(path, drawn, catalogue.IMPORT_FRAME_MS)
    return drawn


def rc_line(art, path):
    return f'{art.name} {art.kind} "{path}"\n'


def write_fragment(path, pieces, out_dir):
    with open(path, "w", encoding="ascii", newline="\n") as rc:
        rc.write("// Drawn at build time by resources/art/make_art.py.\n")
        rc.write('#include "resources/art/ArtIds.h"\n\n')
        for art in pieces:
            rc.write(rc_line(art, os.path.join(out_dir, catalogue.file_name(art)).replace(
                "\\", "/")))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("output")
    parser.add_argument("--preview")
    args = parser.parse_args()
    check_sources()
    out_dir = os.path.abspath(args.output)
    os.makedirs(out_dir, exist_ok=True)
    drawn = {}
    for art in catalogue.CATALOGUE:
        drawn[art.name] = write_piece(art, os.path.join(out_dir, catalogue.file_name(art)))
    left, right = chime.render()
    formats.write_wav(os.path.join(out_dir, catalogue.SOUND_FILE), left, right, chime.RATE)
    program = [a for a in catalogue.CATALOGUE if a.name not in catalogue.TRAY]
    tray = [a for a in catalogue.CATALOGUE if a.name in catalogue.TRAY]
    write_fragment(os.path.join(out_dir, "art.rc"), program, out_dir)
    write_fragment(os.path.join(out_dir, "art_tray.rc"), tray, out_dir)
    if args.preview:
        import preview
        preview.write_all(os.path.abspath(args.preview), drawn)


if __name__ == "__main__":
    main()
