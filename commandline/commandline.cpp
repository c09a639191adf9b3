/*
 * Carries out the editor's commands given as options: applies a profile or a settings code to the
 * game's settings, exports them as a profile, prints a profile's code, or checks a file. isFor
 * tells from the raw arguments whether there is such an option; run parses them, refuses bad
 * combinations and returns what apply, exportTo, printCode or verify returns. One table of options
 * feeds both the help and the parser. chooseGameFolder makes the game's folder the working
 * directory and settingsFile starts from that directory, so the first has to run before the
 * second.
 */
#include "commandline.h"

#include <iterator>

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "profiles/filecheck.h"
#include "profiles/profilecode.h"
#include "profiles/settingscheck.h"
#include "settings/config.h"
#include "settings/gamelocation.h"
#include "version.h"

namespace {

// One row serves twice: helpText prints it and run turns it into a parser option. The row's
// position matters too, since run finds its options by index.
struct OptionRow
{
    // The first name must be there: the message about a missing value is built from it.
    const char *names[3]; // the unused ones null
    const char *valueName; // null for an option without a value
    const char *description;
    // Only the help shows this. The parser is not told of it, and run itself checks how many such
    // arguments came.
    const char *argument = nullptr; // what else the option takes, as the help names it
};

// The options, in the order the help lists them.
constexpr OptionRow optionRows[] = {
    { { "appliquer" },
      "FICHIER",
      "applique aux réglages du jeu les parties d'un profil (toutes, sans --parties)" },
    { { "code" }, "CODE", "applique de même un code de réglages (TAVRENOX1-...)" },
    { { "exporter" }, "FICHIER", "enregistre les réglages du jeu comme profil" },
    { { "code-de" }, "FICHIER", "affiche le code d'un profil" },
    { { "verifier" },
      nullptr,
      "dit ce que le jeu ne prendrait pas tel qu'il est écrit dans un fichier de réglages "
      "ou un profil, FICHIER (les réglages du jeu sans FICHIER)",
      "[FICHIER]" },
    { { "parties" },
      "LISTE",
      "les parties à appliquer, exporter ou coder, séparées par des virgules : touches, armes, "
      "affichage, jeu (jeu et viseur), son, serveurs" },
    { { "dossier" },
      "DOSSIER",
      "le dossier du jeu, à la place de celui que l'éditeur trouve en démarrant" },
    { { "h", "aide", "help" }, nullptr, "affiche cette aide" },
    { { "v", "version" }, nullptr, "affiche la version" },
};

QString programName()
{
    return QStringLiteral("tavrenox-config");
}

// Written by hand, not built from optionRows, so a new command has to be added here as well. The
// single arg call fills both places of %1.
QString usageLine()
{
    return QStringLiteral("Usage : %1 (--appliquer FICHIER | --code CODE | --exporter FICHIER | "
                          "--code-de FICHIER | --verifier [FICHIER]) [--parties LISTE] "
                          "[--dossier DOSSIER] ; %1 --aide pour l'aide.")
        .arg(programName());
}

// Builds one line per row of optionRows, in the table's order, between the usage lines and the
// exit codes. The codes are plain text here and have to agree with what the commands return.
QString helpText()
{
    QStringList lines {
        QStringLiteral("Usage : %1 [OPTIONS] [FICHIER]").arg(programName()),
        QStringLiteral("Sans option, l'éditeur ouvre sa fenêtre sur le dossier du jeu."),
        QString(),
        QStringLiteral("Options :"),
    };
    for (const OptionRow &row : optionRows) {
        QStringList names;
        for (const char *name : row.names) {
            // A name of one letter takes one dash and a longer one two: "h", "aide" and "help"
            // become "-h, --aide, --help".
            if (name)
                names.append((qstrlen(name) == 1 ? QStringLiteral("-") : QStringLiteral("--"))
                             + QLatin1String(name));
        }
        QString head = names.join(QStringLiteral(", "));
        for (const char *argument : { row.valueName, row.argument }) {
            if (argument)
                head += QLatin1Char(' ') + QLatin1String(argument);
        }
        // The width of -24 pads on the right, so the descriptions line up: "--appliquer FICHIER"
        // has 19 characters and gets 5 spaces more. A longer head would not be cut, only push its
        // description out of line. The descriptions hold accents and are therefore read as UTF-8,
        // while the names are plain ASCII.
        lines.append(
            QStringLiteral("  %1  %2").arg(head, -24).arg(QString::fromUtf8(row.description)));
    }
    lines << QString()
          << QStringLiteral("Codes de sortie : 0 fait ; 1 profil, code ou fichier illisible ou "
                            "refusé (rien n'est écrit) ; 2 le fichier n'a pas pu être enregistré "
                            "(rien n'est perdu) ; 64 ligne de commande incorrecte.");
    return lines.join(QLatin1Char('\n'));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// In the initializer the outer name is the member and the inner one the parameter, which is moved
// from.
CommandLine::CommandLine(Print print)
    : print(std::move(print))
{
}

// Looks at the raw arguments, skipping the program's name at index 0. An argument that merely
// names a file does not count, but whatever begins with two dashes does, even an unknown option,
// which run then reports.
bool CommandLine::isFor(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument.startsWith("--") || argument == "-h" || argument == "-v" || argument == "-?")
            return true;
    }
    return false;
}

