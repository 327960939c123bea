// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bench driver's side of the X server: top-level windows as they are mapped, input
// focus, real key and button events through XTest, and fast grabs of a window's pixels.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>

using Clock = std::chrono::steady_clock;

struct MappedWindow {
    Window id = 0;
    std::string title;
    Clock::time_point at;
};

class XSession {
public:
    // Opens $DISPLAY and listens for windows mapped on the root; throws when it cannot.
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // Forgets every event so far, so that the next wait sees only new windows.
    void drain();
    // Waits until a top-level window (not a popup) is mapped, until the deadline; a title
    // given must match. While waiting, idle() is called at least every few milliseconds.
    std::optional<MappedWindow> waitForMap(Clock::time_point deadline,
                                           const std::string& title = {},
                                           const std::function<void()>& idle = {});
    // Looks at the events that came so far for a matching map, without waiting.
    std::optional<MappedWindow> pollForMap(const std::string& title = {});

    void focus(Window window);
    // A key by its keysym, pressed or released, sent at once.
    void key(KeySym keysym, bool press);
    void tap(KeySym keysym);
    // A button click at a point of a window.
    void click(Window window, int x, int y);
    void flush();
    void sync();

    // Grabs a rectangle of a window into the session's shared memory; false on failure.
    bool grab(Window window, int x, int y, int width, int height);
    // The last grab's pixels.
    const char* pixels() const;
    std::size_t pixelBytes() const;

private:
    std::string titleOf(Window window);
    std::optional<MappedWindow> handle(XEvent& event, const std::string& title);
    void releaseShm();

    Display* display_ = nullptr;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
};
