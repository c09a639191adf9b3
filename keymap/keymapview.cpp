#include "keymapview.h"

#include <cmath>

#include <QEvent>
#include <QFontInfo>
#include <QPainter>
#include <QtNumeric>

#include "keycap.h"
#include "keymapmodel.h"
#include "keys/frenchkeyboard.h"
#include "keys/mouse.h"
#include "settings/gamedata.h"

namespace {

// The mouse beside the keyboard, after a gap, or below its keypad.
constexpr qreal mouseGap = 0.75;
constexpr qreal besideWidth = FrenchKeyboard::boardWidth + mouseGap + Mouse::width;
constexpr qreal besideHeight = FrenchKeyboard::boardHeight;
constexpr qreal belowWidth = FrenchKeyboard::boardWidth;
// The mouse's drawing starts with the main block, below the function row.
constexpr qreal belowTop = FrenchKeyboard::boardHeight + 0.5 - Mouse::bodyY;
constexpr qreal belowHeight = belowTop + Mouse::height;

struct Arrangement
{
    qreal unit;
    bool mouseBelow;
};

// The arrangement that draws the keys largest in the size, keys above the
// largest unit counting as that large: the mouse goes beside the keyboard
// wherever that draws them as large.
Arrangement arrangementFor(const QSizeF &size, qreal largestUnit = qInf())
{
    const qreal beside = qMin(size.width() / besideWidth, size.height() / besideHeight);
    const qreal below = qMin(size.width() / belowWidth, size.height() / belowHeight);
    return qMin(beside, largestUnit) >= qMin(below, largestUnit) ? Arrangement { beside, false }
                                                                 : Arrangement { below, true };
}

QSize drawingSize(const Arrangement &arrangement)
{
    const qreal width = arrangement.mouseBelow ? belowWidth : besideWidth;
    const qreal height = arrangement.mouseBelow ? belowHeight : besideHeight;
    return QSize(int(std::ceil(width * arrangement.unit)),
                 int(std::ceil(height * arrangement.unit)));
}

// The arrangement for the room at a unit no larger than `largest`, and at
// the `smallest` unit where the room is too small for it, with the mouse
// below the keyboard, the narrower drawing.
Arrangement arrangementIn(const QSize &room, qreal smallest, qreal largest)
{
    Arrangement best = arrangementFor(room, largest);
    if (best.unit < smallest)
        return { smallest, true };
    best.unit = qMin(best.unit, largest);
    return best;
}

// The words of a text, each shown whole.
QStringList wordsOf(const QString &text)
{
    return text.split(u' ', Qt::SkipEmptyParts);
}

} // namespace

KeyMapView::KeyMapView(const KeyMapModel *model, QWidget *parent)
    : QWidget(parent)
    , model(model)
{
    for (const FrenchKeyboard::Key &key : FrenchKeyboard::keys) {
        auto *cap = new KeyCap(key.code, QString::fromUtf8(key.legend),
                               QString::fromUtf8(key.shifted), QString::fromUtf8(key.altGr), this);
        keyCaps.append(cap);
    }
    for (const Mouse::Button &button : Mouse::buttons) {
        auto *cap
            = new KeyCap(button.code, QString::fromUtf8(button.legend), QString(), QString(), this);
        cap->setName(QString::fromUtf8(button.name));
        keyCaps.append(cap);
    }
    for (KeyCap *cap : std::as_const(keyCaps)) {
        connect(cap, &KeyCap::clicked, this, [this, cap] { emit keyClicked(cap->code()); });
    }
    listWholeWords();
    connect(model, &KeyMapModel::changed, this, &KeyMapView::refresh);
    refresh();
    measureUnits();
}

QList<KeyCap *> KeyMapView::capsOf(int code) const
{
    QList<KeyCap *> found;
    for (KeyCap *cap : keyCaps) {
        if (cap->code() == code)
            found.append(cap);
    }
    return found;
}

QFont KeyMapView::smallFont() const
{
    QFont small = font();
    small.setPointSizeF(qMax(8.0, QFontInfo(font()).pointSizeF() - 1));
    return small;
}

// Each legend's words on its cap, the lower row's width for the ISO Entrée;
// any action may be bound to the narrowest cap.
void KeyMapView::listWholeWords()
{
    qreal narrowest = qInf();
    for (const FrenchKeyboard::Key &key : FrenchKeyboard::keys) {
        const qreal width = key.shape == FrenchKeyboard::Shape::IsoEnter ? 1.25 : key.width;
        narrowest = qMin(narrowest, width);
        for (const QString &word : wordsOf(QString::fromUtf8(key.legend)))
            wholeWords.append({ word, true, width });
    }
    for (const Mouse::Button &button : Mouse::buttons) {
        narrowest = qMin(narrowest, qreal(button.width));
        for (const QString &word : wordsOf(QString::fromUtf8(button.legend)))
            wholeWords.append({ word, true, button.width });
    }
    for (int action = 0; action < GameData::ActionCount; ++action) {
        for (const QString &word : wordsOf(GameData::actionName(action)))
            wholeWords.append({ word, false, narrowest });
    }
}