// Gives the reason and then the usage line, and returns the exit code, so that a caller can report
// and leave in one statement.
int CommandLine::usageError(const QString &what)
{
    complain(QStringLiteral("%1 : %2").arg(programName(), what));
    complain(usageLine());
    return UsageError;
}

// The checks go from the syntax to the combination of options to the values, and each one returns
// at once. All of them come before a file is read or the working directory changes, so a wrong
// command line has no effect.
int CommandLine::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    // Without this, "-code" would be read as the four short options c, o, d and e instead of as
    // "--code".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    QList<QCommandLineOption> options;
    for (const OptionRow &row : optionRows) {
        QStringList names;
        for (const char *name : row.names) {
            if (name)
                names.append(QLatin1String(name));
        }
        // An option built with a value name expects a value; one built without it is a mere
        // switch.
        options.append(row.valueName
                           ? QCommandLineOption(names, QString::fromUtf8(row.description),
                                                QLatin1String(row.valueName))
                           : QCommandLineOption(names, QString::fromUtf8(row.description)));
    }
    parser.addOptions(options);
    // These are indexes into options, which has the order of optionRows. A row added, removed or
    // moved there needs the same change here, or one option would be taken for another.
    enum { Appliquer, Code, Exporter, CodeDe, Verifier, Parties, Dossier, Aide, Version };

    // parse only reports failure, where process would print its own message and end the program.
    // That leaves the wording and the exit code to usageError.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            return usageError(
                QStringLiteral("option inconnue « %1%2 ».")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        // The only other failure: an option whose value is missing.
        for (const OptionRow &row : optionRows) {
            // A value can only be missing at the very end, since the parser takes whatever follows
            // as the value. With "--dossier" last, the message asks for DOSSIER after "--dossier".
            // The size test leaves out the program's name, which is the first argument.
            const QString name = QStringLiteral("--") + QLatin1String(row.names[0]);
            if (row.valueName && arguments.size() > 1 && arguments.last() == name)
                return usageError(QStringLiteral("il manque %1 après « %2 ».")
                                      .arg(QLatin1String(row.valueName), name));
        }
        return usageError(QStringLiteral("ligne de commande incorrecte."));
    }
    // Help and version are answered before the commands are checked, so they work beside any
    // command or none. With both given, the help wins.
    if (parser.isSet(options[Aide])) {
        say(helpText());
        return Done;
    }
    if (parser.isSet(options[Version])) {
        say(QStringLiteral("%1 %2").arg(programName(), QLatin1String(ProgramVersion::text)));
        return Done;
    }

    // Holds the index of the one command found, or -1. A second command is an error that names
    // both.
    int command = -1;
    for (int i : { Appliquer, Code, Exporter, CodeDe, Verifier }) {
        if (!parser.isSet(options[i]))
            continue;
        if (command >= 0)
            return usageError(
                QStringLiteral("« --%1 » et « --%2 » ne vont pas ensemble : une "
                               "commande à la fois.")
                    .arg(options[command].names().first(), options[i].names().first()));
        command = i;
    }
    if (command < 0)
        return usageError(QStringLiteral("aucune commande."));
    const QStringList positional = parser.positionalArguments();
    // Only --verifier takes a free argument, and one at most: "--verifier a b" is refused with "b"
    // named as the one too many.
    if (positional.size() > (command == Verifier ? 1 : 0))
        return usageError(QStringLiteral("« %1 » est de trop.").arg(positional.last()));
    if (parser.isSet(options[Parties]) && command == Verifier)
        return usageError(QStringLiteral("« --parties » ne va pas avec « --verifier »."));
    if (parser.isSet(options[Dossier]) && command == CodeDe)
        return usageError(QStringLiteral("« --dossier » ne va pas avec « --code-de »."));
    // value() gives just the last of several values, so a repeated option would silently lose the
    // earlier ones. --verifier is not in the list because it has no value.
    for (int i : { Appliquer, Code, Exporter, CodeDe, Parties, Dossier }) {
        if (parser.isSet(options[i]) && parser.values(options[i]).size() > 1)
            return usageError(QStringLiteral("« --%1 » est donné plus d'une fois.")
                                  .arg(options[i].names().first()));
    }

    // No value here means that --parties was not given: applying and coding then take all that the
    // profile holds, and exporting takes every part.
    std::optional<ProfileParts::Parts> parts;
    if (parser.isSet(options[Parties])) {
        QString unknown;
        parts = ProfileParts::fromOptions(parser.value(options[Parties]), &unknown);
        if (!*parts)
            return usageError(QStringLiteral("« %1 » n'est pas une partie ; les parties sont %2.")
                                  .arg(unknown, ProfileParts::options(ProfileParts::all())));
    }

    // The files named are the working directory's, before the game's folder
    // becomes it.
    auto fileOf
        = [&](int option) { return QFileInfo(parser.value(options[option])).absoluteFilePath(); };
    // Stays empty for --code, which has no file, and for --verifier without an argument, which the
    // steps below take to mean the game's own settings.
    QString file;
    if (command == Appliquer || command == Exporter || command == CodeDe)
        file = fileOf(command);
    else if (command == Verifier && !positional.isEmpty())
        file = QFileInfo(positional.first()).absoluteFilePath();

    // These two work on the named file alone, so they run before a game folder is looked for and
    // cannot fail for want of one.
    if (command == CodeDe)
        return printCode(file, parts);
    if (command == Verifier && !file.isEmpty())
        return verify(file);
    if (!chooseGameFolder(parser.value(options[Dossier])))
        return Refused;
    // The default case is --verifier without a file: --code-de and --verifier with a file have
    // already returned.
    switch (command) {
    case Appliquer: {
        QString error;
        const std::optional<Profile> profile = Profile::read(file, &error);
        if (!profile) {
            complain(error);
            return Refused;
        }
        return apply(*profile, parts);
    }
    case Code: {
        QString error;
        const std::optional<Profile> profile
            = ProfileCode::decode(parser.value(options[Code]), &error);
        if (!profile) {
            complain(error);
            return Refused;
        }
        return apply(*profile, parts);
    }
    case Exporter:
        return exportTo(file, parts.value_or(ProfileParts::all()));
    default:
        return verify(settingsFile());
    }
}

