#!/usr/bin/env python3
"""Makes the page playable offline: lists the site's files for its service
worker and stamps the worker with a version drawn from their contents.

    offline.py --site DIR --worker TEMPLATE

Writes DIR/site.json ({"version", "bytes": {file: size}}: the page reads the
sizes for its progress bar) and DIR/sw.js, the TEMPLATE with "@VERSION@" and
"@FILES@" filled in. A new build that changes any file changes the version, so
the browser installs the new worker, which fills a new cache and deletes the
old ones. The libraries' notices stay out of the cache, and so does a sound
the page fetches in a lighter copy (the game's own file is only a fallback).
"""
import argparse
import hashlib
import json
import os
import sys

LEFT_OUT_FOLDERS = ("licences",)
GENERATED = ("sw.js", "site.json")
# Precompressed copies (precompress.py): what a host sends in place of a file.
COPIES = (".br", ".gz")


def site_files(site):
    files = []
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        rel_folder = os.path.relpath(folder, site).replace(os.sep, "/")
        if rel_folder.split("/")[0] in LEFT_OUT_FOLDERS:
            dirs[:] = []
            continue
        for name in sorted(names):
            rel = name if rel_folder == "." else rel_folder + "/" + name
            if name.startswith(".") or rel in GENERATED or name.endswith(COPIES):
                continue
            files.append(rel)
    return files


def lighter_sounds(site):
    try:
        with open(os.path.join(site, "packs", "packs.json")) as f:
            sounds = json.load(f).get("sounds", {})
    except (OSError, ValueError) as e:
        print("offline: cannot read packs/packs.json (%s)" % e, file=sys.stderr)
        return set()
    return {"assets/" + rel for rel in sounds}


def write_if_changed(path, text):
    try:
        with open(path) as f:
            if f.read() == text:
                return
    except OSError:
        pass
    with open(path + ".tmp", "w") as f:
        f.write(text)
    os.replace(path + ".tmp", path)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--worker", required=True)
    args = parser.parse_args()
    try:
        with open(args.worker) as f:
            template = f.read()
    except OSError as e:
        print("offline: cannot read the worker %s (%s)" % (args.worker, e), file=sys.stderr)
        return 1
    if "@VERSION@" not in template or "@FILES@" not in template:
        print("offline: %s has no @VERSION@ or @FILES@ to fill in" % args.worker, file=sys.stderr)
        return 1
    skipped = lighter_sounds(args.site)
    files = [f for f in site_files(args.site) if f not in skipped]
    digest = hashlib.sha256(template.encode())
    sizes = {}
    for rel in files:
        digest.update(rel.encode() + b"\0")
        with open(os.path.join(args.site, rel), "rb") as f:
            data = f.read()
        digest.update(hashlib.sha256(data).digest())
        sizes[rel] = len(data)
    version = digest.hexdigest()[:16]
    write_if_changed(os.path.join(args.site, "site.json"),
                     json.dumps({"version": version, "bytes": sizes}, separators=(",", ":")))
    # The page itself is cached under its folder's address too: that is what a
    # home-screen start and a reload ask for.
    cached = ["./", "site.json"] + files
    worker = template.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    write_if_changed(os.path.join(args.site, "sw.js"), worker)
    return 0


if __name__ == "__main__":
    sys.exit(main())
