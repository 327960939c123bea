// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <utility>

#include "layout/form1_names.h"
#include "layout/form1_texts.h"
#include "window/font_faces.h"
#include "window/form_label.h"
#include "window/input_method_off.h"
#include "window/keys/key_box.h"
#include "window/keys/key_route.h"
#include "window/picture_fit.h"
#include "window/picture_image.h"
#include "window/qt_background.h"
#include "window/qt_layout.h"

namespace window {
namespace {

using form::ControlId;
using form::ControlKind;

// The labels every tick of a drill writes.
constexpr std::array kLiveLabels{ControlId::Label1, ControlId::Label2, ControlId::Label3};

// The program's warnings: Qt's message handler writes them to standard error, and
// QT_LOGGING_RULES can silence them.
Q_LOGGING_CATEGORY(lcDrill, "cangjie-drill", QtWarningMsg)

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

Qt::Alignment alignmentOf(form::Align align) {
    switch (align) {
        case form::Align::Centre:
            return Qt::AlignHCenter;
        case form::Align::Right:
            return Qt::AlignRight;
        case form::Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

const char* faceName(form::Face face) {
    switch (face) {
        case form::Face::Kai:
            return kKaiFace;
        case form::Face::Banner:
            return kBannerFace;
        case form::Face::Ming:
        case form::Face::Toolkit:
            break;
    }
    return kMingFace;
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

}  // namespace

MainWindow::MainWindow(std::vector<std::filesystem::path> pictureFolders, QWidget* parent)
    : QWidget(parent), form_(*this, form::PictureFiles(std::move(pictureFolders))) {
    // Every control and box of the window inherits it.
    setFont(plainlyRendered(font()));
    setObjectName(QLatin1StringView(layout::names::kForm1));
    setWindowTitle(QString::fromUtf8(kCaption));
    // A fixed border: no resizing and no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(toQSize(form::kClientSize));
    buildControls();
    for (std::size_t i = 0; i < liveStrips_.size(); ++i)
        liveStrips_[i].place = toQRect(form::control(kLiveLabels[i]).rect);

    for (const form::TimerId id : {form::TimerId::Timer1, form::TimerId::Timer2}) {
        QTimer& t = timer(id);
        t.setParent(this);
        t.setObjectName(QLatin1StringView(id == form::TimerId::Timer1 ? layout::names::kTimer1
                                                                      : layout::names::kTimer2));
        t.setInterval(form::periodOf(id));
        // A coarse timer may fire up to 5 % late: a drill would run long, a mark stay on.
        t.setTimerType(Qt::PreciseTimer);
        connect(&t, &QTimer::timeout, this, [this, id] { timerFired(id); });
    }
}

void MainWindow::buildControls() {
    // In the table's order, which is the stacking order: each control lies in front of the
    // ones made before it in its container.
    for (const form::Control& control : form::kControls) {
        QWidget* const container = control.inFrame ? widget(ControlId::Frame2) : this;
        QWidget* const made = makeControl(control, container);
        made->setObjectName(QString::fromUtf8(control.name));
        made->setGeometry(toQRect(control.rect));
        if (control.font.face != form::Face::Toolkit)
            made->setFont(
                windowFont(faceName(control.font.face), control.font.points, control.font.bold));
        if (control.colour) {
            QPalette palette = made->palette();
            palette.setColor(
                QPalette::WindowText,
                QColor(control.colour->red, control.colour->green, control.colour->blue));
            made->setPalette(palette);
        }
        made->setVisible(control.visible);
        if (!control.accessibleName.empty())
            made->setAccessibleName(fromUtf8(control.accessibleName));
        if (!control.description.empty())
            made->setAccessibleDescription(fromUtf8(control.description));
        widgets_.at(static_cast<std::size_t>(control.id)) = made;
    }
    // The controls that take the focus are the ones keys go to.
    keyRoute_ =
        new KeyRoute(this, form_, [this](const QObject* object) -> std::optional<ControlId> {
            for (const ControlId id : form::kFocusOrder) {
                if (widget(id) == object) return id;
            }
            return std::nullopt;
        });
}

QWidget* MainWindow::makeControl(const form::Control& control, QWidget* container) {
    const QString text = fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::KeyBox:
            keyBox_ = new KeyBox(container);
            return keyBox_;
        case ControlKind::Picture: {
            auto* const box = new QLabel(container);
            box->setScaledContents(true);  // stretched to the box, proportions not kept
            return box;
        }
        case ControlKind::Label: {
            auto* const label = new FormLabel(control.lineStep, container);
            label->setText(text);
            label->setAlignment(alignmentOf(control.align) | Qt::AlignTop);
            // Its place never changes: a new text lays nothing out again.
            label->setFixedSize(control.rect.width, control.rect.height);
            return label;
        }
        case ControlKind::List:
            list_ = new QComboBox(container);
            for (const std::string_view item : form::kListItems) list_->addItem(fromUtf8(item));
            // A combo box selects its first item as soon as it has one; the list starts
            // unchosen.
            list_->setCurrentIndex(-1);
            return list_;
        case ControlKind::Button: {
            auto* const button = new QPushButton(text, container);
            connect(button, &QPushButton::clicked, this,
                    [this, id = control.id] { form_.clicked(id); });
            return button;
        }
        case ControlKind::Frame: {
            auto* const frame = new QGroupBox(text, container);
            // Opaque: it hides the key box behind it. Its labels show the frame's own panel.
            frame->setAutoFillBackground(true);
            frame->setFocusPolicy(Qt::NoFocus);
            return frame;
        }
    }
    return new QWidget(container);
}

void MainWindow::timerFired(form::TimerId id) { form_.timerFired(id); }

void MainWindow::setKeymapSource(KeymapCache::Source source) {
    keyRoute_->setKeymapSource(std::move(source));
}

void MainWindow::setText(ControlId control, std::string_view text) {
    const QString value = fromUtf8(text);
    if (control == ControlId::Text1) {
        keyBox_->setText(value);
    } else if (auto* const formLabel = dynamic_cast<FormLabel*>(widget(control))) {
        formLabel->showText(value);
    } else if (auto* const label = qobject_cast<QLabel*>(widget(control))) {
        label->setText(value);
    }
}

void MainWindow::setEnabled(ControlId control, bool enabled) {
    widget(control)->setEnabled(enabled);
}

void MainWindow::setVisible(ControlId control, bool visible) {
    widget(control)->setVisible(visible);
}

void MainWindow::setPicture(ControlId control, const bitmap::Picture* picture) {
    auto* const box = qobject_cast<QLabel*>(widget(control));
    if (box == nullptr) return;
    if (picture == nullptr) {
        box->setAttribute(Qt::WA_OpaquePaintEvent, false);
        box->clear();
        return;
    }
    const QImage fitted = fittedToBox(imageOf(*picture), box->size() * box->devicePixelRatio());
    // Stretched over its whole box, a picture without transparency hides what lies behind
    // it: a key's new prompt then paints no background under it.
    box->setAttribute(Qt::WA_OpaquePaintEvent, !fitted.hasAlphaChannel());
    box->setPixmap(QPixmap::fromImage(fitted));
}

void MainWindow::click(ControlId button) {
    if (auto* const push = qobject_cast<QPushButton*>(widget(button))) push->click();
}

int MainWindow::listIndex() const { return list_->currentIndex(); }

std::optional<ControlId> MainWindow::focused() const {
    const QWidget* const focus = QApplication::focusWidget();
    for (const form::Control& control : form::kControls) {
        if (widget(control.id) == focus) return control.id;
    }
    return std::nullopt;
}

void MainWindow::focus(ControlId control) {
    // A push button that loses the focus while the mouse holds it down forgets the press,
    // and the click never comes: Exit clicked during a drill would do nothing whenever a
    // tick fell between press and release. The tick after the release moves the focus.
    if (QGuiApplication::mouseButtons() != Qt::NoButton) return;
    widget(control)->setFocus(Qt::OtherFocusReason);
}

void MainWindow::closePopups() {
    if (QApplication::activePopupWidget() == nullptr) return;  // the usual tick: nothing open
    list_->hidePopup();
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

void MainWindow::startTimer(form::TimerId id) { timer(id).start(); }

void MainWindow::stopTimer(form::TimerId id) { timer(id).stop(); }

void MainWindow::runMessageBox(std::string_view text, drill::MessageStyle style,
                               std::string_view title) {
    QMessageBox box(iconFor(style), fromUtf8(title), fromUtf8(text), QMessageBox::NoButton, this);
    box.addButton(QString::fromUtf8(kOkText), QMessageBox::AcceptRole);
    // Plain text: the CR LF pairs break the lines and stay in the text the box holds.
    box.setTextFormat(Qt::PlainText);
    keepLinesWhole(box);
    box.exec();
}

std::string MainWindow::runInputBox(std::string_view prompt, std::string_view title) {
    QInputDialog box(this);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(fromUtf8(title));
    box.setLabelText(fromUtf8(prompt));
    box.setOkButtonText(QString::fromUtf8(kOkText));
    box.setCancelButtonText(QString::fromUtf8(kCancelText));
    box.setTextValue(QString());
    // The box asks for a number: an input method would make "." a punctuation candidate
    // and digits full-width ("12.5" arriving as "１２5"). With it off the keys type ASCII,
    // whatever the engine; a pasted full-width text still goes through the same reader.
    if (auto* const edit = box.findChild<QLineEdit*>()) {
        switchInputMethodOff(*edit);
        // The reader refuses a text this long, which the box may have cut.
        edit->setMaxLength(static_cast<int>(form::kInputBoxMaxLength));
    }
    // Cancel gives the empty text, like a box closed without an answer.
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

void MainWindow::warn(std::string_view line) { qCWarning(lcDrill).noquote() << fromUtf8(line); }

void MainWindow::end() {
    timer1_.stop();
    timer2_.stop();
    hide();
    // Leaves every running event loop, modal boxes included. Before the loop has started
    // this does nothing, and main() looks at programEnded() instead.
    QCoreApplication::exit(0);
}

void MainWindow::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    // A tick repaints part of a live label ten times a second: the background under those
    // labels is drawn once and copied. Anything else is repainted seldom (a key, a mark, an
    // expose) and draws the figures where it needs them; the whole background kept as a
    // picture would cost 3 MB at 1x.
    const QRect dirty = event->rect();
    for (BackgroundStrip& strip : liveStrips_) {
        if (!strip.place.contains(dirty)) continue;
        if (strip.pixmap.isNull() || strip.pixmap.devicePixelRatio() != devicePixelRatioF())
            strip.pixmap = drawnBackground(strip.place, devicePixelRatioF());
        painter.drawPixmap(strip.place.topLeft(), strip.pixmap);
        return;
    }
    paintBackground(painter);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close box ends the program at once, like Exit.
    form_.closeRequested();
    event->accept();
}

}  // namespace window
