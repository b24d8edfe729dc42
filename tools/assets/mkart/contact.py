"""The contact sheet: every picture as a thumbnail on a checkerboard, with its
name, grouped by folder, so the whole set can be reviewed at a glance."""

import math
import os

import cairo

CELL_W, CELL_H, THUMB = 200, 236, 180
COLS = 12


def _checker(ctx, x, y, w, h, s=10):
    ctx.rectangle(x, y, w, h)
    ctx.set_source_rgb(0.93, 0.93, 0.95)
    ctx.fill()
    ctx.set_source_rgb(0.84, 0.84, 0.88)
    for j in range(int(h // s)):
        for i in range(int(w // s)):
            if (i + j) % 2:
                ctx.rectangle(x + i * s, y + j * s, s, s)
    ctx.fill()


def _wrap(ctx, s, width):
    lines, cur = [], ""
    for ch in s:
        if ctx.text_extents(cur + ch)[4] > width and cur:
            lines.append(cur)
            cur = ch
        else:
            cur += ch
    lines.append(cur)
    return lines[-3:]


def write(root, names, path):
    names = sorted(names, key=lambda n: (os.path.dirname(n), n))
    rows = math.ceil(len(names) / COLS)
    W, H = COLS * CELL_W, rows * CELL_H + 60
    surf = cairo.ImageSurface(cairo.FORMAT_RGB24, W, H)
    ctx = cairo.Context(surf)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_size(28)
    ctx.set_source_rgb(0.4, 0.15, 0.35)
    ctx.move_to(16, 40)
    ctx.show_text("Makeover Salon assets: %d pictures" % len(names))
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(11)
    for k, n in enumerate(names):
        x, y = (k % COLS) * CELL_W + 10, (k // COLS) * CELL_H + 60
        _checker(ctx, x, y, THUMB, THUMB)
        img = cairo.ImageSurface.create_from_png(os.path.join(root, n))
        iw, ih = img.get_width(), img.get_height()
        s = min(THUMB / iw, THUMB / ih, 1.0)
        ctx.save()
        ctx.translate(x + (THUMB - iw * s) / 2, y + (THUMB - ih * s) / 2)
        ctx.scale(s, s)
        ctx.set_source_surface(img, 0, 0)
        ctx.get_source().set_filter(cairo.FILTER_GOOD)
        ctx.paint()
        ctx.restore()
        ctx.set_source_rgb(0.2, 0.2, 0.25)
        for j, line in enumerate(_wrap(ctx, "%s (%dx%d)" % (n, iw, ih), CELL_W - 14)):
            ctx.move_to(x, y + THUMB + 14 + j * 13)
            ctx.show_text(line)
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    surf.write_to_png(path)
