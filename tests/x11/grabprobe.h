#pragma once

#include <QString>

struct xcb_connection_t;

// A second client of the X server, apart from the toolkit's own connection:
// it tries to grab the keyboard and the pointer as any other program would,
// which fails while another client holds the grab.
class GrabProbe
{
public:
    GrabProbe();
    ~GrabProbe();
    GrabProbe(const GrabProbe &) = delete;
    GrabProbe &operator=(const GrabProbe &) = delete;

    bool isConnected() const;

    // The server's answer to a grab by this client, by its Xlib name
    // ("Success", "AlreadyGrabbed", ...); a grab that succeeds is released
    // at once.
    QString grabKeyboard();
    QString grabPointer();

private:
    xcb_connection_t *connection;
    unsigned int root = 0;
};
