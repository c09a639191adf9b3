/*
 * Builds the report as a list of labelled lines: first the program, system, screen and paths, then
 * the settings file's size and form, the start's warnings, the last save and last the file's
 * content between rulers. The file is opened once, and a single reading of at most shownBytes
 * gives both the form described near the top and the content at the end. Paths are shortened as
 * they are written, and the joined text then goes through withoutHome, which catches the home
 * folder in warnings, save reasons and the file's content too.
 */
#include "report.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <QStringDecoder>
#include <QSysInfo>

#include "settings/gamelocation.h"
#include "settings/playerfolder.h"
#include "version.h"

namespace {

// How the settings file stores its text, and the text.
struct FileText
{
    QString form;
    QString lineEnds;
    QString content;
};

QString lineEndsOf(const QString &text)
{
    // A CR LF also holds an LF, so the pairs are taken off the count of LF: "a\r\nb\nc" has one
    // pair and two LF, which leaves one LF alone and makes the file mixed. A CR alone counts as
    // neither.
    const qsizetype crlf = text.count(QStringLiteral("\r\n"));
    const qsizetype lf = text.count(QLatin1Char('\n')) - crlf;
    if (crlf == 0 && lf == 0)
        return QStringLiteral("aucune");
    if (lf == 0)
        return QStringLiteral("CR LF (celles du jeu)");
    if (crlf == 0)
        return QStringLiteral("LF seul");
    return QStringLiteral("mélangées (%1 CR LF, %2 LF seul)").arg(crlf).arg(lf);
}

FileText readText(const QByteArray &bytes)
{
    FileText file;
    QStringDecoder decoder;
    // Only a byte order mark at the start tells the encodings apart. Bytes without one, an empty
    // file included, are read as Latin-1, which gives every byte a character.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        file.form = QStringLiteral("UTF-8 avec marque d'ordre des octets (le jeu lit du Latin-1)");
        decoder = QStringDecoder(QStringConverter::Utf8);
    } else if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        file.form = QStringLiteral("UTF-16 (le jeu lit du Latin-1)");
        decoder = QStringDecoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                              : QStringConverter::Utf16BE);
    } else {
        file.form = QStringLiteral("Latin-1 (celui du jeu)");
        decoder = QStringDecoder(QStringConverter::Latin1);
    }
    // The decoder drops the mark itself by default, so it does not show up in the content.
    const QString text = decoder(bytes);
    // The line ends are counted before the next step turns CR LF into LF; after it no pair would
    // be left to count.
    file.lineEnds = lineEndsOf(text);
    file.content = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return file;
}

QString saveLine(const Report::Save &save)
{
    // Until a save was tried the other fields hold only their defaults, and the time is null.
    if (!save.tried)
        return QStringLiteral("aucun depuis l'ouverture de la fenêtre");
    const QString when = QLocale(QLocale::French).toString(save.when, QStringLiteral("HH:mm:ss"));
    if (!save.saved)
        return QStringLiteral("refusé à %1 : %2").arg(when, save.reason);
    // A save that went well can still carry a reason, which is then added as a remark after the
    // time.
    if (save.reason.isEmpty())
        return QStringLiteral("réussi à %1").arg(when);
    return QStringLiteral("réussi à %1 ; %2").arg(when, save.reason);
}

QString screenLine(const QScreen *screen)
{
    if (!screen)
        return QStringLiteral("inconnu");
    const QSize size = screen->geometry().size();
    const qreal ratio = screen->devicePixelRatio();
    // The geometry is in device-independent pixels, so the ratio brings it back to the screen's
    // own: 1536 × 864 at 1.25 shows as 125 % and 1920 × 1080.
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    return QStringLiteral("%1 × %2 pixels, échelle %3 % (%4 × %5 pixels de l'écran), %6 ppp")
        .arg(size.width())
        .arg(size.height())
        .arg(qRound(ratio * 100))
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(qRound(screen->logicalDotsPerInch()));
}

} // namespace

