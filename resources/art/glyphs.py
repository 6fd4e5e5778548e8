"""Symbols as coverage masks, each drawn in a square box of side `g` centred
on (cx, cy). The same shapes serve the transport keys, the small buttons and
the icons, so every picture speaks the same language."""
import math


def record(c, cx, cy, g):
    return c.ellipse(cx, cy, g * 0.40)


def play(c, cx, cy, g):
    h = g * 0.80
    w = h * 0.86
    x0 = cx - w * 0.42
    return c.polygon([(x0, cy - h / 2), (x0 + w, cy), (x0, cy + h / 2)])


def pause(c, cx, cy, g):
    h, w, gap = g * 0.74, g * 0.24, g * 0.16
    return (c.rect(cx - gap / 2 - w, cy - h / 2, cx - gap / 2, cy + h / 2, w * 0.2) |
            c.rect(cx + gap / 2, cy - h / 2, cx + gap / 2 + w, cy + h / 2, w * 0.2))


def stop(c, cx, cy, g):
    h = g * 0.64
    return c.rect(cx - h / 2, cy - h / 2, cx + h / 2, cy + h / 2, g * 0.06)


def _skip(c, cx, cy, g, direction):
    """Two triangles and a bar, drawn pointing right and mirrored for left."""
    h = g * 0.62
    w = g * 0.34
    bar = g * 0.12
    x0 = cx - (bar + 2 * w) / 2

    def x(v):
        return v if direction > 0 else 2 * cx - v

    shapes = c.rect(min(x(x0 + 2 * w), x(x0 + 2 * w + bar)), cy - h / 2,
                    max(x(x0 + 2 * w), x(x0 + 2 * w + bar)), cy + h / 2)
    for k in range(2):
        base, tip = x0 + k * w, x0 + (k + 1) * w
        shapes |= c.polygon([(x(base), cy - h / 2), (x(tip), cy), (x(base), cy + h / 2)])
    return shapes


def previous(c, cx, cy, g):
    return _skip(c, cx, cy, g, -1)


def next_track(c, cx, cy, g):
    return _skip(c, cx, cy, g, 1)


def eject(c, cx, cy, g):
    w = g * 0.70
    top = cy - g * 0.34
    base = cy + g * 0.08
    return (c.polygon([(cx - w / 2, base), (cx, top), (cx + w / 2, base)]) |
            c.rect(cx - w / 2, cy + g * 0.18, cx + w / 2, cy + g * 0.32))


def _arrow_head(c, x, y, angle, size):
    """A filled head pointing along angle (radians) with its tip at (x, y)."""
    back = angle + math.pi
    left = (x + size * math.cos(back + 0.55), y + size * math.sin(back + 0.55))
    right = (x + size * math.cos(back - 0.55), y + size * math.sin(back - 0.55))
    return c.polygon([(x, y), left, right])


def continuous(c, cx, cy, g):
    """A loop of two arrows (repeat)."""
    w, h = g * 0.74, g * 0.48
    stroke = g * 0.12
    x0, x1 = cx - w / 2, cx + w / 2
    y0, y1 = cy - h / 2, cy + h / 2
    r = h / 2
    top = c.line([(x0 + r * 0.6, y0), (x1 - g * 0.16, y0)], stroke, round_caps=False)
    bottom = c.line([(x1 - r * 0.6, y1), (x0 + g * 0.16, y1)], stroke, round_caps=False)
    left = c.arc(x0 + r * 0.6, cy, r, 90, 270, stroke)
    right = c.arc(x1 - r * 0.6, cy, r, 270, 450, stroke)
    head = g * 0.26
    # The heads sit on the straight runs, pointing along them.
    return ((top | bottom | left | right) - c.rect(x1 - g * 0.26, y0 - stroke, x1 + stroke,
                                                 cy - g * 0.02)
            - c.rect(x0 - stroke, cy + g * 0.02, x0 + g * 0.26, y1 + stroke)
            | _arrow_head(c, x1 - g * 0.06, y0, 0, head)
            | _arrow_head(c, x0 + g * 0.06, y1, math.pi, head))


