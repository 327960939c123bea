// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Writes the window's background, as the window paints it, to a JPEG. Run at build time.
#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "window/form1_background.h"

namespace {

constexpr int kJpegQuality = 88;

}  // namespace

int main(int argc, char** argv) {
    const QCoreApplication app(argc, argv);  // for the image format plugins
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT.jpg\n", argv[0]);
        return 2;
    }
    QImage image(window::kBackgroundSize, QImage::Format_RGB32);
    QPainter painter(&image);
    window::paintBackground(painter);
    painter.end();

    if (!image.save(QString::fromLocal8Bit(argv[1]), "JPEG", kJpegQuality)) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
