#!/usr/bin/env python3
"""Draws the component's four pictures and writes them as 16-colour BMP files.

Standard library only, so the pictures can be rebuilt on any machine with Python 3.
Nothing depends on time or chance: rerunning rewrites the same bytes.

Usage: draw_bitmaps.py [OUTPUT_DIR]   (default: the folder of this script)
"""

import struct
import sys
from pathlib import Path

# The standard 16-colour VGA palette, in palette-index order.
(BLACK, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, SILVER,
 GREY, RED, LIME, YELLOW, BLUE, FUCHSIA, AQUA, WHITE) = range(16)
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]


class Canvas:
    """A width x height grid of palette indices; drawing outside it is clipped."""

    def __init__(self, width, height, background):
        self.width = width
        self.height = height
        self.pixels = [[background] * width for _ in range(height)]

    def plot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill_rect(self, x0, y0, x1, y1, colour):
        """Fills the rectangle with corners (x0, y0) and (x1, y1), both inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.plot(x, y, colour)

    def rect(self, x0, y0, x1, y1, colour):
        """Outlines the rectangle with corners (x0, y0) and (x1, y1), both inclusive."""
        self.line(x0, y0, x1, y0, colour)
        self.line(x0, y1, x1, y1, colour)
        self.line(x0, y0, x0, y1, colour)
        self.line(x1, y0, x1, y1, colour)

    def line(self, x0, y0, x1, y1, colour):
        """Bresenham's line, both end points included."""
        dx, dy = abs(x1 - x0), -abs(y1 - y0)
        step_x = 1 if x0 < x1 else -1
        step_y = 1 if y0 < y1 else -1
        error = dx + dy
        while True:
            self.plot(x0, y0, colour)
            if (x0, y0) == (x1, y1):
                return
            if 2 * error >= dy:
                error += dy
                x0 += step_x
            if 2 * error <= dx:
                error += dx
                y0 += step_y

    def stamp(self, mask, x, y, colour):
        """Paints the set cells of a mask (rows of booleans) with its top-left at (x, y)."""
        for row_index, row in enumerate(mask):
            for column_index, is_set in enumerate(row):
                if is_set:
                    self.plot(x + column_index, y + row_index, colour)

    def to_bmp(self):
        """The picture as a Windows BMP: 40-byte info header, 4 bits per pixel, BI_RGB,
        rows bottom-up, each padded to a multiple of 4 bytes."""
        row_size = (self.width * 4 + 31) // 32 * 4
        rows = []
        for row in reversed(self.pixels):
            packed = bytearray(row_size)
            for x, colour in enumerate(row):
                packed[x // 2] |= colour << (0 if x % 2 else 4)
            rows.append(bytes(packed))
        image = b"".join(rows)
        palette = b"".join(bytes((blue, green, red, 0)) for red, green, blue in PALETTE)
        offset = 14 + 40 + len(palette)
        file_header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
        info_header = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 4, 0,
                                  len(image), 0, 0, len(PALETTE), len(PALETTE))
        return file_header + info_header + palette + image


# The pixel font. Each glyph is nine rows: capitals and ascenders use rows 0-6, small
# letters rows 2-6, descenders rows 7-8; the baseline is under row 6.
FONT_ROWS = 9
FONT = {
    " ": ["..."] * FONT_ROWS,
    "P": ["####.",
          "#...#",
          "#...#",
          "####.",
          "#....",
          "#....",
          "#....",
          ".....",
          "....."],
    "Q": [".###.",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          "#...#",
          ".###.",
          "...##",
          "....."],
    "R": ["####.",
          "#...#",
          "#...#",
          "####.",
          "#.#..",
          "#..#.",
          "#...#",
          ".....",
          "....."],
    "a": [".....",
          ".....",
          ".###.",
          "....#",
          ".####",
          "#...#",
          ".####",
          ".....",
          "....."],
    "d": ["....#",
          "....#",
          ".####",
          "#...#",
          "#...#",
          "#...#",
          ".####",
          ".....",
          "....."],
    "e": [".....",
          ".....",
          ".###.",
          "#...#",
          "#####",
          "#....",
          ".###.",
          ".....",
          "....."],
    "f": ["..##",
          ".#..",
          "####",
          ".#..",
          ".#..",
          ".#..",
          ".#..",
          "....",
          "...."],
    "i": ["#",
          ".",
          "#",
          "#",
          "#",
          "#",
          "#",
          ".",
          "."],
    "l": ["#",
          "#",
          "#",
          "#",
          "#",
          "#",
          "#",
          ".",
          "."],
    "n": [".....",
          ".....",
          "#.##.",
          "##..#",
          "#...#",
          "#...#",
          "#...#",
          ".....",
          "....."],
    "o": [".....",
          ".....",
          ".###.",
          "#...#",
          "#...#",
          "#...#",
          ".###.",
          ".....",
          "....."],
    "p": [".....",
          ".....",
          "####.",
          "#...#",
          "#...#",
          "#...#",
          "####.",
          "#....",
          "#...."],
    "r": ["....",
          "....",
          "#.##",
          "##..",
          "#...",
          "#...",
          "#...",
          "....",
          "...."],
    "t": ["....",
          ".#..",
          "####",
          ".#..",
          ".#..",
          ".#..",
          "..##",
          "....",
          "...."],
    "u": [".....",
          ".....",
          "#...#",
          "#...#",
          "#...#",
          "#..##",
          ".##.#",
          ".....",
          "....."],
    "x": [".....",
          ".....",
          "#...#",
          ".#.#.",
          "..#..",
          ".#.#.",
          "#...#",
          ".....",
          "....."],
}


