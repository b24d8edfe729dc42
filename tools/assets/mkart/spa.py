"""The spa screen: room, face set (clean, dirty, foam, cream, facial, pimples,
blackheads, stray brow hairs), towel, cucumbers, tools and buttons."""

import math
import random

import cairo

from . import faces, ui
from .draw import (PAL, Canvas, alpha, blob, darker, ellipse, glitter, hexc, lighter, lin, mix,
                   rad, rrect, smooth, soft_shadow, sparkle, star, heart)
from .geometry import (BLACKHEADS, BROW_HAIRS, FACE, FACE_AT, FULL, PIMPLES, SCREEN_AT)

AQUA = hexc("4fd1d9")
TOWEL = hexc("fff7fb")
TOWEL_SHADE = hexc("f3c6dc")

# --- the room ----------------------------------------------------------------


def background(w=768, h=1024):
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(lin(0, 0, 0, h, [(0, hexc("bff3f2")), (0.6, hexc("e6fbf8")), (1, hexc("fbe3ef"))]))
    ctx.fill()
    # tiles
    t = 64
    ctx.set_line_width(2)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    for x in range(0, w + t, t):
        ctx.move_to(x, 0)
        ctx.line_to(x, h * 0.72)
    for y in range(0, int(h * 0.72), t):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.stroke()
    # floor band
    ctx.rectangle(0, h * 0.72, w, h * 0.28)
    ctx.set_source(lin(0, h * 0.72, 0, h, [(0, hexc("f9d2e4")), (1, hexc("f2b4d0"))]))
    ctx.fill()
    rng = random.Random(7)
    # bokeh
    for i in range(26):
        x, y, r = rng.uniform(0, w), rng.uniform(0, h * 0.7), rng.uniform(12, 46)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, r, [(0, (1, 1, 1, 0.5)), (1, (1, 1, 1, 0))]))
        ctx.fill()
    # bamboo at both sides
    for bx in (w * 0.06, w * 0.94):
        for k in range(3):
            x = bx + (k - 1) * 18
            ctx.rectangle(x - 7, 0, 14, h * 0.75)
            ctx.set_source(lin(x - 7, 0, x + 7, 0, [(0, hexc("7ccf7c")), (0.5, hexc("b9ecaa")), (1, hexc("5cae62"))]))
            ctx.fill()
            for y in range(40 + k * 37, int(h * 0.75), 110):
                ctx.rectangle(x - 8, y, 16, 4)
                ctx.set_source_rgba(*hexc("4c9a55"))
                ctx.fill()
        for k in range(5):
            y = 80 + k * 130
            ctx.save()
            ctx.translate(bx, y)
            ctx.rotate(0.6 if bx < w / 2 else -0.6)
            ellipse(ctx, 26 if bx < w / 2 else -26, 0, 30, 8)
            ctx.set_source_rgba(*hexc("6cc070"))
            ctx.fill()
            ctx.restore()
    # candles and stones on the floor line
    for x in (w * 0.2, w * 0.8):
        y = h * 0.72
        for k, r in enumerate((26, 20, 14)):
            ellipse(ctx, x, y - 10 - k * 18, r, 10)
            ctx.set_source(lin(0, y - 30 - k * 18, 0, y - k * 18, [(0, hexc("c9c2d6")), (1, hexc("8c829e"))]))
            ctx.fill()
    return cv


def background_tall():
    return background(640, 1136)


# --- the face set ------------------------------------------------------------


def face_canvas():
    return Canvas(*FULL, centre=FACE_AT)


def face_lips(tone=1):
    cv = face_canvas()
    faces.face_base(cv.ctx, tone, eyes=True, lashes=True)
    return cv


