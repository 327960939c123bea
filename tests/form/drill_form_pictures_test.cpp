// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The form's pictures: the marks at load, the prompts during a drill, and what the learner
// is told when one is missing.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "drill/mark_pictures.h"
#include "drill/prompt_table.h"
#include "drill/texts.h"
#include "tests/form/drill_form_fixture.h"

namespace form::testing {
namespace {

struct MarksCase {
    const char* name;
    bool correct;    // correct.bmp in the second folder
    bool incorrect;  // incorrect.bmp in the second folder
    std::vector<std::string> missing;
};
// Named in a failure's message by its row.
void PrintTo(const MarksCase& row, std::ostream* out) { *out << row.name; }

class MarksTest : public ::testing::TestWithParam<MarksCase> {};

// Without both marks the program cannot run: one critical box names the files missing and
// every folder looked in, and the window ends before it shows.
TEST_P(MarksTest, MissingMarksAreNamedWithTheFolders) {
    const PictureFolder first;
    const PictureFolder second;
    if (GetParam().correct) second.put(drill::kCorrectMarkPicture, 0xff00ff00);
    if (GetParam().incorrect) second.put(drill::kIncorrectMarkPicture, 0xffff0000);
    RecordingPlatform platform;
    drill::testing::ScriptedClock clock;
    drill::testing::ScriptedRandom random;
    DrillForm form(platform, PictureFiles({first.path(), second.path()}));
    drill::DrillController controller(form, clock, random, "stamp");
    form.connect(controller);

    form.load();
    ASSERT_TRUE(form.ended());
    EXPECT_EQ(platform.closes, 1);
    ASSERT_EQ(platform.boxes.size(), 1u);
    EXPECT_EQ(platform.boxes[0].style, drill::MessageStyle::Critical);
    const std::vector<std::string> folders{folderText(first.path()), folderText(second.path())};
    EXPECT_EQ(platform.boxes[0].text, drill::MissingMarksMessage(GetParam().missing, folders));
}

INSTANTIATE_TEST_SUITE_P(
    EachMissing, MarksTest,
    ::testing::Values(MarksCase{"Both", false, false, {"correct.bmp", "incorrect.bmp"}},
                      MarksCase{"Correct", false, true, {"correct.bmp"}},
                      MarksCase{"Incorrect", true, false, {"incorrect.bmp"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrillFormTest, MarksFoundAreShownAndHidden) {
    ASSERT_TRUE(platform.showsPicture(ControlId::Image1));
    ASSERT_TRUE(platform.showsPicture(ControlId::Image2));
    EXPECT_EQ(colourOf(*platform.pictures[ControlId::Image1]), 0xff00ff00);
    EXPECT_EQ(colourOf(*platform.pictures[ControlId::Image2]), 0xffff0000);
    EXPECT_FALSE(platform.isVisible(ControlId::Image1));
    EXPECT_FALSE(platform.isVisible(ControlId::Image2));
    EXPECT_TRUE(platform.boxes.empty());
}

// A missing prompt leaves an empty picture and the drill goes on. The log has a line for each
// file once a run; the notice in the picture's place names the file and the folders whenever
// the place is empty for a missing file, and goes when a picture shows again.
TEST_F(DrillFormTest, AMissingPromptIsLoggedOnceARunAndNoticedEveryTime) {
    const drill::PromptEntry& missing = drill::PromptTable::at(39);
    const drill::PromptEntry& alsoMissing = drill::PromptTable::at(40);
    const drill::PromptEntry& present = drill::PromptTable::at(1);
    pictures.put(present.pictureName, 0xff0000ff);
    const std::string file = std::string(missing.pictureName) + ".bmp";
    const std::string alsoFile = std::string(alsoMissing.pictureName) + ".bmp";
    const std::vector<std::string> folders{folderText(pictures.path())};

    const auto noticeSays = [&](const std::string& missingFile) {
        SCOPED_TRACE("notice of " + missingFile);
        EXPECT_FALSE(platform.showsPicture(ControlId::Image3));
        EXPECT_TRUE(platform.isVisible(ControlId::PromptNotice));
        EXPECT_EQ(platform.text(ControlId::PromptNotice),
                  drill::MissingPromptNotice(missingFile, folders));
    };

    start(kOneMinute, {}, 39);
    tick();
    noticeSays(file);
    ASSERT_EQ(platform.warnings.size(), 1u);
    EXPECT_NE(platform.warnings[0].find(file), std::string::npos) << platform.warnings[0];
    EXPECT_NE(platform.warnings[0].find(folders[0]), std::string::npos) << platform.warnings[0];

    random.drawRows({40, 39, 1});
    press(missing.keyCode);  // the key still scores
    EXPECT_EQ(session().correctCount, 1);
    noticeSays(alsoFile);
    ASSERT_EQ(platform.warnings.size(), 2u);
    EXPECT_NE(platform.warnings[1].find(alsoFile), std::string::npos) << platform.warnings[1];

    press(alsoMissing.keyCode);  // the first missing picture again: not logged again
    noticeSays(file);
    EXPECT_EQ(platform.warnings.size(), 2u);

    press(missing.keyCode);
    EXPECT_EQ(session().correctCount, 3);
    ASSERT_TRUE(platform.showsPicture(ControlId::Image3));
    EXPECT_EQ(colourOf(*platform.pictures[ControlId::Image3]), 0xff0000ff);
    EXPECT_FALSE(platform.isVisible(ControlId::PromptNotice));
    EXPECT_EQ(platform.warnings.size(), 2u);
}

}  // namespace
}  // namespace form::testing
