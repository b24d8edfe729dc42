"""The closet: the standing figure and every garment on one full-figure canvas
(so a garment is changed by swapping its layer's picture), their thumbnails,
the category buttons, the room, shelves and buttons.

Each series is a table of (shape, colour) below; a thumbnail is the garment
itself, framed on a tile."""

import math
import random

from . import faces, ui
from .draw import (PAL, Canvas, alpha, blob, darker, ellipse, glitter, hexc, lighter, lin, mix,
                   rad, rrect, smooth, soft_shadow, sparkle, star, heart)
from .draw import ink_box
from .geometry import FIG, FIGURE_AT, FIGURE_CANVAS, at

SKIN = PAL["skin"]
SKIN_LINE = hexc("d9957a")
HAIR = hexc("7a4a2a")
LILAC = hexc("a06ee6")

# where each slot's layer is placed by the closet (its canvas centre)
SLOT_AT = {"figure": FIGURE_AT, "cloth": FIGURE_AT, "shoes": FIGURE_AT, "necklace": FIGURE_AT,
           "earrings": at(0.5, 0.4005), "hat": at(0.5, 0.406), "glasses": FIGURE_AT,
           "purse": FIGURE_AT}

C = lambda s: hexc(s)
LOWER = [("trousers", C("4a78c8")), ("skirt", C("ff7eb6")), ("mini", C("2a1c34")), ("shorts", C("8fd0e8")),
         ("maxi", C("b48cf2")), ("pleated", C("e84a5a")), ("leggings", C("3a3a4a")), ("flare", C("f0c060"))]
UPPER = [("tee", C("ffffff")), ("blouse", C("ffc2d9")), ("tank", C("4fd1d9")), ("sweater", C("e8a040")),
         ("crop", C("ff5fa2")), ("dress", C("b48cf2")), ("jacket", C("3a5aa8")), ("gown", C("e84a8a")),
         ("tee", C("8fe3b0")), ("blouse", C("fff0a0")), ("tank", C("2a1c34")), ("sweater", C("a8d8f0")),
         ("crop", C("ffb080")), ("dress", C("4cb868")), ("jacket", C("c83a5a")), ("gown", C("6a8af0"))]
SHOES = [("sneaker", C("ff7eb6")), ("heel", C("e0213b")), ("boot", C("7a4a2a")), ("flat", C("ffcc4d")),
         ("sandal", C("b48cf2")), ("heel", C("2a1c34")), ("sneaker", C("4fd1d9")), ("boot", C("ffffff")),
         ("flat", C("8fe3b0"))]
NECKLACES = [("heart", C("ff5fa2")), ("pearls", C("fff8f0")), ("star", C("ffcc4d")), ("gem", C("4fd1d9")),
             ("choker", C("2a1c34")), ("flower", C("b48cf2"))]
EARRINGS = [("hoop", C("ffcc4d")), ("drop", C("4fd1d9")), ("stud", C("ff5fa2")), ("heart", C("e0213b")),
            ("star", C("fff0a0")), ("pearl", C("fff8f0"))]
HATS = [("bow", C("ff5fa2")), ("tiara", C("ffcc4d")), ("sunhat", C("f5deb0")), ("beret", C("e0213b")),
        ("flowers", C("b48cf2"))]
GLASSES = [("round", C("2a1c34")), ("heart", C("ff5fa2")), ("cat", C("e0213b")), ("star", C("ffcc4d")),
           ("aviator", C("c8a050")), ("square", C("4a78c8")), ("round", C("b48cf2"))]
PURSES = [("tote", C("ff7eb6")), ("clutch", C("ffcc4d")), ("shoulder", C("7a4a2a")), ("heart", C("e0213b")),
          ("round", C("4fd1d9")), ("tote", C("b48cf2")), ("clutch", C("2a1c34")), ("shoulder", C("8fe3b0"))]


