// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The key box with a keyboard of another script: a letter key counts as its Latin letter.
// The keys carry what X or Wayland report with them (the key's keymap number and symbol).
#include <xkbcommon/xkbcommon.h>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "tests/window/window_fixture.h"
#include "window/keys/key_box.h"
#include "window/keys/keymap_watch.h"

namespace window::testing {
namespace {

constexpr int kRowQ1 = 56;  // "q1", answered by Q
constexpr int kRowA1 = 1;   // "a1", answered by A
constexpr quint32 kXkbKeyQ = 16 + 8, kXkbKeyX = 45 + 8, kXkbKeyA = 30 + 8;

// A keymap compiled by libxkbcommon from layout names, as a desktop gives them.
std::optional<KeymapLetters> compiledKeymap(const char* layouts, const char* variants) {
    const std::unique_ptr<xkb_context, decltype(&xkb_context_unref)> context(
        xkb_context_new(XKB_CONTEXT_NO_ENVIRONMENT_NAMES), xkb_context_unref);
    const xkb_rule_names names{"evdev", "pc105", layouts, variants, nullptr};
    const std::unique_ptr<xkb_keymap, decltype(&xkb_keymap_unref)> keymap(
        xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS),
        xkb_keymap_unref);
    return keymap ? std::optional(keymapLettersOf(keymap.get())) : std::nullopt;
}

class KeyBoxLayoutTest : public MainWindowTest {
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

TEST_F(KeyBoxLayoutTest, WithoutAKeymapALetterOfAnotherScriptCountsAsItsUsPlace) {
    draw_.drawRows({kRowQ1, kRowA1});
    open();
    // The offscreen platform offers no keymap, as Wayland does not.
    keyBox()->setKeymapSource([] { return std::nullopt; });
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

TEST_F(KeyBoxLayoutTest, WithAKeymapTheLatinGroupSaysWhereEachLetterLies) {
    draw_.drawRows({kRowQ1, kRowA1});
    open();
    int reads = 0;
    keyBox()->setKeymapSource([&reads] {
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

TEST_F(KeyBoxLayoutTest, AChangeTheKeymapWatchSignalsIsReadAtTheNextKey) {
    draw_.drawRows({kRowQ1, kRowQ1});
    open();
    int reads = 0;
    const char* variants = "";
    keyBox()->setKeymapSource([&] {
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
    auto* const watch = keyBox()->findChild<KeymapWatch*>();
    ASSERT_NE(watch, nullptr);
    emit watch->changed();
    type(U'ч', kXkbKeyX, XKB_KEY_Cyrillic_che);
    EXPECT_EQ(reads, 2);
    EXPECT_EQ(correct(), 2);  // Dvorak has its Q where US has X
    EXPECT_EQ(wrong(), 0);
}

TEST_F(KeyBoxLayoutTest, ALatinLayoutKeepsTheLetterItGives) {
    draw_.drawRows({kRowA1, kRowQ1});
    open();
    keyBox()->setKeymapSource([] { return std::nullopt; });
    startDrill(0);
    tick(timer1());
    // AZERTY types A on the key where US has Q.
    type(U'a', kXkbKeyQ, 'a');
    EXPECT_EQ(correct(), 1);
    type(U'q', kXkbKeyA, 'q');
    EXPECT_EQ(correct(), 2);
    EXPECT_EQ(wrong(), 0);
}

}  // namespace
}  // namespace window::testing
