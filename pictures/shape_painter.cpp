// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/shape_painter.h"

#include <QFont>
#include <QPainter>
#include <QStringList>
#include <QTransform>
#include <algorithm>
#include <vector>

#include "pictures/picture_geometry.h"

namespace pictures {

namespace {

// Outlines are taken at 1000 pixels per em, unhinted, so that they do not depend on
// the target size or on the system's hinting settings.
constexpr qreal kEm = 1000.0;

// A full character fills about this share of the picture's width per em...
constexpr qreal kEmShareOfWidth = 0.72;
// ...a small component may grow to this many times that, to be seen clearly...
constexpr qreal kMaxGrow = 1.5;
// ...and nothing leaves this share of the picture.
constexpr qreal kFitWidth = 0.78;
constexpr qreal kFitHeight = 0.74;

// Ideographic description operators that the table uses for shapes with no code point.
constexpr char32_t kOverlaid = 0x2FFB;  // ⿻
constexpr char32_t kTurned = 0x2FFF;    // ⿿
constexpr char32_t kFirstOperator = 0x2FF0;
constexpr char32_t kLastOperator = 0x2FFF;

const QString kPartKeyword = QStringLiteral("part");

bool isOperator(char32_t cp) { return cp >= kFirstOperator && cp <= kLastOperator; }

// The closed outlines of a glyph path, one path each, curves kept.
std::vector<QPainterPath> contoursOf(const QPainterPath& path) {
    std::vector<QPainterPath> contours;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
            case QPainterPath::MoveToElement:
                contours.emplace_back();
                contours.back().moveTo(e);
                break;
            case QPainterPath::LineToElement:
                if (!contours.empty()) contours.back().lineTo(e);
                break;
            case QPainterPath::CurveToElement:
                if (!contours.empty() && i + 2 < path.elementCount())
                    contours.back().cubicTo(e, path.elementAt(i + 1), path.elementAt(i + 2));
                i += 2;
                break;
            case QPainterPath::CurveToDataElement:
                break;
        }
    }
    return contours;
}

}  // namespace

std::optional<QRawFont> ShapePainter::loadFace(QString* error) {
    QFont font(QString::fromLatin1(kFaceFamily));
    font.setPixelSize(static_cast<int>(kEm));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::NoFontMerging);
    QRawFont face = QRawFont::fromFont(font);
    if (!face.isValid() || face.familyName() != QLatin1String(kFaceFamily)) {
        if (error)
            *error = QStringLiteral("the face \"%1\" is not installed (got \"%2\")")
                         .arg(QLatin1String(kFaceFamily), face.familyName());
        return std::nullopt;
    }
    return face;
}

ShapePainter::ShapePainter(QRawFont face) : face_(std::move(face)) {}

QString ShapePainter::glyphText(const ShapeRow& row) {
    if (row.drawing.startsWith(kPartKeyword)) {
        const QStringList words = row.drawing.split(u' ', Qt::SkipEmptyParts);
        return words.size() > 1 ? words[1] : QString();
    }
    QString glyphs;
    for (const char32_t cp : row.text.toUcs4())
        if (!isOperator(cp)) glyphs += QString::fromUcs4(&cp, 1);
    return glyphs;
}

std::optional<QPainterPath> ShapePainter::glyphPath(char32_t codepoint, QString* error) const {
    const QString text = QString::fromUcs4(&codepoint, 1);
    const QList<quint32> glyphs = face_.glyphIndexesForString(text);
    // Glyph 0 is the face's "missing" box: never draw it.
    if (glyphs.size() != 1 || glyphs.front() == 0 || !face_.supportsCharacter(codepoint)) {
        if (error)
            *error = QStringLiteral("U+%1 is not in %2")
                         .arg(static_cast<uint>(codepoint), 4, 16, QLatin1Char('0'))
                         .arg(face_.familyName());
        return std::nullopt;
    }
    QPainterPath path = face_.pathForGlyph(glyphs.front());
    if (path.isEmpty()) {
        if (error) *error = QStringLiteral("U+%1 has no outline").arg(uint(codepoint), 4, 16);
        return std::nullopt;
    }
    // Strokes that a face leaves as overlapping outlines must not cancel each other.
    path.setFillRule(Qt::WindingFill);
    return path;
}

