#include "noticeline.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QStringList>
#include <QTimer>

namespace {

constexpr int noticeMilliseconds = 2000;
// Long enough to read the offer and reach its button.
constexpr int offerMilliseconds = 6000;
// How often a pointed or focused offer looks again whether it may go.
constexpr int lingerMilliseconds = 500;
constexpr int buttonSpacing = 6;
constexpr int widenStep = 20;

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

// "Sauter", "Sauter et Courir", "Sauter, Courir et Tirer".
QString listed(QStringList names)
{
    const QString last = names.isEmpty() ? QString() : names.takeLast();
    return names.isEmpty() ? last
                           : names.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}

} // namespace

NoticeLine::NoticeLine(QWidget *room)
    : QLabel(room->parentWidget())
    , room(room)
    , timer(new QTimer(this))
    , swapButton(new QPushButton(QStringLiteral("Échanger"), this))
    , swapMenu(new QMenu(swapButton))
{
    setObjectName(QStringLiteral("notice"));
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Over the pages the line is a box of its own: its text keeps off the
    // box's edges by a framed label's indent, half an "x".
    setMargin(fontMetrics().horizontalAdvance(u'x') / 2);
    // Over the pages, the line hides what it covers.
    setAutoFillBackground(true);
    room->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    room->installEventFilter(this);
    hide();
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, &NoticeLine::lapse);

    swapButton->setObjectName(QStringLiteral("swapButton"));
    swapButton->hide();
    // With one entry the button is the entry; with several it opens them.
    connect(swapButton, &QPushButton::clicked, this, [this] {
        if (offered.size() == 1)
            offered.first()->trigger();
    });
}

bool NoticeLine::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        place();
    return false;
}

// The offer's button stands beside the text where the text then holds in
// the room's height, else below it.
int NoticeLine::heightAt(int width, int roomHeight)
{
    const bool offering = !swapButton->isHidden();
    const QSize button = swapButton->sizeHint();
    setContentsMargins(0, 0, offering ? button.width() + buttonSpacing : 0, 0);
    if (offering && heightForWidth(width) > roomHeight)
        setContentsMargins(0, 0, 0, button.height() + buttonSpacing);
    return qMax(roomHeight, heightForWidth(width));
}

// A room narrower than the offer's button, as in a window narrowed by the
// player, or too narrow for the text to stay inside the window, lends the
// line the width on its left, over "Profils…", for its few seconds.
void NoticeLine::place()
{
    const QRect covered = room->geometry();
    const int widest = covered.right() + 1;
    int width = qMin(qMax(covered.width(), swapButton->sizeHint().width()), widest);
    int height = heightAt(width, covered.height());
    while (height > covered.bottom() + 1 && width < widest) {
        width = qMin(width + widenStep, widest);
        height = heightAt(width, covered.height());
    }
    setGeometry(widest - width, covered.bottom() + 1 - height, width, height);
    if (!swapButton->isHidden()) {
        const QSize button = swapButton->sizeHint();
        swapButton->setGeometry(width - button.width(),
                                height - covered.height()
                                    + (covered.height() - button.height()) / 2,
                                button.width(), button.height());
    }
    raise();
}

void NoticeLine::tell(Notice notice)
{
    endOffer();
    setText(noticeText(notice));
    place();
    show();
    timer->start(noticeMilliseconds);
}

void NoticeLine::offerSwap(const QStringList &holders, const QList<QAction *> &entries,
                           QWidget *capturing)
{
    endOffer();
    setText(QStringLiteral("Touche aussi utilisée par ") + listed(holders));
    offerStanding = true;
    offered = entries;
    offerFrom = capturing;
    if (!entries.isEmpty()) {
        swapMenu->addActions(entries);
        swapButton->setMenu(entries.size() > 1 ? swapMenu : nullptr);
        swapButton->setAccessibleName(QStringLiteral("Échanger avec ")
                                      + holders.join(QStringLiteral(" ou ")));
        swapButton->setToolTip(entries.size() == 1 ? entries.first()->toolTip() : QString());
        swapButton->setAccessibleDescription(text());
        swapButton->show();
        if (capturing)
            setTabOrder(capturing, swapButton);
    }
    place();
    show();
    timer->start(offerMilliseconds);
}

void NoticeLine::withdrawOffer()
{
    if (!offerStanding)
        return;
    timer->stop();
    endOffer();
    showCaptureHint();
}

void NoticeLine::lapse()
{
    if (offerStanding && (underMouse() || swapButton->hasFocus() || swapMenu->isVisible())) {
        timer->start(lingerMilliseconds);
        return;
    }
    endOffer();
    showCaptureHint();
}

void NoticeLine::endOffer()
{
    // The focus goes back where the player was, not to the next widget.
    if (swapButton->hasFocus() && offerFrom)
        offerFrom->setFocus(Qt::OtherFocusReason);
    swapMenu->close();
    swapMenu->clear();
    swapButton->hide();
    offered.clear();
    offerFrom = nullptr;
    offerStanding = false;
    setContentsMargins(0, 0, 0, 0);
}

void NoticeLine::setCaptureRunning(bool running)
{
    captureRunning = running;
    // A capture's hint replaces what the line said for a moment.
    if (running) {
        timer->stop();
        endOffer();
    }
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
