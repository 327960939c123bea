// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Form1, the program's only window: its controls and timers, their events signalled for the
// drill controller.
#pragma once

#include <QSet>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <string>
#include <string_view>

#include <cstdint>

#include "drill/drill_window.h"
#include "layout/geometry.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace window {

class KeyBox;
class KeyHold;

class MainWindow final : public QWidget, public drill::DrillWindow {
    Q_OBJECT

public:
    // pictureFolders: where the marks and prompts are read from, searched in order.
    explicit MainWindow(QStringList pictureFolders, QWidget* parent = nullptr);

    // Window load: asks for the marks. Call once, with the controller connected, before
    // show(); afterwards programEnded() says whether the window gave up (the marks could not
    // be read).
    void load();
    // True once the program was ended (Exit, the close box, or a failed load). No event is
    // signalled after that.
    bool programEnded() const { return ended_; }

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

signals:
    // The window's events, for the drill controller's handlers of the same names.
    void windowLoad();
    void startClick();
    void exitClick();
    void keyBoxKeyDown(std::int16_t keyCode, std::int16_t shift);
    void clockTick();
    void markTimerTick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void addKeyBox();
    void addPictureBoxes();
    // Returns the duration hint, which also names the duration list for screen readers.
    QString addBannerAndHints();
    void addDurationList(const QString& accessibleName);
    void addButtons(const QFont& font);
    void addCounters(const QFont& font);
    void addResultsFrame(const QFont& font);
    void setStackingAndFocusOrder();
    QLabel* addLabel(QWidget* parent, const char* name, std::string_view text, layout::Rect rect,
                     Qt::Alignment alignment, const QFont& font);
    QLabel* setUpLabel(QLabel* label, const char* name, layout::Rect rect, Qt::Alignment alignment,
                       const QFont& font);
    QPushButton* addButton(const char* name, const char* text, layout::Rect rect,
                           const QFont& font);
    QLabel* addPictureBox(const char* name, layout::Rect rect);
    // Closes the list of Combo1 and any other popup of this window that is open.
    void closePopups();
    // Signals an event unless the program has ended.
    template <typename Signal, typename... Args>
    void route(Signal signal, Args... args);

    QStringList pictureFolders_;
    // The prompt pictures already warned of as missing or unreadable: one line each a run.
    QSet<QString> warnedPictures_;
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
};

}  // namespace window
