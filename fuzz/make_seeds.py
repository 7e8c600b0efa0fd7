#!/usr/bin/env python3
"""make_seeds.py - writes the small, valid seed files of every fuzz target
into fuzz/corpus/<target>/. Run it again to remake them; the output is the
same on every run. The OGG seeds need a C compiler and libvorbisenc."""
import functools
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
CORPUS = os.path.join(HERE, "corpus")


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def chunk(kind, body):
    typed = kind + body
    return struct.pack(">I", len(body)) + typed + struct.pack(">I", zlib.crc32(typed) & 0xFFFFFFFF)


def png(width, height, colour_type, depth, rows, extra=b"", interlace=0):
    """rows: list of raw scanline bytes (without filter byte)."""
    raw = b"".join(b"\x00" + r for r in rows)
    header = struct.pack(">IIBBBBB", width, height, depth, colour_type, 0, 0, interlace)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def rgba_rows(width, height, pixel):
    return [b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height)]


def adam7_rows(width, height, pixel):
    """Scanlines of an interlaced RGB picture, pass after pass."""
    passes = [(0, 0, 8, 8), (4, 0, 8, 8), (0, 4, 4, 8), (2, 0, 4, 4), (0, 2, 2, 4), (1, 0, 2, 2),
              (0, 1, 1, 2)]
    rows = []
    for x0, y0, dx, dy in passes:
        xs = list(range(x0, width, dx))
        if not xs:
            continue
        for y in range(y0, height, dy):
            rows.append(b"".join(bytes(pixel(x, y)) for x in xs))
    return rows


