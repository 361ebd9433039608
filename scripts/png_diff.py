#!/usr/bin/env python3
"""Compares two screenshots (8-bit RGB or RGBA PNGs, as the game writes them) pixel by pixel.

Usage: scripts/png_diff.py A.png B.png [TOLERANCE [ALLOWED]]

Prints how many pixels differ in any colour channel, how many by more than TOLERANCE levels
(default 8), and the largest difference. Exits 1 when the sizes differ or more than ALLOWED
pixels (default 0) differ by more than TOLERANCE. Needs only the standard library (zlib).
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat = 8, b""
    width = height = channels = None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or interlace != 0 or colour not in (2, 6):
                sys.exit(f"{path}: only 8-bit, non-interlaced RGB or RGBA is read")
            channels = 4 if colour == 6 else 3
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    pixels = bytearray(height * stride)
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = prev[i]
            up_left = prev[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else up_left)) & 255
        pixels[y * stride:(y + 1) * stride] = line
        prev = line
    return width, height, channels, pixels


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    tolerance = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    allowed = int(sys.argv[4]) if len(sys.argv) > 4 else 0
    (w, h, ca, a), (w2, h2, cb, b) = read_png(sys.argv[1]), read_png(sys.argv[2])
    if (w, h) != (w2, h2):
        print(f"sizes differ: {w}x{h} and {w2}x{h2}")
        return 1
    differ = beyond = worst = 0
    for i in range(w * h):
        d = max(abs(a[i * ca + k] - b[i * cb + k]) for k in range(3))
        if d:
            differ += 1
            beyond += d > tolerance
            worst = max(worst, d)
    print(f"{w}x{h}: {differ} pixels differ ({100.0 * differ / (w * h):.2f} %), "
          f"{beyond} by more than {tolerance} levels, at most {worst}")
    return 1 if beyond > allowed else 0


if __name__ == "__main__":
    sys.exit(main())