def shuffle(c, cx, cy, g):
    """Two crossing paths, each ending in a head on the right."""
    w, h = g * 0.76, g * 0.50
    stroke = g * 0.11
    x0, x1 = cx - w / 2, cx + w / 2 - g * 0.14
    y0, y1 = cy - h / 2, cy + h / 2
    mid = g * 0.16

    def path(ya, yb):
        pts = [(x0, ya)]
        steps = 10
        for i in range(steps + 1):
            t = i / steps
            s = t * t * (3 - 2 * t)
            pts.append((x0 + mid + (x1 - x0 - 2 * mid) * t, ya + (yb - ya) * s))
        pts.append((x1, yb))
        return c.line(pts, stroke, round_caps=False)

    head = g * 0.26
    return (path(y0, y1) | path(y1, y0) | _arrow_head(c, x1 + g * 0.14, y1, 0, head) |
            _arrow_head(c, x1 + g * 0.14, y0, 0, head))


def speaker(c, cx, cy, g):
    x = cx - g * 0.40
    return (c.rect(x, cy - g * 0.14, x + g * 0.20, cy + g * 0.14, g * 0.03) |
            c.polygon([(x + g * 0.16, cy - g * 0.14), (x + g * 0.44, cy - g * 0.38),
                       (x + g * 0.44, cy + g * 0.38), (x + g * 0.16, cy + g * 0.14)]))


def volume(c, cx, cy, g):
    waves = c.empty()
    for i, r in enumerate((0.20, 0.36)):
        waves |= c.arc(cx + g * 0.04, cy, g * r, -50, 50, g * 0.09)
    return speaker(c, cx, cy, g) | waves


def mute(c, cx, cy, g):
    x, s, w = cx + g * 0.26, g * 0.15, g * 0.09
    cross = (c.line([(x - s, cy - s), (x + s, cy + s)], w) |
             c.line([(x - s, cy + s), (x + s, cy - s)], w))
    return speaker(c, cx - g * 0.02, cy, g) | cross


def cross(c, cx, cy, g, weight=0.16):
    s = g * 0.30
    w = g * weight
    return (c.line([(cx - s, cy - s), (cx + s, cy + s)], w) |
            c.line([(cx - s, cy + s), (cx + s, cy - s)], w))


def minus(c, cx, cy, g, weight=0.18):
    s = g * 0.32
    return c.rect(cx - s, cy - g * weight / 2, cx + s, cy + g * weight / 2)


def plus(c, cx, cy, g, weight=0.18):
    s = g * 0.32
    w = g * weight / 2
    return (c.rect(cx - s, cy - w, cx + s, cy + w) | c.rect(cx - w, cy - s, cx + w, cy + s))


def chevron_down(c, cx, cy, g):
    w = g * 0.5
    return c.polygon([(cx - w / 2, cy - w * 0.25), (cx + w / 2, cy - w * 0.25),
                      (cx, cy + w * 0.30)])


def arrow_up(c, cx, cy, g):
    w = g * 0.70
    return (c.polygon([(cx - w / 2, cy), (cx, cy - g * 0.38), (cx + w / 2, cy)]) |
            c.rect(cx - g * 0.13, cy - 0.5, cx + g * 0.13, cy + g * 0.36))


def arrow_down(c, cx, cy, g):
    w = g * 0.70
    return (c.polygon([(cx - w / 2, cy), (cx, cy + g * 0.38), (cx + w / 2, cy)]) |
            c.rect(cx - g * 0.13, cy - g * 0.36, cx + g * 0.13, cy + 0.5))


def check(c, cx, cy, g, weight=0.16):
    return c.line([(cx - g * 0.32, cy + g * 0.02), (cx - g * 0.10, cy + g * 0.26),
                   (cx + g * 0.34, cy - g * 0.28)], g * weight)


