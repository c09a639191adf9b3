#pragma once

// The screenshots that the tests write into the build tree to be looked at
// (TAVRENOX_SCREENSHOT_DIR, given to each test program that writes some),
// and the rows of those taken in the default palette and in a dark one.

#include <QApplication>
#include <QDir>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QWidget>

#include "buildtree.h"
#include "capturetest.h"
#include "helperchecks.h"
#include "rowstyle.h"

// Two rows, "default palette" and "dark palette": whether the palette is
// dark, and the file the screenshot goes to.
inline void paletteRows(const char *lightFile, const char *darkFile)
{
    QTest::addColumn<bool>("dark");
    QTest::addColumn<QString>("file");
    QTest::newRow("default palette") << false << QString::fromUtf8(lightFile);
    QTest::newRow("dark palette") << true << QString::fromUtf8(darkFile);
}

// A picture (a QImage, a QPixmap) written to the file in the folder of the
// screenshots; false where it cannot be.
template<typename Picture> bool savePicture(const Picture &picture, const QString &file)
{
    const QDir screenshots(buildTreePath(TAVRENOX_SCREENSHOT_DIR));
    HELPER_VERIFY(screenshots.mkpath(QStringLiteral(".")));
    const QString path = screenshots.filePath(file);
    HELPER_VERIFY2(picture.save(path), qPrintable(path));
    return true;
}

// The widget as it is drawn.
inline bool saveScreenshot(QWidget *widget, const QString &file)
{
    return savePicture(widget->grab(), file);
}
