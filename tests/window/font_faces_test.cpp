// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Windows faces the window names resolve to installed faces that can draw every
// character each control shows, fixed texts and drill results alike.
#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QRawFont>

#include "tests/window/window_fixture.h"
#include "window/font_faces.h"

namespace window::testing {
namespace {

struct FaceCase {
    const char* face;
    const char* substitute;  // the installed face it must resolve to
    QFont::Weight minimumWeight;
};

const FaceCase kFaces[] = {
    {kMingFace, "AR PL UMing TW", QFont::Normal},
    {kKaiFace, "AR PL UKai TW", QFont::Normal},
    // A heavy serif in place of the heavy Ming banner face.
    {kBannerFace, "Noto Serif CJK TC", QFont::Bold},
};

class FontFacesTest : public MainWindowTest {};

TEST_F(FontFacesTest, EachFaceResolvesToAnInstalledFaceWithEveryGlyphItsControlsShow) {
    open();
    // Fill the live and result labels with real drill texts first.
    startDrill(0);
    tick(timer1());  // gives the key box the focus
    press(Qt::Key_A);
    press(Qt::Key_Escape);
    press(Qt::Key_Z);
    const ModalAnswer timeOver([](QWidget* box) { box->close(); });
    for (int i = 1; i < 600; ++i) tick(timer1());
    ASSERT_TRUE(timeOver.answered());

    for (const FaceCase& face : kFaces) {
        SCOPED_TRACE(face.face);
        int controls = 0;
        for (QWidget* const widget : window_->findChildren<QWidget*>()) {
            if (widget->font().family() != QString::fromUtf8(face.face)) continue;
            QString shown;
            if (const auto* label = qobject_cast<QLabel*>(widget)) shown = label->text();
            if (const auto* button = qobject_cast<QAbstractButton*>(widget)) shown = button->text();
            // The counters also show every digit, the minus sign and the decimal point.
            if (face.face == kMingFace) shown += QStringLiteral("0123456789-.");
            SCOPED_TRACE(widget->objectName().toStdString());
            ++controls;

            const QFontInfo info(widget->font());
            EXPECT_EQ(info.family(), QString::fromLatin1(face.substitute));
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

TEST(FontFaceSizesTest, PointSizesBecomePixelSizesAtNinetySixDpi) {
    EXPECT_EQ(windowFont(kMingFace, 18, true).pixelSize(), 24);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, true).pixelSize(), 19);
    EXPECT_EQ(windowFont(kBannerFace, 48, false).pixelSize(), 64);
    EXPECT_EQ(windowFont(kMingFace, 18, true).weight(), QFont::Bold);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, false).weight(), QFont::Normal);
}

}  // namespace
}  // namespace window::testing
