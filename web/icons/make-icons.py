#!/usr/bin/env python3
"""The page's home-screen icons, cut from a picture the game's own renderer drew.

    SDL_VIDEODRIVER=offscreen build/tollmere screenshot --scene 1 --frames 60 \
        --width 1080 --height 1920 --out /tmp/main-screen.png
    python3 web/icons/make-icons.py /tmp/main-screen.png web/icons

Takes the square around the station's two trains and writes icon-192.png and icon-512.png,
each shrunk by averaging whole blocks of pixels. Reads and writes 8-bit RGB or RGBA PNGs only
(what the game writes), with nothing but the standard library.
"""
import struct
import sys
import zlib

# The square, as shares of the picture's width and height: the platform, the tracks and both
# trains, clear of the money bar above and the upgrade buttons below.
kLeft, kTop, kSide = 0.176, 0.28, 0.648


def read_png(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path} is not a PNG file.')
    offset, chunks, header = 8, [], None
    while offset < len(data):
        length, kind = struct.unpack('>I4s', data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            chunks.append(body)
        offset += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: only 8-bit RGB or RGBA PNGs without interlacing are read.')
    channels = 3 if colour == 2 else 4
    raw = zlib.decompress(b''.join(chunks))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        kind, row = line[0], bytearray(line[1:])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            corner = previous[x - channels] if x >= channels else 0
            if kind == 1:
                row[x] = (row[x] + left) & 255
            elif kind == 2:
                row[x] = (row[x] + up) & 255
            elif kind == 3:
                row[x] = (row[x] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                row[x] = (row[x] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(row)
        previous = row
    return width, height, channels, rows


def write_png(path, side, pixels):
    raw = b''.join(b'\x00' + bytes(pixels[y * side * 3:(y + 1) * side * 3]) for y in range(side))

    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', side, side, 8, 2, 0, 0, 0)) +
                  chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def icon(width, height, channels, rows, side):
    left, top, square = int(width * kLeft), int(height * kTop), int(width * kSide)
    pixels = bytearray(side * side * 3)
    for y in range(side):
        y0, y1 = top + y * square // side, top + (y + 1) * square // side
        for x in range(side):
            x0, x1 = left + x * square // side, left + (x + 1) * square // side
            count = (y1 - y0) * (x1 - x0)
            for c in range(3):
                total = sum(rows[yy][xx * channels + c] for yy in range(y0, y1) for xx in range(x0, x1))
                pixels[(y * side + x) * 3 + c] = total // count
    return pixels


def main():
    if len(sys.argv) != 3:
        sys.exit('usage: make-icons.py MAIN_SCREEN.png OUTPUT_FOLDER')
    picture = read_png(sys.argv[1])
    for side in (192, 512):
        write_png(f'{sys.argv[2]}/icon-{side}.png', side, icon(*picture, side))


if __name__ == '__main__':
    main()
