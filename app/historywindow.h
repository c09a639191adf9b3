#pragma once

#include <functional>
#include <optional>

#include <QDialog>
#include <QList>

#include "history/settingshistory.h"

class QListWidget;
class QPushButton;

// The "Historique" window: the copies the history keeps of the settings
// file, newest first, each with its moment, where it came from and what it
// would change in the editor's window. "Rétablir" hands the chosen copy's
// settings to the editor, which writes nothing until the player saves.
class HistoryWindow : public QDialog
{
    Q_OBJECT

public:
    // Hands the settings of the chosen copy to the editor.
    using Restore = std::function<void(const Config &settings)>;

    // The copies are read here, when the window opens, not at the start.
    HistoryWindow(const SettingsHistory &history, const Config &shown, Restore restore,
                  QWidget *parent);

private:
    struct Entry
    {
        SettingsHistory::Version version;
        std::optional<Config> settings; // none where the copy cannot be read
    };

    void restoreCurrent();
    void choose();

    QList<Entry> entries;
    Restore restore;
    QListWidget *versionList;
    QPushButton *restoreButton;
};
