#include "keycap.h"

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

// The gap between neighbouring caps, inside each, and the margin of the
// texts inside the edge, before they are snapped to the device's grid.
qreal gapSize(qreal unit)
{
    return qMax(1.0, unit * 0.04);
}

qreal marginSize(qreal unit)
{
    return qMax(1.5, unit * 0.04);
}

qreal edgeGap(qreal unit, qreal ratio)
{
    return snapped(gapSize(unit), ratio);
}

qreal textInset(qreal unit, qreal ratio)
{
    return edgeGap(unit, ratio) + snapped(marginSize(unit), ratio);
}

// The words of the text in at most maxLines lines of at most width pixels,
// broken at its spaces; a line still too wide is shortened, and so is the
// last one where words are left over. whole tells whether nothing was
// shortened.
QStringList wrapped(const QString &text, const QFontMetricsF &metrics, qreal width, int maxLines,
                    bool *whole)
{
    const QStringList words = text.split(u' ', Qt::SkipEmptyParts);
    QStringList lines;
    int next = 0;
    while (next < words.size() && lines.size() < maxLines) {
        QString line = words.at(next++);
        while (next < words.size()
               && metrics.horizontalAdvance(line + u' ' + words.at(next)) <= width)
            line += u' ' + words.at(next++);
        lines.append(line);
    }
    *whole = next == words.size();
    if (!lines.isEmpty() && next < words.size())
        lines.last() += u' ' + words.mid(next).join(u' ');
    for (QString &line : lines) {
        if (metrics.horizontalAdvance(line) > width) {
            line = metrics.elidedText(line, Qt::ElideRight, width);
            *whole = false;
        }
    }
    return lines;
}

// The lines of a shared key's actions: all of them where they fit whole,
// else the first with the number of the others, "Avancer + 1", the number
// on a line of its own where two lines leave more of the name.
QStringList sharedLines(const QStringList &names, const QFontMetricsF &metrics, qreal width,
                        int maxLines)
{
    bool whole = false;
    const QStringList all
        = wrapped(names.join(QStringLiteral(", ")), metrics, width, maxLines, &whole);
    if (whole)
        return all;
    // A no-break space keeps the sign with its number.
    const QString more = QStringLiteral("+\u00a0%1").arg(names.size() - 1);
    const QStringList together
        = wrapped(names.first() + u' ' + more, metrics, width, maxLines, &whole);
    if (whole)
        return together;
    if (maxLines >= 2) {
        QStringList lines = wrapped(names.first(), metrics, width, maxLines - 1, &whole);
        lines.append(more);
        return lines;
    }
    const qreal left = width - metrics.horizontalAdvance(u' ' + more);
    const QString first = metrics.elidedText(names.first(), Qt::ElideRight, qMax(0.0, left));
    return { first.isEmpty() ? more : first + u' ' + more };
}

