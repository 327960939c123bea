// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A label whose lines stand one em apart, however widely its face spaces them.
#pragma once

#include <QLabel>

namespace window {

// The banner's substitute face spaces its lines half an em wider than the face the layout
// was made for, which pushed the credit's second line below its label's fixed height.
// Wraps like a word-wrapped label, keeps its alignment and plain text, and cuts off what
// does not fit.
class TightLabel final : public QLabel {
public:
    using QLabel::QLabel;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int lineStep() const;
};

}  // namespace window
