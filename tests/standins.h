#pragma once

// What can stand where the program expects a regular file: a folder, and on
// Linux a FIFO (opening it for reading waits for a writer), a device (reading
// /dev/zero never ends), a file that opens but cannot be read, a link to a
// file outside that is not there and a link that leads back to itself. The
// program must open none of the first three, give up on the fourth, and
// create nothing through the links.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaType>
#include <QString>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

enum class StandIn { Folder, Fifo, Device, ReadError, DanglingLink, LinkLoop };
Q_DECLARE_METATYPE(StandIn)

inline const char *standInName(StandIn standIn)
{
    switch (standIn) {
    case StandIn::Folder:
        return "a folder";
    case StandIn::Fifo:
        return "a FIFO";
    case StandIn::Device:
        return "a device";
    case StandIn::ReadError:
        return "a file that fails to read";
    case StandIn::DanglingLink:
        return "a link to a missing file";
    case StandIn::LinkLoop:
        return "a link loop";
    }
    return "";
}

// Puts the stand-in at the path, making its folder first where needed.
// Returns why it cannot be made here, or an empty string once it is there.
inline QString putStandIn(StandIn standIn, const QString &path)
{
    QDir().mkpath(QFileInfo(path).path());
    if (standIn == StandIn::Folder)
        return QDir().mkdir(path) ? QString() : QStringLiteral("cannot make the folder");
#ifdef Q_OS_LINUX
    bool made = false;
    switch (standIn) {
    case StandIn::Fifo:
        made = ::mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
        break;
    case StandIn::Device:
        made = QFile::link(QStringLiteral("/dev/zero"), path);
        break;
    case StandIn::ReadError:
        // A regular file to stat() whose first read fails with an I/O error:
        // no page is mapped at address 0.
        made = QFile::link(QStringLiteral("/proc/self/mem"), path);
        break;
    case StandIn::DanglingLink:
        // Out of the folder of the file: nothing may be created there.
        made = QFile::link(QStringLiteral("../dehors.ini"), path);
        break;
    case StandIn::LinkLoop:
        made = QFile::link(QFileInfo(path).fileName() + QStringLiteral(".autre"), path)
            && QFile::link(QFileInfo(path).fileName(), path + QStringLiteral(".autre"));
        break;
    case StandIn::Folder:
        break;
    }
    return made ? QString()
                : QStringLiteral("cannot make %1").arg(QLatin1String(standInName(standIn)));
#else
    return QStringLiteral("%1 is made on Linux only").arg(QLatin1String(standInName(standIn)));
#endif
}

// What stands at the path, without opening it: a link and its target, a
// folder, a regular file or something else, so that a test can tell that it
// is still there as it was.
inline QString entryKind(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    if (info.isDir())
        return QStringLiteral("folder");
    if (info.isFile())
        return QStringLiteral("file");
    return info.exists() ? QStringLiteral("special") : QStringLiteral("nothing");
}

// The rows of a test table over the stand-ins in place of the settings file,
// each with the reason the record gives for not reading it.
inline void addUnreadableSettingsRows()
{
    QTest::addColumn<StandIn>("standIn");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder") << StandIn::Folder << QStringLiteral("un dossier porte ce nom");
    QTest::newRow("FIFO") << StandIn::Fifo << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("device") << StandIn::Device
                            << QStringLiteral("ce n'est pas un fichier ordinaire");
    QTest::newRow("read error") << StandIn::ReadError
                                << QStringLiteral("une erreur de lecture l'a interrompue");
    QTest::newRow("dangling link")
        << StandIn::DanglingLink << QStringLiteral("c'est un lien vers un fichier introuvable");
    QTest::newRow("link loop") << StandIn::LinkLoop
                               << QStringLiteral("c'est un lien qui tourne en boucle");
}
