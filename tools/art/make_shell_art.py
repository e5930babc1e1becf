#!/usr/bin/env python3
"""Draws the main window's own artwork: the program and document icons and the toolbar strips.

    icon 1000      program icon, 32 x 32 and 16 x 16         -> program_1000.ico
    icon 1008      car-set document icon, 32 x 32 and 16 x 16 -> document_1008.ico
    bitmap 1002    toolbar strip for the rebar band: eight 24 x 22 images -> toolbar_1002.bmp
    bitmap 1012    toolbar strip for the plain toolbar: eight 16 x 15 images -> toolbar_1012.bmp

The eight toolbar images are, in order: New, Open, Save, Import, Export, Launch, Help, Quit.
Their background is magenta RGB(255, 0, 255), which the toolbar replaces by the button face; the
strips are 8-bit with a colour table, because the toolbar maps colours through that table.

Every picture is drawn here from nothing with a few integer primitives (no anti-aliasing, so the
magenta key never bleeds into the edges), in the program's dark red RGB(176, 0, 0) where a brand
colour is wanted. The outputs are committed, so the build never needs Python.

    make_shell_art.py [OUTPUT_FOLDER]     (default: src/resources/art/)
"""
import os
import struct
import sys

MAGENTA = (255, 0, 255)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
DARK_RED = (176, 0, 0)
RED = (220, 30, 30)
GREY = (128, 128, 128)
LIGHT_GREY = (200, 200, 200)
DARK_GREY = (64, 64, 64)
YELLOW = (255, 214, 64)
DARK_YELLOW = (196, 150, 30)
NAVY = (30, 50, 140)
BLUE = (40, 90, 210)
GREEN = (20, 150, 40)
ORANGE = (240, 120, 20)
BROWN = (140, 80, 30)

# Glyphs, one string per row, '#' = ink.
QUESTION_LARGE = [" #### ", "##  ##", "    ##", "   ## ", "  ##  ", "  ##  ", "      ", "  ##  ", "  ##  "]
QUESTION_SMALL = [" ### ", "#   #", "   # ", "  #  ", "  #  ", "     ", "  #  "]
V_LARGE = ["##    ##", "##    ##", " ##  ## ", " ##  ## ", "  ####  ", "  ####  ", "   ##   "]
V_SMALL = ["#   #", "#   #", " # # ", " # # ", "  #  "]


