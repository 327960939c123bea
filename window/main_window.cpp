// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "drill/duration_list.h"
#include "drill/mark_pictures.h"
#include "drill/number_rules.h"
#include "drill/texts.h"
#include "layout/form1_layout.h"
#include "layout/form1_names.h"
#include "layout/form1_texts.h"
#include "window/font_faces.h"
#include "window/form1_background.h"
#include "window/input_method_off.h"
#include "window/keys/key_box.h"
#include "window/keys/key_hold.h"
#include "window/picture_files.h"
#include "window/picture_fit.h"
#include "window/push_button.h"
#include "window/qt_layout.h"
#include "window/tight_label.h"

namespace window {
namespace {

namespace names = layout::names;

// The program's warnings: Qt's message handler writes them to standard error, and
// QT_LOGGING_RULES can silence them.
Q_LOGGING_CATEGORY(lcDrill, "cangjie-drill", QtWarningMsg)

constexpr int kClockIntervalMs = 100;
constexpr int kMarkIntervalMs = 1000;

constexpr double kCounterPoints = 18;  // "新細明體" 18 pt bold
constexpr double kHintPoints = 14.25;  // "標楷體" 14.25 pt bold
constexpr double kBannerPoints = 48;   // "王漢宗特明體繁" 48 pt

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QMessageBox::Icon iconFor(drill::MessageStyle style) {
    switch (style) {
        case drill::MessageStyle::Critical:
            return QMessageBox::Critical;
        case drill::MessageStyle::Warning:
            return QMessageBox::Warning;
        case drill::MessageStyle::Information:
            return QMessageBox::Information;
        case drill::MessageStyle::Plain:
            break;
    }
    return QMessageBox::NoIcon;
}

// Enabling a running timer leaves its period alone. Restarted by every key, Timer2 would
// never fire while the keys come faster than one a second, and a mark once shown would stay
// for good; this way a mark goes at the end of the period it was shown in, within a second.
void setTimerEnabled(QTimer& timer, bool enabled) {
    if (!enabled) {
        timer.stop();
    } else if (!timer.isActive()) {
        timer.start();
    }
}

// The texts of the boxes bring their own line breaks. A message box wraps any line wider
// than about 500 pixels on top of them, which would put the information line's last word
// alone on a second line: each line is given the width it takes.
void keepLinesWhole(QMessageBox& box) {
    auto* const label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (label == nullptr) return;
    box.ensurePolished();
    const bool wrap = label->wordWrap();
    label->setWordWrap(false);
    const int oneLineWidth = label->sizeHint().width();
    label->setWordWrap(wrap);
    label->setMinimumWidth(oneLineWidth);
}

// A label's box in device pixels.
QSize devicePixels(const QLabel& box) { return box.size() * box.devicePixelRatio(); }

// A picture fitted to the label's box in device pixels, ready to show.
QPixmap fittedPixmap(QImage picture, const QLabel& box) {
    return QPixmap::fromImage(fittedToBox(std::move(picture), devicePixels(box)));
}

}  // namespace

MainWindow::MainWindow(QStringList pictureFolders, QWidget* parent)
    : QWidget(parent), pictureFolders_(std::move(pictureFolders)) {
    // Every control and box of the window inherits it.
    setFont(plainlyRendered(font()));
    setObjectName(QLatin1StringView(names::kForm1));
    setWindowTitle(QString::fromUtf8(kCaption));
    // A fixed border: no resizing and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(toQSize(layout::kClientSize));
    buildControls();

    timer1_.setParent(this);
    timer1_.setObjectName(QLatin1StringView(names::kTimer1));
    timer1_.setInterval(kClockIntervalMs);
    timer1_.setTimerType(Qt::PreciseTimer);
    connect(&timer1_, &QTimer::timeout, this, [this] {
        // From the first tick on, the key box has the keyboard (the tick gives it the focus)
        // and judges the keys.
        keyHold_->release();
        route(&MainWindow::clockTick);
    });

    timer2_.setParent(this);
    timer2_.setObjectName(QLatin1StringView(names::kTimer2));
    timer2_.setInterval(kMarkIntervalMs);
    // A coarse timer may fire up to 5 % late, and a mark would stay on screen longer than
    // its second.
    timer2_.setTimerType(Qt::PreciseTimer);
    connect(&timer2_, &QTimer::timeout, this, [this] { route(&MainWindow::markTimerTick); });
}

void MainWindow::buildControls() {
    const QFont counterFont = windowFont(kMingFace, kCounterPoints, true);
    // The key box first, so that the frame made later lies in front of it and hides it.
    addKeyBox();
    addPictureBoxes();
    const QString durationHint = addBannerAndHints();
    addDurationList(durationHint);
    addButtons(counterFont);
    addCounters(counterFont);
    addResultsFrame(counterFont);
    setStackingAndFocusOrder();
}

void MainWindow::addKeyBox() {
    text1_ = new KeyBox(this);
    // Straight on to the window's own signal: a key passes through nothing of the window
    // on its way to the drill. Once the program has ended the box says nothing more.
    connect(text1_, &KeyBox::keyDown, this, &MainWindow::keyBoxKeyDown);
    text1_->setObjectName(QLatin1StringView(names::kText1));
    text1_->setGeometry(toQRect(layout::kText1));
    text1_->setAccessibleName(QString::fromUtf8(kKeyBoxName));
}

void MainWindow::addPictureBoxes() {
    image3_ = addPictureBox(names::kImage3, layout::kImage3);
    // The incorrect mark before the correct one: when both show, the correct mark is seen.
    image2_ = addPictureBox(names::kImage2, layout::kMark);
    image1_ = addPictureBox(names::kImage1, layout::kMark);
}

QString MainWindow::addBannerAndHints() {
    const QFont hintFont = windowFont(kKaiFace, kHintPoints, true);
    const QFont bannerFont = windowFont(kBannerFace, kBannerPoints, false);
    // Made in this order, which is their stacking order; a braced list is evaluated in order.
    const std::array banner{
        addLabel(this, names::kLabel8_2, kBannerTitle, layout::kBannerTitle, Qt::AlignHCenter,
                 bannerFont),
        addLabel(this, names::kLabel8_0, kBannerName, layout::kBannerName, Qt::AlignLeft,
                 bannerFont),
        setUpLabel(new TightLabel(QString::fromUtf8(kCreditLine), this), names::kLabel8_1,
                   layout::kCredit, Qt::AlignRight, bannerFont),
        addLabel(this, names::kLabel9_1, kEscHint, layout::kEscHint, Qt::AlignRight, hintFont),
        addLabel(this, names::kLabel9_0, kDurationHint, layout::kDurationHint, Qt::AlignLeft,
                 hintFont),
    };
    // The banner and hint labels are set to black; the others keep the default text colour.
    for (QLabel* const label : banner) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(palette);
    }
    return banner.back()->text();
}

