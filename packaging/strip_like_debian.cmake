# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Run by CPack on the staged files, before it builds the .deb: strips the programs as
# Debian's dh_strip does. CMake's own install-time strip keeps the .comment section (the
# compiler's version strings), which lintian reports as binary-has-unneeded-section.
file(GLOB programs "${CPACK_TEMPORARY_DIRECTORY}/usr/bin/*")
if(NOT programs)
  message(FATAL_ERROR "no program staged under ${CPACK_TEMPORARY_DIRECTORY}/usr/bin")
endif()
foreach(program IN LISTS programs)
  execute_process(
    COMMAND "${CPACK_CANGJIE_STRIP}" --remove-section=.comment --remove-section=.note
            "${program}"
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
