/*
 * Carries the window's frame, inner size, maximized state and front tab from one run to the next,
 * in one group of an INI file. The constructor restores them before it starts to watch the window,
 * and a Close event saves them anew.
 */
#include "windowmemory.h"

#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTabWidget>
#include <QWidget>
#include <QWindow>

#include "settings/playerfolder.h"

namespace {

const QString group = QStringLiteral("fenetre");
const QString frameKey = QStringLiteral("cadre"); // the frame's place and size, title bar and all
const QString sizeKey = QStringLiteral("taille"); // the window's size inside the frame
const QString maximizedKey = QStringLiteral("agrandie");
const QString tabKey = QStringLiteral("onglet");

QList<QRect> freeAreas()
{
    QList<QRect> areas;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (const QScreen *screen : screens)
        areas << screen->availableGeometry();
    return areas;
}

} // namespace

WindowMemory::WindowMemory(QWidget *window, QTabWidget *tabs, const QString &settingsFile)
    : QObject(window)
    , window(window)
    , tabs(tabs)
    , settingsFile(settingsFile)
{
    restore();
    window->installEventFilter(this);
}

bool WindowMemory::fits(const QRect &frame, const QList<QRect> &areas)
{
    // A file without the entry gives a null rectangle, refused here.
    if (!frame.isValid())
        return false;
    // With two screens 1920 wide side by side, a frame from x 1800 to 2100 lies within neither and
    // is refused.
    for (const QRect &area : areas) {
        if (area.contains(frame))
            return true;
    }
    return false;
}

bool WindowMemory::eventFilter(QObject *, QEvent *event)
{
    // The filter runs before the window handles its closing, so the state is saved even if the
    // window then refuses to close.
    if (event->type() == QEvent::Close)
        save();
    return false;
}

void WindowMemory::restore()
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(group);
    const QRect frame = settings.value(frameKey).toRect();
    const QSize size = settings.value(sizeKey).toSize();
    // The size must also fit inside its own frame, as it does in what save() writes.
    if (size.isValid() && size.width() <= frame.width() && size.height() <= frame.height()
        && fits(frame, freeAreas())) {
        // resize() takes the size without the frame, move() the frame's corner: hence the two
        // entries.
        window->resize(size);
        window->move(frame.topLeft());
    }
    if (settings.value(maximizedKey).toBool())
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    const int tab = settings.value(tabKey, -1).toInt();
    // The tabs may be fewer than when the index was saved.
    if (tab >= 0 && tab < tabs->count())
        tabs->setCurrentIndex(tab);
}

// Where the editor's folder cannot be made, nothing is remembered.
void WindowMemory::save() const
{
    if (!PlayerFolder::make(QFileInfo(settingsFile).path()))
        return;
    // A maximized window keeps the size and place it goes back to.
    const QRect normal = window->isMaximized() ? window->normalGeometry() : window->geometry();
    // Without a native window the margins are zero. With margins of 1 and a 30 pixel title bar, an
    // 800 by 600 window at (100, 130) gives a frame of 802 by 631 at (99, 100).
    const QMargins frame
        = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    QSettings settings(settingsFile, QSettings::IniFormat);
    settings.beginGroup(group);
    settings.setValue(frameKey, normal.marginsAdded(frame));
    settings.setValue(sizeKey, normal.size());
    settings.setValue(maximizedKey, window->isMaximized());
    settings.setValue(tabKey, tabs->currentIndex());
}