void MainWindow::addDurationList(const QString& accessibleName) {
    combo1_ = new QComboBox(this);
    combo1_->setObjectName(QLatin1StringView(names::kCombo1));
    combo1_->setGeometry(toQRect(layout::kCombo1));
    combo1_->setEditable(false);
    for (const drill::DurationItem& item : drill::kDurationItems)
        combo1_->addItem(fromUtf8(item.label));
    // A combo box selects its first item as soon as it has one; the list starts unchosen.
    combo1_->setCurrentIndex(-1);
    combo1_->setAccessibleName(accessibleName);
}

void MainWindow::addButtons(const QFont& font) {
    keyHold_ = new KeyHold(this);
    command1_ = addButton(names::kCommand1, kStartText, layout::kCommand1, font);
    connect(command1_, &QPushButton::clicked, this, [this] {
        route(&MainWindow::startClick);
        // Start has just disabled itself, and the focus has moved on to Exit until the first
        // tick hands it to the key box. A second Enter or Space in that tenth of a second
        // (a double press) would click Exit and end the drill: keys wait for the first tick.
        if (timer1_.isActive()) keyHold_->hold();
    });
    command2_ = addButton(names::kCommand2, kExitText, layout::kCommand2, font);
    connect(command2_, &QPushButton::clicked, this, [this] { route(&MainWindow::exitClick); });
}

void MainWindow::addCounters(const QFont& font) {
    labels_[0] =
        addLabel(this, names::kLabel1, kLiveLabelText, layout::kLabel1, Qt::AlignLeft, font);
    labels_[1] =
        addLabel(this, names::kLabel2, kLiveLabelText, layout::kLabel2, Qt::AlignLeft, font);
    labels_[2] =
        addLabel(this, names::kLabel3, kLiveLabelText, layout::kLabel3, Qt::AlignLeft, font);
}

