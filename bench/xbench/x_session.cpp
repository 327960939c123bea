// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/xbench/x_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kIdleEveryMs = 2;

// A window may be gone, or be input-only, by the time its damage object is asked for: such
// an error only means that window is not watched. Any other error goes to Xlib's handler.
int damageMajorOpcode = -1;
XErrorHandler xlibHandler = nullptr;

int ignoreDamageErrors(Display* display, XErrorEvent* error) {
    // Every error from a DAMAGE request is swallowed, whichever minor request raised it; errors
    // from any other request go to the handler that was installed before this one.
    if (error->request_code == damageMajorOpcode) return 0;
    return xlibHandler != nullptr ? xlibHandler(display, error) : 0;
}

}  // namespace

// Fails early, throwing, when XTest is missing, since key(), tap() and click() send every input
// through it.
XSession::XSession() : display_(XOpenDisplay(nullptr)) {
    if (display_ == nullptr) throw std::runtime_error("cannot open the X display");
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        throw std::runtime_error("the X server has no XTest");
    }
    int damageError = 0;
    int damageFirstEvent = 0;
    // Two queries are needed: the first gives the event base that handle() uses to recognise
    // damage events, and the second gives the major opcode that ignoreDamageErrors compares
    // against.
    if (!XDamageQueryExtension(display_, &damageEventBase_, &damageError) ||
        !XQueryExtension(display_, "DAMAGE", &damageMajorOpcode, &damageFirstEvent, &damageError)) {
        throw std::runtime_error("the X server has no DAMAGE");
    }
    // The error handler is process-wide, so the handler it replaces is kept to pass the other
    // errors on to.
    xlibHandler = XSetErrorHandler(ignoreDamageErrors);
    // Selecting SubstructureNotify on the root reports CreateNotify and MapNotify for the root's
    // children only, so handle() sees top-level windows and not their subwindows.
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

// The shared segment is released while the display is still open, because XShmDetach needs the
// connection.
XSession::~XSession() {
    releaseShm();
    XCloseDisplay(display_);
}

void XSession::drain() {
    // Syncing first pulls in the events caused by requests already sent, so they are discarded too
    // rather than turning up in the next wait.
    XSync(display_, False);
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
    }
    drawn_.clear();
}

std::string XSession::titleOf(Window window) {
    // _NET_WM_NAME in UTF-8 first, the old WM_NAME otherwise.
    const Atom netName = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::string title;
    if (XGetWindowProperty(display_, window, netName, 0, 1024, False, utf8, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr) {
        title.assign(reinterpret_cast<const char*>(data), count);
        XFree(data);
    }
    // An absent, empty or differently typed _NET_WM_NAME leaves the title empty, which falls back
    // to WM_NAME.
    if (title.empty()) {
        char* name = nullptr;
        if (XFetchName(display_, window, &name) && name != nullptr) {
            title = name;
            XFree(name);
        }
    }
    return title;
}

std::optional<MappedWindow> XSession::handle(XEvent& event, const std::string& title) {
    if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        // Watched from before the program can draw into it; the server drops the damage
        // object with the window.
        XDamageCreate(display_, event.xcreatewindow.window, XDamageReportRawRectangles);
        // Flushed at once so the damage object exists before the window's program can draw into
        // it.
        XFlush(display_);
        return std::nullopt;
    }
    if (event.type == damageEventBase_ + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        // Timestamped when the client reads the event, not when the server saw the drawing, so any
        // delay in reading is counted.
        drawn_.push_back({damage.drawable, Clock::now()});
        return std::nullopt;
    }
    if (event.type != MapNotify || event.xmap.override_redirect) return std::nullopt;
    const auto at = Clock::now();
    MappedWindow mapped{event.xmap.window, titleOf(event.xmap.window), at};
    // An empty title matches any window; a map with another title is still consumed and is gone
    // for later waits.
    if (!title.empty() && mapped.title != title) return std::nullopt;
    return mapped;
}

std::optional<MappedWindow> XSession::pollForMap(const std::string& title) {
    // Never blocks: damage and create events read on the way are recorded even when no map
    // matches.
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (auto mapped = handle(event, title)) return mapped;
    }
    return std::nullopt;
}

std::optional<MappedWindow> XSession::waitForMap(Clock::time_point deadline,
                                                 const std::string& title,
                                                 const std::function<void()>& idle) {
    for (;;) {
        if (auto mapped = pollForMap(title)) return mapped;
        const auto now = Clock::now();
        if (now >= deadline) return std::nullopt;
        // The extra millisecond keeps truncation from giving a zero timeout, which would spin; for
        // example, 0.4 ms left truncates to 0 and becomes 1.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now).count() + 1;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1,
             idle ? std::min<int>(kIdleEveryMs, static_cast<int>(left)) : static_cast<int>(left));
        // idle() runs after every poll, whether or not events arrived.
        if (idle) idle();
    }
}

