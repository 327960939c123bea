// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1 on Qt 6 Widgets: the form's controls built as widgets, the platform's events named
// for the form, and what the form asks done.
#pragma once

#include <QPixmap>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <filesystem>
#include <vector>

#include "form/drill_form.h"
#include "form/form_controls.h"
#include "form/form_platform.h"
#include "window/keys/keymap_cache.h"

class QComboBox;
class QLabel;

namespace window {

class KeyBox;
class KeyRoute;

class MainWindow final : public QWidget, public form::FormPlatform {
public:
    // pictureFolders: where the marks and prompts are read from, searched in order.
    explicit MainWindow(std::vector<std::filesystem::path> pictureFolders,
                        QWidget* parent = nullptr);

    // The window as the drill controller drives it.
    form::DrillForm& form() { return form_; }
    const form::DrillForm& form() const { return form_; }
    // Window load: asks for the marks. Call once, with the controller connected, before
    // show(); afterwards programEnded() says whether the window gave up.
    void load() { form_.load(); }
    bool programEnded() const { return form_.ended(); }
    // Where the keyboard's keymap is read from: the X server's or the Wayland compositor's,
    // by default.
    void setKeymapSource(KeymapCache::Source source);

    // form::FormPlatform. The widget's own setVisible stays callable beside the form's.
    using QWidget::setVisible;
    void setText(form::ControlId control, std::string_view text) override;
    void setEnabled(form::ControlId control, bool enabled) override;
    void setVisible(form::ControlId control, bool visible) override;
    void setPicture(form::ControlId control, const bitmap::Picture* picture) override;
    void click(form::ControlId button) override;
    int listIndex() const override;
    std::optional<form::ControlId> focused() const override;
    void focus(form::ControlId control) override;
    void closePopups() override;
    void startTimer(form::TimerId timer) override;
    void stopTimer(form::TimerId timer) override;
    void runMessageBox(std::string_view text, drill::MessageStyle style,
                       std::string_view title) override;
    std::string runInputBox(std::string_view prompt, std::string_view title) override;
    void warn(std::string_view line) override;
    void end() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QWidget* makeControl(const form::Control& control, QWidget* container);
    QWidget* widget(form::ControlId control) const {
        return widgets_.at(static_cast<std::size_t>(control));
    }
    QTimer& timer(form::TimerId timer) {
        return timer == form::TimerId::Timer1 ? timer1_ : timer2_;
    }
    void timerFired(form::TimerId timer);

    form::DrillForm form_;
    // Every control of the table, by its id; owned by this widget through Qt parenthood.
    std::array<QWidget*, form::kControls.size()> widgets_{};
    KeyBox* keyBox_ = nullptr;
    QComboBox* list_ = nullptr;
    KeyRoute* keyRoute_ = nullptr;  // every key to the window and its boxes
    // The background under the labels a tick writes, drawn at their first repaint.
    struct BackgroundStrip {
        QRect place;
        QPixmap pixmap;
    };
    std::array<BackgroundStrip, 3> liveStrips_;
    QTimer timer1_;
    QTimer timer2_;
};

}  // namespace window
