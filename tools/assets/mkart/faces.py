"""The girl's face, drawn in design coordinates from geometry.FACE. The spa and
the make-up pictures are all built from these pieces, so every overlay sits on
the same eyes, brows, lips and cheeks."""

import math

from .draw import (PAL, darker, ellipse, hexc, lighter, lin, mix, rad, smooth, alpha)
from .geometry import FACE, head_outline

SKIN = PAL["skin"]
SKIN_SHADE = PAL["skin_shade"]
SKIN_LINE = hexc("d9957a")

# Her four skin tones, light to deep brown: the skin and its outline. Tone 1 is
# the skin every picture had before there were tones; each picture that shows
# skin is drawn once per tone from the same shapes.
TONES = [
    {"skin": SKIN, "line": SKIN_LINE},
    {"skin": hexc("f0c09a"), "line": hexc("c8845c")},
    {"skin": hexc("c98e66"), "line": hexc("96593a")},
    {"skin": hexc("8a5a3e"), "line": hexc("5a3422")},
]
TONE_COUNT = len(TONES)


def tone_skin(tone):
    return TONES[tone - 1]["skin"]


def tone_line(tone):
    return TONES[tone - 1]["line"]


def head_path(ctx):
    smooth(ctx, head_outline(), closed=True, tension=0.5)


def neck_path(ctx):
    cx, w = FACE["cx"], FACE["neck_w"] / 2
    ctx.move_to(cx - w, 330)
    ctx.curve_to(cx - w, 250, cx - w - 4, 200, cx - w - 10, 165)
    ctx.curve_to(cx - 150, 140, cx - 210, 120, cx - 240, 60)
    ctx.line_to(cx - 260, -120)
    ctx.line_to(cx + 260, -120)
    ctx.line_to(cx + 240, 60)
    ctx.curve_to(cx + 210, 120, cx + 150, 140, cx + w + 10, 165)
    ctx.curve_to(cx + w + 4, 200, cx + w, 250, cx + w, 330)
    ctx.close_path()


