#pragma once

#include <optional>

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include "profiles/settingschanges.h"
#include "settings/config.h"
#include "settings/savewatcher.h"

// The history of one install's settings file, in the player's own folder:
// whole copies of the file as it was before each save, as each save wrote
// it, and as another program left it between two starts. Each copy is
// written in one step; identical ones are kept once, the newest place
// theirs; at most MaxCopies are kept, none older than MaxAgeDays, the oldest
// going first.
//
// The start reads one small file that names the newest copy, whatever the
// history holds; the copies are listed only when one is kept and when the
// player asks for them.
class SettingsHistory : public SaveWatcher
{
public:
    static constexpr int MaxCopies = 100;
    static constexpr int MaxAgeDays = 365;

    enum class Origin {
        Saved, // "enregistré par l'éditeur"
        BeforeSave, // "avant l'enregistrement de 14:32"
        ChangedElsewhere, // "changé par un autre programme"
        FoundAtStart, // the file as the editor first found it
    };

    struct Version
    {
        QString file; // the copy
        QDateTime kept; // when it was kept
        QDateTime changed; // when the settings file was left so
        Origin origin;
        QByteArray hash;

        // Where it came from, in French.
        QString originText() const;
    };

    explicit SettingsHistory(const QString &folder);

    QString folder() const { return historyFolder; }

    // At start: keeps the settings file where it differs from the newest
    // copy. Where the editor saved it before, changedElsewhere() then says
    // what another program changed since. Nothing is kept for a file the
    // record could not read.
    void keepAtStart(const QString &settingsFile, const Config &loaded);
    const std::optional<SettingsChanges> &changedElsewhere() const { return elsewhere; }

    // "Depuis votre dernier enregistrement, un autre programme a changé 6
    // réglages, dont les touches Sauter et Tirer."
    static QString elsewhereLine(const SettingsChanges &changes);

    // The copies, newest first, at most MaxCopies.
    QList<Version> versions() const;

    // The settings a copy holds; none where it cannot be read whole or is not
    // what was kept.
    static std::optional<Config> load(const Version &version);

    // Why the last copy could not be kept, in French; empty when it was.
    QString failure() const { return lastFailure; }

    void replacing(const QByteArray &bytes, const Config &settings,
                   const QDateTime &changed) override;
    void saved(const QByteArray &bytes) override;

private:
    struct State
    {
        QString newest;
        QString saved; // the newest copy the editor wrote
    };

    QList<Version> allVersions() const;
    State readState() const;
    bool writeState(const State &state);
    void keep(const QByteArray &bytes, Origin origin, const QDateTime &changed);
    bool fail(const QString &reason);

    QString historyFolder;
    QString lastFailure;
    std::optional<SettingsChanges> elsewhere;
};
