# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes OUTPUT, a resource script that compiles every font file in FACE_DIR into the
# program as RCDATA. Each file's hash goes with it: a changed face changes the script, and
# the resources are compiled again.
file(GLOB faces LIST_DIRECTORIES false ${FACE_DIR}/*.ttf ${FACE_DIR}/*.otf)
list(SORT faces)
if(NOT faces)
  message(FATAL_ERROR "No built-in faces in ${FACE_DIR}")
endif()
set(text "// The built-in faces, listed by write_faces_rc.cmake.\n")
set(id 1)
foreach(face IN LISTS faces)
  file(SHA256 ${face} hash)
  string(APPEND text "// ${hash}\n${id} RCDATA \"${face}\"\n")
  math(EXPR id "${id} + 1")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT} CONTENT "${text}")
