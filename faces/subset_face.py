#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts one face of a font file or collection down to a set of characters, under a family
name of its own.

  subset_face.py HB_SUBSET FONT_FILE FAMILY TEXT_FILE NEW_FAMILY NOTICE LICENCE_FILE OUTPUT

HarfBuzz's hb-subset keeps the glyphs of the characters in TEXT_FILE, with what shaping
needs of the layout tables; fontTools then renames the copy (name table, and the CFF
table's names where there is one) and writes NOTICE, how and when it was changed, after
the original copyright, as the Arphic licence asks of a modified copy, and the text of
LICENCE_FILE (where it came from, under which licence) as its licence description. The face is
looked up by its family name, so a collection's faces may come in any order."""

import subprocess
import sys
import tempfile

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


def main():
    if len(sys.argv) != 9:
        sys.exit(__doc__)
    hb_subset, font_file, family, text_file, new_family, notice, licence_file, output = sys.argv[1:]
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
        font.save(output)


if __name__ == "__main__":
    main()
