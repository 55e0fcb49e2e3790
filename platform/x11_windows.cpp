/*
 * Finds a window by its exact title among those the X11 window manager lists, and asks the manager
 * to activate it. The search reads the root window's client list, then each window's title, over a
 * connection opened for this one call and closed on every return. Built without TILLORA_HAVE_XCB,
 * the function just reports false.
 */
#include "platform/x11_windows.h"

#ifdef TILLORA_HAVE_XCB

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// XCB allocates replies with malloc, so they must go back through free, not delete.
struct CXcbFree {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using XcbReply = std::unique_ptr<T, CXcbFree>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    // The 1 means only if it exists: a name nobody has interned yields XCB_ATOM_NONE instead of a
    // new atom.
    XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// The property as bytes; empty when the window has none.
std::string Property(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property, xcb_atom_t type) {
    // Reads at most 1024 four-byte units, 4096 bytes: up to 1024 window ids, or a title cut there.
    XcbReply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr));
    if (!reply) return "";
    const int length = xcb_get_property_value_length(reply.get());
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())), static_cast<size_t>(length));
}

}  // namespace

bool RaiseX11ClientTitled(const std::string& title) {
    if (title.empty() || !std::getenv("DISPLAY")) return false;
    int screenNumber = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &screenNumber);
    // Held before the error check, because xcb_connect returns an object to disconnect even when
    // it fails.
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> hold(c, xcb_disconnect);
    if (xcb_connection_has_error(c)) return false;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int n = 0; n < screenNumber && screens.rem; ++n) xcb_screen_next(&screens);
    if (!screens.rem) return false;
    const xcb_window_t root = screens.data->root;

    const xcb_atom_t clientList = Atom(c, "_NET_CLIENT_LIST");
    const xcb_atom_t wmName = Atom(c, "_NET_WM_NAME");
    const xcb_atom_t utf8 = Atom(c, "UTF8_STRING");
    const xcb_atom_t activeWindow = Atom(c, "_NET_ACTIVE_WINDOW");
    if (clientList == XCB_ATOM_NONE || activeWindow == XCB_ATOM_NONE) return false;

    const std::string list = Property(c, root, clientList, XCB_ATOM_WINDOW);
    // Four bytes per id: a 12-byte list gives 3 windows, an empty one skips the loop.
    std::vector<xcb_window_t> windows(list.size() / sizeof(xcb_window_t));
    std::memcpy(windows.data(), list.data(), windows.size() * sizeof(xcb_window_t));
    for (xcb_window_t window : windows) {
        std::string name = Property(c, window, wmName, utf8);
        // Windows without the UTF-8 title fall back to the older property.
        if (name.empty()) name = Property(c, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
        if (name != title) continue;
        // The window manager raises and focuses it; its place and size stay.
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = activeWindow;
        event.data.data32[0] = 1;  // from an application
        event.data.data32[1] = XCB_CURRENT_TIME;
        // Sent to the root with these masks, the event reaches the window manager, not the window
        // itself.
        xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                       reinterpret_cast<const char*>(&event));
        // A round trip, so that the request is handled before the connection closes.
        std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
        // True means the request was sent, not that the manager obeyed; only the first match is
        // asked.
        return true;
    }
    return false;
}

#else

bool RaiseX11ClientTitled(const std::string&) { return false; }

#endif