def draw_body(ctx, tone=1, top=None):
    """Neck and shoulders, with an optional top (a colour) over the chest."""
    skin, line = tone_skin(tone), tone_line(tone)
    neck_path(ctx)
    ctx.set_source(lin(0, 330, 0, 60, [(0, darker(skin, 0.12)), (0.35, skin), (1, lighter(skin, 0.1))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*line)
    ctx.set_line_width(3)
    ctx.stroke()
    # shadow of the chin on the neck
    ellipse(ctx, FACE["cx"], 272, 56, 20)
    ctx.set_source_rgba(*alpha(darker(skin, 0.3), 0.22))
    ctx.fill()
    # collar bones
    ctx.set_source_rgba(*alpha(line, 0.6))
    ctx.set_line_width(2.5)
    for s in (-1, 1):
        ctx.move_to(FACE["cx"] + s * 30, 128)
        ctx.curve_to(FACE["cx"] + s * 70, 132, FACE["cx"] + s * 110, 126, FACE["cx"] + s * 140, 118)
        ctx.stroke()
    if top is not None:
        cx = FACE["cx"]
        ctx.move_to(cx - 250, -120)
        ctx.line_to(cx - 236, 40)
        ctx.curve_to(cx - 200, 80, cx - 120, 92, cx - 70, 70)
        ctx.curve_to(cx - 30, 50, cx + 30, 50, cx + 70, 70)
        ctx.curve_to(cx + 120, 92, cx + 200, 80, cx + 236, 40)
        ctx.line_to(cx + 250, -120)
        ctx.close_path()
        ctx.set_source(lin(0, 100, 0, -100, [(0, lighter(top, 0.3)), (1, darker(top, 0.15))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*darker(top, 0.4))
        ctx.set_line_width(3)
        ctx.stroke()
        for s in (-1, 1):  # straps
            ctx.move_to(cx + s * 150, 84)
            ctx.curve_to(cx + s * 160, 110, cx + s * 170, 126, cx + s * 176, 134)
            ctx.set_source_rgba(*darker(top, 0.2))
            ctx.set_line_width(9)
            ctx.stroke()


def draw_ears(ctx, tone=1):
    skin, line = tone_skin(tone), tone_line(tone)
    for i, (x, y) in enumerate(FACE["ears"]):
        s = -1 if i == 0 else 1
        ellipse(ctx, x - s * 4, y, 22, 38)
        ctx.set_source(rad(x, y, 38, [(0, skin), (1, darker(skin, 0.12))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*line)
        ctx.set_line_width(3)
        ctx.stroke()
        ellipse(ctx, x - s * 2, y, 10, 22)
        ctx.set_source_rgba(*alpha(darker(skin, 0.25), 0.5))
        ctx.fill()


def draw_head(ctx, tone=1, dull=0.0):
    skin = tone_skin(tone)
    head_path(ctx)
    cx = FACE["cx"]
    ctx.set_source(rad(cx - 30, 520, 300, [(0, lighter(skin, 0.25)), (0.6, skin),
                                              (1, darker(skin, 0.15))]))
    ctx.fill_preserve()
    if dull > 0:
        ctx.set_source_rgba(0.55, 0.48, 0.4, dull)
        ctx.fill_preserve()
    ctx.set_source_rgba(*tone_line(tone))
    ctx.set_line_width(3.5)
    ctx.stroke()


def draw_cheeks(ctx, c=hexc("ff9fb0"), a=0.35, scale=1.0):
    r = FACE["cheek_r"] * scale
    for (x, y) in FACE["cheeks"]:
        ctx.set_source(rad(x, y, r, [(0, alpha(c, a)), (0.6, alpha(c, a * 0.55)), (1, alpha(c, 0))]))
        ellipse(ctx, x, y, r, r * 0.8)
        ctx.fill()


def draw_nose(ctx, tone=1):
    skin = tone_skin(tone)
    x, y = FACE["nose"]
    ctx.set_source_rgba(*alpha(darker(skin, 0.35), 0.7))
    ctx.set_line_width(3)
    ctx.move_to(x - 6, y + 46)
    ctx.curve_to(x - 10, y + 20, x - 14, y + 6, x - 16, y - 2)
    ctx.stroke()
    ctx.move_to(x - 16, y - 4)
    ctx.curve_to(x - 8, y - 12, x + 8, y - 12, x + 16, y - 4)
    ctx.stroke()
    ellipse(ctx, x - 4, y + 4, 7, 4)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()


def lips_path(ctx, grow=0.0):
    x, y = FACE["lips"]
    w = FACE["lip_w"] / 2 + grow
    up, dn = FACE["lip_up"] + grow, FACE["lip_down"] + grow
    ctx.move_to(x - w, y)
    ctx.curve_to(x - w * 0.7, y + up * 0.6, x - w * 0.45, y + up * 1.15, x - w * 0.18, y + up)
    ctx.curve_to(x - w * 0.08, y + up * 0.95, x - w * 0.03, y + up * 0.7, x, y + up * 0.62)
    ctx.curve_to(x + w * 0.03, y + up * 0.7, x + w * 0.08, y + up * 0.95, x + w * 0.18, y + up)
    ctx.curve_to(x + w * 0.45, y + up * 1.15, x + w * 0.7, y + up * 0.6, x + w, y)
    ctx.curve_to(x + w * 0.7, y - dn * 0.9, x + w * 0.35, y - dn * 1.2, x, y - dn * 1.2)
    ctx.curve_to(x - w * 0.35, y - dn * 1.2, x - w * 0.7, y - dn * 0.9, x - w, y)
    ctx.close_path()


def draw_lips(ctx, c=PAL["lip"], shine=0.5, line=True):
    x, y = FACE["lips"]
    lips_path(ctx)
    ctx.set_source(lin(0, y + 18, 0, y - 22, [(0, darker(c, 0.1)), (0.45, c), (1, lighter(c, 0.12))]))
    ctx.fill_preserve()
    if line:
        ctx.set_source_rgba(*darker(c, 0.4))
        ctx.set_line_width(2.5)
        ctx.stroke()
    else:
        ctx.new_path()
    # the line between the lips
    w = FACE["lip_w"] / 2
    ctx.move_to(x - w + 2, y)
    ctx.curve_to(x - w * 0.4, y - 5, x + w * 0.4, y - 5, x + w - 2, y)
    ctx.set_source_rgba(*darker(c, 0.55))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ellipse(ctx, x + 8, y - 9, 18, 4.5, -0.1)
    ctx.set_source_rgba(1, 1, 1, shine)
    ctx.fill()


def eye_path(ctx, i, grow=0.0):
    """Almond of eye i (0 left, 1 right); the outer corner lifts a little."""
    x, y = FACE["eyes"][i]
    rx, ry = FACE["eye_rx"] + grow, FACE["eye_ry"] + grow
    s = -1 if i == 0 else 1  # direction of the outer corner
    ctx.move_to(x - s * rx, y - 2)
    ctx.curve_to(x - s * rx * 0.5, y + ry * 1.55, x + s * rx * 0.55, y + ry * 1.6, x + s * rx, y + 5)
    ctx.curve_to(x + s * rx * 0.5, y - ry * 1.2, x - s * rx * 0.5, y - ry * 1.15, x - s * rx, y - 2)
    ctx.close_path()


def upper_lid(ctx, i, lift=0.0, grow=0.0, extend=0.0):
    x, y = FACE["eyes"][i]
    rx, ry = FACE["eye_rx"] + grow, FACE["eye_ry"] + grow
    s = -1 if i == 0 else 1
    ctx.move_to(x - s * rx, y - 2 + lift)
    ctx.curve_to(x - s * rx * 0.5, y + ry * 1.55 + lift, x + s * rx * 0.55, y + ry * 1.6 + lift,
                 x + s * (rx + extend), y + 5 + lift + extend * 0.5)


def draw_eyes(ctx, iris=hexc("5aa0e0"), lids=True, lashes=False, lash_c=hexc("3a2030"), tone=1):
    for i, (x, y) in enumerate(FACE["eyes"]):
        eye_path(ctx, i, grow=3)
        ctx.set_source_rgba(*alpha(darker(tone_skin(tone), 0.2), 0.5))
        ctx.fill()
        eye_path(ctx, i)
        ctx.set_source(rad(x, y, 46, [(0, (1, 1, 1, 1)), (0.8, (0.97, 0.96, 0.98, 1)),
                                      (1, (0.86, 0.84, 0.9, 1))]))
        ctx.fill()
        ctx.save()
        eye_path(ctx, i)
        ctx.clip()
        ix, iy, ir = x, y + 2, 17
        ctx.arc(ix, iy, ir, 0, 2 * math.pi)
        ctx.set_source(rad(ix, iy, ir, [(0, lighter(iris, 0.35)), (0.55, iris), (1, darker(iris, 0.45))]))
        ctx.fill()
        ctx.set_line_width(2)
        ctx.set_source_rgba(*darker(iris, 0.6))
        ctx.arc(ix, iy, ir - 1, 0, 2 * math.pi)
        ctx.stroke()
        ctx.arc(ix, iy, 7.5, 0, 2 * math.pi)
        ctx.set_source_rgba(0.12, 0.06, 0.12, 1)
        ctx.fill()
        ctx.arc(ix - 6, iy + 6, 4.5, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.fill()
        ctx.arc(ix + 6, iy - 5, 2.2, 0, 2 * math.pi)
        ctx.fill()
        # shade of the upper lid on the eyeball
        ctx.set_source(lin(0, y + 30, 0, y + 8, [(0, (0.4, 0.25, 0.35, 0.35)), (1, (0.4, 0.25, 0.35, 0))]))
        ctx.paint()
        ctx.restore()
        if lids:
            upper_lid(ctx, i)
            ctx.set_source_rgba(*lash_c)
            ctx.set_line_width(4)
            ctx.stroke()
        if lashes:
            draw_lashes(ctx, i, lash_c, length=12, count=5, width=2.6)


def draw_lashes(ctx, i, c, length=14.0, count=6, width=3.0, lower=True, curl=1.0):
    x, y = FACE["eyes"][i]
    rx, ry = FACE["eye_rx"], FACE["eye_ry"]
    s = -1 if i == 0 else 1
    ctx.set_source_rgba(*c)
    ctx.set_line_width(width)
    for k in range(count):
        t = 0.3 + 0.7 * k / max(1, count - 1)
        # point on the upper lid (approximate Bezier)
        px = x - s * rx + s * 2 * rx * t
        py = y + ry * 1.2 * math.sin(math.pi * t) + 3 * t
        ang = math.pi / 2 - s * (0.2 + 0.9 * t) * curl
        L = length * (0.7 + 0.5 * t)
        ex, ey = px + L * math.cos(ang), py + L * math.sin(ang)
        ctx.move_to(px, py)
        ctx.curve_to(px + (ex - px) * 0.3, py + (ey - py) * 0.7, ex - s * 2, ey, ex + s * 3, ey - 1)
        ctx.stroke()
    if lower:
        ctx.set_line_width(width * 0.6)
        for k in range(3):
            t = 0.55 + 0.15 * k
            px = x - s * rx + s * 2 * rx * t
            py = y - ry * 0.95 * math.sin(math.pi * t)
            ctx.move_to(px, py)
            ctx.line_to(px + s * 3, py - length * 0.35)
            ctx.stroke()


def brow_path(ctx, i, grow=0.0):
    x, y = FACE["brows"][i]
    w, h = FACE["brow_w"] / 2 + grow, FACE["brow_h"] / 2 + grow
    s = -1 if i == 0 else 1
    inner, outer = x - s * w, x + s * w
    ctx.move_to(inner, y - h * 0.6)
    ctx.curve_to(inner, y + h * 1.6, x, y + h * 2.6, outer, y - h * 0.8)
    ctx.curve_to(x + s * w * 0.1, y + h * 0.6, inner + s * w * 0.2, y - h * 1.2, inner, y - h * 0.6)
    ctx.close_path()


def draw_brows(ctx, c=hexc("7a4a34"), bushy=False, rng=None):
    for i in range(2):
        brow_path(ctx, i, grow=2 if bushy else 0)
        ctx.set_source(lin(0, 550, 0, 525, [(0, lighter(c, 0.15)), (1, darker(c, 0.15))]))
        ctx.fill()
        if bushy and rng is not None:
            x, y = FACE["brows"][i]
            ctx.set_source_rgba(*darker(c, 0.25))
            ctx.set_line_width(1.8)
            for k in range(26):
                hx = x + rng.uniform(-46, 46)
                hy = y + rng.uniform(-6, 8) + 10 * math.cos((hx - x) / 46 * 1.3)
                a = rng.uniform(0.8, 2.3)
                ctx.move_to(hx, hy)
                ctx.line_to(hx + 9 * math.cos(a), hy + 9 * math.sin(a))
                ctx.stroke()


def face_base(ctx, tone=1, top=None, eyes=True, brows=True, lips=True, cheeks=True,
              iris=hexc("5aa0e0"), lashes=True, dull=0.0, rng=None, bushy=False):
    """The whole clean face: body, ears, head, features."""
    skin = tone_skin(tone)
    draw_body(ctx, tone, top)
    draw_ears(ctx, tone)
    draw_head(ctx, tone, dull)
    if cheeks:
        draw_cheeks(ctx)
    draw_nose(ctx, tone)
    if lips:
        draw_lips(ctx)
    if eyes:
        draw_eyes(ctx, iris, lashes=lashes, tone=tone)
    else:
        # soft lid creases where the eye picture will sit
        for i in range(2):
            eye_path(ctx, i, grow=6)
            ctx.set_source_rgba(*alpha(darker(skin, 0.12), 0.5))
            ctx.fill()
    if brows:
        draw_brows(ctx, bushy=bushy, rng=rng)