def outline_fill(ctx, path, c, lw=2.5, top=None, bottom=None):
    path()
    x0, y0, x1, y1 = ctx.fill_extents()
    t, b = (y1, y0) if top is None else (top, bottom)
    ctx.set_source(lin(0, t, 0, b, [(0, lighter(c, 0.3)), (0.6, c), (1, darker(c, 0.18))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(c, 0.45))
    ctx.set_line_width(lw)
    ctx.stroke()


# --- the figure ----------------------------------------------------------------------


def _limb(ctx, pts, w0, w1):
    """A tapered limb along a polyline, as one closed shape."""
    left, right = [], []
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        a = pts[min(i + 1, n - 1)]
        b = pts[max(i - 1, 0)]
        dx, dy = a[0] - b[0], a[1] - b[1]
        L = math.hypot(dx, dy) or 1
        w = w0 + (w1 - w0) * i / (n - 1)
        nx, ny = -dy / L * w / 2, dx / L * w / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    smooth(ctx, left + list(reversed(right)), closed=True, tension=0.4)


def body_parts(ctx, head=True, tone=1):
    cx = FIG["cx"]
    skin = faces.tone_skin(tone)
    skin_fill = lambda path: outline_fill(ctx, path, skin, 2.5)
    for s in (-1, 1):  # arms
        skin_fill(lambda s=s: _limb(ctx, [(cx + s * 70, 800), (cx + s * 88, 700), (cx + s * 96, 640),
                                         (FIG["hands"][0 if s < 0 else 1][0], 590)], 26, 16))
        hx, hy = FIG["hands"][0 if s < 0 else 1]
        skin_fill(lambda hx=hx, hy=hy: ellipse(ctx, hx, hy - 8, 11, 16))
    for i, lx in enumerate(FIG["legs_x"]):  # legs
        s = -1 if i == 0 else 1
        skin_fill(lambda lx=lx, s=s: _limb(ctx, [(lx, 600), (lx + s * 2, FIG["knee"]), (lx + s * 4, FIG["ankle"])], 40, 18))
        skin_fill(lambda lx=lx, s=s: ellipse(ctx, lx + s * 10, FIG["foot"] + 8, 20, 9))
    # torso
    def torso():
        ctx.move_to(cx - 78, 806)
        ctx.curve_to(cx - 60, 720, cx - 40, 680, cx - 44, 640)
        ctx.curve_to(cx - 56, 620, cx - 62, 600, cx - 60, 585)
        ctx.line_to(cx + 60, 585)
        ctx.curve_to(cx + 62, 600, cx + 56, 620, cx + 44, 640)
        ctx.curve_to(cx + 40, 680, cx + 60, 720, cx + 78, 806)
        ctx.curve_to(cx + 40, 820, cx - 40, 820, cx - 78, 806)
        ctx.close_path()
    skin_fill(torso)
    # Without a head the neck stops short: the pasted face brings its own neck
    # and chin, which the figure (drawn over it) must not cover.
    skin_fill(lambda: rrect(ctx, cx - 13, 800, 26, 56 if head else 30, 10))
    # camisole and shorts underneath everything
    outline_fill(ctx, lambda: (rrect(ctx, cx - 52, 650, 104, 130, 24)), hexc("fff0f6"))
    outline_fill(ctx, lambda: (rrect(ctx, cx - 60, 540, 120, 60, 16)), hexc("fff0f6"))
    if head:
        draw_head(ctx, tone)


def draw_head(ctx, tone=1):
    skin = faces.tone_skin(tone)
    cx = FIG["cx"]
    hx, hy = FIG["head"]
    # ponytail behind
    outline_fill(ctx, lambda: (ctx.move_to(hx + 30, hy + 50), ctx.curve_to(hx + 110, hy + 40, hx + 90, hy - 70,
                                                                      hx + 70, hy - 110),
                               ctx.curve_to(hx + 60, hy - 80, hx + 70, hy - 10, hx + 20, hy + 20), ctx.close_path()), HAIR)
    for ex, ey in FIG["ears"]:
        outline_fill(ctx, lambda ex=ex, ey=ey: ellipse(ctx, ex, ey, 9, 15), skin)
    outline_fill(ctx, lambda: ellipse(ctx, hx, hy, FIG["head_rx"], FIG["head_ry"]), skin)
    for (ex, ey) in FIG["eyes"]:
        ellipse(ctx, ex, ey, 8, 6)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        ctx.arc(ex, ey, 4.5, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("4a78c8"))
        ctx.fill()
        ctx.arc(ex - 1.5, ey + 1.5, 1.5, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
        ctx.move_to(ex - 9, ey + 3)
        ctx.curve_to(ex - 4, ey + 9, ex + 4, ey + 9, ex + 9, ey + 3)
        ctx.set_source_rgba(*hexc("3a2030"))
        ctx.set_line_width(2.2)
        ctx.stroke()
        ctx.move_to(ex - 9, ey + 15)
        ctx.curve_to(ex - 3, ey + 19, ex + 3, ey + 19, ex + 9, ey + 15)
        ctx.set_source_rgba(*hexc("7a4a34"))
        ctx.set_line_width(2.5)
        ctx.stroke()
    for ex, ey in FIG["eyes"]:
        ctx.set_source(rad(ex, ey - 16, 12, [(0, hexc("ff9fb0", 0.5)), (1, hexc("ff9fb0", 0))]))
        ctx.arc(ex, ey - 16, 12, 0, 2 * math.pi)
        ctx.fill()
    mx, my = FIG["mouth"]
    ctx.move_to(mx - 11, my + 2)
    ctx.curve_to(mx - 4, my - 6, mx + 4, my - 6, mx + 11, my + 2)
    ctx.set_source_rgba(*hexc("e05a7a"))
    ctx.set_line_width(3.5)
    ctx.stroke()
    # hair cap with a fringe
    outline_fill(ctx, lambda: (ctx.move_to(hx - 54, hy - 10), ctx.curve_to(hx - 62, hy + 60, hx - 20, hy + 72, hx, hy + 70),
                               ctx.curve_to(hx + 30, hy + 72, hx + 62, hy + 60, hx + 54, hy - 10),
                               ctx.curve_to(hx + 46, hy + 30, hx + 20, hy + 42, hx - 4, hy + 34),
                               ctx.curve_to(hx - 24, hy + 40, hx - 44, hy + 30, hx - 54, hy - 10), ctx.close_path()), HAIR)


def figure_canvas(slot="figure"):
    return Canvas(*FIGURE_CANVAS, centre=SLOT_AT[slot])


def figure(tone=1):
    cv = figure_canvas()
    body_parts(cv.ctx, tone=tone)
    return cv


def figure_faceless(tone=1):
    """The figure for a pasted face picture: the head is left out."""
    cv = figure_canvas()
    body_parts(cv.ctx, head=False, tone=tone)
    return cv


# --- garments --------------------------------------------------------------------------


def lower_drawing(ctx, shape, c):
    cx = FIG["cx"]
    top = 610
    if shape in ("trousers", "leggings", "flare", "shorts"):
        bottom = {"trousers": 310, "leggings": 320, "flare": 300, "shorts": 500}[shape]
        hem = {"trousers": 26, "leggings": 20, "flare": 40, "shorts": 34}[shape]
        for s in (-1, 1):
            lx = FIG["legs_x"][0 if s < 0 else 1]
            def leg(s=s, lx=lx):
                ctx.move_to(cx + s * 2, top - 20)
                ctx.line_to(cx + s * 62, top)
                ctx.curve_to(lx + s * 28, 500, lx + s * (hem * 0.6 + 4), 420, lx + s * (hem * 0.5 + 4), bottom)
                ctx.line_to(lx - s * (hem * 0.5 - 2), bottom)
                ctx.curve_to(lx - s * 14, 420, cx + s * 6, 520, cx + s * 2, top - 60)
                ctx.close_path()
            outline_fill(ctx, leg, c)
        outline_fill(ctx, lambda: rrect(ctx, cx - 62, top - 10, 124, 28, 8), darker(c, 0.1))
        if shape == "trousers":
            ctx.set_source_rgba(*alpha(lighter(c, 0.5), 0.7))
            ctx.set_line_width(2)
            ctx.set_dash([5, 4])
            for s in (-1, 1):
                ctx.move_to(FIG["legs_x"][0 if s < 0 else 1] + s * 8, 580)
                ctx.line_to(FIG["legs_x"][0 if s < 0 else 1] + s * 10, 330)
                ctx.stroke()
            ctx.set_dash([])
    else:
        bottom = {"skirt": 430, "mini": 520, "maxi": 300, "pleated": 450}[shape]
        flare = {"skirt": 120, "mini": 84, "maxi": 130, "pleated": 110}[shape]

        def sk():
            ctx.move_to(cx - 62, top)
            ctx.curve_to(cx - 70, top - 60, cx - flare, bottom + 60, cx - flare, bottom)
            ctx.curve_to(cx - flare / 2, bottom - 14, cx + flare / 2, bottom - 14, cx + flare, bottom)
            ctx.curve_to(cx + flare, bottom + 60, cx + 70, top - 60, cx + 62, top)
            ctx.close_path()
        outline_fill(ctx, sk, c)
        if shape == "pleated":
            ctx.set_source_rgba(*alpha(darker(c, 0.35), 0.8))
            ctx.set_line_width(2)
            for k in range(-4, 5):
                ctx.move_to(cx + k * 12, top - 10)
                ctx.line_to(cx + k * flare / 4.4, bottom - 6)
                ctx.stroke()
        if shape == "maxi":
            for k in range(8):
                heart(ctx, cx - 80 + k * 22, 360 + (k % 2) * 40, 16)
                ctx.set_source_rgba(*alpha(lighter(c, 0.6), 0.8))
                ctx.fill()
        outline_fill(ctx, lambda: rrect(ctx, cx - 62, top - 10, 124, 24, 8), darker(c, 0.15))


def upper_drawing(ctx, shape, c):
    cx = FIG["cx"]
    sleeves = {"tee": 60, "blouse": 70, "tank": 0, "sweater": 210, "crop": 40, "dress": 0, "jacket": 210,
               "gown": 0}[shape]
    bottom = {"tee": 590, "blouse": 585, "tank": 600, "sweater": 570, "crop": 680, "dress": 440,
              "jacket": 560, "gown": 300}[shape]
    flare = {"dress": 110, "gown": 150}.get(shape, 62)
    if sleeves:
        for s in (-1, 1):
            hx = FIG["hands"][0 if s < 0 else 1][0]
            pts = [(cx + s * 66, 802), (cx + s * 86, 720), (cx + s * 94, 650), (hx, 600)]
            n = 1 + int(sleeves / 70)
            outline_fill(ctx, lambda pts=pts, n=n: _limb(ctx, pts[: n + 1] if n < 3 else pts, 40, 30), c)

    def body():
        strap = 26 if shape in ("tank", "dress", "gown") else 80
        ctx.move_to(cx - strap, 812)
        ctx.curve_to(cx - 20, 790, cx + 20, 790, cx + strap, 812)
        ctx.curve_to(cx + 74, 780, cx + 60, 720, cx + 50, 650)
        if bottom < 600:
            ctx.curve_to(cx + 60, 610, cx + flare, bottom + 80, cx + flare, bottom)
            ctx.curve_to(cx + flare / 2, bottom - 12, cx - flare / 2, bottom - 12, cx - flare, bottom)
            ctx.curve_to(cx - flare, bottom + 80, cx - 60, 610, cx - 50, 650)
        else:
            ctx.curve_to(cx + 52, 640, cx + 56, bottom + 10, cx + 56, bottom)
            ctx.curve_to(cx + 20, bottom - 6, cx - 20, bottom - 6, cx - 56, bottom)
            ctx.curve_to(cx - 56, bottom + 10, cx - 52, 640, cx - 50, 650)
        ctx.curve_to(cx - 60, 720, cx - 74, 780, cx - strap, 812)
        ctx.close_path()
    outline_fill(ctx, body, c)
    if shape in ("tank", "dress", "gown"):
        for s in (-1, 1):
            ctx.move_to(cx + s * 30, 808)
            ctx.line_to(cx + s * 56, 808)
            ctx.set_source_rgba(*darker(c, 0.2))
            ctx.set_line_width(6)
            ctx.stroke()
    if shape == "jacket":
        ctx.move_to(cx, 790)
        ctx.line_to(cx, bottom + 4)
        ctx.set_source_rgba(*darker(c, 0.45))
        ctx.set_line_width(2.5)
        ctx.stroke()
        for y in (740, 690, 640):
            ctx.arc(cx + 8, y, 4, 0, 2 * math.pi)
            ctx.set_source_rgba(*PAL["gold"])
            ctx.fill()
    if shape in ("dress", "gown"):
        outline_fill(ctx, lambda: rrect(ctx, cx - 52, 636, 104, 16, 6), lighter(c, 0.45))
        sparkle(ctx, cx + 40, 500, 8, glow=False)
        if shape == "gown":
            glitter(ctx, body, c, random.Random(int(c[0] * 100)), count=50, big=6)
    if shape == "tee" or shape == "crop":
        heart(ctx, cx, 730, 34)
        ctx.set_source_rgba(*alpha(PAL["rose"] if c[0] > 0.9 and c[1] > 0.9 else lighter(c, 0.6), 0.9))
        ctx.fill()
    if shape == "blouse":
        for y in (770, 730, 690, 650):
            ctx.arc(cx, y, 3.5, 0, 2 * math.pi)
            ctx.set_source_rgba(*darker(c, 0.3))
            ctx.fill()
        ctx.move_to(cx - 30, 812)
        ctx.line_to(cx, 780)
        ctx.line_to(cx + 30, 812)
        ctx.set_source_rgba(*darker(c, 0.3))
        ctx.set_line_width(2)
        ctx.stroke()
    if shape == "sweater":
        ctx.set_source_rgba(*alpha(darker(c, 0.2), 0.6))
        ctx.set_line_width(2)
        for y in range(600, 790, 20):
            ctx.move_to(cx - 44, y)
            ctx.line_to(cx + 44, y)
            ctx.stroke()


def shoe_drawing(ctx, shape, c):
    for i, lx in enumerate(FIG["legs_x"]):
        s = -1 if i == 0 else 1
        fx, fy = lx + s * 10, FIG["foot"] + 8
        if shape == "boot":
            outline_fill(ctx, lambda lx=lx, s=s: _limb(ctx, [(lx + s * 3, 380), (lx + s * 4, FIG["ankle"])], 30, 26), c)
        if shape == "heel":
            ctx.move_to(fx - s * 14, fy - 4)
            ctx.line_to(fx - s * 16, fy - 26)
            ctx.set_source_rgba(*darker(c, 0.3))
            ctx.set_line_width(5)
            ctx.stroke()
        h = {"sneaker": 14, "heel": 11, "boot": 13, "flat": 9, "sandal": 8}[shape]
        outline_fill(ctx, lambda fx=fx, fy=fy: rrect(ctx, fx - 22, fy - h, 44, h * 1.9, h), c)
        if shape == "sneaker":
            ctx.rectangle(fx - 22, fy - h, 44, 6)
            ctx.set_source_rgba(1, 1, 1, 1)
            ctx.fill()
            for k in range(3):
                ctx.move_to(fx - 8 + k * 6, fy + 10)
                ctx.line_to(fx - 4 + k * 6, fy + 4)
                ctx.set_source_rgba(1, 1, 1, 0.9)
                ctx.set_line_width(2)
                ctx.stroke()
        if shape == "sandal":
            for k in (-1, 1):
                ctx.move_to(fx - 18, fy + 4 + k * 5)
                ctx.line_to(fx + 18, fy + 4 - k * 5)
                ctx.set_source_rgba(*c)
                ctx.set_line_width(4)
                ctx.stroke()
        if shape == "flat":
            heart(ctx, fx + s * 8, fy + 4, 10)
            ctx.set_source_rgba(*lighter(c, 0.6))
            ctx.fill()


def necklace_drawing(ctx, shape, c):
    cx = FIG["cx"]
    if shape == "choker":
        ctx.move_to(cx - 14, 832)
        ctx.curve_to(cx - 6, 826, cx + 6, 826, cx + 14, 832)
        ctx.set_source_rgba(*c)
        ctx.set_line_width(7)
        ctx.stroke()
        ctx.arc(cx, 826, 5, 0, 2 * math.pi)
        ctx.set_source_rgba(*PAL["pink"])
        ctx.fill()
        return
    ctx.move_to(cx - 20, 818)
    ctx.curve_to(cx - 18, 770, cx + 18, 770, cx + 20, 818)
    ctx.set_source_rgba(*(hexc("ffcc4d") if shape != "pearls" else c))
    ctx.set_line_width(2.5 if shape != "pearls" else 0.1)
    ctx.stroke()
    if shape == "pearls":
        for k in range(15):
            t = k / 14
            x = cx - 20 + 40 * t
            y = 818 - 36 * math.sin(math.pi * t)
            ctx.arc(x, y, 4, 0, 2 * math.pi)
            ctx.set_source(rad(x - 1, y + 1, 4, [(0, (1, 1, 1, 1)), (1, hexc("d8c8c0"))]))
            ctx.fill()
        return
    px, py = cx, 778
    if shape == "heart":
        heart(ctx, px, py - 2, 22)
    elif shape == "star":
        star(ctx, px, py - 4, 12, 5)
    elif shape == "gem":
        ctx.move_to(px, py + 8)
        ctx.line_to(px + 9, py)
        ctx.line_to(px, py - 14)
        ctx.line_to(px - 9, py)
        ctx.close_path()
    else:
        for k in range(5):
            a = k * 2 * math.pi / 5
            ctx.arc(px + 6 * math.cos(a), py - 4 + 6 * math.sin(a), 5, 0, 2 * math.pi)
    ctx.set_source(rad(px - 3, py, 14, [(0, lighter(c, 0.5)), (1, darker(c, 0.2))]))
    ctx.fill()
    sparkle(ctx, px + 6, py + 4, 4, glow=False)


def earring_drawing(ctx, shape, c):
    for i, (ex, ey) in enumerate(FIG["ears"]):
        x, y = ex, ey - 12
        if shape == "hoop":
            ctx.arc(x, y - 10, 10, 0, 2 * math.pi)
            ctx.set_source_rgba(*c)
            ctx.set_line_width(3)
            ctx.stroke()
        elif shape == "drop":
            ctx.move_to(x, y)
            ctx.line_to(x, y - 8)
            ctx.set_source_rgba(*PAL["gold"])
            ctx.set_line_width(2)
            ctx.stroke()
            ellipse(ctx, x, y - 16, 5, 9)
            ctx.set_source(rad(x - 2, y - 14, 9, [(0, lighter(c, 0.5)), (1, darker(c, 0.2))]))
            ctx.fill()
        elif shape == "heart":
            heart(ctx, x, y - 8, 14)
            ctx.set_source_rgba(*c)
            ctx.fill()
        elif shape == "star":
            star(ctx, x, y - 6, 8, 3.5)
            ctx.set_source_rgba(*c)
            ctx.fill_preserve()
            ctx.set_source_rgba(*darker(c, 0.4))
            ctx.set_line_width(1.2)
            ctx.stroke()
        else:
            ctx.arc(x, y - 2, 5 if shape == "stud" else 6, 0, 2 * math.pi)
            ctx.set_source(rad(x - 1.5, y - 0.5, 6, [(0, lighter(c, 0.6)), (1, darker(c, 0.15))]))
            ctx.fill()
        sparkle(ctx, x + 4, y - 2, 3, glow=False)


def hat_drawing(ctx, shape, c):
    hx, hy = FIG["head"]
    top = hy + FIG["head_ry"]
    if shape == "bow":
        for s in (-1, 1):
            outline_fill(ctx, lambda s=s: (ctx.move_to(hx + 30, top - 6),
                                           ctx.curve_to(hx + 30 + s * 34, top + 26, hx + 30 + s * 40, top - 30,
                                                        hx + 30, top - 6), ctx.close_path()), c)
        outline_fill(ctx, lambda: ctx.arc(hx + 30, top - 6, 8, 0, 2 * math.pi), darker(c, 0.1))
    elif shape == "tiara":
        ctx.move_to(hx - 40, top - 8)
        for k in range(9):
            x = hx - 40 + k * 10
            ctx.line_to(x + 5, top + (18 if k % 2 == 0 else 8) + (10 if k == 4 else 0))
            ctx.line_to(x + 10, top - 4)
        ctx.line_to(hx + 50, top - 12)
        ctx.curve_to(hx + 20, top - 2, hx - 20, top - 2, hx - 40, top - 8)
        ctx.close_path()
        ctx.set_source(lin(0, top + 30, 0, top - 10, [(0, hexc("fff0a0")), (1, hexc("d8a020"))]))
        ctx.fill()
        ctx.arc(hx + 5, top + 14, 4, 0, 2 * math.pi)
        ctx.set_source_rgba(*PAL["pink"])
        ctx.fill()
        sparkle(ctx, hx + 5, top + 30, 6, glow=False)
    elif shape == "sunhat":
        outline_fill(ctx, lambda: ellipse(ctx, hx, top - 14, 96, 18), c)
        outline_fill(ctx, lambda: (ctx.move_to(hx - 48, top - 12), ctx.curve_to(hx - 50, top + 50, hx + 50, top + 50,
                                                                           hx + 48, top - 12), ctx.close_path()), c)
        ctx.rectangle(hx - 48, top - 4, 96, 12)
        ctx.set_source_rgba(*PAL["pink"])
        ctx.fill()
    elif shape == "beret":
        outline_fill(ctx, lambda: ellipse(ctx, hx + 10, top + 6, 62, 26, 0.15), c)
        ctx.arc(hx + 14, top + 34, 5, 0, 2 * math.pi)
        ctx.set_source_rgba(*darker(c, 0.3))
        ctx.fill()
    else:
        for k in range(7):
            a = math.pi * (0.1 + 0.8 * k / 6)
            x, y = hx - 52 * math.cos(a), hy + 48 * math.sin(a) + 8
            for j in range(5):
                b = j * 2 * math.pi / 5
                ctx.arc(x + 5 * math.cos(b), y + 5 * math.sin(b), 5, 0, 2 * math.pi)
            ctx.set_source_rgba(*(c if k % 2 == 0 else PAL["pink"]))
            ctx.fill()
            ctx.arc(x, y, 3, 0, 2 * math.pi)
            ctx.set_source_rgba(*PAL["gold"])
            ctx.fill()


def glasses_drawing(ctx, shape, c):
    ex = [e[0] for e in FIG["eyes"]]
    ey = FIG["eyes"][0][1]
    ctx.set_line_width(3)
    for x in ex:
        if shape in ("round",):
            ctx.arc(x, ey, 13, 0, 2 * math.pi)
        elif shape == "heart":
            heart(ctx, x, ey - 1, 30)
        elif shape == "cat":
            ctx.move_to(x - 14, ey + 6)
            ctx.curve_to(x - 10, ey + 10, x + 12, ey + 10, x + 16, ey + 8)
            ctx.curve_to(x + 14, ey - 12, x - 12, ey - 12, x - 14, ey + 6)
            ctx.close_path()
        elif shape == "star":
            star(ctx, x, ey, 17, 9)
        elif shape == "aviator":
            ctx.move_to(x - 14, ey + 8)
            ctx.line_to(x + 14, ey + 8)
            ctx.curve_to(x + 16, ey - 14, x - 16, ey - 14, x - 14, ey + 8)
            ctx.close_path()
        else:
            rrect(ctx, x - 14, ey - 10, 28, 20, 4)
        ctx.set_source_rgba(*alpha(lighter(c, 0.5) if shape != "aviator" else hexc("6a4a2a"), 0.45))
        ctx.fill_preserve()
        ctx.set_source_rgba(*c)
        ctx.stroke()
    ctx.move_to(ex[0] + 12, ey + 3)
    ctx.curve_to(ex[0] + 16, ey + 7, ex[1] - 16, ey + 7, ex[1] - 12, ey + 3)
    ctx.set_source_rgba(*c)
    ctx.stroke()
    for s, x in ((-1, ex[0]), (1, ex[1])):
        ctx.move_to(x + s * 14, ey + 4)
        ctx.line_to(x + s * 30, ey + 6)
        ctx.stroke()
    ellipse(ctx, ex[0] - 4, ey + 4, 5, 2.5, -0.5)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()


def purse_drawing(ctx, shape, c, worn=True):
    """worn: the shoulder bag's strap runs up to the figure's shoulder; off the
    figure (thumbnails) it loops over the bag instead."""
    hx, hy = FIG["hands"][1]
    if shape == "shoulder":
        if worn:
            ctx.move_to(FIG["cx"] - 60, 800)
            ctx.line_to(hx + 14, 560)
        else:
            ctx.move_to(hx - 4, 550)
            ctx.curve_to(hx - 4, 640, hx + 36, 640, hx + 36, 550)
        ctx.set_source_rgba(*darker(c, 0.3))
        ctx.set_line_width(5)
        ctx.stroke()
        outline_fill(ctx, lambda: rrect(ctx, hx - 12, 500, 64, 56, 12), c)
        outline_fill(ctx, lambda: rrect(ctx, hx - 12, 530, 64, 26, 10), darker(c, 0.15))
    elif shape == "clutch":
        outline_fill(ctx, lambda: rrect(ctx, hx - 10, 560, 60, 34, 10), c)
        ctx.move_to(hx - 10, 584)
        ctx.line_to(hx + 20, 572)
        ctx.line_to(hx + 50, 584)
        ctx.set_source_rgba(*darker(c, 0.4))
        ctx.set_line_width(2)
        ctx.stroke()
        sparkle(ctx, hx + 20, 572, 5, glow=False)
    else:
        ctx.arc(hx + 4, 560, 16, 0, math.pi)
        ctx.set_source_rgba(*darker(c, 0.35))
        ctx.set_line_width(4)
        ctx.stroke()
        if shape == "tote":
            outline_fill(ctx, lambda: (ctx.move_to(hx - 26, 556), ctx.line_to(hx + 34, 556), ctx.line_to(hx + 42, 490),
                                       ctx.line_to(hx - 34, 490), ctx.close_path()), c)
            heart(ctx, hx + 4, 520, 20)
            ctx.set_source_rgba(*lighter(c, 0.6))
            ctx.fill()
        elif shape == "heart":
            heart(ctx, hx + 4, 522, 66)
            ctx.set_source(lin(0, 560, 0, 490, [(0, lighter(c, 0.35)), (1, darker(c, 0.15))]))
            ctx.fill_preserve()
            ctx.set_source_rgba(*darker(c, 0.45))
            ctx.set_line_width(2.5)
            ctx.stroke()
        else:
            outline_fill(ctx, lambda: ctx.arc(hx + 4, 526, 30, 0, 2 * math.pi), c)
            ctx.arc(hx + 4, 526, 18, 0, 2 * math.pi)
            ctx.set_source_rgba(*alpha(lighter(c, 0.6), 0.8))
            ctx.set_line_width(3)
            ctx.stroke()


# --- thumbnails and category buttons ------------------------------------------------------

def _pair(drawing, gap):
    """A drawing of a left and right item (earrings) with the two pulled
    together to gap design units between their middles, for a thumbnail."""
    def draw(ctx, *args):
        ex = [e[0] for e in FIG["ears"]]
        shift = (ex[1] - ex[0] - gap) / 2
        for s, (x0, x1) in ((1, (0, FIG["cx"])), (-1, (FIG["cx"], 768))):
            ctx.save()
            ctx.translate(s * shift, 0)
            ctx.rectangle(x0, -2000, x1 - x0, 4000)
            ctx.clip()
            drawing(ctx, *args)
            ctx.restore()
    return draw


def framed(drawing, args, w, h, slot_at=FIGURE_AT, pad=10, theme=LILAC, max_scale=2.2, card=None):
    """The item drawn on a tile, scaled to fill it (up to max_scale) and centred
    on what it actually paints, so nothing runs off the tile. card is the
    tile's box (x, y from the top, width, height) on a w x h picture; by
    default the tile fills the picture less a margin for its shadow."""
    cv = Canvas(w, h)
    ctx = cv.ctx
    cx, cy, cw, ch = card or (4, 3, w - 8, h - 10)
    ui.tile(ctx, cx, cy, cw, ch, theme)
    shift = slot_at[1] - FIGURE_AT[1]  # the layer's placement shifts its drawing; keep it here

    def shifted(c2):
        c2.translate(0, shift)
        drawing(c2, *args)

    x0, y0, x1, y1 = ink_box(shifted)
    tw, th = cw - 2 * pad, ch - 2 * pad
    s = min(tw / (x1 - x0), th / (y1 - y0), max_scale)
    ctx.save()
    ctx.translate(cx + cw / 2 - (x0 + x1) / 2 * s, cy + (ch + 3) / 2 + (y0 + y1) / 2 * s)
    ctx.scale(s, -s)
    shifted(ctx)
    ctx.restore()
    return cv


# each category's drawing and variants; its layers, thumbnails and count follow
ITEMS = {"shoes": (shoe_drawing, SHOES), "necklace": (necklace_drawing, NECKLACES),
         "glasses": (glasses_drawing, GLASSES), "earrings": (earring_drawing, EARRINGS),
         "hat": (hat_drawing, HATS), "purse": (purse_drawing, PURSES)}


def count(cat):
    return len(LOWER) + len(UPPER) if cat == "cloth" else len(ITEMS[cat][1])


def item(cat, n):
    """The drawing and its arguments of a category's n-th variant (from 1); the
    clothes run through the lower garments, then the upper ones."""
    if cat == "cloth":
        return (lower_drawing, LOWER[n - 1]) if n <= len(LOWER) else (upper_drawing, UPPER[n - 1 - len(LOWER)])
    drawing, table = ITEMS[cat]
    return drawing, table[n - 1]


def overlay(cat, n):
    """The layer the closet lays over the figure for a category's n-th variant."""
    cv = figure_canvas(cat)
    drawing, args = item(cat, n)
    drawing(cv.ctx, *args)
    return cv


# Each thumbnail stands at the bottom left of its item shelf cell, moved by the
# category's offset; the shelf shows its cells from its left edge. So a card
# sits on its picture where it stays inside its cell and in view: the hair
# props and purses move 20 units left and the glasses 10, so their cards
# start that far into the picture. Where a category opens with its first cell
# partly above the shelf's top (necklaces, glasses, earrings, purses), the
# cards sit low or high enough in their cells that the top edge passes
# between cards, on the design screen and on the tall one (where cells are
# taller for the same card).
THUMB = {  # picture size, the tile's padding and the tile's box (x, y from the top, w, h)
    "shoes": (130, 140, 10, None), "cloth": (124, 176, 10, None),
    "necklace": (124, 80, 12, (4, 3, 116, 70)),
    "glasses": (134, 100, 9, (14, 3, 116, 62)),
    "earrings": (124, 100, 7, (4, 3, 116, 48)),
    "hat": (126, 80, 10, (24, 3, 98, 70)),
    "purse": (120, 70, 5, (24, 3, 92, 62))}


def thumb(cat, n):
    w, h, pad, card = THUMB[cat]
    drawing, args = item(cat, n)
    if cat == "earrings":  # the pair pulled together to fit the tile
        drawing = _pair(drawing, 38)
    if cat == "purse":  # off the figure
        args += (False,)
    return framed(drawing, args, w, h, SLOT_AT[cat], pad=pad, card=card)


CATEGORY_BUTTONS = [
    ("closet_shoes_normal", shoe_drawing, SHOES[1], "figure"),
    ("closet_neckles_normal", necklace_drawing, NECKLACES[0], "figure"),
    ("closet_sunglasses_normal", glasses_drawing, GLASSES[1], "figure"),
    ("closet_dress_normal", upper_drawing, UPPER[5], "figure"),
    ("closet_earring_normal", _pair(earring_drawing, 44), EARRINGS[3], "earrings"),
    ("closet_propes_normal", hat_drawing, HATS[2], "hat"),
    ("closet_purse_normal", purse_drawing, PURSES[3] + (False,), "figure"),
]


def category_button(k):
    name, drawing, args, slot = CATEGORY_BUTTONS[k]
    return framed(drawing, args, 137, 165, SLOT_AT[slot], pad=22, theme=hexc("ff7eb6"), max_scale=2.6)


# --- the room ---------------------------------------------------------------------------------

# The figure's feet (design y 276 at 0.4 h, scaled by w / 768) land 0.70 to 0.73
# of the way down the stretched room on every screen shape: the floor begins
# above that and the rug lies under them.
FLOOR = 0.66
RUG = 0.725


def background():
    w, h = 768, 1024
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, hexc("e9dcff")), (1, hexc("fbe8ff"))]))
    ctx.fill()
    rng = random.Random(20)
    for x in (0, w - 150):  # wardrobe doors at both sides, standing on the floor
        rrect(ctx, x + 10, 60, 140, FLOOR * h - 60, 18)
        ctx.set_source(lin(x, 0, x + 150, 0, [(0, hexc("f7f0ff")), (1, hexc("d8c8f0"))]))
        ctx.fill_preserve()
        ctx.set_source_rgba(*hexc("a88ad8"))
        ctx.set_line_width(4)
        ctx.stroke()
        rrect(ctx, x + 28, 90, 104, 250, 12)
        rrect(ctx, x + 28, 368, 104, FLOOR * h - 60 - 336, 12)
        ctx.set_line_width(2.5)
        ctx.stroke()
        ctx.arc(x + (120 if x == 0 else 30), 354, 7, 0, 2 * math.pi)
        ctx.set_source_rgba(*PAL["gold"])
        ctx.fill()
    ctx.move_to(160, 120)  # clothes rail across the back
    ctx.line_to(w - 160, 120)
    ctx.set_source_rgba(*hexc("b8a0d8"))
    ctx.set_line_width(8)
    ctx.stroke()
    for k in range(6):
        x = 200 + k * 74
        c = [PAL["pink"], PAL["aqua"], PAL["gold"], PAL["lilac"], PAL["mint"], PAL["rose"]][k]
        ctx.arc(x, 132, 8, math.pi, 2 * math.pi)
        ctx.set_source_rgba(*hexc("8a7aa8"))
        ctx.set_line_width(3)
        ctx.stroke()
        rrect(ctx, x - 28, 140, 56, 110, 14)
        ctx.set_source_rgba(*alpha(c, 0.55))
        ctx.fill()
    for i in range(40):
        sparkle(ctx, rng.uniform(0, w), rng.uniform(0, h * FLOOR), rng.uniform(3, 8), c=(1, 1, 1, 0.8))
    # floor and a rug under the figure's feet
    ctx.rectangle(0, h * FLOOR, w, h * (1 - FLOOR))
    ctx.set_source(lin(0, h * FLOOR, 0, h, [(0, hexc("e8c8f0")), (1, hexc("c8a0e0"))]))
    ctx.fill()
    ctx.move_to(0, h * FLOOR)
    ctx.line_to(w, h * FLOOR)
    ctx.set_source_rgba(*hexc("c8a8e8"))
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, w / 2, h * RUG, 250, 48)
    ctx.set_source(rad(w / 2, h * RUG, 250, [(0, hexc("ffd6ea")), (0.8, hexc("ffb0d8")), (1, hexc("ff9cc8"))]))
    ctx.fill()
    return cv


