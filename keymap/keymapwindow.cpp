#include "keymapwindow.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "keymapmodel.h"
#include "keymapview.h"
#include "keys/keycodes.h"

KeyMapWindow::KeyMapWindow(const KeyMapModel *model, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , model(model)
{
    setObjectName(QStringLiteral("keyMapWindow"));
    setWindowTitle(QStringLiteral("Plan du clavier"));
    // The editor closes it; it never keeps the program running on its own.
    setAttribute(Qt::WA_QuitOnClose, false);

    mapView = new KeyMapView(model);
    mapView->setObjectName(QStringLiteral("keyMapView"));
    connect(mapView, &KeyMapView::keyClicked, this, &KeyMapWindow::keyClicked);

    undrawnCodes = new QLabel;
    undrawnCodes->setObjectName(QStringLiteral("undrawnCodes"));
    undrawnCodes->setTextFormat(Qt::PlainText);
    connect(model, &KeyMapModel::changed, this, &KeyMapWindow::listUndrawnCodes);
    listUndrawnCodes();

    auto *layout = new QVBoxLayout;
    layout->addWidget(mapView, 1);
    layout->addWidget(undrawnCodes);
    setLayout(layout);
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

// The text keeps its minimum size.
QSize KeyMapWindow::sizeForRoom(const QSize &room) const
{
    const QSize around = sizeHint() - mapView->sizeHint();
    const QSize drawing = mapView->sizeForRoom(room - around);
    return (drawing + around).boundedTo(room).expandedTo(minimumSizeHint());
}
