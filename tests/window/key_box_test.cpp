// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The key box with real keyboards: under a layout of another script a letter key counts as
// its Latin letter, and a key held down counts once. The keys carry what X or Wayland
// report with them (the key's keymap number and symbol, the time).
#include <xkbcommon/xkbcommon.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <ostream>
#include <string>
#include <vector>

#include "tests/window/compiled_keymap.h"
#include "tests/window/window_fixture.h"
#include "window/keys/key_box.h"
#include "window/keys/keymap_watch.h"

namespace window::testing {
namespace {

constexpr int kRowQ1 = 56;  // "q1", answered by Q
constexpr int kRowA1 = 1;   // "a1", answered by A
constexpr quint32 kXkbKeyQ = 16 + 8, kXkbKeyX = 45 + 8, kXkbKeyA = 30 + 8;

class KeyBoxTest : public MainWindowTest {
protected:
    KeyBox* keyBox() const { return dynamic_cast<KeyBox*>(control<QLineEdit>(names::kText1)); }
    // A key as the window system delivers it: Qt's key for the symbol, and the native codes.
    void type(char32_t letter, quint32 keycode, quint32 keysym, bool autoRepeat = false) {
        const QString text = QString::fromUcs4(&letter, 1);
        QKeyEvent press(QEvent::KeyPress, static_cast<int>(text.toUpper().at(0).unicode()),
                        Qt::NoModifier, keycode, keysym, 0, text, autoRepeat);
        QApplication::sendEvent(keyBox(), &press);
    }
    std::int32_t correct() const { return session().correctCount; }
    std::int32_t wrong() const { return session().wrongCount; }
};

TEST_F(KeyBoxTest, WithoutAKeymapALetterOfAnotherScriptCountsAsItsUsPlace) {
    draw_.drawRows({kRowQ1, kRowA1});
    open();
    // The offscreen platform offers no keymap, as Wayland does not.
    window_->setKeymapSource([] { return std::nullopt; });
    startDrill(0);
    tick(timer1());
    ASSERT_EQ(QApplication::focusWidget(), keyBox());
    type(U'й', kXkbKeyQ, XKB_KEY_Cyrillic_shorti);
    EXPECT_EQ(correct(), 1);
    type(U'ф', kXkbKeyA, XKB_KEY_Cyrillic_ef, true);  // a held key still counts once only
    EXPECT_EQ(correct(), 1);
    type(U'ф', kXkbKeyA, XKB_KEY_Cyrillic_ef);
    EXPECT_EQ(correct(), 2);
    EXPECT_EQ(wrong(), 0);
}

TEST_F(KeyBoxTest, WithAKeymapTheLatinGroupSaysWhereEachLetterLies) {
    draw_.drawRows({kRowQ1, kRowA1});
    open();
    int reads = 0;
    window_->setKeymapSource([&reads] {
        ++reads;
        return compiledKeymap("ru,us", ",dvorak");
    });
    startDrill(0);
    tick(timer1());
    // Dvorak has a quote on the Q key, and its Q where US has X.
    type(U'й', kXkbKeyQ, XKB_KEY_Cyrillic_shorti);
    EXPECT_EQ(wrong(), 1);
    EXPECT_EQ(correct(), 0);
    type(U'ч', kXkbKeyX, XKB_KEY_Cyrillic_che);
    EXPECT_EQ(correct(), 1);
    EXPECT_EQ(reads, 1);  // read once, not per key

    // The desktop says the layout changed: the keymap is read again at the next key.
    QEvent change(QEvent::KeyboardLayoutChange);
    QApplication::sendEvent(keyBox(), &change);
    type(U'ф', kXkbKeyA, XKB_KEY_Cyrillic_ef);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(correct(), 2);  // Dvorak has its A where US has it
}

TEST_F(KeyBoxTest, AChangeTheKeymapWatchSignalsIsReadAtTheNextKey) {
    draw_.drawRows({kRowQ1, kRowQ1});
    open();
    int reads = 0;
    const char* variants = "";
    window_->setKeymapSource([&] {
        ++reads;
        return compiledKeymap("ru,us", variants);
    });
    startDrill(0);
    tick(timer1());
    type(U'й', kXkbKeyQ, XKB_KEY_Cyrillic_shorti);
    EXPECT_EQ(correct(), 1);
    EXPECT_EQ(reads, 1);

    // Dvorak in place of US, and ч is on the X key in both: only the signal says so.
    variants = ",dvorak";
    auto* const watch = window_->findChild<KeymapWatch*>();
    ASSERT_NE(watch, nullptr);
    emit watch->changed();
    type(U'ч', kXkbKeyX, XKB_KEY_Cyrillic_che);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(correct(), 2);  // Dvorak has its Q where US has X
    EXPECT_EQ(wrong(), 0);
}

TEST_F(KeyBoxTest, ALatinLayoutKeepsTheLetterItGives) {
    draw_.drawRows({kRowA1, kRowQ1});
    open();
    window_->setKeymapSource([] { return std::nullopt; });
    startDrill(0);
    tick(timer1());
    // AZERTY types A on the key where US has Q.
    type(U'a', kXkbKeyQ, 'a');
    EXPECT_EQ(correct(), 1);
    type(U'q', kXkbKeyA, 'q');
    EXPECT_EQ(correct(), 2);
    EXPECT_EQ(wrong(), 0);
}

// A key event as X delivers it through Qt: the key's keymap number, and the X server's
// time in milliseconds.
struct KeyStep {
    QEvent::Type type;
    quint64 time;
    bool autoRepeat;  // as Qt flags it
};
constexpr auto kDown = QEvent::KeyPress;
constexpr auto kUp = QEvent::KeyRelease;

struct HeldKeyRow {
    const char* name;
    quint32 keycode;  // 0: an event a program made up, with no native codes
    std::vector<KeyStep> steps;
    int judged;
};

void PrintTo(const HeldKeyRow& row, std::ostream* out) { *out << row.name; }

class HeldKeyTest : public KeyBoxTest, public ::testing::WithParamInterface<HeldKeyRow> {};

// While a key is held, the X server sends a release and a press of it each repeat, both
// stamped with the same time. Qt flags the pair as a repeat only when it finds the press
// already queued as it handles the release, and misses some under load.
TEST_P(HeldKeyTest, AHeldKeyCountsOnceAndAKeyPressedAgainCountsAgain) {
    draw_.drawRows({kRowA1});
    open();
    window_->setKeymapSource([] { return std::nullopt; });
    startDrill(0);
    tick(timer1());
    for (const KeyStep& step : GetParam().steps) {
        // X is never the answer: each judged press is one error.
        QKeyEvent event(step.type, Qt::Key_X, Qt::NoModifier, GetParam().keycode,
                        GetParam().keycode == 0 ? 0 : XKB_KEY_x, 0, QStringLiteral("x"),
                        step.autoRepeat);
        event.setTimestamp(step.time);
        QApplication::sendEvent(keyBox(), &event);
    }
    EXPECT_EQ(wrong(), GetParam().judged);
}

INSTANTIATE_TEST_SUITE_P(
    AsDelivered, HeldKeyTest,
    ::testing::Values(
        HeldKeyRow{"repeats_qt_flags",
                   kXkbKeyX,
                   {{kDown, 100, false},
                    {kUp, 760, true},
                    {kDown, 760, true},
                    {kUp, 800, true},
                    {kDown, 800, true},
                    {kUp, 840, false}},
                   1},
        HeldKeyRow{"repeats_qt_missed",
                   kXkbKeyX,
                   {{kDown, 100, false},
                    {kUp, 760, false},
                    {kDown, 760, false},
                    {kUp, 800, true},
                    {kDown, 800, true},
                    {kUp, 840, false},
                    {kDown, 840, false},
                    {kUp, 870, false}},
                   1},
        HeldKeyRow{"pressed_again",
                   kXkbKeyX,
                   {{kDown, 100, false}, {kUp, 180, false}, {kDown, 260, false}, {kUp, 330, false}},
                   2},
        // Wayland's virtual keyboards (wtype) stamp their keys with time 0, and a program's
        // made-up events carry no time either: each press is one of its own.
        HeldKeyRow{"a_virtual_keyboard_with_no_time",
                   kXkbKeyX,
                   {{kDown, 0, false}, {kUp, 0, false}, {kDown, 0, false}, {kUp, 0, false}},
                   2},
        HeldKeyRow{"made_up_by_a_program",
                   0,
                   {{kDown, 0, false}, {kUp, 0, false}, {kDown, 0, false}, {kUp, 0, false}},
                   2}),
    [](const ::testing::TestParamInfo<HeldKeyRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window::testing
