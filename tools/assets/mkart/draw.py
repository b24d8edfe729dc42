"""Small cairo toolkit shared by every picture: colours, gradients, outlines,
soft shadows, sparkles and the canvas that maps design coordinates to pixels."""

import math

import cairo

# --- colours -----------------------------------------------------------------


def hexc(s, a=1.0):
    s = s.lstrip("#")
    return (int(s[0:2], 16) / 255.0, int(s[2:4], 16) / 255.0, int(s[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] + (c2[i] - c1[i]) * t for i in range(4))


def darker(c, t=0.35):
    return mix(c, (0.18, 0.08, 0.16, c[3]), t)


def lighter(c, t=0.45):
    return mix(c, (1.0, 1.0, 1.0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


def hsv(h, s, v, a=1.0):
    """h in degrees."""
    h = (h % 360) / 60.0
    i = int(h)
    f = h - i
    p, q, t = v * (1 - s), v * (1 - s * f), v * (1 - s * (1 - f))
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i % 6]
    return (r, g, b, a)


# The house palette: every screen picks from these so the set reads as one game.
PAL = {
    "pink": hexc("ff7eb6"),
    "rose": hexc("e84a8a"),
    "blush": hexc("ffc2d9"),
    "aqua": hexc("4fd1d9"),
    "teal": hexc("1f9fb0"),
    "sky": hexc("9ee7f5"),
    "lilac": hexc("b48cf2"),
    "violet": hexc("7b4fd6"),
    "lavender": hexc("e3d4ff"),
    "cream": hexc("fff4e6"),
    "gold": hexc("ffcc4d"),
    "mint": hexc("8fe3b0"),
    "leaf": hexc("4cb868"),
    "white": (1, 1, 1, 1),
    "ink": hexc("5a2a4a"),
    "wood": hexc("e8b98a"),
    "skin": hexc("fcd9c2"),
    "skin_shade": hexc("f2b89c"),
    "lip": hexc("e58a96"),
}

# --- canvases ----------------------------------------------------------------


class Canvas:
    """A picture of w x h pixels. With a design centre, the context draws in
    design-screen coordinates (768 x 1024, origin bottom left, y up) so that the
    picture, placed with its centre there at scale 1, shows each shape where it
    was drawn. Without one, it draws in plain pixels (origin top left)."""

    def __init__(self, w, h, centre=None):
        self.w, self.h = int(w), int(h)
        self.surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, self.w, self.h)
        self.ctx = cairo.Context(self.surface)
        self.ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        self.ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        self.centre = centre
        if centre is not None:
            cx, cy = centre
            self.ctx.translate(self.w / 2.0 - cx, self.h / 2.0 + cy)
            self.ctx.scale(1, -1)

    def save(self, path):
        self.surface.flush()
        self.surface.write_to_png(path)


# --- paths -------------------------------------------------------------------


def rrect(ctx, x, y, w, h, r):
    r = min(r, w / 2.0, h / 2.0)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(max(rx, 0.01), max(ry, 0.01))
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.close_path()


def smooth(ctx, pts, closed=True, tension=0.5):
    """Catmull-Rom spline through the points, as cubic Beziers."""
    n = len(pts)
    if n < 2:
        return
    ctx.move_to(*pts[0])
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        t = tension / 3.0 * 2
        c1 = (p1[0] + (p2[0] - p0[0]) * t / 2, p1[1] + (p2[1] - p0[1]) * t / 2)
        c2 = (p2[0] - (p3[0] - p1[0]) * t / 2, p2[1] - (p3[1] - p1[1]) * t / 2)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def star(ctx, cx, cy, r1, r2, n=5, rot=-math.pi / 2):
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = rot + i * math.pi / n
        (ctx.move_to if i == 0 else ctx.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    ctx.close_path()


def heart(ctx, cx, cy, s):
    ctx.move_to(cx, cy + s * 0.35)
    ctx.curve_to(cx - s * 0.1, cy + s * 0.1, cx - s * 0.6, cy - s * 0.05, cx - s * 0.5, cy - s * 0.35)
    ctx.curve_to(cx - s * 0.4, cy - s * 0.62, cx - s * 0.05, cy - s * 0.55, cx, cy - s * 0.3)
    ctx.curve_to(cx + s * 0.05, cy - s * 0.55, cx + s * 0.4, cy - s * 0.62, cx + s * 0.5, cy - s * 0.35)
    ctx.curve_to(cx + s * 0.6, cy - s * 0.05, cx + s * 0.1, cy + s * 0.1, cx, cy + s * 0.35)
    ctx.close_path()


# --- paint -------------------------------------------------------------------


def lin(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def rad(cx, cy, r, stops, fx=None, fy=None, r0=0.0):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for off, c in stops:
        g.add_color_stop_rgba(off, *c)
    return g


def paint_path(ctx, fill=None, stroke=None, lw=3.0, keep=False):
    """Fills (colour or pattern) and outlines the current path."""
    if fill is not None:
        if isinstance(fill, tuple):
            ctx.set_source_rgba(*fill)
        else:
            ctx.set_source(fill)
        if stroke is not None:
            ctx.fill_preserve()
        else:
            (ctx.fill_preserve if keep else ctx.fill)()
    if stroke is not None:
        ctx.set_source_rgba(*stroke)
        ctx.set_line_width(lw)
        (ctx.stroke_preserve if keep else ctx.stroke)()
    if not keep and fill is None and stroke is None:
        ctx.new_path()


def vgrad_fill(ctx, base, top_y, bot_y, light=0.35, dark=0.18):
    """A soft top-lit gradient of one colour between two y values."""
    return lin(0, top_y, 0, bot_y, [(0, lighter(base, light)), (0.55, base), (1, darker(base, dark))])


def blob(ctx, draw_path, base, outline=True, lw=3.0, top=None, bottom=None, gloss=True):
    """Fills a shape with a top-lit gradient of base, outlines it in a deeper
    shade of the same colour and lays a gloss highlight over its upper part."""
    ctx.save()
    draw_path()
    x0, y0, x1, y1 = ctx.fill_extents()
    ty = y0 if top is None else top
    by = y1 if bottom is None else bottom
    ctx.set_source(vgrad_fill(ctx, base, ty, by))
    ctx.fill_preserve()
    if gloss:
        ctx.save()
        ctx.clip_preserve()
        ctx.new_path()
        h = abs(y1 - y0)
        ellipse(ctx, (x0 + x1) / 2 - (x1 - x0) * 0.08, min(y0, y1) + h * 0.22, (x1 - x0) * 0.36, h * 0.16)
        ctx.set_source_rgba(1, 1, 1, 0.28)
        ctx.fill()
        ctx.restore()
    if outline:
        draw_path()
        ctx.set_source_rgba(*darker(base, 0.45))
        ctx.set_line_width(lw)
        ctx.stroke()
    ctx.new_path()
    ctx.restore()


def soft_shadow(ctx, draw_path, dx=0, dy=4, spread=8, a=0.22, steps=6):
    """A blurred drop shadow, built from a few widening translucent strokes."""
    ctx.save()
    ctx.translate(dx, dy)
    for i in range(steps, 0, -1):
        draw_path()
        ctx.set_source_rgba(0.25, 0.08, 0.2, a / steps)
        ctx.set_line_width(spread * i / steps * 2)
        ctx.stroke_preserve()
        ctx.fill()
    ctx.restore()


def sparkle(ctx, cx, cy, r, c=(1, 1, 1, 1), glow=True):
    """A four-point twinkle with a soft glow."""
    if glow:
        ctx.set_source(rad(cx, cy, r * 1.2, [(0, alpha(c, 0.55 * c[3])), (1, alpha(c, 0))]))
        ctx.arc(cx, cy, r * 1.2, 0, 2 * math.pi)
        ctx.fill()
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    ctx.set_source_rgba(*c)
    ctx.fill()


def glitter(ctx, clip_path, base, rng, count=60, bounds=None, big=6):
    """Sparkling dots and twinkles inside a clip path."""
    ctx.save()
    clip_path()
    ctx.clip()
    x0, y0, x1, y1 = bounds if bounds else ctx.clip_extents()
    for i in range(count):
        x = rng.uniform(x0, x1)
        y = rng.uniform(y0, y1)
        r = rng.uniform(0.8, 2.2)
        c = lighter(base, rng.uniform(0.4, 0.95))
        ctx.set_source_rgba(c[0], c[1], c[2], rng.uniform(0.6, 1.0))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.fill()
    for i in range(max(2, count // 12)):
        sparkle(ctx, rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(big * 0.6, big * 1.3))
    ctx.restore()


def text(ctx, s, x, y, size, c=(1, 1, 1, 1), bold=True, anchor="c", outline=None, olw=4.0,
         family="DejaVu Sans"):
    """Text centred (anchor 'c') or left-aligned ('l') on its baseline at y (pixel canvases)."""
    ctx.save()
    ctx.select_font_face(family, cairo.FONT_SLANT_NORMAL,
                         cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, tw, th, xa, ya = ctx.text_extents(s)
    tx = x - tw / 2 - xb if anchor == "c" else x
    ctx.move_to(tx, y)
    ctx.text_path(s)
    if outline is not None:
        ctx.set_source_rgba(*outline)
        ctx.set_line_width(olw)
        ctx.stroke_preserve()
    if isinstance(c, tuple):
        ctx.set_source_rgba(*c)
    else:
        ctx.set_source(c)
    ctx.fill()
    ctx.restore()
    return tw


def ink_box(drawing, *args):
    """Bounding box (x0, y0, x1, y1) of what drawing(ctx, *args) paints, in the
    units it draws in; for fitting a drawing into a frame."""
    rec = cairo.RecordingSurface(cairo.CONTENT_COLOR_ALPHA, None)
    ctx = cairo.Context(rec)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    drawing(ctx, *args)
    x, y, w, h = rec.ink_extents()
    return (x, y, x + w, y + h)
