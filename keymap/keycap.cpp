#include "keycap.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>

#include "sharedkeymark.h"

namespace {

// On the device's pixel grid, so that edges stay crisp at any scale.
qreal snapped(qreal value, qreal ratio)
{
    return std::round(value * ratio) / ratio;
}

// The text broken at its spaces into at most maxLines lines of at most width
// pixels; the last line is elided where the text does not fit. fits tells
// whether it all fitted.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, qreal width, int maxLines,
                    bool *fits)
{
    QStringList lines;
    QString line;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    int next = 0;
    while (next < words.size() && lines.size() < maxLines) {
        const QString longer = line.isEmpty() ? words.at(next) : line + u' ' + words.at(next);
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            ++next;
        } else {
            lines.append(line);
            line.clear();
        }
    }
    if (!line.isEmpty() && lines.size() < maxLines)
        lines.append(line);
    *fits = next == words.size()
        && std::all_of(lines.cbegin(), lines.cend(), [&](const QString &shown) {
                return metrics.horizontalAdvance(shown) <= width;
            });
    if (!*fits && !lines.isEmpty()) {
        QString last = lines.takeLast();
        for (int i = next; i < words.size(); ++i)
            last += u' ' + words.at(i);
        lines.append(metrics.elidedText(last, Qt::ElideRight, width));
    }
    return lines;
}

// Text in the largest size from `largest` down to the minimum at which it
// fits whole in the lines; at the minimum it is elided.
struct FittedText
{
    QFont font;
    QStringList lines;
};

FittedText fitted(const QString &text, QFont font, int largest, qreal width, qreal height,
                  int maxLines)
{
    FittedText result { font, {} };
    for (int size = largest; size >= KeyCap::minimumPixelSize; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        const int lines = qMin(maxLines, int(height / metrics.height()));
        if (lines < 1)
            continue;
        bool fits = false;
        result = { font, wrapped(text, metrics, width, lines, &fits) };
        if (fits)
            return result;
    }
    // A bold text that fits nowhere may fit whole in the regular weight.
    if (font.bold()) {
        font.setBold(false);
        const FittedText regular
            = fitted(text, font, KeyCap::minimumPixelSize, width, height, maxLines);
        if (regular.lines.join(u' ') == text)
            return regular;
    }
    return result;
}

void drawLines(QPainter &painter, const FittedText &text, const QPointF &topLeft, qreal width)
{
    painter.setFont(text.font);
    const qreal height = QFontMetricsF(text.font).height();
    for (int i = 0; i < text.lines.size(); ++i) {
        painter.drawText(QRectF(topLeft.x(), topLeft.y() + i * height, width, height),
                         Qt::AlignLeft | Qt::AlignVCenter, text.lines.at(i));
    }
}

} // namespace

KeyCap::KeyCap(int code, const QString &legend, const QString &shifted, const QString &altGr,
               QWidget *parent)
    : QAbstractButton(parent)
    , keyCode(code)
    , legend(legend)
    , shifted(shifted)
    , altGr(altGr)
{
    QStringList printed = { legend, shifted, altGr };
    printed.removeAll(QString());
    name = printed.join(u' ');
    setFocusPolicy(Qt::NoFocus);
    describe();
}

void KeyCap::setName(const QString &text)
{
    name = text;
    describe();
}

void KeyCap::setActions(const QStringList &names)
{
    if (names == actionNames)
        return;
    actionNames = names;
    describe();
    update();
}

void KeyCap::setUnit(qreal pixels)
{
    if (qFuzzyCompare(pixels, unit))
        return;
    unit = pixels;
    update();
}

void KeyCap::setIsoEnterShape(int upperHeight, int lowerWidth)
{
    isoEnter = true;
    isoUpperHeight = upperHeight;
    isoLowerWidth = lowerWidth;
    setMask(QRegion(0, 0, width(), upperHeight)
            + QRegion(width() - lowerWidth, 0, lowerWidth, height()));
    update();
}

