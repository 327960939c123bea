// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Key to picture, in process on the offscreen platform: a correct key through the key box
// (judge, draw, read and decode the bitmap, set the picture) and one paint of the stretched
// prompt, against the floor of reading, decoding and painting a prompt-sized 8-bit bitmap
// with QImage alone.
#include <benchmark/benchmark.h>
#include <filesystem>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "bitmap/bitmap_writer.h"
#include "drill/drill_clock.h"
#include "drill/drill_controller.h"
#include "drill/mark_pictures.h"
#include "drill/prompt_table.h"
#include "drill/random_source.h"
#include "layout/form1_layout.h"
#include "layout/form1_names.h"
#include "tests/support/pictures/qt_picture_files.h"
#include "window/font_faces.h"
#include "window/main_window.h"
#include "window/qt_layout.h"

namespace {

// Long enough for the first tick on a machine busy with other work; a drill that does not
// start within it fails the figure.
constexpr int kFirstTickWait = 10'000;  // ms

constexpr QSize kPromptBox = window::toQSize(layout::kImage3.size());

std::vector<std::filesystem::path> pathsOf(const QStringList& folders) {
    std::vector<std::filesystem::path> paths;
    for (const QString& folder : folders) paths.emplace_back(folder.toStdU16String());
    return paths;
}

// The clock of the drills the keys are timed in: the time of day runs, so that each key
// still draws a prompt of its own, but the drill's length never passes. However long a busy
// machine takes over the runs, no drill reaches its time-over box, a modal box nobody would
// close.
class StillDrillClock final : public drill::DrillClock {
public:
    double timeOfDay() const override { return wall_.timeOfDay(); }
    std::chrono::nanoseconds monotonicTime() const override { return {}; }

private:
    drill::SystemClock wall_;
};

// A drill running in a shown window, for as long as the benchmark binary runs.
struct RunningDrill {
    drill::TimeSeededRandom random;
    window::MainWindow window;
    drill::DrillController controller;
    QWidget* keyBox = nullptr;
    QLabel* prompt = nullptr;
    bool ticked = false;      // the drill's clock has ticked: the window takes keys
    QElapsedTimer startedAt;  // from just before Start was clicked

    // With a typed duration, the drill is "自訂…" and that answer.
    RunningDrill(const drill::DrillClock& clock, const QStringList& pictureFolders,
                 const QString& typedSeconds = {})
        : window(pathsOf(pictureFolders)), controller(window.form(), clock, random, "bench") {
        window.form().connect(controller);
        window.load();
        window.show();
        QApplication::processEvents();
        keyBox = window.findChild<QWidget*>(QLatin1StringView(layout::names::kText1));
        prompt = window.findChild<QLabel*>(QLatin1StringView(layout::names::kImage3));
        auto* const start =
            window.findChild<QPushButton*>(QLatin1StringView(layout::names::kCommand1));
        auto* const timer1 = window.findChild<QTimer*>(QLatin1StringView(layout::names::kTimer1));
        if (keyBox == nullptr || prompt == nullptr || start == nullptr || timer1 == nullptr) return;
        // From Start to the first tick the window drops every key: wait for the tick. The
        // window's own handler runs first, as it was connected first.
        QEventLoop loop;
        QObject::connect(timer1, &QTimer::timeout, &loop, [this, &loop] {
            ticked = true;
            loop.quit();
        });
        QTimer::singleShot(kFirstTickWait, &loop, &QEventLoop::quit);
        if (!typedSeconds.isEmpty()) {
            auto* const list =
                window.findChild<QComboBox*>(QLatin1StringView(layout::names::kCombo1));
            if (list == nullptr) return;
            list->setCurrentIndex(6);
            // The input box is modal: answered from inside its own loop.
            QTimer::singleShot(0, &window, [typedSeconds] {
                auto* const box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
                if (box == nullptr) return;
                box->setTextValue(typedSeconds);
                box->accept();
            });
        }
        startedAt.start();
        start->click();
        loop.exec();
    }

    // The key the drill waits for, as the key box receives it.
    void pressExpectedKey() {
        const int code = controller.session().expectedKey;  // 'A' to 'Y'
        const QChar letter(code + ('a' - 'A'));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (code - 'A'), Qt::NoModifier,
                        QString(letter));
        QApplication::sendEvent(keyBox, &press);
    }
};

