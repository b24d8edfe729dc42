"""The make-up screen: vanity room, face, eyes, brows, sixteen hairstyles, the
colour overlays rubbed on (eye shade, blush, lips, eyeliner, mascara), the shelf
tools and the variant thumbnails.

Colour series live in the tables below (LIPS, BLUSH, SHADES, LINERS, MASCARAS,
IRISES, HAIR_COLOURS): change an entry and the overlay, its shelf tool and its
thumbnail all follow."""

import math
import random

import cairo

from . import faces, ui
from .draw import (PAL, Canvas, alpha, blob, darker, ellipse, glitter, hexc, lighter, lin, mix,
                   rad, rrect, smooth, soft_shadow, sparkle, star, heart)
from .geometry import (EYELINER_AT, EYESHADE_AT, FACE, FACE_AT, FULL, MAKEUP_BROW_AT,
                       MAKEUP_EYE_AT, MASCARA_AT, SCREEN_AT)

# --- colour series -------------------------------------------------------------

# lipsticks 1-8 (pictures "mp_0_lips-2" to "-9"), glitter 1-8 ("-10" to "-17")
LIPS = [hexc(c) for c in ("e0213b", "ff5c9a", "ff7a59", "a3195b", "d98c7a", "7a2a6a", "ff9a2e",
                          "d6209f")]
GLITTER_LIPS = [hexc(c) for c in ("ff3b6b", "ff8ad0", "c23cff", "ff5533", "e8a0ff", "ff2f8e",
                                  "f0b04a", "8a3cff")]
BLUSH = [hexc(c) for c in ("ff5fa8", "ff6a3a", "ffb870", "b0287a")]
SHADES = [hexc(c) for c in ("ff7ac0", "9a5cf0", "3fa8f0", "3cc48a", "e8b030", "b0704a")]
LINERS = [hexc(c) for c in ("1e1420", "6a3a22", "1f3a9a", "6a2aa8", "0f8a8a", "c79a2a")]
LINER_STYLE = [(3.0, 0), (6, 10), (5, 14), (6, 22), (5, 16), (7, 20)]  # width, wing length
MASCARAS = [hexc(c) for c in ("20141c", "5a3420", "1f4fd0", "7a2ad0", "128a5a", "e0408a", "b08a20")]
MASCARA_STYLE = [(10, 5, 2.2), (15, 7, 3.0), (17, 7, 3.2), (16, 8, 3.0), (17, 7, 3.2), (18, 8, 3.4),
                 (19, 8, 3.4)]  # length, count, width
IRISES = [hexc(c) for c in ("4a90e2", "3caa5a", "8a5a2a", "a8883a", "9a5ad8", "7a8a9a")]
HAIR_COLOURS = [hexc(c) for c in (
    "8a5a2e", "f0c060", "2a1c24", "c8502a", "f5e2b0", "6a3a22", "ff8ac0", "b8a0f0",
    "4a7ae0", "2ab0a8", "a0461e", "d8d8e0", "e8a040", "7a1e3a", "3a2a4a", "f07070")]
HAIR_STYLES = ["long", "bob", "ponytail", "bun", "curly", "pigtails", "swept", "pixie"]
SKIN_TONES = [t["skin"] for t in faces.TONES]  # light to deep brown
TOP = hexc("ff8ac0")
BROW = hexc("7a4a34")

# --- the face ------------------------------------------------------------------


def face(tone=1):
    cv = Canvas(*FULL, centre=FACE_AT)
    faces.face_base(cv.ctx, tone, top=TOP, eyes=False, brows=False)
    return cv


EYE_CANVAS = (336, 128)


def eyes(n):
    cv = Canvas(*EYE_CANVAS, centre=MAKEUP_EYE_AT)
    faces.draw_eyes(cv.ctx, IRISES[n - 1], lids=True, lashes=False, lash_c=hexc("5a3040"))
    return cv


def eyebrow():
    cv = Canvas(336, 84, centre=MAKEUP_BROW_AT)
    faces.draw_brows(cv.ctx, BROW)
    return cv


# --- hair ----------------------------------------------------------------------


def _strands(ctx, clip, c, rng, x0, x1, y0, y1, n=40):
    ctx.save()
    clip()
    ctx.clip()
    ctx.set_line_width(2.2)
    for i in range(n):
        x = rng.uniform(x0, x1)
        ctx.move_to(x, y1)
        ctx.curve_to(x + rng.uniform(-30, 30), (y0 + y1) / 2, x + rng.uniform(-30, 30), y0, x + rng.uniform(-20, 20), y0)
        ctx.set_source_rgba(*alpha(lighter(c, 0.3) if i % 2 else darker(c, 0.25), 0.45))
        ctx.stroke()
    ctx.restore()


