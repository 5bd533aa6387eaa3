#!/usr/bin/env python3
"""A picture of a terminal's text, as a small palette PNG.

    text_picture.py SCREEN.txt OUT.png [RENDERER.so]

Each character of the text (UTF-8, one line a row) is put in a cell of
10x20 pixels, light grey on dark blue, with an 8 px margin, in an SVG that
the program's own renderer module (librsvg; build/default's by default)
draws. Its shades of the two colours are then kept as 16 steps between them
in a 4-bit palette PNG, without dates, so the same text gives the same file.
docs/screenshots/terminal-analysis.png is made with it from
terminal-analysis.txt, which terminal_e2e.sh writes.
"""

import ctypes
import struct
import sys
import zlib
from pathlib import Path
from xml.sax.saxutils import escape

CELL_WIDTH, CELL_HEIGHT, MARGIN = 10, 20, 8
FONT_SIZE = 16.6  # the monospace face's advance is 0.6 em: 10 px
BASELINE = 15  # from a cell's top
BACKGROUND = (0x00, 0x00, 0xAA)
FOREGROUND = (0xCC, 0xCC, 0xCC)
STEPS = 16  # shades from the background to the text colour

ROOT = Path(__file__).resolve().parent.parent
DEFAULT_RENDERER = ROOT / "build/default/src/platform/libnorvek_svg_png.so"


def svg_of(lines, width, height):
    """Every character in its own cell, so that a glyph from another face
    (Braille, blocks) cannot move the ones after it."""
    colour = "#%02x%02x%02x" % FOREGROUND
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
        f'viewBox="0 0 {width} {height}">',
        f'<rect width="{width}" height="{height}" fill="#%02x%02x%02x"/>' % BACKGROUND,
        f'<g font-family="DejaVu Sans Mono, monospace" font-size="{FONT_SIZE}" fill="{colour}">',
    ]
    for row, line in enumerate(lines):
        y = MARGIN + row * CELL_HEIGHT + BASELINE
        for column, char in enumerate(line):
            if char != " ":
                x = MARGIN + column * CELL_WIDTH
                out.append(f'<text x="{x}" y="{y}">{escape(char)}</text>')
    out += ["</g>", "</svg>"]
    return "\n".join(out).encode()


def render(renderer, svg, width, height):
    module = ctypes.CDLL(str(renderer))
    sink_type = ctypes.CFUNCTYPE(None, ctypes.c_void_p, ctypes.POINTER(ctypes.c_ubyte),
                                 ctypes.c_size_t)
    chunks = []
    sink = sink_type(lambda _, data, size: chunks.append(ctypes.string_at(data, size)))
    error = ctypes.create_string_buffer(512)
    function = module.norvek_svg_to_png
    function.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int, ctypes.c_int, sink_type,
                         ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t]
    if function(svg, len(svg), width, height, sink, None, error, len(error)) != 0:
        sys.exit(f"text_picture: {error.value.decode()}")
    return b"".join(chunks)


def chunks_of(png):
    at = 8
    while at < len(png):
        (size,) = struct.unpack(">I", png[at:at + 4])
        yield png[at + 4:at + 8], png[at + 8:at + 8 + size]
        at += 12 + size


def pixels_of(png):
    """Rows of (r, g, b) from an 8-bit RGB or RGBA PNG, not interlaced."""
    header = b"".join(d for t, d in chunks_of(png) if t == b"IHDR")
    width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if depth != 8 or kind not in (2, 6) or interlace:
        sys.exit("text_picture: the renderer's PNG is not 8-bit RGB(A)")
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(b"".join(d for t, d in chunks_of(png) if t == b"IDAT"))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind_of_filter = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind_of_filter == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind_of_filter == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 0xFF
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def shade(pixel):
    """The step between the background and the text colour nearest to the
    pixel, which the renderer blended from the two."""
    span = [f - b for f, b in zip(FOREGROUND, BACKGROUND)]
    along = sum((p - b) * s for p, b, s in zip(pixel, BACKGROUND, span)) / sum(s * s for s in span)
    return min(STEPS - 1, max(0, round(along * (STEPS - 1))))


def palette_png(width, height, rows):
    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    palette = b"".join(
        bytes(round(b + (f - b) * i / (STEPS - 1)) for f, b in zip(FOREGROUND, BACKGROUND))
        for i in range(STEPS))
    raw = bytearray()
    for row in rows:
        raw.append(0)
        indices = [shade(p) for p in row] + [0]
        raw += bytes((indices[x] << 4) | indices[x + 1] for x in range(0, width, 2))
    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0)) +
            chunk(b"PLTE", palette) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__.strip().splitlines()[2].strip())
    lines = Path(sys.argv[1]).read_text(encoding="utf-8").splitlines()
    renderer = Path(sys.argv[3]) if len(sys.argv) == 4 else DEFAULT_RENDERER
    columns = max((len(line) for line in lines), default=0)
    columns = max(columns, 80)
    width = 2 * MARGIN + columns * CELL_WIDTH
    height = 2 * MARGIN + max(len(lines), 30) * CELL_HEIGHT
    png = render(renderer, svg_of(lines, width, height), width, height)
    Path(sys.argv[2]).write_bytes(palette_png(*pixels_of(png)))


if __name__ == "__main__":
    main()
