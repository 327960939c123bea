// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "win32/window_fonts.h"

#include "faces/built_in_faces.h"
#include "layout/twips.h"
#include "win32/wide_text.h"

namespace winface {
namespace {

struct FaceFamily {
    const char* family;  // the built-in face's own name
    int regularWeight;   // the weight that looks like the form's face at "regular"
};

// The banner's face draws its regular weight with heavy strokes; the built-in one is bold.
// The toolkit's face is the Ming face, as Chinese Windows draws its dialogs: the system's
// own need not have Chinese.
FaceFamily familyOf(form::Face face) {
    switch (face) {
        case form::Face::Kai:
            return {faces::kBuiltInKai.family, FW_NORMAL};
        case form::Face::Banner:
            return {faces::kBuiltInBanner.family, FW_BOLD};
        case form::Face::Ming:
        case form::Face::Toolkit:
            break;
    }
    return {faces::kBuiltInMing.family, FW_NORMAL};
}

BOOL CALLBACK registerFace(HMODULE module, LPCWSTR type, LPWSTR name, LONG_PTR param) {
    auto& handles = *reinterpret_cast<std::vector<HANDLE>*>(param);
    HRSRC const resource = FindResourceW(module, name, type);
    HGLOBAL const loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
    void* const data = loaded != nullptr ? LockResource(loaded) : nullptr;
    if (data == nullptr) return TRUE;
    DWORD fonts = 0;
    if (HANDLE const handle =
            AddFontMemResourceEx(data, SizeofResource(module, resource), nullptr, &fonts)) {
        handles.push_back(handle);
    }
    return TRUE;
}

}  // namespace

UniqueFont createFont(form::FontChoice choice, UINT dpi) {
    const FaceFamily family = familyOf(choice.face);
    LOGFONTW font{};
    // Negative: the em height in pixels, like the Qt face's pixel size.
    font.lfHeight = -MulDiv(layout::pointsToPixels(choice.points), static_cast<int>(dpi), 96);
    font.lfWeight = choice.bold ? FW_BOLD : family.regularWeight;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_TT_ONLY_PRECIS;
    font.lfQuality = CLEARTYPE_QUALITY;
    lstrcpynW(font.lfFaceName, widened(family.family).c_str(), LF_FACESIZE);
    return UniqueFont(CreateFontIndirectW(&font));
}

HFONT FontSet::get(form::FontChoice choice) {
    for (const auto& [made, font] : fonts_) {
        if (made == choice) return font.get();
    }
    return fonts_.emplace_back(choice, createFont(choice, dpi_)).second.get();
}

EmbeddedFaces::EmbeddedFaces(HINSTANCE instance) {
    EnumResourceNamesW(instance, RT_RCDATA, registerFace, reinterpret_cast<LONG_PTR>(&handles_));
}

EmbeddedFaces::~EmbeddedFaces() {
    for (HANDLE const handle : handles_) RemoveFontMemResourceEx(handle);
}

}  // namespace winface
