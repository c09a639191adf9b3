/*
 * Keeps copies of a settings file in a folder, where each copy's name carries its dates, origin
 * and hash, so listing them opens none. The start and the two save hooks all end in keep(), which
 * drops a repeat of the newest copy, moves an older identical one to the front or writes a new
 * one, then prunes. A small state file names the newest copy and the last one the editor saved; it
 * is written last, so it names only a copy already in place. Failures are put into lastFailure and
 * not thrown, so keeping a copy never interrupts the caller.
 */
#include "settingshistory.h"

#include <algorithm>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include "frenchdate.h"
#include "settings/configwriter.h"
#include "settings/heldfile.h"
#include "settings/playerfolder.h"

namespace {

// A copy's name holds all that the list shows without reading it: when it
// was kept, when the file was left so, where it came from and a hash of its
// bytes, "20261221T143205120-20261212T180500000-avant-3f9a1c2e4b5d6e7f.ini".
const QString timeFormat = QStringLiteral("yyyyMMdd'T'HHmmsszzz");
// Its ending is not ".ini", so listing the copies passes over it and pruning cannot remove it.
const QString stateName = QStringLiteral("etat.txt");

struct OriginName
{
    SettingsHistory::Origin origin;
    const char *tag;
};

// These tags are part of the names on disk. fromName() takes lowercase letters only and refuses an
// unknown tag, so changing one hides the copies already kept under it from the list and from
// pruning.
constexpr OriginName originNames[] = {
    { SettingsHistory::Origin::Saved, "editeur" },
    { SettingsHistory::Origin::BeforeSave, "avant" },
    { SettingsHistory::Origin::ChangedElsewhere, "autre" },
    { SettingsHistory::Origin::FoundAtStart, "trouve" },
};

// The first 16 hex digits of the SHA-256, as many as the pattern in fromName() asks for. It
// identifies a copy both for finding duplicates and for checking its content on load.
QByteArray hashOf(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(16);
}

QString fileName(const SettingsHistory::Version &version)
{
    QString tag;
    for (const OriginName &name : originNames) {
        if (name.origin == version.origin)
            tag = QLatin1String(name.tag);
    }
    return version.kept.toUTC().toString(timeFormat) + QLatin1Char('-')
        + version.changed.toUTC().toString(timeFormat) + QLatin1Char('-') + tag + QLatin1Char('-')
        + QString::fromLatin1(version.hash) + QStringLiteral(".ini");
}

// The inverse of fileName(): rebuilds a version from its name alone, without opening the file. A
// name of another form, an unknown tag or an impossible date, such as month 13, gives none, so
// foreign files in the folder are neither listed nor pruned. An empty name from the state file
// gives none too.
std::optional<SettingsHistory::Version> fromName(const QString &folder, const QString &name)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{8}T\\d{9})-(\\d{8}T\\d{9})-([a-z]+)-([0-9a-f]{16})\\.ini$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    SettingsHistory::Version version;
    version.file = folder + QLatin1Char('/') + name;
    version.kept = QDateTime::fromString(match.captured(1), timeFormat);
    // The text carries no zone and is parsed as local time. This relabels the same digits as UTC,
    // the zone fileName() wrote them in, where a conversion would shift them.
    version.kept.setTimeSpec(Qt::UTC);
    version.changed = QDateTime::fromString(match.captured(2), timeFormat);
    version.changed.setTimeSpec(Qt::UTC);
    version.hash = match.captured(4).toLatin1();
    const auto origin
        = std::find_if(std::begin(originNames), std::end(originNames), [&](const OriginName &o) {
              return match.capturedView(3) == QLatin1String(o.tag);
          });
    if (origin == std::end(originNames) || !version.kept.isValid() || !version.changed.isValid())
        return std::nullopt;
    version.origin = origin->origin;
    return version;
}

// The settings file as a copy keeps it: its own bytes where they are a
// settings file's size, else the game's form of its settings.
QByteArray copyForm(const QByteArray &bytes, const Config &settings)
{
    return bytes.isEmpty() ? ConfigWriter::write(settings) : bytes;
}

// Reads a whole file of at most WholeFileLimit bytes; none where it is missing, larger or
// unreadable.
std::optional<QByteArray> readSmall(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > SaveWatcher::WholeFileLimit)
        return std::nullopt;
    QFile file(path);
    if (!HeldFile::openForReading(file))
        return std::nullopt;
    // Asking for one byte more than the limit shows a file that has grown since its size was
    // checked.
    const QByteArray bytes = file.read(SaveWatcher::WholeFileLimit + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > SaveWatcher::WholeFileLimit)
        return std::nullopt;
    return bytes;
}

} // namespace