def note(c, cx, cy, g):
    """An eighth note."""
    head = c.ellipse(cx - g * 0.12, cy + g * 0.24, g * 0.20, g * 0.15)
    stem = c.rect(cx + g * 0.02, cy - g * 0.40, cx + g * 0.10, cy + g * 0.24)
    flag = c.polygon([(cx + g * 0.02, cy - g * 0.40), (cx + g * 0.36, cy - g * 0.16),
                      (cx + g * 0.30, cy - g * 0.04), (cx + g * 0.10, cy - g * 0.18)])
    return head | stem | flag


def double_note(c, cx, cy, g):
    """Two beamed notes."""
    left = c.ellipse(cx - g * 0.24, cy + g * 0.26, g * 0.17, g * 0.13)
    right = c.ellipse(cx + g * 0.22, cy + g * 0.18, g * 0.17, g * 0.13)
    stems = (c.rect(cx - g * 0.13, cy - g * 0.30, cx - g * 0.05, cy + g * 0.26) |
             c.rect(cx + g * 0.33, cy - g * 0.38, cx + g * 0.41, cy + g * 0.18))
    beam = c.polygon([(cx - g * 0.13, cy - g * 0.30), (cx + g * 0.41, cy - g * 0.38),
                      (cx + g * 0.41, cy - g * 0.22), (cx - g * 0.13, cy - g * 0.14)])
    return left | right | stems | beam


def window_expand(c, cx, cy, g):
    """A window with a wide title bar: back to the full window."""
    w, h = g * 0.86, g * 0.62
    x0, y0 = cx - w / 2, cy - h / 2
    frame = c.rect(x0, y0, x0 + w, y0 + h, g * 0.05) - c.rect(x0 + g * 0.09, y0 + g * 0.22,
                                                              x0 + w - g * 0.09,
                                                              y0 + h - g * 0.09)
    return frame


def window_compact(c, cx, cy, g):
    """A slim bar: the small window."""
    w, h = g * 0.86, g * 0.30
    x0, y0 = cx - w / 2, cy - h / 2
    return (c.rect(x0, y0, x0 + w, y0 + h, g * 0.05) -
            c.rect(x0 + g * 0.30, y0 + g * 0.08, x0 + w - g * 0.08, y0 + h - g * 0.08))


def scissors(c, cx, cy, g):
    w = g * 0.10
    rings = (c.ring(cx - g * 0.20, cy + g * 0.26, g * 0.15, g * 0.07) |
             c.ring(cx + g * 0.20, cy + g * 0.26, g * 0.15, g * 0.07))
    blades = (c.line([(cx - g * 0.12, cy + g * 0.14), (cx + g * 0.22, cy - g * 0.40)], w * 1.3) |
              c.line([(cx + g * 0.12, cy + g * 0.14), (cx - g * 0.22, cy - g * 0.40)], w * 1.3))
    return rings | blades


def sheet(c, x0, y0, x1, y1, g):
    """A page outline with a folded corner."""
    fold = g * 0.20
    w = g * 0.09
    outer = c.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)])
    inner = c.polygon([(x0 + w, y0 + w), (x1 - fold - w * 0.4, y0 + w),
                       (x1 - w, y0 + fold + w * 0.4), (x1 - w, y1 - w), (x0 + w, y1 - w)])
    return outer - inner


def copy_sheets(c, cx, cy, g):
    back = sheet(c, cx - g * 0.40, cy - g * 0.42, cx + g * 0.14, cy + g * 0.22, g)
    front_outer = c.rect(cx - g * 0.16, cy - g * 0.20, cx + g * 0.40, cy + g * 0.44)
    front = sheet(c, cx - g * 0.16, cy - g * 0.20, cx + g * 0.40, cy + g * 0.44, g)
    return (back - front_outer) | front


