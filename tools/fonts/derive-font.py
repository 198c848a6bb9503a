#!/usr/bin/env python3
"""Derives the program's report font from an IPAex font.

IPAex maps several code points to one glyph (the Kangxi radicals and the unified ideographs, the
minus sign and the soft hyphen, the ideographic and the em space, ...). A PDF's text map gives
each glyph one code point, the lowest, so text copied or searched in a printed PDF read "⼀"
(U+2F00) for "一" (U+4E00). The derived font draws the same outlines but gives every code point
a glyph of its own (a one-component glyph over the shared outline), so the text map gives back
the characters that were drawn. Its names carry no part of the original font's name, as the IPA
Font License requires of a derived font.

Usage: derive-font.py SOURCE.ttf OUTPUT.ttf FAMILY POSTSCRIPT-NAME
"""
import collections
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

# Rank of a code point as the one that keeps the shared glyph: the lowest rank wins, then the
# lowest code point. Radicals, combining marks, modifier letters, the soft hyphen and the em
# space lose to the character a text of ours holds.
def rank(cp):
    if 0x2E80 <= cp <= 0x2FDF:
        return 3
    if 0x0300 <= cp <= 0x036F or 0x02B0 <= cp <= 0x02FF or cp == 0x00AD:
        return 2
    if cp in (0x2003, 0x301C):
        return 1
    return 0


def derive(source, output, family, postscript):
    font = TTFont(source)
    cmap = font["cmap"]
    unicode_tables = [t for t in cmap.tables if t.isUnicode() and t.format in (4, 12)]
    best = font.getBestCmap()
    by_glyph = collections.defaultdict(list)
    for cp, name in best.items():
        by_glyph[name].append(cp)
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    vmtx = font["vmtx"] if "vmtx" in font else None
    order = list(font.getGlyphOrder())
    added = 0
    for name, cps in sorted(by_glyph.items(), key=lambda item: min(item[1])):
        if len(cps) < 2:
            continue
        keeper = min(cps, key=lambda cp: (rank(cp), cp))
        for cp in sorted(cps):
            if cp == keeper:
                continue
            copy = "%s.u%04X" % (name, cp)
            component = GlyphComponent()
            component.glyphName = name
            component.x = component.y = 0
            component.flags = 0x0200 | 0x0001 | 0x0002  # USE_MY_METRICS, word args, xy values
            glyph = Glyph()
            glyph.numberOfContours = -1
            glyph.components = [component]
            order.append(copy)
            glyf.glyphs[copy] = glyph
            hmtx[copy] = hmtx[name]
            if vmtx is not None:
                vmtx[copy] = vmtx[name]
            for table in unicode_tables:
                if cp in table.cmap:
                    table.cmap[cp] = copy
            added += 1
    font.setGlyphOrder(order)
    glyf.glyphOrder = order
    # Bounding boxes of the new glyphs from their components.
    for name in order[len(order) - added:]:
        glyf[name].recalcBounds(glyf)

    names = font["name"]
    full = family
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            names.setName(full, record.nameID, record.platformID, record.platEncID, record.langID)
        elif record.nameID == 3:
            version = font["head"].fontRevision
            names.setName("%s %.2f" % (postscript, version), 3, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID == 6:
            names.setName(postscript, 6, record.platformID, record.platEncID, record.langID)
    # The family in the other languages' records carries the new name too.
    font.save(output)
    return added


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    count = derive(*sys.argv[1:])
    print("%s: %d code points given glyphs of their own" % (sys.argv[2], count))
