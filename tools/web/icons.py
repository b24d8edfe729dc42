"""The page's home-screen icons and its web app manifest, from the main menu's art.

An icon is the menu's sky with the girl's face and hair over it, on a square
(192 and 512 px, "icons/icon-N.png"). The manifest ("manifest.webmanifest")
and the page (index.html) take their colours from the menu too: the sky at
the top of the menu (the bar of an installed page) and the sky behind the girl
(the splash before the first frame).
"""
import json
import os
import sys

# The drawing is the asset generator's (the desktop's icons come from it too).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets"))

SIZES = (192, 512)


def average(surface, x0, y0, w, h):
    """The mean colour of a rectangle of an opaque picture, as "#rrggbb"."""
    surface.flush()
    data, stride = surface.get_data(), surface.get_stride()
    total = [0, 0, 0]
    for y in range(y0, y0 + h):
        row = y * stride
        for x in range(x0, x0 + w):
            b, g, r = data[row + 4 * x], data[row + 4 * x + 1], data[row + 4 * x + 2]
            total[0] += r
            total[1] += g
            total[2] += b
    n = w * h
    return "#%02x%02x%02x" % tuple(round(t / n) for t in total)


def manifest(colours):
    return {"name": "Makeover Salon", "short_name": "Makeover Salon",
            "description": "Spa, make-up and dress-up for a girl, with your fingers.",
            "start_url": "./", "scope": "./", "display": "fullscreen",
            "orientation": "portrait", "theme_color": colours["theme"],
            "background_color": colours["background"],
            "icons": [{"src": "icons/icon-%d.png" % n, "sizes": "%dx%d" % (n, n),
                       "type": "image/png", "purpose": "any"} for n in SIZES]}


def write(assets, site):
    try:
        import cairo
        from mkart import icon
    except ImportError:
        print("pack_assets: the icons need python3-cairo (scripts/install-deps)", file=sys.stderr)
        return False
    try:
        sky, girl = icon.read_art(assets)
    except (cairo.Error, OSError) as e:
        print("pack_assets: cannot read the menu's art for the icons (%s)" % e, file=sys.stderr)
        return False
    out = os.path.join(site, "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        icon.draw(sky, girl, size).write_to_png(os.path.join(out, "icon-%d.png" % size))
    colours = {"theme": average(sky, 0, 0, sky.get_width(), 8),
               "background": average(sky, 0, sky.get_height() // 3, sky.get_width(), 8)}
    with open(os.path.join(site, "manifest.webmanifest"), "w") as f:
        json.dump(manifest(colours), f, indent=1)
    return colour_page(site, colours)


def colour_page(site, colours):
    """The page takes the same colours: its bar the menu's top, its loading
    screen the splash's ("@THEME_COLOUR@", "@SPLASH_COLOUR@" in index.html)."""
    path = os.path.join(site, "index.html")
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
    except OSError as e:
        print("pack_assets: cannot read %s (%s)" % (path, e), file=sys.stderr)
        return False
    text = text.replace("@THEME_COLOUR@", colours["theme"]).replace("@SPLASH_COLOUR@",
                                                                     colours["background"])
    with open(path + ".tmp", "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(path + ".tmp", path)
    return True
