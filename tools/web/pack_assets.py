#!/usr/bin/env python3
"""Packs the game's asset folder for the browser page.

The page downloads a few large files instead of hundreds of small ones: a
"boot" pack with what the main menu needs (and every small file at the top),
and one pack per makeover screen, fetched in the background once the menu is
drawn. Sounds are not packed: the page's audio fetches each one the first time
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


def pack_of(rel):
    top = rel.split("/", 1)[0] if "/" in rel else ""
    if top in UNPACKED_FOLDERS:
        return None
    if top in SCREEN_FOLDERS:
        return top
    for prefix, screen in SCREEN_PREFIXES.items():
        if not top and rel.startswith(prefix):
            return screen
    return "boot"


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
    for rel in collect(args.assets):
        name = pack_of(rel)
        if name:
            groups.setdefault(name, []).append(rel)
        else:
            copy_sound(os.path.join(args.assets, rel), args.loose, rel, args.sox, sounds)

    os.makedirs(args.out, exist_ok=True)
    manifest = {"version": 1, "packs": []}
    for name in ["boot"] + [f for f in SCREEN_FOLDERS if f in groups]:
        entries, offset = [], 0
        target = os.path.join(args.out, pack_file_name(name))
        with open(target + ".tmp", "wb") as out:
            for rel in groups[name]:
                data = pack_data(os.path.join(args.assets, rel), rel)
                out.write(data)
                entries.append([rel, offset, len(data)])
                offset += len(data)
        os.replace(target + ".tmp", target)
        manifest["packs"].append({"name": name, "file": pack_file_name(name), "bytes": offset,
                                  "boot": name == "boot", "files": entries})
    manifest["sounds"] = sounds
    with open(os.path.join(args.out, "packs.json"), "w") as f:
        json.dump(manifest, f, separators=(",", ":"))
    if args.site and not icons.write(args.assets, args.site):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
