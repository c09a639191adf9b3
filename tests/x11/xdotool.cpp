/*
 * Builds xdotool argument lists and runs them as a child process. pointAt() and key() return lists
 * of words, click() extends the one from pointAt(), and a caller can append more before passing
 * the list on. run() is start() followed by finish(), which blocks without running the event loop,
 * so the window handles the input only after it returns.
 */
#include "xdotool.h"

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include <QDebug>
#include <QProcess>
#include <QWidget>
#include <QWindow>

namespace {

const QString program = QStringLiteral("xdotool");
constexpr int timeoutMilliseconds = 10000;

} // namespace

namespace XDoTool {

bool run(const QStringList &commands)
{
    QProcess process;
    start(process, commands);
    return finish(process);
}

void start(QProcess &process, const QStringList &commands)
{
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, commands);
}

bool finish(QProcess &process)
{
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(timeoutMilliseconds);
    // The state is tested instead of the wait's result, because waitForFinished() also returns
    // false for a process that has already ended. UnknownError is QProcess's value for no error.
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::UnknownError
        || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        // Logged before the kill, which would replace the timeout's error text with that of a
        // crash.
        qWarning() << "xdotool" << process.arguments() << "failed:" << process.errorString()
                   << process.readAllStandardError();
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

QStringList pointAt(const QWidget *widget, const QRect &area)
{
    // xdotool counts the screen's own pixels, which differ from the widgets'
    // when the toolkit scales the window.
    const QPoint centre = widget->mapToGlobal((area.isEmpty() ? widget->rect() : area).center());
    // The window needs its native handle by now, so show it first. At a ratio of 1.5, the point
    // (100, 50) becomes (150, 75).
    const qreal ratio = widget->window()->windowHandle()->devicePixelRatio();
    return { QStringLiteral("mousemove"), QString::number(qRound(centre.x() * ratio)),
             QString::number(qRound(centre.y() * ratio)) };
}

QStringList key(quint32 keysym)
{
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t *)> connection(
        xcb_connect(nullptr, nullptr), xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return {};
    const xcb_setup_t *setup = xcb_get_setup(connection.get());
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, void (*)(void *)> mapping(
        xcb_get_keyboard_mapping_reply(
            connection.get(),
            xcb_get_keyboard_mapping(connection.get(), setup->min_keycode, uint8_t(count)),
            nullptr),
        std::free);
    if (!mapping)
        return {};
    // Each key's symbols in a row: the first is the one without Shift.
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    for (int i = 0; i < count; ++i) {
        // The table is flat: with 7 symbols per key and a lowest keycode of 8, i = 2 reads
        // symbols[14] and gives keycode 10.
        if (symbols[i * perKey] == keysym)
            return { QStringLiteral("key"), QString::number(setup->min_keycode + i) };
    }
    return {};
}

QStringList click(const QWidget *widget, int button, const QRect &area)
{
    return pointAt(widget, area) << QStringLiteral("click") << QString::number(button);
}

} // namespace XDoTool
