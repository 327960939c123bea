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
#include <QGlyphRun>
#include <QGroupBox>
#include <QLabel>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "drill/duration_list.h"
#include "drill/number_rules.h"
#include "drill/texts.h"
#include "faces/built_in_faces.h"
#include "form/line_breaks.h"
#include "tests/support/widest_texts.h"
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

// Every text a label can show, with the largest figures a drill reaches, fits the part of
// the label the learner sees, in the faces the program carries: no line wider, no line below
// its bottom, and a figure on one line with its unit. The faces draw unhinted, so what fits at
// 1x fits at 2x.
class LabelsFitTest : public MainWindowTest {
protected:
    const BuiltInFacesRegistered faces_;
};

TEST_F(LabelsFitTest, EveryTextALabelCanShowFitsItsLabelInTheBuiltInFaces) {
    open();
    for (const form::ShownText& shown : form::widestTexts()) {
        const form::Control& row = form::control(shown.label);
        SCOPED_TRACE(std::string(row.name) + ": " + shown.text);
        const QLabel* const label = control<QLabel>(row.name);
        const layout::Rect visible = form::visibleRect(row);
        const QFontMetricsF metrics(label->font());
        const QString text = QString::fromStdString(shown.text);
        const std::u16string_view all(reinterpret_cast<const char16_t*>(text.utf16()),
                                      static_cast<std::size_t>(text.size()));
        const auto widthOf = [&metrics](std::u16string_view piece) {
            return metrics.horizontalAdvance(
                QString::fromUtf16(piece.data(), static_cast<qsizetype>(piece.size())));
        };
        const auto lines = form::wrappedLines(all, visible.width, widthOf);
        for (const std::u16string_view line : lines) EXPECT_LE(widthOf(line), visible.width);
        if (shown.oneLine) {
            EXPECT_EQ(lines.size(), 1U);
        }
        EXPECT_LE(label->heightForWidth(visible.width), visible.height);
    }
}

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

// A character the built-in faces do not have, as a learner may type into the number box,
// is drawn by an installed face rather than left blank.
// What the duration box reads as a number is drawn from the built-in face; a character of no
// text here comes from an installed face, never as a blank box.
TEST(BuiltInFacesTest, TheNumbersTheLengthBoxReadsAreInTheFaceAndOthersFallBack) {
    const BuiltInFacesRegistered registered;
    const QString builtInMing = QString::fromLatin1(faces::kBuiltInMing.family);
    ASSERT_TRUE(QFontDatabase::families().contains(builtInMing));
    const QRawFont ming = QRawFont::fromFont(plainlyRendered(windowFont(kMingFace, 9, false)));
    ASSERT_EQ(ming.familyName(), builtInMing);
    for (const char32_t c : QString::fromStdString(drill::WideNumberCharacters()).toUcs4())
        EXPECT_TRUE(ming.supportsCharacter(c)) << std::hex << static_cast<unsigned>(c);
    QTextLayout layout(QStringLiteral("龍"), plainlyRendered(windowFont(kMingFace, 18, true)));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun& run : runs) {
        EXPECT_NE(run.rawFont().familyName(), builtInMing);
        EXPECT_FALSE(run.glyphIndexes().contains(0)) << run.rawFont().familyName().toStdString();
    }
}

TEST(FontFaceSizesTest, PointSizesBecomePixelSizesAtNinetySixDpi) {
    EXPECT_EQ(windowFont(kMingFace, 18, true).pixelSize(), 24);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, true).pixelSize(), 19);
    EXPECT_EQ(windowFont(kBannerFace, 48, false).pixelSize(), 64);
    EXPECT_EQ(windowFont(kMingFace, 18, true).weight(), QFont::Bold);
    EXPECT_EQ(windowFont(kKaiFace, 14.25, false).weight(), QFont::Normal);
}

