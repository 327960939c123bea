// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label of the form drawn the form's way: its lines broken where every face breaks them,
// from the top of its rectangle, each line one line step below the last, cut off where the
// rectangle ends.
#pragma once

#include <QLabel>
#include <optional>

namespace window {

class FormLabel final : public QLabel {
public:
    // stepInEms: ems from one line to the next, or nothing for the face's own line height.
    FormLabel(std::optional<double> stepInEms, QWidget* parent);

    // As many line steps as the text takes in that width.
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Layout;
    Layout laidOut(int width) const;

    std::optional<double> stepInEms_;
};

}  // namespace window
