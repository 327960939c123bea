// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/window/window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include "drill/mark_pictures.h"
#include "tests/support/prompt_entries.h"

namespace window::testing {

// Gathers the names of both mark pictures and every prompt entry's picture, then saves each name
// not in `leftOut` as an 8 x 6 bitmap filled with its own colour; a name listed twice is saved
// again over the same file.
PictureFolder::PictureFolder(const QStringList& leftOut) {
    QStringList names;
    for (const std::string_view mark : {drill::kCorrectMarkPicture, drill::kIncorrectMarkPicture})
        names << QString::fromUtf8(mark.data(), static_cast<qsizetype>(mark.size()));
    for (const auto& entry : drill::testing::allPromptEntries()) {
        names << QString::fromUtf8(entry.pictureName.data(),
                                   static_cast<qsizetype>(entry.pictureName.size()));
    }
    for (const QString& name : names) {
        if (leftOut.contains(name)) continue;
        QImage image(8, 6, QImage::Format_RGB32);
        image.fill(colourOf(name));
        EXPECT_TRUE(image.save(dir_.filePath(name + QStringLiteral(".bmp")), "BMP"))
            << name.toStdString();
    }
}

// Takes the low three bytes of the name's hash as red, green and blue: a hash of 0x00123456 gives
// red 0x56, green 0x34 and blue 0x12. The same name gives the same colour within one run, so tests
// can compare a shown pixel with it; different names may still share a colour.
QRgb PictureFolder::colourOf(const QString& name) {
    const auto hash = static_cast<unsigned>(qHash(name));
    return qRgb(static_cast<int>(hash & 0xff), static_cast<int>((hash >> 8) & 0xff),
                static_cast<int>((hash >> 16) & 0xff));
}

ModalAnswer::ModalAnswer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    // A modal box runs its own nested event loop, and that loop still fires this timer, so the
    // answer is given from inside the box's loop.
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
        QWidget* const box = QApplication::activeModalWidget();
        if (box == nullptr || !box->isVisible()) return;
        // Stopping here means only the first visible modal box is answered.
        poll_.stop();
        answered_ = true;
        // The answer may close and delete the box; the guard then turns null, so the check below
        // does not touch a dead widget.
        const QPointer<QWidget> guard(box);
        answer_(box);
        // An answer cut short by a failed assertion must not leave the test waiting forever.
        if (guard && guard->isVisible()) {
            ADD_FAILURE() << "the modal box was left open";
            guard->close();
        }
    });
    poll_.start();
}

namespace {
// The handler is a plain function pointer with no user data, so it finds its catcher here; only
// one catcher collects at a time.
WarningCatcher* activeCatcher = nullptr;
}

// The handler that was in place is kept, both to pass other messages on and to be restored on
// destruction.
WarningCatcher::WarningCatcher() : previous_(qInstallMessageHandler(&WarningCatcher::handle)) {
    activeCatcher = this;
}

WarningCatcher::~WarningCatcher() {
    qInstallMessageHandler(previous_);
    activeCatcher = nullptr;
}

void WarningCatcher::handle(QtMsgType type, const QMessageLogContext& context,
                            const QString& text) {
    // Only warnings of the program's own logging category are collected; every other message goes
    // on to the previous handler.
    if (activeCatcher != nullptr && type == QtWarningMsg && context.category != nullptr &&
        QByteArrayView(context.category) == "cangjie-drill") {
        activeCatcher->messages_.append(text);
        return;
    }
    if (activeCatcher != nullptr && activeCatcher->previous_ != nullptr) {
        activeCatcher->previous_(type, context, text);
    }
}

void MainWindowTest::SetUp() {}

void MainWindowTest::TearDown() {
    // Ending the program outside the main loop leaves Qt's quit request pending, and every
    // later modal box would return at once: let the main loop run once to take it.
    if (window_ && window_->programEnded()) {
        // The quit is queued before `exec` starts, so `exec` takes the pending quit request and
        // returns at once.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
    // The window first: it signals nothing once gone, and the controller speaks to it.
    window_.reset();
    controller_.reset();
    pictures_.reset();
}

void MainWindowTest::open(const QStringList& leftOutPictures) {
    pictures_ = std::make_unique<PictureFolder>(leftOutPictures);
    openOnPictures();
}

void MainWindowTest::openOnPictures() {
    makeWindow();
    // The tests deliver every tick themselves: real periods must not add any.
    timer1().setInterval(24 * 3600 * 1000);
    timer2().setInterval(24 * 3600 * 1000);
    window_->load();
    ASSERT_FALSE(window_->programEnded());
    window_->show();
    window_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
}

void MainWindowTest::makeWindow() {
    window_ = std::make_unique<MainWindow>(
        std::vector<std::filesystem::path>{pictures_->path().toStdU16String()});
    controller_ = std::make_unique<drill::DrillController>(window_->form(), clock_, draw_,
                                                           "2024/01/02 03:04:05");
    window_->form().connect(*controller_);
}

void MainWindowTest::press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(window_->windowHandle(), key, modifiers);
}

void MainWindowTest::tick(QTimer& timer) {
    ASSERT_TRUE(timer.isActive()) << timer.objectName().toStdString();
    // Only Timer1 moves the clock on; a tick of Timer2 leaves the time where it is.
    if (&timer == &timer1()) clock_.monotonic += drill::kTick;
    // A timer event with the timer's own id, sent directly, makes the timer emit its timeout at
    // once, as the event loop would.
    QTimerEvent event(timer.timerId());
    QCoreApplication::sendEvent(&timer, &event);
}

void MainWindowTest::startDrill(int index) {
    control<QComboBox>(names::kCombo1)->setCurrentIndex(index);
    control<QPushButton>(names::kCommand1)->click();
    // Timer1 running is the sign that the drill actually started.
    ASSERT_TRUE(timer1().isActive());
}

}  // namespace window::testing
