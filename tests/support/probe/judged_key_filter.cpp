// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/probe/judged_key_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <utility>

JudgedKeyFilter::JudgedKeyFilter(QObject* keyBox, AfterKey afterKey)
    : keyBox_(keyBox), afterKey_(std::move(afterKey)) {
    QCoreApplication::instance()->installEventFilter(this);
}

JudgedKeyFilter::~JudgedKeyFilter() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

bool JudgedKeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (delivering_ || watched != keyBox_ || event->type() != QEvent::KeyPress) return false;
    // Delivered from here, so that the moment after the key box has judged the key can be
    // seen; the flag lets this same event through on its way in.
    delivering_ = true;
    QCoreApplication::sendEvent(watched, event);
    delivering_ = false;
    afterKey_();
    return true;
}
