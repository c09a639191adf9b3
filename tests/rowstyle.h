#pragma once

// A test row's look: the application's palette, and its widget style, for
// the life of an object made before the row's windows.

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

#include "capturetest.h"

// The application's palette, dark where asked, for the object's life: the
// palette it had comes back after the test's windows have gone, whatever
// its outcome, where the object is made before them.
class RowPalette
{
public:
    explicit RowPalette(bool dark)
        : start(QApplication::palette())
    {
        if (dark)
            QApplication::setPalette(darkPalette());
    }
    ~RowPalette() { QApplication::setPalette(start); }
    RowPalette(const RowPalette &) = delete;
    RowPalette &operator=(const RowPalette &) = delete;

private:
    QPalette start;
};

// The application in a widget style and the row's palette for the object's
// life: both come back after, the style first.
class RowStyle
{
public:
    RowStyle(const QString &style, bool dark)
        : startStyle(switchStyle(style))
        , palette(dark)
    {
    }
    ~RowStyle() { switchStyle(startStyle); }
    RowStyle(const RowStyle &) = delete;
    RowStyle &operator=(const RowStyle &) = delete;

private:
    // Puts the style and gives the name of the one before.
    static QString switchStyle(const QString &style)
    {
        const QString before = QApplication::style()->name();
        QApplication::setStyle(QStyleFactory::create(style));
        return before;
    }

    QString startStyle;
    RowPalette palette;
};