def text_mask(text):
    """The text at the font's own size, one blank column between letters."""
    rows = [[] for _ in range(FONT_ROWS)]
    for index, character in enumerate(text):
        glyph = FONT[character]
        for row, glyph_row in zip(rows, glyph):
            if index:
                row.append(False)
            row.extend(cell == "#" for cell in glyph_row)
    return rows


def scale_smooth(mask, factor):
    """Enlarges a mask by 2 or 3 with the Scale2x/Scale3x rules, which round off the
    stair steps that plain pixel replication leaves on curves and diagonals."""
    height, width = len(mask), len(mask[0])

    def at(x, y):
        return 0 <= x < width and 0 <= y < height and mask[y][x]

    scaled = [[False] * (factor * width) for _ in range(factor * height)]
    for y in range(height):
        for x in range(width):
            a, b, c = at(x - 1, y - 1), at(x, y - 1), at(x + 1, y - 1)
            d, e, f = at(x - 1, y), mask[y][x], at(x + 1, y)
            g, h, i = at(x - 1, y + 1), at(x, y + 1), at(x + 1, y + 1)
            # A corner takes its two neighbours' value where they agree across it.
            top_left = d == b and b != f and d != h
            top_right = b == f and b != d and f != h
            bottom_left = d == h and d != b and h != f
            bottom_right = h == f and d != h and b != f
            if factor == 2:
                block = [[d if top_left else e, f if top_right else e],
                         [d if bottom_left else e, f if bottom_right else e]]
            else:
                block = [
                    [d if top_left else e,
                     b if (top_left and e != c) or (top_right and e != a) else e,
                     f if top_right else e],
                    [d if (top_left and e != g) or (bottom_left and e != a) else e,
                     e,
                     f if (top_right and e != i) or (bottom_right and e != c) else e],
                    [d if bottom_left else e,
                     h if (bottom_left and e != i) or (bottom_right and e != g) else e,
                     f if bottom_right else e],
                ]
            for row_offset, block_row in enumerate(block):
                scaled[factor * y + row_offset][factor * x:factor * (x + 1)] = block_row
    return scaled


def thicken(mask, right, down):
    """Widens every stroke by that many pixels to the right and downwards, so text reads
    as bold."""
    height, width = len(mask), len(mask[0])
    return [[any(mask[y - dy][x - dx]
                 for dy in range(down + 1) if 0 <= y - dy < height
                 for dx in range(right + 1) if 0 <= x - dx < width)
             for x in range(width + right)]
            for y in range(height + down)]


def draw_text(canvas, text, x, y, colour, scalings=(), bold=(0, 0)):
    """Draws text with the top of its glyph box at y; x=None centres it. The glyphs are
    enlarged by each factor of scalings in turn (2 or 3), then thickened by
    bold = (right, down) pixels."""
    mask = text_mask(text)
    for factor in scalings:
        mask = scale_smooth(mask, factor)
    mask = thicken(mask, *bold)
    if x is None:
        x = (canvas.width - len(mask[0])) // 2
    canvas.stamp(mask, x, y, colour)


def draw_page(canvas, x0, y0, x1, y1, fold, shadow=GREY):
    """A white sheet with a black edge whose top-right corner is folded down over the
    sheet, so the corner behind it shows what lies beneath. shadow=None leaves out the
    one-pixel shadow below and right of the sheet."""
    if shadow is not None:
        canvas.line(x0 + 1, y1 + 1, x1 + 1, y1 + 1, shadow)
        canvas.line(x1 + 1, y0 + fold + 1, x1 + 1, y1, shadow)
    for y in range(y0, y1 + 1):
        right = x1 if y >= y0 + fold else x1 - fold + (y - y0)
        canvas.line(x0, y, right, y, WHITE)
    canvas.line(x0, y0, x1 - fold, y0, BLACK)
    canvas.line(x0, y0, x0, y1, BLACK)
    canvas.line(x0, y1, x1, y1, BLACK)
    canvas.line(x1, y0 + fold, x1, y1, BLACK)
    # The flap: the back of the paper, silver, in the corner's lower-left half.
    for step in range(2, fold):
        canvas.line(x1 - fold + 1, y0 + step, x1 - fold + step - 1, y0 + step, SILVER)
    canvas.line(x1 - fold, y0, x1 - fold, y0 + fold, BLACK)
    canvas.line(x1 - fold, y0 + fold, x1, y0 + fold, BLACK)
    canvas.line(x1 - fold, y0, x1, y0 + fold, BLACK)


