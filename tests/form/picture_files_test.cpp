// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Finding and reading the picture files: the folders in order, and the files that are no
// picture refused without reading them whole or waiting on them.

#include "form/picture_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/form/picture_folder.h"

// A FIFO where the platform has them: not on Windows, nor in the browser's file system.
#if (defined(__unix__) || defined(__APPLE__)) && !defined(__EMSCRIPTEN__)
#include <sys/stat.h>
#define CANGJIE_TEST_FIFO 1
#endif

namespace form::testing {
namespace {

namespace fs = std::filesystem;

TEST(PictureFoldersTest, BesideTheProgramThenTheInstalledData) {
    const fs::path program = fs::path("opt") / "drill" / "bin";
    const std::vector<fs::path> folders = pictureFoldersBeside(program);
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0], program / "pic");
    EXPECT_EQ(folders[1], fs::path("opt") / "drill" / "share" / "cangjie-drill" / "pic");
}

// As the learner is told it: no trailing separator, and the folder's own characters in UTF-8
// whatever the system's code page.
TEST(PictureFoldersTest, FolderTextIsTheFolderInUtf8) {
    const fs::path folder = fs::path(u8"圖片") / "pic";
    const std::string expected = std::string("\xE5\x9C\x96\xE7\x89\x87") +
                                 static_cast<char>(fs::path::preferred_separator) + "pic";
    EXPECT_EQ(folderText(folder), expected);
    EXPECT_EQ(folderText(folder / ""), expected);
    EXPECT_EQ(folderText(folder / "x" / ".."), expected);
}

constexpr bitmap::Argb kFirstColour = 0xffff0000;
constexpr bitmap::Argb kSecondColour = 0xff0000ff;

struct FirstFolderCase {
    const char* name;
    // What stands at "n1.bmp" in the first folder.
    std::function<void(const fs::path&)> put;
    bool firstRead;  // the first folder's picture is read; the second's otherwise
};
// Named in a failure's message by its row.
void PrintTo(const FirstFolderCase& row, std::ostream* out) { *out << row.name; }

class SearchTest : public ::testing::TestWithParam<FirstFolderCase> {
protected:
    PictureFolder first;
    PictureFolder second;
};

// The second folder's picture is read when the first has none that can be read; what stands
// in the first is never waited on nor read past the bound.
TEST_P(SearchTest, TheFirstReadablePictureIsRead) {
    GetParam().put(first.file("n1"));
    second.put("n1", kSecondColour);
    const PictureFiles files({first.path(), second.path()});
    const auto picture = files.read("n1");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(colourOf(*picture), GetParam().firstRead ? kFirstColour : kSecondColour);
}

std::vector<std::uint8_t> bitmapCutShort() {
    std::vector<std::uint8_t> bytes = plainBitmap(kFirstColour);
    bytes.resize(bytes.size() - 4);  // the pixels' row
    return bytes;
}

const FirstFolderCase kFirstFolders[] = {
    {"Picture", [](const fs::path& at) { writeFile(at, plainBitmap(kFirstColour)); }, true},
    {"Nothing", [](const fs::path&) {}, false},
    {"Folder", [](const fs::path& at) { fs::create_directory(at); }, false},
    {"NotABitmap",
     [](const fs::path& at) {
         const std::string html = "<html>not a picture</html>";
         writeFile(at, std::vector<std::uint8_t>(html.begin(), html.end()));
     },
     false},
    {"CutShort", [](const fs::path& at) { writeFile(at, bitmapCutShort()); }, false},
    // A good picture with more after it than any picture's headers take: not read at all.
    {"PastTheBound",
     [](const fs::path& at) {
         writeFile(at, plainBitmap(kFirstColour));
         fs::resize_file(at, kMaxPictureFileBytes + 1);
     },
     false},
#ifdef CANGJIE_TEST_FIFO
    // Opening it would wait for a writer that never comes.
    {"Fifo", [](const fs::path& at) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); }, false},
#endif
};
INSTANTIATE_TEST_SUITE_P(EachFirstFolder, SearchTest, ::testing::ValuesIn(kFirstFolders),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PictureFilesTest, NothingWhenNoFolderHasIt) {
    const PictureFolder folder;
    folder.put("a1", kFirstColour);
    const PictureFiles files({folder.path() / "absent", folder.path()});
    EXPECT_FALSE(files.read("n1").has_value());
    EXPECT_TRUE(files.read("a1").has_value());
}

TEST(PictureFilesTest, AFileIsReadUpToItsBound) {
    const PictureFolder folder;
    const fs::path path = folder.path() / "bytes";
    const std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5};
    writeFile(path, bytes);
    EXPECT_EQ(readPictureFile(path, 5), bytes);
    EXPECT_FALSE(readPictureFile(path, 4).has_value());
    EXPECT_FALSE(readPictureFile(folder.path() / "absent", 5).has_value());
}

}  // namespace
}  // namespace form::testing
