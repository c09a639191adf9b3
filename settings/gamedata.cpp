/*
 * Turns table labels into names and crosshair numbers into pixel rectangles on the sheet.
 */
#include "gamedata.h"

#include <cmath>

namespace GameData {

QString labelName(const QString &label)
{
    return label.endsWith(QLatin1Char(':')) ? label.chopped(1) : label;
}

QString actionName(int action)
{
    return labelName(QString::fromUtf8(actions[action].label));
}

QRect viseurCell(int number, const QSize &sheet)
{
    // In 64 bits: a number near the ends of int still lands far outside.
    const qint64 row = qint64(std::ceil(number / double(viseurColumns)));
    qint64 column = number % viseurColumns;
    // The last column has remainder 0: 4 is row 1, column 4, while 5 is row 2, column 1.
    if (column == 0)
        column = viseurColumns;
    const int cellWidth = sheet.width() / viseurColumns;
    const int cellHeight = sheet.height() / viseurRows;
    const qint64 left = (column - 1) * cellWidth;
    const qint64 top = (row - 1) * cellHeight;
    // Tested before the narrowing to int; number 0 gives row 0, a cell wholly above the sheet, so
    // empty.
    if (left >= sheet.width() || top >= sheet.height() || left + cellWidth <= 0
        || top + cellHeight <= 0)
        return {};
    return QRect(int(left), int(top), cellWidth, cellHeight) & QRect(QPoint(), sheet);
}

} // namespace GameData