QString Report::withoutHome(const QString &text)
{
    // The cleaned path has forward slashes and none at its end, so the pattern can ask for a
    // separator or an end right after it.
    const QString home = QDir::cleanPath(QDir::homePath());
    // An empty home would make the pattern match where there is no path, and "/" starts every full
    // path without naming a player.
    if (home.isEmpty() || home == QStringLiteral("/"))
        return text;
    const QString shownHome = PlayerFolder::shownPath(home);
    // The home where a path starts, in either form of separator, and not
    // inside another path.
    const QString pattern = QStringLiteral("(^|[\\s«\"'(])(%1|%2)(?=$|[/\\\\\\s»\"'),.;:])")
                                .arg(QRegularExpression::escape(home),
                                     QRegularExpression::escape(QDir::toNativeSeparators(home)));
#ifdef Q_OS_WIN
    // Windows paths ignore case, so a home typed in other capitals is found too.
    const auto options = QRegularExpression::CaseInsensitiveOption;
#else
    const auto options = QRegularExpression::NoPatternOption;
#endif
    QString shown = text;
    // The character before the home is part of the match and is put back by "\1"; the one after it
    // is only looked at. With the home /home/joueur, "(/home/joueur/x" becomes "(~/x", while
    // /home/joueur2 stays as it is. The multiline option lets a path start or end at any line of
    // the joined report.
    return shown.replace(QRegularExpression(pattern, options | QRegularExpression::MultilineOption),
                         QStringLiteral("\\1") + shownHome);
}

QString Report::text(const Session &session, const QScreen *screen)
{
    // A full path in settingsFile comes through absoluteFilePath unchanged; a relative one is
    // taken from the game folder.
    const QString settingsPath
        = QDir::cleanPath(QDir(session.gameFolder).absoluteFilePath(session.settingsFile));
    const auto shown = [](const QString &path) {
        return QDir::toNativeSeparators(PlayerFolder::shownPath(path));
    };
    QStringList lines;
    lines << QStringLiteral("%1 : rapport pour demander de l'aide")
                 .arg(QString::fromUtf8(GameLocation::programName))
          << QString() << QStringLiteral("Version : %1").arg(QLatin1String(ProgramVersion::text))
          << QStringLiteral("Qt : %1 (construit avec %2)")
                 .arg(QLatin1String(qVersion()), QLatin1String(QT_VERSION_STR))
          << QStringLiteral("Système : %1, %2")
                 .arg(QSysInfo::prettyProductName(), QSysInfo::currentCpuArchitecture())
          << QStringLiteral("Écran : %1").arg(screenLine(screen))
          << QStringLiteral("Dossier du jeu : %1").arg(shown(session.gameFolder))
          << QStringLiteral("Fichier de réglages : %1").arg(shown(settingsPath))
          << QStringLiteral("Copie de Windows (VirtualStore) : %1")
                 .arg(session.virtualStore ? QStringLiteral("oui, le jeu lit cette copie")
                                           : QStringLiteral("non"))
          << QStringLiteral("Dossier de l'éditeur : %1").arg(shown(PlayerFolder::root()));

    QFile file(settingsPath);
    FileText content;
    const bool readable = file.open(QIODevice::ReadOnly);
    if (readable) {
        // The size is the whole file's, though only its start may be read: of 20000 bytes, 16384
        // are shown and the note tells of 3616 more.
        const qint64 size = file.size();
        content = readText(file.read(shownBytes));
        lines << QStringLiteral("Taille du fichier : %1 octets").arg(size)
              << QStringLiteral("Forme du texte : %1, fins de ligne %2")
                     .arg(content.form, content.lineEnds);
        if (size > shownBytes)
            content.content += QStringLiteral("\n[... %1 octets de plus ne sont pas montrés]")
                                   .arg(size - shownBytes);
    } else {
        // A file that exists but did not open is told apart from one that is not there.
        lines << QStringLiteral("Taille du fichier : %1")
                     .arg(QFileInfo::exists(settingsPath) ? QStringLiteral("illisible")
                                                          : QStringLiteral("absent"));
    }

    lines << QString() << QStringLiteral("Avertissements au démarrage :");
    if (session.startWarnings.isEmpty())
        lines << QStringLiteral("  aucun");
    for (const QString &warning : session.startWarnings)
        lines << QStringLiteral("  - ") + warning;
    lines << QStringLiteral("Dernier enregistrement : %1").arg(saveLine(session.lastSave));

    lines << QString() << QStringLiteral("Contenu du fichier de réglages :");
    if (readable)
        lines << QStringLiteral("-----") << content.content.trimmed() << QStringLiteral("-----");
    else
        lines << QStringLiteral("  (aucun)");
    return withoutHome(lines.join(QLatin1Char('\n'))) + QLatin1Char('\n');
}
