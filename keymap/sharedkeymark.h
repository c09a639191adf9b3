#pragma once

#include <QColor>

class QIcon;
class QPainter;
class QPalette;
class QRectF;

// The mark of a key that several actions hold, shared by every widget that
// shows keys (the key buttons, the keyboard map), so that the player learns
// one mark. It is a colour and a symbol together, so that it reads without
// colour vision too:
//
//   - sharedKeyColours(palette) gives the key's fill, and the text drawn on
//     it (black or white, whichever reads better, at least 4.5:1 on the fill)
//     with its dimmed form for a disabled key. The fill is a warm highlight
//     blended into the palette's button colour, so it suits light and dark
//     palettes: compute the colours again when the palette changes.
//   - paintSharedKeyMark(painter, rect, colour) draws the symbol, a warning
//     triangle with an exclamation mark cut out of it, centred in `rect` and
//     as large as its smaller side allows. Draw it in the text colour on the
//     fill. It is drawn in the painter's own coordinates, so it is crisp at
//     any device pixel ratio.
//   - sharedKeyIcon(palette) is the symbol as an icon, in the text colour
//     (the dimmed one in the icon's disabled mode), for a button or a list:
//     it draws itself at whatever size and device pixel ratio it is asked
//     for.
struct SharedKeyColours
{
    QColor fill;
    QColor text;
    QColor disabledText;
};

SharedKeyColours sharedKeyColours(const QPalette &palette);

void paintSharedKeyMark(QPainter *painter, const QRectF &rect, const QColor &colour);

QIcon sharedKeyIcon(const QPalette &palette);
