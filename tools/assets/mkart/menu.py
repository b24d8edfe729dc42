"""The main menu: backdrop, logo, the girl, the glow and the three entry cards;
and the promotion pop-up's panel, backdrop and buttons."""

import math
import random

from . import faces, makeup, ui
from .geometry import FACE
from .draw import (PAL, Canvas, alpha, blob, darker, ellipse, glitter, hexc, lighter, lin, rad, rrect,
                   heart, soft_shadow, sparkle, star, text)

PINK = hexc("ff5fa2")
FACE_CX = FACE["cx"]


def background():
    w, h = 768, 1024
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, hexc("ff9ccc")), (0.5, hexc("ffc8e4")), (1, hexc("e8d0ff"))]))
    ctx.fill()
    ctx.save()  # light rays from the top
    ctx.translate(w / 2, 160)
    for k in range(18):
        ctx.rotate(2 * math.pi / 18)
        ctx.move_to(0, 0)
        ctx.line_to(-60, 1200)
        ctx.line_to(60, 1200)
        ctx.close_path()
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.fill()
    ctx.restore()
    rng = random.Random(31)
    for i in range(24):
        x, y, s = rng.uniform(0, w), rng.uniform(0, h), rng.uniform(18, 44)
        heart(ctx, x, y, s)
        ctx.set_source_rgba(1, 1, 1, rng.uniform(0.15, 0.35))
        ctx.fill()
    for i in range(40):
        sparkle(ctx, rng.uniform(0, w), rng.uniform(0, h), rng.uniform(3, 9), c=(1, 1, 1, 0.85))
    ctx.rectangle(0, h * 0.84, w, h * 0.16)
    ctx.set_source(lin(0, h * 0.84, 0, h, [(0, hexc("ffffff", 0.6)), (1, hexc("ffb0d8", 0.8))]))
    ctx.fill()
    return cv


