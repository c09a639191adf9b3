#include "noticeline.h"

#include <QEvent>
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
    case NoticeLine::Notice::Restored:
        return QStringLiteral("Version rétablie : elle sera écrite au prochain enregistrement");
    }
    return QString();
}

} // namespace

NoticeLine::NoticeLine(QWidget *room)
    : QLabel(room->parentWidget())
    , room(room)
    , timer(new QTimer(this))
{
    setObjectName(QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Over the pages, the line hides what it covers.
    setAutoFillBackground(true);
    room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    room->installEventFilter(this);
    hide();
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &NoticeLine::showCaptureHint);
}

bool NoticeLine::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        place();
    return false;
}

void NoticeLine::place()
{
    const QRect covered = room->geometry();
    const int height = qMax(covered.height(), heightForWidth(covered.width()));
    setGeometry(covered.left(), covered.bottom() + 1 - height, covered.width(), height);
    raise();
}

void NoticeLine::tell(Notice notice)
{
    setText(noticeText(notice));
    place();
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
    if (captureRunning) {
        setText(QStringLiteral("Échap annule la saisie"));
        place();
    }
    setVisible(captureRunning);
}