void correctKeyToPicture(benchmark::State& state, RunningDrill& drill) {
    if (!drill.ticked || !drill.window.isVisible()) {
        state.SkipWithError("the drill did not start: no tick within 10 s");
        return;
    }
    std::int64_t correctBefore = drill.controller.session().correctCount;
    for (auto _ : state) {
        drill.pressExpectedKey();
        drill.prompt->repaint();
    }
    const auto correct = drill.controller.session().correctCount - correctBefore;
    if (correct != static_cast<std::int64_t>(state.iterations())) {
        state.SkipWithError("a key was not judged correct");
    }
    // Let the queued repaints of the marks and labels happen outside the timing.
    QApplication::processEvents();
}

// The parts of the path above, to see where the time goes.
void readDecodePrompt(benchmark::State& state) {
    const QStringList folders = test_support::pictureFolders();
    for (auto _ : state) {
        auto image = test_support::loadPicture(folders, QStringLiteral("n1"));
        benchmark::DoNotOptimize(image);
    }
}

void keyWithoutPaint(benchmark::State& state, RunningDrill& drill) {
    for (auto _ : state) drill.pressExpectedKey();
    QApplication::processEvents();
}

// A new prompt as a key brings it (read, decode, fit to the box, set), without the judging.
void showPrompt(benchmark::State& state, RunningDrill& drill) {
    for (auto _ : state) drill.window.form().showPromptPicture("n1");
}

// One paint of the prompt box as it stands.
void paintPrompt(benchmark::State& state, RunningDrill& drill) {
    for (auto _ : state) drill.prompt->repaint();
}

// A picture folder where every prompt is one large picture; the marks are the shipped ones.
class LargePictures {
public:
    // The largest picture the loader takes: as many pixels as fit Qt's image allocation
    // limit at the 4 bytes a pixel it is shown in, square, stored `bitsPerPixel` deep: 32
    // uncompressed, the most bytes to read, or 8 run-length encoded, few.
    static LargePictures largest(int bitsPerPixel) {
        const int side = static_cast<int>(std::sqrt(double(test_support::maxPicturePixels())));
        return LargePictures(
            side, side, bitsPerPixel == 8 ? runLengthStripes(side) : colourRamps(side, side, 32));
    }
    // A large scan or photo as a learner might drop in: 5000 x 3400, uncompressed, 8 bits a
    // pixel with a palette (17 MB) or 24 (51 MB).
    static LargePictures scan(int bitsPerPixel) {
        constexpr int kWidth = 5000, kHeight = 3400;
        return LargePictures(kWidth, kHeight,
                             bitsPerPixel == 8 ? greyRamps(kWidth, kHeight)
                                               : colourRamps(kWidth, kHeight, bitsPerPixel));
    }

    // The size of the picture; empty when the folder could not be made.
    QSize size() const { return size_; }
    QStringList folders() const { return {dir_->path()}; }

private:
    LargePictures(int width, int height, const std::vector<std::uint8_t>& file)
        : dir_(std::make_unique<QTemporaryDir>()) {
        if (!dir_->isValid() || file.empty()) return;
        const QString picture = dir_->filePath(QStringLiteral("large.bmp"));
        QFile out(picture);
        if (!out.open(QIODevice::WriteOnly) ||
            out.write(reinterpret_cast<const char*>(file.data()), qsizetype(file.size())) !=
                qsizetype(file.size()))
            return;
        out.close();
        const QDir shipped(test_support::pictureFolders().front());
        for (const auto& mark : {drill::kCorrectMarkPicture, drill::kIncorrectMarkPicture}) {
            const QString name =
                QString::fromLatin1(mark.data(), qsizetype(mark.size())) + QStringLiteral(".bmp");
            if (!QFile::link(shipped.absoluteFilePath(name), dir_->filePath(name))) return;
        }
        // Every prompt the same file under its own name: the loader keeps nothing from one key
        // to the next, so it reads and decodes it afresh each time.
        for (int number = 1; number <= drill::PromptTable::kSize; ++number) {
            const drill::PromptEntry& entry = drill::PromptTable::at(number);
            const QString name =
                QString::fromLatin1(entry.pictureName.data(), qsizetype(entry.pictureName.size()));
            if (!QFile::link(picture, dir_->filePath(name + QStringLiteral(".bmp")))) return;
        }
        size_ = QSize(width, height);
    }