QString SettingsHistory::Version::originText() const
{
    switch (origin) {
    case Origin::Saved:
        return QStringLiteral("enregistré par l'éditeur");
    case Origin::BeforeSave:
        return QStringLiteral("avant l'enregistrement de %1").arg(FrenchDate::time(kept));
    case Origin::ChangedElsewhere:
        return QStringLiteral("changé par un autre programme");
    case Origin::FoundAtStart:
        return QStringLiteral("trouvé au démarrage de l'éditeur");
    }
    return QString();
}

SettingsHistory::SettingsHistory(const QString &folder)
    : historyFolder(folder)
{
}

// Compares the file with the newest copy through the hash in that copy's name, so an unchanged
// file costs no listing of the folder. The early returns leave changedElsewhere() empty.
void SettingsHistory::keepAtStart(const QString &settingsFile, const Config &loaded)
{
    elsewhere.reset();
    if (!loaded.loadError().isEmpty() || !QFileInfo(settingsFile).isFile())
        return;
    const std::optional<QByteArray> bytes = readSmall(settingsFile);
    // A file that could not be read whole counts as empty here, so the copy takes the written form
    // of the loaded settings.
    const QByteArray copy = copyForm(bytes.value_or(QByteArray()), loaded);
    const State state = readState();
    const auto newest = fromName(historyFolder, state.newest);
    // The copy must still exist: one deleted by hand is kept again.
    if (newest && newest->hash == hashOf(copy) && QFileInfo::exists(newest->file))
        return;
    // An empty state means that nothing was kept before, so the file is new to the history and not
    // changed since.
    keep(copy, state.newest.isEmpty() ? Origin::FoundAtStart : Origin::ChangedElsewhere,
         QFileInfo(settingsFile).lastModified());
    // The state was read before keep(), so this is the editor's last save and not the copy just
    // made. Where that copy is gone or damaged, nothing is reported.
    if (const auto saved = fromName(historyFolder, state.saved)) {
        if (const std::optional<Config> before = load(*saved)) {
            SettingsChanges changes(*before, loaded);
            if (!changes.isEmpty())
                elsewhere = changes;
        }
    }
}

QString SettingsHistory::elsewhereLine(const SettingsChanges &changes)
{
    QString line
        = QStringLiteral("Depuis votre dernier enregistrement, un autre programme a changé ");
    const QStringList keys = changes.keyNames();
    // Up to three names are shown whole; beyond that, two and a count. Five names give two and "3
    // autres"; four give "2 autres", so the count is never one and the plural holds.
    const auto shortList = [](QStringList names) {
        if (names.size() > 3) {
            const int others = int(names.size()) - 2;
            names = names.mid(0, 2);
            names.append(QStringLiteral("%1 autres").arg(others));
        }
        return SettingsChanges::joined(names);
    };
    // Equal counts mean that every change is a key, so the keys alone make the sentence. Otherwise
    // the total comes first, followed by the keys or, where no key changed, the names of the
    // settings.
    if (keys.size() == changes.count()) {
        line += (keys.size() == 1 ? QStringLiteral("la touche ") : QStringLiteral("les touches "))
            + shortList(keys);
    } else {
        line += changes.count() == 1 ? QStringLiteral("1 réglage")
                                     : QStringLiteral("%1 réglages").arg(changes.count());
        if (keys.size() == 1)
            line += QStringLiteral(", dont la touche ") + keys.first();
        else if (!keys.isEmpty())
            line += QStringLiteral(", dont les touches ") + shortList(keys);
        else {
            QStringList names;
            for (const SettingsChanges::Change &change : changes.list())
                names.append(change.name);
            line += QStringLiteral(" : ") + shortList(names);
        }
    }
    return line + QLatin1Char('.');
}

QList<SettingsHistory::Version> SettingsHistory::allVersions() const
{
    QList<Version> list;
    const QStringList names
        = QDir(historyFolder).entryList({ QStringLiteral("*.ini") }, QDir::Files);
    for (const QString &name : names) {
        if (auto version = fromName(historyFolder, name))
            list.append(*version);
    }
    std::sort(list.begin(), list.end(),
              [](const Version &a, const Version &b) { return a.kept > b.kept; });
    return list;
}

QList<SettingsHistory::Version> SettingsHistory::versions() const
{
    QList<Version> list = allVersions();
    // The folder can hold more than the limit, for instance when an old copy could not be removed.
    if (list.size() > MaxCopies)
        list.resize(MaxCopies);
    return list;
}

