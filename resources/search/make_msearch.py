#!/usr/bin/env python3
"""Writes the Music Search folder that ships with Cantaro.

    make_msearch.py OUTPUT_DIR

Copies the start page (msearch.smi) and its package description
(msearch.vqp) and draws the picture the page shows: a 24-bit BMP backdrop,
which the presentation's texts are set on.

The page is as large as the page area of the main window at its default
size. Its border is the page's background colour exactly, so that in a
larger window, where the page sits centred on that colour, no edge shows.
"""
import math
import os
import shutil
import sys

sys.dont_write_bytecode = True

from PIL import Image, ImageChops, ImageDraw, ImageFilter  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# Keep these in step with the root layout of msearch.smi.
WIDTH, HEIGHT = 520, 248
BASE = (14, 21, 51)  # the root layout's background-color, #0E1533
DUSK = (58, 22, 84)
GLOW = (90, 120, 255)
ACCENT = (255, 190, 90)
VINYL = (16, 16, 24)
# How far in from the border the picture fades into the base colour.
FADE_X, FADE_Y = 60, 50

RECORD_CENTER = (410, 112)
RECORD_RADIUS = 78
LABEL_RADIUS = 27
NOTES = ((310, 62, 0.85), (334, 170, 0.65))  # x, y and scale of each note


def blend(a, b, t):
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def ramp(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


def edge_mask():
    """White inside, falling smoothly to black at the border, with round corners."""
    mask = Image.new("L", (WIDTH, HEIGHT), 0)
    pixels = mask.load()
    for y in range(HEIGHT):
        ty = ramp(min(y, HEIGHT - 1 - y) / FADE_Y)
        for x in range(WIDTH):
            tx = ramp(min(x, WIDTH - 1 - x) / FADE_X)
            pixels[x, y] = int(round(255 * tx * ty))
    return mask


def sky():
    """A dusk towards the foot and light behind the record, over the base colour."""
    dusk = Image.new("RGB", (WIDTH, HEIGHT))
    pixels = dusk.load()
    for y in range(HEIGHT):
        for x in range(WIDTH):
            t = (y / HEIGHT) * 0.75 + (x / WIDTH) * 0.25
            pixels[x, y] = blend(BASE, DUSK, t)
    cx, cy = RECORD_CENTER
    light = Image.new("RGB", (WIDTH, HEIGHT), (0, 0, 0))
    ImageDraw.Draw(light).ellipse((cx - 96, cy - 92, cx + 96, cy + 92), fill=(52, 62, 160))
    light = light.filter(ImageFilter.GaussianBlur(28))
    return ImageChops.add(dusk, light)


def waves(image):
    """Sound waves across the foot of the page."""
    layer = Image.new("RGB", (WIDTH, HEIGHT), (0, 0, 0))
    draw = ImageDraw.Draw(layer)
    for band in range(5):
        colour = blend(GLOW, DUSK, 0.35 + band * 0.12)
        points = []
        for x in range(-4, WIDTH + 5, 4):
            y = 206 + band * 5 + 8 * math.sin((x / 62.0) + band * 0.8) * (1 - band * 0.12)
            points.append((x, y))
        draw.line(points, fill=colour, width=2)
    mask = layer.convert("L").point(lambda v: 255 if v else 0)
    return Image.composite(layer, image, mask)


def record(draw):
    cx, cy = RECORD_CENTER
    r = RECORD_RADIUS
    draw.ellipse((cx - r, cy - r, cx + r, cy + r), fill=VINYL)
    for groove in range(r - 5, LABEL_RADIUS + 3, -6):
        shade = 34 + (groove % 3) * 6
        draw.ellipse((cx - groove, cy - groove, cx + groove, cy + groove),
                     outline=(shade, shade, shade + 10))
    draw.ellipse((cx - LABEL_RADIUS, cy - LABEL_RADIUS, cx + LABEL_RADIUS, cy + LABEL_RADIUS),
                 fill=ACCENT)
    draw.ellipse((cx - 4, cy - 4, cx + 4, cy + 4), fill=VINYL)
    # A highlight across the grooves.
    draw.arc((cx - r + 8, cy - r + 8, cx + r - 8, cy + r - 8), 200, 250,
             fill=(150, 150, 190), width=3)


def notes(draw):
    """Two notes rising beside the record."""
    for nx, ny, scale in NOTES:
        head = 11 * scale
        stem = max(2, int(4 * scale))
        draw.ellipse((nx - head * 1.3, ny - head, nx + head * 1.3, ny + head), fill=ACCENT)
        top = ny - 52 * scale
        draw.line((nx + head * 1.2, ny, nx + head * 1.2, top), fill=ACCENT, width=stem)
        draw.line((nx + head * 1.2, top, nx + head * 1.2 + 18 * scale, top + 12 * scale),
                  fill=ACCENT, width=stem)


def backdrop():
    # Everything but the record and the notes fades into the base colour
    # towards the border; those two lie clear of the fade.
    scene = waves(sky())
    draw = ImageDraw.Draw(scene)
    draw.line((30, 128, 250, 128), fill=blend(GLOW, BASE, 0.3), width=1)
    image = Image.composite(scene, Image.new("RGB", (WIDTH, HEIGHT), BASE), edge_mask())
    draw = ImageDraw.Draw(image)
    record(draw)
    notes(draw)
    return image


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name in ("msearch.smi", "msearch.vqp"):
        shutil.copyfile(os.path.join(HERE, name), os.path.join(out, name))
    backdrop().save(os.path.join(out, "backdrop.bmp"), "BMP")


if __name__ == "__main__":
    main()
