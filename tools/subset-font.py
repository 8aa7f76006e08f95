#!/usr/bin/env python3
"""Cuts the program's own CJK face out of a system font at build time.

The console's texts use a thousand or so of the 65,000 glyphs of Noto Sans CJK;
the whole face maps several MiB of the 19 MB file into every process and
costs FreeType and HarfBuzz tables sized by all its glyphs. This keeps the
glyphs of every character the program can show by itself (its layouts,
translations and sources, plus printable ASCII), with every layout feature,
its hinting and its metrics as they are, so that the same texts draw the same
pixels. The result carries a family name of its own: the system face stays
the fallback for what users type, and a modified font may not keep the
original's name.

    subset-font.py --font FILE [--index N] --family NAME --out FILE.otf
                   [--list FILE.txt] PATH...

Every PATH is a text file or a folder searched for text files; characters
written as escapes in C++ (\\uXXXX) or XML (&#NNN; &#xHHH;) count as well.
--list writes the characters kept, one code point a line (U+XXXX c).
"""
import argparse
import html
import os
import re
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

TEXT_SUFFIXES = (".cpp", ".h", ".xml", ".ts", ".qss", ".ui", ".ini", ".txt")
ESCAPES = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")
XML_REFS = re.compile(r"&#(?:x[0-9a-fA-F]+|[0-9]+);")
# What Qt draws by itself with the application's font: the password echo
# (its style takes the first of these that the font has) and the ellipsis of
# elided texts. A character the face lacks sends Qt to the fallback face.
QT_DRAWN = "\u25cf\u2022\u2026"


def text_files(path):
    if os.path.isfile(path):
        yield path
        return
    for root, dirs, files in os.walk(path):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(TEXT_SUFFIXES):
                yield os.path.join(root, name)


def characters_of(text):
    chars = set(text)
    for m in ESCAPES.finditer(text):
        chars.add(chr(int(m.group(1) or m.group(2), 16)))
    for m in XML_REFS.finditer(text):
        chars.update(html.unescape(m.group(0)))
    return chars


def shown_characters(paths):
    # Printable ASCII whatever the sources hold: the console shows the
    # matrix's answers, and users type names and addresses.
    chars = {chr(c) for c in range(0x20, 0x7F)} | set(QT_DRAWN)
    for path in paths:
        for name in text_files(path):
            with open(name, encoding="utf-8", errors="ignore") as f:
                chars |= characters_of(f.read())
    # Control characters and lone surrogates are never drawn.
    return {c for c in chars if ord(c) >= 0x20 and not 0x7F <= ord(c) < 0xA0
            and not 0xD800 <= ord(c) < 0xE000}


def rename(font, family):
    """The family, full and PostScript names of every language, in the name
    table and in the CFF table."""
    postscript = re.sub(r"[^A-Za-z0-9]", "", family) + "-Regular"
    table = font["name"]
    style = table.getDebugName(2) or "Regular"
    for record in table.names:
        if record.nameID in (1, 16):
            record.string = family
        elif record.nameID == 4:
            record.string = f"{family} {style}" if style != "Regular" else family
        elif record.nameID == 3:
            record.string = f"{postscript};{font['head'].fontRevision:.3f}"
        elif record.nameID == 6:
            record.string = postscript
        elif record.nameID == 7:
            # The original's trademark notice names a name this face no longer has.
            record.string = ""
    table.names = [r for r in table.names if not (r.nameID == 7 and not r.string)]
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [postscript]
        top = cff.topDictIndex[0]
        top.FullName = family
        top.FamilyName = family


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--font", required=True)
    parser.add_argument("--index", type=int, default=0, help="face number in a collection (.ttc)")
    parser.add_argument("--family", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--list")
    parser.add_argument("paths", nargs="+")
    args = parser.parse_args()

    chars = shown_characters(args.paths)
    options = subset.Options()
    options.font_number = args.index
    # Everything that decides how a kept glyph is drawn or placed stays as it
    # was: all layout features (kerning, localised forms), the hinting, the
    # name records, the bounds and ranges (Qt reads the side bearings of the
    # horizontal header), and a drawn .notdef.
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    options.recalc_bounds = False
    options.prune_unicode_ranges = False
    options.glyph_names = False
    font = subset.load_font(args.font, options, dontLoadGlyphNames=True)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in chars])
    subsetter.subset(font)
    rename(font, args.family)
    os.makedirs(os.path.dirname(os.path.abspath(args.out)), exist_ok=True)
    tmp = args.out + ".tmp"
    subset.save_font(font, tmp, options)
    os.replace(tmp, args.out)
    if args.list:
        with open(args.list, "w", encoding="utf-8") as f:
            for c in sorted(chars):
                f.write(f"U+{ord(c):04X} {c}\n")
    print(f"{args.out}: {len(chars)} characters, {font['maxp'].numGlyphs} glyphs", file=sys.stderr)


if __name__ == "__main__":
    main()
