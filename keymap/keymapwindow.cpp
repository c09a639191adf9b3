#include "keymapwindow.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include "keymapmodel.h"
#include "keymapview.h"
#include "keys/keycodes.h"

KeyMapWindow::KeyMapWindow(const KeyMapModel *model, QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , model(model)
{
    setObjectName(QStringLiteral("keyMapWindow"));
    setWindowTitle(QStringLiteral("Plan du clavier"));
    // The editor closes it; it never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    mapView = new KeyMapView(model);
    mapView->setObjectName(QStringLiteral("keyMapView"));
    connect(mapView, &KeyMapView::keyClicked, this, &KeyMapWindow::keyClicked);
    // The window sizes the drawing to its viewport, never below the
    // smallest unit.
    scroller = new QScrollArea;
    scroller->setObjectName(QStringLiteral("keyMapScroller"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidget(mapView);
    scroller->installEventFilter(this);

    undrawnCodes = new QLabel;
    undrawnCodes->setObjectName(QStringLiteral("undrawnCodes"));
    undrawnCodes->setTextFormat(Qt::PlainText);
    connect(model, &KeyMapModel::changed, this, &KeyMapWindow::listUndrawnCodes);
    listUndrawnCodes();

    auto *layout = new QVBoxLayout;
    layout->addWidget(scroller, 1);
    layout->addWidget(undrawnCodes);
    setLayout(layout);
}

// The drawing fills the viewport where it fits in it at its smallest unit;
// else it keeps that size on the side where it does not fit, and the other
// side gives the scroll bar its room.
bool KeyMapWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroller && event->type() == QEvent::Resize) {
        const QSize room = scroller->maximumViewportSize();
        const QSize drawing = mapView->sizeForRoom(room);
        const int bar = scrollBarExtent();
        QSize shown = room;
        if (drawing.width() > shown.width())
            shown.rheight() -= bar;
        if (drawing.height() > shown.height()) {
            shown.rwidth() -= bar;
            if (drawing.width() > shown.width() && drawing.width() <= room.width())
                shown.rheight() -= bar;
        }
        mapView->resize(drawing.expandedTo(shown));
    }
    return QWidget::eventFilter(watched, event);
}

int KeyMapWindow::scrollBarExtent() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller);
}

// So that no binding is hidden: the codes a capture can give that no key of
// the drawing does (F13 to F24, the keys of other layouts, old codes of the
// file), each with its actions.
void KeyMapWindow::listUndrawnCodes()
{
    const QList<int> codes = model->undrawnCodes();
    QStringList lines;
    for (int code : codes) {
        lines << QStringLiteral("« %1 » (code %2) : %3")
                     .arg(keyName(unsigned(code)))
                     .arg(code)
                     .arg(model->actionNamesOn(code).join(QStringLiteral(", ")));
    }
    undrawnCodes->setText(QStringLiteral("Touches hors du plan :\n") + lines.join(u'\n'));
    undrawnCodes->setVisible(!codes.isEmpty());
}

void KeyMapWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier)
        close();
    else
        QWidget::keyPressEvent(event);
}

// The layout's margins, and the list of undrawn codes where it shows.
QSize KeyMapWindow::aroundTheDrawing() const
{
    const QMargins margins = layout()->contentsMargins();
    QSize around(margins.left() + margins.right(), margins.top() + margins.bottom());
    if (!undrawnCodes->isHidden())
        around.rheight() += undrawnCodes->sizeHint().height() + layout()->spacing();
    return around;
}

QSize KeyMapWindow::sizeForRoom(const QSize &room) const
{
    const QSize around = aroundTheDrawing();
    const QSize drawingRoom = room - around;
    QSize drawing = mapView->sizeForRoom(drawingRoom);
    // A scroll bar takes room from the other side.
    const int bar = scrollBarExtent();
    const bool across = drawing.width() > drawingRoom.width();
    const bool down = drawing.height() > drawingRoom.height();
    if (across)
        drawing.rheight() += bar;
    if (down)
        drawing.rwidth() += bar;
    QSize size = drawing + around;
    if (!undrawnCodes->isHidden())
        size.setWidth(qMax(size.width(), undrawnCodes->sizeHint().width() + around.width()));
    return size.boundedTo(room);
}

QSize KeyMapWindow::sizeHint() const
{
    return mapView->sizeHint() + aroundTheDrawing();
}