def clipboard(c, cx, cy, g):
    w = g * 0.09
    board = (c.rect(cx - g * 0.34, cy - g * 0.34, cx + g * 0.34, cy + g * 0.44, g * 0.06) -
             c.rect(cx - g * 0.34 + w, cy - g * 0.34 + w, cx + g * 0.34 - w,
                    cy + g * 0.44 - w))
    clip = c.rect(cx - g * 0.16, cy - g * 0.46, cx + g * 0.16, cy - g * 0.24, g * 0.05)
    lines = (c.rect(cx - g * 0.18, cy - g * 0.06, cx + g * 0.18, cy + g * 0.02) |
             c.rect(cx - g * 0.18, cy + g * 0.12, cx + g * 0.10, cy + g * 0.20))
    return board | clip | lines


def drive(c, cx, cy, g):
    """A CD drive front with its open tray slot and a disc above it."""
    w = g * 0.09
    box = (c.rect(cx - g * 0.44, cy + g * 0.02, cx + g * 0.44, cy + g * 0.40, g * 0.06) -
           c.rect(cx - g * 0.44 + w, cy + g * 0.02 + w, cx + g * 0.44 - w, cy + g * 0.40 - w))
    slot = c.rect(cx - g * 0.28, cy + g * 0.16, cx + g * 0.28, cy + g * 0.24)
    platter = c.ellipse(cx, cy - g * 0.18, g * 0.28, g * 0.14) - c.ellipse(
        cx, cy - g * 0.18, g * 0.07, g * 0.04)
    return box | slot | platter


def check_boxes(c, cx, cy, g, ticked):
    """Two small boxes, ticked or empty."""
    w = g * 0.08
    shapes = c.empty()
    for dy in (-0.25, 0.25):
        y = cy + g * dy
        box = c.rect(cx - g * 0.42, y - g * 0.17, cx - g * 0.08, y + g * 0.17)
        shapes |= box - c.rect(cx - g * 0.42 + w, y - g * 0.17 + w, cx - g * 0.08 - w,
                               y + g * 0.17 - w)
        shapes |= c.rect(cx + g * 0.02, y - g * 0.04, cx + g * 0.44, y + g * 0.04)
        if ticked:
            shapes |= c.line([(cx - g * 0.36, y - g * 0.01), (cx - g * 0.27, y + g * 0.10),
                              (cx - g * 0.10, y - g * 0.16)], g * 0.09)
    return shapes


def locate(c, cx, cy, g):
    """A ring around a play cursor: back to what plays."""
    return c.ring(cx, cy, g * 0.44, g * 0.32) | play(c, cx + g * 0.03, cy, g * 0.44)


def launch(c, cx, cy, g):
    """A player window with an arrow leaving it."""
    w = g * 0.09
    frame = (c.rect(cx - g * 0.46, cy - g * 0.30, cx + g * 0.22, cy + g * 0.36, g * 0.05) -
             c.rect(cx - g * 0.46 + w, cy - g * 0.30 + w * 2, cx + g * 0.22 - w,
                    cy + g * 0.36 - w))
    tri = play(c, cx - g * 0.12, cy + g * 0.06, g * 0.34)
    arrow = (c.line([(cx + g * 0.06, cy - g * 0.02), (cx + g * 0.40, cy - g * 0.36)], g * 0.10) |
             c.polygon([(cx + g * 0.50, cy - g * 0.46), (cx + g * 0.48, cy - g * 0.16),
                        (cx + g * 0.20, cy - g * 0.44)]))
    return frame | tri | arrow


def disc_info(c, cx, cy, g):
    """A disc with an information mark beside it."""
    d = c.ring(cx - g * 0.08, cy + g * 0.04, g * 0.36, g * 0.09)
    bx, by, br = cx + g * 0.24, cy - g * 0.22, g * 0.22
    badge = c.ellipse(bx, by, br + g * 0.05)
    i_mark = (c.rect(bx - g * 0.04, by - g * 0.04, bx + g * 0.04, by + g * 0.14) |
              c.ellipse(bx, by - g * 0.12, g * 0.05))
    return (d - badge) | (c.ellipse(bx, by, br) - i_mark)
