// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/input_method_off.h"

#include <QInputMethodQueryEvent>
#include <QObject>
#include <QWidget>

namespace window {
namespace {

// A line edit answers Qt's question whether it takes input methods from its own state
// (enabled and not read-only), not from the widget attribute: the question is answered
// here before it reaches the field.
class InputMethodRefusal final : public QObject {
public:
    explicit InputMethodRefusal(QWidget& field) : QObject(&field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::InputMethodQuery) return false;
        auto* const query = static_cast<QInputMethodQueryEvent*>(event);
        if (!query->queries().testFlag(Qt::ImEnabled)) return false;
        const auto* const field = static_cast<const QWidget*>(watched);
        for (int bit = 0; bit < 32; ++bit) {
            const auto asked = static_cast<Qt::InputMethodQuery>(1u << bit);
            if (!query->queries().testFlag(asked)) continue;
            query->setValue(
                asked, asked == Qt::ImEnabled ? QVariant(false) : field->inputMethodQuery(asked));
        }
        query->accept();
        return true;
    }
};

}  // namespace

void switchInputMethodOff(QWidget& field) {
    field.setAttribute(Qt::WA_InputMethodEnabled, false);
    field.installEventFilter(new InputMethodRefusal(field));
}

}  // namespace window