// As the window does at start: the working directory where it holds the
// game, else the program's own folder where that one does.
bool CommandLine::chooseGameFolder(const QString &named)
{
    // A relative name is resolved here, while the working directory is still the one the user
    // started in.
    QString folder = named.isEmpty()
        ? GameLocation::choose(QDir::currentPath(), QCoreApplication::applicationDirPath())
        : QFileInfo(named).absoluteFilePath();
    if (!QFileInfo(folder).isDir()) {
        complain(QStringLiteral("Le dossier du jeu « %1 » est introuvable : rien n'est écrit.")
                     .arg(shown(named)));
        return false;
    }
    QDir::setCurrent(folder);
    // A folder without the game only brings a warning, and the command goes on; only a folder that
    // does not exist stops it.
    if (!GameLocation::holdsGame(folder))
        complain(GameLocation::missingGameWarning(folder));
    return true;
}

// The answer depends on the working directory at the time of the call, so chooseGameFolder must
// have succeeded before.
QString CommandLine::settingsFile() const
{
    return QFileInfo(GameLocation::settingsFile(QDir::currentPath(), GameLocation::localAppData()))
        .absoluteFilePath();
}

int CommandLine::apply(const Profile &given, const std::optional<ProfileParts::Parts> &parts)
{
    // The mask keeps the parts asked for that the profile lacks. Asking for touches and son from a
    // profile with only touches leaves son, and the whole command is refused rather than half
    // applied.
    if (parts && (*parts & ~given.parts())) {
        complain(QStringLiteral("Il n'y a pas de « %1 » dans ce profil, qui contient %2 : rien "
                                "n'est écrit.")
                     .arg(ProfileParts::names(*parts & ~given.parts()),
                          ProfileParts::names(given.parts())));
        return Refused;
    }
    const Profile profile = parts ? given.only(*parts) : given;
    const QString path = settingsFile();
    Config config(path);
    // Settings that could not be read must not reach save below.
    if (!config.loadError().isEmpty()) {
        complain(QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2. Rien n'est écrit.")
                     .arg(shown(path), config.loadError()));
        return Refused;
    }
    // The list has to be taken before applyTo, as it compares the profile with the settings as
    // they were loaded. An empty list ends the command without saving.
    const QStringList changes = profile.changes(config);
    if (changes.isEmpty()) {
        say(QStringLiteral("Rien à changer : « %1 » a déjà ces réglages (%2).")
                .arg(shown(path), ProfileParts::names(profile.parts())));
        return Done;
    }
    profile.applyTo(config);
    QString error;
    if (!config.save(&error)) {
        // The advice is added only where it can explain the failure: the file has the name
        // Config::FileName and its folder refuses new files.
        if (config.fileName() == QLatin1String(Config::FileName)
            && GameLocation::refusesNewFiles(QFileInfo(path).path()))
            error += QLatin1Char(' ') + GameLocation::protectedFolderAdvice();
        complain(error);
        return NotSaved;
    }
    say(QStringLiteral("« %1 » : %2 :")
            .arg(shown(path),
                 changes.size() == 1 ? QStringLiteral("1 réglage changé")
                                     : QStringLiteral("%1 réglages changés").arg(changes.size())));
    for (const QString &change : changes)
        say(QStringLiteral("  ") + change);
    if (!config.saveNote().isEmpty())
        say(config.saveNote());
    return Done;
}

