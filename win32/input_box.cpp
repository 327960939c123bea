// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/input_box.h"

#include <imm.h>

#include <algorithm>

#include "form/form_platform.h"
#include "win32/box_controls.h"
#include "win32/resource_ids.h"

namespace winface {
namespace {

struct InputBoxState : BoxState {
    const std::wstring* prompt;
    const std::wstring* title;
    std::wstring answer;
    UniqueFont font;
};

// The prompt over the edit field, and OK and Cancel under it at the right, as the Qt face's
// box has them.
void layOut(HWND box, HFONT font) {
    const auto px = [box](int at96) { return boxPixels(box, at96); };
    HWND const prompt = GetDlgItem(box, CANGJIE_IDC_INPUT_PROMPT);
    HWND const edit = GetDlgItem(box, CANGJIE_IDC_INPUT_TEXT);
    HWND const ok = GetDlgItem(box, IDOK);
    HWND const cancel = GetDlgItem(box, IDCANCEL);
    const int margin = px(11);
    const int gap = px(6);
    const Extent promptSize = textExtent(prompt, font, textOf(prompt));
    const Extent line = textExtent(edit, font, L"0");
    const Extent okSize = buttonExtent(ok, font);
    const Extent cancelSize = buttonExtent(cancel, font);
    const Extent button{std::max(okSize.width, cancelSize.width),
                        std::max(okSize.height, cancelSize.height)};
    const int width = std::max({promptSize.width, 2 * button.width + gap, px(260)});
    const int editTop = margin + promptSize.height + gap;
    const int editHeight = line.height + px(8);
    const int buttonTop = editTop + editHeight + margin;
    MoveWindow(prompt, margin, margin, promptSize.width, promptSize.height, FALSE);
    MoveWindow(edit, margin, editTop, width, editHeight, FALSE);
    const int right = margin + width;
    MoveWindow(cancel, right - button.width, buttonTop, button.width, button.height, FALSE);
    MoveWindow(ok, right - 2 * button.width - gap, buttonTop, button.width, button.height, FALSE);
    fitAndCentre(box, {width + 2 * margin, buttonTop + button.height + margin});
}

void openBox(HWND box, InputBoxState& state) {
    SetWindowTextW(box, state.title->c_str());
    SetDlgItemTextW(box, CANGJIE_IDC_INPUT_PROMPT, state.prompt->c_str());
    state.font = boxFont(box);
    dressBox(box, state.font.get());
    layOut(box, state.font.get());
    HWND const edit = GetDlgItem(box, CANGJIE_IDC_INPUT_TEXT);
    // The box asks for a number: an input method would make "." a punctuation candidate and
    // digits full-width. With it off the keys type ASCII.
    ImmAssociateContextEx(edit, nullptr, 0);
    // The reader refuses a text this long, which the box may have cut.
    SendMessageW(edit, EM_SETLIMITTEXT, form::kInputBoxMaxLength, 0);
    SetFocus(edit);
}

INT_PTR CALLBACK inputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state =
        static_cast<InputBoxState*>(reinterpret_cast<BoxState*>(GetWindowLongPtrW(box, DWLP_USER)));
    switch (message) {
        case WM_INITDIALOG:
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            openBox(box, *static_cast<InputBoxState*>(reinterpret_cast<BoxState*>(lParam)));
            return FALSE;  // the focus is set
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                state->answer = textOf(GetDlgItem(box, CANGJIE_IDC_INPUT_TEXT));
                state->result = IDOK;
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                state->result = IDCANCEL;
                return TRUE;
            }
            break;
        default:
            break;
    }
    return FALSE;
}

}  // namespace

std::wstring runInputBox(HINSTANCE instance, HWND owner, const std::wstring& prompt,
                         const std::wstring& title, const BoxLoop& loop) {
    InputBoxState state{{}, &prompt, &title, {}, nullptr};
    const INT_PTR result =
        runBox(instance, CANGJIE_IDD_INPUT_BOX, owner, inputBoxProc, state, loop);
    // Cancel gives the empty text, like a box closed without an answer.
    if (result != IDOK) return {};
    return state.answer;
}

}  // namespace winface
