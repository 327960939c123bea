// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "form/picture_files.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#if defined(_WIN32)
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include "bitmap/fitted_decode.h"

namespace form {
namespace {

// The file's bytes, one more than it had when it was looked at: a file that grew since is
// noticed. Opened without waiting (a FIFO put in a picture's place would wait for a writer
// for good), then checked to be a regular file on a disk before anything is read.
#if defined(_WIN32)
struct HandleCloser {
    // Closing the handle is the only cleanup needed, so every return after a successful open goes
    // through it.
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};

std::optional<std::vector<std::uint8_t>> readBounded(const std::filesystem::path& path,
                                                     std::uint64_t maxBytes) {
    HANDLE const opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    // The owner holds the handle from here on, so each early return below closes it.
    const std::unique_ptr<void, HandleCloser> file(opened);
    LARGE_INTEGER size{};
    // Pipes, consoles and character devices are not FILE_TYPE_DISK and are refused before their
    // size is trusted.
    if (GetFileType(opened) != FILE_TYPE_DISK || !GetFileSizeEx(opened, &size) ||
        size.QuadPart < 0 || std::uint64_t(size.QuadPart) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::size_t(size.QuadPart) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD read = 0;
        // Each request is capped at 1 MiB so the count always fits in a DWORD, however large the
        // buffer.
        const DWORD wanted = DWORD(std::min<std::size_t>(bytes.size() - filled, 1 << 20));
        if (!ReadFile(opened, bytes.data() + filled, wanted, &read, nullptr)) return std::nullopt;
        // Zero bytes read means end of file; a file shorter than its reported size is trimmed by
        // the resize below.
        if (read == 0) break;
        filled += read;
    }
    bytes.resize(filled);
    return bytes;
}
#else
class Descriptor {
public:
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    ~Descriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return descriptor_; }

private:
    int descriptor_;
};

std::optional<std::vector<std::uint8_t>> readBounded(const std::filesystem::path& path,
                                                     std::uint64_t maxBytes) {
    // The wrapper takes the result even when open fails (-1); its destructor skips negative
    // descriptors.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    const int opened = file.get();
    if (opened < 0) return std::nullopt;
    struct stat status {};
    if (::fstat(opened, &status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        std::uint64_t(status.st_size) > maxBytes)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(std::size_t(status.st_size) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        const ssize_t read = ::read(opened, bytes.data() + filled, bytes.size() - filled);
        // Any failed read gives no bytes at all, not a partial buffer.
        if (read < 0) return std::nullopt;
        if (read == 0) break;
        filled += std::size_t(read);
    }
    bytes.resize(filled);
    return bytes;
}
#endif

// The largest screen scale pictures are kept sharp for.
constexpr int kFittedScale = 2;

// Asks for twice the box on each side. For example, a 300x200 box asks for a 600x400 picture. A
// zero box, the default, makes the target zero, so the whole picture is decoded as stored.
std::optional<bitmap::Picture> decoded(std::span<const std::uint8_t> file, layout::Size box) {
    const int width = box.width * kFittedScale;
    const int height = box.height * kFittedScale;
    const std::optional<bitmap::Header> header = bitmap::readHeader(file, kMaxPicturePixels);
    if (!header) return std::nullopt;
    // When the bitmap library says fitting does not apply, the file is decoded in full, still
    // within the pixel limit.
    if (width <= 0 || height <= 0 || !bitmap::fitsWhileDecoding(*header, width, height))
        return bitmap::decodePicture(file, kMaxPicturePixels);
    const std::optional<std::vector<bitmap::Argb>> fitted =
        bitmap::decodeFitted(file, *header, width, height);
    if (!fitted) return std::nullopt;
    // The header is rewritten to describe the fitted buffer: 32-bit unpalettised pixels at the
    // target size, with an empty palette.
    bitmap::Picture picture{*header, {}, {}};
    picture.header.width = width;
    picture.header.height = height;
    picture.header.bitsPerPixel = 32;
    picture.header.compression = bitmap::Compression::None;
    picture.header.paletteEntries = 0;
    picture.pixels.resize(fitted->size() * sizeof(bitmap::Argb));
    std::memcpy(picture.pixels.data(), fitted->data(), picture.pixels.size());
    return picture;
}

}  // namespace

// Only the second path is normalised, so its ".." folds away: "/opt/x/bin" gives
// "/opt/x/share/cangjie-drill/pic".
std::vector<std::filesystem::path> pictureFoldersBeside(const std::filesystem::path& program) {
    return {program / "pic",
            (program / ".." / "share" / "cangjie-drill" / "pic").lexically_normal()};
}

std::optional<std::vector<std::uint8_t>> readPictureFile(const std::filesystem::path& path,
                                                         std::uint64_t maxBytes) {
    auto bytes = readBounded(path, maxBytes);
    // The buffer holds one byte more than the file's size, so a file read past maxBytes is
    // refused. For example, with maxBytes 100, a 100-byte file that grew yields 101 bytes and no
    // result.
    if (!bytes || bytes->size() > maxBytes) return std::nullopt;
    return bytes;
}

std::string folderText(const std::filesystem::path& folder) {
    const std::u8string text = folder.lexically_normal().make_preferred().u8string();
    // The UTF-8 units are copied byte for byte into a plain string.
    std::string out(text.begin(), text.end());
    while (out.size() > 1 && (out.back() == '/' || out.back() == '\\')) out.pop_back();
    return out;
}

PictureFiles::PictureFiles(std::vector<std::filesystem::path> folders)
    : folders_(std::move(folders)) {}

std::optional<bitmap::Picture> PictureFiles::read(std::string_view name, layout::Size box) const {
    // The name's bytes are taken as UTF-8, with ".bmp" appended.
    std::u8string file(name.begin(), name.end());
    file.append(kPictureSuffix.begin(), kPictureSuffix.end());
    for (const std::filesystem::path& folder : folders_) {
        const auto bytes = readPictureFile(folder / file, kMaxPictureFileBytes);
        // A missing or unreadable file, or one that fails to decode, moves the search on to the
        // next folder rather than ending it.
        if (!bytes) continue;
        if (auto picture = decoded(*bytes, box)) return picture;
    }
    return std::nullopt;
}

std::vector<std::string> PictureFiles::folderTexts() const {
    std::vector<std::string> texts;
    // The texts come out in the same order as the search.
    for (const std::filesystem::path& folder : folders_) texts.push_back(folderText(folder));
    return texts;
}

}  // namespace form
