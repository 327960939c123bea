// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window driving the drill: Start, the key box, the timers, the modal boxes and the
// end of the program, all through the controls a user touches.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodQueryEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <algorithm>

#include "tests/window/window_fixture.h"

namespace window::testing {
namespace {

constexpr int kRowA1 = 1;   // "a1", answered by A (65)
constexpr int kRowN1 = 39;  // "n1", answered by N (78)

class DrillTest : public MainWindowTest {
protected:
    QLabel* label(const char* name) const { return control<QLabel>(name); }
    QWidget* focus() const { return QApplication::focusWidget(); }
    // Starts a one-minute drill and lets the first tick hand the keyboard to the key box.
    void startAndFocusKeyBox() {
        startDrill(0);
        tick(timer1());
        ASSERT_EQ(focus(), control<QWidget>(names::kText1));
    }
    std::int32_t correct() const { return session().correctCount; }
    std::int32_t wrong() const { return session().wrongCount; }
};

TEST_F(DrillTest, SpaceOrEnterOnTheFocusedStartButtonStartsADrill) {
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(key);
        draw_.drawRows({kRowN1});
        open();
        ASSERT_EQ(focus(), control<QWidget>(names::kCommand1));
        press(key);
        EXPECT_TRUE(timer1().isActive());
        EXPECT_FALSE(control<QWidget>(names::kCommand1)->isEnabled());
        EXPECT_EQ(expectedKey(), 78);
        EXPECT_EQ(session().drillTicks, 600);  // nothing chosen: one minute
        const QPixmap prompt = label(names::kImage3)->pixmap();
        ASSERT_FALSE(prompt.isNull());
        EXPECT_EQ(prompt.toImage().pixel(0, 0), PictureFolder::colourOf(QStringLiteral("n1")));
    }
}

TEST_F(DrillTest, EnterHeldDownOnStartDoesNotGoOnToClickExit) {
    open();
    QWindow* const handle = window_->windowHandle();
    QTest::simulateEvent(handle, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
    ASSERT_TRUE(timer1().isActive());
    // Start is disabled now and the focus has moved on to Exit; the key is still down.
    ASSERT_EQ(focus(), control<QWidget>(names::kCommand2));
    for (int i = 0; i < 3; ++i) {
        QTest::simulateEvent(handle, true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                             true);
    }
    QTest::simulateEvent(handle, false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"),
                         false);
    EXPECT_FALSE(window_->programEnded());
    EXPECT_TRUE(timer1().isActive());
}

TEST_F(DrillTest, EnterInTheKeyBoxStaysThereWhenIdle) {
    open();
    auto* const text1 = control<QLineEdit>(names::kText1);
    text1->setFocus();
    text1->setText(QStringLiteral("kept"));
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_A}) press(key);
    EXPECT_FALSE(timer1().isActive());
    EXPECT_FALSE(window_->programEnded());
    // Idle keys change nothing, not even the key box.
    EXPECT_EQ(text1->text(), QStringLiteral("kept"));
    EXPECT_EQ(focus(), text1);
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int correct;
    int wrong;
    const char* markShown;  // Image1, Image2 or nullptr
};

const KeyCase kKeyCases[] = {
    {"the answer", Qt::Key_A, Qt::NoModifier, 1, 0, names::kImage1},
    {"the answer with Shift", Qt::Key_A, Qt::ShiftModifier, 1, 0, names::kImage1},
    {"Esc skips for two", Qt::Key_Escape, Qt::NoModifier, 0, 2, nullptr},
    {"X, never an answer", Qt::Key_X, Qt::NoModifier, 0, 1, names::kImage2},
    {"a digit", Qt::Key_7, Qt::NoModifier, 0, 1, names::kImage2},
    {"Enter", Qt::Key_Return, Qt::NoModifier, 0, 1, names::kImage2},
    {"Tab", Qt::Key_Tab, Qt::NoModifier, 0, 1, names::kImage2},
    {"an arrow", Qt::Key_Left, Qt::NoModifier, 0, 1, names::kImage2},
    {"Ctrl+A", Qt::Key_A, Qt::ControlModifier, 1, 0, names::kImage1},
};

