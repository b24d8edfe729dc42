"""Buttons, icons, arrows, frames and shelves shared by the three screens. Each
screen has its own theme colour; a pressed ("hover") picture is the same button
sunk in, lit from inside and ringed, so it reads as pressed at a glance."""

import math

import cairo

from .draw import (PAL, Canvas, alpha, darker, ellipse, hexc, lighter, lin, rad, rrect, star,
                   heart, soft_shadow, sparkle, text)

THEMES = {
    "spa": hexc("2fc4cf"),
    "makeup": hexc("ff5fa2"),
    "closet": hexc("a06ee6"),
    "menu": hexc("ff6fae"),
}


# --- icons: drawn white on a button, centred at (0, 0), about 44 px across -----

def icon_hanger(ctx, c):
    ctx.set_source_rgba(*c)
    ctx.set_line_width(4.5)
    ctx.arc(0, -12, 7, math.pi, 2.2 * math.pi)
    ctx.stroke()
    ctx.move_to(2, -6)
    ctx.line_to(0, 0)
    ctx.line_to(-20, 13)
    ctx.line_to(20, 13)
    ctx.close_path()
    ctx.stroke()


def icon_lipstick(ctx, c):
    ctx.set_source_rgba(*c)
    rrect(ctx, -9, 2, 18, 18, 3)
    ctx.fill()
    ctx.move_to(-7, 2)
    ctx.line_to(-7, -10)
    ctx.line_to(7, -20)
    ctx.line_to(7, 2)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgba(*alpha(c, 0.5))
    ctx.rectangle(-12, 0, 24, 4)
    ctx.fill()


def icon_spa(ctx, c):
    """A lotus flower."""
    ctx.set_source_rgba(*c)
    for a, s in ((-0.9, 0.8), (0.9, 0.8), (-0.45, 0.95), (0.45, 0.95), (0, 1.0)):
        ctx.save()
        ctx.translate(0, 10)
        ctx.rotate(a)
        ctx.move_to(0, 0)
        ctx.curve_to(-10 * s, -10 * s, -8 * s, -22 * s, 0, -28 * s)
        ctx.curve_to(8 * s, -22 * s, 10 * s, -10 * s, 0, 0)
        ctx.fill()
        ctx.restore()
    ctx.set_line_width(3.5)
    ctx.move_to(-18, 16)
    ctx.curve_to(-8, 20, 8, 20, 18, 16)
    ctx.stroke()


def icon_home(ctx, c):
    ctx.set_source_rgba(*c)
    ctx.move_to(0, -19)
    ctx.line_to(20, 0)
    ctx.line_to(14, 0)
    ctx.line_to(14, 17)
    ctx.line_to(4, 17)
    ctx.line_to(4, 6)
    ctx.line_to(-4, 6)
    ctx.line_to(-4, 17)
    ctx.line_to(-14, 17)
    ctx.line_to(-14, 0)
    ctx.line_to(-20, 0)
    ctx.close_path()
    ctx.fill()


def icon_speaker(ctx, c, on=True):
    ctx.set_source_rgba(*c)
    ctx.move_to(-18, -6)
    ctx.line_to(-9, -6)
    ctx.line_to(2, -16)
    ctx.line_to(2, 16)
    ctx.line_to(-9, 6)
    ctx.line_to(-18, 6)
    ctx.close_path()
    ctx.fill()
    ctx.set_line_width(3.5)
    if on:
        for r in (8, 15):
            ctx.arc(4, 0, r, -0.8, 0.8)
            ctx.stroke()
    else:
        ctx.move_to(8, -8)
        ctx.line_to(20, 8)
        ctx.move_to(20, -8)
        ctx.line_to(8, 8)
        ctx.stroke()


def icon_redo(ctx, c):
    ctx.set_source_rgba(*c)
    ctx.set_line_width(5)
    ctx.arc(0, 0, 14, -0.3 * math.pi, 1.35 * math.pi)
    ctx.stroke()
    a = -0.3 * math.pi
    x, y = 14 * math.cos(a), 14 * math.sin(a)
    ctx.move_to(x + 9, y - 3)
    ctx.line_to(x - 3, y - 10)
    ctx.line_to(x - 1, y + 5)
    ctx.close_path()
    ctx.fill()