class Canvas:
    """An RGB picture; None is a transparent pixel (icons only)."""

    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def rect(self, x0, y0, x1, y1, fill=None, outline=None):
        """Inclusive corners."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge and outline is not None:
                    self.put(x, y, outline)
                elif fill is not None:
                    self.put(x, y, fill)

    def line(self, x0, y0, x1, y1, colour):
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        sx, sy = (1 if x1 >= x0 else -1), (1 if y1 >= y0 else -1)
        err = dx + dy
        while True:
            self.put(x0, y0, colour)
            if x0 == x1 and y0 == y1:
                return
            e2 = 2 * err
            if e2 >= dy:
                err += dy
                x0 += sx
            if e2 <= dx:
                err += dx
                y0 += sy

    def polygon(self, points, fill=None, outline=None):
        """Fills the pixels whose centres lie inside; outlines with lines between the corners."""
        if fill is not None:
            ys = [p[1] for p in points]
            for y in range(min(ys), max(ys) + 1):
                cy = y + 0.5
                crossings = []
                for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                    ax, ay, bx, by = ax + 0.5, ay + 0.5, bx + 0.5, by + 0.5
                    if (ay <= cy < by) or (by <= cy < ay):
                        crossings.append(ax + (cy - ay) * (bx - ax) / (by - ay))
                crossings.sort()
                for left, right in zip(crossings[::2], crossings[1::2]):
                    for x in range(int(left + 0.5), int(right + 0.5)):
                        self.put(x, y, fill)
        if outline is not None:
            for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
                self.line(ax, ay, bx, by, outline)

    def disc(self, cx, cy, r, fill, outline=None):
        """Centre (cx, cy) in pixel units (may be a half), radius r."""
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                d = ((x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2) ** 0.5
                if d <= r:
                    edge = outline is not None and d > r - 1
                    self.put(x, y, outline if edge else fill)

    def glyph(self, rows, x0, y0, colour, scale=1):
        for j, row in enumerate(rows):
            for i, c in enumerate(row):
                if c == "#":
                    self.rect(x0 + i * scale, y0 + j * scale, x0 + (i + 1) * scale - 1,
                              y0 + (j + 1) * scale - 1, fill=colour)

    def paste(self, other, x0, y0):
        for y in range(other.height):
            for x in range(other.width):
                self.put(x0 + x, y0 + y, other.pixels[y][x])


# --- The toolbar pictograms ------------------------------------------------------------------
# Each is drawn in a cell of w x h pixels (24 x 22 or 16 x 15). Coordinates are given on the
# 24 x 22 design grid and mapped into the cell with S, so both strips show the same pictures.

def mapper(w, h):
    def S(x, y):
        return (round(x * (w - 1) / 23), round(y * (h - 1) / 21))
    return S


def draw_page(c, S, corner_fill=LIGHT_GREY):
    pts = [S(5, 1), S(14, 1), S(19, 6), S(19, 20), S(5, 20)]
    c.polygon(pts, fill=WHITE, outline=BLACK)
    c.polygon([S(14, 1), S(14, 6), S(19, 6)], fill=corner_fill, outline=BLACK)


def draw_new(c, S, small):
    draw_page(c, S)
    # a few text lines on the page
    for y in (10, 13, 16) if not small else (11, 15):
        a, b = S(8, y), S(16, y)
        c.line(a[0], a[1], b[0], b[1], GREY)


def draw_open(c, S, small):
    c.polygon([S(1, 5), S(7, 5), S(9, 7), S(18, 7), S(18, 19), S(1, 19)], fill=DARK_YELLOW, outline=BLACK)
    c.polygon([S(4, 10), S(22, 10), S(18, 19), S(1, 19)], fill=YELLOW, outline=BLACK)


def draw_save(c, S, small):
    c.polygon([S(2, 1), S(19, 1), S(21, 3), S(21, 20), S(2, 20)], fill=NAVY, outline=BLACK)
    a, b = S(5, 2), S(18, 9)
    c.rect(a[0], a[1], b[0], b[1], fill=WHITE, outline=DARK_GREY)
    a, b = S(6, 13), S(17, 20)
    c.rect(a[0], a[1], b[0], b[1], fill=LIGHT_GREY, outline=DARK_GREY)
    a, b = S(13, 14), S(15, 19)
    c.rect(a[0], a[1], b[0], b[1], fill=NAVY)


def draw_tray(c, S):
    c.polygon([S(2, 13), S(6, 13), S(6, 16), S(17, 16), S(17, 13), S(21, 13), S(21, 20), S(2, 20)],
              fill=LIGHT_GREY, outline=BLACK)


def draw_arrow(c, S, down, colour):
    if down:  # from above into the tray
        pts = [S(9, 1), S(14, 1), S(14, 7), S(18, 7), S(11, 14), S(5, 7), S(9, 7)]
    else:  # out of the tray, upwards
        pts = [S(11, 1), S(18, 8), S(14, 8), S(14, 14), S(9, 14), S(9, 8), S(5, 8)]
    c.polygon(pts, fill=colour, outline=BLACK)


def draw_import(c, S, small):
    draw_tray(c, S)
    draw_arrow(c, S, True, GREEN)


def draw_export(c, S, small):
    draw_tray(c, S)
    draw_arrow(c, S, False, ORANGE)


def draw_launch(c, S, small):
    # a chequered flag on its pole
    top, bottom = S(4, 1), S(5, 21)
    c.rect(top[0], top[1], bottom[0], bottom[1], fill=DARK_GREY)
    x0, y0 = S(6, 2)
    x1, y1 = S(21, 13)
    cols, rows = (5, 4) if not small else (4, 3)
    for j in range(rows):
        for i in range(cols):
            ax = x0 + (x1 - x0 + 1) * i // cols
            bx = x0 + (x1 - x0 + 1) * (i + 1) // cols - 1
            ay = y0 + (y1 - y0 + 1) * j // rows
            by = y0 + (y1 - y0 + 1) * (j + 1) // rows - 1
            c.rect(ax, ay, bx, by, fill=BLACK if (i + j) % 2 == 0 else WHITE)
    c.rect(x0, y0, x1, y1, outline=BLACK)


def draw_help(c, S, small):
    if small:
        c.disc(7.5, 7.5, 6.6, BLUE, BLACK)
        c.glyph(QUESTION_SMALL, 5, 4, WHITE)
    else:
        c.disc(11.5, 11, 10, BLUE, BLACK)
        c.glyph(QUESTION_LARGE, 9, 6, WHITE)


def draw_quit(c, S, small):
    a, b = S(3, 1), S(15, 21)
    c.rect(a[0], a[1], b[0], b[1], fill=DARK_GREY, outline=BLACK)
    # the open door, seen at an angle
    c.polygon([S(3, 1), S(10, 4), S(10, 21), S(3, 21)], fill=BROWN, outline=BLACK)
    knob = S(8, 12)
    c.put(knob[0], knob[1], YELLOW)
    # the way out
    c.polygon([S(13, 9), S(17, 9), S(17, 6), S(22, 11), S(17, 16), S(17, 13), S(13, 13)],
              fill=RED, outline=BLACK)


PICTOGRAMS = [draw_new, draw_open, draw_save, draw_import, draw_export, draw_launch, draw_help, draw_quit]


def toolbar_strip(w, h):
    strip = Canvas(w * len(PICTOGRAMS), h, MAGENTA)
    for i, draw in enumerate(PICTOGRAMS):
        cell = Canvas(w, h, MAGENTA)
        draw(cell, mapper(w, h), w < 24)
        strip.paste(cell, i * w, 0)
    return strip


def write_bmp8(canvas, path):
    """8-bit BMP with a full 256-entry colour table built from the colours the picture uses."""
    colours = []
    for row in canvas.pixels:
        for p in row:
            if p not in colours:
                colours.append(p)
    assert len(colours) <= 256
    index = {p: i for i, p in enumerate(colours)}
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours) + bytes(4 * (256 - len(colours)))
    stride = (canvas.width + 3) & ~3
    image = bytearray()
    for y in range(canvas.height - 1, -1, -1):
        row = bytes(index[p] for p in canvas.pixels[y])
        image += row + bytes(stride - len(row))
    offset = 14 + 40 + len(table)
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 8, 0, len(image),
                       2835, 2835, 256, 0)
    with open(path, "wb") as out:
        out.write(header + info + table + image)


# --- The icons -----------------------------------------------------------------------------

def chequer_band(c, x0, y0, x1, y1, square):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on = ((x - x0) // square + (y - y0) // square) % 2 == 0
            c.put(x, y, BLACK if on else WHITE)


def program_icon(size):
    c = Canvas(size, size, None)
    if size == 32:
        c.rect(1, 1, 30, 30, fill=DARK_RED, outline=BLACK)
        for x, y in ((1, 1), (30, 1), (1, 30), (30, 30)):  # rounded corners
            c.put(x, y, None)
        c.put(2, 2, BLACK), c.put(29, 2, BLACK), c.put(2, 29, BLACK), c.put(29, 29, BLACK)
        c.glyph(V_LARGE, 4, 4, WHITE, scale=3)
        chequer_band(c, 3, 25, 28, 28, 2)
    else:
        c.rect(0, 0, 15, 15, fill=DARK_RED, outline=BLACK)
        c.put(0, 0, None), c.put(15, 0, None), c.put(0, 15, None), c.put(15, 15, None)
        c.glyph(V_SMALL, 3, 2, WHITE, scale=2)
        chequer_band(c, 2, 12, 13, 13, 1)
    return c


def document_icon(size):
    c = Canvas(size, size, None)
    if size == 32:
        c.polygon([(5, 1), (20, 1), (27, 8), (27, 30), (5, 30)], fill=WHITE, outline=BLACK)
        c.polygon([(20, 1), (20, 8), (27, 8)], fill=LIGHT_GREY, outline=BLACK)
        c.rect(8, 12, 24, 27, fill=DARK_RED, outline=BLACK)
        c.glyph(V_SMALL, 11, 14, WHITE, scale=2)
        chequer_band(c, 9, 25, 23, 26, 1)
    else:
        c.polygon([(2, 0), (10, 0), (14, 4), (14, 15), (2, 15)], fill=WHITE, outline=BLACK)
        c.polygon([(10, 0), (10, 4), (14, 4)], fill=LIGHT_GREY, outline=BLACK)
        c.rect(4, 6, 12, 13, fill=DARK_RED, outline=BLACK)
        c.glyph(V_SMALL, 6, 7, WHITE)
    return c


def icon_image(canvas):
    """One icon image: header with the doubled height, 32-bit colour rows, then the AND mask."""
    n = canvas.width
    colour = bytearray()
    mask = bytearray()
    mask_stride = ((n + 31) // 32) * 4
    for y in range(n - 1, -1, -1):
        row_mask = bytearray(mask_stride)
        for x, p in enumerate(canvas.pixels[y]):
            if p is None:
                colour += bytes((0, 0, 0, 0))
                row_mask[x // 8] |= 0x80 >> (x % 8)
            else:
                r, g, b = p
                colour += bytes((b, g, r, 255))
        mask += row_mask
    header = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return header + bytes(colour) + bytes(mask)


def write_ico(canvases, path):
    images = [icon_image(c) for c in canvases]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for c, data in zip(canvases, images):
        out += struct.pack("<BBBBHHII", c.width, c.height, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    with open(path, "wb") as f:
        f.write(out + b"".join(images))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "src", "resources", "art")
    os.makedirs(folder, exist_ok=True)
    write_ico([program_icon(32), program_icon(16)], os.path.join(folder, "program_1000.ico"))
    write_ico([document_icon(32), document_icon(16)], os.path.join(folder, "document_1008.ico"))
    write_bmp8(toolbar_strip(24, 22), os.path.join(folder, "toolbar_1002.bmp"))
    write_bmp8(toolbar_strip(16, 15), os.path.join(folder, "toolbar_1012.bmp"))


if __name__ == "__main__":
    main()
