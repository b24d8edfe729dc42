#!/usr/bin/env python3
"""Generates the game's whole asset folder: pictures, sounds, the particle
description and the fonts, then a contact sheet for review.

    generate.py --out DIR [--sheet FILE] [--review DIR] [--jobs N] [--lame PATH] [--sox PATH]
                [--icons DIR --icon-name NAME]

Pictures and sounds are independent jobs and run in parallel worker processes.
"""

import argparse
import importlib
import os
import shutil
import sys
import time
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from mkart import manifest  # noqa: E402

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONTS = ("DejaVuSans.ttf", "DejaVuSans-Bold.ttf")


def run_picture(job):
    name, module, fn, args, out = job
    mod = importlib.import_module(module)
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    getattr(mod, fn)(*args).save(path)
    return name


def run_other(job):
    name, module, fn, args, out, tools = job
    mod = importlib.import_module(module)
    path = os.path.join(out, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    getattr(mod, fn)(path, tools, *args)
    return name


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--out", required=True)
    ap.add_argument("--sheet", default=None, help="contact sheet PNG (default: beside --out)")
    ap.add_argument("--review", default=None,
                    help="folder for the face alignment composites (default: beside --out)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--lame", default=shutil.which("lame") or "lame")
    ap.add_argument("--sox", default=shutil.which("sox") or "sox")
    ap.add_argument("--only", default=None, help="generate only names containing this text")
    ap.add_argument("--icons", default=None,
                    help="folder for the desktop's menu icons (DIR/hicolor/NxN/apps/NAME.png)")
    ap.add_argument("--icon-name", default="makeover-salon", help="the icons' file name")
    a = ap.parse_args()

    out = os.path.abspath(a.out)
    os.makedirs(out, exist_ok=True)
    t0 = time.time()
    tools = {"lame": a.lame, "sox": a.sox}
    pics = [p + (out,) for p in manifest.pictures() if not a.only or a.only in p[0]]
    others = [o + (out, tools) for o in manifest.others() if not a.only or a.only in o[0]]

    with ProcessPoolExecutor(max_workers=max(1, a.jobs)) as pool:
        # the long sound jobs go first so they overlap with the pictures
        futs = [pool.submit(run_other, j) for j in others]
        futs += [pool.submit(run_picture, j) for j in pics]
        for f in futs:
            f.result()

    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    for f in FONTS:
        shutil.copyfile(os.path.join(FONT_DIR, f), os.path.join(out, "fonts", f))

    if a.icons:
        from mkart import icon
        icon.write_desktop(out, os.path.abspath(a.icons), a.icon_name)

    if not a.only:
        from mkart import contact
        sheet = a.sheet or os.path.join(os.path.dirname(out), "asset_contact_sheet.png")
        contact.write(out, [p[0] for p in manifest.pictures()], sheet)
        from mkart import composite
        review = a.review or os.path.join(os.path.dirname(out), "asset_review")
        composite.write(out, review)
        # one smaller sheet per folder, easier to read than the whole set
        groups = {}
        for p in manifest.pictures():
            groups.setdefault(p[0].split("/")[0] if "/" in p[0] else "root", []).append(p[0])
        for g, names in groups.items():
            contact.write(out, names, os.path.join(review, "sheet_%s.png" % g.replace(" ", "_")))
    print("assets: %d pictures, %d other files in %.1f s -> %s"
          % (len(pics), len(others), time.time() - t0, out))


if __name__ == "__main__":
    main()
