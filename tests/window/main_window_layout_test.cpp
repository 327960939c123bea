// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the window looks like when it opens: rectangles, texts, stacking, transparency,
// focus and what a screen reader reads.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "tests/window/window_fixture.h"
#include "window/qt_background.h"

namespace window::testing {
namespace {

// One row per control: its object name, the name of the widget it must sit in, and its rectangle
// in twips, which the test divides by 15 to get pixels.
struct ControlCase {
    const char* name;
    const char* parent;
    int left, top, width, height;  // twips
};

// Rectangles of the Frame2 labels are relative to the frame, all others to the window. Text1 (x
// 584..688, y 656..675 in pixels) lies inside Frame2 (x 56..744, y 600..712), which the stacking
// test relies on. Image1 and Image2 share one rectangle.
const ControlCase kControls[] = {
    {names::kImage3, names::kForm1, 4080, 360, 6495, 7215},
    {names::kImage1, names::kForm1, 11760, 2880, 2895, 2535},
    {names::kImage2, names::kForm1, 11760, 2880, 2895, 2535},
    {names::kLabel8_2, names::kForm1, 10920, 0, 4215, 1095},
    {names::kLabel8_0, names::kForm1, 11040, 960, 4215, 2535},
    {names::kLabel8_1, names::kForm1, 480, 360, 3135, 1935},
    {names::kLabel9_1, names::kForm1, 480, 2760, 2775, 1095},
    {names::kLabel9_0, names::kForm1, 0, 6960, 2535, 735},
    {names::kCombo1, names::kForm1, 0, 7800, 2415, 300},
    {names::kCommand1, names::kForm1, 840, 8280, 2295, 615},
    {names::kCommand2, names::kForm1, 3240, 8280, 2175, 615},
    {names::kLabel1, names::kForm1, 11760, 7320, 2295, 615},
    {names::kLabel2, names::kForm1, 11640, 8160, 2295, 615},
    {names::kLabel3, names::kForm1, 11640, 9120, 4215, 735},
    {names::kFrame2, names::kForm1, 840, 9000, 10335, 1695},
    {names::kLabel4, names::kFrame2, 240, 360, 4335, 495},
    {names::kLabel5, names::kFrame2, 240, 960, 4335, 495},
    {names::kLabel6, names::kFrame2, 5160, 360, 4335, 495},
    {names::kLabel7, names::kFrame2, 5160, 960, 4335, 495},
    {names::kText1, names::kForm1, 8760, 9840, 1575, 285},
};

// Only the horizontal part of the alignment is listed; every label is checked for top alignment
// separately.
struct TextCase {
    const char* name;
    const char* text;
    Qt::Alignment horizontal;
};

// Label1 to Label3 start as "---" and only later show live counts.
const TextCase kLabelTexts[] = {
    {names::kLabel8_2, "倉頡字母", Qt::AlignHCenter},
    {names::kLabel8_0, "Tolbrisk", Qt::AlignLeft},
    {names::kLabel9_1, "按\"Esc\"會跳至下一個倉頡字母,但每次會以錯兩個計算。", Qt::AlignRight},
    {names::kLabel9_0, "請選擇練習時間 (預設為一分鐘)", Qt::AlignLeft},
    {names::kLabel1, "---", Qt::AlignLeft},
    {names::kLabel2, "---", Qt::AlignLeft},
    {names::kLabel3, "---", Qt::AlignLeft},
    {names::kLabel4, "正確字數：", Qt::AlignLeft},
    {names::kLabel5, "錯誤字數：", Qt::AlignLeft},
    {names::kLabel6, "平均速度：", Qt::AlignLeft},
    {names::kLabel7, "使用時間：", Qt::AlignLeft},
};

// Each test gets a freshly opened window, so focus and visibility start from their opening state.
class LayoutTest : public MainWindowTest {
protected:
    void SetUp() override { open(); }
};

// Minimum, maximum and current size are equal, so a resize to 1200x900 must leave 1005x732.
TEST_F(LayoutTest, WindowHasItsCaptionAndAFixedClientAreaWithoutMaximise) {
    EXPECT_EQ(window_->objectName(), QLatin1StringView(names::kForm1));
    EXPECT_EQ(window_->windowTitle(), QStringLiteral("Zarvonet"));
    EXPECT_EQ(window_->size(), QSize(1005, 732));
    EXPECT_EQ(window_->minimumSize(), QSize(1005, 732));
    EXPECT_EQ(window_->maximumSize(), QSize(1005, 732));
    EXPECT_FALSE(window_->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window_->windowFlags() & Qt::WindowCloseButtonHint);
    window_->resize(1200, 900);
    EXPECT_EQ(window_->size(), QSize(1005, 732));
}

TEST_F(LayoutTest, EveryControlLiesAtItsRectangleInItsContainer) {
    for (const ControlCase& c : kControls) {
        SCOPED_TRACE(c.name);
        const QWidget* const widget = control<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->parentWidget()->objectName(), QString::fromUtf8(c.parent));
        // Integer division truncates, e.g. Image3: 4080/15=272, 360/15=24, 6495/15=433,
        // 7215/15=481.
        EXPECT_EQ(widget->geometry(), QRect(c.left / 15, c.top / 15, c.width / 15, c.height / 15));
    }
}

// Each listed label must be plain text, top aligned and word wrapped, besides matching its text.
TEST_F(LayoutTest, ControlsShowTheirFixedTextsTopAlignedAndWrapped) {
    for (const TextCase& c : kLabelTexts) {
        SCOPED_TRACE(c.name);
        const QLabel* const label = control<QLabel>(c.name);
        EXPECT_EQ(label->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(label->alignment() & Qt::AlignHorizontal_Mask, c.horizontal);
        EXPECT_EQ(label->alignment() & Qt::AlignVertical_Mask, Qt::AlignTop);
        EXPECT_TRUE(label->wordWrap());
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
    }
    // The credit line is a name followed directly by the year.
    QLabel* const credit = control<QLabel>(names::kLabel8_1);
    EXPECT_TRUE(credit->text().endsWith(QStringLiteral("2009")));
    EXPECT_FALSE(credit->text().contains(QLatin1Char(' ')));
    EXPECT_EQ(credit->textFormat(), Qt::PlainText);
    // Both of its lines fit the label's fixed height: the year is drawn in full, so the
    // bottom row of the label is clear of ink while the lower third has some.
    EXPECT_GT(credit->heightForWidth(credit->width()), credit->font().pixelSize());
    EXPECT_LE(credit->heightForWidth(credit->width()), credit->height());
    const QImage drawn = credit->grab().toImage();
    // Counts dark pixels (grey below 64) in rows top up to, but not including, bottom.
    const auto inkInRows = [&drawn](int top, int bottom) {
        int ink = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < drawn.width(); ++x) ink += qGray(drawn.pixel(x, y)) < 64;
        return ink;
    };
    // More than 100 dark pixels in the lower third means the second line is drawn; none in the
    // very last row means it is not cut off.
    EXPECT_GT(inkInRows(drawn.height() * 2 / 3, drawn.height()), 100);
    EXPECT_EQ(inkInRows(drawn.height() - 1, drawn.height()), 0);
    // Buttons and the group box are not QLabel, so their texts are checked one by one here.
    EXPECT_EQ(control<QPushButton>(names::kCommand1)->text(), QStringLiteral("開始"));
    EXPECT_EQ(control<QPushButton>(names::kCommand2)->text(), QStringLiteral("離開"));
    EXPECT_EQ(control<QGroupBox>(names::kFrame2)->title(), QStringLiteral("成績"));
    EXPECT_TRUE(control<QLineEdit>(names::kText1)->text().isEmpty());
}

TEST_F(LayoutTest, LongTextsWrapOverTheLinesTheyNeed) {
    // The Esc hint takes three lines and the duration hint two.
    for (const auto& [name, lines] :
         {std::pair{names::kLabel9_1, 3}, std::pair{names::kLabel9_0, 2}}) {
        SCOPED_TRACE(name);
        const QLabel* const label = control<QLabel>(name);
        const int lineSpacing = QFontMetrics(label->font()).lineSpacing();
        const int height = label->heightForWidth(label->width());
        // A height above (lines-1) line spacings proves the last line is needed; the +2 allows a
        // small margin. With a spacing of 20, three lines must give 40 < height <= 62.
        EXPECT_GT(height, (lines - 1) * lineSpacing);
        EXPECT_LE(height, lines * lineSpacing + 2);
    }
}

// Index -1 means no duration is chosen at start-up.
TEST_F(LayoutTest, DurationListHoldsSevenItemsWithNoneChosen) {
    const QComboBox* const combo = control<QComboBox>(names::kCombo1);
    const QStringList expected{"一分鐘",   "五分鐘",   "十分鐘", "十五分鐘",
                               "二十分鐘", "三十分鐘", "自訂…"};
    ASSERT_EQ(combo->count(), expected.size());
    for (int i = 0; i < combo->count(); ++i) EXPECT_EQ(combo->itemText(i), expected[i]);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_FALSE(combo->isEditable());
    // The last item ends in the single ellipsis character, not three full stops.
    EXPECT_EQ(combo->itemText(6).back(), QChar(0x2026));
}

TEST_F(LayoutTest, FrameHidesTheKeyBoxAndTheCorrectMarkCoversTheIncorrectOne) {
    const QWidget* const text1 = control<QWidget>(names::kText1);
    EXPECT_TRUE(text1->isVisible());
    EXPECT_TRUE(text1->isEnabled());
    // childAt returns the topmost widget at that point; the key box is visible and enabled yet
    // must lie under the frame or one of its labels.
    const QWidget* const onTop = window_->childAt(text1->geometry().center());
    ASSERT_NE(onTop, nullptr);
    EXPECT_TRUE(onTop == control<QWidget>(names::kFrame2) ||
                onTop->parentWidget()->objectName() == names::kFrame2)
        << onTop->objectName().toStdString();

    // Both marks are shown so that the later one in stacking order decides which is found at their
    // shared centre.
    control<QWidget>(names::kImage1)->show();
    control<QWidget>(names::kImage2)->show();
    EXPECT_EQ(window_->childAt(control<QWidget>(names::kImage2)->geometry().center()),
              control<QWidget>(names::kImage1));
}

TEST_F(LayoutTest, MarksAreHiddenAndThePromptAreaEmptyAtStartUp) {
    EXPECT_FALSE(control<QLabel>(names::kImage1)->isVisible());
    EXPECT_FALSE(control<QLabel>(names::kImage2)->isVisible());
    EXPECT_TRUE(control<QLabel>(names::kImage3)->pixmap().isNull());
    // The marks are loaded, only hidden.
    EXPECT_FALSE(control<QLabel>(names::kImage1)->pixmap().isNull());
    EXPECT_FALSE(control<QLabel>(names::kImage2)->pixmap().isNull());
}

TEST_F(LayoutTest, LabelsOnTheWindowLetTheBackgroundThroughAndLabelsInTheFrameDoNot) {
    // The whole window as drawn, compared pixel by pixel with a plain background painting.
    const QImage shot = window_->grab().toImage();
    // The background as the window paints it, at the window's size.
    QImage background(window_->size(), QImage::Format_RGB32);
    QPainter painter(&background);
    paintBackground(painter);
    painter.end();
    // The bottom-right corner of each label is blank: there the label's own background,
    // if it had one, would show.
    for (const char* name : {names::kLabel1, names::kLabel2, names::kLabel3, names::kLabel8_0,
                             names::kLabel8_1, names::kLabel9_0}) {
        SCOPED_TRACE(name);
        const QWidget* const label = control<QWidget>(name);
        // Two pixels in from the bottom-right corner, where label text does not reach.
        const QPoint corner = label->geometry().bottomRight() - QPoint(2, 2);
        // Corners past the window's right edge are skipped: Label3 spans x 776..1056 and Label8_0
        // x 736..1016, both wider than the 1005-pixel window.
        if (!window_->rect().contains(corner)) continue;
        EXPECT_EQ(shot.pixel(corner), background.pixel(corner));
    }
    // The labels in the frame show the frame's panel: at their blank corner the same colour
    // as the frame between them, where no label lies. Nothing behind the frame shows.
    const QWidget* const frame = control<QWidget>(names::kFrame2);
    // Frame point (320, 40) falls between the left column of labels (x 16..304) and the right one
    // (from x 344).
    const QPoint between = frame->mapTo(window_.get(), QPoint(320, 40));
    for (const char* name : {names::kLabel4, names::kLabel5, names::kLabel6, names::kLabel7}) {
        // mapFrom turns the window point back into frame coordinates, where the label geometries
        // are given.
        ASSERT_FALSE(
            control<QWidget>(name)->geometry().contains(frame->mapFrom(window_.get(), between)));
    }
    // The frame paints its own panel, so here the window background must not show.
    EXPECT_NE(shot.pixel(between), background.pixel(between));
    for (const char* name : {names::kLabel4, names::kLabel5, names::kLabel6, names::kLabel7}) {
        SCOPED_TRACE(name);
        const QWidget* const label = control<QWidget>(name);
        const QPoint corner =
            label->mapTo(window_.get(), label->rect().bottomRight() - QPoint(2, 2));
        // Each frame label's corner must equal the panel colour, so the label does not let the
        // window background through.
        EXPECT_EQ(shot.pixel(corner), shot.pixel(between));
    }
}

TEST_F(LayoutTest, FocusStartsOnStartAndTabFollowsTheControlOrder) {
    // Start holds the focus on opening. Tab then runs Exit, the list, the key box and wraps back
    // to Start.
    EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(names::kCommand1));
    for (const char* name : {names::kCommand2, names::kCombo1, names::kText1, names::kCommand1}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), control<QWidget>(name)) << name;
    }
    // Pictures, labels and the frame never take focus, so Tab skips them.
    for (const char* name : {names::kImage1, names::kImage3, names::kLabel1, names::kLabel4,
                             names::kFrame2, names::kLabel8_0}) {
        EXPECT_EQ(control<QWidget>(name)->focusPolicy(), Qt::NoFocus) << name;
    }
}

