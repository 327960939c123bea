// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/xbench/smaps.h"

#include <cstdlib>
#include <functional>
#include <sstream>

namespace xbench {

namespace {

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string kindOf(const std::string& path) {
    if (endsWith(path, ".ttf") || endsWith(path, ".ttc") || endsWith(path, ".otf")) {
        return "font file " + path.substr(path.rfind('/') + 1);
    }
    if (path.find("fontconfig") != std::string::npos) return "fontconfig caches";
    if (path.find(".so") != std::string::npos) return "libraries";
    if (path.empty() || path == "[heap]") return "heap and anonymous";
    if (path.find("SYSV") != std::string::npos || path.find("memfd") != std::string::npos ||
        path.find("shm") != std::string::npos) {
        return "shared memory (backing store)";
    }
    return "other (stacks, locale, the program)";
}

// Adds each mapping's Rss under the name `name` gives its path.
std::map<std::string, long> resident(const std::string& smaps,
                                     const std::function<std::string(const std::string&)>& name) {
    std::map<std::string, long> kb;
    std::istringstream lines(smaps);
    std::string path;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("Rss:", 0) == 0) {
            kb[name(path)] += std::strtol(line.c_str() + 4, nullptr, 10);
            continue;
        }
        // A mapping's first line: "start-end perms offset dev inode [path]"; field lines
        // start with a capitalised name and a colon.
        std::istringstream fields(line);
        std::string range;
        std::string skip;
        fields >> range;
        if (range.find('-') == std::string::npos || range.back() == ':') continue;
        for (int i = 0; i < 4; ++i) fields >> skip;
        path.clear();  // an anonymous mapping has none
        std::getline(fields >> std::ws, path);
    }
    return kb;
}

}  // namespace

std::map<std::string, long> residentByKind(const std::string& smaps) {
    return resident(smaps, kindOf);
}

std::map<std::string, long> residentByMapping(const std::string& smaps) {
    return resident(smaps, [](const std::string& path) {
        const std::string kind = kindOf(path);
        return kind == "libraries" ? path : kind;
    });
}

}  // namespace xbench