int CommandLine::exportTo(const QString &file, ProfileParts::Parts parts)
{
    const QString path = settingsFile();
    // exists follows links and is false for one whose target is gone. Such a link is let through,
    // so that loading it gives the error instead of a message that there is no file.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink()) {
        complain(QStringLiteral("Le fichier « %1 » est introuvable : rien n'est exporté.")
                     .arg(shown(path)));
        return Refused;
    }
    const Config config(path);
    if (!config.loadError().isEmpty()) {
        complain(QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2. Rien n'est exporté.")
                     .arg(shown(path), config.loadError()));
        return Refused;
    }
    // A profile the game would not take could not be applied.
    const QStringList refused = SettingsCheck::refusals(config, parts);
    // The check is given the parts to export, and one refused value among them stops the export
    // before the profile is written.
    if (!refused.isEmpty()) {
        complain(QStringLiteral("« %1 » contient des valeurs que le jeu ne prend pas (%2) : rien "
                                "n'est exporté.")
                     .arg(shown(path), refused.join(QStringLiteral(" ; "))));
        return Refused;
    }
    QString error;
    if (!Profile::of(config, parts).write(file, &error)) {
        complain(error);
        return NotSaved;
    }
    say(QStringLiteral("Profil « %1 » écrit (%2).").arg(shown(file), ProfileParts::names(parts)));
    return Done;
}

int CommandLine::printCode(const QString &file, const std::optional<ProfileParts::Parts> &parts)
{
    QString error;
    const std::optional<Profile> profile = Profile::read(file, &error);
    if (!profile) {
        complain(error);
        return Refused;
    }
    // The same rule as in apply: a part that the profile lacks is refused, not left out of the
    // code.
    if (parts && (*parts & ~profile->parts())) {
        complain(QStringLiteral("Il n'y a pas de « %1 » dans ce profil, qui contient %2.")
                     .arg(ProfileParts::names(*parts & ~profile->parts()),
                          ProfileParts::names(profile->parts())));
        return Refused;
    }
    // An empty code is the sign of failure, and error then says why. A good code is printed with
    // no words around it, so the output can be given to --code as it is.
    const QString code = ProfileCode::encode(parts ? profile->only(*parts) : *profile, &error);
    if (code.isEmpty()) {
        complain(error);
        return Refused;
    }
    say(code);
    return Done;
}

// Returns Done only when there is nothing to report. Findings give Refused, just as an unreadable
// file does, so the exit code alone does not tell the two apart; the messages do.
int CommandLine::verify(const QString &file)
{
    const FileCheck check(file);
    if (!check.failure().isEmpty()) {
        complain(QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2.")
                     .arg(shown(file), check.failure()));
        return Refused;
    }
    const QStringList findings = check.findings();
    if (findings.isEmpty()) {
        say(QStringLiteral("« %1 » : rien à signaler, le jeu le lira tel qu'il est écrit.")
                .arg(shown(file)));
        return Done;
    }
    say(QStringLiteral("« %1 » : le jeu ne lirait pas tout tel qu'il est écrit :")
            .arg(shown(file)));
    for (const QString &finding : findings)
        say(QStringLiteral("  ") + finding);
    return Refused;
}