TEST_F(DrillTest, KeyBoxJudgesEveryKeyBeforeTheLineEditOrAShortcutActsOnIt) {
    for (const KeyCase& c : kKeyCases) {
        SCOPED_TRACE(c.name);
        draw_.drawRows({kRowA1, kRowN1});
        open();
        // A window shortcut on the same key must not take it from the key box.
        int shortcutFired = 0;
        auto* const shortcut =
            new QShortcut(QKeySequence(QKeyCombination(c.modifiers, c.key)), window_.get());
        QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcutFired; });
        startAndFocusKeyBox();
        auto* const text1 = control<QLineEdit>(names::kText1);
        text1->setText(QStringLiteral("old"));

        press(c.key, c.modifiers);
        EXPECT_EQ(correct(), c.correct);
        EXPECT_EQ(wrong(), c.wrong);
        EXPECT_EQ(shortcutFired, 0);
        EXPECT_EQ(focus(), text1);
        EXPECT_TRUE(text1->text().isEmpty());
        EXPECT_EQ(expectedKey(), c.wrong == 1 ? 65 : 78);  // a wrong key keeps the picture
        for (const char* mark : {names::kImage1, names::kImage2}) {
            const bool shown = c.markShown != nullptr && std::string_view(mark) == c.markShown;
            EXPECT_EQ(label(mark)->isVisible(), shown) << mark;
        }
        EXPECT_EQ(timer2().isActive(), c.markShown != nullptr);
    }
}

TEST_F(DrillTest, HeldKeysAndLoneModifiersAreNotJudged) {
    open();
    startAndFocusKeyBox();
    QWindow* const handle = window_->windowHandle();
    QTest::simulateEvent(handle, true, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false);
    for (int i = 0; i < 3; ++i) {
        QTest::simulateEvent(handle, true, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    }
    QTest::simulateEvent(handle, false, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), false);
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_CapsLock}) {
        press(modifier);
    }
    EXPECT_EQ(wrong(), 1);
    EXPECT_EQ(correct(), 0);
}

TEST_F(DrillTest, KeyBoxBypassesInputMethods) {
    open();
    const auto* const text1 = control<QLineEdit>(names::kText1);
    EXPECT_FALSE(text1->testAttribute(Qt::WA_InputMethodEnabled));
    EXPECT_FALSE(text1->inputMethodQuery(Qt::ImEnabled).toBool());
}

TEST_F(DrillTest, TimersHaveTheirPeriodsAndStartDisabled) {
    // A window of its own: the fixture stretches the periods of the one it opens.
    const MainWindow fresh({});
    const auto* const clockTimer = fresh.findChild<QTimer*>(QLatin1StringView(names::kTimer1));
    const auto* const markTimer = fresh.findChild<QTimer*>(QLatin1StringView(names::kTimer2));
    ASSERT_NE(clockTimer, nullptr);
    ASSERT_NE(markTimer, nullptr);
    EXPECT_EQ(clockTimer->interval(), 100);
    EXPECT_EQ(clockTimer->timerType(), Qt::PreciseTimer);
    EXPECT_EQ(markTimer->interval(), 1000);
    EXPECT_EQ(markTimer->timerType(), Qt::PreciseTimer);
    EXPECT_FALSE(clockTimer->isActive());
    EXPECT_FALSE(markTimer->isActive());
}

TEST_F(DrillTest, EachTickTakesTheKeyboardBackAndRewritesTheLiveLabels) {
    open();
    startDrill(0);
    control<QWidget>(names::kCombo1)->setFocus();  // the learner clicked the list mid-drill
    tick(timer1());
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));
    EXPECT_EQ(label(names::kLabel1)->text(), QStringLiteral("正確 :  0"));
    EXPECT_EQ(label(names::kLabel2)->text(), QStringLiteral("錯誤 :  0"));
    EXPECT_EQ(label(names::kLabel3)->text(), QStringLiteral("時間尚餘 : 59.9 秒"));
    // What a screen reader reads follows the text.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(label(names::kLabel3))->text(QAccessible::Name),
              label(names::kLabel3)->text());
}

TEST_F(DrillTest, MarkTimerHidesTheMarksOnceAndStops) {
    draw_.drawRows({kRowA1, kRowN1});
    open();
    startAndFocusKeyBox();
    press(Qt::Key_A);
    press(Qt::Key_Z);
    EXPECT_TRUE(label(names::kImage1)->isVisible());
    EXPECT_TRUE(label(names::kImage2)->isVisible());
    tick(timer2());
    EXPECT_FALSE(label(names::kImage1)->isVisible());
    EXPECT_FALSE(label(names::kImage2)->isVisible());
    EXPECT_FALSE(timer2().isActive());
}