// The tooltip and the accessible name tell the key and all its actions, for
// a player who cannot read them off the cap.
void KeyCap::describe()
{
    if (actionNames.isEmpty()) {
        setToolTip(QString());
        setAccessibleName(name + QStringLiteral(" : libre"));
    } else if (actionNames.size() == 1) {
        setToolTip(actionNames.first());
        setAccessibleName(name + QStringLiteral(" : ") + actionNames.first());
    } else {
        setToolTip(QStringLiteral("%1 actions sur cette touche :\n").arg(actionNames.size())
                   + actionNames.join(u'\n'));
        setAccessibleName(name
                          + QStringLiteral(" : partagée par %1 actions : ").arg(actionNames.size())
                          + actionNames.join(QStringLiteral(", ")));
    }
}

void KeyCap::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    if (isoEnter)
        setIsoEnterShape(isoUpperHeight, isoLowerWidth);
}

QPainterPath KeyCap::outline(qreal inset) const
{
    const qreal radius = unit * 0.1;
    const QRectF whole = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    QPainterPath path;
    path.addRoundedRect(whole, radius, radius);
    if (!isoEnter)
        return path;
    QPainterPath upper;
    upper.addRoundedRect(
        QRectF(whole.left(), whole.top(), whole.width(), isoUpperHeight - 2 * inset), radius,
        radius);
    QPainterPath lower;
    lower.addRoundedRect(QRectF(width() - isoLowerWidth + inset, whole.top(),
                                isoLowerWidth - 2 * inset, whole.height()),
                         radius, radius);
    return upper.united(lower);
}

// Where and in what colours each part of the cap is drawn, at its size.
struct KeyCap::Face
{
    QPainterPath shape;
    QColor fill;
    bool tinted = false; // bound to one action
    QColor edge;
    QColor text;
    QColor faded;
    FittedText legend;
    QPointF legendTopLeft;
    qreal legendWidth = 0;
    // At the right of the legend's first line.
    QString beside;
    QRectF besideRect;
    QFont smallFont;
    bool marked = false; // the shared mark before the number of actions
    QRectF markRect;
    FittedText name; // no lines where no action holds the key
    QPointF nameTopLeft;
    qreal nameWidth = 0;
};