std::optional<Clock::time_point> XSession::lastDrawn(Window window, Clock::time_point since) const {
    std::optional<Clock::time_point> last;
    for (const Drawn& d : drawn_) {
        // drawn_ is appended in reading order, so the last match is the latest drawing at or after
        // `since`.
        if (d.window == window && d.at >= since) last = d.at;
    }
    return last;
}

std::optional<Clock::time_point> XSession::waitForStill(Window window, Clock::time_point since,
                                                        Clock::duration still,
                                                        Clock::time_point deadline,
                                                        const std::function<void()>& drawn) {
    std::optional<Clock::time_point> seen;
    for (;;) {
        // Syncing makes the server finish every request sent so far, so drawing already done is
        // queued before lastDrawn looks.
        XSync(display_, False);
        pollForMap("\x01");  // reads every event that came; no window has that title
        const auto last = lastDrawn(window, since);
        // drawn() fires once per change in the latest drawing time, so several drawings read in
        // one pass give one call.
        if (last != seen) {
            seen = last;
            drawn();
        }
        const auto now = Clock::now();
        // For example, with still at 200 ms, a last drawing at 1000 ms and now at 1250 ms, 1000 ms
        // is returned.
        if (last && now - *last >= still) return last;
        if (now >= deadline) return std::nullopt;
        // Sleeps until the window would count as still; with nothing drawn yet, it waits a whole
        // `still` before looking again.
        const auto until = std::min(deadline, last ? *last + still : now + still);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - now).count() + 1;
        pollfd fd{ConnectionNumber(display_), POLLIN, 0};
        poll(&fd, 1, static_cast<int>(left));
    }
}

void XSession::focus(Window window) {
    XSetInputFocus(display_, window, RevertToParent, CurrentTime);
    // Synced so the focus is in effect before any key that follows.
    XSync(display_, False);
}

void XSession::key(KeySym keysym, bool press) {
    // Not flushed here; tap() flushes, and callers of key() alone must flush or sync themselves.
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press ? True : False,
                      CurrentTime);
}

void XSession::tap(KeySym keysym) {
    key(keysym, true);
    key(keysym, false);
    XFlush(display_);
}

void XSession::click(Window window, int x, int y) {
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    // XTest motion on screen -1 takes root coordinates, hence the translation from window-relative
    // ones.
    XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                          &child);
    XTestFakeMotionEvent(display_, -1, rootX, rootY, CurrentTime);
    XTestFakeButtonEvent(display_, 1, True, CurrentTime);
    XTestFakeButtonEvent(display_, 1, False, CurrentTime);
    XFlush(display_);
}

void XSession::flush() { XFlush(display_); }

void XSession::sync() { XSync(display_, False); }

void XSession::releaseShm() {
    // The null check makes repeated calls harmless and covers sessions that never grabbed.
    if (image_ == nullptr) return;
    XShmDetach(display_, &shm_);
    XDestroyImage(image_);
    shmdt(shm_.shmaddr);
    shmctl(shm_.shmid, IPC_RMID, nullptr);
    image_ = nullptr;
}

bool XSession::grab(Window window, int x, int y, int width, int height) {
    // The segment is reused while the size is unchanged and rebuilt only when it changes.
    if (image_ == nullptr || image_->width != width || image_->height != height) {
        releaseShm();
        const int screen = DefaultScreen(display_);
        image_ =
            XShmCreateImage(display_, DefaultVisual(display_, screen),
                            static_cast<unsigned>(DefaultDepth(display_, screen)), ZPixmap, nullptr,
                            &shm_, static_cast<unsigned>(width), static_cast<unsigned>(height));
        if (image_ == nullptr) return false;
        shm_.shmid = shmget(
            IPC_PRIVATE,
            static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height),
            IPC_CREAT | 0600);
        shm_.shmaddr = image_->data = static_cast<char*>(shmat(shm_.shmid, nullptr, 0));
        shm_.readOnly = False;
        XShmAttach(display_, &shm_);
        // Synced so the server has attached the segment before XShmGetImage reads into it.
        XSync(display_, False);
    }
    return XShmGetImage(display_, window, image_, x, y, AllPlanes) != 0;
}

const char* XSession::pixels() const { return image_ != nullptr ? image_->data : nullptr; }

std::size_t XSession::pixelBytes() const {
    // bytes_per_line includes row padding, so the count can exceed width × bytes per pixel ×
    // height.
    return image_ != nullptr ? static_cast<std::size_t>(image_->bytes_per_line) *
                                   static_cast<std::size_t>(image_->height)
                             : 0;
}