struct InputCase {
    const char* name;
    const char* typed;
    bool accept;
    int ticks;
};

TEST_F(DrillTest, CustomDurationIsAskedForInTheInputBox) {
    const InputCase cases[] = {
        {"three seconds", "3", true, 30},
        {"tenths", "12.5", true, 125},
        {"full-width text pasted", "１２。５", true, 125},
        {"nothing typed", "", true, 600},
        {"cancelled", "90", false, 600},
    };
    for (const InputCase& c : cases) {
        SCOPED_TRACE(c.name);
        open();
        QString title, prompt, initial;
        QStringList buttonTexts;
        bool attributeOn = true;
        QVariant asked;
        const ModalAnswer answer([&](QWidget* box) {
            auto* const input = qobject_cast<QInputDialog*>(box);
            ASSERT_NE(input, nullptr);
            title = input->windowTitle();
            prompt = input->labelText();
            initial = input->textValue();
            for (const QPushButton* button : input->findChildren<QPushButton*>())
                buttonTexts << button->text();
            // The box asks for a number: input methods are off in its field, whether the
            // input method looks at the attribute or asks the field, as Qt does.
            auto* const field = input->findChild<QLineEdit*>();
            ASSERT_NE(field, nullptr);
            attributeOn = field->testAttribute(Qt::WA_InputMethodEnabled);
            QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
            QCoreApplication::sendEvent(field, &query);
            asked = query.value(Qt::ImEnabled);
            input->setTextValue(QString::fromUtf8(c.typed));
            c.accept ? input->accept() : input->reject();
        });
        startDrill(6);
        EXPECT_TRUE(answer.answered());
        EXPECT_EQ(title, QStringLiteral("請輸入時間"));
        EXPECT_EQ(prompt, QStringLiteral("請輸入時間單位 (秒)："));
        EXPECT_TRUE(initial.isEmpty());
        buttonTexts.sort();
        EXPECT_EQ(buttonTexts, (QStringList{QStringLiteral("取消"), QStringLiteral("確定")}));
        EXPECT_FALSE(attributeOn);
        EXPECT_EQ(asked, QVariant(false));
        EXPECT_EQ(session().drillTicks, c.ticks);
    }
}

TEST_F(DrillTest, TimeOverShowsThePlainTextSummaryThenFillsTheResults) {
    draw_.drawRows({kRowA1, kRowN1, kRowN1});
    open();
    const ModalAnswer input([](QWidget* box) {
        qobject_cast<QInputDialog*>(box)->setTextValue(QStringLiteral("3"));
        qobject_cast<QInputDialog*>(box)->accept();
    });
    startDrill(6);
    tick(timer1());
    press(Qt::Key_A);       // correct
    press(Qt::Key_B);       // wrong
    press(Qt::Key_Escape);  // skipped
    for (int i = 1; i < 29; ++i) tick(timer1());
    EXPECT_EQ(label(names::kLabel4)->text(), QStringLiteral("正確字數："));  // not before time over

    QString text, title;
    QMessageBox::Icon icon{};
    Qt::TextFormat format{};
    QList<QMessageBox::ButtonRole> roles;
    int shownHeight = 0, lineSpacing = 0;
    bool resultsFilledEarly = true;
    const ModalAnswer timeOver([&](QWidget* box) {
        auto* const message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        text = message->text();
        title = message->windowTitle();
        icon = message->icon();
        format = message->textFormat();
        for (QAbstractButton* const button : message->buttons()) {
            roles << message->buttonRole(button);
        }
        const auto* const shown = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(shown, nullptr);
        shownHeight = shown->sizeHint().height();
        lineSpacing = shown->fontMetrics().lineSpacing();
        resultsFilledEarly = label(names::kLabel4)->text() != QStringLiteral("正確字數：");
        EXPECT_FALSE(timer1().isActive());
        message->buttons().front()->click();
    });
    tick(timer1());  // the 30th
    ASSERT_TRUE(timeOver.answered());

    EXPECT_EQ(text, QStringLiteral("---------- TIME OVER ----------\r\n\r\n正確 :  1\r\n\r\n"
                                   "錯誤 :  3\r\n\r\n速度 : 0.333 字每秒"));
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(title, QStringLiteral("Cangjie Drill"));
    EXPECT_EQ(icon, QMessageBox::NoIcon);
    EXPECT_EQ(roles, QList{QMessageBox::AcceptRole});  // OK only
    // Seven lines on screen, the empty ones included.
    EXPECT_GE(shownHeight, 7 * lineSpacing - 2);
    EXPECT_FALSE(resultsFilledEarly);

    EXPECT_EQ(label(names::kLabel3)->text(), QStringLiteral("時間尚餘 : 0 秒"));
    EXPECT_EQ(label(names::kLabel4)->text(), QStringLiteral("正確字數： 1"));
    EXPECT_EQ(label(names::kLabel5)->text(), QStringLiteral("錯誤字數： 3"));
    EXPECT_EQ(label(names::kLabel6)->text(), QStringLiteral("平均速度：0.333 字每秒"));
    EXPECT_EQ(label(names::kLabel7)->text(), QStringLiteral("使用時間：3 秒"));
    EXPECT_TRUE(control<QWidget>(names::kCommand1)->isEnabled());
    EXPECT_FALSE(timer1().isActive());
}

