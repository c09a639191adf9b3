/*
 * Reads a settings file through Config and collects, token by token, what the game would ignore,
 * misread or refuse. The constructor does all the work: its callback notes the parts and values
 * the file gives and adds a French line for each problem, and the outcome of the read is then
 * turned into a failure or a first finding. The other methods only report that result, so an
 * object describes the file as it was when constructed.
 */
#include "filecheck.h"

#include <vector>

#include <QFileInfo>
#include <QRegularExpression>

#include "settings/configreader.h"
#include "settingscheck.h"
#include "settingtext.h"

namespace {

QString headerOf(int section)
{
    return QString::fromLatin1(ConfigLayout::sections()[size_t(section)].header.toByteArray());
}

// Only these four spellings count; mixed case does not.
bool isFlagWord(QByteArrayView token)
{
    return token == "true" || token == "false" || token == "TRUE" || token == "FALSE";
}

// How the game reads a token of a row, where it reads it otherwise than it
// is written; empty where it reads it as written.
QString misread(ConfigLayout::Id id, QByteArrayView token)
{
    const QString text = QString::fromLatin1(token.toByteArray());
    switch (ConfigLayout::setting(id).type) {
    case ConfigLayout::Type::Integer: {
        static const QRegularExpression decimal(QStringLiteral("^-?[0-9]+$"));
        bool ok = false;
        [[maybe_unused]] const int number = token.toInt(&ok);
        // Both tests are needed: 99999999999 matches the pattern but overflows int, which makes
        // toInt fail.
        if (!ok || !decimal.match(text).hasMatch())
            return QStringLiteral("« %1 » n'est pas un nombre : le jeu le lit comme 0").arg(text);
        break;
    }
    case ConfigLayout::Type::Flag:
        if (!isFlagWord(token))
            return QStringLiteral("« %1 » n'est ni true ni false : le jeu le lit comme false")
                .arg(text);
        break;
    case ConfigLayout::Type::MusicFlag:
        // The same words as for Flag, but an unknown one is reported as read as true instead of
        // false.
        if (!isFlagWord(token))
            return QStringLiteral("« %1 » n'est ni true ni false : le jeu le lit comme true")
                .arg(text);
        break;
    case ConfigLayout::Type::Text:
        break;
    }
    return QString();
}

} // namespace

FileCheck::FileCheck(const QString &path)
    : read(QString())
{
    // By section, for the sections of one value.
    std::vector<int> valuesOfSection(ConfigLayout::sections().size());
    // Runs for each token handed over by the reader. The early returns matter: a header, an
    // unknown section or a surplus value must not be recorded as given.
    auto take = [&](const ConfigReader::Token &token) {
        const QString text = QString::fromLatin1(token.text.toByteArray());
        auto say = [&](const QString &what) {
            found.append(QStringLiteral("ligne %1 : %2").arg(token.line).arg(what));
        };
        if (token.kind == ConfigReader::Token::Header) {
            held |= ProfileParts::ofSection(token.text);
            return;
        }
        // A header the game does not know is a value of the section before it.
        if (token.text.startsWith('[') && token.text.endsWith(']')) {
            say(QStringLiteral("« %1 » n'est pas une section que le jeu connaît").arg(text));
            return;
        }
        const ConfigLayout::Setting &row = ConfigLayout::setting(token.id);
        if (token.kind == ConfigReader::Token::PassedOver || token.index >= row.count) {
            say(token.section < 0
                    ? QStringLiteral("« %1 » est avant toute section : le jeu ne le lit pas")
                          .arg(text)
                    : QStringLiteral("« %1 » est de trop dans %2 : le jeu ne le lit pas")
                          .arg(text, headerOf(token.section)));
            return;
        }
        // Recorded before the value is checked, so a misread or refused value still counts as
        // given.
        given[size_t(token.id)].set(size_t(token.index));
        const ConfigLayout::Section &section = ConfigLayout::sections()[size_t(token.section)];
        // Only for a section made of one setting with room for one value. Testing for exactly 2
        // reports the section once, however many values follow.
        if (section.end == section.first + 1 && row.capacity == 1
            && ++valuesOfSection[size_t(token.section)] == 2)
            say(QStringLiteral("%1 a plusieurs valeurs : le jeu ne lit que la dernière")
                    .arg(headerOf(token.section)));
        // The range check comes second because its toInt() needs a token already known to be a
        // number.
        if (const QString why = misread(token.id, token.text); !why.isEmpty())
            say(QStringLiteral("%1 : %2").arg(SettingText::name(token.id, token.index), why));
        else if (row.type == ConfigLayout::Type::Integer) {
            if (const QString why
                = SettingsCheck::refusal(token.id, token.index, token.text.toInt());
                !why.isEmpty())
                say(why);
        }
    };
    const QFileInfo info(path);
    read = Config(path, take);
    // A read error takes precedence over a missing file, and the notice is added only when neither
    // applies. It goes first, ahead of the findings made during the read.
    if (!read.loadError().isEmpty())
        readFailure = read.loadError();
    else if (!info.exists())
        readFailure = QStringLiteral("il est introuvable");
    else if (!read.loadNotice().isEmpty())
        found.prepend(read.loadNotice());
}

bool FileCheck::onlyTextForm() const
{
    return found.size() == 1 && found.first() == read.loadNotice();
}
