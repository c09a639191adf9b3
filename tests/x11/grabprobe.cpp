/*
 * Opens a separate xcb connection and uses it to ask the X server for active grabs on the root
 * window. Each request waits for the server's reply, whose status becomes the returned text. A
 * successful grab is undone before the text is returned, so repeated probes do not find their own
 * grab.
 */
#include "grabprobe.h"

#include <cstdlib>

#include <xcb/xcb.h>

namespace {

QString statusName(uint8_t status)
{
    switch (status) {
    case XCB_GRAB_STATUS_SUCCESS:
        return QStringLiteral("Success");
    case XCB_GRAB_STATUS_ALREADY_GRABBED:
        return QStringLiteral("AlreadyGrabbed");
    case XCB_GRAB_STATUS_INVALID_TIME:
        return QStringLiteral("GrabInvalidTime");
    case XCB_GRAB_STATUS_NOT_VIEWABLE:
        return QStringLiteral("GrabNotViewable");
    case XCB_GRAB_STATUS_FROZEN:
        return QStringLiteral("GrabFrozen");
    }
    return QStringLiteral("status %1").arg(status);
}

// Names the server's answer to a grab, and gives a grab that succeeded back
// at once so that the probe itself never holds one.
template<typename Reply>
QString answer(xcb_connection_t *connection, Reply *reply, xcb_generic_error_t *error,
               xcb_void_cookie_t (*ungrab)(xcb_connection_t *, xcb_timestamp_t))
{
    const QString name
        = error ? QStringLiteral("X error %1").arg(error->error_code) : statusName(reply->status);
    // The reply is null when the server answered with an error.
    if (reply && reply->status == XCB_GRAB_STATUS_SUCCESS) {
        ungrab(connection, XCB_CURRENT_TIME);
        // xcb only queues the ungrab; unflushed, it could leave the server holding the grab.
        xcb_flush(connection);
    }
    // xcb hands over replies and errors as malloc'd memory; free accepts null for either.
    std::free(reply);
    std::free(error);
    return name;
}

} // namespace

GrabProbe::GrabProbe()
    : connection(xcb_connect(nullptr, nullptr))
{
    // xcb_connect returns a connection object even on failure, so the error state is tested, not
    // the pointer; root then stays 0.
    if (isConnected())
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

GrabProbe::~GrabProbe()
{
    xcb_disconnect(connection);
}

bool GrabProbe::isConnected() const
{
    return xcb_connection_has_error(connection) == 0;
}

QString GrabProbe::grabKeyboard()
{
    xcb_generic_error_t *error = nullptr;
    const auto cookie = xcb_grab_keyboard(connection, false, root, XCB_CURRENT_TIME,
                                          XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    return answer(connection, xcb_grab_keyboard_reply(connection, cookie, &error), error,
                  xcb_ungrab_keyboard);
}

QString GrabProbe::grabPointer()
{
    xcb_generic_error_t *error = nullptr;
    // The two XCB_NONE leave the pointer unconfined and its cursor unchanged.
    const auto cookie = xcb_grab_pointer(connection, false, root, XCB_EVENT_MASK_BUTTON_PRESS,
                                         XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE,
                                         XCB_NONE, XCB_CURRENT_TIME);
    return answer(connection, xcb_grab_pointer_reply(connection, cookie, &error), error,
                  xcb_ungrab_pointer);
}