def logo():
    w, h = 560, 220
    cv = Canvas(w, h)
    ctx = cv.ctx
    ribbon = lambda: rrect(ctx, 70, 132, 420, 70, 35)
    soft_shadow(ctx, ribbon, dy=4, spread=6)
    ribbon()
    ctx.set_source(lin(0, 132, 0, 202, [(0, hexc("c48cff")), (1, hexc("7b4fd6"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(4)
    ctx.stroke()
    grad = lin(0, 30, 0, 130, [(0, hexc("ffd6ea")), (0.45, hexc("ff5fa2")), (1, hexc("c81e6a"))])
    text(ctx, "Makeover", w / 2 + 3, 126, 90, c=(0.5, 0.1, 0.3, 0.35), outline=None)
    text(ctx, "Makeover", w / 2, 122, 90, c=grad, outline=(1, 1, 1, 1), olw=12)
    text(ctx, "Makeover", w / 2, 122, 90, c=grad, outline=hexc("a0185a"), olw=3)
    text(ctx, "SALON", w / 2, 186, 48, c=(1, 1, 1, 1), outline=hexc("5a2a8a"), olw=3)
    for x, y, r in ((30, 40, 14), (530, 30, 12), (510, 160, 10), (50, 170, 9), (300, 16, 8)):
        sparkle(ctx, x, y, r)
    heart(ctx, 36, 96, 34)
    ctx.set_source_rgba(*hexc("ff5fa2"))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(3)
    ctx.stroke()
    return cv


def glow():
    s = 220
    cv = Canvas(s, s)
    ctx = cv.ctx
    c = s / 2
    ctx.arc(c, c, c, 0, 2 * math.pi)
    ctx.set_source(rad(c, c, c, [(0, (1, 1, 0.95, 0.95)), (0.25, (1, 0.9, 0.95, 0.6)), (1, (1, 0.8, 0.9, 0))]))
    ctx.fill()
    ctx.save()
    ctx.translate(c, c)
    for k in range(12):
        ctx.rotate(math.pi / 6)
        ctx.move_to(0, 0)
        ctx.line_to(-6, c * (0.95 if k % 2 == 0 else 0.6))
        ctx.line_to(6, c * (0.95 if k % 2 == 0 else 0.6))
        ctx.close_path()
        ctx.set_source(rad(0, 0, c, [(0, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0))]))
        ctx.fill()
    ctx.restore()
    sparkle(ctx, c, c, 30, glow=False)
    return cv


# The girl's picture is centred at (0.8 W, 0.4 H) and scaled by W / 768, so the
# part below her centre must reach 0.4 H * 768 / W picture pixels to meet the
# bottom edge: 410 on 768 x 1024, 545 on 640 x 1136, 666 on a 2.17:1 phone.
# The canvas is tall enough for 2.2:1 and the dress runs past its bottom edge;
# the top half is mostly empty because the centre is fixed.
GIRL_W, GIRL_H = 420, 1360
GIRL_SCALE = 0.6
GIRL_CENTRE_Y = 146.7  # design y of the face drawing that sits at the picture's centre
DRESS = hexc("ff7ab8")


def _girl_body(ctx):
    """Neck, shoulders and arms of the menu girl, in the face's design units."""
    from .closet import _limb
    cx = FACE_CX
    skin, line = faces.SKIN, faces.SKIN_LINE

    def chest():
        w = 48
        ctx.move_to(cx - w, 330)
        ctx.curve_to(cx - w, 250, cx - w - 4, 200, cx - w - 10, 165)
        ctx.curve_to(cx - 150, 140, cx - 205, 120, cx - 222, 60)
        ctx.line_to(cx - 196, -80)
        ctx.line_to(cx + 196, -80)
        ctx.line_to(cx + 222, 60)
        ctx.curve_to(cx + 205, 120, cx + 150, 140, cx + w + 10, 165)
        ctx.curve_to(cx + w + 4, 200, cx + w, 250, cx + w, 330)
        ctx.close_path()

    chest()
    ctx.set_source(lin(0, 330, 0, 0, [(0, darker(skin, 0.12)), (0.35, skin), (1, lighter(skin, 0.1))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*line)
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, cx, 272, 56, 20)  # the chin's shadow on the neck
    ctx.set_source_rgba(*alpha(darker(skin, 0.3), 0.22))
    ctx.fill()
    ctx.set_source_rgba(*alpha(line, 0.6))
    ctx.set_line_width(2.5)
    for s in (-1, 1):  # collar bones
        ctx.move_to(cx + s * 30, 128)
        ctx.curve_to(cx + s * 70, 132, cx + s * 110, 126, cx + s * 140, 118)
        ctx.stroke()
    return [lambda s=s: _limb(ctx, [(cx + s * 198, 64), (cx + s * 226, -100), (cx + s * 234, -250),
                                    (cx + s * 214, -404)], 72, 42) for s in (-1, 1)]


def _girl_dress(ctx, arms):
    cx = FACE_CX
    skin, line = faces.SKIN, faces.SKIN_LINE
    waist = -250

    def skirt():
        ctx.move_to(cx - 128, waist + 10)
        ctx.curve_to(cx - 190, waist - 120, cx - 262, -620, cx - 300, -1200)
        ctx.line_to(cx + 300, -1200)
        ctx.curve_to(cx + 262, -620, cx + 190, waist - 120, cx + 128, waist + 10)
        ctx.close_path()

    def bodice():
        ctx.move_to(cx - 128, waist)
        ctx.curve_to(cx - 150, -120, cx - 190, -40, cx - 186, 40)
        ctx.curve_to(cx - 150, 80, cx - 80, 84, cx - 40, 52)   # sweetheart neckline
        ctx.curve_to(cx - 20, 36, cx + 20, 36, cx + 40, 52)
        ctx.curve_to(cx + 80, 84, cx + 150, 80, cx + 186, 40)
        ctx.curve_to(cx + 190, -40, cx + 150, -120, cx + 128, waist)
        ctx.close_path()

    skirt()
    ctx.set_source(lin(cx - 300, 0, cx + 300, 0, [(0, darker(DRESS, 0.22)), (0.3, DRESS), (0.55, lighter(DRESS, 0.2)),
                                                 (1, darker(DRESS, 0.25))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(DRESS, 0.45))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.save()  # soft folds fanning out from the waist
    skirt()
    ctx.clip()
    for k in range(-3, 4):
        ctx.move_to(cx + k * 36, waist)
        ctx.curve_to(cx + k * 50, -520, cx + k * 74, -800, cx + k * 96, -1200)
        ctx.set_source_rgba(*alpha(darker(DRESS, 0.3), 0.22))
        ctx.set_line_width(14)
        ctx.stroke()
        ctx.move_to(cx + k * 36 + 14, waist)
        ctx.curve_to(cx + k * 50 + 18, -520, cx + k * 74 + 20, -800, cx + k * 96 + 22, -1200)
        ctx.set_source_rgba(1, 1, 1, 0.16)
        ctx.set_line_width(8)
        ctx.stroke()
    ctx.restore()
    glitter(ctx, skirt, DRESS, random.Random(4), count=160, big=12, bounds=(cx - 300, -1000, cx + 300, waist))
    # straps, then the bodice over them
    for s in (-1, 1):
        ctx.move_to(cx + s * 150, 60)
        ctx.curve_to(cx + s * 156, 100, cx + s * 164, 124, cx + s * 172, 136)
        ctx.set_source_rgba(*darker(DRESS, 0.2))
        ctx.set_line_width(12)
        ctx.stroke()
    bodice()
    ctx.set_source(lin(0, 80, 0, waist, [(0, lighter(DRESS, 0.35)), (1, darker(DRESS, 0.1))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(DRESS, 0.45))
    ctx.set_line_width(3)
    ctx.stroke()
    ctx.move_to(cx, 40)  # a seam down the middle
    ctx.curve_to(cx - 4, -60, cx + 4, -160, cx, waist + 10)
    ctx.set_source_rgba(*alpha(darker(DRESS, 0.35), 0.5))
    ctx.set_line_width(2.5)
    ctx.stroke()
    glitter(ctx, bodice, DRESS, random.Random(5), count=40, big=8)
    # a sash with a bow at the waist
    sash = lambda: rrect(ctx, cx - 140, waist - 22, 280, 44, 20)
    blob(ctx, sash, hexc("c48cff"), lw=2.5)
    for s in (-1, 1):
        def loop(s=s):
            ctx.move_to(cx, waist)
            ctx.curve_to(cx + s * 60, waist + 56, cx + s * 96, waist + 20, cx + s * 80, waist - 6)
            ctx.curve_to(cx + s * 70, waist - 30, cx + s * 30, waist - 20, cx, waist)
            ctx.close_path()
        blob(ctx, loop, hexc("b07ae8"), lw=2.5)
        def tail(s=s):
            ctx.move_to(cx + s * 6, waist - 6)
            ctx.curve_to(cx + s * 30, waist - 60, cx + s * 40, waist - 110, cx + s * 56, waist - 150)
            ctx.line_to(cx + s * 30, waist - 140)
            ctx.curve_to(cx + s * 20, waist - 100, cx + s * 6, waist - 60, cx - s * 4, waist - 10)
            ctx.close_path()
        blob(ctx, tail, hexc("b07ae8"), lw=2.5, gloss=False)
    blob(ctx, lambda: ellipse(ctx, cx, waist, 22, 20), hexc("d8a8ff"), lw=2.5)
    # arms over the sides of the dress, hands resting on the skirt
    for k, arm in enumerate(arms):
        s = -1 if k == 0 else 1
        arm()
        ctx.set_source(lin(cx + s * 180, 0, cx + s * 260, 0, [(0, darker(skin, 0.06)), (0.5, skin),
                                                             (1, darker(skin, 0.1))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*line)
        ctx.set_line_width(3)
        ctx.stroke()
        ellipse(ctx, cx + s * 210, -428, 24, 33, s * 0.2)
        ctx.set_source(rad(cx + s * 206, -418, 36, [(0, lighter(skin, 0.1)), (1, darker(skin, 0.08))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*line)
        ctx.stroke()
    # a little heart pendant
    ctx.move_to(cx - 70, 150)
    ctx.curve_to(cx - 40, 100, cx + 40, 100, cx + 70, 150)
    ctx.set_source_rgba(*PAL["gold"])
    ctx.set_line_width(3)
    ctx.stroke()
    heart(ctx, cx, 104, 30)
    ctx.set_source(rad(cx - 4, 110, 20, [(0, lighter(PINK, 0.5)), (1, darker(PINK, 0.2))]))
    ctx.fill()
    sparkle(ctx, cx + 8, 112, 6, glow=False)


def girl():
    """The girl on the menu: the make-up face and hairstyle 1, in a long gown
    that runs on below the bottom of every screen shape."""
    cv = Canvas(GIRL_W, GIRL_H)
    ctx = cv.ctx
    s = GIRL_SCALE
    ctx.translate(GIRL_W / 2 - FACE_CX * s, GIRL_H / 2 + GIRL_CENTRE_Y * s)
    ctx.scale(s, -s)
    arms = _girl_body(ctx)
    _girl_dress(ctx, arms)
    faces.draw_ears(ctx)
    faces.draw_head(ctx)
    faces.draw_cheeks(ctx, makeup.BLUSH[0], a=0.4)
    faces.draw_nose(ctx)
    faces.draw_lips(ctx, makeup.LIPS[1], shine=0.6)
    faces.draw_eyes(ctx, lashes=True)
    faces.draw_brows(ctx)
    makeup.hair_drawing(ctx, 1)
    return cv


ENTRIES = {
    "spa": ("Spa", ui.THEMES["spa"]),
    "makeup": ("Make Up", ui.THEMES["makeup"]),
    "closet": ("Closet", ui.THEMES["closet"]),
}


def entry(kind):
    w, h = 316, 410
    cv = Canvas(w, h)
    ctx = cv.ctx
    title, c = ENTRIES[kind]
    card = lambda: rrect(ctx, 10, 10, w - 20, h - 20, 36)
    soft_shadow(ctx, card, dy=6, spread=10, a=0.3)
    card()
    ctx.set_source(lin(0, 0, 0, h, [(0, lighter(c, 0.7)), (1, lighter(c, 0.2))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(8)
    ctx.stroke_preserve()
    ctx.set_source_rgba(*darker(c, 0.2))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.save()
    rrect(ctx, 14, 14, w - 28, h - 28, 32)
    ctx.clip()
    ctx.rectangle(0, 0, w, h - 68)  # nothing of the art peeks out below the title band
    ctx.clip()
    ctx.arc(w / 2, 170, 130, 0, 2 * math.pi)
    ctx.set_source(rad(w / 2, 170, 130, [(0, (1, 1, 1, 0.95)), (1, (1, 1, 1, 0))]))
    ctx.fill()
    ctx.save()
    if kind == "spa":
        from . import spa
        ctx.translate(w / 2, 186)
        ctx.scale(0.4, -0.4)
        ctx.translate(-384, -500)
        faces.face_base(ctx, lashes=True)
        spa.towel_drawing(ctx)
        ctx.restore()
        ctx.save()
        slice_ = spa.cucumber_slice().surface
        for (ex, ey) in faces.FACE["eyes"]:
            ctx.save()
            ctx.translate(w / 2 + (ex - 384) * 0.4, 186 - (ey - 500) * 0.4)
            ctx.scale(0.42, 0.42)
            ctx.set_source_surface(slice_, -48, -32)
            ctx.paint()
            ctx.restore()
        for i, (x, y) in enumerate(((60, 270), (256, 260))):
            for k in range(6):
                ctx.arc(x + (k % 3) * 14 - 14, y - (k // 3) * 14, 10 - k, 0, 2 * math.pi)
                ctx.set_source(rad(x, y, 14, [(0, (1, 1, 1, 1)), (1, hexc("b8e8ff"))]))
                ctx.fill()
    elif kind == "makeup":
        ctx.translate(w / 2 - 70, 60)
        makeup._lipstick(ctx, makeup.LIPS[0], False, 64, 176)
        ctx.translate(90, 20)
        makeup._lipstick(ctx, makeup.GLITTER_LIPS[2], True, 64, 176, seed=3)
        ctx.restore()
        ctx.save()
        ctx.translate(w / 2 - 80, 200)
        ctx.scale(0.6, 0.6)
        ctx.set_source_surface(makeup.shade_palette().surface, 0, 0)
        ctx.paint()
    else:
        _closet_art(ctx, w, h)
    ctx.restore()
    ctx.restore()
    band = lambda: rrect(ctx, 30, h - 100, w - 60, 64, 32)
    band()
    ctx.set_source(lin(0, h - 100, 0, h - 36, [(0, lighter(c, 0.2)), (1, darker(c, 0.2))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.set_line_width(4)
    ctx.stroke()
    text(ctx, title, w / 2, h - 53, 40, outline=darker(c, 0.45), olw=3)
    for x, y, r in ((40, 40, 12), (w - 44, 60, 9), (w - 40, h - 130, 10)):
        sparkle(ctx, x, y, r)
    return cv


def _fit(ctx, box, x0, y0, x1, y1):
    """Maps a design box (y up) into the pixel rectangle (x0, y0)-(x1, y1),
    keeping proportions, centred across and standing on the bottom edge;
    returns the scale."""
    bx0, by0, bx1, by1 = box
    s = min((x1 - x0) / (bx1 - bx0), (y1 - y0) / (by1 - by0))
    ctx.translate((x0 + x1) / 2 - (bx0 + bx1) / 2 * s, y1 + by0 * s)
    ctx.scale(s, -s)
    return s


def _closet_art(ctx, w, h):
    """A dressed figure, head to shoes, in front of a rail of hanging clothes."""
    from . import closet
    from .draw import ink_box
    rail_y = 48
    ctx.move_to(26, rail_y)
    ctx.line_to(w - 26, rail_y)
    ctx.set_source_rgba(*hexc("9a7ac8"))
    ctx.set_line_width(6)
    ctx.stroke()
    for x in (26, w - 26):
        ctx.arc(x, rail_y, 6, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("9a7ac8"))
        ctx.fill()
    for hx, shape, c in ((66, "dress", hexc("4fd1d9")), (w - 66, "blouse", hexc("ffcc4d"))):
        ctx.arc(hx, rail_y + 8, 8, math.pi, 2.2 * math.pi)  # the hook over the rail
        ctx.move_to(hx, rail_y + 8)
        ctx.line_to(hx, rail_y + 18)
        ctx.set_source_rgba(*hexc("8a7aa8"))
        ctx.set_line_width(3)
        ctx.stroke()
        box = ink_box(closet.upper_drawing, shape, c)
        ctx.save()
        _fit(ctx, box, hx - 42, rail_y + 24, hx + 42, rail_y + 156)
        closet.upper_drawing(ctx, shape, c)
        ctx.restore()
        ctx.move_to(hx - 34, rail_y + 34)  # the hanger's shoulders over the garment
        ctx.line_to(hx, rail_y + 18)
        ctx.line_to(hx + 34, rail_y + 34)
        ctx.set_source_rgba(*hexc("8a7aa8"))
        ctx.set_line_width(4)
        ctx.stroke()
    ellipse(ctx, w / 2, h - 112, 86, 14)  # a rug under her feet
    ctx.set_source(rad(w / 2, h - 112, 86, [(0, hexc("ffd6ea")), (0.7, hexc("ffb0d8")), (1, hexc("ff9cc8", 0))]))
    ctx.fill()

    def dressed(c2):
        closet.body_parts(c2)
        closet.upper_drawing(c2, "gown", PINK)
        closet.hat_drawing(c2, "tiara", PAL["gold"])
        closet.necklace_drawing(c2, "heart", PAL["pink"])
        closet.purse_drawing(c2, "heart", hexc("e0213b"))
        closet.shoe_drawing(c2, "heel", hexc("e0213b"))

    ctx.save()
    _fit(ctx, ink_box(dressed), 60, 24, w - 60, h - 110)
    dressed(ctx)
    ctx.restore()


def volume(on):
    return ui.round_button("volume" if on else "mute", "menu", False, size=92, muted=not on)


def more_games():
    return ui.round_button("more", hexc("7b4fd6"), False, size=92)


# --- the promotion pop-up ---------------------------------------------------------------


def popup_backdrop():
    w, h = 768, 1024
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(rad(w / 2, h / 2, 700, [(0, (0.15, 0.05, 0.15, 0.45)), (1, (0.1, 0.02, 0.1, 0.7))]))
    ctx.fill()
    return cv


def popup_panel():
    w, h = 620, 420
    cv = Canvas(w, h)
    ctx = cv.ctx
    panel = lambda: rrect(ctx, 12, 12, w - 24, h - 24, 40)
    soft_shadow(ctx, panel, dy=6, spread=10, a=0.35)
    panel()
    ctx.set_source(lin(0, 0, 0, h, [(0, (1, 1, 1, 1)), (1, hexc("ffe8f4"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*PINK)
    ctx.set_line_width(6)
    ctx.stroke()
    rrect(ctx, 28, 28, w - 56, h - 56, 30)
    ctx.set_source_rgba(*alpha(PINK, 0.35))
    ctx.set_line_width(2)
    ctx.set_dash([8, 6])
    ctx.stroke()
    ctx.set_dash([])
    # a soft frame where the title's picture goes (0.1 W, 0.82 H)
    ctx.arc(0.1 * w, (1 - 0.82) * h, 44, 0, 2 * math.pi)
    ctx.set_source_rgba(*alpha(PINK, 0.15))
    ctx.fill()
    for x, y, r in ((w - 40, 40, 14), (w - 70, h - 40, 10), (40, h - 50, 9)):
        sparkle(ctx, x, y, r, c=PINK)
    return cv


def pill(label, c, pressed):
    w, h = 210, 76
    cv = Canvas(w, h)
    ctx = cv.ctx
    shape = lambda: rrect(ctx, 6, 6, w - 12, h - 12, (h - 12) / 2)
    if not pressed:
        soft_shadow(ctx, shape, dy=3, spread=4, a=0.3)
    shape()
    if pressed:
        ctx.set_source(lin(0, 6, 0, h - 6, [(0, darker(c, 0.25)), (1, lighter(c, 0.1))]))
    else:
        ctx.set_source(lin(0, 6, 0, h - 6, [(0, lighter(c, 0.4)), (1, darker(c, 0.1))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*((1, 1, 1, 1) if pressed else darker(c, 0.4)))
    ctx.set_line_width(4 if pressed else 3)
    ctx.stroke()
    text(ctx, label, w / 2, h / 2 + 12 + (2 if pressed else 0), 32,
         c=(1, 1, 1, 1) if not pressed else lighter(c, 0.85), outline=darker(c, 0.5), olw=2)
    return cv


def pictures():
    P = []
    add = lambda name, fn, *a: P.append((name, __name__, fn, a))
    add("main menu/main_bg_1.png", "background")
    add("main menu/main_logo.png", "logo")
    add("main menu/main_girl.png", "girl")
    add("main menu/main_glow_1.png", "glow")
    add("main menu/main_spa.png", "entry", "spa")
    add("main menu/main_makeup.png", "entry", "makeup")
    add("main menu/main_closet.png", "entry", "closet")
    add("main menu/main_volume_on.png", "volume", True)
    add("main menu/main_volume_off.png", "volume", False)
    add("main menu/main_more games.png", "more_games")
    add("cp_transparent_bg.png", "popup_backdrop")
    add("cp_popup_bg.png", "popup_panel")
    add("cp_ok_button.png", "pill", "OK", hexc("3cc48a"), False)
    add("cp_ok_button_hover.png", "pill", "OK", hexc("3cc48a"), True)
    add("cp_notnow_button.png", "pill", "Not now", PINK, False)
    add("cp_notnow_button_hover.png", "pill", "Not now", PINK, True)
    # the HTTP test scene's buttons, one colour a method
    for method, c in (("get", "3cc48a"), ("post", "4f8fe6"), ("put", "f0a040"),
                      ("delete", "e0506a")):
        add("http/http_%s.png" % method, "pill", method.upper(), hexc(c), False)
        add("http/http_%s_hover.png" % method, "pill", method.upper(), hexc(c), True)
    return P
