#!/usr/bin/env python3
"""Builds the interface faces in platform/fonts from Debian's Noto fonts.

Noto Sans Arabic UI has no Latin letters, no slash and no bidi embedding marks,
so every window with a Latin name, a date or an embedded value made the font
machinery look for a second face at each size (a font-configuration match, a
face loaded, the text split between engines). The faces here are Noto Sans
Arabic UI with the Latin of Noto Sans (unhinted, its layout features kept) and
empty, zero-width glyphs for the bidi controls, under the Arabic face's own
name, metrics and digits. Both fonts are under the SIL Open Font License, which
allows this; see NOTO-LICENSE.txt.

Usage: scripts/build-interface-font.py ARABIC_UI_DIR NOTO_SANS_DIR
  ARABIC_UI_DIR holds the unmerged NotoSansArabicUI-{Regular,Bold}.ttf (as in
  commit 931606a: git show 931606a:platform/fonts/NotoSansArabicUI-Regular.ttf),
  NOTO_SANS_DIR NotoSans-{Regular,Bold}.ttf from Debian's fonts-noto-core
  20201225. Needs python3-fonttools. Writes platform/fonts/.
"""
import os
import sys
import tempfile

from fontTools import subset
from fontTools.merge import Merger
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

LATIN = ("U+0020-007E,U+00A0-00FF,U+0131,U+0152-0153,U+02C6,U+02DA,U+02DC,U+2013-2014,"
         "U+2018-201E,U+2020-2022,U+2026,U+2030,U+2039-203A,U+20AC,U+2122")
# Embeddings, overrides and isolates: shown as nothing, as the layout expects.
BIDI_CONTROLS = list(range(0x202A, 0x202F)) + list(range(0x2066, 0x206A))


def add_empty_glyphs(font, codepoints):
    glyph_set = font["glyf"]
    order = font.getGlyphOrder()
    for cp in codepoints:
        name = "uni%04X" % cp
        if name not in order:
            glyph_set[name] = TTGlyphPen(None).glyph()
            font["hmtx"][name] = (0, 0)
            order.append(name)
        for table in font["cmap"].tables:
            if table.isUnicode():
                table.cmap[cp] = name
    font.setGlyphOrder(order)
    font["maxp"].numGlyphs = len(order)


def main():
    arabic_dir, latin_dir = sys.argv[1], sys.argv[2]
    out_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "platform", "fonts")
    with tempfile.TemporaryDirectory() as work:
        for weight in ("Regular", "Bold"):
            latin = os.path.join(work, "latin-%s.ttf" % weight)
            subset.main([os.path.join(latin_dir, "NotoSans-%s.ttf" % weight), "--unicodes=" + LATIN,
                         "--no-hinting", "--layout-features=*", "--output-file=" + latin])
            merged = Merger().merge([os.path.join(arabic_dir, "NotoSansArabicUI-%s.ttf" % weight), latin])
            add_empty_glyphs(merged, BIDI_CONTROLS)
            merged.save(os.path.join(out_dir, "NotoSansArabicUI-%s.ttf" % weight))


if __name__ == "__main__":
    main()
