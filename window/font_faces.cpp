// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/font_faces.h"

#include <QApplication>

#include <QFontDatabase>
#include <QString>
#include <QStringList>

#include "layout/twips.h"

namespace window {

void registerFontSubstitutes() {
    // Ming (serif) for the counters and buttons, Kai (brush) for the hints. The banner face
    // is a heavy Ming, so a heavy serif takes its place (see windowFont).
    QFont::insertSubstitutions(QString::fromUtf8(kMingFace), {QStringLiteral("AR PL UMing TW"),
                                                              QStringLiteral("Noto Serif CJK TC")});
    QFont::insertSubstitutions(QString::fromUtf8(kKaiFace), {QStringLiteral("AR PL UKai TW"),
                                                             QStringLiteral("Noto Serif CJK TC")});
    QFont::insertSubstitutions(QString::fromUtf8(kBannerFace), {QStringLiteral("Noto Serif CJK TC"),
                                                                QStringLiteral("AR PL UMing TW")});
}

QFont windowFont(const char* face, double points, bool bold) {
    const QString family = QString::fromUtf8(face);
    QFont font(family);
    font.setPixelSize(layout::pointsToPixels(points));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // The banner face draws its regular weight with heavy strokes; a substitute only looks
    // like it in its heaviest weight.
    if (family == QString::fromUtf8(kBannerFace) && !QFontDatabase::hasFamily(family)) {
        font.setWeight(QFont::Black);
    }
    return font;
}

void preferTraditionalChineseFallback() {
    QFont font = QApplication::font();
    // Like the window's own text: Chinese needs no OpenType shaping, and unhinted, or
    // FreeType's auto-hinter reads a hundred sample glyphs all over the Ming face's file to
    // size its blue zones the first time a box or list shows Chinese (bench/RESULTS.md).
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
    // The same Ming face the labels use: Chinese desktops drew their dialogs in it, and a
    // face already open costs no memory or start-up time.
    font.setFamilies(
        {font.family(), QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC")});
    QApplication::setFont(font);
}

}  // namespace window
