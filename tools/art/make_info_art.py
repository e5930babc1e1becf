#!/usr/bin/env python3
"""Draws Velarik's artwork sheet (bitmap 1005) for the status page and the About dialog.

The sheet is 680 x 232 pixels, 24-bit, and holds four pieces that the dialogs cut out by
rectangle:

    logo    (0, 0, 504 x 112)   the About dialog shows only its top 87 rows
    banner  (0, 112, 680 x 100)
    strip   (0, 212, 655 x 20)
    emblem  (505, 0, 175 x 39)

Everything is drawn here from nothing, in the program's dark red RGB(176, 0, 0), with a tiny
built-in 5 x 7 pixel font, so the picture is the same on every machine and needs no outside file.

    make_info_art.py [OUTPUT.bmp]     (default: src/resources/art/artwork_1005.bmp)
"""
import math
import os
import struct
import sys

WIDTH, HEIGHT = 680, 232
DARK_RED = (176, 0, 0)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# 5 x 7 glyphs, one string per row, '#' = ink.
FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "C": [" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "I": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "#####"],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "3": ["#### ", "    #", "    #", " ### ", "    #", "    #", "#### "],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    " ": ["     "] * 7,
}


class Sheet:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = [[BLACK] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x0, y0, w, h, colour):
        for y in range(max(0, y0), min(self.height, y0 + h)):
            row = self.pixels[y]
            for x in range(max(0, x0), min(self.width, x0 + w)):
                row[x] = colour

    def write_bmp(self, path):
        stride = (self.width * 3 + 3) & ~3
        image = bytearray()
        for y in range(self.height - 1, -1, -1):  # bottom-up rows
            row = bytearray()
            for r, g, b in self.pixels[y]:
                row += bytes((b, g, r))
            row += bytes(stride - len(row))
            image += row
        header = struct.pack("<2sIHHI", b"BM", 54 + len(image), 0, 0, 54)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 24, 0, len(image),
                           2835, 2835, 0, 0)
        with open(path, "wb") as out:
            out.write(header + info + image)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3))


def text_width(text, scale, gap):
    return len(text) * 5 * scale + (len(text) - 1) * gap


def draw_text(sheet, text, x, y, scale, colour, gap=None, slant=0.0, clip=None):
    """Draws `text` with its top-left corner at (x, y); `slant` shifts rows right as they go up."""
    gap = scale if gap is None else gap
    for ch in text:
        glyph = FONT[ch]
        for gy, line in enumerate(glyph):
            for gx, ink in enumerate(line):
                if ink != "#":
                    continue
                for sy in range(scale):
                    py = y + gy * scale + sy
                    shift = int((7 * scale - (gy * scale + sy)) * slant)
                    for sx in range(scale):
                        px = x + gx * scale + sx + shift
                        if clip is None or (clip[0] <= px < clip[2] and clip[1] <= py < clip[3]):
                            sheet.put(px, py, colour)
        x += 5 * scale + gap