// The window drawn with the built-in faces, pixel for pixel against the installed faces
// they were cut from, at a device pixel ratio of 1 and of 2.
class BuiltInFacesLookTest : public MainWindowTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        applicationFont_ = QApplication::font();
        preferTraditionalChineseFallback();
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        QApplication::setFont(applicationFont_);
    }

    // The window with live counters, result captions and an unchosen list, drawn at the
    // row's device pixel ratio. `family` is the face its counters must be drawn in.
    QImage drawnWindow(const QString& family) {
        open();
        startDrill(0);
        tick(timer1());
        press(Qt::Key_A);
        press(Qt::Key_Escape);
        tick(timer1());
        const auto* const counter = control<QLabel>("Label1");
        EXPECT_EQ(QFontInfo(counter->font()).family(), family);
        const int ratio = GetParam();
        mingControls_.clear();
        for (const char* name :
             {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "Label7", "Command1",
              "Command2", "Combo1", "Frame2", "Label8(0)", "Label8(1)"}) {
            const auto* const widget = control<QWidget>(name);
            mingControls_.emplace_back(
                name,
                QRect(widget->mapTo(window_.get(), QPoint(0, 0)) * ratio, widget->size() * ratio));
        }
        QImage image(window_->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        window_->render(&image);
        TearDown();
        SetUp();
        return image;
    }

    QFont applicationFont_;
    // The controls drawn in the Ming face (the counters' font or the application's) and the
    // banner labels with Latin in them, where they lie in device pixels.
    std::vector<std::pair<std::string, QRect>> mingControls_;
};

// Where a text sits in a rectangle of the drawing: the centre of its ink, weighted by how
// dark each pixel is.
QPointF inkCentre(const QImage& image, const QRect& box) {
    const QRect rect = box & image.rect();  // some labels reach past the window's edge
    double sum = 0, x = 0, y = 0;
    for (int row = rect.top(); row <= rect.bottom(); ++row) {
        for (int column = rect.left(); column <= rect.right(); ++column) {
            const double ink = 255 - qGray(image.pixel(column, row));
            sum += ink;
            x += ink * column;
            y += ink * row;
        }
    }
    return sum > 0 ? QPointF(x / sum, y / sum) : QPointF();
}

TEST_P(BuiltInFacesLookTest, DrawsTheWindowAsTheInstalledFacesDo) {
    const QImage installed = drawnWindow(QStringLiteral("AR PL UMing TW"));
    QImage built;
    {
        const BuiltInFacesRegistered registered;
        built = drawnWindow(QString::fromLatin1(faces::kBuiltInMing.family));
    }
    ASSERT_EQ(installed.size(), built.size());
    const int ratio = GetParam();
    // The one difference: the installed Ming file carries bitmaps for 11 to 16 pixels,
    // which hb-subset leaves out, and with them FreeType rounds the face's ascent and
    // descent to whole pixels (22 and 4 at 24 pixels, against 21.5 and 3.6). Text in the
    // Ming face may move by less than a pixel: at 1x the text centred by the font's height
    // (buttons, list box), at 2x every Ming text. The banner and the hints draw the same.
    // And one made on purpose: their Latin letters and digits are drawn narrower, so the
    // labels that show some ("---", the banner's name and the credit's year) differ there.
    const auto inMingControl = [&](int x, int y) {
        for (const auto& [name, rect] : mingControls_) {
            if (rect.contains(x, y)) return true;
        }
        return false;
    };
    int differing = 0;
    int elsewhere = 0;
    for (int y = 0; y < installed.height(); ++y) {
        for (int x = 0; x < installed.width(); ++x) {
            if (installed.pixel(x, y) == built.pixel(x, y)) continue;
            ++differing;
            if (!inMingControl(x, y)) ++elsewhere;
        }
    }
    EXPECT_EQ(elsewhere, 0) << differing << " pixels differ";
    for (const auto& [name, box] : mingControls_) {
        if (name == "Frame2") continue;  // its labels are checked one by one
        // Latin drawn narrower on purpose: the live labels' "---", the name and the year.
        if (name == "Label1" || name == "Label2" || name == "Label3" || name == "Label8(0)" ||
            name == "Label8(1)")
            continue;
        SCOPED_TRACE(name);
        const QPointF shift = inkCentre(built, box) - inkCentre(installed, box);
        EXPECT_LT(std::abs(shift.x()), 0.25 * ratio);
        EXPECT_LT(std::abs(shift.y()), 1.0 * ratio);
    }
    if (HasFailure()) {
        installed.save(QStringLiteral("faces-installed-%1x.png").arg(ratio));
        built.save(QStringLiteral("faces-built-in-%1x.png").arg(ratio));
    }
}

INSTANTIATE_TEST_SUITE_P(Ratios, BuiltInFacesLookTest, ::testing::Values(1, 2),
                         [](const auto& info) { return std::to_string(info.param) + "x"; });

}  // namespace
}  // namespace window::testing
