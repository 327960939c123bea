// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pictures/shape_painter.h"

#include <QFont>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <vector>

#include "pictures/picture_geometry.h"
#include "pictures/stroke_weight.h"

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

// A further shape is drawn with the pen of all the others: magnified no further than its
// strokes reach this weight, a share of the picture's width. A short cut magnified to fill
// its box would come out twice as heavy as a long one.
constexpr qreal kStrokeWeight = 0.048;
// A shape as small as a dot grows beyond that, to this share of the width, to be seen at a
// glance.
constexpr qreal kLeastSide = 0.2;

// With an example under it, the shape keeps to the upper part of the picture, and the
// example's em square sits below, small enough to read as a hint rather than the question.
// The example sits as low as the margin lets it, so that a shape drawn to the full height
// of its part still ends a clear band above it (71 pixels at 2x); with the example higher,
// such shapes crowded it (51).
constexpr qreal kShapeTop = 0.10;
constexpr qreal kShapeHeight = 0.46;
constexpr qreal kExampleEm = 0.28;       // side of the example's em square, of the height
constexpr qreal kExampleCentre = 0.765;  // its centre, of the height
// The rest of the example is light grey: clearly there, clearly not the answer.
constexpr int kFaintInk = 64;

// The face's ideographic em square reaches this far above the baseline; clip boxes are
// measured from its top.
constexpr qreal kEmTop = 880.0;

// Scales bounds to fit area, no more than maxScale, centred in it.
QTransform fitInto(const QRectF& bounds, const QRectF& area, qreal maxScale) {
    const qreal scale =
        std::min({maxScale, area.width() / bounds.width(), area.height() / bounds.height()});
    QTransform place;
    place.translate(area.center().x(), area.center().y())
        .scale(scale, scale)
        .translate(-bounds.center().x(), -bounds.center().y());
    return place;
}

void fill(QPainter& painter, const QPainterPath& path, int ink) {
    painter.setBrush(QColor(0, 0, 0, ink));
    painter.drawPath(path);
}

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

// The stroke weight of a path in its own units: drawn at half size, where a stroke of the
// face is still some thirty pixels wide, and measured.
qreal weightOf(const QPainterPath& path) {
    constexpr qreal kScale = 0.5;
    const QRectF bounds = path.boundingRect();
    QImage image((bounds.size() * kScale).toSize() + QSize(4, 4), QImage::Format_Alpha8);
    image.fill(0);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 255));
    painter.translate(2, 2);
    painter.scale(kScale, kScale);
    painter.translate(-bounds.topLeft());
    painter.drawPath(path);
    painter.end();
    return strokeWeight(image, image.rect(), 128) / kScale;
}