def draw_logo(sheet):
    # Dark red field, deepening towards the bottom of the part the About dialog shows.
    for y in range(87):
        sheet.fill(0, y, 504, 1, mix(DARK_RED, (110, 0, 0), y / 86))
    clip = (0, 0, 504, 87)
    # Speed lines running into the name from the left.
    for i, (y, length) in enumerate(((22, 60), (32, 78), (42, 50), (52, 86), (62, 40))):
        colour = mix(WHITE, DARK_RED, 0.25 + 0.1 * i)
        sheet.fill(86 - length, y, length, 3, colour)
    name = "VELARIK"
    scale = 8
    x = (504 - text_width(name, scale, scale)) // 2 + 12
    draw_text(sheet, name, x + 4, 16, scale, (40, 0, 0), slant=0.25, clip=clip)  # shadow
    draw_text(sheet, name, x, 12, scale, WHITE, slant=0.25, clip=clip)
    # A thin white rule closes the shown part; below it a black band with the subtitle.
    sheet.fill(0, 84, 504, 3, WHITE)
    sheet.fill(0, 87, 504, 25, BLACK)
    subtitle = "EDITEUR DE CAR SET ZARVORA"
    draw_text(sheet, subtitle, (504 - text_width(subtitle, 2, 2)) // 2, 93, 2, DARK_RED)


def draw_flag(sheet, left, top, columns, rows, square):
    for row in range(rows):
        for col in range(columns):
            colour = WHITE if (row + col) % 2 == 0 else BLACK
            for dy in range(square):
                for dx in range(square):
                    x = left + col * square + dx
                    wave = int(round(4 * math.sin((x - left) / 14.0)))
                    sheet.put(x, top + row * square + dy + wave, colour)


def draw_car(sheet, left, base):
    body = DARK_RED
    sheet.fill(left, base - 14, 170, 10, body)            # chassis
    sheet.fill(left + 40, base - 24, 70, 10, body)         # side pod
    sheet.fill(left + 70, base - 32, 22, 8, (30, 30, 30))  # cockpit opening
    sheet.fill(left + 74, base - 38, 12, 7, WHITE)         # helmet
    sheet.fill(left + 74, base - 35, 12, 2, DARK_RED)      # helmet stripe
    sheet.fill(left + 150, base - 34, 8, 20, body)         # rear wing post
    sheet.fill(left + 140, base - 40, 34, 6, body)         # rear wing
    sheet.fill(left - 14, base - 8, 30, 4, body)           # front wing
    sheet.fill(left + 48, base - 22, 18, 8, WHITE)         # number box
    draw_text(sheet, "1", left + 52, base - 22, 1, BLACK)
    for cx in (left + 20, left + 140):                     # wheels
        for dy in range(-12, 13):
            for dx in range(-12, 13):
                d = dx * dx + dy * dy
                if d <= 144:
                    sheet.put(cx + dx, base - 6 + dy, (20, 20, 20) if d > 25 else (90, 90, 90))


def draw_banner(sheet):
    top = 112
    for y in range(100):
        sheet.fill(0, top + y, 680, 1, mix(DARK_RED, BLACK, y / 60))
    # Track surface and its kerb.
    sheet.fill(0, top + 76, 680, 16, (48, 48, 48))
    for x in range(0, 680, 24):
        sheet.fill(x, top + 92, 12, 8, WHITE)
        sheet.fill(x + 12, top + 92, 12, 8, DARK_RED)
    for x in range(8, 680, 40):  # dashed centre line
        sheet.fill(x, top + 83, 20, 2, (200, 200, 200))
    draw_car(sheet, 120, top + 80)
    draw_flag(sheet, 548, top + 12, 10, 5, 10)
    sheet.fill(544, top + 8, 3, 68, (200, 200, 200))  # flag pole
    draw_text(sheet, "V1.13", 20, top + 14, 3, WHITE)


def draw_strip(sheet):
    top = 212
    for x in range(655):
        # Slanted kerb blocks, red and white, with a black rule above and below.
        for y in range(20):
            if y < 2 or y >= 18:
                colour = BLACK
            else:
                colour = WHITE if ((x + y) // 26) % 2 == 0 else DARK_RED
            sheet.put(x, top + y, colour)


def draw_emblem(sheet):
    left, top, w, h = 505, 0, 175, 39
    sheet.fill(left, top, w, h, WHITE)
    sheet.fill(left + 2, top + 2, w - 4, h - 4, DARK_RED)
    name = "VELARIK"
    draw_text(sheet, name, left + (w - text_width(name, 3, 3)) // 2, top + (h - 21) // 2, 3, WHITE)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, "..", "..", "src", "resources", "art", "artwork_1005.bmp")
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(default)
    sheet = Sheet(WIDTH, HEIGHT)
    draw_logo(sheet)
    draw_banner(sheet)
    draw_strip(sheet)
    draw_emblem(sheet)
    sheet.write_bmp(output)


if __name__ == "__main__":
    main()