def draw_text_lines(canvas, x0, x1, y, rows, gap, colour):
    """Stands in for lines of text: one-pixel rules, every gap pixels, their lengths
    varied by a fixed pattern so the block reads as prose."""
    shortening = [0, 3, 1, 6, 2, 0, 4, 9]
    for row in range(rows):
        right = x1 - shortening[row % len(shortening)] * (x1 - x0) // 24
        canvas.line(x0, y + row * gap, right, y + row * gap, colour)


def design_logo():
    canvas = Canvas(28, 28, SILVER)
    draw_page(canvas, 5, 2, 21, 24, fold=5)
    canvas.fill_rect(8, 5, 13, 6, NAVY)
    draw_text_lines(canvas, 8, 18, 10, rows=7, gap=2, colour=BLACK)
    return canvas


def draw_report_stack(canvas, x, y, width, height, offset, fold):
    """Three sheets, each further back one sitting offset pixels up and to the right.
    Returns the corners of the front sheet."""
    for depth in (2, 1):
        left, top = x + depth * offset, y - depth * offset
        draw_page(canvas, left, top, left + width - 1, top + height - 1, fold, shadow=None)
    draw_page(canvas, x, y, x + width - 1, y + height - 1, fold)
    return x, y, x + width - 1, y + height - 1


def draw_bar_chart(canvas, x0, y_base, bar_width, heights):
    """Bars in turning colours standing on a black axis."""
    colours = [RED, GREEN, BLUE, OLIVE, TEAL]
    for index, bar_height in enumerate(heights):
        left = x0 + index * (bar_width + 1)
        canvas.fill_rect(left, y_base - bar_height, left + bar_width - 1, y_base - 1,
                         colours[index % len(colours)])
    canvas.line(x0 - 1, y_base, x0 + len(heights) * (bar_width + 1) - 1, y_base, BLACK)


def program_icon():
    canvas = Canvas(64, 64, BLUE)
    x0, y0, x1, y1 = draw_report_stack(canvas, 5, 15, 44, 45, offset=5, fold=6)
    draw_text(canvas, "Report", x0 + 3, y0 + 3, NAVY)
    canvas.line(x0 + 3, y0 + 13, x1 - 3, y0 + 13, NAVY)
    draw_text_lines(canvas, x0 + 3, x1 - 3, y0 + 17, rows=4, gap=3, colour=BLACK)
    draw_bar_chart(canvas, x0 + 5, y1 - 3, 5, [6, 10, 8, 13, 4])
    return canvas


def splash():
    canvas = Canvas(240, 260, SILVER)
    canvas.fill_rect(0, 0, 239, 103, NAVY)
    draw_text(canvas, "Quillon", None, 16, WHITE, scalings=(2, 3), bold=(2, 2))
    draw_text(canvas, "for Paradox", None, 76, AQUA, scalings=(2,))
    canvas.fill_rect(0, 104, 239, 107, TEAL)
    x0, y0, x1, y1 = draw_report_stack(canvas, 62, 137, 100, 108, offset=8, fold=12)
    draw_text(canvas, "Report", x0 + 8, y0 + 8, NAVY, scalings=(2,))
    canvas.line(x0 + 8, y0 + 32, x1 - 8, y0 + 32, NAVY)
    draw_text_lines(canvas, x0 + 8, x1 - 8, y0 + 38, rows=5, gap=4, colour=BLACK)
    draw_bar_chart(canvas, x0 + 14, y1 - 8, 12, [14, 24, 18, 32, 10])
    canvas.rect(0, 0, 239, 259, BLACK)
    return canvas


def wordmark():
    canvas = Canvas(136, 48, SILVER)
    draw_text(canvas, "Quillon", None, 8, BLACK, scalings=(2, 2), bold=(1, 1))
    return canvas


PICTURES = {
    "DESIGN_LOGO.bmp": design_logo,
    "ALT_PARADOX_SPLASH.bmp": splash,
    "PROGRAM_ICON.bmp": program_icon,
    "WORDMARK.bmp": wordmark,
}


def main():
    out_dir = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for name, draw in PICTURES.items():
        (out_dir / name).write_bytes(draw().to_bmp())


if __name__ == "__main__":
    main()
