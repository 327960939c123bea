# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page (OUTPUT) from its template (TEMPLATE) with a preload line for every face
# file in FACE_DIR: the browser fetches the faces with the program, not after it has started.
file(GLOB faces RELATIVE ${FACE_DIR} ${FACE_DIR}/*)
list(SORT faces)
set(CANGJIE_FACE_PRELOADS "")
foreach(face ${faces})
  string(APPEND CANGJIE_FACE_PRELOADS
         "<link rel=\"preload\" href=\"faces/${face}\" as=\"font\" crossorigin>\n")
endforeach()
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
