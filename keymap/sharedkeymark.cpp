#include "sharedkeymark.h"

#include <cmath>

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace {

QColor blend(const QColor &from, const QColor &to, double amount)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * amount),
                            float(from.greenF() + (to.greenF() - from.greenF()) * amount),
                            float(from.blueF() + (to.blueF() - from.blueF()) * amount));
}

// Relative luminance, as contrast ratios are reckoned.
double luminance(const QColor &colour)
{
    auto linear = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF())
        + 0.0722 * linear(colour.blueF());
}

// Draws the mark at whatever size it is asked for, so that the icon is never
// a small picture scaled up.
class SharedKeyIconEngine : public QIconEngine
{
public:
    SharedKeyIconEngine(const QColor &normal, const QColor &disabled)
        : normal(normal)
        , disabled(disabled)
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        paintSharedKeyMark(painter, rect, mode == QIcon::Disabled ? disabled : normal);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(&painter, QRect(QPoint(), size), mode, state);
        return pixmap;
    }

    QIconEngine *clone() const override { return new SharedKeyIconEngine(normal, disabled); }

private:
    QColor normal;
    QColor disabled;
};

} // namespace

// Disabled during a capture, the text dims but the mark stays.
SharedKeyColours sharedKeyColours(const QPalette &palette)
{
    const QColor warm(220, 100, 0);
    const QColor fill = blend(palette.color(QPalette::Active, QPalette::Button), warm, 0.7);
    const double fillLuminance = luminance(fill);
    const bool blackReadsBetter = (fillLuminance + 0.05) / 0.05 > 1.05 / (fillLuminance + 0.05);
    const QColor text = blackReadsBetter ? Qt::black : Qt::white;
    return { fill, text, blend(text, fill, 0.5) };
}

void paintSharedKeyMark(QPainter *painter, const QRectF &rect, const QColor &colour)
{
    const qreal side = qMin(rect.width(), rect.height());
    if (side <= 0)
        return;
    // In a square of side 1 centred in the rectangle: a triangle with rounded
    // corners, and the exclamation mark cut out of it, so that it reads on
    // whatever it is drawn on.
    const QPointF origin = rect.center() - QPointF(side / 2, side / 2);
    auto at = [&](qreal x, qreal y) { return origin + QPointF(x * side, y * side); };

    QPainterPath triangle;
    triangle.moveTo(at(0.5, 0.07));
    triangle.lineTo(at(0.95, 0.91));
    triangle.lineTo(at(0.05, 0.91));
    triangle.closeSubpath();
    QPainterPathStroker rounding;
    rounding.setWidth(side * 0.08);
    rounding.setJoinStyle(Qt::RoundJoin);
    triangle = triangle.united(rounding.createStroke(triangle));

    const qreal bar = 0.14 * side;
    QPainterPath exclamation;
    exclamation.addRoundedRect(
        QRectF(at(0.5, 0.32) - QPointF(bar / 2, 0), QSizeF(bar, 0.31 * side)), bar / 3, bar / 3);
    exclamation.addEllipse(at(0.5, 0.76), bar * 0.58, bar * 0.58);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(triangle.subtracted(exclamation), colour);
    painter->restore();
}

QIcon sharedKeyIcon(const QPalette &palette)
{
    const SharedKeyColours colours = sharedKeyColours(palette);
    return QIcon(new SharedKeyIconEngine(colours.text, colours.disabledText));
}
