#!/usr/bin/env python3
"""Serves the browser page (build/web/) on the loopback address only.

    serve.py [--root DIR] [--port N] [--promo-url URL]

Port 0 takes any free port. The address is printed as "serving http://...".
With --promo-url, requests under /promo/ are passed to that promotion server,
so the page fetches its feed from its own origin (browsers refuse pages that
read other origins without the server's consent).
"""
import argparse
import functools
import http.server
import sys
import urllib.error
import urllib.parse
import urllib.request


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".pack": "application/octet-stream", ".json": "application/json",
                             ".mp3": "audio/mpeg", ".wav": "audio/wav"})
    promo_url = ""

    def end_headers(self):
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

    def do_GET(self):
        if self.promo_url and self.path.startswith("/promo/"):
            return self.pass_to_promo()
        return super().do_GET()

    def pass_to_promo(self):
        target = urllib.parse.urljoin(self.promo_url, self.path[len("/promo/"):])
        try:
            with urllib.request.urlopen(target, timeout=10) as r:
                body, status, kind = r.read(16 << 20), r.status, r.headers.get("Content-Type")
        except urllib.error.HTTPError as e:
            body, status, kind = e.read(), e.code, e.headers.get("Content-Type")
        except (urllib.error.URLError, OSError) as e:
            self.send_error(502, "promotion server unreachable: %s" % e)
            return
        self.send_response(status)
        self.send_header("Content-Type", kind or "application/octet-stream")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--promo-url", default="")
    args = parser.parse_args()
    Handler.promo_url = args.promo_url
    handler = functools.partial(Handler, directory=args.root)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler)
    print("serving http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
