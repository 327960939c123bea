// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Who has the keyboard around a drill: the keys between Start and the first tick, and the
// popups a tick closes.
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QTest>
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
    ASSERT_EQ(focus(), control<QWidget>("Command1"));
    press(GetParam().first);
    ASSERT_TRUE(timer1().isActive());
    // Start disabled itself and handed the focus on to Exit: the fault's set-up.
    ASSERT_EQ(focus(), control<QWidget>("Command2"));

    press(GetParam().second);
    press(Qt::Key_A);  // even the answer waits for the first tick
    EXPECT_FALSE(window_->programEnded());
    EXPECT_TRUE(timer1().isActive());
    EXPECT_EQ(correct(), 0);
    EXPECT_EQ(wrong(), 0);

    tick(timer1());
    EXPECT_EQ(focus(), control<QWidget>("Text1"));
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
    QTest::mouseClick(control<QPushButton>("Command2"), Qt::LeftButton);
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
    QWidget* const keyBox = control<QWidget>("Text1");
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
    auto* const combo = control<QComboBox>("Combo1");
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
    EXPECT_EQ(focus(), control<QWidget>("Text1"));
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

}  // namespace
}  // namespace window::testing
