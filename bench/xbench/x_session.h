// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The bench driver's side of the X server: top-level windows as they are mapped and drawn
// into, input focus, real key and button events through XTest, and fast grabs of a
// window's pixels.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    // When the window's first frame was complete: the last drawing into it since `since`
    // (its map) that was followed by `still` without any, waiting at most until the
    // deadline. Nothing when nothing was drawn, or the window never stayed still that long
    // (it animates). Every top-level window created after this session opened is watched
    // from its creation, before it can draw; maps that come meanwhile are passed over.
    // drawn() is called as soon as each drawing into the window is read.
    std::optional<Clock::time_point> waitForStill(Window window, Clock::time_point since,
                                                  Clock::duration still, Clock::time_point deadline,
                                                  const std::function<void()>& drawn);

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
    std::optional<Clock::time_point> lastDrawn(Window window, Clock::time_point since) const;
    void releaseShm();

    Display* display_ = nullptr;
    XShmSegmentInfo shm_{};
    XImage* image_ = nullptr;
    int damageEventBase_ = 0;
    struct Drawn {
        Window window;
        Clock::time_point at;
    };
    std::vector<Drawn> drawn_;  // since the last drain()
};
