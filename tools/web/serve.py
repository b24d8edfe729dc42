#!/usr/bin/env python3
"""Serves the browser page (build/web/) on the loopback address only.

    serve.py [--root DIR] [--port N] [--no-gzip | --static]

Port 0 takes any free port. The address is printed as "serving http://...".
A file with a precompressed copy beside it (FILE.br, FILE.gz: the build writes
them for the wasm, the scripts and the packs) goes out as that copy to a
browser that accepts its encoding, as a static host set up by the README
does; other files that shrink well are gzip-compressed on the fly. --static
sends the copies only, compressing nothing itself, like a static host;
--no-gzip sends every file as it is on disk, like a plain static server.
Either way a request for part of a file ("Range", how the page resumes a
paused download) gets that part as it is on disk.
"""
import argparse
import email.utils
import functools
import gzip
import http.server
import os
import re
import sys
import threading

COMPRESSED_TYPES = (".wasm", ".js", ".html", ".json", ".pack", ".webmanifest", ".wav")
# Precompressed copies, in the order they are preferred.
COPIES = ((".br", "br"), (".gz", "gzip"))


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".pack": "application/octet-stream", ".json": "application/json",
                             ".mp3": "audio/mpeg", ".wav": "audio/wav",
                             ".ogg": "audio/ogg", ".webmanifest": "application/manifest+json"})

    gzip_ok = True
    on_the_fly = True
    _zipped = {}
    _zipped_lock = threading.Lock()

    def zipped(self, path, stat):
        key = (path, stat.st_mtime_ns, stat.st_size)
        with self._zipped_lock:
            data = self._zipped.get(key)
        if data is None:
            with open(path, "rb") as f:
                data = gzip.compress(f.read(), compresslevel=6, mtime=0)
            with self._zipped_lock:
                self._zipped[key] = data
        return data

    def copy_for(self, path, stat, accepted):
        """The precompressed copy to send for `path` and its encoding, if any:
        one the browser accepts and not older than the file."""
        for suffix, encoding in COPIES:
            if encoding not in accepted:
                continue
            try:
                copy = os.stat(path + suffix)
            except OSError:
                continue
            if copy.st_mtime_ns >= stat.st_mtime_ns:
                return path + suffix, encoding
        return None, None

    def send_head(self):
        path = self.translate_path(self.path)
        if self.headers.get("Range") and os.path.isfile(path):
            return self.send_range(path)
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        if not self.gzip_ok or not os.path.isfile(path):
            return super().send_head()
        try:
            stat = os.stat(path)
        except OSError:
            return super().send_head()
        copy, encoding = self.copy_for(path, stat, accepted)
        if copy is None and (not self.on_the_fly or "gzip" not in accepted or
                             not path.endswith(COMPRESSED_TYPES)):
            return super().send_head()
        # A file the browser (or the page's worker) has already is only checked.
        since = self.headers.get("If-Modified-Since")
        if since and "If-None-Match" not in self.headers:
            try:
                if int(stat.st_mtime) <= email.utils.parsedate_to_datetime(since).timestamp():
                    self.send_response(304)
                    self.end_headers()
                    return None
            except (TypeError, ValueError, IndexError, OverflowError):
                pass
        try:
            if copy:
                with open(copy, "rb") as f:
                    data = f.read()
            else:
                data, encoding = self.zipped(path, stat), "gzip"
        except OSError:
            return super().send_head()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.end_headers()
        return _Bytes(data)

    def send_range(self, path):
        """A part of a file, as it is on disk ("Range: bytes=N-" or "bytes=N-M",
        one range): how the page resumes a pack it paused. Anything else gets
        the whole file."""
        m = re.fullmatch(r"bytes=(\d+)-(\d*)", self.headers.get("Range", "").strip())
        try:
            size = os.path.getsize(path)
            f = open(path, "rb")
        except OSError:
            return super().send_head()
        if not m:
            f.close()
            return super().send_head()
        first = int(m.group(1))
        last = min(int(m.group(2)), size - 1) if m.group(2) else size - 1
        if first >= size or last < first:
            f.close()
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % size)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        f.seek(first)
        data = f.read(last - first + 1)
        f.close()
        self.send_response(206)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Range", "bytes %d-%d/%d" % (first, last, size))
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        return _Bytes(data)

    def end_headers(self):
        # Parts of a file are offered to whoever resumes a download.
        self.send_header("Accept-Ranges", "bytes")
        # A rebuilt page is picked up by the next reload.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass

    def handle(self):
        # A browser that closes a connection early (a reload) is no error.
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass


class _Bytes:
    """What send_head hands to copyfile: the compressed body."""

    def __init__(self, data):
        self.data = data

    def read(self, n=-1):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    how = parser.add_mutually_exclusive_group()
    how.add_argument("--no-gzip", action="store_true", help="send every file as it is")
    how.add_argument("--static", action="store_true",
                     help="send the precompressed copies only, compressing nothing on the fly")
    args = parser.parse_args()
    Handler.gzip_ok = not args.no_gzip
    Handler.on_the_fly = not args.static
    handler = functools.partial(Handler, directory=args.root)
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    except OSError as e:
        print("serve: cannot listen on 127.0.0.1:%d (%s); --port N (MK_WEB_PORT for "
              "scripts/run) picks another" % (args.port, e.strerror or e), file=sys.stderr)
        return 1
    print("serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
