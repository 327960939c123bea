// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Who has the keyboard around a drill: the keys between Start and the first tick, the popups
// a tick closes, Tab's walk, and a box's keys.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <optional>
#include <ostream>

#include "tests/window/window_fixture.h"

namespace window::testing {
namespace {

constexpr int kRowA1 = 1;  // "a1", answered by A

class DrillKeyboardTest : public MainWindowTest {
protected:
    QWidget* focus() const { return QApplication::focusWidget(); }
    std::int32_t correct() const { return session().correctCount; }
    std::int32_t wrong() const { return session().wrongCount; }
};

// Rows print as their names, in failure messages and in the test list.
template <typename Row>
requires requires(const Row& row) { row.name; }
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

struct SecondPress {
    const char* name;
    Qt::Key first;   // starts the drill on the focused Start button
    Qt::Key second;  // pressed again before the first tick
};

class DoublePressTest : public DrillKeyboardTest,
                        public ::testing::WithParamInterface<SecondPress> {};

TEST_P(DoublePressTest, KeysBeforeTheFirstTickNeitherClickNorCount) {
    draw_.drawRows({kRowA1});
    open();
    ASSERT_EQ(focus(), control<QWidget>(names::kCommand1));
    press(GetParam().first);
    ASSERT_TRUE(timer1().isActive());
    // Start disabled itself and handed the focus on to Exit: the fault's set-up.
    ASSERT_EQ(focus(), control<QWidget>(names::kCommand2));

    press(GetParam().second);
    press(Qt::Key_A);  // even the answer waits for the first tick
    EXPECT_FALSE(window_->programEnded());
    EXPECT_TRUE(timer1().isActive());
    EXPECT_EQ(correct(), 0);
    EXPECT_EQ(wrong(), 0);

    tick(timer1());
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));
    press(Qt::Key_A);
    EXPECT_EQ(correct(), 1);
    press(GetParam().second);  // judged now, and it clicks nothing
    EXPECT_EQ(wrong(), 1);
    EXPECT_FALSE(window_->programEnded());
}

INSTANTIATE_TEST_SUITE_P(
    OnStart, DoublePressTest,
    ::testing::Values(SecondPress{"Enter_Enter", Qt::Key_Return, Qt::Key_Return},
                      SecondPress{"Space_Space", Qt::Key_Space, Qt::Key_Space},
                      SecondPress{"Enter_Space", Qt::Key_Return, Qt::Key_Space},
                      SecondPress{"Space_keypad_Enter", Qt::Key_Space, Qt::Key_Enter}),
    [](const ::testing::TestParamInfo<SecondPress>& info) { return info.param.name; });

TEST_F(DrillKeyboardTest, ExitStillTakesAMouseClickBeforeTheFirstTick) {
    open();
    press(Qt::Key_Return);
    ASSERT_TRUE(timer1().isActive());
    QTest::mouseClick(control<QPushButton>(names::kCommand2), Qt::LeftButton);
    EXPECT_TRUE(window_->programEnded());
}