def icon_undo(ctx, c):
    """A hooked arrow turning back to the left: one step back."""
    ctx.set_source_rgba(*c)
    ctx.set_line_width(5.5)
    ctx.move_to(-10, -6)
    ctx.line_to(6, -6)
    ctx.curve_to(22, -6, 22, 17, 6, 17)
    ctx.line_to(-4, 17)
    ctx.stroke()
    ctx.move_to(-21, -6)
    ctx.line_to(-7, -18)
    ctx.line_to(-7, 6)
    ctx.close_path()
    ctx.fill()


def icon_camera(ctx, c):
    ctx.set_source_rgba(*c)
    rrect(ctx, -20, -10, 40, 27, 5)
    ctx.fill()
    rrect(ctx, -8, -16, 16, 8, 2)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_CLEAR)  # punch the lens out
    ctx.arc(0, 3, 9, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.arc(0, 3, 5, 0, 2 * math.pi)
    ctx.fill()


def icon_arrow(ctx, c, left=True):
    s = -1 if left else 1
    ctx.set_source_rgba(*c)
    ctx.move_to(s * 16, 0)
    ctx.line_to(-s * 4, -18)
    ctx.line_to(-s * 4, -8)
    ctx.line_to(-s * 16, -8)
    ctx.line_to(-s * 16, 8)
    ctx.line_to(-s * 4, 8)
    ctx.line_to(-s * 4, 18)
    ctx.close_path()
    ctx.fill()


def icon_grid(ctx, c):
    ctx.set_source_rgba(*c)
    for x in (-15, 2):
        for y in (-15, 2):
            rrect(ctx, x, y, 13, 13, 3)
            ctx.fill()
    ctx.set_line_width(3)


ICONS = {
    "closet": icon_hanger,
    "makeup": icon_lipstick,
    "spa": icon_spa,
    "back": icon_home,
    "volume": lambda ctx, c: icon_speaker(ctx, c, True),
    "mute": lambda ctx, c: icon_speaker(ctx, c, False),
    "redo": icon_redo,
    "undo": icon_undo,
    "print": icon_camera,
    "left": lambda ctx, c: icon_arrow(ctx, c, True),
    "right": lambda ctx, c: icon_arrow(ctx, c, False),
    "more": icon_grid,
}


def round_button(icon, theme, pressed=False, size=76, muted=False):
    """A glossy round button; pressed: deeper, inner-lit, white ring, icon sunk."""
    cv = Canvas(size, size)
    ctx = cv.ctx
    c = THEMES[theme] if isinstance(theme, str) else theme
    if muted or icon == "mute":
        c = (0.7, 0.66, 0.72, 1)
    r = size / 2 - 6  # room for the drop shadow inside the picture
    cx = cy = size / 2 - 1
    if not pressed:
        soft_shadow(ctx, lambda: ctx.arc(cx, cy + 1, r, 0, 2 * math.pi), dy=2, spread=4, a=0.35)
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    if pressed:
        ctx.set_source(rad(cx, cy + 6, r, [(0, lighter(c, 0.25)), (0.7, darker(c, 0.15)),
                                           (1, darker(c, 0.4))]))
    else:
        ctx.set_source(lin(0, cy - r, 0, cy + r, [(0, lighter(c, 0.45)), (0.5, c), (1, darker(c, 0.2))]))
    ctx.fill()
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    ctx.set_line_width(3.5 if not pressed else 4.5)
    ctx.set_source_rgba(*((1, 1, 1, 0.95) if pressed else darker(c, 0.35)))
    ctx.stroke()
    if not pressed:
        ellipse(ctx, cx, cy - r * 0.5, r * 0.65, r * 0.3)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    ctx.save()
    ctx.translate(cx, cy + (2 if pressed else 0))
    sc = size / 76.0 * (0.92 if pressed else 1.0)
    ctx.scale(sc, sc)
    ctx.push_group()  # the icon may punch holes into itself, not into the button
    ICONS[icon](ctx, (1, 1, 1, 1) if not pressed else lighter(c, 0.85))
    ctx.pop_group_to_source()
    ctx.paint()
    ctx.restore()
    if pressed:
        sparkle(ctx, cx + r * 0.62, cy - r * 0.62, 7, glow=False)
    return cv


def side_frame(theme, w=124, h=480):
    """The tall rounded panel behind the button column."""
    cv = Canvas(w, h)
    ctx = cv.ctx
    c = THEMES[theme]
    path = lambda: rrect(ctx, 8, 8, w - 16, h - 16, 40)
    soft_shadow(ctx, path, dy=4, spread=6, a=0.3)
    path()
    ctx.set_source(lin(0, 0, w, 0, [(0, (1, 1, 1, 0.88)), (1, alpha(lighter(c, 0.75), 0.88))]))
    ctx.fill()
    path()
    ctx.set_line_width(4)
    ctx.set_source_rgba(*lighter(c, 0.1))
    ctx.stroke()
    rrect(ctx, 16, 16, w - 32, h - 32, 32)
    ctx.set_line_width(1.5)
    ctx.set_source_rgba(*alpha(c, 0.45))
    ctx.set_dash([6, 6])
    ctx.stroke()
    ctx.set_dash([])
    for y in (30, h - 30):
        sparkle(ctx, w / 2, y, 9, c=lighter(c, 0.2), glow=False)
    return cv


def shelf_board(theme, w=768, h=150, top_h=40):
    """A shelf along the bottom of the screen: a back panel fading upwards and a
    rounded front board along the bottom edge."""
    cv = Canvas(w, h)
    ctx = cv.ctx
    c = THEMES[theme]
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, alpha(lighter(c, 0.85), 0.0)), (0.45, alpha(lighter(c, 0.8), 0.55)),
                                    (1, alpha(lighter(c, 0.6), 0.85))]))
    ctx.fill()
    by = h - top_h
    rrect(ctx, -20, by, w + 40, top_h + 30, 18)
    ctx.set_source(lin(0, by, 0, h, [(0, (1, 1, 1, 1)), (0.25, lighter(c, 0.7)), (1, lighter(c, 0.2))]))
    ctx.fill()
    ctx.move_to(0, by + 1)
    ctx.line_to(w, by + 1)
    ctx.set_source_rgba(*darker(c, 0.1))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(0, by + 12)
    ctx.line_to(w, by + 12)
    ctx.set_source_rgba(1, 1, 1, 0.7)
    ctx.set_line_width(2)
    ctx.stroke()
    for x in range(40, w, 120):
        sparkle(ctx, x, by + 26, 5, glow=False)
    return cv


