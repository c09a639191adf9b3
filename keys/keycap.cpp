/*
 * Draws a key of a keyboard as a button: its legend, the name of the first action bound to it, and
 * a mark with a count when several actions share it. The setters store what they are given, then
 * refresh what depends on it: describe() for the tooltip and accessible name, update() for the
 * picture. paintEvent() keeps no layout between calls; it works out sizes, colours and line breaks
 * each time from the unit, the palette and the action list. The two-part Enter key adds a mask and
 * an outline, both made from the same two stored sizes.
 */
#include "keycap.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QRegion>

#include "sharedkeymark.h"

namespace {

// An amount of 0 gives from and 1 gives to: a red of 0.2 taken a quarter of the way to 0.6 becomes
// 0.3. Alpha is not carried over, so the result is opaque.
QColor blend(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

// On the device's pixel grid, so that edges stay crisp at any scale.
qreal snapped(qreal value, qreal ratio)
{
    // At a ratio of 1.5, a value of 1.3 is 1.95 device pixels, which rounds to 2 and comes back as
    // 1.33.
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
        // An empty line takes the next word even when it is too wide; otherwise that word would
        // never be placed and the lines would fill up empty.
        if (line.isEmpty() || metrics.horizontalAdvance(longer) <= width) {
            line = longer;
            ++next;
        } else {
            lines.append(line);
            line.clear();
        }
    }
    // The loop appends a line only when the next word overflows it, so the line still open when
    // the words run out is added here.
    if (!line.isEmpty() && lines.size() < maxLines)
        lines.append(line);
    *fits = next == words.size()
        && std::all_of(lines.cbegin(), lines.cend(), [&](const QString &shown) {
               // Catches a single word wider than the line, which the loop placed all the same.
               return metrics.horizontalAdvance(shown) <= width;
           });
    if (!*fits && !lines.isEmpty()) {
        // Words that found no line are joined to the last one before eliding, so the ellipsis
        // appears even where that line alone would have fitted.
        QString last = lines.takeLast();
        for (int i = next; i < words.size(); ++i)
            last += u' ' + words.at(i);
        lines.append(metrics.elidedText(last, Qt::ElideRight, width));
    }
    return lines;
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
    // This drops empty texts as well as null ones, since Qt compares them equal, and so keeps
    // stray spaces out of the name.
    printed.removeAll(QString());
    name = printed.join(u' ');
    setFocusPolicy(Qt::NoFocus);
    describe();
}

// Replaces the name made from the printed characters. No repaint is needed, since the name is not
// drawn.
void KeyCap::setName(const QString &text)
{
    name = text;
    describe();
}

void KeyCap::setActions(const QStringList &names)
{
    // Order counts: the first name is the one drawn on the cap, so the same names in another order
    // are a change.
    if (names == actionNames)
        return;
    actionNames = names;
    describe();
    update();
}

// The unit scales corners, gaps and fonts; it neither resizes the widget nor changes the stored
// sizes of the Enter shape, which are in pixels.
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
    // The full width down to upperHeight, plus a right-hand column of full height: the lower left
    // corner is neither drawn nor clickable. The mask depends on the widget's current size, so
    // resizeEvent() has to set it again.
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
    // Each part is inset on its own, both end at width() - inset on the right, and united()
    // removes the lines inside their overlap.
    QPainterPath upper;
    upper.addRoundedRect(QRectF(whole.left(), whole.top(), whole.width(),
                                isoUpperHeight - 2 * inset),
                         radius, radius);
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

    QColor fill = colours.color(QPalette::Button);
    QColor text = colours.color(QPalette::ButtonText);
    if (shared) {
        const SharedKeyColours mark = sharedKeyColours(colours);
        fill = mark.fill;
        text = mark.text;
    } else if (bound) {
        fill = blend(fill, colours.color(QPalette::Highlight), 0.25);
    }
    const QColor dim = blend(text, fill, 0.4);

    // A one-pixel edge on the device's grid, half a key gap inside the cap.
    const qreal gap = snapped(qMax(1.0, unit * 0.04), ratio);
    const QPen edge(blend(text, fill, 0.55), 0);
    painter.setPen(edge);
    painter.setBrush(fill);
    // The stroke is centred on the path, so half a device pixel more makes it cover whole pixels.
    painter.drawPath(outline(gap + 0.5 / ratio));

