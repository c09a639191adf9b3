#include "xdotool.h"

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
    if (process.state() != QProcess::NotRunning || process.error() != QProcess::UnknownError
        || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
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
    const qreal ratio = widget->window()->windowHandle()->devicePixelRatio();
    return { QStringLiteral("mousemove"), QString::number(qRound(centre.x() * ratio)),
             QString::number(qRound(centre.y() * ratio)) };
}

QStringList click(const QWidget *widget, int button, const QRect &area)
{
    return pointAt(widget, area) << QStringLiteral("click") << QString::number(button);
}

} // namespace XDoTool
