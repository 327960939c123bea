// SPDX-FileCopyrightText: 2026 The Cangjie Drill developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The Wayland keymap as a compositor hands it over, sound or hostile: a fake compositor
// (libwayland-server, run in a thread of the test) offers a seat with a keyboard and sends
// each row's keymap event, a descriptor and a size, to the program's own reader.
#include "window/keys/wayland_keymap.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>
#include <wayland-server.h>
#include <xkbcommon/xkbcommon.h>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <utility>

#include "tests/window/compiled_keymap.h"

namespace window::testing {
namespace {

// What the compositor sends with the keymap event: a descriptor (given away) and a size.
struct KeymapEvent {
    int fd = -1;
    std::uint32_t size = 0;
};

// A compositor with one seat, whose keyboards come with the keymap `makeEvent` gives, on a
// socket pair: the client end is handed to the program as WAYLAND_SOCKET, which
// wl_display_connect takes before any named socket.
class FakeCompositor {
public:
    explicit FakeCompositor(std::function<KeymapEvent()> makeEvent)
        : makeEvent_(std::move(makeEvent)), display_(wl_display_create()) {
        wl_global_create(display_, &wl_seat_interface, 5, this, bindSeat);
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return;
        wl_client_create(display_, ends[0]);
        setenv("WAYLAND_SOCKET", std::to_string(ends[1]).c_str(), 1);
        // The client end must survive into wl_display_connect: it takes it and closes it.
        fcntl(ends[1], F_SETFD, 0);
        thread_ = std::thread([this] {
            wl_event_loop* const loop = wl_display_get_event_loop(display_);
            while (!stop_) {
                wl_event_loop_dispatch(loop, 20);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~FakeCompositor() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        unsetenv("WAYLAND_SOCKET");
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    FakeCompositor(const FakeCompositor&) = delete;
    FakeCompositor& operator=(const FakeCompositor&) = delete;

    int keymapsSent() const { return keymapsSent_; }

private:
    static void bindSeat(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        wl_resource* const seat =
            wl_resource_create(client, &wl_seat_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(seat, &kSeat, data, nullptr);
        wl_seat_send_capabilities(seat, WL_SEAT_CAPABILITY_KEYBOARD);
    }
    static void getKeyboard(wl_client* client, wl_resource* seat, std::uint32_t id) {
        auto* const self = static_cast<FakeCompositor*>(wl_resource_get_user_data(seat));
        wl_resource* const keyboard =
            wl_resource_create(client, &wl_keyboard_interface, wl_resource_get_version(seat), id);
        wl_resource_set_implementation(keyboard, &kKeyboard, nullptr, nullptr);
        const KeymapEvent event = self->makeEvent_();
        // The event carries a duplicate of the descriptor.
        wl_keyboard_send_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, event.fd, event.size);
        close(event.fd);
        ++self->keymapsSent_;
    }
    static void destroy(wl_client*, wl_resource* resource) { wl_resource_destroy(resource); }
    static void getNothing(wl_client*, wl_resource*, std::uint32_t) {}

    static constexpr struct wl_seat_interface kSeat {
        getNothing, getKeyboard, getNothing, destroy
    };
    static constexpr struct wl_keyboard_interface kKeyboard { destroy };

    std::function<KeymapEvent()> makeEvent_;
    wl_display* display_;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::atomic<int> keymapsSent_ = 0;
};

enum class Content {
    TextAndNul,       // the keymap's text and its NUL, as compositors send it
    WholePagesNoNul,  // the text padded with blanks to whole pages, no NUL anywhere
    Nothing,          // an empty file
    Pipe,             // not a file at all: a pipe
};
enum class Announced {
    FileSize,
    OneMore,      // the NUL counted in the size but never written
    OnePageMore,  // a size beyond the file's last page
    Zero,
};

struct KeymapRow {
    const char* name;
    Content content;
    Announced announced;
    bool read;  // the keymap is read; otherwise refused, as where no keymap is offered
};

void PrintTo(const KeymapRow& row, std::ostream* out) { *out << row.name; }

const KeymapRow kKeymapRows[] = {
    {"sound", Content::TextAndNul, Announced::FileSize, true},
    // The text is read as far as the size goes, which is within the file.
    {"no_nul_within_the_size", Content::WholePagesNoNul, Announced::FileSize, true},
    {"larger_than_the_file", Content::WholePagesNoNul, Announced::OnePageMore, false},
    {"no_nul_at_the_end", Content::WholePagesNoNul, Announced::OneMore, false},
    {"an_empty_file", Content::Nothing, Announced::OnePageMore, false},
    {"zero_size", Content::TextAndNul, Announced::Zero, false},
    {"a_pipe", Content::Pipe, Announced::OnePageMore, false},
};

// A descriptor holding `bytes`, as a compositor makes it: a file in memory.
int fileHolding(const std::string& bytes) {
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    EXPECT_GE(fd, 0);
    EXPECT_EQ(write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    return fd;
}

KeymapEvent eventFor(const KeymapRow& row, const std::string& text) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    std::string bytes;
    switch (row.content) {
        case Content::TextAndNul:
            bytes = text + '\0';
            break;
        case Content::WholePagesNoNul:
            bytes = text;
            bytes.resize((text.size() / page + 1) * page, ' ');
            break;
        case Content::Nothing:
        case Content::Pipe:
            break;
    }
    std::uint32_t size = static_cast<std::uint32_t>(bytes.size());
    switch (row.announced) {
        case Announced::FileSize:
            break;
        case Announced::OneMore:
            size += 1;
            break;
        case Announced::OnePageMore:
            size += static_cast<std::uint32_t>(page);
            break;
        case Announced::Zero:
            size = 0;
            break;
    }
    if (row.content != Content::Pipe) return {fileHolding(bytes), size};
    int ends[2];
    EXPECT_EQ(pipe2(ends, O_CLOEXEC), 0);
    close(ends[1]);
    return {ends[0], size};
}

class WaylandKeymapTest : public ::testing::TestWithParam<KeymapRow> {};

TEST_P(WaylandKeymapTest, ReadsASoundKeymapAndRefusesOneThatDoesNotFitItsFile) {
    const std::string text = compiledKeymapText("us");
    ASSERT_FALSE(text.empty());
    const FakeCompositor compositor([&] { return eventFor(GetParam(), text); });
    WaylandKeymap keymap;
    const std::optional<KeymapLetters> read = keymap.read();
    // The program really asked the fake compositor, and had its keymap event.
    ASSERT_EQ(compositor.keymapsSent(), 1);
    EXPECT_EQ(read.has_value(), GetParam().read);
    if (read) {
        EXPECT_TRUE(keymapHas(*read, XKB_KEY_a, 30 + 8));  // US A on the A key
    }
}

INSTANTIATE_TEST_SUITE_P(Compositors, WaylandKeymapTest, ::testing::ValuesIn(kKeymapRows),
                         [](const ::testing::TestParamInfo<KeymapRow>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace window::testing
