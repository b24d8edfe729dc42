#!/usr/bin/env python3
"""Writes precompressed copies of the page's heavy files, for static hosts that
send a file's ready-made copy to a browser that accepts it (nginx's
brotli_static or gzip_static, Apache's rewrite rules, the development server).

    precompress.py --site DIR [--brotli PATH]

Each wasm, script and pack gets FILE.br (Debian's brotli, quality 11) or, when
brotli is not to be had, FILE.gz (gzip -9). A copy is written again only when
its file is newer; a copy whose file is gone, or of the other kind, is removed.
The service worker's list and the site's version leave the copies out
(offline.py): the browser hands the page the decoded file either way.
"""
import argparse
import gzip
import os
import shutil
import subprocess
import sys

COMPRESSED = (".wasm", ".js", ".pack")
KINDS = (".br", ".gz")


def originals(site):
    for folder, dirs, names in os.walk(site):
        dirs.sort()
        for name in sorted(names):
            if name.endswith(COMPRESSED):
                yield os.path.join(folder, name)


def fresh(copy, original):
    try:
        return os.stat(copy).st_mtime_ns >= os.stat(original).st_mtime_ns
    except OSError:
        return False


def write_copy(original, copy, brotli):
    tmp = copy + ".tmp"
    if brotli:
        subprocess.run([brotli, "--quality=11", "--force", "--output=" + tmp, original], check=True)
    else:
        with open(original, "rb") as f, open(tmp, "wb") as out:
            out.write(gzip.compress(f.read(), compresslevel=9, mtime=0))
    # brotli gives its output the file's time, cut to whole seconds: the copy
    # would look older than its file. It is dated when written.
    os.utime(tmp)
    os.replace(tmp, copy)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--brotli", default=shutil.which("brotli"),
                        help="the brotli program (default: on PATH; without it, gzip copies)")
    args = parser.parse_args()
    kind = ".br" if args.brotli else ".gz"
    other = ".gz" if kind == ".br" else ".br"
    written = 0
    kept = set()
    for original in originals(args.site):
        copy = original + kind
        kept.add(copy)
        if not fresh(copy, original):
            try:
                write_copy(original, copy, args.brotli)
            except (OSError, subprocess.CalledProcessError) as e:
                print("precompress: cannot write %s (%s)" % (copy, e), file=sys.stderr)
                return 1
            written += 1
        if os.path.exists(original + other):
            os.remove(original + other)
    # Copies whose file is gone.
    for folder, _, names in os.walk(args.site):
        for name in names:
            path = os.path.join(folder, name)
            if name.endswith(KINDS) and path not in kept and path[:-3].endswith(COMPRESSED):
                os.remove(path)
    if written:
        print("precompress: %d %s copies written in %s" % (written, kind, args.site))
    return 0


if __name__ == "__main__":
    sys.exit(main())
