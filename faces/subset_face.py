#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts one face of a font file or collection down to a set of characters, under a family
name of its own.

  subset_face.py HB_SUBSET FONT_FILE FAMILY TEXT_FILE NEW_FAMILY NOTICE LICENCE_FILE OUTPUT
                 [LATIN_WIDTH]

HarfBuzz's hb-subset keeps the glyphs of the characters in TEXT_FILE, with what shaping
needs of the layout tables; fontTools then renames the copy (name table, and the CFF
table's names where there is one) and writes NOTICE, how and when it was changed, after
the original copyright, as the Arphic licence asks of a modified copy, and the text of
LICENCE_FILE (where it came from, under which licence) as its licence description. The face is
looked up by its family name, so a collection's faces may come in any order.

LATIN_WIDTH, when given, draws the printable ASCII characters that much narrower (0.85: 85 %
of their width), advance included: the Chinese faces' Latin letters and digits are wider than
those of the faces the window was laid out for, and cut the live labels' figures."""

import subprocess
import sys
import tempfile

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.t2CharStringPen import T2CharStringPen
from fontTools.pens.transformPen import TransformPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont

ENGLISH = (3, 1, 0x409)  # Windows, Unicode BMP, US English
FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, PS_NAME = 1, 2, 3, 4, 6
COPYRIGHT, LICENCE, TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_SUBFAMILY = 0, 13, 16, 17


def face_index(path, family):
    if not path.endswith((".ttc", ".otc")):
        return 0
    for index, face in enumerate(TTCollection(path, lazy=True).fonts):
        if face["name"].getDebugName(FAMILY) == family:
            return index
    sys.exit(f"subset_face.py: {path} has no face of the family {family!r}")


def rename(font, family, notice, licence):
    names = font["name"]
    subfamily = names.getDebugName(SUBFAMILY) or "Regular"
    original_copyright = names.getDebugName(COPYRIGHT) or ""
    ps_name = family.replace(" ", "") + "-" + subfamily.replace(" ", "")
    # Every name of the original family goes, in every platform and language.
    names.names = [
        n
        for n in names.names
        if n.nameID not in (FAMILY, UNIQUE_ID, FULL_NAME, PS_NAME, TYPOGRAPHIC_FAMILY,
                            TYPOGRAPHIC_SUBFAMILY, COPYRIGHT, LICENCE)
    ]
    names.setName(f"{original_copyright}\n{notice}".strip(), COPYRIGHT, *ENGLISH)
    names.setName(family, FAMILY, *ENGLISH)
    names.setName(f"{family} {subfamily}", FULL_NAME, *ENGLISH)
    names.setName(ps_name, UNIQUE_ID, *ENGLISH)
    names.setName(ps_name, PS_NAME, *ENGLISH)
    names.setName(licence, LICENCE, *ENGLISH)
    if "CFF " in font:
        cff = font["CFF "].cff
        cff.fontNames = [ps_name]
        top = cff.topDictIndex[0]
        top.FamilyName = family
        top.FullName = f"{family} {subfamily}"


def narrow_latin(font, width):
    """Draws the printable ASCII glyphs `width` times as wide, outlines and advances."""
    glyph_set = font.getGlyphSet()
    cmap = font.getBestCmap()
    hmtx = font["hmtx"]
    names = sorted({cmap[c] for c in range(0x21, 0x7F) if c in cmap} |
                   ({cmap[0x20]} if 0x20 in cmap else set()))
    squeeze = (width, 0, 0, 1, 0, 0)
    # Components are drawn out first, so that a glyph and the one it borrows from are not
    # narrowed twice.
    outlines = {}
    for name in names:
        recording = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(recording)
        outlines[name] = recording
    for name in names:
        advance, _ = hmtx[name]
        new_advance = round(advance * width)
        bounds = BoundsPen(None)
        outlines[name].replay(TransformPen(bounds, squeeze))
        left_bearing = round(bounds.bounds[0]) if bounds.bounds else 0
        if "glyf" in font:
            pen = TTGlyphPen(None)
            outlines[name].replay(TransformPen(pen, squeeze))
            glyph = pen.glyph()
            glyph.recalcBounds(font["glyf"])
            font["glyf"][name] = glyph
            hmtx[name] = (new_advance, left_bearing)
        else:
            char_strings = font["CFF "].cff.topDictIndex[0].CharStrings
            old = char_strings[name]
            # A charstring carries its width less its private dict's nominal width: written
            # whole, an engine that reads the width there (not hmtx) spaces the letters wide.
            pen = T2CharStringPen(new_advance - old.private.nominalWidthX, None)
            outlines[name].replay(TransformPen(pen, squeeze))
            char_strings[name] = pen.getCharString(private=old.private,
                                                   globalSubrs=old.globalSubrs)
            hmtx[name] = (new_advance, left_bearing)


def main():
    if len(sys.argv) not in (9, 10):
        sys.exit(__doc__)
    hb_subset, font_file, family, text_file, new_family, notice, licence_file, output = sys.argv[1:9]
    latin_width = float(sys.argv[9]) if len(sys.argv) == 10 else None
    with open(licence_file, encoding="utf-8") as file:
        licence = " ".join(file.read().split())
    with tempfile.NamedTemporaryFile(suffix=".subset") as subset:
        subprocess.run(
            [hb_subset, f"--font-file={font_file}",
             f"--face-index={face_index(font_file, family)}", f"--text-file={text_file}",
             f"--output-file={subset.name}"],
            check=True)
        # The time stamps stay the original's: the same sources make the same bytes.
        font = TTFont(subset.name, recalcTimestamp=False)
        rename(font, new_family, notice, licence)
        if latin_width is not None:
            narrow_latin(font, latin_width)
        font.save(output)


if __name__ == "__main__":
    main()