def face_dirty(tone=1):
    cv = face_canvas()
    ctx = cv.ctx
    rng = random.Random(11)
    faces.face_base(ctx, tone, dull=0.18, rng=rng, bushy=True, lashes=True)
    ctx.save()
    faces.head_path(ctx)
    ctx.clip()
    for i in range(34):
        x, y = rng.uniform(220, 548), rng.uniform(270, 690)
        if any(abs(x - ex) < 52 and abs(y - ey) < 26 for (ex, ey) in FACE["eyes"]):
            continue
        r = rng.uniform(12, 34)
        c = mix(hexc("8a6a4a"), hexc("6a5a50"), rng.random())
        ctx.set_source(rad(x, y, r, [(0, alpha(c, 0.5)), (0.6, alpha(c, 0.3)), (1, alpha(c, 0))]))
        ellipse(ctx, x, y, r, r * rng.uniform(0.55, 1.0), rng.uniform(0, 3))
        ctx.fill()
    for i in range(70):  # grime specks
        x, y = rng.uniform(220, 548), rng.uniform(270, 690)
        ctx.arc(x, y, rng.uniform(1, 2.6), 0, 2 * math.pi)
        ctx.set_source_rgba(0.35, 0.25, 0.2, rng.uniform(0.3, 0.6))
        ctx.fill()
    ctx.restore()
    return cv


def face_mask_region(ctx, grow=0.0):
    """The head minus eyes and mouth: where foams, creams and masks go."""
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    faces.head_path(ctx)
    for i in range(2):
        faces.eye_path(ctx, i, grow=8)
    faces.lips_path(ctx, grow=6)


def face_wash():
    cv = face_canvas()
    ctx = cv.ctx
    rng = random.Random(5)
    ctx.save()
    face_mask_region(ctx)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(150, 200, 470, 560)
    ctx.set_source_rgba(1, 1, 1, 0.55)
    ctx.fill()
    for i in range(420):
        x, y = rng.uniform(190, 580), rng.uniform(240, 730)
        r = rng.choice((6, 8, 10, 13, 17, 22))
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, r, [(0, (1, 1, 1, 0.9)), (0.75, (0.93, 0.97, 1, 0.9)),
                                     (1, (0.75, 0.88, 0.98, 0.95))]))
        ctx.fill()
        ctx.arc(x - r * 0.35, y + r * 0.35, r * 0.25, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    ctx.restore()
    return cv


def face_cream():
    cv = face_canvas()
    ctx = cv.ctx
    c = hexc("ffb3cf")
    ctx.save()
    face_mask_region(ctx)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(150, 200, 470, 560)
    ctx.set_source(rad(384, 520, 320, [(0, alpha(lighter(c, 0.3), 0.96)), (1, alpha(c, 0.96))]))
    ctx.fill()
    rng = random.Random(3)
    ctx.set_line_width(5)
    for i in range(40):  # creamy swirls
        x, y = rng.uniform(200, 570), rng.uniform(250, 720)
        r = rng.uniform(10, 26)
        a0 = rng.uniform(0, 6)
        ctx.arc(x, y, r, a0, a0 + 4)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.stroke()
        ctx.arc(x + 2, y - 3, r, a0, a0 + 3)
        ctx.set_source_rgba(*alpha(darker(c, 0.15), 0.35))
        ctx.stroke()
    ctx.restore()
    return cv


def facial():
    cv = face_canvas()
    ctx = cv.ctx
    c = hexc("9fe2c8")
    ctx.save()
    face_mask_region(ctx)
    ctx.clip()
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.rectangle(150, 200, 470, 560)
    ctx.set_source(rad(384, 520, 320, [(0, alpha(lighter(c, 0.25), 0.97)), (1, alpha(darker(c, 0.1), 0.97))]))
    ctx.fill()
    rng = random.Random(9)
    for i in range(260):
        x, y = rng.uniform(190, 580), rng.uniform(240, 730)
        ctx.arc(x, y, rng.uniform(1.5, 4), 0, 2 * math.pi)
        ctx.set_source_rgba(*alpha(darker(c, 0.35), rng.uniform(0.25, 0.5)))
        ctx.fill()
    for i in range(60):
        x, y = rng.uniform(190, 580), rng.uniform(240, 730)
        ctx.arc(x, y, rng.uniform(2, 5), 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.5)
        ctx.fill()
    ctx.restore()
    return cv


def pimples():
    cv = face_canvas()
    ctx = cv.ctx
    for (x, y) in PIMPLES:
        ctx.arc(x, y, 15, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, 15, [(0, hexc("ff6b6b", 0.9)), (0.6, hexc("f08a8a", 0.6)), (1, hexc("f5a0a0", 0))]))
        ctx.fill()
        ctx.arc(x, y, 6.5, 0, 2 * math.pi)
        ctx.set_source(rad(x - 1, y + 1, 6.5, [(0, hexc("fffbe8")), (0.7, hexc("ffe7a8")), (1, hexc("e98a6a"))]))
        ctx.fill()
        ctx.arc(x - 2, y + 2, 1.8, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 1)
        ctx.fill()
    return cv


