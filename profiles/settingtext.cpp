/*
 * Turns rows of the layout and their values into the French words shown to the player. A record's
 * value is fetched first and then worded by the function that takes a bare number, while text and
 * the resolution are worded on their own. The list of settings builds its fragments here and
 * leaves the final commas and "et" to SettingsChanges::joined.
 */
#include "settingtext.h"

#include "keys/keycodes.h"
#include "settings/config.h"
#include "settings/gamedata.h"
#include "settingschanges.h"

namespace SettingText {

// For keys and weapons the index goes straight into the game's tables, so the caller must keep it
// within the row's count.
QString name(ConfigLayout::Id id, int index)
{
    switch (id) {
    case ConfigLayout::Keys:
        return GameData::actionName(index);
    case ConfigLayout::Weapons: {
        QString label = QString::fromUtf8(GameData::weaponClasses[index].label);
        label.chop(1); // its colon
        return label;
    }
    default:
        break;
    }
    // The layout names a setting as a sentence does, with its article.
    const QString named = QString::fromUtf8(ConfigLayout::setting(id).name);
    // The space belongs to the article, so a word that merely begins with "le" stays whole. One
    // article at most is removed: "la sensibilité de la souris" loses its first three characters
    // and keeps the inner "la".
    for (const char *article : { "le ", "la ", "les ", "l'" }) {
        if (named.startsWith(QLatin1String(article)))
            return named.mid(int(qstrlen(article)));
    }
    return named;
}

QString value(ConfigLayout::Id id, int index, int value)
{
    const ConfigLayout::Setting &row = ConfigLayout::setting(id);
    if (row.type == ConfigLayout::Type::Flag || row.type == ConfigLayout::Type::MusicFlag)
        return value ? QStringLiteral("oui") : QStringLiteral("non");
    switch (id) {
    case ConfigLayout::Keys:
        // Codes outside 1 to 255 have no key name to look up: 0 reads "code 0" and 256 reads "code
        // 256".
        return value > 0 && value < 256 ? keyName(unsigned(value))
                                        : QStringLiteral("code %1").arg(value);
    case ConfigLayout::Weapons:
        // The bounds guard the table lookup; a model outside them falls through to the plain
        // number at the end, as does a crosshair size.
        if (value >= 0 && value < GameData::ModelCount)
            return QLatin1String(GameData::weaponClasses[index].models[value]);
        break;
    case ConfigLayout::CrosshairSize:
        if (value >= 0 && value < GameData::ViseurSizeCount)
            return QLatin1String(GameData::viseurSizes[value].name);
        break;
    default:
        break;
    }
    return QString::number(value);
}

QString valueOf(const Config &config, ConfigLayout::Id id, int index)
{
    if (ConfigLayout::setting(id).type == ConfigLayout::Type::Text) {
        const QString text = QString::fromLatin1(ConfigLayout::text(config, id));
        return text.isEmpty() ? QStringLiteral("(vide)") : text;
    }
    // Either row gives the same text for the pair, such as "800 x 600", so a caller that visits
    // both has to drop one.
    if (id == ConfigLayout::Width || id == ConfigLayout::Height)
        return QStringLiteral("%1 x %2").arg(config.getWidth()).arg(config.getHeight());
    return value(id, index, ConfigLayout::value(config, id, index));
}

QString listed(const QList<ConfigLayout::Item> &settings, int named)
{
    QStringList others;
    QStringList keys;
    for (const ConfigLayout::Item &item : settings) {
        if (item.id == ConfigLayout::Keys)
            keys.append(name(item.id, item.index));
        else if (item.id == ConfigLayout::Weapons)
            others.append(QStringLiteral("l'arme ") + name(item.id, item.index));
        else
            others.append(QString::fromUtf8(ConfigLayout::setting(item.id).name));
    }

    // The other settings use up the allowance first and the keys get what remains. With named at
    // 3, two others and two keys, both others are named and one key: "2 touches : Sauter et 1
    // autre". A negative allowance counts as 0.
    const int shownOthers = int(qBound(qsizetype(0), qsizetype(named), others.size()));
    const int shownKeys = int(qBound(qsizetype(0), qsizetype(named - shownOthers), keys.size()));
    QStringList parts = others.mid(0, shownOthers);
    // "autre" makes sense only after a named setting, so with none named the count stands alone:
    // "4 réglages", not "4 autres réglages".
    if (const int rest = int(others.size()) - shownOthers; rest > 0) {
        if (shownOthers == 0)
            parts.append(rest == 1 ? QStringLiteral("1 réglage")
                                   : QStringLiteral("%1 réglages").arg(rest));
        else
            parts.append(rest == 1 ? QStringLiteral("1 autre réglage")
                                   : QStringLiteral("%1 autres réglages").arg(rest));
    }
    if (keys.size() == 1) {
        parts.append(shownKeys == 1 ? QStringLiteral("la touche ") + keys.first()
                                    : QStringLiteral("1 touche"));
    } else if (!keys.isEmpty()) {
        // All the keys form a single part with its own commas and "et", so that joined() treats
        // them as one item of the sentence.
        QString part = QStringLiteral("%1 touches").arg(keys.size());
        if (shownKeys > 0) {
            part += QStringLiteral(" : ") + keys.mid(0, shownKeys).join(QStringLiteral(", "));
            if (const int rest = int(keys.size()) - shownKeys; rest > 0)
                part += rest == 1 ? QStringLiteral(" et 1 autre")
                                  : QStringLiteral(" et %1 autres").arg(rest);
        }
        parts.append(part);
    }
    return SettingsChanges::joined(parts);
}

} // namespace SettingText
