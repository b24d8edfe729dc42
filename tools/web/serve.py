#!/usr/bin/env python3
"""Serves the browser page (build/web/) on the loopback address only.

    serve.py [--root DIR] [--port N]

Port 0 takes any free port. The address is printed as "serving http://...".
"""
import argparse
import functools
import http.server
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".js": "text/javascript",
                             ".pack": "application/octet-stream", ".json": "application/json",
                             ".mp3": "audio/mpeg", ".wav": "audio/wav"})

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


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--root", default="build/web")
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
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
