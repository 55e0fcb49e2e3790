// Another program's window found by its title through the window manager's client list, on a
// private X server that the test starts, with the test itself standing in for the manager.
#include <gtest/gtest.h>

#ifdef TILLORA_HAVE_XCB

#include <xcb/xcb.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/x11_windows.h"

namespace {

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

class X11WindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (access("/usr/bin/Xvfb", X_OK) != 0) GTEST_SKIP() << "no Xvfb";
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        // The child only calls what is safe after a fork before it becomes the server.
        const std::string fd = std::to_string(ready[1]);
        Server = fork();
        ASSERT_GE(Server, 0);
        if (Server == 0) {
            close(ready[0]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(ready[1]);
        // The server writes its display number and then a line end, each on its own: the pipe
        // stays open until the test ends, since a server whose second write fails stops.
        Ready = ready[0];
        std::string number;
        char c = 0;
        while (read(Ready, &c, 1) == 1 && c != '\n') number += c;
        ASSERT_FALSE(number.empty()) << "the X server did not start";
        const char* old = std::getenv("DISPLAY");
        if (old) OldDisplay = old;
        HadDisplay = old != nullptr;
        setenv("DISPLAY", (":" + number).c_str(), 1);
        // The server may take a moment to accept after it names its display.
        for (int k = 0; k < 100; ++k) {
            Manager = xcb_connect(nullptr, nullptr);
            if (!xcb_connection_has_error(Manager)) break;
            xcb_disconnect(Manager);
            Manager = nullptr;
            usleep(10000);
        }
        ASSERT_NE(Manager, nullptr) << "the X server does not accept on " << std::getenv("DISPLAY");
        Root = xcb_setup_roots_iterator(xcb_get_setup(Manager)).data->root;
        // A window manager's atoms exist from its start.
        for (const char* name : {"_NET_CLIENT_LIST", "_NET_WM_NAME", "UTF8_STRING", "_NET_ACTIVE_WINDOW"}) Atom(Manager, name);
    }
    void TearDown() override {
        if (Manager) xcb_disconnect(Manager);
        if (Server > 0) {
            kill(Server, SIGTERM);
            waitpid(Server, nullptr, 0);
        }
        if (Ready >= 0) close(Ready);
        if (HadDisplay) setenv("DISPLAY", OldDisplay.c_str(), 1);
        else unsetenv("DISPLAY");
    }
    // A client window with the title, listed by the "manager" on the root window.
    xcb_window_t AddClient(const std::string& title) {
        const xcb_window_t window = xcb_generate_id(Manager);
        xcb_create_window(Manager, XCB_COPY_FROM_PARENT, window, Root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_change_property(Manager, XCB_PROP_MODE_REPLACE, window, Atom(Manager, "_NET_WM_NAME"),
                            Atom(Manager, "UTF8_STRING"), 8, static_cast<uint32_t>(title.size()), title.data());
        xcb_change_property(Manager, XCB_PROP_MODE_APPEND, Root, Atom(Manager, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW, 32, 1,
                            &window);
        Sync();
        return window;
    }
    // The window the last activation request named; 0 when none came.
    xcb_window_t ActivationAsked() {
        xcb_flush(Manager);
        Sync();
        xcb_window_t asked = 0;
        while (xcb_generic_event_t* event = xcb_poll_for_event(Manager)) {
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE) {
                auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
                if (message->type == Atom(Manager, "_NET_ACTIVE_WINDOW")) asked = message->window;
            }
            std::free(event);
        }
        return asked;
    }
    void Sync() { std::free(xcb_get_input_focus_reply(Manager, xcb_get_input_focus(Manager), nullptr)); }

    pid_t Server = -1;
    int Ready = -1;
    xcb_connection_t* Manager = nullptr;
    xcb_window_t Root = 0;
    std::string OldDisplay;
    bool HadDisplay = false;
};

TEST_F(X11WindowsTest, TheManagerIsAskedToRaiseOnlyTheWindowWithTheExactTitle) {
    // The "manager" takes the requests that clients send to the root window.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
    xcb_change_window_attributes(Manager, Root, XCB_CW_EVENT_MASK, &mask);
    AddClient("Calculator - extra");
    const xcb_window_t calculator = AddClient("Calculator");
    EXPECT_FALSE(RaiseX11ClientTitled("Calc"));
    EXPECT_EQ(ActivationAsked(), 0u);
    EXPECT_TRUE(RaiseX11ClientTitled("Calculator"));
    // The request reaches the server before the call returns; give it a moment to come back.
    for (int k = 0; k < 50; ++k) {
        if (const xcb_window_t asked = ActivationAsked()) {
            EXPECT_EQ(asked, calculator);
            return;
        }
        usleep(10000);
    }
    ADD_FAILURE() << "no activation request came on " << std::getenv("DISPLAY");
}

TEST_F(X11WindowsTest, WithoutADisplayNothingIsFound) {
    unsetenv("DISPLAY");
    EXPECT_FALSE(RaiseX11ClientTitled("Calculator"));
}

}  // namespace

#endif
