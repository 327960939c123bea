// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label of the form drawn the form's way: its lines broken where every face breaks them,
// from the top of its rectangle, each line one line step below the last, cut off where the
// rectangle ends.
#pragma once

#include "form/line_breaks.h"

#include <QLabel>
#include <QStaticText>
#include <optional>
#include <vector>

namespace window {

class FormLabel final : public QLabel {
public:
    // stepInEms: ems from one line to the next, or nothing for the face's own line height.
    FormLabel(std::optional<double> stepInEms, QWidget* parent);

    // As many line steps as the text takes in that width.
    int heightForWidth(int width) const override;

    // Shows a new text and repaints only the part of the label that it changes: the clock
    // label changes a digit or two ten times a second. The same text repaints nothing.
    void showText(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Line {
        QString text;
        QStaticText drawn;  // laid out once, drawn every paint
        qreal left = 0;
        qreal width = 0;
    };
    struct Layout {
        QString text;
        int width = 0;
        std::vector<Line> lines;
        form::LineSteps steps{};
    };
    Layout laidOut(const QString& text, int width) const;
    // The layout of the label's text at its width, kept until either or the font changes.
    const Layout& layout() const;
    // The part of the label where the two layouts draw differently.
    QRect changedBetween(const Layout& before, const Layout& after) const;

    std::optional<double> stepInEms_;
    mutable std::optional<Layout> layout_;
};

}  // namespace window