TEST_F(LayoutTest, NeitherButtonIsADefaultButton) {
    for (const char* name : {names::kCommand1, names::kCommand2}) {
        SCOPED_TRACE(name);
        const QPushButton* const button = control<QPushButton>(name);
        // Checking autoDefault too means neither button becomes default merely by taking focus.
        EXPECT_FALSE(button->isDefault());
        EXPECT_FALSE(button->autoDefault());
    }
}

TEST_F(LayoutTest, ScreenReadersReadTheVisibleTexts) {
    for (const char* name : {names::kCommand1, names::kCommand2, names::kLabel1, names::kLabel4,
                             names::kLabel8_2, names::kLabel9_1}) {
        SCOPED_TRACE(name);
        QWidget* const widget = control<QWidget>(name);
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(widget);
        ASSERT_NE(accessible, nullptr);
        // The list holds only labels and buttons, so any widget that is not a QLabel is read as a
        // QPushButton.
        const QString visible = qobject_cast<QLabel*>(widget)
                                    ? qobject_cast<QLabel*>(widget)->text()
                                    : qobject_cast<QPushButton*>(widget)->text();
        EXPECT_EQ(accessible->text(QAccessible::Name), visible);
    }
    QAccessibleInterface* const combo =
        QAccessible::queryAccessibleInterface(control<QWidget>(names::kCombo1));
    // The list has no text of its own; its accessible name is the hint label above it.
    EXPECT_EQ(combo->text(QAccessible::Name), control<QLabel>(names::kLabel9_0)->text());
}

// The controls with no text of their own are named, and the key box, which has the keyboard
// during a drill, says what to do in it.
TEST_F(LayoutTest, ScreenReadersNameTheControlsWithoutText) {
    // An empty description means the picture is named only.
    struct Named {
        const char* control;
        const char* name;
        const char* description;
    };
    for (const Named& row :
         {Named{names::kText1, "按鍵", "按\"Esc\"會跳至下一個倉頡字母,但每次會以錯兩個計算。"},
          Named{names::kImage3, "倉頡字形", ""}, Named{names::kImage1, "答對", ""},
          Named{names::kImage2, "答錯", ""}}) {
        SCOPED_TRACE(row.control);
        QAccessibleInterface* const accessible =
            QAccessible::queryAccessibleInterface(control<QWidget>(row.control));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(row.name));
        EXPECT_EQ(accessible->text(QAccessible::Description), QString::fromUtf8(row.description));
    }
}

}  // namespace
}  // namespace window::testing