// The most a further shape is magnified in a picture of the given size, where bounds hold
// it with what surrounds it.
qreal largeFormScale(const QPainterPath& shape, const QRectF& bounds, QSize size) {
    const qreal weight = weightOf(shape);
    const qreal bySide = kLeastSide * size.width() / std::max(bounds.width(), bounds.height());
    if (weight <= 0) return bySide;
    return std::max(kStrokeWeight * size.width() / weight, bySide);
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
    if (cps.size() == 1 && !isDescriptionOperator(cps[0])) return glyphPath(cps[0], error);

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

std::optional<QPainterPath> ShapePainter::fromSelection(const ShapeSelection& selection,
                                                        QString* error) const {
    const std::optional<QPainterPath> glyph = glyphPath(selection.source, error);
    if (!glyph) return std::nullopt;
    const std::vector<QPainterPath> contours = contoursOf(*glyph);
    const auto fail = [&](const QString& why) -> std::optional<QPainterPath> {
        if (error) *error = selection.sourceText() + QStringLiteral(": ") + why;
        return std::nullopt;
    };

    QPainterPath selected;
    selected.setFillRule(Qt::WindingFill);
    if (selection.kind == ShapeSelection::Kind::Part) {
        const qreal left = selection.left * kEm;
        const qreal right = selection.right * kEm;
        for (const QPainterPath& contour : contours) {
            const qreal centre = contour.boundingRect().center().x();
            if (centre >= left && centre < right) selected.addPath(contour);
        }
        if (selected.isEmpty()) return fail(QStringLiteral("the part selects no outline"));
        return selected;
    }

    for (const int n : selection.contours) {
        if (n >= static_cast<int>(contours.size()))
            return fail(
                QStringLiteral("no contour %1 (the glyph has %2)").arg(n).arg(contours.size()));
        selected.addPath(contours[static_cast<size_t>(n)]);
    }
    if (selection.contours.empty()) selected = *glyph;
    if (!selection.clips.empty() || !selection.polygons.empty()) {
        const auto inPixels = [](QPointF share) {
            return QPointF(share.x() * kEm, share.y() * kEm - kEmTop);
        };
        // United one by one: a box and a polygon drawn the other way round must not
        // cancel where they overlap.
        QPainterPath clip;
        for (const ClipBox& box : selection.clips) {
            QPainterPath piece;
            piece.addRect(QRectF(inPixels({box.x0, box.y0}), inPixels({box.x1, box.y1})));
            clip = clip.united(piece);
        }
        for (const std::vector<QPointF>& corners : selection.polygons) {
            QPolygonF polygon;
            for (const QPointF corner : corners) polygon << inPixels(corner);
            polygon << polygon.front();
            QPainterPath piece;
            piece.addPolygon(polygon);
            clip = clip.united(piece);
        }
        selected = selected.intersected(clip);
    }
    if (selected.isEmpty()) return fail(QStringLiteral("the cut selects no outline"));
    return selected;
}

std::optional<QPainterPath> ShapePainter::outline(const ShapeRow& row, QString* error) const {
    // A further shape is drawn large from the part of its example that is black below it, so
    // that what a learner sees large is what the example shows: the face draws many code
    // points in other proportions than the part they stand for (乚 alone twice as wide for its
    // height as in 孔). A letter is its code point.
    const std::optional<ShapeSelection>& selection = row.drawing ? row.drawing : row.context;
    QString why;
    const std::optional<QPainterPath> path =
        selection ? fromSelection(*selection, &why) : fromCodepoints(row.text, &why);
    if (!path && error) *error = row.name + QStringLiteral(": ") + why;
    return path;
}

std::optional<ShapeInContext> ShapePainter::context(const ShapeRow& row, QString* error) const {
    if (!row.context) return std::nullopt;
    QString why;
    std::optional<QPainterPath> part;
    const std::optional<QPainterPath> character = glyphPath(row.context->source, &why);
    if (character) part = fromSelection(*row.context, &why);
    if (!part) {
        if (error) *error = row.name + QStringLiteral(": ") + why;
        return std::nullopt;
    }
    return ShapeInContext{*character, *part};
}

std::optional<QImage> ShapePainter::paint(const ShapeRow& row, QSize size, QString* error) const {
    const std::optional<QPainterPath> shape = outline(row, error);
    if (!shape) return std::nullopt;
    std::optional<QPainterPath> surround;
    if (row.surround) {
        QString why;
        surround = fromSelection(*row.surround, &why);
        if (!surround) {
            if (error) *error = row.name + QStringLiteral(": ") + why;
            return std::nullopt;
        }
    }
    // The shape and what surrounds it are placed as one.
    const QRectF bounds =
        surround ? shape->boundingRect().united(surround->boundingRect()) : shape->boundingRect();
    // A letter fills the picture; a further shape takes its upper part, above its example.
    const bool withExample = row.context.has_value();
    std::optional<ShapeInContext> example;
    if (withExample && !(example = context(row, error))) return std::nullopt;
    const QRectF shapeArea =
        withExample
            ? QRectF(size.width() * (1 - kFitWidth) / 2, size.height() * kShapeTop,
                     size.width() * kFitWidth, size.height() * kShapeHeight)
            : QRectF(size.width() * (1 - kFitWidth) / 2, size.height() * (1 - kFitHeight) / 2,
                     size.width() * kFitWidth, size.height() * kFitHeight);
    qreal maxScale = kEmShareOfWidth * size.width() / kEm * kMaxGrow;
    if (withExample) maxScale = std::min(maxScale, largeFormScale(*shape, bounds, size));

    QImage coverage(size, QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter painter(&coverage);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QTransform place = fitInto(bounds, shapeArea, maxScale);
    if (surround) fill(painter, place.map(*surround), kFaintInk);
    fill(painter, place.map(*shape), 255);
    if (example) {
        const qreal em = size.height() * kExampleEm;
        QTransform below;
        below.translate((size.width() - em) / 2, size.height() * kExampleCentre - em / 2)
            .scale(em / kEm, em / kEm)
            .translate(0, kEmTop);
        fill(painter, below.map(example->character), kFaintInk);
        fill(painter, below.map(example->part), 255);
    }
    painter.end();
    return coverage;
}

}  // namespace pictures