void MainWindow::addResultsFrame(const QFont& font) {
    frame2_ = new QGroupBox(QString::fromUtf8(kResultsTitle), this);
    frame2_->setObjectName(QLatin1StringView(names::kFrame2));
    frame2_->setGeometry(toQRect(layout::kFrame2));
    frame2_->setAutoFillBackground(true);  // opaque: it hides the key box behind it
    frame2_->setFocusPolicy(Qt::NoFocus);
    // The frame is opaque and hides what lies behind it; its labels show the frame's own
    // panel. Filled with the window colour they would stand out as four lighter boxes, since
    // the style draws a group box's panel a shade darker than a window.
    labels_[3] = addLabel(frame2_, names::kLabel4, drill::kResultCorrectCaption, layout::kLabel4,
                          Qt::AlignLeft, font);
    labels_[4] = addLabel(frame2_, names::kLabel5, drill::kResultWrongCaption, layout::kLabel5,
                          Qt::AlignLeft, font);
    labels_[5] = addLabel(frame2_, names::kLabel6, drill::kResultSpeedCaption, layout::kLabel6,
                          Qt::AlignLeft, font);
    labels_[6] = addLabel(frame2_, names::kLabel7, drill::kResultTimeCaption, layout::kLabel7,
                          Qt::AlignLeft, font);
}

void MainWindow::setStackingAndFocusOrder() {
    text1_->stackUnder(frame2_);
    image1_->raise();

    setTabOrder(command1_, command2_);
    setTabOrder(command2_, combo1_);
    setTabOrder(combo1_, text1_);
    // Start has the focus when the window opens, so Space or Enter starts a drill at once.
    command1_->setFocus(Qt::OtherFocusReason);
}

QLabel* MainWindow::addLabel(QWidget* parent, const char* name, std::string_view text,
                             layout::Rect rect, Qt::Alignment alignment, const QFont& font) {
    return setUpLabel(new QLabel(fromUtf8(text), parent), name, rect, alignment, font);
}

