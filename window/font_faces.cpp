// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/font_faces.h"

#include <QApplication>
#include <QByteArray>
#include <QFontDatabase>
#include <QLoggingCategory>
#include <QResource>
#include <QString>
#include <QStringList>
#include <cstring>

#include "faces/built_in_faces.h"
#include "layout/twips.h"

// Outside any namespace, as Qt asks. The resource lives in a static library, where nothing
// else would pull it into the program.
static void initBuiltInFacesResource() { Q_INIT_RESOURCE(built_in_faces); }

namespace window {
namespace {

Q_LOGGING_CATEGORY(lcFaces, "cangjie-drill.faces", QtWarningMsg)

struct Face {
    const char* windowsName;
    faces::BuiltInFace builtIn;
};

constexpr Face kFaces[] = {
    {kMingFace, faces::kBuiltInMing},
    {kKaiFace, faces::kBuiltInKai},
    {kBannerFace, faces::kBuiltInBanner},
};

const faces::BuiltInFace* builtInFaceOf(const char* windowsName) {
    for (const Face& face : kFaces) {
        if (std::strcmp(face.windowsName, windowsName) == 0) return &face.builtIn;
    }
    return nullptr;
}

int addBuiltInFace(const faces::BuiltInFace& face) {
    const QResource resource(QString::fromLatin1(faces::kResourcePrefix) + QLatin1Char('/') +
                             QString::fromLatin1(face.file));
    // The resource is stored uncompressed: Qt reads the face where it lies in the program's
    // mapped file, and nothing is copied.
    const QByteArray data =
        resource.compressionAlgorithm() == QResource::NoCompression
            ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                      static_cast<qsizetype>(resource.size()))
            : resource.uncompressedData();
    const int id = QFontDatabase::addApplicationFontFromData(data);
    if (id < 0) {
        qCWarning(lcFaces).noquote() << "the built-in face" << face.family << "("
                                     << resource.fileName() << ") could not be read";
    }
    return id;
}

}  // namespace

QList<int> registerBuiltInFaces() {
    initBuiltInFacesResource();
    QList<int> ids;
    for (const Face& face : kFaces) {
        if (const int id = addBuiltInFace(face.builtIn); id >= 0) ids << id;
    }
    return ids;
}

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
    QFont font;
    if (const faces::BuiltInFace* builtIn = builtInFaceOf(face)) {
        font.setFamilies({QString::fromLatin1(builtIn->family), family});
    } else {
        font.setFamilies({family});
    }
    font.setPixelSize(layout::pointsToPixels(points));
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // The banner face draws its regular weight with heavy strokes; a substitute only looks
    // like it in its heaviest weight (the built-in one is cut from the Bold file).
    if (family == QString::fromUtf8(kBannerFace) && !QFontDatabase::hasFamily(family)) {
        font.setWeight(QFont::Black);
    }
    return font;
}

QFont plainlyRendered(QFont font) {
    // Unhinted: hinting the CJK faces makes FreeType's auto-hinter read glyphs all over each
    // font file the first time it draws, to size its blue zones; at these sizes the text
    // looks the same. Unshaped: Chinese, digits and Latin letters need no OpenType shaping,
    // and without it the faces' layout tables and most of HarfBuzz are never read. What
    // each saves is measured in bench/RESULTS.md.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

void preferTraditionalChineseFallback() {
    QFont font = plainlyRendered(QApplication::font());
    // The same Ming face the labels use: Chinese desktops drew their dialogs in it, and a
    // face already open costs no memory or start-up time.
    font.setFamilies({font.family(), QString::fromLatin1(faces::kBuiltInMing.family),
                      QStringLiteral("AR PL UMing TW"), QStringLiteral("Noto Serif CJK TC")});
    QApplication::setFont(font);
}

}  // namespace window
