// A push button that Enter clicks when it has the focus, without being a default button.
#pragma once

#include <QPushButton>

namespace window {

class PushButton final : public QPushButton {
public:
    PushButton(const QString& text, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace window
