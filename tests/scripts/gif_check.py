#!/usr/bin/env python3
"""Reads an animated GIF with nothing but the standard library (its blocks and its LZW codes
decoded here, by hand: no GIF library is used), and checks what the game's SHARE promises:
the number of frames, their size, and that the picture moves from frame to frame.

    gif_check.py FILE FRAMES WIDTH HEIGHT

Prints the frames' count, size and how many pixels each frame changes; exits 1 on a mismatch.
"""
import sys


def lzw_decode(data, min_size, pixels):
    clear, end = 1 << min_size, (1 << min_size) + 1
    out = bytearray()
    size = min_size + 1
    table = [bytes([i]) for i in range(clear)] + [b"", b""]
    prev = None
    bits = nbits = pos = 0
    while len(out) < pixels:
        while nbits < size:
            if pos >= len(data):
                return bytes(out)
            bits |= data[pos] << nbits
            pos += 1
            nbits += 8
        code = bits & ((1 << size) - 1)
        bits >>= size
        nbits -= size
        if code == clear:
            size = min_size + 1
            table = table[: clear + 2]
            prev = None
            continue
        if code == end:
            break
        if code < len(table):
            entry = table[code]
            if prev is not None:
                table.append(prev + entry[:1])
        elif prev is not None and code == len(table):
            entry = prev + prev[:1]
            table.append(entry)
        else:
            raise ValueError("bad LZW code %d" % code)
        out += entry
        prev = entry
        if len(table) == (1 << size) and size < 12:
            size += 1
    return bytes(out)


def sub_blocks(buf, pos):
    data = bytearray()
    while True:
        n = buf[pos]
        pos += 1
        if n == 0:
            return bytes(data), pos
        data += buf[pos:pos + n]
        pos += n


def read_gif(path):
    buf = open(path, "rb").read()
    if buf[:6] not in (b"GIF87a", b"GIF89a"):
        raise ValueError("not a GIF")
    width = buf[6] | buf[7] << 8
    height = buf[8] | buf[9] << 8
    flags = buf[10]
    pos = 13
    if flags & 0x80:
        pos += 3 * (2 << (flags & 7))
    frames = []
    while pos < len(buf):
        block = buf[pos]
        pos += 1
        if block == 0x3B:  # trailer
            break
        if block == 0x21:  # extension
            pos += 1
            _, pos = sub_blocks(buf, pos)
        elif block == 0x2C:  # image
            w = buf[pos + 4] | buf[pos + 5] << 8
            h = buf[pos + 6] | buf[pos + 7] << 8
            local = buf[pos + 8]
            pos += 9
            if local & 0x80:
                pos += 3 * (2 << (local & 7))
            min_size = buf[pos]
            data, pos = sub_blocks(buf, pos + 1)
            pixels = lzw_decode(data, min_size, w * h)
            if len(pixels) != w * h:
                raise ValueError("frame %d holds %d pixels, not %d" % (len(frames), len(pixels), w * h))
            frames.append((w, h, pixels))
        else:
            raise ValueError("unknown block 0x%02x at %d" % (block, pos - 1))
    return width, height, frames


def main():
    path, want_frames, want_w, want_h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
    width, height, frames = read_gif(path)
    changes = [sum(a != b for a, b in zip(frames[i - 1][2], frames[i][2])) for i in range(1, len(frames))]
    print("%s: %d frames of %dx%d; pixels changed frame to frame: %s" % (path, len(frames), width, height, changes))
    ok = len(frames) == want_frames and (width, height) == (want_w, want_h)
    ok = ok and all((w, h) == (want_w, want_h) for w, h, _ in frames)
    # A moving picture: every frame changes some of it, and none is a copy of the one before.
    ok = ok and len(changes) > 0 and min(changes) > 0
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
