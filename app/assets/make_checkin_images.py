#!/usr/bin/env python3
"""Makes the check-in pictures: the coin of a day's tile (imgs/checkin/icon-coin.png), the pile
of coins of a bigger reward (imgs/checkin/icon-coins.png), and the white rounded square the
checked mask is drawn from (imgs/common/bg-white-24.png, 24 px corners, stretched as a
nine-patch).

Drawn in plain Python (4x4 supersampled discs and polygons), written as RGBA PNGs.

    python3 make_checkin_images.py
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SS = 4  # samples per pixel along each axis


def png(path, w, h, pixels):
    raw = b"".join(b"\x00" + bytes(pixels[y * w * 4:(y + 1) * w * 4]) for y in range(h))

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def inside_polygon(x, y, pts):
    c = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def render(w, h, shapes):
    """shapes: list of (test(x, y) -> bool, (r, g, b, a)) painted in order."""
    out = bytearray(w * h * 4)
    for py in range(h):
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    col = [0.0, 0.0, 0.0, 0.0]
                    for test, rgba in shapes:
                        if test(x, y):
                            a = rgba[3] / 255.0
                            for k in range(3):
                                col[k] = rgba[k] / 255.0 * a + col[k] * (1 - a)
                            col[3] = a + col[3] * (1 - a)
                    for k in range(4):
                        acc[k] += col[k]
            n = SS * SS
            a = acc[3] / n
            i = (py * w + px) * 4
            for k in range(3):
                out[i + k] = int(round(min(1.0, acc[k] / n / a if a > 0 else 0) * 255))
            out[i + 3] = int(round(a * 255))
    return out


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def coin(cx, cy, r):
    s = r / 31.0
    bolt = [(cx + (34 - 32) * s, cy + (12 - 32) * s), (cx + (16 - 32) * s, cy + (34 - 32) * s),
            (cx + (28 - 32) * s, cy + (34 - 32) * s), (cx + (22 - 32) * s, cy + (52 - 32) * s),
            (cx + (48 - 32) * s, cy + (26 - 32) * s), (cx + (36 - 32) * s, cy + (26 - 32) * s)]
    return [
        (disc(cx + 2 * s, cy + 2 * s, r), (158, 51, 5, 61)),
        (disc(cx, cy, r), (255, 154, 23, 255)),
        (disc(cx, cy, r * 25 / 31), (249, 207, 0, 255)),
        (lambda x, y, b=bolt: inside_polygon(x, y, b), (255, 255, 255, 255)),
    ]


def rounded(w, h, r):
    def test(x, y):
        cx = min(max(x, r), w - r)
        cy = min(max(y, r), h - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return test


def main():
    checkin = os.path.join(HERE, "imgs", "checkin")
    png(os.path.join(checkin, "icon-coin.png"), 64, 64, render(64, 64, coin(31, 31, 29)))
    pile = coin(30, 40, 22) + coin(66, 40, 22) + coin(48, 26, 24)
    png(os.path.join(checkin, "icon-coins.png"), 96, 68, render(96, 68, pile))
    png(os.path.join(HERE, "imgs", "common", "bg-white-24.png"), 96, 96,
        render(96, 96, [(rounded(96, 96, 24), (255, 255, 255, 255))]))


if __name__ == "__main__":
    main()
