// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/input_box.h"

#include <imm.h>

#include "drill/number_rules.h"
#include "win32/resource_ids.h"
#include "win32/window_fonts.h"

namespace winface {
namespace {

struct InputBoxState {
    const std::wstring* prompt;
    const std::wstring* title;
    std::wstring answer;
    UniqueFont font;  // the embedded Ming face: the prompt is Chinese
};

INT_PTR CALLBACK inputBoxProc(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* state = reinterpret_cast<InputBoxState*>(GetWindowLongPtrW(box, DWLP_USER));
    switch (message) {
        case WM_INITDIALOG: {
            state = reinterpret_cast<InputBoxState*>(lParam);
            SetWindowLongPtrW(box, DWLP_USER, lParam);
            SetWindowTextW(box, state->title->c_str());
            SetDlgItemTextW(box, CANGJIE_IDC_INPUT_PROMPT, state->prompt->c_str());
            state->font = createFont(kControlFont, GetDpiForWindow(box));
            for (const int id : {CANGJIE_IDC_INPUT_PROMPT, CANGJIE_IDC_INPUT_TEXT}) {
                SendDlgItemMessageW(box, id, WM_SETFONT,
                                    reinterpret_cast<WPARAM>(state->font.get()), TRUE);
            }
            HWND const edit = GetDlgItem(box, CANGJIE_IDC_INPUT_TEXT);
            // The box asks for a number: an input method would make "." a punctuation
            // candidate and digits full-width. With it off the keys type ASCII.
            ImmAssociateContextEx(edit, nullptr, 0);
            // The reader refuses a text this long, which the box may have cut.
            SendMessageW(edit, EM_SETLIMITTEXT, drill::kTypedTextMaxLength, 0);
            SetFocus(edit);
            return FALSE;  // the focus is set
        }
        case WM_COMMAND:
            if (LOWORD(wParam) == IDOK) {
                HWND const edit = GetDlgItem(box, CANGJIE_IDC_INPUT_TEXT);
                std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
                text.resize(static_cast<std::size_t>(
                    GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
                state->answer = std::move(text);
                EndDialog(box, IDOK);
                return TRUE;
            }
            if (LOWORD(wParam) == IDCANCEL) {
                EndDialog(box, IDCANCEL);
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
                         const std::wstring& title) {
    InputBoxState state{&prompt, &title, {}, nullptr};
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(CANGJIE_IDD_INPUT_BOX), owner,
                                           inputBoxProc, reinterpret_cast<LPARAM>(&state));
    // Cancel gives the empty text, like a box closed without an answer.
    if (result != IDOK) return {};
    return state.answer;
}

}  // namespace winface