KeyCap::Face KeyCap::layOut() const
{
    Face face;
    const qreal ratio = devicePixelRatioF();
    const QPalette colours = palette();
    const bool bound = !actionNames.isEmpty();
    const bool shared = actionNames.size() > 1;

    // A bound key is tinted blue, a shared one takes the key buttons' mark; the edge and the lesser
    // legends are the text, faded.
    face.fill = colours.color(QPalette::Button);
    face.text = colours.color(QPalette::ButtonText);
    if (shared) {
        const SharedKeyColours mark = sharedKeyColours(colours);
        face.fill = mark.fill;
        face.text = mark.text;
    }
    face.tinted = bound && !shared;
    face.edge = face.text;
    face.edge.setAlphaF(0.45f);
    face.faded = face.text;
    face.faded.setAlphaF(0.6f);

    // A one-pixel edge on the device's grid, a little inside the cap so
    // that neighbours stand apart.
    const qreal gap = snapped(qMax(1.0, unit * 0.04), ratio);
    face.shape = outline(gap + 0.5 / ratio);

    const qreal padding = gap + snapped(qMax(1.5, unit * 0.04), ratio);
    QRectF area = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    if (isoEnter)
        area.setLeft(width() - isoLowerWidth + padding);

    const int pixelSize = std::clamp(int(unit * 0.245), minimumPixelSize, 15);
    QFont legendFont = font();
    legendFont.setBold(true);
    legendFont.setPixelSize(pixelSize);
    face.smallFont = font();
    face.smallFont.setPixelSize(minimumPixelSize);
    const QFontMetricsF smallMetrics(face.smallFont);
    const qreal lineHeight = QFontMetricsF(legendFont).height();

    // The shared mark with the number of actions, or else what the key types
    // with Shift and AltGr, where there is room for it.
    qreal besideWidth = 0;
    const qreal markSide = smallMetrics.height();
    if (shared) {
        // The legend keeps room for its first character at the least.
        QFont smallLegend = legendFont;
        smallLegend.setPixelSize(minimumPixelSize);
        const qreal legendNeeds = QFontMetricsF(smallLegend).horizontalAdvance(legend.left(1))
            + smallMetrics.averageCharWidth();
        face.beside = QStringLiteral("×%1").arg(actionNames.size());
        if (legendNeeds + markSide + smallMetrics.horizontalAdvance(face.beside) > area.width())
            face.beside = QString::number(actionNames.size());
        besideWidth = markSide + smallMetrics.horizontalAdvance(face.beside);
    } else {
        QStringList typed = { shifted, altGr };
        typed.removeAll(QString());
        face.beside = typed.join(u' ');
        besideWidth = smallMetrics.horizontalAdvance(face.beside);
        if (smallMetrics.horizontalAdvance(legend + u' ') + besideWidth > area.width())
            face.beside.clear();
    }
    const qreal spacing = face.beside.isEmpty() ? 0 : smallMetrics.averageCharWidth();
    face.legendWidth = area.width() - (face.beside.isEmpty() ? 0 : besideWidth + spacing);

    // The legend takes two lines where it needs them and room is left for
    // a line of the action's name.
    const qreal nameRoom = bound ? smallMetrics.height() : 0;
    const int legendLines = 2 * lineHeight + nameRoom <= area.height() ? 2 : 1;
    face.legend = fitted(legend, legendFont, pixelSize, face.legendWidth, legendLines * lineHeight,
                         legendLines);
    face.legendTopLeft = area.topLeft();

    face.besideRect = QRectF(area.right() - besideWidth, area.top(), besideWidth, lineHeight);
    face.marked = shared;
    const qreal markTop = face.besideRect.top() + (lineHeight - markSide) / 2;
    face.markRect = QRectF(face.besideRect.left(), markTop, markSide, markSide);

    if (!bound)
        return face;
    // The first action's name in the lines left.
    const qreal top
        = area.top() + face.legend.lines.size() * QFontMetricsF(face.legend.font).height();
    face.name
        = fitted(actionNames.first(), font(), pixelSize, area.width(), area.bottom() - top, 3);
    face.nameTopLeft = QPointF(area.left(), top);
    face.nameWidth = area.width();
    return face;
}

void KeyCap::paintEvent(QPaintEvent *)
{
    const Face face = layOut();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    painter.setPen(Qt::NoPen);
    painter.setBrush(face.fill);
    painter.drawPath(face.shape);
    if (face.tinted) {
        // A cool blue of its own, as the shared mark's warm one: a system's
        // highlight colour may be as pale as the buttons.
        QColor tint(40, 120, 210);
        tint.setAlphaF(0.3f);
        painter.setBrush(tint);
        painter.drawPath(face.shape);
    }
    painter.setPen(QPen(face.edge, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(face.shape);

    painter.setPen(face.text);
    drawLines(painter, face.legend, face.legendTopLeft, face.legendWidth);

    painter.setFont(face.smallFont);
    if (face.marked) {
        paintSharedKeyMark(&painter, face.markRect, face.text);
        painter.drawText(face.besideRect, Qt::AlignRight | Qt::AlignVCenter, face.beside);
    } else if (!face.beside.isEmpty()) {
        painter.setPen(face.faded);
        painter.drawText(face.besideRect, Qt::AlignRight | Qt::AlignVCenter, face.beside);
    }

    if (face.name.lines.isEmpty())
        return;
    painter.setPen(face.text);
    drawLines(painter, face.name, face.nameTopLeft, face.nameWidth);
}
