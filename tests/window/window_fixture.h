// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A main window on the offscreen platform, with its own picture folder, a still clock and a
// scripted draw (the drill tests' fakes), plus the helpers the window tests share: keys, ticks and
// modal answers.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <memory>

#include "drill/drill_controller.h"
#include "layout/form1_names.h"
#include "tests/support/fakes/scripted_sources.h"
#include "window/main_window.h"

namespace window::testing {

namespace names = layout::names;

// A folder holding the two marks and every prompt picture, each a small bitmap of its own
// colour, less the names given.
class PictureFolder {
public:
    explicit PictureFolder(const QStringList& leftOut = {});
    QString path() const { return dir_.path(); }
    // The colour the picture of that name is filled with.
    static QRgb colourOf(const QString& name);

private:
    QTemporaryDir dir_;
};

// Answers the next modal box that opens, from inside its event loop.
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(QWidget* box)> answer);
    bool answered() const { return answered_; }

private:
    std::function<void(QWidget*)> answer_;
    QTimer poll_;
    bool answered_ = false;
};

// Collects the program's warnings (its logging category) while it lives, instead of
// letting them reach standard error.
class WarningCatcher {
public:
    WarningCatcher();
    ~WarningCatcher();
    WarningCatcher(const WarningCatcher&) = delete;
    WarningCatcher& operator=(const WarningCatcher&) = delete;
    const QStringList& messages() const { return messages_; }

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QStringList messages_;
    QtMessageHandler previous_;
};

class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds, loads and shows the window, and waits until it has the keyboard.
    void open(const QStringList& leftOutPictures = {});
    // The same on the picture folder already in pictures_.
    void openOnPictures();
    // Builds the window on the picture folder already in pictures_, with its controller,
    // and neither loads nor shows it.
    void makeWindow();

    template <typename T>
    T* control(const char* name) const {
        T* const found = window_->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QTimer& timer1() const { return *control<QTimer>(names::kTimer1); }
    QTimer& timer2() const { return *control<QTimer>(names::kTimer2); }

    // A key pressed and released through the window, reaching whatever has the focus.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // One period of a running timer, delivered as the event loop would; a period of Timer1
    // moves the clock on by one tick.
    void tick(QTimer& timer);
    // Starts a drill of the list item `index` with the Start button.
    void startDrill(int index = 0);
    const drill::DrillSession& session() const { return controller_->session(); }
    std::int16_t expectedKey() const { return session().expectedKey; }

    drill::testing::ScriptedClock clock_;
    drill::testing::ScriptedRandom draw_;
    std::unique_ptr<PictureFolder> pictures_;
    std::unique_ptr<MainWindow> window_;
    std::unique_ptr<drill::DrillController> controller_;
};

}  // namespace window::testing
