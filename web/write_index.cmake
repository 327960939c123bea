# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the page (OUTPUT) from its template (TEMPLATE), once every other file of the site
# (SITE) is in place: a preload line for every face, so that the browser fetches the faces with
# the program, not after it has started; and every file's size, which the page checks them
# against when it cannot start. Writes the service worker (SERVICE_WORKER) from its template
# with the same files, and a version that is their hash.
file(GLOB faces RELATIVE ${SITE}/faces ${SITE}/faces/*)
list(SORT faces)
set(CANGJIE_FACE_PRELOADS "")
foreach(face ${faces})
  string(APPEND CANGJIE_FACE_PRELOADS
         "<link rel=\"preload\" href=\"faces/${face}\" as=\"font\" crossorigin>\n")
endforeach()

file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SITE} ${SITE}/*)
list(REMOVE_ITEM files index.html sw.js)
list(SORT files)
set(sizes "")
set(names "")
set(hashes "")
foreach(name ${files})
  file(SIZE ${SITE}/${name} size)
  file(SHA256 ${SITE}/${name} hash)
  list(APPEND sizes "\"${name}\": ${size}")
  list(APPEND names "'${name}'")
  string(APPEND hashes "${name} ${hash}\n")
endforeach()
list(JOIN sizes ", " CANGJIE_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
list(JOIN names ", " CANGJIE_SITE_LIST)
file(SHA256 ${OUTPUT} page_hash)
string(SHA256 CANGJIE_SITE_VERSION "${hashes}${page_hash}")
string(SUBSTRING ${CANGJIE_SITE_VERSION} 0 16 CANGJIE_SITE_VERSION)
configure_file(${SERVICE_WORKER_TEMPLATE} ${SERVICE_WORKER} @ONLY)
