// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The picture files: "<name>.bmp" looked for in the picture folders in order, read afresh at
// every call, decoded by the bitmap library. A face only turns the pixels into its own image.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "bitmap/bitmap_pixels.h"
#include "layout/geometry.h"

namespace form {

inline constexpr std::string_view kPictureSuffix = ".bmp";

// The most bytes a picture may take once decoded for the screen, at 4 bytes a pixel: Qt's
// image allocation limit, kept by every face alike.
inline constexpr std::uint64_t kMaxShownBytes = std::uint64_t{128} * 1024 * 1024;
inline constexpr std::uint64_t kMaxPicturePixels = kMaxShownBytes / 4;
// A file may be larger than its pixels by its headers and palette, no more.
inline constexpr std::uint64_t kMaxPictureFileBytes = kMaxShownBytes + 1024 * 1024;

// The folders searched, in order, for a program in the given folder: "pic" beside it, then
// the installed data folder found relative to it (../share/cangjie-drill/pic).
std::vector<std::filesystem::path> pictureFoldersBeside(const std::filesystem::path& program);

// The bytes of a regular file of at most maxBytes, nothing otherwise: a missing file, a
// folder, a FIFO or a device is never opened, and a file that grew is refused.
std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes);

// A folder as the learner writes it, in UTF-8 with the platform's separators.
std::string folderText(const std::filesystem::path& folder);

class PictureFiles {
public:
    explicit PictureFiles(std::vector<std::filesystem::path> folders);

    // "<name>.bmp" from the first folder with a readable, sane bitmap of that name. A
    // picture much larger than the box it is shown in (device-independent pixels) comes
    // fitted while it is decoded, to twice the box: a 2x screen loses nothing, and no
    // buffer of the whole picture is made.
    std::optional<bitmap::Picture> read(std::string_view name, layout::Size box = {}) const;

    const std::vector<std::filesystem::path>& folders() const { return folders_; }
    // The folders as the learner writes them.
    std::vector<std::string> folderTexts() const;

private:
    std::vector<std::filesystem::path> folders_;
};

}  // namespace form
