#!/usr/bin/env python3
"""Draws the program's icon, a 'Mech's head and shoulders, into MechTalvrin.ico.

Run once by hand when the design changes; the .ico is checked in so that the
build needs no Python:  python3 views/win32/make_icon.py views/win32/MechTalvrin.ico
"""
import struct
import sys

BACK = (40, 52, 70)
ARMOUR = (168, 176, 186)
SHADE = (112, 120, 132)
VISOR = (230, 48, 40)


def colour_at(x, y):
    """The colour at (x, y) of a 1 x 1 picture, or None outside the shape."""
    # Rounded square behind everything.
    r = 0.16
    cx = min(max(x, r), 1 - r)
    cy = min(max(y, r), 1 - r)
    if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
        return None
    # Shoulders: a wide block low down.
    if 0.12 <= x <= 0.88 and 0.62 <= y <= 0.86:
        return SHADE if y > 0.80 else ARMOUR
    # Head: a trapezoid, wider at the top.
    if 0.18 <= y <= 0.62:
        half = 0.30 - (y - 0.18) * 0.25
        if abs(x - 0.5) <= half:
            if 0.30 <= y <= 0.40 and abs(x - 0.5) <= half - 0.06:
                return VISOR
            return ARMOUR if x < 0.5 + half - 0.07 else SHADE
    return BACK


def image(size):
    rows = []
    mask_rows = []
    samples = 4
    for py in range(size - 1, -1, -1):  # bottom-up DIB
        row = b""
        mask_bits = []
        for px in range(size):
            acc = [0, 0, 0]
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    c = colour_at((px + (sx + 0.5) / samples) / size,
                                  (py + (sy + 0.5) / samples) / size)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            alpha = round(255 * hits / samples ** 2)
            if hits:
                r, g, b = (round(a / hits) for a in acc)
            else:
                r = g = b = 0
            row += bytes((b, g, r, alpha))
            mask_bits.append(0 if alpha else 1)
        rows.append(row)
        stride = ((size + 31) // 32) * 4
        bits = bytearray(stride)
        for i, m in enumerate(mask_bits):
            if m:
                bits[i // 8] |= 0x80 >> (i % 8)
        mask_rows.append(bytes(bits))
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    return header + b"".join(rows) + b"".join(mask_rows)


def main(path):
    sizes = [16, 24, 32, 48]
    images = [image(s) for s in sizes]
    out = struct.pack("<HHH", 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for s, data in zip(sizes, images):
        out += struct.pack("<BBBBHHII", s, s, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    out += b"".join(images)
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "MechTalvrin.ico")