def blackheads():
    cv = face_canvas()
    ctx = cv.ctx
    for (x, y) in BLACKHEADS:
        ctx.arc(x, y, 7, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, 7, [(0, hexc("4a3a3a", 0.6)), (1, hexc("6a5050", 0))]))
        ctx.fill()
        ctx.arc(x, y, 3, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("2a1c1c"))
        ctx.fill()
    return cv


def brow_hair(i):
    """One stray eyebrow hair on a small canvas centred where the spa puts it."""
    cv = Canvas(36, 44, centre=BROW_HAIRS[i])
    ctx = cv.ctx
    x, y = BROW_HAIRS[i]
    ang = [2.2, 1.4, 1.9, 1.2, 0.9, 1.7][i]
    L = 30
    c = hexc("5a3020")
    ctx.set_source_rgba(*c)
    ctx.set_line_width(3.4)
    dx, dy = math.cos(ang) * L / 2, math.sin(ang) * L / 2
    ctx.move_to(x - dx, y - dy)
    ctx.curve_to(x - dx * 0.2 + 3, y - dy * 0.2, x + dx * 0.3 + 3, y + dy * 0.3, x + dx, y + dy)
    ctx.stroke()
    ctx.arc(x - dx, y - dy, 1.8, 0, 2 * math.pi)
    ctx.fill()
    return cv


# --- towel -------------------------------------------------------------------


