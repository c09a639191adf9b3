/*
 * Looks through the settings file's folder for leftover files and removes those that pass every
 * test of name, kind, size and age. The name test is purely textual; the rest comes from the
 * directory listing.
 */
#include "saveleftovers.h"

#include <algorithm>

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace SaveLeftovers {

namespace {

constexpr int randomLetters = 6;

bool isAsciiLetter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
        || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Whether the file name is that of a save's new file of the settings file.
bool isLeftoverName(const QString &fileName, const QString &settingsName)
{
    const QString start = settingsName + QLatin1Char('.');
    if (fileName.size() != start.size() + randomLetters || !fileName.startsWith(start))
        return false;
    const QStringView letters = QStringView(fileName).mid(start.size());
    // The length was checked above, so there are exactly six characters here and front() has one
    // to return.
    if (!std::all_of(letters.begin(), letters.end(), isAsciiLetter))
        return false;
    const auto lower = [](QChar c) { return c.isLower(); };
    const auto upper = [](QChar c) { return c.isUpper(); };
    const bool word = std::all_of(letters.begin(), letters.end(), lower)
        || std::all_of(letters.begin(), letters.end(), upper)
        || (letters.front().isUpper() && std::all_of(letters.begin() + 1, letters.end(), lower));
    // "aBcdef" fits none of the three word shapes and counts as a leftover; "BACKUP" and "Backup"
    // each fit one and stay.
    return !word;
}

} // namespace

int removeDead(const QString &settingsFile, const QDateTime &now)
{
    const QFileInfo settings(settingsFile);
    const QDateTime deadBefore = now.addSecs(-DeadAfterSeconds);
    int removed = 0;
    const QFileInfoList neighbours = settings.dir().entryInfoList(
        QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks);
    for (const QFileInfo &neighbour : neighbours) {
        // The removal comes last, so it is tried only once all tests hold, and a file that could
        // not be removed is not counted.
        if (isLeftoverName(neighbour.fileName(), settings.fileName()) && neighbour.isFile()
            && !neighbour.isSymLink() && neighbour.size() <= LargestLeftover
            && neighbour.lastModified() < deadBefore && QFile::remove(neighbour.filePath()))
            ++removed;
    }
    return removed;
}

} // namespace SaveLeftovers
