// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_icon.h"

#include <QDir>
#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace app {

QIcon windowIcon() {
    // Whatever sizes app/CMakeLists.txt compiled in: each PNG brings its own size.
    const QDir folder(QStringLiteral(":/window-icon"));
    QIcon icon;
    for (const QString& name : folder.entryList(QDir::Files)) {
        QImageReader reader(folder.filePath(name), "png");
        // Straight to the PNG reader built into Qt. Left to guess (as QIcon::addFile does),
        // QImageReader loads every image plug-in, the SVG one with its library among them,
        // and start-up pays for it.
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImageReader(&reader));
    }
    return icon;
}

}  // namespace app