    // Line art at its largest: black and white stripes 16 rows high, a few runs a row.
    static std::vector<std::uint8_t> runLengthStripes(int side) {
        std::vector<std::uint8_t> indices(std::size_t(side) * std::size_t(side));
        for (int y = 0; y < side; ++y)
            std::fill_n(indices.begin() + std::ptrdiff_t(y) * side, side, y / 16 % 2 * 255);
        return bitmap::writeRunLength8Bitmap(indices, side, side, std::size_t(side), greys(), 3780)
            .value_or(std::vector<std::uint8_t>());
    }
    // Grey ramps, 8 bits a pixel, uncompressed.
    static std::vector<std::uint8_t> greyRamps(int width, int height) {
        const std::size_t stride = (std::size_t(width) + 3) / 4 * 4;
        std::vector<std::uint8_t> pixels(stride * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[std::size_t(y) * stride + std::size_t(x)] = std::uint8_t(x + y);
        return bitmap::writeBitmap({width, height, 8}, greys(), pixels);
    }
    // A photo: every pixel its own colour, uncompressed, 24 or 32 bits a pixel.
    static std::vector<std::uint8_t> colourRamps(int width, int height, int bitsPerPixel) {
        const std::size_t bytes = std::size_t(bitsPerPixel) / 8;
        const std::size_t stride = (std::size_t(width) * bytes + 3) / 4 * 4;
        std::vector<std::uint8_t> pixels(stride * std::size_t(height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                std::uint8_t* const p =
                    pixels.data() + std::size_t(y) * stride + std::size_t(x) * bytes;
                p[0] = std::uint8_t(x);
                p[1] = std::uint8_t(y);
                p[2] = 128;
            }
        return bitmap::writeBitmap({width, height, bitsPerPixel}, {}, pixels);
    }
    static std::vector<bitmap::Argb> greys() {
        std::vector<bitmap::Argb> palette;
        for (int i = 0; i < 256; ++i) palette.push_back(qRgb(255 - i, 255 - i, 255 - i));
        return palette;
    }

    std::unique_ptr<QTemporaryDir> dir_;
    QSize size_;
};

void largeKeyToPicture(benchmark::State& state, const LargePictures& pictures) {
    if (pictures.size().isEmpty()) {
        state.SkipWithError("no folder of large pictures");
        return;
    }
    const StillDrillClock clock;
    RunningDrill drill(clock, pictures.folders());
    correctKeyToPicture(state, drill);
    if (drill.prompt->pixmap().isNull()) state.SkipWithError("the large picture was not shown");
    // A label, not a counter: the CSV reporter aborts when a counter is missing from some
    // runs, and the interleaved runs put these beside the ones without it.
    state.SetLabel(std::to_string(pictures.size().width()) + " x " +
                   std::to_string(pictures.size().height()));
}

// A typed 10 s drill, from Start to its time-over box, with a correct key every half
// second: its length on the wall clock, whatever the pictures cost.
void drillLength(benchmark::State& state, const LargePictures* pictures) {
    if (pictures != nullptr && pictures->size().isEmpty()) {
        state.SkipWithError("no folder of large pictures");
        return;
    }
    // This one measures the real length: the clock runs, and the loop below closes the box.
    const drill::SystemClock clock;
    for (auto _ : state) {
        RunningDrill drill(
            clock, pictures != nullptr ? pictures->folders() : test_support::pictureFolders(),
            QStringLiteral("10"));
        if (!drill.ticked) {
            state.SkipWithError("the drill did not start: no tick within 10 s");
            return;
        }
        QElapsedTimer sinceStart = drill.startedAt;
        bool over = false;
        QEventLoop loop;
        QTimer keys;
        QObject::connect(&keys, &QTimer::timeout, &loop, [&] {
            if (!drill.window.form().isClockTimerEnabled()) return;
            drill.pressExpectedKey();
        });
        // The time-over box is modal: it is seen (and closed) from inside its own loop.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (auto* const box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (!over) state.SetIterationTime(double(sinceStart.nsecsElapsed()) / 1e9);
                over = true;
                box->accept();
                loop.quit();
            }
        });
        keys.start(500);
        watch.start(1);
        QTimer::singleShot(120'000, &loop, &QEventLoop::quit);
        loop.exec();
        if (!over) {
            state.SkipWithError("no time-over box within 120 s");
            return;
        }
        if (drill.window.findChild<QLabel*>(QLatin1StringView(layout::names::kLabel7))->text() !=
            QStringLiteral("使用時間：10 秒"))
            state.SkipWithError("the results do not use 10 s");
    }
}

