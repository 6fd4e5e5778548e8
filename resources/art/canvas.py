"""A small drawing surface over Pillow: shapes are drawn as coverage masks at a
multiple of the final size and the picture is box-filtered down at the end, so
edges come out anti-aliased. Coordinates are always final pixels (floats).

Pictures that Windows shows with a key colour for transparency must not blend
into that colour: `keyed` cuts the silhouette hard, and `flat` composites over
the colour that really lies behind the picture.
"""
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import fonts

SCALE = 4


def _grey(value):
    return max(0, min(255, int(round(value))))


class Mask:
    """A coverage mask (mode L) at the canvas' supersampled size."""

    def __init__(self, image, scale):
        self.image = image
        self.scale = scale

    def __or__(self, other):
        return Mask(ImageChops.lighter(self.image, other.image), self.scale)

    def __and__(self, other):
        return Mask(ImageChops.multiply(self.image, other.image), self.scale)

    def __sub__(self, other):
        return Mask(ImageChops.subtract(self.image, other.image), self.scale)

    def shifted(self, dx, dy):
        """The mask moved by final pixels (the uncovered edge stays empty)."""
        s = self.scale
        out = Image.new("L", self.image.size, 0)
        out.paste(self.image, (int(round(dx * s)), int(round(dy * s))))
        return Mask(out, s)

    def grown(self, pixels):
        """Dilated (or, for negative pixels, eroded) by whole final pixels."""
        size = max(1, int(round(abs(pixels) * self.scale))) * 2 + 1
        op = ImageFilter.MaxFilter(size) if pixels > 0 else ImageFilter.MinFilter(size)
        return Mask(self.image.filter(op), self.scale)

    def blurred(self, radius):
        return Mask(self.image.filter(ImageFilter.GaussianBlur(radius * self.scale)), self.scale)

    def scaled(self, opacity):
        return Mask(self.image.point(lambda v: _grey(v * opacity)), self.scale)


