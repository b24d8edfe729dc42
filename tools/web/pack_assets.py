#!/usr/bin/env python3
"""Packs the game's asset folder for the browser page.

The page downloads a few large files instead of hundreds of small ones: a
"boot" pack with what the main menu needs (and every small file at the top),
and two packs per makeover screen, fetched in the background once the menu is
drawn: what the screen shows as it opens (the pictures its list in
"screens/" names: the screen waits for that pack only) and the rest of its
folder ("<screen> more": the pictures a shelf shows later). A picture that
several screens' lists name goes into the boot pack, which the menu already
has, so that no screen waits for another screen's pack. Sounds are not packed: the page's audio fetches each one the first time
it is played. packs.json lists every pack and the files in it, and the sounds
the page fetches in a lighter format in place of the game's ("sounds").

The page's copies are lighter than the desktop's: the fonts keep only the
characters the game shows (see fonts.py) and an uncompressed sound is also
written as Ogg Vorbis. The home-screen icons are drawn here from the menu's art
(see icons.py).
"""
import argparse
import json
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import fonts  # noqa: E402
import icons  # noqa: E402

# Top-level folders with a pack of their own, in the order the page fetches them.
SCREEN_FOLDERS = ["spa", "make up", "CLoset"]
# Fetched one by one when first played.
UNPACKED_FOLDERS = ["Sounds"]
# Files at the top that only a screen shows, by the start of their name.
SCREEN_PREFIXES = {"spa_": "spa"}
# The screens' picture lists, "<screen folder>.txt" a screen.
LIST_FOLDER = "screens"


def collect(root):
    files = []
    for folder, dirs, names in os.walk(root):
        dirs.sort()
        for name in sorted(names):
            if name.startswith("."):
                continue
            path = os.path.join(folder, name)
            files.append(os.path.relpath(path, root).replace(os.sep, "/"))
    return files


def more_pack(screen):
    return screen + " more"


def screen_lists(root):
    """{picture: set of screens whose list names it}; a "regular|tall" line
    names both."""
    named = {}
    for screen in SCREEN_FOLDERS:
        path = os.path.join(root, LIST_FOLDER, screen + ".txt")
        try:
            with open(path, encoding="utf-8") as f:
                lines = f.read().splitlines()
        except OSError as e:
            print("pack_assets: no picture list %s (%s); the %s screen waits for its whole folder" %
                  (path, e, screen), file=sys.stderr)
            lines = None
        if lines is None:
            named.setdefault(None, set()).add(screen)
            continue
        for line in lines:
            for rel in line.split("|"):
                if rel:
                    named.setdefault(rel, set()).add(screen)
    return named


def pack_of(rel, named):
    top = rel.split("/", 1)[0] if "/" in rel else ""
    if top in UNPACKED_FOLDERS:
        return None
    screen = top if top in SCREEN_FOLDERS else None
    for prefix, owner in SCREEN_PREFIXES.items():
        if not top and rel.startswith(prefix):
            screen = owner
    if not screen:
        return "boot"
    listers = named.get(rel, set())
    if len(listers) > 1 or (listers and screen not in listers):
        return "boot"  # shared, or shown by another screen than its folder's
    if listers or screen in named.get(None, set()):
        return screen
    return more_pack(screen)


def copy_sound(src, loose, rel, sox, sounds):
    """Copies a sound for the page's audio; an uncompressed one also goes out
    as Ogg Vorbis, which the page fetches in its place."""
    target = os.path.join(loose, rel)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    shutil.copyfile(src, target)
    if not rel.lower().endswith(".wav"):
        return
    light = rel[:-4] + ".ogg"
    try:
        subprocess.run([sox, src, "-C", "3", os.path.join(loose, light)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    except (OSError, subprocess.CalledProcessError) as e:
        said = getattr(e, "stderr", b"") or b""
        print("pack_assets: cannot write %s with %s (%s %s); the page fetches %s as it is" %
              (light, sox, e, said.decode(errors="replace").strip(), rel), file=sys.stderr)
        if os.path.exists(os.path.join(loose, light)):
            os.remove(os.path.join(loose, light))
        return
    sounds[rel] = light


def pack_data(path, rel):
    if rel.startswith("fonts/") and rel.lower().endswith(".ttf"):
        return fonts.subset(path)
    with open(path, "rb") as f:
        return f.read()


def pack_file_name(name):
    return name.replace(" ", "-").lower() + ".pack"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True, help="folder of the packs and packs.json")
    parser.add_argument("--loose", required=True, help="folder the unpacked files are copied to")
    parser.add_argument("--site", help="the page's folder: home-screen icons and manifest go there")
    parser.add_argument("--sox", default=shutil.which("sox") or "sox")
    args = parser.parse_args()

    if not os.path.isdir(args.assets):
        print("pack_assets: no asset folder %s" % args.assets, file=sys.stderr)
        return 1
    groups = {"boot": []}
    sounds = {}
    named = screen_lists(args.assets)
    for rel in collect(args.assets):
        name = pack_of(rel, named)
        if name:
            groups.setdefault(name, []).append(rel)
        else:
            copy_sound(os.path.join(args.assets, rel), args.loose, rel, args.sox, sounds)

    os.makedirs(args.out, exist_ok=True)
    manifest = {"version": 2, "packs": []}
    order = ["boot"] + SCREEN_FOLDERS + [more_pack(f) for f in SCREEN_FOLDERS]
    for name in [n for n in order if n in groups]:
        entries, offset = [], 0
        target = os.path.join(args.out, pack_file_name(name))
        with open(target + ".tmp", "wb") as out:
            for rel in groups[name]:
                data = pack_data(os.path.join(args.assets, rel), rel)
                out.write(data)
                entries.append([rel, offset, len(data)])
                offset += len(data)
        os.replace(target + ".tmp", target)
        entry = {"name": name, "file": pack_file_name(name), "bytes": offset,
                 "boot": name == "boot", "files": entries}
        for screen in SCREEN_FOLDERS:
            if name == more_pack(screen):
                entry["follows"] = screen  # fetched next once that screen is asked for
        manifest["packs"].append(entry)
    manifest["sounds"] = sounds
    with open(os.path.join(args.out, "packs.json"), "w") as f:
        json.dump(manifest, f, separators=(",", ":"))
    if args.site and not icons.write(args.assets, args.site):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
