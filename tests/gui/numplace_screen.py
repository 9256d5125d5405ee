#!/usr/bin/env python3
"""Reads the puzzle program's screen from a screenshot of its 600 x 400 canvas (binary PPM).

    numplace_screen.py SHOT.ppm

prints, one per line:
  digits=81 characters in row order: the digit drawn in each cell ('0' none, '?' unknown)
  backgrounds=81 letters: k black, g grey, b blue, r red, y dark yellow, ? other
  frame=x1,y1,x2,y2 of the green frame (outer rectangle), 'none', or 'bad' when the green
        pixels are not exactly a two-pixel frame
  buttons=9 letters, the colour of each button's label: w white, g grey, ? other
  status=a digest of the status line's pixels ('empty' when it is black)

Digits are recognised against the counters panel's own line "1 2 3 4 5 6 7 8 9", which the
program draws with the same font at (432, 104): the glyph of digit d is the 8 x 16 box at
x = 432 + 16 (d - 1), rows 88..103; a cell's digit is drawn in the box at (px + 12, py + 8).
"""
import hashlib
import sys

WIDTH, HEIGHT = 600, 400
COLOURS = {(0, 0, 0): 'k', (80, 80, 80): 'g', (0, 0, 255): 'b', (255, 0, 0): 'r',
           (180, 180, 0): 'y'}
WHITE, GREY, GREEN = (255, 255, 255), (80, 80, 80), (0, 255, 0)


def read_ppm(path):
    data = open(path, 'rb').read()
    fields, pos = [], 0
    while len(fields) < 4:  # magic, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    assert fields[0] == b'P6' and int(fields[1]) == WIDTH and int(fields[2]) == HEIGHT, fields
    pixels = data[pos:]
    return lambda x, y: tuple(pixels[(y * WIDTH + x) * 3:(y * WIDTH + x) * 3 + 3])


def glyph(pixel, left, top, colour=WHITE):
    return tuple(pixel(x, y) == colour for y in range(top, top + 16) for x in range(left, left + 8))


def main():
    pixel = read_ppm(sys.argv[1])
    references = {glyph(pixel, 432 + 16 * (d - 1), 88): str(d) for d in range(1, 10)}
    blank = tuple([False] * 128)
    digits, backgrounds = '', ''
    for row in range(9):
        for column in range(9):
            px, py = 16 + 32 * column, 48 + 32 * row
            g = glyph(pixel, px + 12, py + 8)
            digits += '0' if g == blank else references.get(g, '?')
            backgrounds += COLOURS.get(pixel(px + 4, py + 4), '?')
    print('digits=' + digits)
    print('backgrounds=' + backgrounds)

    green = {(x, y) for y in range(HEIGHT) for x in range(WIDTH) if pixel(x, y) == GREEN}
    if not green:
        print('frame=none')
    else:
        x1, y1 = min(x for x, _ in green), min(y for _, y in green)
        x2, y2 = max(x for x, _ in green), max(y for _, y in green)
        want = set()
        for inset in (0, 1):
            a, b, c, d = x1 + inset, y1 + inset, x2 - inset, y2 - inset
            want |= {(x, b) for x in range(a, c + 1)} | {(x, d) for x in range(a, c + 1)}
            want |= {(a, y) for y in range(b, d + 1)} | {(c, y) for y in range(b, d + 1)}
        print('frame=%d,%d,%d,%d' % (x1, y1, x2, y2) if green == want else 'frame=bad')

    labels = ''
    for i in range(9):
        seen = {pixel(x, y) for y in range(49 + 32 * i, 80 + 32 * i) for x in range(321, 416)}
        labels += 'w' if WHITE in seen else 'g' if GREY in seen else '?'
    print('buttons=' + labels)

    status = bytes(v for y in range(350, 372) for x in range(WIDTH) for v in pixel(x, y))
    print('status=' + ('empty' if not any(status) else hashlib.sha1(status).hexdigest()[:12]))


main()
