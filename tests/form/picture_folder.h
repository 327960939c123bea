// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A picture folder of the tests' own, removed afterwards, and small bitmap files for it
// written by the program's bitmap writer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "bitmap/bitmap_writer.h"
#include "form/picture_files.h"

namespace form::testing {

// A 1 x 1 picture of one colour: an 8-bit bitmap whose one palette entry is `colour`, so that
// the picture read back says which file it came from.
inline std::vector<std::uint8_t> plainBitmap(bitmap::Argb colour) {
    const std::vector<bitmap::Argb> palette{colour};
    const std::vector<std::uint8_t> pixels{0, 0, 0, 0};  // one index, the row padded to 4 bytes
    return bitmap::writeBitmap({1, 1, 8, bitmap::Compression::None}, palette, pixels);
}

// The colour of a picture made by plainBitmap.
inline bitmap::Argb colourOf(const bitmap::Picture& picture) { return picture.palette.at(0); }

inline void writeFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

class PictureFolder {
public:
    PictureFolder() {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                ("cangjie-form-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~PictureFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    PictureFolder(const PictureFolder&) = delete;
    PictureFolder& operator=(const PictureFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Where "<name>.bmp" lies in this folder.
    std::filesystem::path file(std::string_view name) const {
        return path_ / (std::string(name) + std::string(kPictureSuffix));
    }
    void put(std::string_view name, bitmap::Argb colour) const {
        writeFile(file(name), plainBitmap(colour));
    }

private:
    std::filesystem::path path_;
};

}  // namespace form::testing