class Canvas:
    def __init__(self, width, height, scale=SCALE, background=None):
        self.width = width
        self.height = height
        self.scale = scale
        fill = (0, 0, 0, 0) if background is None else tuple(background) + (255,)
        self.image = Image.new("RGBA", (width * scale, height * scale), fill)

    # Shapes ---------------------------------------------------------------

    def _blank(self):
        return Image.new("L", self.image.size, 0)

    def _pt(self, x, y):
        return (x * self.scale, y * self.scale)

    def empty(self):
        return Mask(self._blank(), self.scale)

    def full(self):
        return Mask(Image.new("L", self.image.size, 255), self.scale)

    def rect(self, x0, y0, x1, y1, radius=0):
        """Axis-aligned box from (x0, y0) to (x1, y1), corners rounded by radius
        (a number, or four numbers: top-left, top-right, bottom-right, bottom-left)."""
        s = self.scale
        image = self._blank()
        draw = ImageDraw.Draw(image)
        draw.rectangle([x0 * s, y0 * s, x1 * s - 1, y1 * s - 1], fill=255)
        radii = radius if isinstance(radius, (tuple, list)) else (radius,) * 4
        corners = [(x0, y0, 1, 1), (x1, y0, -1, 1), (x1, y1, -1, -1), (x0, y1, 1, -1)]
        for (cx, cy, sx, sy), r in zip(corners, radii):
            if r <= 0:
                continue
            # Clear the corner square, then put back the quarter disc inside it.
            ax, bx = sorted((cx, cx + sx * r))
            ay, by = sorted((cy, cy + sy * r))
            square = [int(round(v)) for v in (ax * s, ay * s, bx * s, by * s)]
            disc = self._blank()
            ox, oy = cx + sx * r, cy + sy * r
            ImageDraw.Draw(disc).ellipse([(ox - r) * s, (oy - r) * s, (ox + r) * s - 1,
                                          (oy + r) * s - 1], fill=255)
            piece = disc.crop(square)
            draw.rectangle([square[0], square[1], square[2] - 1, square[3] - 1], fill=0)
            image.paste(piece, (int(square[0]), int(square[1])))
        return Mask(image, s)

    def ellipse(self, cx, cy, rx, ry=None):
        ry = rx if ry is None else ry
        image = self._blank()
        s = self.scale
        ImageDraw.Draw(image).ellipse([(cx - rx) * s, (cy - ry) * s, (cx + rx) * s - 1,
                                       (cy + ry) * s - 1], fill=255)
        return Mask(image, s)

    def ring(self, cx, cy, outer, inner):
        return self.ellipse(cx, cy, outer) - self.ellipse(cx, cy, inner)

    def polygon(self, points):
        image = self._blank()
        ImageDraw.Draw(image).polygon([self._pt(x, y) for x, y in points], fill=255)
        return Mask(image, self.scale)

    def line(self, points, width, round_caps=True):
        image = self._blank()
        draw = ImageDraw.Draw(image)
        s = self.scale
        pts = [self._pt(x, y) for x, y in points]
        draw.line(pts, fill=255, width=max(1, int(round(width * s))), joint="curve")
        if round_caps:
            r = width * s / 2
            for x, y in (pts[0], pts[-1]):
                draw.ellipse([x - r, y - r, x + r, y + r], fill=255)
        return Mask(image, s)

    def arc(self, cx, cy, radius, start, end, width):
        """A stroke along a circle, angles in degrees clockwise from 3 o'clock."""
        image = self._blank()
        s = self.scale
        ImageDraw.Draw(image).arc([(cx - radius) * s, (cy - radius) * s, (cx + radius) * s,
                                   (cy + radius) * s], start, end, fill=255,
                                  width=max(1, int(round(width * s))))
        return Mask(image, s)

    def text(self, x, y, text, size, face="sans-bold", anchor="la", spacing=0.0):
        """Text drawn supersampled; suits large type (wordmarks, titles)."""
        font = fonts.load(face, size * self.scale)
        image = self._blank()
        draw = ImageDraw.Draw(image)
        if not spacing:
            draw.text(self._pt(x, y), text, font=font, fill=255, anchor=anchor)
            return Mask(image, self.scale)
        # Tracking: place each letter by hand.
        total = sum(font.getlength(c) for c in text) + spacing * self.scale * (len(text) - 1)
        px, py = self._pt(x, y)
        if anchor[0] == "m":
            px -= total / 2
        elif anchor[0] == "r":
            px -= total
        for c in text:
            draw.text((px, py), c, font=font, fill=255, anchor="l" + anchor[1])
            px += font.getlength(c) + spacing * self.scale
        return Mask(image, self.scale)

    def small_text(self, x, y, text, size, face="sans-bold", anchor="la", smooth=True):
        """Text rendered by FreeType at the final size, with its hinting, and
        carried up to the canvas scale: small type stays crisp. Without smooth
        the letters have no grey edge (for 256-colour image lists)."""
        font = fonts.load(face, size)
        small = Image.new("L", (self.width, self.height), 0)
        draw = ImageDraw.Draw(small)
        if not smooth:
            draw.fontmode = "1"
        draw.text((x, y), text, font=font, fill=255, anchor=anchor)
        return Mask(small.resize(self.image.size, Image.NEAREST), self.scale)

    # Paints ---------------------------------------------------------------

    def solid(self, colour):
        return Image.new("RGB", self.image.size, tuple(colour))

    def _ramp(self, stops):
        """A 256-entry colour table through (position 0..1, colour) stops."""
        table = []
        for i in range(256):
            t = i / 255
            for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
                if p0 <= t <= p1:
                    f = 0 if p1 == p0 else (t - p0) / (p1 - p0)
                    table.append(tuple(_grey(a + (b - a) * f) for a, b in zip(c0, c1)))
                    break
            else:
                table.append(tuple(stops[0][1] if t < stops[0][0] else stops[-1][1]))
        return table

    def _map(self, param, stops):
        table = self._ramp(stops)
        bands = [param.point([c[k] for c in table]) for k in range(3)]
        return Image.merge("RGB", bands)

    def linear(self, x0, y0, x1, y1, stops):
        """Colour changing along the line (x0, y0) -> (x1, y1)."""
        w, h = self.image.size
        s = self.scale
        dx, dy = (x1 - x0) * s, (y1 - y0) * s
        length2 = dx * dx + dy * dy or 1
        # The parameter is linear in x and y, so a small grid stretched up is exact enough.
        gw, gh = max(2, w // 8), max(2, h // 8)
        grid = Image.new("L", (gw, gh))
        values = []
        for gy in range(gh):
            py = (gy + 0.5) * h / gh - y0 * s
            for gx in range(gw):
                px = (gx + 0.5) * w / gw - x0 * s
                t = (px * dx + py * dy) / length2
                values.append(_grey(max(0.0, min(1.0, t)) * 255))
        grid.putdata(values)
        return self._map(grid.resize((w, h), Image.BILINEAR), stops)

    def vertical(self, y0, y1, stops):
        return self.linear(0, y0, 0, y1, stops)

    def radial(self, cx, cy, radius, stops, ry=None):
        w, h = self.image.size
        s = self.scale
        ry = radius if ry is None else ry
        gw, gh = max(2, w // 4), max(2, h // 4)
        grid = Image.new("L", (gw, gh))
        values = []
        for gy in range(gh):
            py = ((gy + 0.5) * h / gh / s - cy) / ry
            for gx in range(gw):
                px = ((gx + 0.5) * w / gw / s - cx) / radius
                values.append(_grey(min(1.0, (px * px + py * py) ** 0.5) * 255))
        grid.putdata(values)
        return self._map(grid.resize((w, h), Image.BILINEAR), stops)

    def noise(self, base, amount, seed, streak=1):
        """The base colour with fixed grain; streak > 1 stretches it sideways
        (brushed metal)."""
        w, h = self.width, self.height
        gw = max(1, w // streak)
        rng = random.Random(seed)
        grain = Image.new("L", (gw, h))
        grain.putdata([_grey(128 + rng.gauss(0, 1) * 40) for _ in range(gw * h)])
        grain = grain.resize((w, h), Image.BILINEAR).resize(self.image.size, Image.NEAREST)
        bands = []
        for k in range(3):
            c = base[k]
            bands.append(grain.point(lambda v, c=c: _grey(c + (v - 128) / 40 * amount)))
        return Image.merge("RGB", bands)

    # Drawing --------------------------------------------------------------

    def fill(self, mask, paint, opacity=1.0):
        """Composites paint (a colour or an RGB paint image) through the mask."""
        if isinstance(paint, (tuple, list)):
            paint = self.solid(paint)
        alpha = mask.image if opacity >= 1.0 else mask.scaled(opacity).image
        layer = paint.convert("RGBA")
        layer.putalpha(alpha)
        self.image = Image.alpha_composite(self.image, layer)

    # Results --------------------------------------------------------------

    def final(self):
        """RGBA at the final size; colours are averaged by coverage."""
        small = self.image.convert("RGBa").resize((self.width, self.height), Image.BOX)
        return small.convert("RGBA")

    def flat(self, background):
        """Opaque RGB composited over the colour that lies behind the picture."""
        out = Image.new("RGBA", (self.width, self.height), tuple(background) + (255,))
        return Image.alpha_composite(out, self.final()).convert("RGB")

    def keyed(self, key, cut=0.5, matte=None):
        """Opaque RGB with a hard silhouette: pixels covered less than `cut` get
        the key colour, the others their own colour at full strength (or
        blended with matte, the colour expected behind them). The key colour
        itself never appears inside the picture."""
        small = self.final()
        out = Image.new("RGB", small.size, tuple(key))
        threshold = int(cut * 255)
        pixels = []
        near = (key[0], min(255, key[1] + 1) if key[1] < 255 else 254, key[2])
        for r, g, b, a in small.getdata():
            if a < threshold:
                pixels.append(tuple(key))
                continue
            if matte is not None and a < 255:
                f = a / 255
                r, g, b = (_grey(c * f + m * (1 - f)) for c, m in zip((r, g, b), matte))
            pixel = (r, g, b)
            pixels.append(near if pixel == tuple(key) else pixel)
        out.putdata(pixels)
        return out
