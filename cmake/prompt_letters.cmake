# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The prompt set has one home, the picture table: its first column names every picture, the
# bare letters ("a") and each letter's further shapes ("a1", "a2", ...). This writes the
# drill's letter rows from those names as plain C++, so that the core needs no reader of the
# table and cannot drift from the pictures that are drawn.
function(write_prompt_letters table output)
  # The first field of every line that has fields: read whole, since other fields hold ";",
  # which a CMake list would split at.
  file(READ ${table} content)
  string(REGEX MATCHALL "\n[^\t\n#]*\t" fields "${content}")
  set(letters "")
  foreach(field IN LISTS fields)
    string(STRIP "${field}" name)
    if(name STREQUAL "name")  # the header
      continue()
    endif()
    if(name MATCHES "^([a-wy])$")
      list(APPEND letters ${CMAKE_MATCH_1})
    elseif(name MATCHES "^([a-wy])([1-9])$")
      list(APPEND shapes_${CMAKE_MATCH_1} ${CMAKE_MATCH_2})
    else()
      message(FATAL_ERROR "${table}: \"${name}\" is no picture name (a letter a to y but x, "
                          "then a digit 1 to 9 for a further shape)")
    endif()
  endforeach()
  list(SORT letters)
  set(rows "")
  foreach(letter IN LISTS letters)
    set(numbers ${shapes_${letter}})
    list(LENGTH numbers count)
    # The further shapes of a letter are numbered 1 to count, each once.
    list(SORT numbers)
    set(expected "")
    if(count GREATER 0)
      foreach(n RANGE 1 ${count})
        list(APPEND expected ${n})
      endforeach()
    endif()
    if(NOT "${numbers}" STREQUAL "${expected}")
      message(FATAL_ERROR "${table}: the further shapes of \"${letter}\" are numbered "
                          "\"${numbers}\", not 1 to ${count}")
    endif()
    string(APPEND rows "    {'${letter}', ${count}},\n")
    unset(shapes_${letter})
  endforeach()
  get_cmake_property(left VARIABLES)
  list(FILTER left INCLUDE REGEX "^shapes_")
  if(left)
    string(REPLACE "shapes_" "" left "${left}")
    message(FATAL_ERROR "${table}: further shapes of letters without a row of their own: ${left}")
  endif()
  file(CONFIGURE OUTPUT ${output} CONTENT
       "// Generated from ${table} by cmake/prompt_letters.cmake.\n${rows}" @ONLY)
endfunction()
