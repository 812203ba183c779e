#!/usr/bin/env python3
"""A contact sheet of the gallery's screenshots: one row per screen state (in the order given),
its two sizes side by side at the same height. Reads and writes the plain 8-bit RGB PNGs the game
saves (standard library only)."""
import struct
import sys
import zlib

ROW_HEIGHT = 180
GAP = 8


def read_png(path):
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 2, path + ": not 8-bit RGB"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 3
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 3] if i >= 3 else 0
            b = prev[i]
            c = prev[i - 3] if i >= 3 else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    return width, height, rows


def scaled(width, height, rows, to_height):
    to_width = width * to_height // height
    out = []
    for y in range(to_height):
        src = rows[y * height // to_height]
        line = bytearray(to_width * 3)
        for x in range(to_width):
            s = (x * width // to_width) * 3
            line[x * 3:x * 3 + 3] = src[s:s + 3]
        out.append(line)
    return to_width, out


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b"")
    open(path, "wb").write(png)


def main():
    out, shots = sys.argv[1], sys.argv[2:]
    pairs = [shots[i:i + 2] for i in range(0, len(shots), 2)]
    tiles = []
    for pair in pairs:
        row = [scaled(*read_png(p), ROW_HEIGHT) for p in pair]
        tiles.append(row)
    width = max(sum(w for w, _ in row) + GAP * (len(row) + 1) for row in tiles)
    height = len(tiles) * (ROW_HEIGHT + GAP) + GAP
    canvas = [bytearray(b"\x20\x24\x2c" * width) for _ in range(height)]
    for r, row in enumerate(tiles):
        x = GAP
        y0 = GAP + r * (ROW_HEIGHT + GAP)
        for w, lines in row:
            for dy, line in enumerate(lines):
                canvas[y0 + dy][x * 3:(x + w) * 3] = line
            x += w + GAP
    write_png(out, width, height, canvas)


if __name__ == "__main__":
    main()
