# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# For a face cross-built for another platform: what the build tools of this project make for
# any face of the window, taken from a native build tree (the host's): the pictures (bin/pic)
# and the built-in faces (faces/). Either an existing one (CANGJIE_HOST_BUILD_DIR, e.g. the
# dev preset's build/) or one made in host/. Defines the target host_tools and sets host_dir.
set(CANGJIE_HOST_BUILD_DIR "" CACHE PATH
    "A native build of this project whose pictures and faces to ship (empty: build them in host/)")
set(host_targets pictures built_in_face_files)
if(CANGJIE_HOST_BUILD_DIR)
  set(host_dir ${CANGJIE_HOST_BUILD_DIR})
  add_custom_target(host_tools
    COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target ${host_targets}
    COMMENT "Drawing the pictures and cutting the faces in ${host_dir}"
    USES_TERMINAL)
else()
  include(ExternalProject)
  set(host_dir ${CMAKE_BINARY_DIR}/host)
  ExternalProject_Add(host_tools
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${host_dir}
    CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCANGJIE_BUILD_TESTS=OFF
    BUILD_COMMAND ${CMAKE_COMMAND} --build ${host_dir} --target ${host_targets}
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON
    USES_TERMINAL_BUILD ON)
endif()
