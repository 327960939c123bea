// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Build tool: draws the drill shapes of shapes.tsv and the two marks as run-length encoded
// 8-bit BMP files.
//
//   generate_pictures <shapes.tsv> <output folder>
//
// The same table, face and Qt give the same bytes: outlines are unhinted and the
// files carry no time stamp.
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>
#include <optional>
#include <string_view>

#include "drill/mark_pictures.h"
#include "pictures/indexed_bitmap.h"
#include "pictures/mark_painter.h"
#include "pictures/picture_geometry.h"
#include "pictures/shape_painter.h"
#include "pictures/shape_table.h"

namespace {

constexpr QRgb kPaper = qRgb(255, 255, 255);
constexpr QRgb kShapeInk = qRgb(0, 0, 0);

int failWith(const QString& message) {
    QTextStream(stderr) << "generate_pictures: " << message << '\n';
    return 1;
}

// The faces the pictures are drawn with, and the Debian package of each: a build that cannot
// see one is told what to install.
struct RequiredFace {
    const char* family;
    const char* debianPackage;
};
constexpr RequiredFace kRequiredFaces[] = {{pictures::kFaceFamily, "fonts-noto-cjk"}};

// Checked before any drawing: with no font at all (a trimmed container, an empty fontconfig
// setup) Qt's own look-up of a face fails in ways that end in a crash, not a message.
bool requiredFacesInstalled(QString* error) {
    const QStringList installed = QFontDatabase::families();
    for (const RequiredFace& face : kRequiredFaces) {
        if (installed.contains(QLatin1String(face.family))) continue;
        *error = QStringLiteral("the face \"%1\" is not installed (Debian package %2)")
                     .arg(QLatin1String(face.family), QLatin1String(face.debianPackage));
        return false;
    }
    return true;
}

bool writeFile(const QString& path, const std::optional<QByteArray>& bytes, QString* error) {
    if (!bytes) {
        *error = path + QStringLiteral(": the run-length stream would leave pixels unwritten");
        return false;
    }
    // Written aside and renamed, so a stopped build never leaves half a picture.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit()) {
        *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Drawing needs no screen; the build may run where there is none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 3)
        return failWith(QStringLiteral("usage: generate_pictures <shapes.tsv> <output folder>"));

    QString error;
    if (!requiredFacesInstalled(&error)) return failWith(error);
    const std::optional<pictures::ShapeTable> table = pictures::ShapeTable::read(args[1], &error);
    if (!table) return failWith(error);
    const std::optional<QRawFont> face = pictures::ShapePainter::loadFace(&error);
    if (!face) return failWith(error);
    const pictures::ShapePainter painter(*face);

    const QDir out(args[2]);
    if (!out.mkpath(QStringLiteral(".")))
        return failWith(args[2] + QStringLiteral(": cannot create"));

    for (const pictures::ShapeRow& row : table->rows()) {
        const std::optional<QImage> coverage = painter.paint(row, pictures::kPromptSize, &error);
        if (!coverage) return failWith(error);
        const auto bmp = pictures::encodeRunLengthBmp(*coverage, kPaper, kShapeInk);
        if (!writeFile(out.filePath(row.name + QStringLiteral(".bmp")), bmp, &error))
            return failWith(error);
    }

    const std::pair<pictures::Mark, std::string_view> marks[] = {
        {pictures::Mark::Correct, drill::kCorrectMarkPicture},
        {pictures::Mark::Incorrect, drill::kIncorrectMarkPicture}};
    for (const auto& [mark, name] : marks) {
        const QImage coverage = pictures::paintMark(mark, pictures::kMarkSize);
        const auto bmp = pictures::encodeRunLengthBmp(coverage, kPaper, pictures::markInk(mark));
        const QString file = QString::fromLatin1(name.data(), qsizetype(name.size()));
        if (!writeFile(out.filePath(file + QStringLiteral(".bmp")), bmp, &error))
            return failWith(error);
    }
    return 0;
}
