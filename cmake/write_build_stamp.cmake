# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes build_stamp.cpp with the date and time of the commit the tree was built from, or
# the build time outside a git checkout. Run at every build; rewrites only on change, so an
# unchanged stamp relinks nothing.
execute_process(
  COMMAND git -C "${SOURCE_DIR}" log -1 --format=%cd "--date=format:%Y/%m/%d %H:%M:%S"
  OUTPUT_VARIABLE stamp
  OUTPUT_STRIP_TRAILING_WHITESPACE
  RESULT_VARIABLE git_result
  ERROR_QUIET)
if(NOT git_result EQUAL 0 OR stamp STREQUAL "")
  string(TIMESTAMP stamp "%Y/%m/%d %H:%M:%S")
endif()
set(content "// Generated at build time.\n#include \"drill/build_stamp.h\"\n\nnamespace drill {\n\nstd::string buildStamp() { return \"${stamp}\"; }\n\n}  // namespace drill\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL content)
  file(WRITE "${OUTPUT}" "${content}")
endif()
