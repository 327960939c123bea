// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/picture_box.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "bitmap/bitmap_header.h"
#include "bitmap/bitmap_pixels.h"
#include "bitmap/fitted_decode.h"

namespace winface {
namespace {

// The same bounds as the Linux face under Qt's default image allocation limit: a picture
// of at most 128 MB shown at 4 bytes a pixel, in a file with room for its headers and
// palette beside.
constexpr std::uint64_t kShownPixelBytes = 4;
constexpr std::uint64_t kMaxShownBytes = std::uint64_t{128} * 1024 * 1024;
constexpr std::uint64_t kMaxPixels = kMaxShownBytes / kShownPixelBytes;
constexpr std::uint64_t kMaxFileBytes = kMaxShownBytes + 1024 * 1024;

struct FileHandleCloser {
    void operator()(HANDLE file) const noexcept { CloseHandle(file); }
};
using UniqueFile = std::unique_ptr<std::remove_pointer_t<HANDLE>, FileHandleCloser>;

// The bytes at `path` when it is a file on a disk of at most `maxBytes`: a device (a
// picture named CON, a pipe) is never read or waited on, and the file read is the one
// looked at.
std::optional<std::vector<std::uint8_t>> readDiskFile(const std::wstring& path,
                                                      std::uint64_t maxBytes) {
    HANDLE const opened = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE) return std::nullopt;
    const UniqueFile file(opened);
    LARGE_INTEGER size{};
    if (GetFileType(file.get()) != FILE_TYPE_DISK || !GetFileSizeEx(file.get(), &size) ||
        size.QuadPart < 0 || std::uint64_t(size.QuadPart) > maxBytes)
        return std::nullopt;
    // One byte more than the file had, to notice one that grew since it was looked at.
    std::vector<std::uint8_t> bytes(std::size_t(size.QuadPart) + 1);
    std::size_t filled = 0;
    while (filled < bytes.size()) {
        DWORD read = 0;
        const DWORD wanted = DWORD(std::min<std::size_t>(bytes.size() - filled, 1 << 20));
        if (!ReadFile(file.get(), bytes.data() + filled, wanted, &read, nullptr))
            return std::nullopt;
        if (read == 0) break;
        filled += read;
    }
    if (filled > maxBytes) return std::nullopt;
    bytes.resize(filled);
    return bytes;
}

// A BITMAPINFO with room for the largest palette.
struct PictureInfo {
    BITMAPINFOHEADER header;
    std::array<RGBQUAD, 256> colours;
};

// A picture much larger than its box, decoded straight to the box's size.
UniqueBitmap fittedWhileDecoding(const std::vector<std::uint8_t>& bytes,
                                 const bitmap::Header& header, SIZE size) {
    const auto pixels = bitmap::decodeFitted(bytes, header, size.cx, size.cy);
    if (!pixels) return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = size.cx;
    info.bmiHeader.biHeight = -size.cy;  // top-down, as decoded
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;  // 0xffRRGGBB is blue, green, red and a spare byte
    info.bmiHeader.biCompression = BI_RGB;
    HDC const screen = GetDC(nullptr);
    UniqueBitmap fitted(
        CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels->data(), &info, DIB_RGB_COLORS));
    ReleaseDC(nullptr, screen);
    return fitted;
}

// The file as a bitmap of the box's size, or nothing.
UniqueBitmap fittedPicture(const std::wstring& path, SIZE size) {
    if (size.cx <= 0 || size.cy <= 0) return nullptr;
    const auto bytes = readDiskFile(path, kMaxFileBytes);
    if (!bytes) return nullptr;
    const auto stated = bitmap::readHeader(*bytes, kMaxPixels);
    if (stated && bitmap::fitsWhileDecoding(*stated, size.cx, size.cy))
        return fittedWhileDecoding(*bytes, *stated, size);
    std::optional<bitmap::Picture> picture = bitmap::decodePicture(*bytes, kMaxPixels);
    if (!picture) return nullptr;
    const bitmap::Header& header = picture->header;

    // The decoded rows, top first, as a top-down DIB: an index a byte with the palette, any
    // other pixel 0xffRRGGBB, which is a 32-bit DIB's blue, green, red and spare byte.
    PictureInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = header.width;
    info.header.biHeight = -header.height;
    info.header.biPlanes = 1;
    info.header.biCompression = BI_RGB;
    std::vector<std::uint8_t> padded;
    const std::uint8_t* pixels = picture->pixels.data();
    if (header.indexed()) {
        info.header.biBitCount = 8;
        info.header.biClrUsed = DWORD(picture->palette.size());
        for (std::size_t i = 0; i < picture->palette.size() && i < info.colours.size(); ++i) {
            const bitmap::Argb colour = picture->palette[i];
            info.colours[i] = RGBQUAD{BYTE(colour), BYTE(colour >> 8), BYTE(colour >> 16), 0};
        }
        // A DIB's rows end on a 4-byte boundary; the decoded ones are packed.
        const std::size_t rowBytes = std::size_t(header.width);
        const std::size_t stride = (rowBytes + 3) / 4 * 4;
        if (stride != rowBytes) {
            padded.resize(stride * std::size_t(header.height));
            for (std::size_t row = 0; row < std::size_t(header.height); ++row)
                std::copy_n(picture->pixels.data() + row * rowBytes, rowBytes,
                            padded.data() + row * stride);
            picture->pixels = {};
            pixels = padded.data();
        }
    } else {
        info.header.biBitCount = 32;
    }

    HDC const screen = GetDC(nullptr);
    UniqueBitmap fitted(CreateCompatibleBitmap(screen, size.cx, size.cy));
    const UniqueMemoryDc to(CreateCompatibleDC(screen));
    ReleaseDC(nullptr, screen);
    if (fitted == nullptr || to == nullptr) return nullptr;
    const Selection fittedSelected(to.get(), fitted.get());
    SetStretchBltMode(to.get(), HALFTONE);
    SetBrushOrgEx(to.get(), 0, 0, nullptr);
    if (StretchDIBits(to.get(), 0, 0, size.cx, size.cy, 0, 0, header.width, header.height, pixels,
                      reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, SRCCOPY) == 0)
        return nullptr;
    return fitted;
}

}  // namespace

bool PictureBox::load(const std::wstring& path, SIZE deviceSize) {
    // The old picture goes before the new one is read: one picture held at a time.
    clear();
    fitted_ = fittedPicture(path, deviceSize);
    if (fitted_ == nullptr) return false;
    path_ = path;
    size_ = deviceSize;
    return true;
}

void PictureBox::refit(SIZE deviceSize) {
    if (fitted_ == nullptr) return;
    const std::wstring path = path_;
    load(path, deviceSize);
}

void PictureBox::clear() {
    fitted_.reset();
    path_.clear();
    size_ = {};
}

void PictureBox::paint(HDC dc, POINT topLeft) const {
    if (!visible_ || fitted_ == nullptr) return;
    const UniqueMemoryDc source(CreateCompatibleDC(dc));
    const Selection selected(source.get(), fitted_.get());
    BitBlt(dc, topLeft.x, topLeft.y, size_.cx, size_.cy, source.get(), 0, 0, SRCCOPY);
}

}  // namespace winface
