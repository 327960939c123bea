// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows faces the window names resolve to its built-in faces, or without them to
// installed faces, that can draw every character each control shows, fixed texts and
// drill results alike; and the built-in faces draw the window as the installed ones do.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>

#include "drill/duration_list.h"
#include "drill/texts.h"
#include "faces/built_in_faces.h"
#include "tests/window/window_fixture.h"
#include "window/font_faces.h"

namespace window::testing {
namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The built-in faces, registered for as long as it lives.
class BuiltInFacesRegistered {
public:
    BuiltInFacesRegistered() : ids_(registerBuiltInFaces()) {}
    ~BuiltInFacesRegistered() {
        for (const int id : ids_) QFontDatabase::removeApplicationFont(id);
    }
    BuiltInFacesRegistered(const BuiltInFacesRegistered&) = delete;
    BuiltInFacesRegistered& operator=(const BuiltInFacesRegistered&) = delete;
    qsizetype count() const { return ids_.size(); }

private:
    QList<int> ids_;
};

struct FaceCase {
    const char* face;
    const char* builtIn;     // the built-in face it must resolve to, when registered
    const char* substitute;  // the installed face it must resolve to otherwise
    QFont::Weight minimumWeight;
};

const FaceCase kFaces[] = {
    {kMingFace, faces::kBuiltInMing.family, "AR PL UMing TW", QFont::Normal},
    {kKaiFace, faces::kBuiltInKai.family, "AR PL UKai TW", QFont::Normal},
    // A heavy serif in place of the heavy Ming banner face.
    {kBannerFace, faces::kBuiltInBanner.family, "Noto Serif CJK TC", QFont::Bold},
};

class FontFacesTest : public MainWindowTest, public ::testing::WithParamInterface<bool> {
protected:
    bool builtIn() const { return GetParam(); }
    // Fills the live and result labels with real drill texts.
    void runDrill() {
        startDrill(0);
        tick(timer1());  // gives the key box the focus
        press(Qt::Key_A);
        press(Qt::Key_Escape);
        press(Qt::Key_Z);
        const ModalAnswer timeOver([](QWidget* box) { box->close(); });
        for (int i = 1; i < 600; ++i) tick(timer1());
        ASSERT_TRUE(timeOver.answered());
    }
};

TEST_P(FontFacesTest, EachFaceResolvesToAFaceWithEveryGlyphItsControlsShow) {
    std::optional<BuiltInFacesRegistered> registered;
    if (builtIn()) {
        registered.emplace();
        ASSERT_EQ(registered->count(), 3);
    }
    open();
    runDrill();

    for (const FaceCase& face : kFaces) {
        SCOPED_TRACE(face.face);
        const QString expected = QString::fromUtf8(builtIn() ? face.builtIn : face.substitute);
        int controls = 0;
        for (QWidget* const widget : window_->findChildren<QWidget*>()) {
            if (!widget->font().families().contains(QString::fromUtf8(face.face))) continue;
            QString shown;
            if (const auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
            if (const auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
            // The counters also show every digit, the minus sign and the decimal point.
            if (face.face == kMingFace) shown += QStringLiteral("0123456789-.");
            SCOPED_TRACE(widget->objectName().toStdString());
            ++controls;

            const QFontInfo info(widget->font());
            EXPECT_EQ(info.family(), expected);
            EXPECT_TRUE(QFontDatabase::families().contains(info.family()));
            EXPECT_GE(info.weight(), face.minimumWeight);

            const QRawFont raw = QRawFont::fromFont(widget->font());
            ASSERT_TRUE(raw.isValid());
            EXPECT_EQ(raw.familyName().compare(info.family(), Qt::CaseInsensitive), 0)
                << raw.familyName().toStdString();
            for (const char32_t c : shown.toUcs4()) {
                EXPECT_TRUE(raw.supportsCharacter(c)) << "U+" << std::hex << unsigned(c);
            }
        }
        EXPECT_GT(controls, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Faces, FontFacesTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "BuiltIn" : "Installed"; });

// The list's items and the boxes' texts are drawn in the application's font, whose Chinese
// comes from the built-in Ming face: it has every character of them.
TEST(BuiltInFacesTest, MingFaceHasEveryCharacterOfTheListAndTheBoxes) {
    const BuiltInFacesRegistered registered;
    QFont font(QString::fromLatin1(faces::kBuiltInMing.family));
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_EQ(raw.familyName(), QString::fromLatin1(faces::kBuiltInMing.family));
    QString texts = fromUtf8(drill::kInputPrompt) + fromUtf8(drill::kInputTitle) +
                    fromUtf8(drill::TimeOverMessage(-12, 345, 67.89)) +
                    fromUtf8(drill::DurationOutOfRangeText()) +
                    fromUtf8(drill::InfoText("2024/01/02 03:04:05")) + QStringLiteral("OK Cancel");
    for (const drill::DurationItem& item : drill::kDurationItems) texts += fromUtf8(item.label);
    for (const char32_t c : texts.toUcs4()) {
        if (c == U'\r' || c == U'\n') continue;
        EXPECT_TRUE(raw.supportsCharacter(c)) << "U+" << std::hex << unsigned(c);
    }
}

TEST(FontFaceSizesTest, PointSizesBecomePixelSizesAtNinetySixDpi) {
    EXPECT_EQ(windowFont(kMingFace, 18, true).pixelSize(), 24);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, true).pixelSize(), 19);
    EXPECT_EQ(windowFont(kBannerFace, 48, false).pixelSize(), 64);
    EXPECT_EQ(windowFont(kMingFace, 18, true).weight(), QFont::Bold);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, false).weight(), QFont::Normal);
}

}  // namespace
}  // namespace window::testing
