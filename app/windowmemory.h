#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

class QTabWidget;
class QWidget;

// Remembers the window's size, place and front tab in the editor's own
// settings (an INI file of the player's folder: no registry, nothing in the
// game's folder) when it closes, and gives them back at the next start, only
// where they fit the screens of the moment: a screen unplugged since, or a
// smaller resolution, leaves the window to the fitting of the day
// (ScreenFit). The tab comes back in any case.
class WindowMemory : public QObject
{
    Q_OBJECT

public:
    // Restores what the file holds at once: make it before the window is shown.
    WindowMemory(QWidget *window, QTabWidget *tabs, const QString &settingsFile);

    // Whether a window whose frame covers the rectangle fits the screens
    // whose free areas are given: wholly within one of them.
    static bool fits(const QRect &frame, const QList<QRect> &areas);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();
    void save() const;

    QWidget *window;
    QTabWidget *tabs;
    QString settingsFile;
};
