/*
 * Holds a set of game settings that can be taken from a configuration or a file, narrowed to some
 * parts, written out, or applied to another configuration. Three members must agree: the record
 * has the values, held says which parts belong to the profile, and given marks the single values
 * it provides. Writing goes by held, section by section, while applying goes value by value and
 * leaves the rest of the target alone.
 */
#include "profile.h"

#include <QFileInfo>
#include <QSaveFile>

#include "filecheck.h"
#include "settings/configwriter.h"
#include "settingschanges.h"

namespace {

constexpr int SettingCount = ConfigLayout::SettingCount;

} // namespace

Profile::Profile()
    : record(QString())
{
}

// Every value of a chosen part is marked as given, unlike in read(), where the file decides. The
// whole configuration is copied, including parts that are not held.
Profile Profile::of(const Config &config, ProfileParts::Parts parts)
{
    Profile profile;
    profile.record = config;
    profile.held = parts;
    for (int id = 0; id < SettingCount; ++id) {
        if (parts & ProfileParts::ofSetting(ConfigLayout::Id(id))) {
            for (int i = 0; i < ConfigLayout::setting(ConfigLayout::Id(id)).count; ++i)
                profile.given[size_t(id)].set(size_t(i));
        }
    }
    return profile;
}

// On refusal the reason goes to error, which must not be null; on success error is left untouched.
std::optional<Profile> Profile::read(const QString &path, QString *error)
{
    auto refuse = [&](const QString &why) {
        *error = QStringLiteral("Le profil « %1 » est refusé : %2.").arg(path, why);
        return std::nullopt;
    };
    // The size is looked at before the file is read.
    const QFileInfo info(path);
    // A missing file or a folder passes this test and is left to FileCheck.
    if (info.isFile() && info.size() > LargestFile)
        return refuse(QStringLiteral("il fait %1 Kio, bien plus qu'un profil (%2 Kio au plus)")
                          .arg(info.size() / 1024)
                          .arg(LargestFile / 1024));
    const FileCheck check(path);
    if (!check.failure().isEmpty())
        return refuse(check.failure());
    // A file in another text form reads as the same text.
    if (!check.findings().isEmpty() && !check.onlyTextForm())
        return refuse(QStringLiteral("le jeu ne prendrait pas ce qu'il contient (%1)")
                          .arg(check.findings().join(QStringLiteral(" ; "))));
    // A known header is enough to hold a part, even with no values under it.
    if (!check.parts())
        return refuse(QStringLiteral("il ne contient aucune section de réglages du jeu"));
    Profile profile;
    profile.record = check.record();
    profile.held = check.parts();
    profile.given = check.givenValues();
    return profile;
}

// Can only narrow: asking for a part the profile lacks does not add it. Values of dropped parts
// stay in the record but are no longer held or given.
Profile Profile::only(ProfileParts::Parts parts) const
{
    Profile profile = *this;
    profile.held &= parts;
    for (int id = 0; id < SettingCount; ++id) {
        if (!(profile.held & ProfileParts::ofSetting(ConfigLayout::Id(id))))
            profile.given[size_t(id)].reset();
    }
    return profile;
}

QByteArray Profile::bytes() const
{
    return ConfigWriter::write(record, [this](const ConfigLayout::Section &section) {
        return bool(held & ProfileParts::ofSection(section.header));
    });
}

bool Profile::write(const QString &path, QString *error) const
{
    const QByteArray file = bytes();
    // QSaveFile writes to a temporary file and replaces the target only on commit(), so a failed
    // or short write leaves an existing profile as it was.
    QSaveFile out(path);
    if (out.open(QIODevice::WriteOnly) && out.write(file) == file.size() && out.commit())
        return true;
    // The system's own words only where no French cause fits.
    *error = QStringLiteral("Impossible d'écrire le profil « %1 » : %2.")
                 .arg(path,
                      QFileInfo(path).isDir()
                          ? QStringLiteral("un dossier porte ce nom")
                          : QStringLiteral("l'écriture a échoué (%1)").arg(out.errorString()));
    return false;
}

QStringList Profile::changes(const Config &config) const
{
    // Applying to a copy leaves config unchanged and lists just what applyTo() would alter.
    Config after = config;
    applyTo(after);
    return SettingsChanges(config, after).lines();
}

void Profile::applyTo(Config &config) const
{
    for (int id = 0; id < SettingCount; ++id) {
        const auto row = ConfigLayout::Id(id);
        const ConfigLayout::Setting &setting = ConfigLayout::setting(row);
        for (int i = 0; i < setting.count; ++i) {
            // A partly filled section thus changes only the values it names.
            if (!gives(row, i))
                continue;
            if (setting.type == ConfigLayout::Type::Text) {
                const QByteArray text = ConfigLayout::text(record, row);
                ConfigLayout::setText(config, row, text.constData(), int(text.size()));
            } else {
                ConfigLayout::setValue(config, row, i, ConfigLayout::value(record, row, i));
            }
        }
    }
}
