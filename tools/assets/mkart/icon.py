"""The game's icon, from the main menu's art: the menu's sky with the girl's
face and hair over it, on a square.

The page's home-screen icons (tools/web/icons.py) fill the square; the
desktop's menu icons (hicolor theme, 48 to 512 px) sit on a rounded tile with a
little room around it, as desktop icons do.
"""
import math
import os

import cairo

BACKGROUND = "main menu/main_bg_1.png"
GIRL = "main menu/main_girl.png"
# The girl's head in her picture (x, y, width, height), hair included.
HEAD = (40, 290, 340, 440)
# The sizes desktops ask for, and the largest one kept as the scalable source.
DESKTOP_SIZES = (48, 64, 128, 256, 512)


def read_art(assets):
    """The sky and the girl, from a generated asset folder."""
    return (cairo.ImageSurface.create_from_png(os.path.join(assets, BACKGROUND)),
            cairo.ImageSurface.create_from_png(os.path.join(assets, GIRL)))


def _rounded(g, x, y, w, h, r):
    g.new_sub_path()
    g.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    g.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    g.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    g.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    g.close_path()


def draw(sky, girl, size, tile=False):
    """The icon at `size` px; `tile` puts it on a rounded tile with a margin."""
    icon = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    g = cairo.Context(icon)
    inner, margin = size, 0.0
    if tile:
        margin = size * 0.06
        inner = size - 2 * margin
        _rounded(g, margin, margin, inner, inner, inner * 0.18)
        g.clip()
    g.save()
    g.translate(margin, margin)
    # The sky's middle, square, with the rays meeting above the face.
    side = sky.get_width()
    g.save()
    g.scale(inner / side, inner / side)
    g.set_source_surface(sky, 0, -sky.get_height() * 0.08)
    g.paint()
    g.restore()
    x, y, w, h = HEAD
    fit = inner * 0.86 / h
    g.save()
    g.translate((inner - w * fit) / 2, inner * 0.1)
    g.scale(fit, fit)
    g.set_source_surface(girl, -x, -y)
    g.rectangle(0, 0, w, h)
    g.fill()
    g.restore()
    g.restore()
    if tile:
        # A thin darker rim, so that the tile stands out on a light panel too.
        g.reset_clip()
        _rounded(g, margin, margin, inner, inner, inner * 0.18)
        g.set_line_width(max(1.0, size / 96))
        g.set_source_rgba(0.55, 0.2, 0.4, 0.45)
        g.stroke()
    return icon


def write_desktop(assets, out, name):
    """out/hicolor/NxN/apps/NAME.png for every desktop size."""
    sky, girl = read_art(assets)
    written = []
    for size in DESKTOP_SIZES:
        folder = os.path.join(out, "hicolor", "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        draw(sky, girl, size, tile=True).write_to_png(path)
        written.append(path)
    return written