def pictures():
    put("fuzz_png", "rgba_4x4.png",
        png(4, 4, 6, 8, rgba_rows(4, 4, lambda x, y: (x * 60, y * 60, 200, 255 - x * 40))))
    # Pure magenta is the colour key of pictures without alpha.
    put("fuzz_png", "rgb_key_3x3.png",
        png(3, 3, 2, 8, rgba_rows(3, 3, lambda x, y: (255, 0, 255) if x == y else (20, 90, 160))))
    palette = chunk(b"PLTE", bytes([255, 0, 255, 10, 40, 90, 250, 250, 255]))
    alpha = chunk(b"tRNS", bytes([0, 255, 128]))
    put("fuzz_png", "palette_trns_4x2.png",
        png(4, 2, 3, 8, [bytes([0, 1, 2, 1]), bytes([2, 2, 0, 1])], palette + alpha))
    put("fuzz_png", "grey_alpha16_2x2.png",
        png(2, 2, 4, 16, [struct.pack(">HHHH", 0, 65535, 40000, 30000)] * 2))
    put("fuzz_png", "rgb_interlaced_5x5.png",
        png(5, 5, 2, 8, adam7_rows(5, 5, lambda x, y: (x * 50, y * 50, 128)), interlace=1))
    put("fuzz_png", "grey1_8x1.png", png(8, 1, 0, 1, [bytes([0b10110010])]))
    # A small file of a big picture: 2 KB that decode to 64 MB.
    put("fuzz_png", "grey1_4096x4096.png", png(4096, 4096, 0, 1, [bytes(512)] * 4096))

    # Strips: four bytes of cell width - 1, cell height - 1, first cell and
    # cell count - 1, then the picture.
    sheet = png(8, 8, 6, 8, rgba_rows(8, 8, lambda x, y: ((x // 4) * 200, (y // 4) * 200, 90, 255)))
    put("fuzz_png_strip", "cells_4x4_of_4.bin", bytes([3, 3, 0, 3]) + sheet)
    put("fuzz_png_strip", "cells_2x8_from_1.bin", bytes([1, 7, 1, 2]) + sheet)
    keyed = png(6, 2, 2, 8, rgba_rows(6, 2, lambda x, y: (255, 0, 255) if x % 2 else (200, 220, 255)))
    put("fuzz_png_strip", "cells_3x2_keyed.bin", bytes([2, 1, 0, 1]) + keyed)


def font_sheet(cell):
    """A 10 x 10 sheet whose glyph g has an ink bar whose width grows with g;
    the space (glyph 0) stays blank."""
    size = cell * 10

    def pixel(x, y):
        g = (y // cell) * 10 + x // cell
        cx, cy = x % cell, y % cell
        width = 1 + g % (cell - 2)
        ink = 0 < g < 95 and 1 <= cx <= width and cell // 4 <= cy < cell - cell // 4
        return (255, 255, 255, 255) if ink else (0, 0, 0, 0)

    return png(size, size, 6, 8, rgba_rows(size, size, pixel))


def fonts():
    put("fuzz_font", "sheet_10px.png", font_sheet(10))
    put("fuzz_font", "sheet_12px.png", font_sheet(12))
    # A sheet whose size is not a multiple of ten keeps only the whole cells.
    put("fuzz_font", "sheet_uneven_23px.png",
        png(23, 23, 6, 8, rgba_rows(23, 23, lambda x, y: (255, 255, 255, 255 if x % 3 == 0 else 0))))


def wav(channels, rate, bits, samples, fmt=1):
    data = b"".join(samples)
    block = channels * bits // 8
    body = struct.pack("<HHIIHH", fmt, channels, rate, rate * block, block, bits)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(body) + 8 + len(data)) + b"WAVE" + b"fmt " +
            struct.pack("<I", len(body)) + body + b"data" + struct.pack("<I", len(data)) + data)


def ogg_crc(page):
    """The OGG page checksum: CRC-32, polynomial 0x04C11DB7, no reflection,
    over the page with its checksum field zeroed."""
    crc = 0
    for i, byte in enumerate(page):
        crc ^= (0 if 22 <= i < 26 else byte) << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if crc & 0x80000000 else (crc << 1) & 0xFFFFFFFF
    return crc


def ogg_pages(stream):
    pos = 0
    while pos < len(stream):
        segments = stream[pos + 26]
        size = 27 + segments + sum(stream[pos + 27:pos + 27 + segments])
        yield pos, size
        pos += size


def ogg_rewrite(stream, serial=None, last_granule=None):
    """The stream with a new serial number on every page and/or a new
    granule position (the length it claims) on its last page."""
    out = bytearray(stream)
    pages = list(ogg_pages(out))
    for n, (pos, size) in enumerate(pages):
        if serial is not None:
            out[pos + 14:pos + 18] = struct.pack("<I", serial)
        if last_granule is not None and n == len(pages) - 1:
            out[pos + 6:pos + 14] = struct.pack("<q", last_granule)
        out[pos + 22:pos + 26] = struct.pack("<I", ogg_crc(bytes(out[pos:pos + size])))
    return bytes(out)


def sound_bombs(mono):
    """Small sounds that decode to far more than they weigh, or claim other
    than they hold; every seed loads, the fuzzer finds the ones that must not."""
    put("fuzz_ogg", "chained_3_links.ogg", b"".join(ogg_rewrite(mono, serial=s) for s in (1, 2, 3)))
    # Each link claims a single frame and holds 400.
    put("fuzz_ogg", "claims_one_frame.ogg",
        b"".join(ogg_rewrite(mono, serial=s, last_granule=1) for s in (1, 2)))
    # At 1 Hz every source byte is 44100 frames: four seconds in 48 bytes.
    put("fuzz_wav", "rate_1hz_4s.wav", wav(1, 1, 8, [bytes([128 + 60 * (i % 2)]) for i in range(4)]))


def sounds():
    put("fuzz_wav", "mono_u8.wav", wav(1, 8000, 8, [bytes([128 + (i % 16) * 4]) for i in range(64)]))
    put("fuzz_wav", "stereo_s16.wav",
        wav(2, 22050, 16, [struct.pack("<hh", i * 300, -i * 300) for i in range(48)]))
    put("fuzz_wav", "mono_float.wav", wav(1, 11025, 32, [struct.pack("<f", i / 40.0) for i in range(40)], 3))

    tool_dir = tempfile.mkdtemp()
    try:
        tool = os.path.join(tool_dir, "tiny_ogg")
        subprocess.check_call(["cc", "-O1", "-o", tool, os.path.join(HERE, "tiny_ogg.c"), "-lvorbisenc",
                               "-lvorbis", "-logg", "-lm"])
        for name, args in (("mono_8k.ogg", ["1", "8000", "400"]), ("stereo_44k.ogg", ["2", "44100", "900"])):
            put("fuzz_ogg", name, subprocess.check_output([tool] + args))
        sound_bombs(subprocess.check_output([tool, "1", "8000", "400"]))
    finally:
        shutil.rmtree(tool_dir)


@functools.lru_cache(maxsize=None)
def prefs_fields():
    """The preferences file's fields as the game describes them (name, offset,
    struct code, default), read from its table so a seed never carries a
    layout of its own."""
    with open(os.path.join(HERE, "..", "src", "app", "prefs.h")) as f:
        text = f.read()
    codes = {"Float32": "f", "Int32": "i", "Uint8": "B"}
    fields = []
    for name, offset, encoding, default in re.findall(
            r'\{"(\w+)", [^,]+, [^,]+, (\d+), PrefsEncoding::k(\w+), ([-0-9.e]+),', text):
        fields.append((name, int(offset), codes[encoding], float(default)))
    if not fields:
        sys.exit("make_seeds.py: no preferences field found in src/app/prefs.h")
    return tuple(fields)


def prefs_file(**values):
    """The bytes of a preferences file: every field the default unless given."""
    fields = prefs_fields()
    size = max(offset + struct.calcsize("<" + code) for _, offset, code, _ in fields)
    out = bytearray(size)
    for name, offset, code, default in fields:
        value = values.pop(name, default)
        struct.pack_into("<" + code, out, offset, int(value) if code != "f" else value)
    if values:
        sys.exit("make_seeds.py: no preferences field named " + ", ".join(values))
    return bytes(out)


def prefs():
    put("fuzz_prefs", "defaults.dat", prefs_file())
    put("fuzz_prefs", "loud_full_screen.dat",
        prefs_file(MusicVolume=1.0, SfxVolume=0.0, SnowAmount=300, ScreenMode=1, LanguageIndex=2))
    # A volume that the options menu stepped a little below zero.
    put("fuzz_prefs", "drifted.dat",
        prefs_file(MusicVolume=-0.1, SfxVolume=1.0000001, SnowAmount=30, LanguageIndex=3))


def languages():
    put("fuzz_language", "three_lines.txt", b"3\nSnow\r\nIce\nFrost\n")
    lines = [b"Text %d" % i for i in range(1, 99)]
    put("fuzz_language", "full_98.txt", b"  +98\r\n" + b"\r\n".join(lines) + b"\r\n")
    put("fuzz_language", "short_with_zero.txt", b"5\nOne\x00Two\nThree")


def level(cells, background, hints=None):
    data = b"".join(struct.pack("<i", v) for v in cells) + bytes([background])
    if hints is None:
        return data + struct.pack("<i", 0)
    data += struct.pack("<i", 1)
    for i in range(128):
        column, row, angle, text = hints(i)
        data += bytes([i % 3, 7, column, row]) + struct.pack("<i", angle) + text + b"\n"
    return data


def levels():
    empty = [0] * (16 * 21)
    walk = list(empty)
    for c in range(21):
        walk[15 * 21 + c] = 1
    walk[14 * 21 + 2] = 111
    walk[14 * 21 + 18] = 101
    put("fuzz_level", "walk_to_exit.lev", level(walk, 0))

    busy = list(walk)
    busy[14 * 21 + 2] = 113
    busy[14 * 21 + 5] = 91
    busy[14 * 21 + 7] = 98
    busy[13 * 21 + 9] = 97
    busy[14 * 21 + 12] = 100
    put("fuzz_level", "decorated_bg4.lev", level(busy, 3))
    put("fuzz_level", "with_hints.lev",
        level(walk, 0, lambda i: (1 + i % 21, 1 + i % 16, (i * 45) % 360, b"%d\r" % (17 + i % 3))))


def main():
    if os.path.isdir(CORPUS):
        shutil.rmtree(CORPUS)
    pictures()
    fonts()
    sounds()
    prefs()
    languages()
    levels()
    return 0


if __name__ == "__main__":
    sys.exit(main())