    const qreal padding = gap + snapped(qMax(2.0, unit * 0.06), ratio);
    QRectF area = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    // Text keeps to the lower part's column, the only one with the key's full height.
    if (isoEnter)
        area.setLeft(width() - isoLowerWidth + padding);

    // A unit of 50 gives 12 pixels; one of 80 would give 19 and is held at 15. std::clamp requires
    // minimumPixelSize to be at most 15.
    const int pixelSize = std::clamp(int(unit * 0.245), minimumPixelSize, 15);
    QFont legendFont = font();
    legendFont.setPixelSize(pixelSize);
    legendFont.setBold(true);
    QFont nameFont = font();
    nameFont.setPixelSize(pixelSize);
    const QFontMetricsF legendMetrics(legendFont);
    const QFontMetricsF nameMetrics(nameFont);
    const qreal lineHeight = legendMetrics.height();

    // Beside the legend, at the right: the shared mark with the number of
    // actions, or else the characters typed with Shift and AltGr.
    QString beside;
    qreal besideWidth = 0;
    if (shared) {
        beside = QStringLiteral("×%1").arg(actionNames.size());
        // The mark is a square as high as the line, hence lineHeight for its width.
        besideWidth = lineHeight + legendMetrics.horizontalAdvance(beside);
    } else {
        QStringList typed = { shifted, altGr };
        typed.removeAll(QString());
        beside = typed.join(u' ');
        besideWidth = nameMetrics.horizontalAdvance(beside);
        // The typed characters are dropped whole, not cut, when they and a gap of one average
        // character do not fit beside the legend.
        if (legendMetrics.horizontalAdvance(legend) + nameMetrics.averageCharWidth() + besideWidth
            > area.width()) {
            beside.clear();
            besideWidth = 0;
        }
    }
    const qreal legendWidth
        = area.width() - (besideWidth > 0 ? besideWidth + nameMetrics.averageCharWidth() : 0);

    // At least one line, so that a cap lower than its font still shows its legend.
    const int lines = qMax(1, int(area.height() / lineHeight));
    // The legend takes two lines where it needs them and room is left for
    // the action's name.
    const int legendLines = bound ? (lines >= 3 ? 2 : 1) : qMin(lines, 2);
    bool legendFits = false;
    QStringList legendText = wrapped(legend, legendMetrics, legendWidth, legendLines, &legendFits);
    painter.setFont(legendFont);
    painter.setPen(text);
    // Only the first line shares its row with what stands beside it, though the wrapping used the
    // narrower width for every line.
    for (int i = 0; i < legendText.size(); ++i) {
        painter.drawText(QRectF(area.left(), area.top() + i * lineHeight,
                                i == 0 ? legendWidth : area.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, legendText.at(i));
    }

    if (shared) {
        const QRectF markRect(area.right() - besideWidth, area.top(), lineHeight, lineHeight);
        paintSharedKeyMark(&painter, markRect.adjusted(1, 1, -1, -1), text);
        painter.drawText(QRectF(markRect.right(), area.top(), besideWidth - lineHeight, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, beside);
    } else if (!beside.isEmpty()) {
        painter.setFont(nameFont);
        painter.setPen(dim);
        painter.drawText(QRectF(area.left(), area.top(), area.width(), lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, beside);
    }

    if (!bound)
        return;
    // The first action's name in the lines left, in a smaller size where
    // that lets it fit whole.
    const qreal top = area.top() + legendText.size() * lineHeight;
    const QString action = actionNames.first();
    QStringList nameText;
    QFont fitted = nameFont;
    // Sizes go from the largest down. If none holds the whole name, the loop ends with the text
    // elided at minimumPixelSize; if not even one line has room there, nameText stays empty and no
    // name is drawn.
    for (int size = pixelSize; size >= minimumPixelSize; --size) {
        fitted.setPixelSize(size);
        const QFontMetricsF metrics(fitted);
        const int nameLines = int((area.bottom() - top) / metrics.height());
        if (nameLines < 1)
            continue;
        bool fits = false;
        nameText = wrapped(action, metrics, area.width(), nameLines, &fits);
        if (fits)
            break;
    }
    painter.setFont(fitted);
    painter.setPen(text);
    const qreal nameHeight = QFontMetricsF(fitted).height();
    for (int i = 0; i < nameText.size(); ++i) {
        painter.drawText(QRectF(area.left(), top + i * nameHeight, area.width(), nameHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, nameText.at(i));
    }
}