def vertical_panel(theme, w, h):
    """The glassy panel behind a vertical shelf of variants."""
    cv = Canvas(w, h)
    ctx = cv.ctx
    c = THEMES[theme]
    path = lambda: rrect(ctx, 6, 6, w - 12, h - 12, 28)
    soft_shadow(ctx, path, dy=3, spread=6, a=0.3)
    path()
    ctx.set_source(lin(0, 0, w, 0, [(0, (1, 1, 1, 0.92)), (1, alpha(lighter(c, 0.7), 0.92))]))
    ctx.fill()
    path()
    ctx.set_line_width(4)
    ctx.set_source_rgba(*c)
    ctx.stroke()
    for k in range(1, 8):
        y = 6 + (h - 12) * k / 8.0
        ctx.move_to(20, y)
        ctx.line_to(w - 20, y)
        ctx.set_source_rgba(*alpha(c, 0.18))
        ctx.set_line_width(2)
        ctx.stroke()
    return cv


def arrow_button(theme, left, pressed=False, size=72):
    return round_button("left" if left else "right", theme, pressed, size)


def tile(ctx, x, y, w, h, c, r=18):
    """A soft rounded tile that thumbnails and category buttons stand on."""
    soft_shadow(ctx, lambda: rrect(ctx, x, y, w, h, r), dy=3, spread=4, a=0.25)
    rrect(ctx, x, y, w, h, r)
    ctx.set_source(lin(0, y, 0, y + h, [(0, (1, 1, 1, 1)), (1, lighter(c, 0.72))]))
    ctx.fill()
    rrect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*lighter(c, 0.15))
    ctx.set_line_width(3)
    ctx.stroke()
