// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A damaged installation: each kind of bad picture file, as a prompt and as a mark.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QtEndian>
#include <algorithm>
#include <string>

#include "tests/window/window_fixture.h"

namespace window::testing {
namespace {

struct Fault {
    const char* name;
    // Damages the file at `path`, a good bitmap until then.
    void (*damage)(const QString& path);
};

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const Fault kFaults[] = {
    {"missing", [](const QString& path) { QFile::remove(path); }},
    {"zero bytes", [](const QString& path) { writeBytes(path, {}); }},
    {"truncated", [](const QString& path) { writeBytes(path, readBytes(path).left(60)); }},
    {"corrupt header",
     [](const QString& path) {
         QByteArray bytes = readBytes(path);
         bytes.replace(0, 2, "XX");
         bytes[14] = '\x07';  // no such header size
         writeBytes(path, bytes);
     }},
    {"header claiming 60000 x 60000",
     [](const QString& path) {
         QByteArray bytes = readBytes(path);
         qToLittleEndian<qint32>(60000, bytes.data() + 18);
         qToLittleEndian<qint32>(60000, bytes.data() + 22);
         writeBytes(path, bytes);
     }},
    {"a folder in its place",
     [](const QString& path) {
         QFile::remove(path);
         QDir().mkdir(path);
     }},
    {"not a bitmap at all",
     [](const QString& path) { writeBytes(path, "<html>not a picture</html>"); }},
};

class PictureFaultsTest : public MainWindowTest {};

TEST_F(PictureFaultsTest, BadPromptGivesAnEmptyPictureAndTheDrillGoesOn) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        pictures_ = std::make_unique<PictureFolder>();
        fault.damage(QDir(pictures_->path()).filePath(QStringLiteral("n1.bmp")));
        openOnPictures();
        draw_.drawRows({39, 1});  // n1, then a1

        ::testing::internal::CaptureStderr();
        startDrill(0);
        const std::string warnings = ::testing::internal::GetCapturedStderr();
        tick(timer1());
        EXPECT_TRUE(control<QLabel>("Image3")->pixmap().isNull());
        EXPECT_EQ(std::count(warnings.begin(), warnings.end(), '\n'), 1) << warnings;
        EXPECT_NE(warnings.find("n1.bmp"), std::string::npos) << warnings;

        press(Qt::Key_N);  // the key still scores
        EXPECT_EQ(window_->session().correctCount, 1);
        EXPECT_EQ(control<QLabel>("Image3")->pixmap().toImage().pixel(0, 0),
                  PictureFolder::colourOf(QStringLiteral("a1")));
        window_.reset();
    }
}

TEST_F(PictureFaultsTest, BadMarkEndsTheProgramWithAMessageNamingIt) {
    for (const Fault& fault : kFaults) {
        SCOPED_TRACE(fault.name);
        pictures_ = std::make_unique<PictureFolder>();
        fault.damage(QDir(pictures_->path()).filePath(QStringLiteral("incorrect.bmp")));
        window_ = std::make_unique<MainWindow>(clock_, draw_, "", QStringList{pictures_->path()});
        QString text;
        const ModalAnswer report([&](QWidget* box) {
            text = qobject_cast<QMessageBox*>(box)->text();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        window_->load();
        EXPECT_TRUE(report.answered());
        EXPECT_TRUE(window_->programEnded());
        EXPECT_FALSE(window_->isVisible());
        EXPECT_TRUE(text.contains(QStringLiteral("  incorrect.bmp"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("  correct.bmp"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pictures_->path())));
        TearDown();  // takes the pending end of the program before the next case
    }
}

}  // namespace
}  // namespace window::testing