QLabel* MainWindow::setUpLabel(QLabel* label, const char* name, layout::Rect rect,
                               Qt::Alignment alignment, const QFont& font) {
    label->setObjectName(QString::fromUtf8(name));
    label->setGeometry(toQRect(rect));
    label->setFont(font);
    label->setTextFormat(Qt::PlainText);
    // Text starts at the top, wraps at blanks and between Chinese characters, and what does
    // not fit the fixed rectangle is cut off.
    label->setAlignment(alignment | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

QPushButton* MainWindow::addButton(const char* name, const char* text, layout::Rect rect,
                                   const QFont& font) {
    auto* const button = new PushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(toQRect(rect));
    button->setFont(font);
    return button;
}

QLabel* MainWindow::addPictureBox(const char* name, layout::Rect rect) {
    auto* const box = new QLabel(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setGeometry(toQRect(rect));
    box->setScaledContents(true);  // stretched to the box, proportions not kept
    return box;
}

template <typename Signal, typename... Args>
void MainWindow::route(Signal signal, Args... args) {
    if (!ended_) emit(this->*signal)(args...);
}

void MainWindow::load() { route(&MainWindow::windowLoad); }

int MainWindow::comboListIndex() const { return combo1_->currentIndex(); }

void MainWindow::setStartEnabled(bool enabled) { command1_->setEnabled(enabled); }

void MainWindow::focusKeyBox() {
    // A modal box keeps the keyboard: the platform may not have activated it yet when a
    // tick comes, and focusing the key box then would take the keyboard back from it.
    // The first tick after the box closes gives the key box the focus.
    if (QApplication::activeModalWidget() != nullptr) return;
    // An open popup (Combo1's list, a context menu) grabs the keyboard whoever has the
    // focus: the letters would move through the list while the clock runs.
    closePopups();
    text1_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closePopups() {
    if (QApplication::activePopupWidget() == nullptr) return;  // the usual tick: nothing open
    combo1_->hidePopup();
    // Any other popup of this window, the innermost first. One that does not close (it
    // refuses, or is not ours) ends the loop.
    while (QWidget* const popup = QApplication::activePopupWidget()) {
        const QWidget* owner = popup->parentWidget();
        while (owner != nullptr && owner != this) owner = owner->parentWidget();
        if (owner == nullptr) break;
        popup->close();
        if (QApplication::activePopupWidget() == popup) break;
    }
}

void MainWindow::setKeyBoxText(std::string_view text) { text1_->setText(fromUtf8(text)); }

void MainWindow::setLabelText(drill::Label label, std::string_view text) {
    const auto index = static_cast<std::size_t>(label) - 1;
    labels_.at(index)->setText(fromUtf8(text));
}

bool MainWindow::isClockTimerEnabled() const { return timer1_.isActive(); }

void MainWindow::setClockTimerEnabled(bool enabled) {
    setTimerEnabled(timer1_, enabled);
    // While the clock runs the key box keeps Tab as a drill key.
    text1_->setKeepsTab(timer1_.isActive());
}

void MainWindow::setMarkTimerEnabled(bool enabled) { setTimerEnabled(timer2_, enabled); }

void MainWindow::setCorrectMarkVisible(bool visible) { image1_->setVisible(visible); }

void MainWindow::setWrongMarkVisible(bool visible) { image2_->setVisible(visible); }

std::optional<std::string> MainWindow::loadMarkPictures() {
    std::vector<std::string> missing;
    for (const auto& [box, name] : {std::pair{image1_, drill::kCorrectMarkPicture},
                                    std::pair{image2_, drill::kIncorrectMarkPicture}}) {
        if (auto picture = loadPicture(pictureFolders_, fromUtf8(name), devicePixels(*box))) {
            box->setPixmap(fittedPixmap(std::move(*picture), *box));
        } else {
            missing.push_back(std::string(name) + ".bmp");
        }
    }
    if (missing.empty()) return std::nullopt;
    std::vector<std::string> folders;
    for (const QString& folder : pictureFolders_)
        folders.push_back(QDir::toNativeSeparators(folder).toStdString());
    return drill::MissingMarksMessage(missing, folders);
}

void MainWindow::showPromptPicture(std::string_view pictureName) {
    const QString name = fromUtf8(pictureName);
    // The old prompt goes before the new one is read: a key then holds one picture buffer
    // (decoded, fitted in place and shown), not two. Nothing is painted in between.
    image3_->clear();
    if (auto picture = loadPicture(pictureFolders_, name, devicePixels(*image3_))) {
        image3_->setPixmap(fittedPixmap(std::move(*picture), *image3_));
        return;
    }
    // The drill goes on with an empty picture: the key still scores. Said once a run, not
    // at every key that brings the picture back.
    if (warnedPictures_.contains(name)) return;
    warnedPictures_.insert(name);
    qCWarning(lcDrill).noquote() << "picture" << name + QStringLiteral(".bmp")
                                 << "is missing or unreadable in"
                                 << pictureFolders_.join(QStringLiteral(" and "));
}

void MainWindow::showMessageBox(std::string_view text, drill::MessageStyle style,
                                std::string_view title) {
    QMessageBox box(iconFor(style), fromUtf8(title), fromUtf8(text), QMessageBox::Ok, this);
    // Plain text: the CR LF pairs break the lines and stay in the text the box holds.
    box.setTextFormat(Qt::PlainText);
    keepLinesWhole(box);
    box.exec();
}

std::string MainWindow::showInputBox(std::string_view prompt, std::string_view title) {
    QInputDialog box(this);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(fromUtf8(title));
    box.setLabelText(fromUtf8(prompt));
    box.setTextValue(QString());
    // The box asks for a number: an input method would make "." a punctuation candidate
    // and digits full-width ("12.5" arriving as "１２5"). With it off the keys type ASCII,
    // whatever the engine; a pasted full-width text still goes through the same reader.
    if (auto* const edit = box.findChild<QLineEdit*>()) {
        switchInputMethodOff(*edit);
        // The reader refuses a text this long, which the box may have cut.
        edit->setMaxLength(static_cast<int>(drill::kTypedTextMaxLength));
    }
    // Cancel gives the empty text, like a box closed without an answer.
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

void MainWindow::endProgram() {
    if (ended_) return;
    ended_ = true;
    keyHold_->release();
    timer1_.stop();
    text1_->setKeepsTab(false);
    text1_->blockSignals(true);
    timer2_.stop();
    hide();
    // Leaves every running event loop, modal boxes included. Before the loop has started
    // this does nothing, and main() looks at programEnded() instead.
    QCoreApplication::exit(0);
}

void MainWindow::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    paintBackground(painter);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program at once, like Exit.
    endProgram();
    event->accept();
}

}  // namespace window