// A cap at a unit that is not whole may come a pixel narrower than its
// share.
bool KeyMapView::wordsFit(qreal unit, const KeyCapFonts &fonts) const
{
    const QFontMetricsF legend(fonts.legend);
    const QFontMetricsF name(fonts.name);
    for (const WholeWord &word : wholeWords) {
        const QFontMetricsF &metrics = word.legend ? legend : name;
        if (metrics.horizontalAdvance(word.text) > KeyCap::lineRoom(unit, word.capWidth * unit - 1))
            return false;
    }
    return true;
}

// Above the smallest unit the text grows with the keys, up to half again
// its size, as far as every word still fits its cap.
KeyCapFonts KeyMapView::fontsFor(qreal unit) const
{
    const QFont small = smallFont();
    auto sized = [&small](qreal scale) {
        QFont name = small;
        name.setPointSizeF(small.pointSizeF() * scale);
        QFont legend = name;
        legend.setBold(true);
        return KeyCapFonts { legend, name, small };
    };
    if (minimum > 0) {
        constexpr qreal step = 0.05;
        for (qreal scale = qMin(unit / minimum, 1.5); scale > 1; scale -= step) {
            const KeyCapFonts larger = sized(scale);
            if (wordsFit(unit, larger))
                return larger;
        }
    }
    return sized(1);
}

// The smallest unit holds the lines of a cap one unit high and shows every
// word whole.
void KeyMapView::measureUnits()
{
    minimum = 0;
    const KeyCapFonts fonts = fontsFor(0);
    qreal unit = KeyCap::unitHolding(fonts, 2);
    while (!wordsFit(unit, fonts))
        ++unit;
    minimum = unit;
    updateGeometry();
    placeCaps();
}

void KeyMapView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        measureUnits();
}

QSize KeyMapView::sizeForRoom(const QSize &room) const
{
    return drawingSize(arrangementIn(room, minimum, minimum));
}

QSize KeyMapView::sizeHint() const
{
    return drawingSize({ minimum, false });
}

void KeyMapView::refresh()
{
    for (KeyCap *cap : std::as_const(keyCaps))
        cap->setActions(model->actionNamesOn(cap->code()));
}

void KeyMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeCaps();
}

// A rectangle in key units as whole pixels of the view: neighbouring keys
// share their edges, whatever the scale.
QRect KeyMapView::unitRect(qreal x, qreal y, qreal width, qreal height) const
{
    const QPoint topLeft(qRound(origin.x() + x * currentUnit),
                         qRound(origin.y() + y * currentUnit));
    const QPoint bottomRight(qRound(origin.x() + (x + width) * currentUnit),
                             qRound(origin.y() + (y + height) * currentUnit));
    return QRect(topLeft, bottomRight - QPoint(1, 1));
}

QPointF KeyMapView::mouseOrigin() const
{
    return currentMouseBelow ? QPointF(FrenchKeyboard::boardWidth - Mouse::width, belowTop)
                             : QPointF(FrenchKeyboard::boardWidth + mouseGap, 0);
}

void KeyMapView::placeCaps()
{
    const Arrangement arrangement = arrangementIn(size(), minimum, qInf());
    currentUnit = arrangement.unit;
    const KeyCapFonts fonts = fontsFor(currentUnit);
    currentMouseBelow = arrangement.mouseBelow;
    const QSize drawing = drawingSize(arrangement);
    origin = QPointF(qMax(0, (width() - drawing.width()) / 2),
                     qMax(0, (height() - drawing.height()) / 2));

    int index = 0;
    for (const FrenchKeyboard::Key &key : FrenchKeyboard::keys) {
        KeyCap *cap = keyCaps.at(index++);
        cap->setLook(currentUnit, fonts);
        const QRect place = unitRect(key.x, key.y, key.width, key.height);
        cap->setGeometry(place);
        if (key.shape == FrenchKeyboard::Shape::IsoEnter) {
            const QRect lower = unitRect(key.x + key.width - 1.25f, key.y + 1, 1.25f, 1);
            cap->setIsoEnterShape(lower.top() - place.top(), place.right() + 1 - lower.left());
        }
    }
    const QPointF mouse = mouseOrigin();
    for (const Mouse::Button &button : Mouse::buttons) {
        KeyCap *cap = keyCaps.at(index++);
        cap->setLook(currentUnit, fonts);
        cap->setGeometry(
            unitRect(mouse.x() + button.x, mouse.y() + button.y, button.width, button.height));
    }
    update();
}

// The mouse's body, under its buttons.
void KeyMapView::paintEvent(QPaintEvent *)
{
    const QPointF mouse = mouseOrigin();
    const QRectF body = unitRect(mouse.x() + Mouse::bodyX, mouse.y() + Mouse::bodyY,
                                 Mouse::bodyWidth, Mouse::bodyHeight);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The text colour, faded over the window's background, reads in light
    // and dark palettes alike.
    QColor edge = palette().color(QPalette::WindowText);
    edge.setAlphaF(0.45f);
    QColor fill = edge;
    fill.setAlphaF(0.12f);
    painter.setPen(QPen(edge, 0));
    painter.setBrush(fill);
    // A one-pixel edge on the device's grid.
    const qreal half = 0.5 / devicePixelRatioF();
    const qreal radius = currentUnit * 0.5;
    painter.drawRoundedRect(body.adjusted(half, half, 1 - half, 1 - half), radius, radius);
}