// Each line as a text of the cap, one below the other from the top left.
void addLines(QList<KeyCap::Text> *texts, KeyCap::Role role, const QStringList &lines,
              const QFont &font, const QPointF &topLeft, qreal width)
{
    const QFontMetricsF metrics(font);
    const qreal height = metrics.height();
    for (int i = 0; i < lines.size(); ++i) {
        const qreal top = topLeft.y() + i * height;
        texts->append({ role, lines.at(i), font, QRectF(topLeft.x(), top, width, height),
                        QPointF(topLeft.x(), top + metrics.ascent()) });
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
    changeFace();
}

void KeyCap::setLook(qreal pixels, const KeyCapFonts &newFonts)
{
    if (qFuzzyCompare(pixels, unit) && newFonts.legend == fonts.legend
        && newFonts.name == fonts.name && newFonts.small == fonts.small)
        return;
    unit = pixels;
    fonts = newFonts;
    changeFace();
}

// Laid out again at the next paint, once whatever else changes meanwhile.
void KeyCap::changeFace()
{
    laidOut.ratio = 0;
    update();
}

void KeyCap::setIsoEnterShape(int upperHeight, int lowerWidth)
{
    isoEnter = true;
    isoUpperHeight = upperHeight;
    isoLowerWidth = lowerWidth;
    setMask(QRegion(0, 0, width(), upperHeight)
            + QRegion(width() - lowerWidth, 0, lowerWidth, height()));
    changeFace();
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
    changeFace();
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

qreal KeyCap::unitHolding(const KeyCapFonts &fonts, int nameLines)
{
    const qreal needed
        = QFontMetricsF(fonts.legend).height() + nameLines * QFontMetricsF(fonts.name).height();
    // The insets grow with the unit, by whole pixels.
    qreal unit = std::ceil(needed);
    while (unit - 2 * textInset(unit, 1) < needed)
        ++unit;
    return unit;
}

// Snapped to the device's grid, the gap and the margin are each within half
// a device pixel of their size, half a pixel at most.
qreal KeyCap::lineRoom(qreal unit, qreal capWidth)
{
    return capWidth - 2 * (gapSize(unit) + marginSize(unit) + 1);
}

QList<KeyCap::Text> KeyCap::texts() const
{
    return face().texts;
}

const KeyCap::Face &KeyCap::face() const
{
    if (laidOut.ratio != devicePixelRatioF())
        layOut();
    return laidOut;
}

void KeyCap::layOut() const
{
    Face &shown = laidOut;
    const qreal ratio = devicePixelRatioF();
    laidOut = Face();
    shown.ratio = ratio;
    const bool bound = !actionNames.isEmpty();
    const bool shared = actionNames.size() > 1;

    // A one-pixel edge on the device's grid, a little inside the cap so
    // that neighbours stand apart.
    shown.shape = outline(edgeGap(unit, ratio) + 0.5 / ratio);

    const qreal inset = textInset(unit, ratio);
    QRectF area = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (isoEnter)
        area.setLeft(width() - isoLowerWidth + inset);

    const QFontMetricsF legendMetrics(fonts.legend);
    const QFontMetricsF nameMetrics(fonts.name);
    const QFontMetricsF smallMetrics(fonts.small);
    const qreal legendHeight = legendMetrics.height();
    const qreal nameHeight = nameMetrics.height();

    // At the right of the legend's first line: the shared mark with the
    // number of actions, or else what the key types with Shift and AltGr,
    // where there is room for it.
    QString beside;
    qreal besideWidth = 0;
    const qreal markSide = smallMetrics.height();
    // A space: some fonts tell an average character width far from theirs.
    const qreal spacing = smallMetrics.horizontalAdvance(u' ');
    if (shared) {
        // The legend keeps room for its first character at the least.
        const qreal legendNeeds = legendMetrics.horizontalAdvance(legend.left(1)) + spacing;
        beside = QStringLiteral("×%1").arg(actionNames.size());
        if (legendNeeds + markSide + smallMetrics.horizontalAdvance(beside) > area.width())
            beside = QString::number(actionNames.size());
        besideWidth = markSide + smallMetrics.horizontalAdvance(beside);
    } else {
        QStringList typed = { shifted, altGr };
        typed.removeAll(QString());
        beside = typed.join(u' ');
        besideWidth = smallMetrics.horizontalAdvance(beside);
        if (legendMetrics.horizontalAdvance(legend + u' ') + besideWidth > area.width())
            beside.clear();
    }
    qreal legendWidth = area.width() - (beside.isEmpty() ? 0 : besideWidth + spacing);

    // The legend takes a second line where it needs one and a line of
    // names is still left; a bold legend that is shortened may be whole in
    // the regular weight.
    const int legendRoom = 2 * legendHeight + (bound ? nameHeight : 0) <= area.height() ? 2 : 1;
    auto legendIn = [&](qreal width, QFont *font, bool *whole) {
        *font = fonts.legend;
        QStringList lines = wrapped(legend, legendMetrics, width, 1, whole);
        if (!*whole && legendRoom == 2)
            lines = wrapped(legend, legendMetrics, width, 2, whole);
        if (*whole)
            return lines;
        QFont regular = fonts.legend;
        regular.setBold(false);
        bool regularWhole = false;
        const QStringList regularLines
            = wrapped(legend, QFontMetricsF(regular), width, legendRoom, &regularWhole);
        if (!regularWhole)
            return lines;
        *whole = true;
        *font = regular;
        return regularLines;
    };
    bool whole = false;
    QFont legendFont;
    QStringList legendLines = legendIn(legendWidth, &legendFont, &whole);
    // A shared key's count goes on a line of its own below a legend that is
    // whole only alone on its line.
    bool countBelow = false;
    if (!whole && shared) {
        QFont aloneFont;
        const QStringList alone = legendIn(area.width(), &aloneFont, &whole);
        if (whole) {
            legendLines = alone;
            legendFont = aloneFont;
            legendWidth = area.width();
            countBelow = true;
        }
    }
    addLines(&shown.texts, Role::Legend, legendLines, legendFont, area.topLeft(), legendWidth);

    if (!beside.isEmpty()) {
        const qreal besideTop = area.top() + (countBelow ? legendLines.size() * legendHeight : 0);
        const QRectF besideRect(area.right() - besideWidth, besideTop, besideWidth, legendHeight);
        // Centred on the legend's line, the count after the mark.
        const QPointF origin(besideRect.left() + (shared ? markSide : 0),
                             besideRect.top() + (legendHeight - smallMetrics.height()) / 2
                                 + smallMetrics.ascent());
        shown.texts.append(
            { shared ? Role::Count : Role::Typed, beside, fonts.small, besideRect, origin });
        shown.marked = shared;
        shown.markRect = QRectF(besideRect.left(), besideRect.top() + (legendHeight - markSide) / 2,
                                markSide, markSide);
    }

    if (!bound)
        return;
    // The names in the lines left: an action's name on two at most, a
    // shared key's actions on as many as the cap holds.
    const qreal top = area.top() + (legendLines.size() + (countBelow ? 1 : 0)) * legendHeight;
    const int room = int((area.bottom() - top) / nameHeight + 0.001);
    const int lines = shared ? room : qMin(room, 2);
    if (lines < 1)
        return;
    const QStringList nameLines = shared
        ? sharedLines(actionNames, nameMetrics, area.width(), lines)
        : wrapped(actionNames.first(), nameMetrics, area.width(), lines, &whole);
    addLines(&shown.texts, Role::Name, nameLines, fonts.name, QPointF(area.left(), top),
             area.width());
}

void KeyCap::paintEvent(QPaintEvent *)
{
    const Face &drawn = face();
    const QPalette colours = palette();
    const bool bound = !actionNames.isEmpty();
    const bool shared = actionNames.size() > 1;

    // A bound key is tinted blue, a shared one takes the key buttons' mark;
    // the edge and the lesser legends are the text, faded.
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

    if (bound && !shared) {
        // A cool blue of its own, as the shared mark's warm one: a system's
        // highlight colour may be as pale as the buttons.
        const QColor tint(40, 120, 210);
        constexpr float tintAlpha = 0.3f;
        fill.setRgbF(fill.redF() + (tint.redF() - fill.redF()) * tintAlpha,
                     fill.greenF() + (tint.greenF() - fill.greenF()) * tintAlpha,
                     fill.blueF() + (tint.blueF() - fill.blueF()) * tintAlpha, fill.alphaF());
    }

    // The shape filled and edged at once, and each text from its origin: what
    // can be worked out before the paint was, when the cap was laid out.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(edge, 0));
    painter.setBrush(fill);
    painter.drawPath(drawn.shape);
    if (drawn.marked)
        paintSharedKeyMark(&painter, drawn.markRect, text);
    for (const Text &line : drawn.texts) {
        painter.setPen(line.role == Role::Typed ? faded : text);
        painter.setFont(line.font);
        painter.drawText(line.origin, line.text);
    }
}
