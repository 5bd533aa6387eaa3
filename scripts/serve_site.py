#!/usr/bin/env python3
"""Serves the browser page's folder on 127.0.0.1, handing out each file's
precompressed copy (FILE.br, else FILE.gz, made by the build) with its
Content-Encoding where the request accepts it, and the file itself
otherwise.

    serve_site.py [--port N] DIRECTORY      (port 0: one the system picks)

Prints "Serving on port N" once it listens.
"""
import argparse
import email.utils
import http.server
import os
import sys

# The encodings the build makes, the preferred first.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
}


def accepted(header):
    """The codings an Accept-Encoding header allows (q=0 refuses one)."""
    codings = set()
    for part in header.split(","):
        name, _, params = part.strip().partition(";")
        quality = params.strip()
        if quality.startswith("q=") and float(quality[2:] or 0) == 0:
            continue
        codings.add(name.strip().lower())
    return codings


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()
        if not os.path.isfile(path):
            return super().send_head()
        modified = int(os.stat(path).st_mtime)
        if self.unchanged_since(modified):
            self.send_response(304)
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return None
        offered = accepted(self.headers.get("Accept-Encoding", ""))
        for coding, suffix in ENCODINGS:
            if coding in offered and os.path.isfile(path + suffix):
                return self.send_file(path + suffix, self.guess_type(path), coding, modified)
        return self.send_file(path, self.guess_type(path), None, modified)

    def unchanged_since(self, modified):
        since = self.headers.get("If-Modified-Since")
        if since is None or "If-None-Match" in self.headers:
            return False
        try:
            return modified <= email.utils.parsedate_to_datetime(since).timestamp()
        except (TypeError, ValueError):
            return False

    def send_file(self, path, content_type, coding, modified):
        file = open(path, "rb")
        try:
            size = os.fstat(file.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.send_header("Content-Length", str(size))
            if coding is not None:
                self.send_header("Content-Encoding", coding)
            self.send_header("Vary", "Accept-Encoding")
            self.send_header("Last-Modified", self.date_time_string(modified))
            # Asked again on every load (an unchanged file is a short "not
            # modified"): a new build shows at once.
            self.send_header("Cache-Control", "no-cache")
            self.end_headers()
            return file
        except BaseException:
            file.close()
            raise


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("directory")
    args = parser.parse_args()
    directory = os.path.abspath(args.directory)

    def handler(*handler_args, **kwargs):
        return Handler(*handler_args, directory=directory, **kwargs)

    with http.server.ThreadingHTTPServer(("127.0.0.1", args.port), handler) as server:
        print(f"Serving on port {server.server_address[1]}", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
