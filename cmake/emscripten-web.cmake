# SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Building for the browser with Debian's emscripten: WebAssembly, with its JavaScript loader.
# The programs built run under node for the tests.
set(CANGJIE_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "emscripten's folder (emscripten)")
include(${CANGJIE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# emscripten's link step runs its JavaScript tools with the machine's node, which finds the
# parser they need (acorn, Debian's node-acorn) only in Debian's own folder of node modules.
set(CANGJIE_NODE_MODULES /usr/share/nodejs CACHE PATH "Debian's node modules (node-acorn)")
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${CANGJIE_NODE_MODULES})

# C++ exceptions, which emscripten leaves off unless asked: the drill's handlers catch what
# the code below them throws, and the tests throw to check that they do.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# CTest runs the test programs under node, reading the .wasm beside them from the disk.
find_program(CANGJIE_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR ${CANGJIE_NODE})