TEST_F(DrillKeyboardTest, TheCustomDurationBoxStillTakesItsKeys) {
    open();
    const ModalAnswer answer([](QWidget* box) {
        QTest::keyClicks(box->focusWidget(), QStringLiteral("12"));
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    startDrill(6);
    ASSERT_TRUE(answer.answered());
    EXPECT_EQ(session().drillTicks, 120);
}

// Under X the Menu key arrives as a request for the focused control's context menu, and
// then as the key itself; a menu opened by the request would take the key.
TEST_F(DrillKeyboardTest, TheMenuKeyOpensNoMenuAndIsJudgedAsAWrongKey) {
    draw_.drawRows({kRowA1});
    open();
    startDrill(0);
    tick(timer1());
    QWidget* const keyBox = control<QWidget>(names::kText1);
    ASSERT_EQ(focus(), keyBox);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, keyBox->rect().center(),
                              keyBox->mapToGlobal(keyBox->rect().center()));
    QApplication::sendEvent(keyBox, &request);
    press(Qt::Key_Menu);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(wrong(), 1);
    press(Qt::Key_A);
    EXPECT_EQ(correct(), 1);
}

struct PopupCase {
    const char* name;
    bool list;  // Combo1's list, or a menu of the window
};

class PopupTest : public DrillKeyboardTest, public ::testing::WithParamInterface<PopupCase> {};

TEST_P(PopupTest, TheTickClosesAnOpenPopupAndTheKeyBoxJudgesAgain) {
    draw_.drawRows({kRowA1});
    open();
    startDrill(0);
    tick(timer1());
    auto* const combo = control<QComboBox>(names::kCombo1);
    QMenu menu(window_.get());
    menu.addAction(QStringLiteral("一"));
    menu.addAction(QStringLiteral("二"));
    if (GetParam().list) {
        combo->showPopup();
    } else {
        menu.popup(window_->mapToGlobal(QPoint(20, 20)));
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    // While it is open the popup takes the letters, whoever has the focus.
    press(Qt::Key_A);
    press(Qt::Key_Down);
    EXPECT_EQ(correct(), 0);
    EXPECT_EQ(wrong(), 0);

    tick(timer1());
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));
    EXPECT_EQ(combo->currentIndex(), 0);  // closing the list chose nothing
    press(Qt::Key_A);
    EXPECT_EQ(correct(), 1);
}

INSTANTIATE_TEST_SUITE_P(DuringADrill, PopupTest,
                         ::testing::Values(PopupCase{"duration_list", true},
                                           PopupCase{"window_menu", false}),
                         [](const ::testing::TestParamInfo<PopupCase>& info) {
                             return info.param.name;
                         });

// Tab walks the controls round in the window's focus order, Shift+Tab back: after a drill
// the keyboard alone goes from the key box to Start again.
TEST_F(DrillKeyboardTest, TabWalksRoundFromTheKeyBoxToStartAfterADrill) {
    draw_.drawRows({kRowA1});
    open();
    startDrill(0);
    tick(timer1());
    ASSERT_EQ(focus(), control<QWidget>(names::kText1));
    press(Qt::Key_Tab);  // while the clock runs, a wrong key
    EXPECT_EQ(wrong(), 1);
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));

    const ModalAnswer timeOver([](QWidget* box) { box->close(); });
    while (timer1().isActive()) tick(timer1());
    ASSERT_TRUE(timeOver.answered());
    window_->activateWindow();  // the box gone, the window system hands the window back
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    ASSERT_EQ(focus(), control<QWidget>(names::kText1));
    for (const char* const name :
         {names::kCommand1, names::kCommand2, names::kCombo1, names::kText1, names::kCommand1}) {
        press(Qt::Key_Tab);
        EXPECT_EQ(focus(), control<QWidget>(name)) << name;
    }
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));
    EXPECT_EQ(wrong(), 1);
}

// The Enter that closed the length box, still held, repeats and comes up in the range message
// that box opened: neither closes it. A fresh Enter does.
TEST_F(DrillKeyboardTest, TheKeyThatClosedABoxDoesNotCloseTheNext) {
    open();
    std::optional<ModalAnswer> range;
    bool stayedOpen = false;
    bool closedByAFreshEnter = false;
    const ModalAnswer length([&](QWidget* box) {
        // Keys go to the active window's focus: wait for the box to be it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box));
        qobject_cast<QInputDialog*>(box)->setTextValue(QStringLiteral("99999"));
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Return);
        range.emplace([&](QWidget* message) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(message));
            QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
            QApplication::sendEvent(QApplication::focusWidget(), &repeat);
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
            stayedOpen = message->isVisible();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            closedByAFreshEnter = !message->isVisible();
        });
    });
    control<QComboBox>(names::kCombo1)->setCurrentIndex(6);
    control<QPushButton>(names::kCommand1)->click();
    ASSERT_TRUE(range && range->answered());
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(closedByAFreshEnter);
    EXPECT_FALSE(timer1().isActive());
}

}  // namespace
}  // namespace window::testing
