#!/usr/bin/env python3
"""Packs the game's asset folder for the browser page.

The page downloads a few large files instead of hundreds of small ones: a
"boot" pack with what the main menu needs (and every small file at the top),
and one pack per makeover screen, fetched in the background once the menu is
drawn. Sounds are not packed: the page's audio fetches each one the first time
it is played. packs.json lists every pack and the files in it.
"""
import argparse
import json
import os
import shutil
import sys

# Top-level folders with a pack of their own, in the order the page fetches them.
SCREEN_FOLDERS = ["spa", "make up", "CLoset"]
# Fetched one by one when first played.
UNPACKED_FOLDERS = ["Sounds"]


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
    return "boot"


def pack_file_name(name):
    return name.replace(" ", "-").lower() + ".pack"


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--assets", required=True)
    parser.add_argument("--out", required=True, help="folder of the packs and packs.json")
    parser.add_argument("--loose", required=True, help="folder the unpacked files are copied to")
    args = parser.parse_args()

    if not os.path.isdir(args.assets):
        print("pack_assets: no asset folder %s" % args.assets, file=sys.stderr)
        return 1
    groups = {"boot": []}
    for rel in collect(args.assets):
        name = pack_of(rel)
        if name:
            groups.setdefault(name, []).append(rel)
        else:
            target = os.path.join(args.loose, rel)
            os.makedirs(os.path.dirname(target), exist_ok=True)
            shutil.copyfile(os.path.join(args.assets, rel), target)

    os.makedirs(args.out, exist_ok=True)
    manifest = {"version": 1, "packs": []}
    for name in ["boot"] + [f for f in SCREEN_FOLDERS if f in groups]:
        entries, offset = [], 0
        target = os.path.join(args.out, pack_file_name(name))
        with open(target + ".tmp", "wb") as out:
            for rel in groups[name]:
                with open(os.path.join(args.assets, rel), "rb") as f:
                    data = f.read()
                out.write(data)
                entries.append([rel, offset, len(data)])
                offset += len(data)
        os.replace(target + ".tmp", target)
        manifest["packs"].append({"name": name, "file": pack_file_name(name), "bytes": offset,
                                  "boot": name == "boot", "files": entries})
    with open(os.path.join(args.out, "packs.json"), "w") as f:
        json.dump(manifest, f, separators=(",", ":"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