TEST_F(DrillTest, InformationBoxKeepsTheKeyboardWhileTicksAskForTheKeyBox) {
    open();
    startAndFocusKeyBox();
    QString title, text;
    QMessageBox::Icon icon{};
    QString okText;
    bool boxKeptKeyboard = false;
    int shownHeight = 0, lineSpacing = 0;
    const ModalAnswer info([&](QWidget* box) {
        auto* const message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        title = message->windowTitle();
        text = message->text();
        icon = message->icon();
        const auto* const shown = message->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(shown, nullptr);
        // The height the text takes at the width the box gave it.
        shownHeight = shown->heightForWidth(shown->width());
        lineSpacing = shown->fontMetrics().lineSpacing();
        // The platform activates the box a little after it shows: ticks can come first.
        for (int i = 0; i < 3; ++i) tick(timer1());  // the drill goes on behind the box
        EXPECT_TRUE(QTest::qWaitFor([message] { return QApplication::activeWindow() == message; }));
        boxKeptKeyboard = QApplication::activeModalWidget() == message &&
                          message->isAncestorOf(QApplication::focusWidget()) &&
                          QApplication::activeWindow() == message;
        // One button, in Chinese whatever the desktop's language.
        ASSERT_EQ(message->buttons().size(), 1);
        okText = message->buttons().constFirst()->text();
        message->buttons().constFirst()->click();
    });
    press(Qt::Key_F12);
    ASSERT_TRUE(info.answered());
    EXPECT_EQ(title, QStringLiteral("Information"));
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(okText, QStringLiteral("確定"));
    EXPECT_TRUE(text.contains(QStringLiteral("2024/01/02 03:04:05")));
    // One line of text, shown on one line: the box does not wrap it.
    EXPECT_GT(shownHeight, 0);
    EXPECT_LT(shownHeight, 2 * lineSpacing);
    EXPECT_TRUE(boxKeptKeyboard);
    EXPECT_FALSE(window_->programEnded());
    EXPECT_EQ(session().remainingTicks, 596);
    EXPECT_EQ(wrong(), 1);  // then F12 itself is judged, a wrong key
    tick(timer1());
    // Once the window has the keyboard back (the window manager gives it back when the box
    // closes; the offscreen platform needs asking), the key box has it.
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    EXPECT_EQ(focus(), control<QWidget>(names::kText1));
}

TEST_F(DrillTest, ExitAndTheCloseBoxEndTheProgramAtOnce) {
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Exit");
        open();
        startDrill(0);
        QTimer::singleShot(0, window_.get(), [this, closeBox] {
            if (closeBox) {
                window_->close();
            } else {
                control<QPushButton>(names::kCommand2)->click();
            }
        });
        // The program's main loop returns; a stuck one gives up after a while.
        QTimer::singleShot(20000, [] { QCoreApplication::exit(99); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        EXPECT_TRUE(window_->programEnded());
        EXPECT_FALSE(window_->isVisible());
        EXPECT_FALSE(timer1().isActive());
        // No handler runs any more.
        const QString before = label(names::kLabel1)->text();
        control<QPushButton>(names::kCommand1)->setEnabled(true);
        control<QPushButton>(names::kCommand1)->click();
        EXPECT_FALSE(timer1().isActive());
        EXPECT_EQ(label(names::kLabel1)->text(), before);
    }
}

}  // namespace
}  // namespace window::testing
