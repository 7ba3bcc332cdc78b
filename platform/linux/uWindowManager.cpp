#include "platform/linux/uWindowManager.h"

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

template <class T>
auto Owned(T* reply)
{
    return std::unique_ptr<T, decltype(&std::free)>(reply, &std::free);
}

xcb_atom_t Atom(xcb_connection_t* display, const char* name)
{
    const auto reply =
        Owned(xcb_intern_atom_reply(display, xcb_intern_atom(display, false, std::strlen(name), name), nullptr));
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

/// Empty when the window lacks the property or is gone.
template <class T>
std::vector<T> Property(xcb_connection_t* display, xcb_window_t window, const char* name)
{
    constexpr std::uint32_t maxWords = 65536;
    const auto request = xcb_get_property(display, false, window, Atom(display, name), XCB_ATOM_ANY, 0, maxWords);
    const auto reply = Owned(xcb_get_property_reply(display, request, nullptr));
    if (!reply)
        return {};
    const auto* values = static_cast<const T*>(xcb_get_property_value(reply.get()));
    return {values, values + xcb_get_property_value_length(reply.get()) / sizeof(T)};
}

void RequestActivation(xcb_connection_t* display, xcb_window_t root, xcb_window_t window)
{
    constexpr std::uint32_t askedByTheUser = 2;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = Atom(display, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = askedByTheUser;
    const auto request = xcb_send_event_checked(
        display, false, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&message));
    // Waits until the server has the message; closing the connection sooner could drop it.
    Owned(xcb_request_check(display, request));
}

} // namespace

void ActivateX11Window(TProcessId process)
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(xcb_connect(nullptr, nullptr),
                                                                                  &xcb_disconnect);
    xcb_connection_t* display = connection.get();
    if (xcb_connection_has_error(display))
        return;

    // The client list holds the shown windows, minimised ones too, oldest first.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(display)).data->root;
    for (const xcb_window_t window : Property<xcb_window_t>(display, root, "_NET_CLIENT_LIST")) {
        if (Property<TProcessId>(display, window, "_NET_WM_PID") == std::vector{process} &&
            !Property<char>(display, window, "_NET_WM_NAME").empty()) {
            RequestActivation(display, root, window);
            return;
        }
    }
}
