// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/picture_files.h"

#include <fstream>
#include <system_error>
#include <utility>

namespace form {

std::vector<std::filesystem::path> pictureFoldersBeside(const std::filesystem::path& program) {
    return {program / "pic",
            (program / ".." / "share" / "cangjie-drill" / "pic").lexically_normal()};
}

std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes) {
    std::error_code error;
    // Looked at before it is opened: opening a FIFO would wait for a writer.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error || size > maxBytes) return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // One byte more than the file had, to notice one that grew since it was looked at.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size) + 1);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto filled = static_cast<std::uint64_t>(file.gcount());
    if (filled > maxBytes || file.bad()) return std::nullopt;
    bytes.resize(static_cast<std::size_t>(filled));
    return bytes;
}

std::string folderText(const std::filesystem::path& folder) {
    const std::u8string text = folder.lexically_normal().make_preferred().u8string();
    std::string out(text.begin(), text.end());
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return out;
}

PictureFiles::PictureFiles(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

std::optional<bitmap::Picture> PictureFiles::read(std::string_view name) const {
    std::u8string file(name.begin(), name.end());
    file.append(kPictureSuffix.begin(), kPictureSuffix.end());
    for (const std::filesystem::path& folder : folders_) {
        const auto bytes = readPictureFile(folder / file, kMaxPictureFileBytes);
        if (!bytes) continue;
        if (auto picture = bitmap::decodePicture(*bytes, kMaxPicturePixels)) return picture;
    }
    return std::nullopt;
}

std::vector<std::string> PictureFiles::folderTexts() const {
    std::vector<std::string> texts;
    for (const std::filesystem::path& folder : folders_) texts.push_back(folderText(folder));
    return texts;
}

}  // namespace form