// The hash is checked against the bytes on disk first, so a copy edited or cut short since it was
// kept is refused and not shown as a past state.
std::optional<Config> SettingsHistory::load(const Version &version)
{
    const std::optional<QByteArray> bytes = readSmall(version.file);
    if (!bytes || hashOf(*bytes) != version.hash)
        return std::nullopt;
    Config settings(version.file);
    if (!settings.loadError().isEmpty())
        return std::nullopt;
    return settings;
}

void SettingsHistory::replacing(const QByteArray &bytes, const Config &settings,
                                const QDateTime &changed)
{
    keep(copyForm(bytes, settings), Origin::BeforeSave, changed);
}

void SettingsHistory::saved(const QByteArray &bytes)
{
    keep(bytes, Origin::Saved, QDateTime::currentDateTimeUtc());
}

// A missing file gives two empty names, as on a first start; a missing second line gives an empty
// saved name.
SettingsHistory::State SettingsHistory::readState() const
{
    QFile file(historyFolder + QLatin1Char('/') + stateName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = file.read(1024).split('\n');
    return { QString::fromLatin1(lines.value(0)), QString::fromLatin1(lines.value(1)) };
}

// QSaveFile replaces the old state only at commit, so a failed write leaves the former one whole.
bool SettingsHistory::writeState(const State &state)
{
    QSaveFile file(historyFolder + QLatin1Char('/') + stateName);
    if (!file.open(QIODevice::WriteOnly)
        || file.write(
               (state.newest + QLatin1Char('\n') + state.saved + QLatin1Char('\n')).toLatin1())
            < 0
        || !file.commit())
        return fail(QStringLiteral("Le fichier « %1 » n'a pas pu être écrit (%2).")
                        .arg(QDir::toNativeSeparators(PlayerFolder::shownPath(file.fileName())),
                             file.errorString()));
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool SettingsHistory::fail(const QString &reason)
{
    lastFailure = QStringLiteral("L'historique des réglages ne peut pas être gardé. ") + reason;
    return false;
}

void SettingsHistory::keep(const QByteArray &bytes, Origin origin, const QDateTime &changed)
{
    QString reason;
    if (!PlayerFolder::make(historyFolder, &reason)) {
        fail(reason);
        return;
    }
    QList<Version> list = allVersions();
    State state = readState();
    Version version { QString(), QDateTime::currentDateTimeUtc(), changed.toUTC(), origin,
                      hashOf(bytes) };
    // The newest copy already holds these bytes, so no second one is made. A save still has to
    // mark that copy as the editor's last, or the next start would compare with an older save.
    if (!list.isEmpty() && list.first().hash == version.hash) {
        if (origin == Origin::Saved && state.saved != QFileInfo(list.first().file).fileName()) {
            state.saved = QFileInfo(list.first().file).fileName();
            writeState(state);
        }
        return;
    }
    // The names sort as the copies were kept, also two kept in one millisecond.
    if (!list.isEmpty() && version.kept <= list.first().kept)
        version.kept = list.first().kept.addMSecs(1);
    const QString name = fileName(version);
    version.file = historyFolder + QLatin1Char('/') + name;

    // An identical copy takes the newest place, under its new name.
    const auto same = std::find_if(list.begin(), list.end(),
                                   [&](const Version &v) { return v.hash == version.hash; });
    // If the rename fails, the copy is written as a new file instead. After a rename the old entry
    // leaves the list, since its file is gone and it would take up a place in the count below.
    if (same != list.end() && QFile::rename(same->file, version.file)) {
        list.erase(same);
    } else {
        QSaveFile file(version.file);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()
            || !file.commit()) {
            fail(QStringLiteral("La copie « %1 » n'a pas pu être écrite (%2).")
                     .arg(QDir::toNativeSeparators(PlayerFolder::shownPath(version.file)),
                          file.errorString()));
            return;
        }
    }

    // The oldest go first: past the count, and past the age.
    const QDateTime oldest = version.kept.addDays(-MaxAgeDays);
    // The new copy is not in the list, so list[i] holds place i + 2. With 100 allowed, i = 98 is
    // the hundredth and stays, i = 99 goes. Age is measured from the new copy, which is itself
    // never removed here.
    for (int i = 0; i < list.size(); ++i) {
        if (i + 1 >= MaxCopies || list[i].kept < oldest)
            QFile::remove(list[i].file);
    }

    state.newest = name;
    if (origin == Origin::Saved)
        state.saved = name;
    // An earlier failure is forgotten only once both the copy and the state are written.
    if (writeState(state))
        lastFailure.clear();
}
