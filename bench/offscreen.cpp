/*
 * Selects the platform through the environment, then puts a filter in front of the message handler
 * installed before, which is kept so that all other messages still reach it.
 */
#include "offscreen.h"

#include <QLatin1String>
#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler qtMessageHandler = nullptr;

void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text != QLatin1String("This plugin does not support propagateSizeHints()"))
        qtMessageHandler(type, context, text);
}

} // namespace

void useOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qtMessageHandler = qInstallMessageHandler(dropSizeHintWarnings);
}