// The floor: an 8-bit palette bitmap of the prompt's size, read, decoded and painted.
class FloorBitmap {
public:
    FloorBitmap() {
        // A real prompt, brought to the box's size and to 8 bits with a palette.
        const auto source =
            test_support::loadPicture(test_support::pictureFolders(), QStringLiteral("n1"));
        if (!source || !dir_.isValid()) return;
        const QImage small =
            source->scaled(kPromptBox, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                .convertToFormat(QImage::Format_Indexed8);
        path_ = dir_.filePath(QStringLiteral("floor.bmp"));
        if (!small.save(path_, "BMP")) path_.clear();
    }
    const QString& path() const { return path_; }
    // Bits per pixel in the file's header, to be sure the floor is what it claims.
    int bitsPerPixel() const {
        QFile file(path_);
        if (!file.open(QIODevice::ReadOnly)) return 0;
        const QByteArray header = file.read(30);
        return header.size() == 30 ? static_cast<unsigned char>(header[28]) : 0;
    }

private:
    QTemporaryDir dir_;
    QString path_;
};

void floorReadDecodePaint(benchmark::State& state, const FloorBitmap& floor) {
    if (floor.path().isEmpty() || floor.bitsPerPixel() != 8) {
        state.SkipWithError("no 8-bit floor bitmap");
        return;
    }
    // Painted into the same kind of surface as the window's backing store.
    QImage surface(kPromptBox, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        const QImage image(floor.path(), "BMP");
        QPainter painter(&surface);
        painter.drawImage(QPoint(0, 0), image);
    }
    benchmark::DoNotOptimize(surface.constBits());
}

}  // namespace

int main(int argc, char** argv) {
    // In process, without a display: the offscreen platform unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    window::registerFontSubstitutes();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;

    const StillDrillClock clock;
    RunningDrill drill(clock, test_support::pictureFolders());
    const FloorBitmap floor;
    const auto timed = [](benchmark::internal::Benchmark* b) {
        // Real time is the figure; CPU time counts every thread, the floor's conversion
        // runs partly on Qt's thread pool.
        b->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();
    };
    timed(benchmark::RegisterBenchmark(
        "key_to_picture/ours", [&drill](benchmark::State& s) { correctKeyToPicture(s, drill); }));
    timed(benchmark::RegisterBenchmark(
        "key_to_picture/floor", [&floor](benchmark::State& s) { floorReadDecodePaint(s, floor); }));
    // What a key costs at its worst, each prompt the largest picture the loader takes, and
    // with large scans: read afresh, decoded and painted at every key.
    const LargePictures largest32 = LargePictures::largest(32);
    const LargePictures largest8 = LargePictures::largest(8);
    const LargePictures scan8 = LargePictures::scan(8);
    const LargePictures scan24 = LargePictures::scan(24);
    for (const auto& [name, pictures] :
         {std::pair{"key_to_picture/largest_32_bit", &largest32},
          std::pair{"key_to_picture/largest_run_length_8", &largest8},
          std::pair{"key_to_picture/scan_8_bit", &scan8},
          std::pair{"key_to_picture/scan_24_bit", &scan24}}) {
        // A copy to capture: clang 14 captures no structured binding.
        const LargePictures* const set = pictures;
        timed(benchmark::RegisterBenchmark(name, [set](benchmark::State& s) {
                  largeKeyToPicture(s, *set);
              })->Iterations(5));
    }
    // The drill's real length, 10 s chosen, with the shipped pictures (its floor) and with
    // the 24-bit scans; one drill a run, asked for with BENCH_DRILL_LENGTH=1 (bench/run's
    // repetitions of it would take minutes).
    if (qEnvironmentVariableIsSet("BENCH_DRILL_LENGTH")) {
        for (const auto& [name, pictures] :
             {std::pair{"drill_length/shipped", static_cast<const LargePictures*>(nullptr)},
              std::pair{"drill_length/scan_24_bit", &scan24}}) {
            const LargePictures* const set = pictures;
            benchmark::RegisterBenchmark(name, [set](benchmark::State& s) { drillLength(s, set); })
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
    timed(benchmark::RegisterBenchmark("part/read_decode_prompt", readDecodePrompt));
    timed(benchmark::RegisterBenchmark(
        "part/key_without_paint", [&drill](benchmark::State& s) { keyWithoutPaint(s, drill); }));
    timed(benchmark::RegisterBenchmark("part/show_prompt",
                                       [&drill](benchmark::State& s) { showPrompt(s, drill); }));
    timed(benchmark::RegisterBenchmark("part/paint_prompt",
                                       [&drill](benchmark::State& s) { paintPrompt(s, drill); }));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return EXIT_SUCCESS;
}