def towel_drawing(ctx):
    """Turban over the hair and a wrap around the shoulders, in design units."""
    cx = FACE["cx"]
    rng = random.Random(4)

    def turban():
        ctx.move_to(cx - 230, 430)
        ctx.curve_to(cx - 262, 620, cx - 220, 800, cx, 838)
        ctx.curve_to(cx + 220, 800, cx + 262, 620, cx + 230, 430)
        ctx.curve_to(cx + 214, 470, cx + 196, 560, cx + 150, 612)
        ctx.curve_to(cx + 90, 650, cx - 90, 650, cx - 150, 612)
        ctx.curve_to(cx - 196, 560, cx - 214, 470, cx - 230, 430)
        ctx.close_path()

    fill = lin(0, 840, 0, 430, [(0, (1, 1, 1, 1)), (0.6, TOWEL), (1, TOWEL_SHADE)])
    soft_shadow(ctx, turban, dy=-6, spread=8, a=0.25)
    turban()
    ctx.set_source(fill)
    ctx.fill()
    # folds of the turban
    ctx.set_line_width(4)
    ctx.set_source_rgba(*alpha(darker(TOWEL_SHADE, 0.1), 0.8))
    for k in range(4):
        y0 = 660 + k * 40
        ctx.move_to(cx - 200 + k * 20, y0 - 30)
        ctx.curve_to(cx - 90, y0 + 40, cx + 60, y0 + 30, cx + 190 - k * 30, y0 + 50)
        ctx.stroke()
    # knot on top
    ellipse(ctx, cx + 40, 820, 70, 44, -0.3)
    ctx.set_source(rad(cx + 30, 835, 70, [(0, (1, 1, 1, 1)), (1, TOWEL_SHADE)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(TOWEL_SHADE, 0.2))
    ctx.set_line_width(3)
    ctx.stroke()
    turban()
    ctx.set_source_rgba(*darker(TOWEL_SHADE, 0.25))
    ctx.set_line_width(3.5)
    ctx.stroke()
    # terry texture dots
    ctx.save()
    turban()
    ctx.clip()
    for i in range(500):
        x, y = rng.uniform(cx - 260, cx + 260), rng.uniform(430, 860)
        ctx.arc(x, y, 1.4, 0, 2 * math.pi)
        ctx.set_source_rgba(*alpha(TOWEL_SHADE, 0.5))
        ctx.fill()
    ctx.restore()

    # shoulder wrap
    def wrap():
        ctx.move_to(-60, -300)
        ctx.line_to(-60, 60)
        ctx.curve_to(80, 110, 200, 120, cx - 110, 96)
        ctx.curve_to(cx - 40, 120, cx + 40, 120, cx + 110, 96)
        ctx.curve_to(568, 120, 688, 110, 828, 60)
        ctx.line_to(828, -300)
        ctx.close_path()

    soft_shadow(ctx, wrap, dy=-6, spread=8, a=0.25)
    wrap()
    ctx.set_source(lin(0, 130, 0, -200, [(0, (1, 1, 1, 1)), (0.5, TOWEL), (1, TOWEL_SHADE)]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(TOWEL_SHADE, 0.25))
    ctx.set_line_width(3.5)
    ctx.stroke()
    ctx.set_source_rgba(*hexc("ff9ec7"))
    ctx.set_line_width(8)
    ctx.move_to(-60, 30)
    ctx.curve_to(80, 80, 200, 92, cx - 110, 70)
    ctx.curve_to(cx - 40, 92, cx + 40, 92, cx + 110, 70)
    ctx.curve_to(568, 92, 688, 80, 828, 30)
    ctx.stroke()


def towel():
    cv = Canvas(*FULL, centre=SCREEN_AT)
    towel_drawing(cv.ctx)
    return cv


def towel_tall():
    """The towel for a 640 x 1136 screen: it is stretched over the window while
    the face is scaled by 640/768 and placed at 0.4 h, so draw it there."""
    w, h = 640, 1136
    s = w / 768.0
    cv = Canvas(w, h)
    ctx = cv.ctx
    ctx.translate(w / 2, h - 0.4 * h)
    ctx.scale(s, -s)
    ctx.translate(-FACE_AT[0], -FACE_AT[1])
    towel_drawing(ctx)
    return cv


# --- cucumbers ---------------------------------------------------------------

CUKE = (96, 64)


def cucumber_slice():
    cv = Canvas(*CUKE)
    ctx = cv.ctx
    w, h = CUKE
    ellipse(ctx, w / 2, h / 2 + 1, w / 2 - 3, h / 2 - 4)
    ctx.set_source(rad(w / 2, h / 2, w / 2, [(0, hexc("3f9a3f")), (1, hexc("2c7a30"))]))
    ctx.fill()
    ellipse(ctx, w / 2, h / 2, w / 2 - 8, h / 2 - 9)
    ctx.set_source(rad(w / 2, h / 2, w / 2, [(0, hexc("eaffd8")), (0.7, hexc("c6f0a0")), (1, hexc("9ad874"))]))
    ctx.fill()
    for k in range(8):
        a = k * math.pi / 4
        ellipse(ctx, w / 2 + math.cos(a) * 16, h / 2 + math.sin(a) * 9, 4, 2.4, a)
        ctx.set_source_rgba(*hexc("f4ffe6"))
        ctx.fill()
    ellipse(ctx, w / 2 - 14, h / 2 - 10, 16, 5, -0.2)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()
    return cv


def shelf_cucumber(k):
    cv = Canvas(*CUKE)
    ctx = cv.ctx
    w, h = CUKE
    ctx.save()
    ctx.translate(w / 2, h / 2 + 6)
    ctx.rotate(-0.25 if k == 1 else 0.2)
    L = 40 if k == 1 else 42

    def body():
        rrect(ctx, -L, -13, 2 * L, 26, 13)

    blob(ctx, body, hexc("4cae4a"), lw=2.5)
    for i in range(-3, 4):
        ctx.arc(i * 10, -3 + (i % 2) * 6, 1.6, 0, 2 * math.pi)
        ctx.set_source_rgba(*hexc("bdeaa0"))
        ctx.fill()
    ctx.restore()
    if k == 2:  # the second one shows its cut face
        ellipse(ctx, w - 20, h / 2 + 2, 12, 14)
        ctx.set_source(rad(w - 20, h / 2 + 2, 14, [(0, hexc("eaffd8")), (1, hexc("8fd070"))]))
        ctx.fill()
    return cv


# --- tools (pixel canvases, y down) ----------------------------------------


def soap_bottle():
    cv = Canvas(96, 226)
    ctx = cv.ctx
    pink = hexc("ff8cc0")

    def body():
        rrect(ctx, 12, 70, 72, 150, 26)

    soft_shadow(ctx, body, dy=3, spread=5)
    blob(ctx, body, pink)
    rrect(ctx, 34, 40, 28, 34, 6)
    ctx.set_source(lin(34, 0, 62, 0, [(0, hexc("e0e0ea")), (0.5, (1, 1, 1, 1)), (1, hexc("b8b8c8"))]))
    ctx.fill()
    rrect(ctx, 30, 24, 36, 18, 5)  # pump head
    ctx.set_source(lin(0, 24, 0, 42, [(0, (1, 1, 1, 1)), (1, hexc("c8c8d6"))]))
    ctx.fill()
    ctx.rectangle(60, 28, 30, 8)
    ctx.fill()
    rrect(ctx, 22, 112, 52, 64, 10)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    heart(ctx, 48, 146, 26)
    ctx.set_source_rgba(*pink)
    ctx.fill()
    for x, y in ((28, 92), (64, 198)):
        sparkle(ctx, x, y, 6, glow=False)
    return cv


def soap():
    cv = Canvas(186, 140)
    ctx = cv.ctx
    c = hexc("b98cf0")

    def bar():
        rrect(ctx, 16, 58, 154, 72, 30)

    soft_shadow(ctx, bar, dy=3, spread=5)
    blob(ctx, bar, c)
    rrect(ctx, 40, 74, 106, 30, 14)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    # foam on top
    rng = random.Random(2)
    for i in range(22):
        x, y, r = rng.uniform(30, 156), rng.uniform(36, 66), rng.uniform(7, 16)
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source(rad(x, y, r, [(0, (1, 1, 1, 1)), (1, hexc("d8e8ff"))]))
        ctx.fill()
    for x, y, r in ((60, 16, 9), (100, 10, 6), (130, 24, 7)):
        ctx.arc(x, y, r, 0, 2 * math.pi)
        ctx.set_source_rgba(0.8, 0.9, 1, 0.8)
        ctx.set_line_width(2)
        ctx.stroke()
    return cv


SHOWER = (200, 610)
SHOWER_HEAD = (97, 610 - 540)  # pixel (y down) of the nozzle; the spray comes from here


def shower():
    cv = Canvas(*SHOWER)
    ctx = cv.ctx
    hx, hy = SHOWER_HEAD
    chrome = lambda x0, x1: lin(x0, 0, x1, 0, [(0, hexc("9aa6b8")), (0.35, (1, 1, 1, 1)),
                                              (0.7, hexc("c8d2de")), (1, hexc("7d8aa0"))])
    # hose down to the bottom
    ctx.move_to(hx + 40, hy + 70)
    ctx.curve_to(hx + 70, 300, 40, 420, 70, 610)
    ctx.set_line_width(16)
    ctx.set_source_rgba(*hexc("8d99ac"))
    ctx.stroke_preserve()
    ctx.set_line_width(10)
    ctx.set_source_rgba(*hexc("dfe6ee"))
    ctx.stroke()
    # handle
    ctx.save()
    ctx.translate(hx, hy)
    ctx.rotate(-0.45)
    rrect(ctx, 18, 10, 30, 120, 14)
    ctx.set_source(chrome(18, 48))
    ctx.fill()
    ctx.restore()
    # head, facing down
    ellipse(ctx, hx, hy - 14, 64, 40)
    ctx.set_source(chrome(hx - 64, hx + 64))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("6e7a90"))
    ctx.set_line_width(3)
    ctx.stroke()
    ellipse(ctx, hx, hy + 4, 56, 18)
    ctx.set_source(lin(0, hy - 14, 0, hy + 22, [(0, hexc("bfe9ff")), (1, hexc("5fb0e0"))]))
    ctx.fill()
    for k in range(-3, 4):
        for j in (-1, 1):
            ctx.arc(hx + k * 13, hy + 4 + j * 6 - abs(k), 2.4, 0, 2 * math.pi)
            ctx.set_source_rgba(*hexc("2c6a9a"))
            ctx.fill()
    ellipse(ctx, hx - 22, hy - 32, 24, 8)
    ctx.set_source_rgba(1, 1, 1, 0.8)
    ctx.fill()
    return cv


def pink_brush():
    """Cream brush: the bristle tip (where cream goes on) at the right end."""
    cv = Canvas(292, 96)
    ctx = cv.ctx
    tip = (289, 96 - 65)

    def handle():
        rrect(ctx, 8, 20, 170, 30, 15)

    soft_shadow(ctx, handle, dy=3, spread=4)
    blob(ctx, handle, hexc("ff7eb6"))
    rrect(ctx, 170, 17, 40, 36, 6)
    ctx.set_source(lin(0, 17, 0, 53, [(0, (1, 1, 1, 1)), (0.5, hexc("e6c9f0")), (1, hexc("b493c8"))]))
    ctx.fill()
    ctx.move_to(208, 18)
    ctx.curve_to(250, 6, 286, tip[1] - 14, tip[0], tip[1])
    ctx.curve_to(286, tip[1] + 14, 250, 62, 208, 52)
    ctx.close_path()
    ctx.set_source(lin(208, 0, 290, 0, [(0, hexc("fff0f6")), (1, hexc("ffc6dc"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("e89ab8"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.arc(250, 40, 10, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("ffb3cf", 0.9))
    ctx.fill()
    return cv


def cream_jar(c, w, h, label_c=None):
    cv = Canvas(w, h)
    ctx = cv.ctx
    lid_h = h * 0.34

    def jar():
        rrect(ctx, 5, lid_h, w - 10, h - lid_h - 4, 12)

    soft_shadow(ctx, jar, dy=2, spread=4)
    blob(ctx, jar, (0.97, 0.97, 1, 1))
    ctx.save()
    jar()
    ctx.clip()
    ctx.rectangle(0, lid_h + (h - lid_h) * 0.35, w, (h - lid_h) * 0.35)
    ctx.set_source_rgba(*c)
    ctx.fill()
    ctx.restore()
    rrect(ctx, 3, 4, w - 6, lid_h, 10)
    ctx.set_source(lin(0, 4, 0, lid_h, [(0, lighter(c, 0.45)), (1, darker(c, 0.2))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*darker(c, 0.4))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ellipse(ctx, w * 0.35, lid_h * 0.4, w * 0.22, lid_h * 0.14)
    ctx.set_source_rgba(1, 1, 1, 0.45)
    ctx.fill()
    sparkle(ctx, w * 0.78, lid_h + (h - lid_h) * 0.5, min(w, h) * 0.09, glow=False)
    return cv


def pink_cream():
    return cream_jar(hexc("ff8cc0"), 150, 80)


def blue_cream():
    return cream_jar(hexc("5ccbe6"), 88, 66)


def blue_brush():
    """Facial fan brush: handle from the lower left, bristles at (163, 106) from
    the bottom, where the facial mask goes on."""
    w, h = 176, 118
    cv = Canvas(w, h)
    ctx = cv.ctx
    tx, ty = 163, h - 106
    # handle as a straight rounded bar from (8, h-8) to the ferrule
    ang = math.atan2(ty - (h - 8), tx - 8)
    L = math.hypot(tx - 8, ty - (h - 8))
    ctx.save()
    ctx.translate(8, h - 8)
    ctx.rotate(ang)
    handle = lambda: rrect(ctx, 0, -8, L * 0.62, 16, 8)
    soft_shadow(ctx, handle, dy=2, spread=3)
    blob(ctx, handle, hexc("3fb6d8"))
    rrect(ctx, L * 0.6, -10, L * 0.16, 20, 4)
    ctx.set_source(lin(0, -10, 0, 10, [(0, (1, 1, 1, 1)), (1, hexc("a8b4c8"))]))
    ctx.fill()
    ctx.move_to(L * 0.75, -9)  # the fan, kept inside the picture's top edge
    ctx.curve_to(L * 0.86, -25, L * 0.99, -19, L * 0.99, 0)
    ctx.curve_to(L * 0.99, 19, L * 0.86, 25, L * 0.75, 9)
    ctx.close_path()
    ctx.set_source(lin(L * 0.75, 0, L * 1.03, 0, [(0, hexc("e8fff6")), (1, hexc("8fe3c8"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("4fb89a"))
    ctx.set_line_width(2)
    ctx.stroke()
    ctx.restore()
    return cv


TWEEZER = (178, 58)


def tweezer(closed=False):
    """Tweezers lying flat, tips at the right end (171, 14 from the bottom)."""
    w, h = TWEEZER
    cv = Canvas(w, h)
    ctx = cv.ctx
    tip = (172, h - 14)
    base = (8, h - 36)
    gap = 2 if closed else 14
    steel = lin(0, 0, 0, h, [(0, (1, 1, 1, 1)), (0.5, hexc("d9a8e8")), (1, hexc("9c6cb8"))])
    for side in (-1, 1):
        ctx.move_to(base[0], base[1] + side * 4)
        ctx.curve_to(60, base[1] + side * (gap + 8), 130, tip[1] - 2 + side * (gap * 0.8), tip[0],
                     tip[1] + side * 1.5)
        ctx.line_to(tip[0] - 2, tip[1] + side * 5)
        ctx.curve_to(128, tip[1] + side * (gap * 0.8 + 6), 60, base[1] + side * (gap + 14),
                     base[0] + 2, base[1] + side * 8)
        ctx.close_path()
        ctx.set_source(steel)
        ctx.fill_preserve()
        ctx.set_source_rgba(*hexc("7a4a96"))
        ctx.set_line_width(2)
        ctx.stroke()
    ctx.arc(base[0] + 4, base[1], 7, 0, 2 * math.pi)
    ctx.set_source_rgba(*hexc("b07ad0"))
    ctx.fill()
    if closed:
        sparkle(ctx, tip[0] - 4, tip[1] - 8, 6, glow=False)
    return cv


def pimple_catcher():
    """A blemish loop tool: held at the right, loop at the left end (10, 85 from
    the bottom) where it works."""
    w, h = 252, 100
    cv = Canvas(w, h)
    ctx = cv.ctx
    lx, ly = 12, h - 85
    ctx.move_to(lx + 8, ly + 6)
    ctx.curve_to(70, 40, 110, 60, 150, 66)
    ctx.set_line_width(6)
    ctx.set_source_rgba(*hexc("b8c2d2"))
    ctx.stroke()
    ctx.arc(lx, ly, 9, 0, 2 * math.pi)
    ctx.set_line_width(3.5)
    ctx.set_source_rgba(*hexc("8e9ab0"))
    ctx.stroke()
    handle = lambda: rrect(ctx, 140, 56, 108, 26, 13)
    soft_shadow(ctx, handle, dy=2, spread=3)
    blob(ctx, handle, hexc("7b6fe0"))
    for x in range(160, 240, 14):
        ctx.arc(x, 69, 2.5, 0, 2 * math.pi)
        ctx.set_source_rgba(1, 1, 1, 0.6)
        ctx.fill()
    return cv


def blackhead_box():
    w, h = 90, 216
    cv = Canvas(w, h)
    ctx = cv.ctx
    c = hexc("4cc4a8")
    body = lambda: rrect(ctx, 8, 40, w - 16, h - 46, 16)
    soft_shadow(ctx, body, dy=3, spread=4)
    blob(ctx, body, c)
    rrect(ctx, 18, 10, w - 36, 34, 8)
    ctx.set_source(lin(0, 10, 0, 44, [(0, (1, 1, 1, 1)), (1, hexc("b8e8dc"))]))
    ctx.fill()
    rrect(ctx, 18, 90, w - 36, 70, 10)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.fill()
    for i, (x, y) in enumerate(((34, 112), (56, 124), (40, 140))):
        ctx.arc(x, y, 6, 0, 2 * math.pi)
        ctx.set_source_rgba(*lighter(c, 0.1 * i))
        ctx.fill()
    sparkle(ctx, 62, 64, 7, glow=False)
    return cv


def blackhead_pad():
    """A moist cleansing pad; it works at its lower middle (51, 19.5 from the bottom)."""
    w, h = 110, 76
    cv = Canvas(w, h)
    ctx = cv.ctx
    pad = lambda: ellipse(ctx, 51, h - 36, 46, 26)
    soft_shadow(ctx, pad, dy=2, spread=3)
    ctx.save()
    pad()
    ctx.set_source(rad(45, h - 44, 50, [(0, (1, 1, 1, 1)), (0.7, hexc("e6f6ff")), (1, hexc("a8d8f0"))]))
    ctx.fill_preserve()
    ctx.set_source_rgba(*hexc("7ab8d8"))
    ctx.set_line_width(2.5)
    ctx.stroke()
    ctx.restore()
    rng = random.Random(6)
    for i in range(40):
        x, y = rng.uniform(14, 88), rng.uniform(h - 58, h - 16)
        if ((x - 51) / 44) ** 2 + ((y - (h - 36)) / 24) ** 2 < 1:
            ctx.arc(x, y, 1.3, 0, 2 * math.pi)
            ctx.set_source_rgba(0.55, 0.75, 0.9, 0.7)
            ctx.fill()
    for x, y, r in ((88, 14, 6), (100, 30, 4), (20, 12, 4)):  # drops
        ctx.move_to(x, y - r * 1.8)
        ctx.curve_to(x + r, y - r * 0.2, x + r, y + r, x, y + r)
        ctx.curve_to(x - r, y + r, x - r, y - r * 0.2, x, y - r * 1.8)
        ctx.set_source_rgba(*hexc("6cc4f0", 0.9))
        ctx.fill()
    return cv


def shelf():
    return ui.shelf_board("spa", 768, 150, 42)


def arrow(left):
    return ui.arrow_button("spa", left, size=70)


def button(icon, pressed=False):
    return ui.round_button(icon, "spa", pressed)


def frame():
    return ui.side_frame("spa")


def pictures():
    P = []
    add = lambda name, fn, *a: P.append((name, __name__, fn, a))
    add("spa/spa_background.png", "background")
    add("spa_background_iphone5.png", "background_tall")
    add("spa/spa_face_lips.png", "face_lips")
    add("spa/spa_face_dirty.png", "face_dirty")
    for t in range(2, faces.TONE_COUNT + 1):  # her other skin tones
        add("spa/spa_face_lips_tone%d.png" % t, "face_lips", t)
        add("spa/spa_face_dirty_tone%d.png" % t, "face_dirty", t)
    add("spa/spa_face_wash.png", "face_wash")
    add("spa/spa_face_cream.png", "face_cream")
    add("spa/spa_facial.png", "facial")
    add("spa/spa_pimples.png", "pimples")
    add("spa/spa_blackheads.png", "blackheads")
    for i in range(6):
        add("spa/spa_eye_brow_%d.png" % (i + 1), "brow_hair", i)
    add("spa/spa_towell_iphone5.png", "towel")
    add("spa_towell_iphone5.png", "towel_tall")
    add("spa/spa_cucumbe.png", "cucumber_slice")
    add("spa/spa_shelf_cucumbe_1.png", "shelf_cucumber", 1)
    add("spa/spa_shelf_cucumbe_2.png", "shelf_cucumber", 2)
    add("spa/spa_soup_bottle.png", "soap_bottle")
    add("spa/spa_soup.png", "soap")
    add("spa/spa_shower.png", "shower")
    add("spa/spa_pink_brush.png", "pink_brush")
    add("spa/spa_pink_cream.png", "pink_cream")
    add("spa/spa_blue_cream.png", "blue_cream")
    add("spa/spa_blue_brush.png", "blue_brush")
    add("spa/spa_tweezer.png", "tweezer", False)
    add("spa/spa_tweezer_close.png", "tweezer", True)
    add("spa/spa_pimple_catcher.png", "pimple_catcher")
    add("spa/spa_black_head_remover.png", "blackhead_box")
    add("spa/spa_black_head_remover_mois.png", "blackhead_pad")
    add("spa/spa_shelf.png", "shelf")
    add("spa/arrow_left.png", "arrow", True)
    add("spa/arrow_right.png", "arrow", False)
    add("spa/screen_buttons/spa_frame.png", "frame")
    for name, icon in (("spa_closet", "closet"), ("spa_make_up", "makeup"), ("spa_back_button", "back"),
                       ("spa_volume", "volume"), ("spa_redo", "redo"), ("spa_print", "print")):
        add("spa/screen_buttons/%s.png" % name, "button", icon, False)
    for name, icon in (("spa_closet_hover", "closet"), ("spa_make_up_hower", "makeup"),
                       ("spa_back_button_hover", "back"), ("spa_volume_hover", "volume"),
                       ("spa_redo_hover", "redo"), ("spa_print_hover", "print")):
        add("spa/screen_buttons/%s.png" % name, "button", icon, True)
    add("spa/screen_buttons/spa_volume_mute.png", "button", "mute", False)
    return P
