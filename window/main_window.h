// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1, the program's only window: its controls and timers, routed to the drill controller.
#pragma once

#include <QImage>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>

#include "drill/drill_controller.h"
#include "drill/drill_window.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace drill {
class DrillClock;
class RandomSource;
}  // namespace drill

namespace window {

class KeyBox;
class KeyHold;

class MainWindow final : public QWidget, public drill::DrillWindow {
public:
    // pictureFolders: where the marks and prompts are read from, searched in order.
    MainWindow(const drill::DrillClock& clock, drill::RandomSource& random, std::string buildStamp,
               QStringList pictureFolders, QWidget* parent = nullptr);

    // Window load: loads the marks. Call once, before show(); afterwards programEnded() says
    // whether the window gave up (the marks could not be read).
    void load();
    // True once the program was ended (Exit, the close box, or a failed load). No handler
    // runs after that.
    bool programEnded() const { return ended_; }
    const drill::DrillSession& session() const { return controller_.session(); }

    // drill::DrillWindow
    int comboListIndex() const override;
    void setStartEnabled(bool enabled) override;
    void focusKeyBox() override;
    void setKeyBoxText(std::string_view text) override;
    void setLabelText(drill::Label label, std::string_view text) override;
    bool isClockTimerEnabled() const override;
    void setClockTimerEnabled(bool enabled) override;
    void setMarkTimerEnabled(bool enabled) override;
    void setCorrectMarkVisible(bool visible) override;
    void setWrongMarkVisible(bool visible) override;
    std::optional<std::string> loadMarkPictures() override;
    void showPromptPicture(std::string_view pictureName) override;
    void showMessageBox(std::string_view text, drill::MessageStyle style,
                        std::string_view title) override;
    std::string showInputBox(std::string_view prompt, std::string_view title) override;
    void endProgram() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    QLabel* addLabel(QWidget* parent, const char* name, const char* text, QRect rect,
                     Qt::Alignment alignment, const QFont& font);
    QLabel* setUpLabel(QLabel* label, const char* name, QRect rect, Qt::Alignment alignment,
                       const QFont& font);
    QPushButton* addButton(const char* name, const char* text, QRect rect, const QFont& font);
    QLabel* addPictureBox(const char* name, QRect rect);
    // Closes the list of Combo1 and any other popup of this window that is open.
    void closePopups();
    // Runs a handler unless the program has ended.
    template <typename Handler>
    void route(Handler handler);

    QStringList pictureFolders_;
    QImage background_;
    bool ended_ = false;

    // Owned by this widget through Qt parenthood.
    QLabel* image1_ = nullptr;
    QLabel* image2_ = nullptr;
    QLabel* image3_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QComboBox* combo1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    KeyBox* text1_ = nullptr;
    KeyHold* keyHold_ = nullptr;       // keys wait from Start to the first tick
    std::array<QLabel*, 7> labels_{};  // Label1 to Label7

    QTimer timer1_;  // the drill clock, one tick of 100 ms
    QTimer timer2_;  // hides the feedback marks
    drill::DrillController controller_;
};

}  // namespace window