std::optional<QPainterPath> ShapePainter::fromCodepoints(const QString& text,
                                                         QString* error) const {
    const QList<uint> cps = text.toUcs4();
    if (cps.size() == 1 && !isOperator(cps[0])) return glyphPath(cps[0], error);

    if (cps.size() == 2 && cps[0] == kTurned) {
        const std::optional<QPainterPath> operand = glyphPath(cps[1], error);
        if (!operand) return std::nullopt;
        const QPointF centre = operand->boundingRect().center();
        QTransform turn;
        turn.translate(centre.x(), centre.y()).rotate(90).translate(-centre.x(), -centre.y());
        return turn.map(*operand);
    }

    if (cps.size() == 3 && cps[0] == kOverlaid) {
        const std::optional<QPainterPath> base = glyphPath(cps[1], error);
        const std::optional<QPainterPath> over = glyphPath(cps[2], error);
        if (!base || !over) return std::nullopt;
        // Both stand where the face puts them in the em square; the second is cut to the
        // first's height, so a vertical ends on the bend it stands on.
        const QRectF baseBox = base->boundingRect();
        QPainterPath band;
        band.addRect(QRectF(-kEm, baseBox.top(), 3 * kEm, baseBox.height()));
        return base->united(over->intersected(band)).simplified();
    }

    if (error) *error = QStringLiteral("cannot draw the sequence ") + text;
    return std::nullopt;
}

std::optional<QPainterPath> ShapePainter::fromPart(const QString& drawing, QString* error) const {
    const QStringList words = drawing.split(u' ', Qt::SkipEmptyParts);
    bool leftOk = false;
    bool rightOk = false;
    const qreal left = words.size() == 4 ? words[2].toDouble(&leftOk) * kEm : 0;
    const qreal right = words.size() == 4 ? words[3].toDouble(&rightOk) * kEm : 0;
    const QList<uint> source = words.size() == 4 ? words[1].toUcs4() : QList<uint>{};
    if (!leftOk || !rightOk || left >= right || source.size() != 1) {
        if (error) *error = QStringLiteral("bad drawing \"%1\"").arg(drawing);
        return std::nullopt;
    }
    const std::optional<QPainterPath> glyph = glyphPath(source[0], error);
    if (!glyph) return std::nullopt;

    QPainterPath part;
    part.setFillRule(Qt::WindingFill);
    for (const QPainterPath& contour : contoursOf(*glyph)) {
        const qreal centre = contour.boundingRect().center().x();
        if (centre >= left && centre < right) part.addPath(contour);
    }
    if (part.isEmpty()) {
        if (error) *error = QStringLiteral("\"%1\" selects no outline").arg(drawing);
        return std::nullopt;
    }
    return part;
}

std::optional<QPainterPath> ShapePainter::outline(const ShapeRow& row, QString* error) const {
    QString why;
    std::optional<QPainterPath> path = row.drawing.isEmpty() ? fromCodepoints(row.text, &why)
                                       : row.drawing.startsWith(kPartKeyword)
                                           ? fromPart(row.drawing, &why)
                                           : std::nullopt;
    if (!path && why.isEmpty()) why = QStringLiteral("unknown drawing \"%1\"").arg(row.drawing);
    if (!path && error) *error = row.name + QStringLiteral(": ") + why;
    return path;
}

std::optional<QImage> ShapePainter::paint(const ShapeRow& row, QSize size, QString* error) const {
    const std::optional<QPainterPath> shape = outline(row, error);
    if (!shape) return std::nullopt;

    const QRectF bounds = shape->boundingRect();
    const qreal baseScale = kEmShareOfWidth * size.width() / kEm;
    const qreal fitScale = std::min(kFitWidth * size.width() / bounds.width(),
                                    kFitHeight * size.height() / bounds.height());
    const qreal scale = std::min(baseScale * kMaxGrow, fitScale);

    QTransform place;
    place.translate(size.width() / 2.0, size.height() / 2.0)
        .scale(scale, scale)
        .translate(-bounds.center().x(), -bounds.center().y());

    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPath(place.map(*shape));
    painter.end();
    return coverage;
}

}  // namespace pictures