def _fill_hair(ctx, path, c, top=760, bottom=100):
    path()
    ctx.set_source(lin(0, top, 0, bottom, [(0, lighter(c, 0.25)), (0.5, c), (1, darker(c, 0.12))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(c, 0.5))
    ctx.set_line_width(3)
    ctx.stroke()


def _cap(ctx, bangs="middle"):
    """Hair over the skull, with the hairline above the brows."""
    ctx.move_to(196, 470)
    ctx.curve_to(180, 640, 260, 760, 384, 762)
    ctx.curve_to(508, 760, 588, 640, 572, 470)
    ctx.curve_to(566, 520, 556, 560, 540, 590)
    if bangs == "middle":
        ctx.curve_to(500, 610, 440, 640, 392, 618)
        ctx.curve_to(384, 630, 376, 630, 376, 618)
        ctx.curve_to(330, 640, 270, 610, 228, 590)
    elif bangs == "swept":
        ctx.curve_to(520, 600, 470, 570, 420, 572)
        ctx.curve_to(340, 575, 280, 600, 228, 600)
    else:
        ctx.curve_to(480, 640, 290, 640, 228, 590)
    ctx.curve_to(212, 560, 202, 520, 196, 470)
    ctx.close_path()


def _side(ctx, s, bottom, flare=0.0, inner=0.0):
    """A curtain of hair down one side of the face (s = -1 left, 1 right); its
    top tucks under the cap."""
    cx = 384
    # the top starts under the cap and leaves its outline below the crown, so
    # no corner of the curtain pokes out above the head
    ctx.move_to(cx + s * 150, 600)
    ctx.curve_to(cx + s * 206, 640, cx + s * 244, 590, cx + s * (246 + flare), 460)
    ctx.curve_to(cx + s * (252 + flare), 330, cx + s * (250 + flare), 220, cx + s * (232 + flare), bottom)
    ctx.curve_to(cx + s * (210 + inner), bottom - 16, cx + s * (186 + inner), bottom - 4, cx + s * (172 + inner), bottom + 18)
    ctx.curve_to(cx + s * (176 + inner), 260, cx + s * 172, 330, cx + s * 162, 390)
    ctx.curve_to(cx + s * 172, 440, cx + s * 180, 520, cx + s * 172, 600)
    ctx.close_path()


def hair_drawing(ctx, n):
    style = HAIR_STYLES[(n - 1) % len(HAIR_STYLES)]
    c = HAIR_COLOURS[n - 1]
    rng = random.Random(n)
    parts = []
    if style in ("long", "curly", "swept"):
        parts += [lambda s=s: _side(ctx, s, 120 if style != "swept" else 170, 6) for s in (-1, 1)]
    elif style == "bob":
        parts += [lambda s=s: _side(ctx, s, 320, 10, 20) for s in (-1, 1)]
    elif style == "pigtails":
        for s in (-1, 1):
            def tail(s=s):
                ctx.move_to(384 + s * 200, 560)
                ctx.curve_to(384 + s * 330, 560, 384 + s * 320, 330, 384 + s * 290, 230)
                ctx.curve_to(384 + s * 280, 200, 384 + s * 250, 210, 384 + s * 246, 240)
                ctx.curve_to(384 + s * 260, 330, 384 + s * 250, 460, 384 + s * 196, 500)
                ctx.close_path()
            parts.append(tail)
    elif style == "ponytail":
        def tail():
            ctx.move_to(540, 700)
            ctx.curve_to(660, 720, 660, 520, 620, 380)
            ctx.curve_to(600, 320, 580, 330, 588, 390)
            ctx.curve_to(610, 520, 600, 620, 530, 650)
            ctx.close_path()
        parts.append(tail)
    elif style == "bun":
        parts.append(lambda: ellipse(ctx, 384, 790, 82, 62))
    elif style == "pixie":
        for s in (-1, 1):
            def tuft(s=s):
                ctx.move_to(384 + s * 190, 600)
                ctx.curve_to(384 + s * 215, 560, 384 + s * 218, 500, 384 + s * 200, 450)
                ctx.curve_to(384 + s * 190, 470, 384 + s * 180, 520, 384 + s * 170, 560)
                ctx.close_path()
            parts.append(tuft)
    for p in parts:
        _fill_hair(ctx, p, c)
        _strands(ctx, p, c, rng, 150, 620, 100, 760, 30)
    if style == "curly":
        # ringlets: two coils down each curtain; each coil is a stack of
        # turns, filled as one, then lined under every turn and lit on top
        for s in (-1, 1):
            for j, dx in enumerate((236, 196)):
                turns = [(384 + s * (dx + 5 * math.sin(k * 1.3 + j * 2)), 590 - j * 18 - k * 38)
                         for k in range(12)]

                def turn(ctx, x, y, a0=0.0, a1=2 * math.pi):
                    ctx.save()
                    ctx.translate(x, y)
                    ctx.rotate(s * 0.25)
                    ctx.scale(25, 21)
                    if a1 - a0 >= 2 * math.pi:
                        ctx.new_sub_path()
                    ctx.arc(0, 0, 1, a0, a1)
                    ctx.restore()

                for x, y in turns:
                    turn(ctx, x, y)
                ctx.set_source(lin(0, 600, 0, 120, [(0, lighter(c, 0.2)), (1, mix(c, darker(c, 0.3), 0.5))]))
                ctx.fill_preserve()
                ctx.set_source_rgba(*darker(c, 0.45))
                ctx.set_line_width(2.5)
                ctx.stroke()
                for x, y in turns:
                    turn(ctx, x, y, math.pi * 1.1, math.pi * 1.9)  # the underside (y is up)
                    ctx.set_source_rgba(*alpha(darker(c, 0.4), 0.85))
                    ctx.set_line_width(2.5)
                    ctx.stroke()
                    turn(ctx, x, y, math.pi * (0.45 if s > 0 else 0.25), math.pi * (0.75 if s > 0 else 0.55))
                    ctx.set_source_rgba(*alpha(lighter(c, 0.6), 0.6))
                    ctx.set_line_width(3)
                    ctx.stroke()
    cap = lambda: _cap(ctx, "swept" if style == "swept" else ("flat" if style == "pixie" else "middle"))
    _fill_hair(ctx, cap, c)
    _strands(ctx, cap, c, rng, 200, 570, 560, 760, 36)
    # shine
    ctx.save()
    cap()
    ctx.clip()
    ctx.arc(384, 560, 168, math.pi * 1.15, math.pi * 1.55)
    ctx.set_line_width(16)
    ctx.set_source_rgba(1, 1, 1, 0.28)
    ctx.stroke()
    ctx.restore()
    if style == "bun":
        ctx.move_to(330, 745)
        ctx.curve_to(360, 735, 410, 735, 440, 745)
        ctx.set_source_rgba(*PAL["pink"])
        ctx.set_line_width(10)
        ctx.stroke()
    if style in ("ponytail", "pigtails"):
        for (x, y) in ([(560, 680)] if style == "ponytail" else [(186, 540), (582, 540)]):
            ctx.arc(x, y, 14, 0, 2 * math.pi)
            ctx.set_source(rad(x - 4, y + 4, 14, [(0, lighter(PAL["pink"], 0.4)), (1, PAL["rose"])]))
            ctx.fill()
    if style == "swept":
        heart(ctx, 530, 660, 40)
        ctx.set_source_rgba(*PAL["pink"])
        ctx.fill()


def hair(n):
    cv = Canvas(*FULL, centre=FACE_AT)
    hair_drawing(cv.ctx, n)
    return cv


# --- colour overlays -------------------------------------------------------------


def lips(n):
    """n = 2..9 plain, 10..17 glitter."""
    cv = Canvas(*FULL, centre=FACE_AT)
    ctx = cv.ctx
    c, glit = lip_colour(n - 1)
    faces.draw_lips(ctx, c, shine=0.55, line=True)
    if glit:
        glitter(ctx, lambda: faces.lips_path(ctx), c, random.Random(n), count=90,
                bounds=(330, 335, 440, 380), big=5)
    return cv


# On a deeper skin a colour needs more body to read as it does on a light one:
# per tone, how much stronger blush and eye shade are laid, and how much
# lighter their colour is drawn (tone 1 as the colours were before tones).
TONE_STRENGTH = [1.0, 1.08, 1.22, 1.38]
TONE_LIFT = [0.0, 0.0, 0.08, 0.18]


def blush(n, tone=1):
    cv = Canvas(*FULL, centre=FACE_AT)
    c = BLUSH[n - 1]
    if TONE_LIFT[tone - 1]:
        c = lighter(c, TONE_LIFT[tone - 1])
    faces.draw_cheeks(cv.ctx, c, a=min(0.95, 0.62 * TONE_STRENGTH[tone - 1]), scale=1.05)
    return cv


def _lid_path(ctx, i, top=34):
    x, y = FACE["eyes"][i]
    s = -1 if i == 0 else 1
    rx = FACE["eye_rx"] + 8
    ctx.move_to(x - s * rx, y - 2)
    ctx.curve_to(x - s * rx * 0.8, y + top, x + s * rx * 0.6, y + top + 8, x + s * (rx + 12), y + 12)
    ctx.curve_to(x + s * rx * 0.5, y + 6, x - s * rx * 0.5, y + 4, x - s * rx, y - 2)
    ctx.close_path()


def eyeshade(n, tone=1):
    cv = Canvas(*FULL, centre=EYESHADE_AT)
    ctx = cv.ctx
    c = SHADES[n - 1]
    if TONE_LIFT[tone - 1]:
        c = lighter(c, TONE_LIFT[tone - 1])
    k = TONE_STRENGTH[tone - 1]
    for i, (x, y) in enumerate(FACE["eyes"]):
        _lid_path(ctx, i)
        ctx.set_source(lin(0, y + 40, 0, y, [(0, alpha(lighter(c, 0.2), min(1, 0.25 * k))),
                                             (0.5, alpha(c, min(1, 0.8 * k))),
                                             (1, alpha(darker(c, 0.15), 0.95))]))
        ctx.fill()
        glitter(ctx, lambda i=i: _lid_path(ctx, i), c, random.Random(n * 7 + i), count=18,
                bounds=(x - 50, y, x + 50, y + 36), big=3)
    return cv


def liner_drawing(ctx, n):
    c = LINERS[n - 1]
    w, wing = LINER_STYLE[n - 1]
    for i in range(2):
        faces.upper_lid(ctx, i, lift=1.5, extend=wing * 0.6)
        ctx.set_source_rgba(*c)
        ctx.set_line_width(w)
        ctx.stroke()
        if wing:
            x, y = FACE["eyes"][i]
            s = -1 if i == 0 else 1
            ox, oy = x + s * FACE["eye_rx"], y + 5
            ctx.move_to(ox - s * 14, oy + 6)
            ctx.line_to(ox + s * wing, oy + wing * 0.7)
            ctx.line_to(ox - s * 2, oy - 1)
            ctx.close_path()
            ctx.fill()


def eyeliner(n):
    cv = Canvas(*FULL, centre=EYELINER_AT)
    liner_drawing(cv.ctx, n)
    return cv


def mascara(n):
    cv = Canvas(*FULL, centre=MASCARA_AT)
    L, count, w = MASCARA_STYLE[n - 1]
    for i in range(2):
        faces.draw_lashes(cv.ctx, i, MASCARAS[n - 1], length=L, count=count, width=w)
    return cv


# --- shelf tools (pixel canvases) ----------------------------------------------------


def skin_shader():
    cv = Canvas(80, 100)
    ctx = cv.ctx
    b = lambda: rrect(ctx, 12, 30, 56, 66, 14)
    soft_shadow(ctx, b, dy=2, spread=3)
    blob(ctx, b, SKIN_TONES[1])
    rrect(ctx, 26, 6, 28, 26, 5)
    ctx.set_source(lin(0, 6, 0, 32, [(0, (1, 1, 1, 1)), (1, hexc("c8b0c8"))]))
    ctx.fill()
    return cv


def hair_brush():
    cv = Canvas(272, 122)
    ctx = cv.ctx
    handle = lambda: rrect(ctx, 120, 50, 146, 30, 15)
    soft_shadow(ctx, handle, dy=3, spread=4)
    blob(ctx, handle, hexc("b48cf2"))
    head = lambda: ellipse(ctx, 70, 64, 64, 52)
    soft_shadow(ctx, head, dy=3, spread=4)
    blob(ctx, head, hexc("ff7eb6"))
    ellipse(ctx, 70, 64, 50, 40)
    ctx.set_source_rgba(*hexc("ffe0ee"))
    ctx.fill()
    for i in range(-4, 5):
        for j in range(-3, 4):
            x, y = 70 + i * 10, 64 + j * 10
            if ((x - 70) / 46) ** 2 + ((y - 64) / 36) ** 2 < 1:
                ctx.arc(x, y, 2.6, 0, 2 * math.pi)
                ctx.set_source_rgba(*hexc("b03a78"))
                ctx.fill()
    return cv


def lenses():
    cv = Canvas(232, 96)
    ctx = cv.ctx
    for k, x in enumerate((62, 170)):
        cup = lambda x=x: ellipse(ctx, x, 52, 52, 38)
        soft_shadow(ctx, cup, dy=3, spread=4)
        blob(ctx, cup, hexc("9ee7f5") if k == 0 else hexc("ffb3d6"))
        ellipse(ctx, x, 50, 34, 24)
        ctx.set_source(rad(x, 50, 34, [(0, alpha(IRISES[k * 4], 0.9)), (0.6, alpha(IRISES[k * 4], 0.6)),
                                       (1, (1, 1, 1, 0.5))]))
        ctx.fill()
        ellipse(ctx, x - 10, 42, 10, 5)
        ctx.set_source_rgba(1, 1, 1, 0.8)
        ctx.fill()
    ctx.rectangle(110, 44, 12, 16)
    ctx.set_source_rgba(*hexc("c8b0e0"))
    ctx.fill()
    return cv


def shade_palette():
    """The eye-shade box: an open palette of the six shades."""
    cv = Canvas(272, 182)
    ctx = cv.ctx
    box = lambda: rrect(ctx, 8, 10, 256, 164, 22)
    soft_shadow(ctx, box, dy=3, spread=5)
    blob(ctx, box, hexc("3a2a4a"), gloss=False)
    for i, c in enumerate(SHADES):
        x, y = 52 + (i % 3) * 84, 56 + (i // 3) * 72
        ctx.arc(x, y, 30, 0, 2 * math.pi)
        ctx.set_source(rad(x - 8, y - 8, 34, [(0, lighter(c, 0.4)), (0.8, c), (1, darker(c, 0.3))]))
        ctx.fill()
        sparkle(ctx, x + 10, y - 10, 5, glow=False)
    return cv


def shade_brush():
    """Eye-shade applicator: sponge tip at the left (28, 27 from the bottom)."""
    w, h = 152, 46
    cv = Canvas(w, h)
    ctx = cv.ctx
    handle = lambda: rrect(ctx, 44, 16, 104, 16, 8)
    blob(ctx, handle, hexc("ffcc4d"))
    ellipse(ctx, 28, h - 27, 22, 13)
    ctx.set_source(rad(24, h - 30, 24, [(0, hexc("ff9ccc")), (1, hexc("c8508a"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("9a2a60"))
    ctx.set_line_width(2)
    ctx.stroke()
    return cv


def liner_box():
    cv = Canvas(212, 232)
    ctx = cv.ctx
    box = lambda: rrect(ctx, 10, 70, 192, 156, 20)
    soft_shadow(ctx, box, dy=3, spread=5)
    blob(ctx, box, hexc("b48cf2"))
    for i, c in enumerate(LINERS):  # pencils standing in the box
        x = 26 + i * 30
        ctx.rectangle(x, 18 + (i % 2) * 12, 20, 80)
        ctx.set_source(lin(x, 0, x + 20, 0, [(0, darker(c, 0.1)), (0.5, lighter(c, 0.35)), (1, darker(c, 0.3))]))
        ctx.fill()
        ctx.move_to(x, 18 + (i % 2) * 12)
        ctx.line_to(x + 10, 2 + (i % 2) * 12)
        ctx.line_to(x + 20, 18 + (i % 2) * 12)
        ctx.close_path()
        ctx.set_source_rgba(*hexc("f2d0a8"))
        ctx.fill()
    rrect(ctx, 10, 100, 192, 126, 20)
    ctx.set_source(lin(0, 100, 0, 226, [(0, lighter(hexc("b48cf2"), 0.3)), (1, hexc("8a5ad8"))]))
    ctx.fill()
    heart(ctx, 106, 164, 56)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    return cv


def liner_brush():
    """Eyeliner pen: tip at the upper left (19.5, 134 from the bottom)."""
    w, h = 212, 172
    cv = Canvas(w, h)
    ctx = cv.ctx
    tx, ty = 19.5, h - 134
    ang = math.atan2(h - 18 - ty, 204 - tx)
    L = math.hypot(h - 18 - ty, 204 - tx)
    ctx.save()
    ctx.translate(tx, ty)
    ctx.rotate(ang)
    body = lambda: rrect(ctx, 34, -11, L - 40, 22, 10)
    soft_shadow(ctx, body, dy=2, spread=3)
    blob(ctx, body, hexc("2a1c2e"))
    ctx.rectangle(L - 70, -11, 14, 22)
    ctx.set_source_rgba(*PAL["gold"])
    ctx.fill()
    ctx.move_to(0, 0)
    ctx.line_to(36, -10)
    ctx.line_to(36, 10)
    ctx.close_path()
    ctx.set_source(lin(0, -10, 0, 10, [(0, hexc("5a4a5a")), (1, hexc("1a0e1a"))]))
    ctx.fill()
    ctx.restore()
    return cv


COMPACT = (162, 172)


def compact(k, with_brush=True):
    cv = Canvas(*COMPACT)
    ctx = cv.ctx
    c = BLUSH[k - 1]
    w, h = COMPACT
    case = lambda: ellipse(ctx, w / 2, h - 62, 74, 56)
    soft_shadow(ctx, case, dy=3, spread=5)
    blob(ctx, case, hexc("ffd6e8"))
    ellipse(ctx, w / 2, h - 62, 58, 42)
    ctx.set_source(rad(w / 2 - 12, h - 74, 60, [(0, lighter(c, 0.45)), (0.7, c), (1, darker(c, 0.25))]))
    ctx.fill()
    heart(ctx, w / 2, h - 62, 30)
    ctx.set_source_rgba(*alpha(lighter(c, 0.5), 0.7))
    ctx.fill()
    lid = lambda: ellipse(ctx, w / 2, 44, 66, 38)  # the open mirror lid behind
    blob(ctx, lid, hexc("ffd6e8"))
    ellipse(ctx, w / 2, 44, 52, 27)
    ctx.set_source(lin(0, 20, 0, 70, [(0, hexc("e8fbff")), (1, hexc("a8d8f0"))]))
    ctx.fill()
    ctx.move_to(w / 2 - 30, 30)
    ctx.line_to(w / 2 - 10, 24)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.set_line_width(4)
    ctx.stroke()
    if with_brush:
        ctx.save()
        ctx.translate(w / 2 + 16, h - 66)
        ctx.rotate(-0.7)
        _blush_brush(ctx, 0.55, handle=84)
        ctx.restore()
    else:
        sparkle(ctx, w / 2 + 36, h - 80, 8, glow=False)
    return cv


def _blush_brush(ctx, s, handle=72):
    """Fluffy head at (0, 0), handle going down (+y)."""
    ctx.save()
    ctx.scale(s, s)
    rrect(ctx, -10, 40, 20, handle, 10)
    ctx.set_source(lin(-10, 0, 10, 0, [(0, hexc("b03a78")), (0.5, hexc("ff7eb6")), (1, hexc("9a2a60"))]))
    ctx.fill()
    rrect(ctx, -16, 20, 32, 28, 6)
    ctx.set_source(lin(-16, 0, 16, 0, [(0, hexc("c8a050")), (0.5, hexc("fff0c0")), (1, hexc("a88030"))]))
    ctx.fill()
    ctx.move_to(-16, 22)
    ctx.curve_to(-40, -10, -30, -50, 0, -52)
    ctx.curve_to(30, -50, 40, -10, 16, 22)
    ctx.close_path()
    ctx.set_source(rad(-6, -20, 50, [(0, hexc("fff0e0")), (0.7, hexc("e8c0a0")), (1, hexc("b08060"))]))
    ctx.fill()
    ctx.restore()


def blush_tool():
    """The blush brush that follows the finger: its head is at the centre."""
    cv = Canvas(120, 240)
    ctx = cv.ctx
    ctx.translate(60, 120)
    _blush_brush(ctx, 1.0)
    return cv


LIPSTICK = (64, 176)


def lip_colour(m):
    """Lipstick m (from 1): the plain ones, then the glitter ones; (colour, glitter)."""
    if m > len(LIPS):
        return GLITTER_LIPS[m - 1 - len(LIPS)], True
    return LIPS[m - 1], False


def _lipstick(ctx, c, glit, w, h, open_=True, cap=None, seed=1):
    """A lipstick standing in a (w x h) box; open shows the bullet, else the cap."""
    base = lambda: rrect(ctx, w / 2 - 22, h - 74, 44, 70, 8)
    soft_shadow(ctx, base, dy=2, spread=3)
    blob(ctx, base, hexc("ffcc4d") if glit else hexc("3a2a4a"))
    rrect(ctx, w / 2 - 18, h - 96, 36, 26, 4)
    ctx.set_source(lin(w / 2 - 18, 0, w / 2 + 18, 0, [(0, hexc("c8a050")), (0.5, hexc("fff0c0")), (1, hexc("a88030"))]))
    ctx.fill()
    if open_:
        bullet = lambda: (ctx.move_to(w / 2 - 14, h - 94), ctx.line_to(w / 2 - 14, h - 150),
                          ctx.line_to(w / 2 + 14, h - 168), ctx.line_to(w / 2 + 14, h - 94), ctx.close_path())
        bullet()
        ctx.set_source(lin(w / 2 - 14, 0, w / 2 + 14, 0, [(0, darker(c, 0.2)), (0.4, lighter(c, 0.25)), (1, darker(c, 0.3))]))
        ctx.fill()
        if glit:
            glitter(ctx, bullet, c, random.Random(seed), count=40, bounds=(w / 2 - 14, h - 168, w / 2 + 14, h - 94), big=4)
    if cap is not None:  # the cap stands beside, as the lipstick is out
        rrect(ctx, w / 2 - 20, h - 150, 40, 58, 8)
        ctx.set_source(lin(w / 2 - 20, 0, w / 2 + 20, 0, [(0, darker(cap, 0.2)), (0.5, lighter(cap, 0.3)), (1, darker(cap, 0.3))]))
        ctx.fill()
        sparkle(ctx, w / 2 + 8, h - 136, 5, glow=False)
    ctx.new_path()


def _lipstick_lying(ctx, c, glit, seed=1):
    """A lipstick lying on its side near the top of its shelf picture, bullet to the right."""
    base = lambda: rrect(ctx, 3, 8, 31, 22, 6)
    soft_shadow(ctx, base, dy=1, spread=2, a=0.12, steps=3)
    blob(ctx, base, hexc("ffcc4d") if glit else hexc("3a2a4a"), lw=2.0)
    rrect(ctx, 34, 10, 7, 18, 2)
    ctx.set_source(lin(0, 10, 0, 28, [(0, hexc("c8a050")), (0.5, hexc("fff0c0")), (1, hexc("a88030"))]))
    ctx.fill()
    bullet = lambda: (ctx.move_to(41, 12), ctx.line_to(53, 12), ctx.line_to(61, 26),
                      ctx.line_to(41, 26), ctx.close_path())
    bullet()
    ctx.set_source(lin(0, 12, 0, 26, [(0, lighter(c, 0.25)), (0.5, c), (1, darker(c, 0.3))]))
    ctx.fill()
    if glit:
        glitter(ctx, bullet, c, random.Random(seed), count=14, bounds=(41, 12, 61, 26), big=3)
    ctx.new_path()


# The shelf arrows stand over the first and the last lipstick of each
# lipstick page, low in their cells: those two lie above the arrows instead.
LYING_LIPSTICKS = (1, 8, 9, 16)


def shelf_lipstick(m):
    """Lipstick m (1-16) on the shelf."""
    cv = Canvas(*LIPSTICK)
    c, glit = lip_colour(m)
    if m in LYING_LIPSTICKS:
        _lipstick_lying(cv.ctx, c, glit, seed=m)
        if glit:
            sparkle(cv.ctx, 10, 14, 4)
        return cv
    _lipstick(cv.ctx, c, glit, *LIPSTICK, seed=m)
    if glit:
        sparkle(cv.ctx, 14, 20, 7)
        sparkle(cv.ctx, 50, 50, 5)
    return cv


def lipstick_cap(k):
    """What stays on the shelf while the lipstick is out: its closed base with the cap."""
    cv = Canvas(*LIPSTICK)
    _lipstick(cv.ctx, LIPS[0], k == 2, *LIPSTICK, open_=False, cap=hexc("3a2a4a") if k == 1 else hexc("ffcc4d"))
    return cv


def lipstick_tool(m):
    """The lipstick in the hand: open, its tip near the top middle."""
    cv = Canvas(96, 190)
    c, glit = lip_colour(m)
    ctx = cv.ctx
    ctx.translate(16, 4)
    _lipstick(ctx, c, glit, 64, 176, seed=m + 40)
    return cv


def mascara_stick(k):
    cv = Canvas(84, 270)
    ctx = cv.ctx
    c = MASCARAS[k - 1]
    tube = lambda: rrect(ctx, 24, 130, 36, 134, 14)
    soft_shadow(ctx, tube, dy=2, spread=3)
    blob(ctx, tube, c)
    ctx.rectangle(24, 130, 36, 10)
    ctx.set_source_rgba(*PAL["gold"])
    ctx.fill()
    ctx.rectangle(39, 50, 6, 82)
    ctx.set_source_rgba(*hexc("c8c0d0"))
    ctx.fill()
    wand = lambda: rrect(ctx, 30, 12, 24, 50, 10)
    ctx.save()
    wand()
    ctx.set_source_rgba(*darker(c, 0.2))
    ctx.fill()
    ctx.restore()
    ctx.set_line_width(1.6)
    ctx.set_source_rgba(*darker(c, 0.55))
    for y in range(16, 60, 5):
        ctx.move_to(28, y)
        ctx.line_to(56, y + 2)
        ctx.stroke()
    sparkle(ctx, 62, 180, 7, glow=False)
    return cv


# --- vertical shelf thumbnails -------------------------------------------------------


def thumb_skin(k):
    cv = Canvas(100, 95)
    ctx = cv.ctx
    ui.tile(ctx, 4, 4, 92, 87, PAL["pink"])
    c = SKIN_TONES[k - 1]
    ctx.arc(50, 48, 30, 0, 2 * math.pi)
    ctx.set_source(rad(42, 40, 34, [(0, lighter(c, 0.3)), (1, darker(c, 0.15))]))
    ctx.fill()
    ellipse(ctx, 40, 38, 9, 5)
    ctx.set_source_rgba(1, 1, 1, 0.5)
    ctx.fill()
    return cv


def _portrait(ctx, x, y, w, h, c, r=18):
    """Clips what follows to a tile's face, like a picture in a frame; call
    _frame_edge afterwards to draw the tile's rim back over it."""
    ui.tile(ctx, x, y, w, h, c, r)
    ctx.save()
    rrect(ctx, x + 1.5, y + 1.5, w - 3, h - 3, r - 1.5)
    ctx.clip()


def _frame_edge(ctx, x, y, w, h, c, r=18):
    ctx.restore()
    rrect(ctx, x, y, w, h, r)
    ctx.set_source_rgba(*lighter(c, 0.15))
    ctx.set_line_width(3)
    ctx.stroke()


def thumb_hair(n):
    cv = Canvas(100, 160)
    ctx = cv.ctx
    _portrait(ctx, 4, 4, 92, 150, PAL["pink"])
    s = 0.2
    ctx.translate(50 - 384 * s, 14 + 800 * s)
    ctx.scale(s, -s)
    faces.draw_body(ctx, top=TOP)
    faces.draw_head(ctx)
    hair_drawing(ctx, n)
    ctx.identity_matrix()
    _frame_edge(ctx, 4, 4, 92, 150, PAL["pink"])
    return cv


def thumb_eye(n):
    cv = Canvas(100, 72)
    ctx = cv.ctx
    _portrait(ctx, 4, 4, 92, 62, PAL["pink"])
    ctx.translate(50, 38)
    ctx.scale(0.78, -0.78)
    ctx.translate(-FACE["eyes"][1][0], -FACE["eyes"][1][1])
    faces.draw_eyes(ctx, IRISES[n - 1], lashes=True)
    ctx.identity_matrix()
    _frame_edge(ctx, 4, 4, 92, 62, PAL["pink"])
    return cv


def thumb_swatch(c, n, liner=False):
    cv = Canvas(92, 100)
    ctx = cv.ctx
    ui.tile(ctx, 4, 4, 84, 90, PAL["pink"])
    if liner:
        # a closed eye with the liner drawn along its lid, winged as the style is
        width, wing = LINER_STYLE[n - 1]
        ctx.move_to(18, 50)
        ctx.curve_to(30, 66, 58, 66, 72, 50)
        ctx.set_source_rgba(*SKIN_TONES[1])
        ctx.set_line_width(14)
        ctx.stroke()
        for k in range(5):  # lashes under the lid
            t = 0.15 + 0.7 * k / 4
            x = 18 + 54 * t
            y = 50 + 16 * math.sin(math.pi * t)
            ctx.move_to(x, y + 4)
            ctx.line_to(x + (t - 0.5) * 8, y + 12)
            ctx.set_source_rgba(*hexc("3a2030"))
            ctx.set_line_width(2)
            ctx.stroke()
        ctx.move_to(16, 48)
        ctx.curve_to(30, 62, 58, 62, 72, 47)
        ctx.line_to(72 + wing * 0.45 + 4, 40 - wing * 0.35)
        ctx.set_source_rgba(*c)
        ctx.set_line_width(width + 3)
        ctx.stroke()
        sparkle(ctx, 70, 28, 6, glow=False)
    else:
        ctx.arc(46, 49, 30, 0, 2 * math.pi)
        ctx.set_source(rad(38, 41, 34, [(0, lighter(c, 0.45)), (0.8, c), (1, darker(c, 0.3))]))
        ctx.fill()
        glitter(ctx, lambda: ctx.arc(46, 49, 28, 0, 2 * math.pi), c, random.Random(n), count=20, big=4)
    return cv


def thumb_shade(n):
    return thumb_swatch(SHADES[n - 1], n)


def thumb_liner(n):
    return thumb_swatch(LINERS[n - 1], n, liner=True)


# --- room, shelves, buttons ----------------------------------------------------------


def background():
    w, h = 768, 1024
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, hexc("ffd6ea")), (1, hexc("ffeef6"))]))
    ctx.fill()
    for x in range(0, w, 48):  # wallpaper stripes
        ctx.rectangle(x, 0, 24, h)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()
    rng = random.Random(12)
    for i in range(30):
        heart(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(14, 26))
        ctx.set_source_rgba(*alpha(PAL["pink"], 0.25))
        ctx.fill()
    # the vanity mirror with bulbs, framing the face
    mirror = lambda: ellipse(ctx, 384, 470, 300, 380)
    soft_shadow(ctx, mirror, dy=5, spread=10)
    mirror()
    ctx.set_source(lin(0, 90, 0, 850, [(0, hexc("e8fbff")), (1, hexc("c8e8f8"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("ffcc4d"))
    ctx.set_line_width(22)
    ctx.stroke()
    mirror()
    ctx.set_source_rgba(*hexc("d89a20"))
    ctx.set_line_width(3)
    ctx.stroke()
    for k in range(16):
        a = k / 16.0 * 2 * math.pi
        x, y = 384 + 300 * math.cos(a), 470 + 380 * math.sin(a)
        ctx.arc(x, y, 15, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, 26, [(0, (1, 1, 0.9, 1)), (0.5, (1, 0.95, 0.7, 0.9)), (1, (1, 0.9, 0.6, 0))]))
        ctx.fill()
    for x, y, l in ((200, 300, 300), (520, 250, 200)):  # mirror glints
        ctx.move_to(x, y)
        ctx.line_to(x + 60, y - 60)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.set_line_width(10)
        ctx.stroke()
    # table top
    ctx.rectangle(0, h - 190, w, 190)
    ctx.set_source(lin(0, h - 190, 0, h, [(0, hexc("ffffff")), (0.1, hexc("f8c8e0")), (1, hexc("e890b8"))]))
    ctx.fill()
    return cv


def horizontal_shelf():
    return ui.shelf_board("makeup", 768, 250, 44)


# The variant shelf's list is 470 units of the window's height high, its
# panel is scaled with the width: on the tall screen (640 x 1136) the list is
# 626 units of the panel's own scale high, so the panel it stands on is taller.
VERTICAL_SHELF_HEIGHT = {False: 500, True: 656}


def vertical_shelf(tall=False):
    return ui.vertical_panel("makeup", 150, VERTICAL_SHELF_HEIGHT[tall])


def button(icon, pressed=False):
    return ui.round_button(icon, "makeup", pressed)


def pictures():
    P = []
    add = lambda name, fn, *a: P.append((name, __name__, fn, a))
    mi = "make up/make_up_images/"
    hi = "make up/hori_table_images/"
    vt = "make up/vertical_table_images/"
    add(mi + "make_up_bg.png", "background")
    for t in range(1, faces.TONE_COUNT + 1):  # one face a skin tone
        add(mi + "face skins/mp_face_%d.png" % t, "face", t)
    add(mi + "eyebrow.png", "eyebrow")
    add(mi + "make_up_horizontal_shelf.png", "horizontal_shelf")
    add(mi + "make_up_vertical_shelf.png", "vertical_shelf")
    add(mi + "make_up_vertical_shelf_tall.png", "vertical_shelf", True)
    variants = lambda table: range(1, len(table) + 1)
    for n in variants(HAIR_COLOURS):
        add(mi + "hair/mp_o_hair_%d.png" % n, "hair", n)
        add(vt + "hairs shelf/mp_hair_%d.png" % n, "thumb_hair", n)
    for n in variants(IRISES):
        add(mi + "eyes/mp_o_eye_%d.png" % n, "eyes", n)
        add(vt + "eyeshelf/mp_eye_%d.png" % n, "thumb_eye", n)
    for n in variants(LINERS):
        add(mi + "eyeliner/mp_o_eye_liner_%d.png" % n, "eyeliner", n)
        add(vt + "eyeliner/mp_eye_liner_%d.png" % n, "thumb_liner", n)
    tones = range(1, faces.TONE_COUNT + 1)
    for n in variants(SHADES):
        for t in tones:
            add(mi + "eyeshade/mp_o_eye_shade_%d_%d.png" % (t, n), "eyeshade", n, t)
        add(vt + "eyeshades/mp_eye_shade_%d.png" % n, "thumb_shade", n)
    for n in variants(MASCARAS):
        add(mi + "maskara/mp_o_maskara_%d.png" % n, "mascara", n)
        add(hi + "maskara stick/mp_maskara_%d.png" % n, "mascara_stick", n)
    for m in variants(LIPS + GLITTER_LIPS):  # the lip overlays count from 2
        add(mi + "lips/mp_0_lips-%d.png" % (m + 1), "lips", m + 1)
    for k in variants(BLUSH):
        for t in tones:
            add(mi + "face shades/mp_o_face_shades_%d_%d.png" % (t, k), "blush", k, t)
        add(hi + "blushon/mp_face_shades_%d.png" % k, "compact", k, True)
        add(mi + "temp Images/temp Blushon /mp_temp_blushon_obj_%d.png" % k, "compact", k, False)
    for k in variants(SKIN_TONES):
        add(vt + "skin tones/mp_body_%d.png" % k, "thumb_skin", k)
    add(mi + "temp Images/temp Blushon /mp_temp_blushon.png", "blush_tool")
    for m in variants(LIPS + GLITTER_LIPS):
        kind = "_glitter_%d" % (m - len(LIPS)) if m > len(LIPS) else "_%d" % m
        add(hi + "lipstick/mp_o_lips%s.png" % kind, "shelf_lipstick", m)
        add(mi + "temp Images/temp Lips /mp_temp_lips%s.png" % kind, "lipstick_tool", m)
    for k in (1, 2):
        add(mi + "temp Images/temp Lips /mp_temp_lipstick_cap_%d.png" % k, "lipstick_cap", k)
    add(hi + "skin eyes hair/mp_skin_shader.png", "skin_shader")
    add(hi + "skin eyes hair/mp_hair_brush.png", "hair_brush")
    add(hi + "skin eyes hair/mp_lenses.png", "lenses")
    add(hi + "eyeliner/mp_eye_liner_box.png", "shade_palette")
    add(hi + "eyeliner/mp_eye_liner_brush.png", "shade_brush")
    add(hi + "eye Liner/mp_liner_box.png", "liner_box")
    add(hi + "eye Liner/mp_liner_brush.png", "liner_brush")
    sb = mi + "screen_buttons/"
    for name, icon, pressed in (("beauty_closet", "closet", False), ("beauty_closet_hover", "closet", True),
                                ("beauty_make_up", "spa", False), ("beauty_make_up_hower", "spa", True),
                                ("beauty_back", "back", False), ("beauty_back_hover", "back", True),
                                ("beauty_volume", "volume", False), ("beauty_volume_hover", "volume", True),
                                ("beauty_volume_mute", "mute", False),
                                ("beauty_redo", "redo", False), ("beauty_redo_hover", "redo", True),
                                ("beauty_print", "print", False), ("beauty_print_hover", "print", True)):
        add(sb + name + ".png", "button", icon, pressed)
    return P
