"""The main menu: backdrop, logo, the girl, the glow and the three entry cards;
and the promotion pop-up's panel, backdrop and buttons."""

import math
import random

from . import faces, makeup, ui
from .draw import (PAL, Canvas, alpha, blob, darker, ellipse, glitter, hexc, lighter, lin, rad, rrect,
                   heart, soft_shadow, sparkle, star, text)

PINK = hexc("ff5fa2")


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


def girl():
    """The girl on the menu: the make-up face and hairstyle 1, in a dress."""
    w, h = 360, 820  # tall enough to reach the bottom edge from 0.4 h
    cv = Canvas(w, h)
    ctx = cv.ctx
    s = 0.6
    ctx.translate(w / 2 - 384 * s, 30 + 780 * s)
    ctx.scale(s, -s)
    # dress below the shoulders, down past the bottom of the picture
    ctx.move_to(384 - 200, 80)
    ctx.curve_to(384 - 260, -100, 384 - 330, -500, 384 - 360, -700)
    ctx.line_to(384 + 360, -700)
    ctx.curve_to(384 + 330, -500, 384 + 260, -100, 384 + 200, 80)
    ctx.close_path()
    ctx.set_source(lin(0, 80, 0, -700, [(0, hexc("ff8ac0")), (1, hexc("c0307a"))]))
    ctx.fill()
    faces.face_base(ctx, top=hexc("ff8ac0"), lashes=True)
    faces.draw_lips(ctx, makeup.LIPS[1], shine=0.6)
    faces.draw_cheeks(ctx, makeup.BLUSH[0], a=0.4)
    makeup.hair_drawing(ctx, 1)
    glitter(ctx, lambda: ctx.rectangle(0, -700, 768, 780), hexc("ff8ac0"), random.Random(4), count=60, big=10)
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
        from . import closet
        ctx.translate(w / 2, 150)
        ctx.scale(0.5, -0.5)
        ctx.translate(-384, -640)
        closet.body_parts(ctx)
        closet.upper_drawing(ctx, "gown", hexc("ff5fa2"))
        closet.hat_drawing(ctx, "tiara", PAL["gold"])
        closet.necklace_drawing(ctx, "heart", PAL["pink"])
        closet.purse_drawing(ctx, "heart", hexc("e0213b"))
        closet.shoe_drawing(ctx, "heel", hexc("e0213b"))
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
    return P
