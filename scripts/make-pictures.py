#!/usr/bin/env python3
"""Draws the pictures that ship with the program into data/Pictures/.

Everything here is drawn from code: flat, simple pictures in PNG, which Qt loads as they are. The one
font used for legends and terminal glyphs is the 5 x 7 dot font defined below.

    python3 scripts/make-pictures.py

Layout of data/Pictures/ (names are part of the program's contract):
    Terminali/<n>.png             terminal pictures 1..51 of the new-project dialog, 209 x 161
    NuovoProgetto/Sfondo.png      background of the new-project dialog; Ok.png and Annulla.png its buttons
    Cursori/<key>.png             the 21 drawing-tool cursors, 32 x 32, hot spot at the top-left corner
    Tasti/<list>/<nn>.png         key pictures of one image list, in list order; keys.txt names them,
                                  one picture key per line (line nn + 1 is picture nn)
    Led/On<n>.png, Led/Off<n>.png lit (10 x 10) and unlit (11 x 10) LED on the square of colour index n
    Led/Sfondo_683D.png, Led/Sfondo_683AD.png   the two LED plates of the keypad panel
    Font/Standard.png             5 x 7 glyph strip of codes 0..255, code k at x = 5k
    Font/Cirillico.png            the same with Cyrillic letters at the codes the terminal uses for them
    Font/Codici128.png            5 x 7 glyph strip of codes 128..159, code k at x = 5(k - 128)
    Toolbar/<key>.png             20 x 20 pictures of the main window's toolbar buttons, by button key
    Toolbar/Allarmi/<key>.png     the alarm toolbar's pictures where they are not the page toolbar's
    Menu/<n>.png                  20 x 20 pictures of the main window's and the ladder window's menu items,
                                  by picture number
    Font/<f>/<code>.png           glyph of a proportional font f = 1..8 (codes 0..10, 32..127; font 1
                                  also 129, 132, 134, 142, 143, 145, 146, 147, 153, 158, 159), black on
                                  white, as wide as its width entry and as high as the font's line height
"""
import json
import os
import shutil
import struct
import unicodedata
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Pictures")

# ---------------------------------------------------------------------------------------------------------
# Canvas and PNG


