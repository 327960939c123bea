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
#include <cctype>
#include <ostream>
#include <string>

#include "tests/support/bitmap_file.h"
#include "tests/window/window_fixture.h"

namespace window::testing {
namespace {

struct Fault {
    const char* name;
    // Damages the file at `path`, a good bitmap until then.
    void (*damage)(const QString& path);

    friend void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }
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

// An 8 x 6 run-length picture whose rows are `rows` (bottom first) and then `tail`: one
// run of index 1 for a full row, closed by an end of line.
QByteArray runLengthPicture(int rows, const QByteArray& tail) {
    using test_support::bytesOf;
    QByteArray stream;
    for (int row = 0; row < rows; ++row) stream += bytesOf({8, 1, 0, 0});
    return test_support::bitmapFile({8, 6}, 8, test_support::kRunLength8, stream + tail);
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
    {"run-length stream cut short",
     [](const QString& path) { writeBytes(path, runLengthPicture(3, {})); }},
    // Checked from the offset, but where a reader after the palette would start.
    {"pixel offset inside the palette",
     [](const QString& path) {
         QByteArray stream = test_support::bytesOf({8, 1, 0, 0}).repeated(300);
         stream[stream.size() - 1] = 1;
         writeBytes(path, test_support::pixelsOverThePalette(test_support::bitmapFile(
                              {8, 300}, 8, test_support::kRunLength8, stream)));
     }},
    {"run-length run past the row end",
     [](const QString& path) {
         writeBytes(path, runLengthPicture(5, test_support::bytesOf({9, 1, 0, 1})));
     }},
    {"run-length delta past the image",
     [](const QString& path) {
         writeBytes(path, runLengthPicture(5, test_support::bytesOf({0, 2, 0, 6, 0, 1})));
     }},
};

class PictureFaultsTest : public MainWindowTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(PictureFaultsTest, BadPromptGivesAnEmptyPictureAndTheDrillGoesOn) {
    pictures_ = std::make_unique<PictureFolder>();
    GetParam().damage(QDir(pictures_->path()).filePath(QStringLiteral("n1.bmp")));
    openOnPictures();
    draw_.drawRows({39, 1});  // n1, then a1

    const WarningCatcher warnings;
    startDrill(0);
    tick(timer1());
    EXPECT_TRUE(control<QLabel>(names::kImage3)->pixmap().isNull());
    // One warning names the file.
    ASSERT_EQ(warnings.messages().size(), 1) << warnings.messages().join('\n').toStdString();
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("n1.bmp")));

    press(Qt::Key_N);  // the key still scores
    EXPECT_EQ(session().correctCount, 1);
    EXPECT_EQ(control<QLabel>(names::kImage3)->pixmap().toImage().pixel(0, 0),
              PictureFolder::colourOf(QStringLiteral("a1")));
}

TEST_P(PictureFaultsTest, BadMarkEndsTheProgramWithAMessageNamingIt) {
    pictures_ = std::make_unique<PictureFolder>();
    GetParam().damage(QDir(pictures_->path()).filePath(QStringLiteral("incorrect.bmp")));
    makeWindow();
    QString text;
    QMessageBox::Icon icon{};
    const ModalAnswer report([&](QWidget* box) {
        text = qobject_cast<QMessageBox*>(box)->text();
        icon = qobject_cast<QMessageBox*>(box)->icon();
        qobject_cast<QMessageBox*>(box)->accept();
    });
    window_->load();
    EXPECT_TRUE(report.answered());
    EXPECT_TRUE(window_->programEnded());
    EXPECT_FALSE(window_->isVisible());  // ended before the window shows
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(text.contains(QStringLiteral("  incorrect.bmp"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("  correct.bmp"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(pictures_->path())));
}

// A prompt drawn again and again warns once: the learner's terminal is not filled with
// the same line at every key.
TEST_F(MainWindowTest, MissingPromptWarnsOnceARun) {
    open({QStringLiteral("n1")});
    draw_.drawRows({39, 39, 39, 1});  // n1 three times, then a1

    const WarningCatcher warnings;
    startDrill(0);
    tick(timer1());
    press(Qt::Key_N);
    press(Qt::Key_N);
    EXPECT_EQ(session().correctCount, 2);
    ASSERT_EQ(warnings.messages().size(), 1) << warnings.messages().join('\n').toStdString();
    EXPECT_TRUE(warnings.messages().front().contains(QStringLiteral("n1.bmp")));
}

INSTANTIATE_TEST_SUITE_P(EachFault, PictureFaultsTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                             std::string name = info.param.name;
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](char c) {
                                     return !std::isalnum(static_cast<unsigned char>(c));
                                 },
                                 '_');
                             return name;
                         });

}  // namespace
}  // namespace window::testing
