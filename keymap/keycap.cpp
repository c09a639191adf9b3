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

void KeyCap::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal ratio = devicePixelRatioF();
    const QPalette colours = palette();
    const bool bound = !actionNames.isEmpty();
    const bool shared = actionNames.size() > 1;

    // A bound key is tinted blue, a shared one takes the key buttons' mark; the edge and the lesser
    // legends are the text, faded.
    QColor fill = colours.color(QPalette::Button);
    QColor text = colours.color(QPalette::ButtonText);
    if (shared) {
        const SharedKeyColours mark = sharedKeyColours(colours);
        fill = mark.fill;
        text = mark.text;
    }
    QColor edge = text;
    edge.setAlphaF(0.45f);
    QColor faded = text;
    faded.setAlphaF(0.6f);

    // A one-pixel edge on the device's grid, a little inside the cap so
    // that neighbours stand apart.
    const qreal gap = snapped(qMax(1.0, unit * 0.04), ratio);
    const QPainterPath shape = outline(gap + 0.5 / ratio);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawPath(shape);
    if (bound && !shared) {
        // A cool blue of its own, as the shared mark's warm one: a system's
        // highlight colour may be as pale as the buttons.
        QColor tint(40, 120, 210);
        tint.setAlphaF(0.3f);
        painter.setBrush(tint);
        painter.drawPath(shape);
    }
    painter.setPen(QPen(edge, 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(shape);

    const qreal padding = gap + snapped(qMax(1.5, unit * 0.04), ratio);
    QRectF area = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    if (isoEnter)
        area.setLeft(width() - isoLowerWidth + padding);

    const int pixelSize = std::clamp(int(unit * 0.245), minimumPixelSize, 15);
    QFont legendFont = font();
    legendFont.setBold(true);
    legendFont.setPixelSize(pixelSize);
    QFont smallFont = font();
    smallFont.setPixelSize(minimumPixelSize);
    const QFontMetricsF smallMetrics(smallFont);
    const qreal lineHeight = QFontMetricsF(legendFont).height();

    // At the right of the legend's first line: the shared mark with the
    // number of actions, or else what the key types with Shift and AltGr,
    // where there is room for it.
    QString beside;
    qreal besideWidth = 0;
    const qreal markSide = smallMetrics.height();
    if (shared) {
        // The legend keeps room for its first character at the least.
        QFont smallLegend = legendFont;
        smallLegend.setPixelSize(minimumPixelSize);
        const qreal legendNeeds = QFontMetricsF(smallLegend).horizontalAdvance(legend.left(1))
            + smallMetrics.averageCharWidth();
        beside = QStringLiteral("×%1").arg(actionNames.size());
        if (legendNeeds + markSide + smallMetrics.horizontalAdvance(beside) > area.width())
            beside = QString::number(actionNames.size());
        besideWidth = markSide + smallMetrics.horizontalAdvance(beside);
    } else {
        QStringList typed = { shifted, altGr };
        typed.removeAll(QString());
        beside = typed.join(u' ');
        besideWidth = smallMetrics.horizontalAdvance(beside);
        if (smallMetrics.horizontalAdvance(legend + u' ') + besideWidth > area.width())
            beside.clear();
    }
    const qreal spacing = beside.isEmpty() ? 0 : smallMetrics.averageCharWidth();
    const qreal legendWidth = area.width() - (beside.isEmpty() ? 0 : besideWidth + spacing);

    // The legend takes two lines where it needs them and room is left for
    // a line of the action's name.
    const qreal nameRoom = bound ? smallMetrics.height() : 0;
    const int legendLines = 2 * lineHeight + nameRoom <= area.height() ? 2 : 1;
    const FittedText legendText
        = fitted(legend, legendFont, pixelSize, legendWidth, legendLines * lineHeight, legendLines);
    painter.setPen(text);
    drawLines(painter, legendText, area.topLeft(), legendWidth);

    const QRectF besideRect(area.right() - besideWidth, area.top(), besideWidth, lineHeight);
    painter.setFont(smallFont);
    if (shared) {
        const qreal markTop = besideRect.top() + (lineHeight - markSide) / 2;
        paintSharedKeyMark(&painter, QRectF(besideRect.left(), markTop, markSide, markSide), text);
        painter.drawText(besideRect, Qt::AlignRight | Qt::AlignVCenter, beside);
    } else if (!beside.isEmpty()) {
        painter.setPen(faded);
        painter.drawText(besideRect, Qt::AlignRight | Qt::AlignVCenter, beside);
    }

    if (!bound)
        return;
    // The first action's name in the lines left.
    const qreal top
        = area.top() + legendText.lines.size() * QFontMetricsF(legendText.font).height();
    QFont nameFont = font();
    const FittedText nameText
        = fitted(actionNames.first(), nameFont, pixelSize, area.width(), area.bottom() - top, 3);
    painter.setPen(text);
    drawLines(painter, nameText, QPointF(area.left(), top), area.width());
}
