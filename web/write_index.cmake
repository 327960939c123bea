# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page (OUTPUT) from its template (TEMPLATE), once every other file of the site
# (SITE) is in place: a preload line for every face, so that the browser fetches the faces with
# the program, not after it has started; and every file's size, which the page checks them
# against when it cannot start.
file(GLOB faces RELATIVE ${SITE}/faces ${SITE}/faces/*)
list(SORT faces)
set(CANGJIE_FACE_PRELOADS "")
foreach(face ${faces})
  string(APPEND CANGJIE_FACE_PRELOADS
         "<link rel=\"preload\" href=\"faces/${face}\" as=\"font\" crossorigin>\n")
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html)
list(SORT files)
set(sizes "")
foreach(name ${files})
  file(SIZE ${SITE}/${name} size)
  list(APPEND sizes "\"${name}\": ${size}")
endforeach()
list(JOIN sizes ", " CANGJIE_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
