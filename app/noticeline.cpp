#include "noticeline.h"

#include <QTimer>

namespace {

constexpr int noticeMilliseconds = 2000;

QString noticeText(NoticeLine::Notice notice)
{
    switch (notice) {
    case NoticeLine::Notice::Saved:
        return QStringLiteral("Enregistré");
    case NoticeLine::Notice::WheelDuringCapture:
        // The game reads no code for the wheel; the capture goes on.
        return QStringLiteral("La molette ne peut pas être attribuée à une action");
    case NoticeLine::Notice::UnknownKey:
        return QStringLiteral("Touche inconnue du jeu : l'action garde sa touche");
    }
    return QString();
}

} // namespace

NoticeLine::NoticeLine(QWidget *parent)
    : QLabel(parent)
    , timer(new QTimer(this))
{
    setObjectName(QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hide();
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &NoticeLine::showCaptureHint);
}

void NoticeLine::tell(Notice notice)
{
    setText(noticeText(notice));
    show();
    timer->start(noticeMilliseconds);
}

void NoticeLine::setCaptureRunning(bool running)
{
    captureRunning = running;
    // A capture's hint replaces what the line said for a moment.
    if (running)
        timer->stop();
    showCaptureHint();
}

void NoticeLine::showCaptureHint()
{
    if (timer->isActive())
        return;
    if (captureRunning)
        setText(QStringLiteral("Échap annule la saisie"));
    setVisible(captureRunning);
}