class Canvas:
    def __init__(self, w, h, fill=(255, 255, 255, 255)):
        self.w, self.h = w, h
        fill = tuple(fill) if len(fill) == 4 else (*fill, 255)
        self.px = [list(fill) for _ in range(w * h)]

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y * self.w + x] = list(c if len(c) == 4 else (*c, 255))

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                self.set(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def round_rect(self, x0, y0, x1, y1, r, c):
        for y in range(y0, y1):
            for x in range(x0, x1):
                dx = max(x0 + r - x, 0, x - (x1 - 1 - r))
                dy = max(y0 + r - y, 0, y - (y1 - 1 - r))
                if dx * dx + dy * dy <= r * r:
                    self.set(x, y, c)

    def disk(self, cx, cy, r, c):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.set(x, y, c)

    def ring(self, cx, cy, r, c, t=1.0):
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if r - t <= d <= r:
                    self.set(x, y, c)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.set(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def text(self, s, x, y, c, scale=1):
        for ch in s:
            rows = glyph(ord(ch))
            for r, bits in enumerate(rows):
                for col in range(5):
                    if bits & (0x10 >> col):
                        self.rect(x + col * scale, y + r * scale, x + (col + 1) * scale, y + (r + 1) * scale, c)
            x += 6 * scale

    def text_centered(self, s, cx, cy, c, scale=1):
        w = len(s) * 6 * scale - scale
        self.text(s, cx - w // 2, cy - (7 * scale) // 2, c, scale)

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        raw = b"".join(b"\x00" + bytes(v for p in self.px[y * self.w:(y + 1) * self.w] for v in p)
                       for y in range(self.h))

        def chunk(kind, data):
            return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


# ---------------------------------------------------------------------------------------------------------
# The 5 x 7 dot font: seven rows per glyph, bit 4 the leftmost dot.

ASCII = """
20 00 00 00 00 00 00 00|21 04 04 04 04 04 00 04|22 0A 0A 0A 00 00 00 00|23 0A 0A 1F 0A 1F 0A 0A
24 04 0F 14 0E 05 1E 04|25 18 19 02 04 08 13 03|26 0C 12 14 08 15 12 0D|27 0C 04 08 00 00 00 00
28 02 04 08 08 08 04 02|29 08 04 02 02 02 04 08|2A 00 04 15 0E 15 04 00|2B 00 04 04 1F 04 04 00
2C 00 00 00 00 0C 04 08|2D 00 00 00 1F 00 00 00|2E 00 00 00 00 00 0C 0C|2F 00 01 02 04 08 10 00
30 0E 11 13 15 19 11 0E|31 04 0C 04 04 04 04 0E|32 0E 11 01 02 04 08 1F|33 1F 02 04 02 01 11 0E
34 02 06 0A 12 1F 02 02|35 1F 10 1E 01 01 11 0E|36 06 08 10 1E 11 11 0E|37 1F 01 02 04 08 08 08
38 0E 11 11 0E 11 11 0E|39 0E 11 11 0F 01 02 0C|3A 00 0C 0C 00 0C 0C 00|3B 00 0C 0C 00 0C 04 08
3C 02 04 08 10 08 04 02|3D 00 00 1F 00 1F 00 00|3E 08 04 02 01 02 04 08|3F 0E 11 01 02 04 00 04
40 0E 11 01 0D 15 15 0E|41 0E 11 11 11 1F 11 11|42 1E 11 11 1E 11 11 1E|43 0E 11 10 10 10 11 0E
44 1C 12 11 11 11 12 1C|45 1F 10 10 1E 10 10 1F|46 1F 10 10 1E 10 10 10|47 0E 11 10 17 11 11 0F
48 11 11 11 1F 11 11 11|49 0E 04 04 04 04 04 0E|4A 07 02 02 02 02 12 0C|4B 11 12 14 18 14 12 11
4C 10 10 10 10 10 10 1F|4D 11 1B 15 15 11 11 11|4E 11 11 19 15 13 11 11|4F 0E 11 11 11 11 11 0E
50 1E 11 11 1E 10 10 10|51 0E 11 11 11 15 12 0D|52 1E 11 11 1E 14 12 11|53 0F 10 10 0E 01 01 1E
54 1F 04 04 04 04 04 04|55 11 11 11 11 11 11 0E|56 11 11 11 11 11 0A 04|57 11 11 11 15 15 15 0A
58 11 11 0A 04 0A 11 11|59 11 11 11 0A 04 04 04|5A 1F 01 02 04 08 10 1F|5B 0E 08 08 08 08 08 0E
5C 00 10 08 04 02 01 00|5D 0E 02 02 02 02 02 0E|5E 04 0A 11 00 00 00 00|5F 00 00 00 00 00 00 1F
60 08 04 02 00 00 00 00|61 00 00 0E 01 0F 11 0F|62 10 10 16 19 11 11 1E|63 00 00 0E 10 10 11 0E
64 01 01 0D 13 11 11 0F|65 00 00 0E 11 1F 10 0E|66 06 09 08 1C 08 08 08|67 00 0F 11 11 0F 01 0E
68 10 10 16 19 11 11 11|69 04 00 0C 04 04 04 0E|6A 02 00 06 02 02 12 0C|6B 10 10 12 14 18 14 12
6C 0C 04 04 04 04 04 0E|6D 00 00 1A 15 15 11 11|6E 00 00 16 19 11 11 11|6F 00 00 0E 11 11 11 0E
70 00 00 1E 11 1E 10 10|71 00 00 0D 13 0F 01 01|72 00 00 16 19 10 10 10|73 00 00 0E 10 0E 01 1E
74 08 08 1C 08 08 09 06|75 00 00 11 11 11 13 0D|76 00 00 11 11 11 0A 04|77 00 00 11 11 15 15 0A
78 00 00 11 0A 04 0A 11|79 00 00 11 11 0F 01 0E|7A 00 00 1F 02 04 08 1F|7B 02 04 04 08 04 04 02
7C 04 04 04 04 04 04 04|7D 08 04 04 02 04 04 08|7E 00 00 08 15 02 00 00|7F 1F 11 11 11 11 11 1F
"""

# Terminal symbols of codes 0..31 and 128..159 (ours): bar levels, arrows, units and plant symbols.
SYMBOLS = {
    0: "00 00 00 00 00 00 00", 1: "00 00 00 00 00 00 1F", 2: "00 00 00 00 00 1F 1F", 3: "00 00 00 00 1F 1F 1F",
    4: "00 00 00 1F 1F 1F 1F", 5: "00 00 1F 1F 1F 1F 1F", 6: "00 1F 1F 1F 1F 1F 1F", 7: "1F 1F 1F 1F 1F 1F 1F",
    8: "15 0A 15 0A 15 0A 15", 9: "04 0E 15 04 04 04 04", 10: "04 04 04 04 15 0E 04",
    128: "04 0E 15 04 04 04 04", 129: "04 04 04 04 15 0E 04", 130: "00 04 08 1F 08 04 00", 131: "00 04 02 1F 02 04 00",
    132: "0C 12 12 0C 00 00 00", 133: "04 0E 0E 0E 1F 00 04", 134: "04 0A 0A 0A 0E 1F 0E", 135: "04 04 0A 0A 15 11 1F",
    136: "0E 11 15 17 11 11 0E", 137: "00 0A 1F 1F 0E 04 00", 138: "1F 11 0A 04 0A 11 1F", 139: "0E 11 11 1F 1B 1B 1F",
    140: "0E 01 01 1F 1B 1B 1F", 141: "00 01 02 14 08 00 00", 142: "1F 1F 0E 04 0E 1F 1F", 143: "04 0E 1F 1F 1F 0E 04",
    144: "11 0A 04 04 04 0A 11", 145: "0E 11 1B 15 1B 11 0E", 146: "00 0E 1F 1F 1F 0E 00", 147: "08 0C 0E 0F 0E 0C 08",
    148: "02 06 0E 1E 0E 06 02", 149: "00 11 0A 04 0A 11 00", 150: "04 15 0E 1F 0E 15 04", 151: "0E 15 15 17 11 11 0E",
    152: "00 1F 00 1F 00 1F 00", 153: "03 05 09 11 09 05 03", 154: "18 14 12 11 12 14 18", 155: "1F 10 10 10 10 10 10",
    156: "1F 01 01 01 01 01 01", 157: "10 10 10 10 10 10 1F", 158: "0C 10 08 14 0A 04 18", 159: "11 0A 1F 04 1F 04 04",
}

# Cyrillic capitals at the codes the terminal's Cyrillic set puts them.
CYRILLIC = {
    160: "1F 10 10 1E 11 11 1E", 161: "1F 10 10 10 10 10 10", 224: "06 0A 0A 0A 0A 1F 11", 162: "0A 1F 10 1E 10 10 1F",
    163: "15 15 15 0E 15 15 15", 164: "0E 11 01 06 01 11 0E", 165: "11 11 13 15 19 11 11", 166: "0A 04 11 13 15 19 11",
    167: "07 09 09 09 09 09 11", 168: "1F 11 11 11 11 11 11", 169: "11 11 11 0F 01 11 0E", 170: "04 0E 15 15 15 0E 04",
    225: "12 12 12 12 12 1F 01", 171: "11 11 11 0F 01 01 01", 172: "15 15 15 15 15 15 1F", 226: "15 15 15 15 15 1F 01",
    173: "18 08 08 0E 09 09 0E", 174: "11 11 11 19 15 15 19", 175: "0E 11 01 07 01 11 0E", 176: "12 15 15 1D 15 15 12",
    177: "0F 11 11 0F 05 09 11",
    # The lower-case letters and the Ukrainian and Belarusian letters of the terminal's set.
    178: "0F 10 1E 11 11 11 0E", 179: "00 00 1E 11 1E 11 1E", 180: "00 00 1F 10 10 10 10", 181: "0A 00 0E 11 1F 10 0E",
    182: "00 00 15 15 0E 15 15", 183: "00 00 0E 11 06 11 0E", 184: "00 00 11 13 15 19 11", 185: "0A 04 11 13 15 19 11",
    186: "00 00 12 14 18 14 12", 187: "00 00 0F 09 09 09 19", 188: "00 00 11 1B 15 11 11", 189: "00 00 11 11 1F 11 11",
    190: "00 00 1F 11 11 11 11", 191: "00 00 1F 04 04 04 04", 192: "00 00 11 11 0F 01 01", 193: "00 00 15 15 15 15 1F",
    194: "00 00 18 08 0E 09 0E", 195: "00 00 11 11 19 15 19", 196: "00 00 10 10 1E 11 1E", 197: "00 00 0E 11 07 11 0E",
    198: "00 00 12 15 1D 15 12", 199: "00 00 0F 11 0F 05 09", 206: "00 00 0E 10 1C 10 0E", 207: "0E 11 10 1C 10 11 0E",
    208: "0A 00 0C 04 04 04 0E", 209: "0A 00 0E 04 04 04 0E", 214: "0A 04 11 11 0F 01 0E", 227: "00 00 0E 0A 0A 1F 11",
    228: "04 04 0E 15 15 0E 04", 229: "00 00 12 12 12 1F 01", 230: "00 00 15 15 15 1F 01", 236: "0A 04 11 11 0F 01 0E",
}


def parse_rows(text):
    return [int(v, 16) for v in text.split()]


FONT = {}
for cell in ASCII.replace("\n", "|").split("|"):
    if cell.strip():
        vals = cell.split()
        FONT[int(vals[0], 16)] = [int(v, 16) for v in vals[1:]]
for k, v in SYMBOLS.items():
    FONT[k] = parse_rows(v)

ACCENTS = {"GRAVE ACCENT": [0x08, 0x04], "ACUTE ACCENT": [0x02, 0x04], "CIRCUMFLEX ACCENT": [0x04, 0x0A],
           "DIAERESIS": [0x0A, 0x00], "TILDE": [0x05, 0x0A], "RING ABOVE": [0x04, 0x0A], "CEDILLA": None}


def glyph(code):
    """The 5 x 7 glyph of a code of the terminal's standard set (Windows-1252 above 127)."""
    if code in FONT:
        return FONT[code]
    if 160 <= code <= 255 or 128 <= code < 160:
        try:
            ch = bytes([code]).decode("cp1252")
        except UnicodeDecodeError:
            return FONT[0x7F]
        parts = unicodedata.decomposition(ch).split()
        if parts and not parts[0].startswith("<"):
            base = int(parts[0], 16)
            rows = list(FONT.get(base, FONT[0x7F]))
            mark = unicodedata.name(chr(int(parts[1], 16)), "") if len(parts) > 1 else ""
            accent = ACCENTS.get(mark)
            if accent and rows[0] == 0 and rows[1] == 0:   # lower case: room above the letter
                rows[0], rows[1] = accent
            return rows
        return FONT[0x7F]
    return FONT[0x20]


# ---------------------------------------------------------------------------------------------------------
# Terminal fonts


def strip(codes, table):
    c = Canvas(5 * len(codes), 7)
    for i, code in enumerate(codes):
        rows = table(code)
        for r, bits in enumerate(rows):
            for col in range(5):
                if bits & (0x10 >> col):
                    c.set(5 * i + col, r, (0, 0, 0))
    return c


# Widths in half display pixels of codes 0..10 then 32..127, and line heights, of fonts 1..8.
PROPORTIONAL = {
    1: (19, "10 10 14 12 9 9 6 12 10 10 10", "12 2 6 12 9 17 12 2 5 5 10 10 2 6 2 6 10 6 10 10 10 10 10 10 10 10 2 2 11 10 10 10 19 13 11 13 12 11 11 14 12 2 8 12 9 15 12 14 11 15 12 12 12 12 13 21 14 14 12 4 6 4 8 12 3 10 9 9 9 10 7 9 9 2 4 9 2 14 9 10 9 9 6 9 5 9 11 15 10 9 9 6 2 6 10 10"),
    2: (19, "10 10 14 12 9 9 8 12 10 10 10", "10 3 8 12 10 15 14 3 5 5 10 11 3 8 2 6 10 6 10 10 10 10 10 10 10 10 3 3 10 10 10 11 19 15 12 13 12 11 10 14 12 3 10 12 10 15 12 14 11 15 12 12 11 12 13 21 12 13 12 5 6 5 10 12 3 10 11 10 11 10 8 11 11 3 5 10 2 17 11 11 11 11 7 10 11 11 11 15 10 11 9 6 2 6 10 10"),
    3: (22, "12 12 14 12 9 9 6 12 12 12 12", "12 2 6 17 11 16 12 2 6 6 10 10 2 6 2 6 11 6 9 10 11 11 11 12 10 11 2 2 11 10 10 9 17 13 10 11 12 11 11 13 13 10 12 10 10 17 14 15 9 18 11 12 13 12 12 20 14 12 13 4 6 4 8 12 3 10 10 9 10 9 9 9 9 2 7 9 2 14 9 9 9 9 8 9 8 9 11 12 11 11 9 6 2 6 10 10"),
    4: (22, "12 12 14 12 9 9 6 12 12 12 12", "12 2 6 17 11 16 12 2 6 6 10 10 2 6 2 6 11 9 10 10 12 11 11 12 11 11 2 2 11 10 10 9 17 13 11 12 13 11 11 14 13 11 13 11 11 17 15 15 10 18 12 13 15 13 12 20 14 13 14 4 6 4 8 12 3 10 10 10 10 11 10 10 10 3 8 10 3 15 9 10 10 10 9 9 9 9 11 13 10 11 10 6 2 6 10 10"),
    5: (20, "11 11 14 12 9 9 6 12 11 11 11", "12 3 11 11 10 11 11 2 6 6 10 10 2 6 2 6 11 10 11 10 9 11 11 10 11 11 2 2 11 10 10 9 11 11 10 10 10 10 10 11 11 10 8 10 11 10 11 11 11 11 11 11 10 11 11 10 11 10 11 4 6 4 8 12 3 11 11 10 11 11 9 11 11 8 8 11 8 10 11 11 11 11 10 11 10 11 11 10 11 11 11 6 2 6 10 10"),
    6: (20, "12 12 14 12 9 9 6 12 12 12 12", "11 4 12 12 11 12 12 2 6 6 10 10 2 6 2 6 12 11 12 11 10 12 12 11 12 12 2 2 11 10 10 12 12 12 11 11 11 11 11 12 12 10 9 11 12 11 12 12 12 12 12 12 11 12 12 11 12 11 12 4 6 4 8 12 3 12 12 11 12 12 10 12 12 9 9 12 9 11 12 12 12 12 11 12 11 12 12 11 12 12 12 6 2 6 10 10"),
    7: (22, "9 9 14 12 9 9 6 12 9 9 9", "12 4 5 21 11 14 12 2 6 6 10 10 2 6 2 6 9 4 8 8 10 9 9 8 9 9 2 2 11 10 10 8 15 13 10 13 13 8 8 13 12 4 6 11 9 18 14 15 9 15 11 11 12 13 13 18 13 13 12 4 6 4 8 12 3 9 9 8 9 9 8 10 9 4 4 9 4 14 8 10 9 11 7 8 6 8 9 14 10 9 9 6 2 6 10 10"),
    8: (19, "9 9 14 12 9 9 8 12 8 8 8", "8 3 8 13 9 15 12 3 5 5 10 11 3 8 2 6 8 6 8 8 9 8 8 7 8 8 3 3 10 10 10 10 16 9 9 9 9 7 6 9 9 3 5 9 6 12 8 8 9 8 8 10 9 8 9 15 9 9 7 5 6 5 10 12 3 9 9 8 9 9 6 9 9 3 4 9 3 13 9 9 9 9 6 8 6 9 9 13 9 9 7 6 2 6 10 10"),
}
SPECIAL_WIDTHS = {129: 9, 132: 10, 134: 10, 142: 12, 143: 12, 145: 11, 146: 11, 147: 14, 153: 14, 158: 11, 159: 11}
BOLD = {2, 4, 6, 8}


def proportional_glyph(font, code, width, height):
    """The dot glyph scaled into the picture: tall fonts get taller dots, bold fonts wider strokes."""
    c = Canvas(width, height)
    rows = glyph(code)
    used = [col for col in range(5) if any(r & (0x10 >> col) for r in rows)]
    if not used:
        return c
    first, last = min(used), max(used)
    ink_w = max(width - 2, 1)
    span = last - first + 1
    sy = max((height - 4) // 7, 1)
    top = max((height - 7 * sy) // 2 - 1, 0)
    for r, bits in enumerate(rows):
        for col in range(first, last + 1):
            if bits & (0x10 >> col):
                x0 = (col - first) * ink_w // span
                x1 = max((col - first + 1) * ink_w // span, x0 + 1)
                if font in BOLD:
                    x1 = min(x1 + 1, width)
                c.rect(x0, top + r * sy, x1, top + (r + 1) * sy, (0, 0, 0))
    return c


def fonts():
    out = os.path.join(ROOT, "Font")
    strip(range(256), glyph).save(os.path.join(out, "Standard.png"))
    strip(range(256), lambda k: parse_rows(CYRILLIC[k]) if k in CYRILLIC else glyph(k)).save(
        os.path.join(out, "Cirillico.png"))
    strip(range(128, 160), glyph).save(os.path.join(out, "Codici128.png"))
    for f, (height, low, printable) in PROPORTIONAL.items():
        widths = dict(zip(range(11), map(int, low.split())))
        widths.update(zip(range(32, 128), map(int, printable.split())))
        if f == 1:
            widths.update(SPECIAL_WIDTHS)
        assert len(widths) == 107 + (11 if f == 1 else 0)
        for code, w in widths.items():
            proportional_glyph(f, code, w, height).save(os.path.join(out, str(f), f"{code}.png"))


# ---------------------------------------------------------------------------------------------------------
# Terminal pictures of the new-project dialog

# Picture number -> display kind (T text, G graphic, C colour graphic, N none), key count, front colour.
TERMINALS = {
    1: ("G", 24, "grey"), 2: ("T", 20, "grey"), 3: ("T", 12, "grey"), 4: ("T", 14, "grey"), 5: ("T", 25, "grey"),
    6: ("T", 30, "grey"), 7: ("T", 40, "grey"), 8: ("G", 0, "dark"), 9: ("G", 51, "grey"), 10: ("T", 37, "dark"),
    11: ("G", 20, "blue"), 12: ("N", 0, "grey"), 13: ("N", 0, "grey"), 14: ("G", 26, "blue"), 15: ("T", 4, "blue"),
    16: ("G", 26, "dark"), 17: ("G", 0, "dark"), 18: ("G", 19, "blue"), 19: ("T", 10, "blue"), 20: ("T", 12, "blue"),
    21: ("T", 16, "blue"), 22: ("T", 4, "grey"), 23: ("G", 15, "blue"), 24: ("T", 14, "blue"), 25: ("T", 8, "grey"),
    26: ("T", 14, "blue"), 27: ("G", 16, "dark"), 28: ("T", 20, "dark"), 29: ("C", 0, "dark"), 30: ("T", 16, "dark"),
    31: ("G", 15, "dark"), 32: ("T", 10, "dark"), 33: ("T", 20, "blue"), 34: ("G", 15, "blue"), 35: ("T", 12, "dark"),
    36: ("T", 20, "dark"), 37: ("C", 0, "grey"), 38: ("T", 20, "grey"), 39: ("T", 12, "grey"), 40: ("C", 20, "dark"),
    41: ("T", 8, "grey"), 42: ("T", 20, "grey"), 43: ("T", 10, "blue"), 44: ("T", 5, "grey"), 45: ("C", 4, "dark"),
    46: ("C", 4, "blue"), 47: ("T", 15, "dark"), 48: ("C", 20, "blue"), 49: ("T", 5, "dark"), 50: ("T", 17, "blue"),
    51: ("T", 8, "dark"),
}
FRONTS = {"grey": ((176, 180, 186), (120, 124, 130)), "dark": ((70, 75, 85), (40, 44, 50)),
          "blue": ((60, 90, 140), (36, 56, 96))}


def terminal(n):
    kind, keys, front = TERMINALS[n]
    body, edge = FRONTS[front]
    w, h = 209, 161
    c = Canvas(w, h, (0, 0, 0, 0))
    c.round_rect(4, 4, w - 4, h - 4, 12, edge)
    c.round_rect(7, 7, w - 7, h - 7, 10, body)
    if kind == "N":
        # A module without a display: terminals and status LEDs.
        c.rect(20, 24, w - 20, 70, (40, 40, 40))
        for i in range(12):
            c.disk(28 + i * 14, 47, 4, (200, 170, 60))
        for i in range(4):
            c.disk(30 + i * 16, 100, 4, (0, 200, 80) if i % 2 == 0 else (230, 60, 40))
        c.text_centered("PLC", w // 2 + 40, 100, (240, 240, 240), 2)
        return c
    screen_h = 86 if keys == 0 else (70 if keys <= 16 else 58)
    sx0, sy0, sx1, sy1 = 20, 18, w - 20, 18 + screen_h
    c.rect(sx0 - 2, sy0 - 2, sx1 + 2, sy1 + 2, (30, 30, 30))
    if kind == "T":
        c.rect(sx0, sy0, sx1, sy1, (150, 190, 90))
        lines = max(2, (sy1 - sy0 - 8) // 10)
        for i in range(min(lines, 4)):
            c.text("PARVELA"[: 3 + i] + " 12.3", sx0 + 6, sy0 + 5 + i * 10, (30, 60, 20))
    elif kind == "G":
        c.rect(sx0, sy0, sx1, sy1, (110, 160, 210))
        c.rect(sx0 + 8, sy0 + 8, sx0 + 40, sy1 - 8, (40, 60, 110))
        c.line(sx0 + 50, sy1 - 10, sx1 - 10, sy0 + 12, (20, 40, 90))
        c.text("%", sx1 - 20, sy1 - 16, (20, 40, 90))
    else:
        c.rect(sx0, sy0, sx1, sy1, (250, 250, 250))
        c.rect(sx0 + 6, sy0 + 6, sx0 + 60, sy0 + 30, (220, 60, 50))
        c.rect(sx0 + 66, sy0 + 6, sx0 + 120, sy0 + 30, (60, 170, 80))
        c.rect(sx0 + 6, sy0 + 36, sx1 - 6, sy1 - 6, (60, 110, 200))
    if keys:
        rows = 1 if keys <= 8 else 2 if keys <= 20 else 3
        per = -(-keys // rows)
        area_y = sy1 + 8
        kh = min(14, (h - 14 - area_y) // rows - 3)
        kw = min(22, (w - 36) // per - 3)
        for i in range(keys):
            r, col = divmod(i, per)
            x = 18 + col * (kw + 3)
            y = area_y + r * (kh + 3)
            c.round_rect(x, y, x + kw, y + kh, 2, (230, 230, 230))
            c.frame(x, y, x + kw, y + kh, (90, 90, 90))
    c.text(f"{n:02d}", w - 26, h - 16, (230, 230, 230))
    return c


def new_project():
    out = os.path.join(ROOT, "NuovoProgetto")
    bg = Canvas(377, 337, (192, 192, 192))
    for y in range(337):
        shade = 200 - y // 12
        bg.rect(0, y, 377, y + 1, (shade, shade, min(shade + 12, 255)))
    bg.save(os.path.join(out, "Sfondo.png"))
    ok = Canvas(32, 32, (0, 0, 0, 0))
    for i in range(4):
        ok.line(5, 16 + i, 13, 24 + i, (0, 140, 60))
        ok.line(13, 24 + i, 27, 8 + i, (0, 140, 60))
    ok.save(os.path.join(out, "Ok.png"))
    no = Canvas(32, 32, (0, 0, 0, 0))
    for i in range(-1, 3):
        no.line(7 + i, 7, 25 + i, 25, (200, 30, 30))
        no.line(25 + i, 7, 7 + i, 25, (200, 30, 30))
    no.save(os.path.join(out, "Annulla.png"))


# ---------------------------------------------------------------------------------------------------------
# Drawing-tool cursors

CURSORS = ["Cancella", "Testo", "Rettangolo Pieno", "Rettangolo Vuoto", "Round Ret Pieno", "Round Ret Vuoto",
           "Cerchio Pieno", "Cerchio Vuoto", "Linea", "Cornice", "Grafico", "H Isto", "V Isto", "Variabile",
           "Immagine", "Pulsante", "Zoom", "Menu", "Tachi", "Slide", "Tachi_2"]


def cursor(key):
    k = (0, 0, 0)
    c = Canvas(32, 32, (0, 0, 0, 0))
    # Cross hair at the hot spot (top-left), the tool's sign below right of it.
    c.line(0, 0, 6, 0, k)
    c.line(0, 0, 0, 6, k)
    c.line(0, 0, 7, 7, k)
    box = (12, 12, 30, 28)
    x0, y0, x1, y1 = box
    if key == "Cancella":
        c.rect(12, 16, 28, 26, (230, 120, 140))
        c.frame(12, 16, 28, 26, k)
    elif key == "Testo":
        c.text("A", 16, 14, k, 2)
    elif key.startswith("Rettangolo"):
        (c.rect if "Pieno" in key else c.frame)(x0, y0, x1, y1, k)
    elif key.startswith("Round Ret"):
        c.round_rect(x0, y0, x1, y1, 4, k)
        if "Vuoto" in key:
            c.round_rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 3, (255, 255, 255))
    elif key.startswith("Cerchio"):
        (c.disk if "Pieno" in key else lambda *a: c.ring(*a, t=1.2))(21, 20, 8, k)
    elif key == "Linea":
        c.line(12, 28, 30, 12, k)
    elif key == "Cornice":
        c.frame(x0, y0, x1, y1, k, 3)
    elif key == "Grafico":
        c.line(12, 12, 12, 29, k)
        c.line(12, 29, 30, 29, k)
        c.line(13, 26, 18, 18, k)
        c.line(18, 18, 23, 23, k)
        c.line(23, 23, 29, 14, k)
    elif key == "H Isto":
        c.frame(x0, 16, x1, 24, k)
        c.rect(x0, 16, 23, 24, k)
    elif key == "V Isto":
        c.frame(16, y0, 24, y1, k)
        c.rect(16, 20, 24, y1, k)
    elif key == "Variabile":
        c.text("12", 13, 16, k)
        c.frame(11, 13, 26, 25, k)
    elif key == "Immagine":
        c.frame(x0, y0, x1, y1, k)
        c.line(13, 26, 19, 19, k)
        c.line(19, 19, 23, 23, k)
        c.line(23, 23, 29, 17, k)
        c.disk(25, 15, 1.5, k)
    elif key == "Pulsante":
        c.round_rect(x0, 15, x1, 27, 3, k)
        c.round_rect(x0 + 2, 16, x1 - 2, 24, 2, (255, 255, 255))
    elif key == "Zoom":
        c.ring(19, 19, 7, k, 1.5)
        c.line(24, 24, 30, 30, k)
        c.line(25, 24, 30, 29, k)
    elif key == "Menu":
        c.frame(x0, y0, x1, y1, k)
        for i in range(3):
            c.rect(x0 + 3, y0 + 3 + i * 4, x1 - 3, y0 + 5 + i * 4, k)
    elif key in ("Tachi", "Tachi_2"):
        c.ring(21, 24, 9, k, 1.2)
        c.rect(10, 25, 32, 32, (0, 0, 0, 0))
        c.line(21, 24, 26, 17, k)
        if key == "Tachi_2":
            c.text("2", 26, 25, k)
    elif key == "Slide":
        c.rect(12, 20, 30, 22, k)
        c.rect(19, 15, 23, 27, k)
    return c


# ---------------------------------------------------------------------------------------------------------
# Key pictures of the keypad panel and the LEDs

KEY_LISTS = json.loads(r"""[
[0, "`ilsFunz`", "38 x 46", [["F1", "", ""], ["F2", "", ""], ["F3", "", ""], ["F4", "", ""], ["F5", "", ""], ["F6", "", ""], ["F7", "", ""], ["F8", "", ""], ["F9", "", ""], ["F10", "", ""], ["F11", "", ""], ["F12", "", ""], ["F13", "", ""], ["F14", "", ""], ["F15", "", ""], ["F16", "", ""], ["F17", "", ""], ["F18", "", ""], ["F19", "", ""], ["F20", "", ""], ["F21", "", ""], ["F22", "", ""], ["F23", "", ""], ["F24", "", ""], ["F25", "", ""], ["F26", "", ""], ["F27", "", ""], ["F28", "", ""], ["F1_QO670", "45", "45"], ["F2_QO670", "45", "45"], ["F3_QO670", "45", "45"], ["F4_QO670", "45", "45"], ["F5_QO670", "45", "45"], ["F6_QO670", "45", "45"], ["F7_QO670", "45", "45"], ["F8_QO670", "45", "45"], ["F9_QO670", "45", "45"], ["F10_QO670", "45", "45"], ["F1_QO660C", "", ""], ["F2_QO660C", "", ""], ["F3_QO660C", "", ""], ["F4_QO660C", "", ""], ["F5_QO660C", "", ""], ["F6_QO660C", "", ""], ["F7_QO660C", "", ""], ["F8_QO660C", "", ""], ["F6_QO705", "45", "45"], ["F7_QO705", "45", "45"], ["F8_QO705", "45", "45"], ["F11_QO705", "45", "45"], ["F14_QO705", "45", "45"], ["F13_QO721R", "45", "45"]]],
[1, "`ilsQO671M`", "69 x 35", [["F1_QO671M", "", ""], ["F2_QO671M", "", ""], ["F3_QO671M", "", ""], ["F4_QO671M", "", ""], ["F5_QO671M", "", ""], ["F6_QO671M", "", ""], ["F7_QO671M", "", ""], ["F8_QO671M", "", ""], ["Alarm_QO671M", "", ""], ["Up_QO671M", "", ""], ["Menu_QO671M", "", ""], ["Enter_QO671M", "", ""], ["Left_QO671M", "", ""], ["Down_QO671M", "", ""], ["Right_QO671M", "", ""], ["Clear_QO671M", "", ""]]],
[2, "`ilsFunz_780`", "45 x 38", [["F1_780", "", ""], ["F2_780", "", ""], ["F3_780", "", ""], ["F4_780", "", ""], ["F5_780", "", ""], ["F6_780", "", ""], ["F7_780", "", ""], ["F8_780", "", ""], ["F9_780", "", ""], ["F10_780", "", ""], ["F9a_780", "", ""], ["F10a_780", "", ""], ["F11_780", "", ""], ["F12_780", "", ""], ["F13_780", "", ""], ["F14_780", "", ""]]],
[3, "`ilsHO610`", "45 x 45", [["0_HO610", "", ""], ["1_HO610", "", ""], ["2_HO610", "", ""], ["3_HO610", "", ""], ["4_HO610", "", ""], ["5_HO610", "", ""], ["6_HO610", "", ""], ["7_HO610", "", ""], ["8_HO610", "", ""], ["9_HO610", "", ""], ["C_HO610", "", ""], ["E_HO610", "", ""], ["Left_HO610", "", ""], ["Right_HO610", "", ""], ["Up_HO610", "", ""], ["Down_HO610", "", ""], ["F1_HO610", "", ""], ["F2_HO610", "", ""], ["F3_HO610", "", ""], ["F4_HO610", "", ""], ["F5_HO610", "", ""], ["F6_HO610", "", ""], ["Punto_HO610", "", ""], ["+/-_HO610", "", ""]]],
[4, "`ilsHOZ`", "33 x 33", [["F1_HOZ", "47", "47"], ["F2_HOZ", "47", "47"], ["F3_HOZ", "47", "47"], ["F4_HOZ", "47", "47"], ["F5_HOZ", "47", "47"], ["F6_HOZ", "47", "47"], ["F7_HOZ", "47", "47"], ["F8_HOZ", "47", "47"], ["F9_HOZ", "47", "47"], ["F10_HOZ", "47", "47"], ["0_HOZ", "", ""], ["1_HOZ", "", ""], ["2_HOZ", "", ""], ["3_HOZ", "", ""], ["4_HOZ", "", ""], ["5_HOZ", "", ""], ["6_HOZ", "", ""], ["7_HOZ", "", ""], ["8_HOZ", "", ""], ["9_HOZ", "", ""], ["PUNTO_HOZ", "", ""], ["PIU_HOZ", "", ""], ["ENTER_HOZ", "", ""], ["ESC_HOZ", "", ""], ["EDIT_HOZ", "", ""], ["SAVE_HOZ", "", ""], ["SETUP_HOZ", "", ""], ["MAN_HOZ", "", ""], ["MODE_HOZ", "", ""], ["UP_HOZ", "", ""], ["DOWN_HOZ", "", ""], ["LEFT_HOZ", "", ""], ["RIGHT_HOZ", "", ""], ["START_HOZ", "79", "79"], ["STOP_HOZ", "79", "79"], ["ALARM_HOZ", "70", "52"], ["SHIFT_HOZ", "99", "47"]]],
[5, "`ilsGeneral`", "45 x 47", [["E", "45", "38"], ["C", "45", "38"], ["Down", "45", "38"], ["Up", "45", "38"], ["Right", "45", "38"], ["Left", "45", "38"], ["+/-", "45", "38"], ["Punto", "45", "38"], ["Alarm", "45", "38"], ["Prog", "45", "38"], ["K", "45", "38"], ["Enter", "", ""], ["Clear", "", ""], ["Alr", "", ""], ["Rise", "", ""], ["Fall", "", ""], ["Up_2", "", ""], ["Right_2", "", ""], ["Left_2", "", ""], ["Down_2", "", ""], ["Info", "", ""], ["Prg", "", ""], ["F1_QO660M", "", ""], ["F2_QO660M", "", ""], ["F3_QO660M", "", ""], ["F4_QO660M", "", ""], ["F5_QO660M", "", ""], ["F6_QO660M", "", ""], ["F7_QO660M", "", ""], ["F8_QO660M", "", ""], ["F9_QO660M", "", ""], ["Left_QO660M", "45", "38"], ["Right_QO660M", "45", "38"], ["Up_QO660M", "45", "38"], ["Down_QO660M", "45", "38"], ["Clear_QO660M", "45", "38"], ["Enter_QO660M", "45", "38"], ["A_QO670", "45", "45"], ["C_QO670", "45", "45"], ["E_QO670", "45", "45"], ["M_QO670", "45", "45"], ["UP_QO670", "45", "45"], ["DOWN_QO670", "45", "45"], ["C_QO660C", "", ""], ["F7_QO670M", "38", "46"], ["F8_QO670M", "38", "46"], ["F1_683", "45", "38"], ["F2_683", "45", "38"], ["F3_683", "45", "38"], ["QO_719_A", "", ""], ["QO_719_B", "", ""], ["QO_719_C", "", ""], ["QO_719_D", "", ""], ["C_QO721R", "45", "45"], ["F1_QO670O", "40", "47"], ["F2_QO670O", "40", "47"], ["F3_QO670O", "40", "47"], ["F4_QO670O", "40", "47"], ["F5_QO670O", "40", "47"], ["F6_QO670O", "40", "47"], ["F7_QO670O", "40", "47"], ["F8_QO670O", "40", "47"], ["F9_QO670O", "40", "47"], ["F10_QO670O", "40", "47"], ["F11_QO670O", "40", "47"]]],
[6, "`ilsNumber`", "45 x 38", [["K1", "", ""], ["K2", "", ""], ["K3", "", ""], ["K4", "", ""], ["K5", "", ""], ["K6", "", ""], ["K7", "", ""], ["K8", "", ""], ["K9", "", ""], ["K0", "", ""], ["PuntoBlu", "", ""], ["+/- Blu", "", ""]]],
[7, "`ilsQO683M`, element 0", "39 x 52", [["F0_QO683M", "", ""], ["F1_QO683M", "", ""], ["F2_QO683M", "", ""], ["F3_QO683M", "", ""], ["F4_QO683M", "", ""], ["F5_QO683M", "", ""], ["F6_QO683M", "", ""], ["F7_QO683M", "", ""], ["F8_QO683M", "", ""], ["F9_QO683M", "", ""], ["E_QO683M", "", ""], ["C_QO683M", "", ""], ["L_QO683M", "", ""], ["R_QO683M", "", ""]]],
[8, "`ilsQO683M`, element 1", "52 x 39", [["U_QO683M", "", ""], ["D_QO683M", "", ""]]],
[9, "`ilsQO671`", "45 x 45", [["F1_QO671", "", ""], ["F2_QO671", "", ""], ["F3_QO671", "", ""], ["F4_QO671", "", ""], ["F5_QO671", "", ""], ["F6_QO671", "", ""], ["F7_QO671", "", ""], ["F8_QO671", "", ""], ["A_QO671", "", ""], ["C_QO671", "", ""], ["E_QO671", "", ""], ["U_QO671", "", ""], ["D_QO671", "", ""], ["L_QO671", "", ""], ["R_QO671", "", ""], ["F1_QO671I", "", ""], ["F2_QO671I", "", ""], ["F3_QO671I", "", ""], ["F4_QO671I", "", ""], ["F5_QO671I", "", ""], ["F6_QO671I", "", ""], ["F7_QO671I", "", ""], ["F8_QO671I", "", ""], ["A_QO671I", "", ""], ["C_QO671I", "", ""], ["E_QO671I", "", ""], ["U_QO671I", "", ""], ["D_QO671I", "", ""], ["L_QO671I", "", ""], ["R_QO671I", "", ""]]],
[10, "`ilsQO683P`, element 0", "47 x 63", [["F1_QO683P", "", ""], ["F2_QO683P", "", ""], ["F3_QO683P", "", ""], ["F4_QO683P", "", ""]]],
[11, "`ilsQO683P`, element 1", "56 x 63", [["E_QO683P", "", ""], ["C_QO683P", "", ""], ["U_QO683P", "", ""], ["D_QO683P", "", ""], ["L_QO683P", "", ""], ["R_QO683P", "", ""], ["C_QO711Q", "56", "62"], ["A_QO711Q", "56", "62"], ["E_QO711Q", "126", "52"]]],
[12, "`ilsQO692P`", "43 x 43", [["ALR_QO692P", "", ""], ["C_QO692P", "", ""], ["D_QO692P", "", ""], ["R_QO692P", "", ""], ["E_QO692P", "", ""], ["U_QO692P", "", ""], ["L_QO692P", "", ""]]],
[13, "`ilsQO690R`", "45 x 45", [["F1_QO690R", "", ""], ["F2_QO690R", "", ""], ["F3_QO690R", "", ""], ["F4_QO690R", "", ""], ["F5_QO690R", "", ""], ["F6_QO690R", "", ""], ["F7_QO690R", "", ""], ["F8_QO690R", "", ""], ["A_QO690R", "", ""], ["C_QO690R", "", ""], ["D_QO690R", "", ""], ["E_QO690R", "", ""], ["L_QO690R", "", ""], ["R_QO690R", "", ""], ["U_QO690R", "", ""]]],
[14, "`ilsQO691`", "39 x 51", [["F1_QO691", "", ""], ["F2_QO691", "", ""], ["F3_QO691", "", ""], ["F4_QO691", "", ""], ["F5_QO691", "", ""], ["L_QO691", "", ""], ["R_QO691", "", ""], ["U_QO691", "", ""], ["D_QO691", "", ""], ["C_QO691", "", ""], ["A_QO691", "", ""], ["E_QO691", "", ""]]],
[15, "`ilsQO692A`", "43 x 43", [["ALR_QO692A", "", ""], ["C_QO692A", "", ""], ["D_QO692A", "", ""], ["R_QO692A", "", ""], ["E_QO692A", "", ""], ["U_QO692A", "", ""], ["L_QO692A", "", ""], ["F1_QO692A", "", ""], ["F2_QO692A", "", ""], ["F3_QO692A", "", ""], ["F4_QO692A", "", ""], ["F5_QO692A", "", ""], ["F6_QO692A", "", ""], ["F7_QO692A", "", ""], ["F8_QO692A", "", ""], ["F9_QO692A", "", ""], ["F10_QO692A", "", ""], ["F11_QO692A", "", ""], ["F12_QO692A", "", ""], ["F13_QO692A", "", ""]]],
[16, "`ilsQO_719Orsolani`", "70 x 67", [["QO_719_A", "", ""], ["QO_719_B", "", ""], ["QO_719_C", "", ""], ["QO_719_D", "", ""]]],
[17, "`ilsQO683AD`", "51 x 51", [["Up", "", ""], ["Down", "", ""], ["Left", "", ""], ["Right", "", ""], ["+/-", "", ""], ["F1_683", "", ""], ["F2_683", "", ""], ["F3_683", "", ""], ["K1", "", ""], ["K2", "", ""], ["K3", "", ""], ["K4", "", ""], ["K5", "", ""], ["E", "", ""], ["K6", "", ""], ["K7", "", ""], ["K8", "", ""], ["K9", "", ""], ["K0", "", ""], ["C", "", ""]]],
[18, "`ilsQO734`", "55 x 61", [["F1_QO734", "44", "60"], ["F2_QO734", "44", "60"], ["F3_QO734", "44", "60"], ["F4_QO734", "44", "60"], ["C_QO734", "", ""], ["D_QO734", "", ""], ["E_QO734", "", ""], ["L_QO734", "", ""], ["R_QO734", "", ""], ["U_QO734", "", ""]]]
]""")

LED_DOT_LISTS = {"ilsFunz", "ilsFunz_780", "ilsHOZ", "ilsQO671M", "ilsQO671", "ilsQO683M", "ilsQO683P", "ilsQO692P",
                 "ilsQO690R", "ilsQO691", "ilsQO692A", "ilsQO734"}

# Where a function key's LED dot lies: where its layouts lay the LED. Near the upper right corner, but
# these fronts carry the LED at the key's upper left (40 or 60 twips in) or on its left edge, and the
# QO_660C front has no LED (None: no dot).
LED_DOT_AT = {"_QO670": (8, 8), "_QO705": (8, 8), "_QO721R": (8, 8), "_QO671M": (5, 17), "_QO660C": None}


def led_dot(key, w):
    for suffix, at in LED_DOT_AT.items():
        if key.endswith(suffix):
            return at
    return (w - 7, 6)


# The HOZ_620 keys with two LEDs, a dot at the middle of each: ALR's two LEDs 230 and 680 twips in and 90
# down, SHIFT's at its upper left corner and at its lower right.
HOZ_LED_DOTS = {"ALARM_HOZ": ((20, 11), (50, 11)), "SHIFT_HOZ": ((6, 6), (92, 41))}


SYMBOL_LEGENDS = {"UP": "\x09", "DOWN": "\x0a", "U": "\x09", "D": "\x0a", "LEFT": "\x82", "RIGHT": "\x83",
                  "L": "\x82", "R": "\x83", "PUNTO": ".", "PIU": "+", "+/-": "+/-"}


def legend(key, width=99):
    base = key.split("_")[0] if not key.startswith("QO_719") else key[-1]
    up = base.upper()
    if up in ("UP", "DOWN", "LEFT", "RIGHT", "PUNTO", "PIU", "+/-") or (len(up) == 1 and up in "UDLR"):
        return SYMBOL_LEGENDS[up]
    if up.startswith("K") and up[1:].isdigit():
        return up[1:]
    if up == "PUNTOBLU":
        return "."
    if up == "+/- BLU":
        return "+/-"
    if len(up) * 6 - 1 <= width - 6:
        return up
    return {"ALARM": "ALR", "CLEAR": "CLR", "ENTER": "ENT", "SHIFT": "SHF", "SETUP": "SET", "START": "STA"}.get(up, up[:4])


def key_picture(list_name, key, w, h):
    c = Canvas(w, h, (0, 0, 0, 0))
    up = key.upper()
    colour = (225, 225, 225)
    if up.startswith("START"):
        colour = (60, 170, 90)
    elif up.startswith("STOP") or up.startswith("ALARM") or up.startswith("ALR") or up.startswith("A_"):
        colour = (220, 70, 60)
    elif up.startswith("F") and up[1:2].isdigit():
        colour = (200, 210, 225)
    if up.startswith("START_HOZ") or up.startswith("STOP_HOZ"):
        c.disk(w / 2, h / 2, min(w, h) / 2 - 1, (60, 60, 60))
        c.disk(w / 2, h / 2, min(w, h) / 2 - 3, colour)
        for dx, dy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
            c.disk(w / 2 + dx * w / 4, h / 2 + dy * h / 4, 2, (40, 40, 40))
    else:
        c.round_rect(0, 0, w, h, 4, (70, 70, 70))
        c.round_rect(2, 2, w - 2, h - 3, 3, colour)
        c.rect(3, h - 4, w - 3, h - 3, (150, 150, 150))
    text = legend(key, w)
    scale = 2 if len(text) * 12 <= w - 6 and h >= 30 else 1
    c.text_centered(text, w // 2, h // 2, (20, 20, 20), scale)
    if list_name in LED_DOT_LISTS and up.startswith("F") and led_dot(key, w):
        c.disk(*led_dot(key, w), 2, (40, 40, 40))
    for at in HOZ_LED_DOTS.get(up, ()):
        c.disk(*at, 2, (40, 40, 40))
    return c


def keys_and_leds():
    out = os.path.join(ROOT, "Tasti")
    for kind, list_name, size, keys in KEY_LISTS:
        name = list_name.replace("`", "").replace(", element ", "_")
        w, h = (int(v) for v in size.split(" x "))
        folder = os.path.join(out, name)
        os.makedirs(folder, exist_ok=True)
        with open(os.path.join(folder, "keys.txt"), "w", encoding="utf-8", newline="\n") as f:
            for i, (key, kw, kh) in enumerate(keys):
                key_picture(name, key, int(kw or w), int(kh or h)).save(os.path.join(folder, f"{i:02d}.png"))
                f.write(key + "\n")
    leds = os.path.join(ROOT, "Led")
    squares = [(0, 0, 0), (239, 40, 47), (223, 104, 64), (0, 128, 79)]
    for n, sq in enumerate(squares):
        on = Canvas(10, 10, sq)
        on.disk(5, 5, 4, (60, 230, 90))
        on.disk(4, 4, 1.2, (220, 255, 220))
        on.save(os.path.join(leds, f"On{n}.png"))
        off = Canvas(11, 10, sq)
        off.disk(5.5, 5, 4, (120, 120, 120))
        off.disk(4.5, 4, 1, (170, 170, 170))
        off.save(os.path.join(leds, f"Off{n}.png"))
    plate = Canvas(93, 76, (150, 150, 150))
    for i, t in enumerate(("F1", "F2", "F3", "F4")):
        plate.text(t, 3, 5 + i * 18, (20, 20, 20))
    for i, t in enumerate(("ALR", "!", "", "\x86")):
        plate.text(t, 72, 5 + i * 18, (20, 20, 20))
    plate.save(os.path.join(leds, "Sfondo_683D.png"))
    plate = Canvas(104, 104, (170, 172, 176))
    # The layout lays LED n at 590 or 830 across and 170, 522, 868 or 1220 down (twips): each window is
    # that LED's 10 x 10 square with a pixel to spare on every side.
    for i, down in enumerate((170, 522, 868, 1220)):
        plate.text(f"F{i + 1}", 4, 10 + i * 24, (20, 20, 20))
        for across in (590, 830):
            x, y = round(across / 15) - 1, round(down / 15) - 1
            plate.rect(x, y, x + 12, y + 12, (40, 40, 40))
        plate.text("\x86\x87\x85\x84"[i], 90, 10 + i * 24, (20, 20, 20))
    plate.save(os.path.join(leds, "Sfondo_683AD.png"))


# ---------------------------------------------------------------------------------------------------------
# Toolbar buttons of the main window, by button key


def toolbar_icon(key):
    c = Canvas(20, 20, (0, 0, 0, 0))
    ink, page, accent = (40, 50, 70), (250, 250, 245), (40, 110, 190)
    green, red = (30, 140, 70), (200, 50, 40)

    def sheet():
        c.rect(4, 2, 15, 18, page)
        c.frame(4, 2, 15, 18, ink)

    def arrow(direction, x=10, colour=accent):
        # A filled triangle pointing left (-1) or right (+1).
        for i in range(6):
            y0, y1 = 10 - (5 - i), 10 + (5 - i) + 1
            xx = x + i * direction
            c.rect(xx, y0, xx + 1, y1, colour)

    if key in ("Inserisci", "Aggiungi", "Cancella"):
        sheet()
        if key == "Cancella":
            c.line(6, 6, 13, 14, red)
            c.line(13, 6, 6, 14, red)
        else:
            c.rect(8, 9, 12, 11, green)
            c.rect(9, 8, 11, 12, green)
            if key == "Inserisci":
                arrow(1, 1, green)
    elif key in ("Prima", "Precedente", "Successiva", "Ultima"):
        d = -1 if key in ("Prima", "Precedente") else 1
        arrow(d, 11 if d < 0 else 8)
        if key in ("Prima", "Ultima"):
            c.rect(4 if d < 0 else 15, 4, 6 if d < 0 else 17, 17, accent)
    elif key == "Compila":
        c.ring(10, 10, 7, ink, 2)
        c.disk(10, 10, 2.5, ink)
    elif key in ("TX", "TxPagine", "TxPLC"):
        c.rect(2, 12, 18, 17, ink)
        arrow(1, 8, green)
        c.text({"TX": "A", "TxPagine": "P", "TxPLC": "L"}[key], 2, 2, ink)
    elif key == "Debug":
        c.disk(10, 11, 5, red)
        for dy in (-3, 0, 3):
            c.line(3, 11 + dy, 17, 11 + dy, ink)
        c.disk(10, 11, 3, red)
    elif key == "Modem":
        c.round_rect(2, 7, 18, 15, 2, ink)
        c.disk(6, 11, 1.2, green)
        c.disk(10, 11, 1.2, green)
    elif key == "Data&Ora":
        c.ring(10, 10, 8, ink, 1.5)
        c.line(10, 10, 10, 5, ink)
        c.line(10, 10, 14, 12, ink)
    elif key == "Esci":
        c.frame(3, 2, 12, 18, ink)
        arrow(1, 9, red)
    elif key == "Nuovo":
        sheet()
        c.disk(14, 5, 3, (240, 200, 40))
    elif key == "Apri":
        c.rect(2, 6, 18, 17, (230, 190, 90))
        c.frame(2, 6, 18, 17, ink)
        c.rect(2, 4, 9, 6, (230, 190, 90))
    elif key == "Salva":
        c.rect(3, 3, 17, 17, accent)
        c.rect(6, 3, 14, 8, page)
        c.rect(5, 11, 15, 17, (220, 220, 220))
    elif key == "Display":
        c.rect(2, 3, 18, 14, ink)
        c.rect(4, 5, 16, 12, (150, 190, 90))
        c.rect(8, 15, 12, 17, ink)
    elif key == "Pulsanti":
        for i in range(2):
            for j in range(2):
                c.round_rect(3 + 8 * i, 3 + 8 * j, 9 + 8 * i, 9 + 8 * j, 1, accent)
    elif key == "Allarmi":
        for i in range(8):
            c.rect(10 - i, 3 + 2 * i, 11 + i, 5 + 2 * i, (240, 190, 30))
        c.rect(9, 7, 11, 13, ink)
        c.rect(9, 15, 11, 17, ink)
    elif key in ("Variabili", "Macro"):
        c.frame(2, 3, 18, 17, ink)
        for y in (7, 11):
            c.line(2, y, 17, y, ink)
        c.line(8, 3, 8, 16, ink)
        if key == "Macro":
            c.text("M", 10, 9, accent)
    elif key == "Opzioni":
        for y, x in ((5, 6), (10, 12), (15, 8)):
            c.line(3, y, 17, y, ink)
            c.rect(x - 1, y - 2, x + 2, y + 3, accent)
    elif key == "Editor":
        c.frame(2, 3, 18, 17, ink)
        c.line(3, 15, 8, 9, green)
        c.line(8, 9, 11, 12, green)
        c.line(11, 12, 17, 6, green)
    elif key == "EditorASCII":
        sheet()
        for y in (6, 9, 12, 15):
            c.line(6, y, 13, y, ink)
    elif key == "Ladder":
        c.line(3, 2, 3, 18, ink)
        c.line(17, 2, 17, 18, ink)
        for y in (6, 14):
            c.line(3, y, 17, y, ink)
            c.rect(8, y - 2, 9, y + 3, ink)
            c.rect(11, y - 2, 12, y + 3, ink)
            c.rect(8, y, 12, y + 1, (0, 0, 0, 0))
    elif key in ("Taglia", "Copia", "Incolla"):
        if key == "Taglia":
            c.ring(6, 14, 3, ink, 1.2)
            c.ring(14, 14, 3, ink, 1.2)
            c.line(7, 12, 14, 2, ink)
            c.line(13, 12, 6, 2, ink)
        elif key == "Copia":
            c.rect(2, 2, 12, 14, page)
            c.frame(2, 2, 12, 14, ink)
            c.rect(7, 6, 17, 18, page)
            c.frame(7, 6, 17, 18, ink)
        else:
            c.rect(3, 4, 15, 18, (200, 160, 90))
            c.rect(7, 2, 11, 5, ink)
            c.rect(8, 8, 17, 18, page)
            c.frame(8, 8, 17, 18, ink)
    elif key in ("allineaSx", "centra", "allineaDx"):
        for i, w in enumerate((14, 9, 14, 9)):
            x0 = 3 if key == "allineaSx" else 17 - w if key == "allineaDx" else 10 - w // 2
            c.rect(x0, 4 + 4 * i, x0 + w, 6 + 4 * i, ink)
    elif key == "SetDefault":
        c.ring(10, 10, 7, ink, 2)
        c.rect(9, 2, 11, 10, red)
    return c


def alarm_toolbar_icon(key):
    """The alarm toolbar's own pictures: the page toolbar's of the same key, marked with a small alarm sign."""
    c = toolbar_icon(key)
    ink, yellow = (40, 50, 70), (240, 190, 30)
    for i in range(5):
        c.rect(15 - i, 10 + 2 * i, 16 + i, 12 + 2 * i, ink)
    for i in range(4):
        c.rect(15 - i, 11 + 2 * i, 16 + i, 13 + 2 * i, yellow)
    c.rect(15, 13, 16, 16, ink)
    c.rect(15, 17, 16, 18, ink)
    return c


# The buttons whose picture on the alarm toolbar is not the page toolbar's: insert, add, delete, go to.
ALARM_TOOLBAR_KEYS = ["Inserisci", "Aggiungi", "Cancella", "Prima", "Precedente", "Successiva", "Ultima"]

TOOLBAR_KEYS = ["Inserisci", "Aggiungi", "Cancella", "Prima", "Precedente", "Successiva", "Ultima", "Compila",
                "TX", "TxPagine", "TxPLC", "Debug", "Modem", "Data&Ora", "Esci", "Nuovo", "Apri", "Salva",
                "Display", "Pulsanti", "Allarmi", "Variabili", "Macro", "Opzioni", "Editor", "EditorASCII",
                "Ladder", "Taglia", "Copia", "Incolla", "allineaSx", "centra", "allineaDx", "SetDefault"]


# ---------------------------------------------------------------------------------------------------------
# Menu pictures of the main window, by picture number: a toolbar picture, or one of the extra
# drawings below, with an optional letter badge telling related commands apart.


def menu_base(key):
    if key in TOOLBAR_KEYS:
        return toolbar_icon(key)
    c = Canvas(20, 20, (0, 0, 0, 0))
    ink, page, accent = (40, 50, 70), (250, 250, 245), (40, 110, 190)
    green, red, yellow = (30, 140, 70), (200, 50, 40), (240, 190, 30)
    if key == "printer":
        c.rect(5, 2, 15, 8, page)
        c.frame(5, 2, 15, 8, ink)
        c.rect(2, 8, 18, 15, (150, 150, 160))
        c.frame(2, 8, 18, 15, ink)
        c.rect(5, 13, 15, 19, page)
        c.frame(5, 13, 15, 19, ink)
    elif key in ("info", "help"):
        c.disk(10, 10, 8.5, accent)
        c.text("i" if key == "info" else "?", 8, 6, page)
    elif key == "chip":
        c.rect(5, 4, 15, 16, ink)
        for y in (5, 8, 11, 14):
            c.rect(2, y, 5, y + 1, ink)
            c.rect(15, y, 18, y + 1, ink)
    elif key == "globe":
        c.disk(10, 10, 8, accent)
        c.ring(10, 10, 8, ink, 1)
        c.line(2, 10, 18, 10, page)
        c.line(10, 2, 10, 18, page)
        c.ring(10, 10, 4.5, page, 1)
    elif key == "table":
        c.rect(2, 3, 18, 17, page)
        c.frame(2, 3, 18, 17, ink)
        c.rect(2, 3, 18, 7, accent)
        for y in (10, 13):
            c.line(2, y, 17, y, ink)
        c.line(9, 3, 9, 16, ink)
    elif key == "connector":
        c.round_rect(2, 6, 18, 14, 3, ink)
        for x in (5, 8, 11, 14):
            c.disk(x + 0.5, 10, 1, yellow)
    elif key == "keyboard":
        c.round_rect(1, 5, 19, 16, 2, ink)
        for j in range(2):
            for i in range(5):
                c.rect(3 + 3 * i, 7 + 3 * j, 5 + 3 * i, 9 + 3 * j, page)
        c.rect(5, 13, 15, 14, page)
    elif key == "grid":
        c.rect(2, 2, 18, 18, page)
        for v in range(2, 19, 4):
            c.line(v, 2, v, 18, accent)
            c.line(2, v, 18, v, accent)
    elif key == "background":
        c.rect(2, 2, 18, 18, (120, 120, 120))
        for y in range(2, 18, 4):
            for x in range(2 + (y // 4 % 2) * 2, 18, 4):
                c.rect(x, y, x + 2, y + 2, (160, 160, 160))
        c.frame(2, 2, 18, 18, ink)
    elif key == "speed":
        c.ring(10, 12, 8, ink, 1.5)
        c.rect(2, 13, 19, 20, (0, 0, 0, 0))
        c.line(10, 12, 15, 6, red)
        c.disk(10, 12, 1.5, ink)
    elif key == "link":
        c.ring(7, 10, 4, accent, 1.5)
        c.ring(13, 10, 4, accent, 1.5)
    elif key == "ruler":
        c.rect(1, 7, 19, 13, yellow)
        c.frame(1, 7, 19, 13, ink)
        for x in range(3, 18, 3):
            c.line(x, 7, x, 9 if x % 2 else 10, ink)
    elif key == "receive":
        c.rect(2, 13, 18, 18, ink)
        c.rect(8, 1, 12, 6, green)
        for i in range(6):
            c.rect(4 + i, 6 + i, 16 - i, 7 + i, green)
    elif key == "symbols":
        c.rect(3, 2, 17, 18, page)
        c.frame(3, 2, 17, 18, ink)
        c.text("S", 7, 6, accent)
    elif key == "xref":
        for y in (4, 10, 16):
            c.disk(4, y, 2, accent)
        c.line(6, 4, 15, 10, ink)
        c.line(6, 16, 15, 10, ink)
        c.line(6, 10, 15, 10, ink)
        c.disk(15, 10, 2.5, red)
    elif key == "goto":
        c.rect(2, 9, 12, 11, accent)
        for i in range(5):
            c.rect(12 + i, 5 + i, 13 + i, 15 - i, accent)
    elif key == "protocol":
        c.rect(2, 4, 8, 10, accent)
        c.rect(12, 10, 18, 16, green)
        c.line(8, 7, 15, 7, ink)
        c.line(15, 7, 15, 10, ink)
        c.line(5, 10, 5, 13, ink)
        c.line(5, 13, 12, 13, ink)
    elif key in LADDER_DRAWINGS:
        LADDER_DRAWINGS[key](c, ink, page, accent, green)
    return c


# Extra drawings of the ladder window's menu pictures.
def _find(c, ink, page, accent, green):
    c.ring(8, 8, 5.5, ink, 1.5)
    c.disk(8, 8, 4, (200, 225, 250))
    for i in range(6):
        c.rect(12 + i, 12 + i, 14 + i, 14 + i, ink)


def _arrow(c, ink, page, accent, green, left):
    # a bent arrow: a leg down on the far side, the head on the near side
    c.rect(5, 6, 16, 9, accent)
    c.rect(13, 6, 16, 17, accent) if left else c.rect(4, 6, 7, 17, accent)
    for i in range(5):
        x = 6 - i if left else 14 + i
        c.rect(x, 3 + i, x + 1, 12 - i, accent)
    if not left:
        c.rect(5, 6, 16, 9, accent)


def _rows(c, ink, page, accent, green):
    c.rect(2, 3, 18, 17, page)
    c.frame(2, 3, 18, 17, ink)
    for y in (6, 10, 13):
        c.line(3, y, 16, y, accent)


def _cols(c, ink, page, accent, green):
    c.rect(2, 3, 18, 17, page)
    c.frame(2, 3, 18, 17, ink)
    for x in (6, 10, 14):
        c.line(x, 4, x, 15, accent)


def _contact(c, ink, page, accent, green):
    c.line(1, 9, 6, 9, ink)
    c.rect(6, 3, 8, 16, ink)
    c.rect(12, 3, 14, 16, ink)
    c.line(14, 9, 19, 9, ink)


def _online(c, ink, page, accent, green):
    c.ring(10, 10, 8, ink, 1.5)
    c.disk(10, 10, 5.5, green)
    c.disk(8, 8, 1.5, (200, 255, 210))


LADDER_DRAWINGS = {
    "find": _find, "undo": lambda c, *a: _arrow(c, *a, True), "redo": lambda c, *a: _arrow(c, *a, False),
    "rows": _rows, "cols": _cols, "contact": _contact, "online": _online,
}


def badge(c, letter, colour=(200, 50, 40)):
    c.rect(12, 12, 20, 20, colour)
    c.text(letter, 14, 13, (255, 255, 255))


# picture number: (drawing, badge letter or "")
MENU_PICTURES = {
    1: ("Nuovo", ""), 2: ("Apri", ""), 3: ("Salva", ""), 42: ("Salva", "N"), 63: ("table", ""),
    28: ("chip", "R"), 27: ("chip", "W"), 9: ("printer", ""), 18: ("info", ""), 19: ("Esci", ""),
    10: ("Taglia", ""), 11: ("Copia", ""), 12: ("Incolla", ""),
    36: ("Taglia", "P"), 37: ("Copia", "P"), 38: ("Incolla", "P"),
    39: ("Taglia", "A"), 40: ("Copia", "A"), 41: ("Incolla", "A"),
    48: ("Inserisci", ""), 49: ("Aggiungi", ""), 77: ("Aggiungi", "X"), 17: ("Cancella", ""),
    20: ("globe", "+"), 21: ("globe", "-"), 22: ("globe", "R"), 47: ("Macro", "C"),
    43: ("goto", ""), 30: ("Prima", ""), 31: ("Precedente", ""), 32: ("Successiva", ""), 33: ("Ultima", ""),
    7: ("Opzioni", ""), 46: ("Editor", ""), 45: ("connector", ""), 6: ("globe", ""), 44: ("background", ""),
    24: ("keyboard", ""), 35: ("grid", ""), 69: ("protocol", ""), 65: ("speed", ""), 57: ("Data&Ora", "D"),
    23: ("EditorASCII", ""), 34: ("Compila", ""), 25: ("TX", ""), 61: ("TxPagine", ""), 62: ("TxPLC", ""),
    78: ("receive", ""), 67: ("link", ""), 68: ("link", "-"), 72: ("ruler", ""), 29: ("chip", "U"),
    59: ("Ladder", ""), 56: ("symbols", ""), 71: ("xref", ""), 73: ("Debug", ""), 66: ("Modem", ""),
    58: ("Data&Ora", ""), 76: ("symbols", "F"), 13: ("help", ""), 14: ("info", ""),
    # the ladder window's own items
    4: ("find", ""), 5: ("Apri", "S"), 26: ("Salva", "S"), 81: ("Salva", "E"), 15: ("undo", ""), 16: ("redo", ""),
    74: ("Incolla", "N"), 52: ("rows", "+"), 55: ("rows", "-"), 50: ("cols", "+"), 53: ("cols", "-"),
    70: ("contact", "M"), 64: ("Ladder", "#"), 75: ("table", "M"), 60: ("Ladder", "G"), 80: ("online", ""),
    51: ("Ladder", "+"), 54: ("Ladder", "-"), 79: ("Ladder", "?"),
}


def menu_icon(n):
    key, letter = MENU_PICTURES[n]
    c = menu_base(key)
    if letter:
        badge(c, letter)
    return c


def main():
    if os.path.isdir(ROOT):
        shutil.rmtree(ROOT)
    fonts()
    for n in TERMINALS:
        terminal(n).save(os.path.join(ROOT, "Terminali", f"{n}.png"))
    new_project()
    for key in CURSORS:
        cursor(key).save(os.path.join(ROOT, "Cursori", f"{key}.png"))
    keys_and_leds()
    for key in TOOLBAR_KEYS:
        toolbar_icon(key).save(os.path.join(ROOT, "Toolbar", f"{key}.png"))
    for key in ALARM_TOOLBAR_KEYS:
        alarm_toolbar_icon(key).save(os.path.join(ROOT, "Toolbar", "Allarmi", f"{key}.png"))
    for n in sorted(MENU_PICTURES):
        menu_icon(n).save(os.path.join(ROOT, "Menu", f"{n}.png"))


if __name__ == "__main__":
    main()
