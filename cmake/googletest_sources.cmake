# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# GoogleTest built from Debian's sources (googletest) with the build's own compiler, for the
# faces cross-built for another platform, whose tests cannot link the host's libgtest.
set(CANGJIE_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources (googletest)")
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(${CANGJIE_GOOGLETEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(test_lib gtest gtest_main)
  target_compile_options(${test_lib} PRIVATE -w)
endforeach()