# The make-up screen photographs the made-up girl on this backdrop for the
# closet, which cuts her head out by its colours (kFaceBackdrop in
# Classes/shell/FaceHandOff.h: the two ends of this soft lilac ramp)
# and puts it on the figure. It is drawn and hidden again within one frame.
CAPTURE_BACKDROP = ((222, 210, 255), (246, 234, 255))


def capture_backdrop():
    cv = Canvas(768, 1024)
    top, bottom = ((c / 255.0 for c in end) for end in CAPTURE_BACKDROP)
    cv.ctx.rectangle(0, 0, 768, 1024)
    cv.ctx.set_source(lin(0, 0, 0, 1024, [(0, tuple(top) + (1,)), (1, tuple(bottom) + (1,))]))
    cv.ctx.fill()
    return cv


def button(icon, pressed=False):
    return ui.round_button(icon, "closet", pressed)


def pictures():
    P = []
    add = lambda name, fn, *a: P.append((name, __name__, fn, a))
    ob, th, sb = "CLoset/Object/", "CLoset/thumbnail/", "CLoset/screen_buttons/"
    add(sb + "closet_bg.png", "background")
    add(sb + "temp_cl_background.png", "capture_backdrop")
    add(ob + "Figure/cl_figure.png", "figure")
    add(ob + "Figure/cl_o_face_2.png", "figure_faceless")
    for t in range(2, faces.TONE_COUNT + 1):  # her other skin tones
        add(ob + "Figure/cl_figure_tone%d.png" % t, "figure", t)
        add(ob + "Figure/cl_o_face_2_tone%d.png" % t, "figure_faceless", t)
    series = [("Shoes/cl_o_shoe_", "Shoes/cl_shoe_", "shoes"),
              ("Necklace/cl_o_neckles_", "Necklace/cl_neckles_", "necklace"),
              ("glasses/cl_o_glasses_", "glasses/cl_glass_", "glasses"),
              ("Cloth/cl_o_paint_", "Cloths/cl_cloth_", "cloth"),
              ("Earings/cl_o_earring_", "Earings/cl_earring_", "earrings"),
              ("Hair Props/cl_o_hat_", "Hair Props/cl_hat_", "hat"),
              ("Purses/cl_o_purse_", "Purse/cl_purse_", "purse")]
    for obj, thumb_name, cat in series:
        for n in range(1, count(cat) + 1):
            add("%s%s%d.png" % (ob, obj, n), "overlay", cat, n)
            add("%s%s%d.png" % (th, thumb_name, n), "thumb", cat, n)
    for k, (name, _, _, _) in enumerate(CATEGORY_BUTTONS):
        add(sb + name + ".png", "category_button", k)
    add(sb + "closet_horizontal_shelf.png", "horizontal_shelf")
    add(sb + "closet_vertical_shelf.png", "vertical_shelf")
    add(sb + "closet_vertical_shelf_tall.png", "vertical_shelf", True)
    for name, icon, pressed in (("closet_left_normal", "left", False), ("closet_left_hover", "left", True),
                                ("closet_right_normal", "right", False), ("closet_right_hover", "right", True),
                                ("closet_make_up", "makeup", False), ("closet_make_up_hower", "makeup", True),
                                ("closet_spa", "spa", False), ("closet_spa_hover", "spa", True),
                                ("closet_back_button", "back", False), ("closet_back_button_hover", "back", True),
                                ("closet_volume", "volume", False), ("closet_volume_hover", "volume", True),
                                ("closet_volume_mute", "mute", False),
                                ("closet_redo", "redo", False), ("closet_redo_hover", "redo", True),
                                ("closet_print", "print", False), ("closet_print_hover", "print", True)):
        add(sb + name + ".png", "button", icon, pressed)
    return P


def horizontal_shelf():
    return ui.shelf_board("closet", 768, 250, 40)


# The item shelf's list is 520 units of the window's height high, its panel
# is scaled with the width: on the tall screen (640 x 1136) the list is 692
# units of the panel's own scale high, so the panel it stands on is taller.
VERTICAL_SHELF_HEIGHT = {False: 540, True: 714}


def vertical_shelf(tall=False):
    return ui.vertical_panel("closet", 150, VERTICAL_SHELF_HEIGHT[tall])
