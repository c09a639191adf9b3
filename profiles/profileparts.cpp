/*
 * Maps the sections of the settings file to the parts of a profile, and parts to their names and
 * back, by searching the table of rows in the header. Lists of names follow the table's order,
 * whatever order the flags were set in.
 */
#include "profileparts.h"

#include <QStringList>

namespace ProfileParts {

Parts all()
{
    Parts parts;
    for (const Row &row : rows)
        parts |= row.part;
    return parts;
}

Parts ofSection(QByteArrayView header)
{
    for (const Row &row : rows) {
        for (const char *own : row.headers) {
            if (own && header == QByteArrayView(own))
                return row.part;
        }
    }
    return {};
}

// A header that the table does not hold gives 0, which is none of the enum's values.
Part ofSetting(ConfigLayout::Id id)
{
    return Part(int(ofSection(ConfigLayout::setting(id).header)));
}

QString names(Parts parts)
{
    QStringList list;
    for (const Row &row : rows) {
        if (parts & row.part)
            list.append(QString::fromUtf8(row.name));
    }
    return list.join(QStringLiteral(", "));
}

QString options(Parts parts)
{
    QStringList list;
    for (const Row &row : rows) {
        if (parts & row.part)
            list.append(QLatin1String(row.option));
    }
    return list.join(QLatin1Char(','));
}

Parts fromOptions(const QString &list, QString *unknown)
{
    Parts parts;
    for (const QString &word : list.split(QLatin1Char(','))) {
        const QString name = word.trimmed().toLower();
        Parts found;
        for (const Row &row : rows) {
            if (name == QLatin1String(row.option))
                found = row.part;
        }
        // An empty word is unknown too: "touches,,son" returns none and leaves *unknown empty.
        if (!found) {
            *unknown = word.trimmed();
            return {};
        }
        parts |= found;
    }
    return parts;
}

} // namespace ProfileParts
