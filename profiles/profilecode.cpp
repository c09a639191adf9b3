/*
 * Turns a profile into a line of text that can be pasted, and back. encode() checks the values,
 * then pack() writes them as bit fields, puts two length bytes before them and a check sum after,
 * and spells the bytes in base 32. decode() undoes this from the outside in (prefix, version,
 * letters, length, sum, fields, values) and stops with a French reason at the first that fails. No
 * field carries a label, so pack() and decode() must walk the rows in the same order and take
 * their widths from the same fieldOf().
 */
#include "profilecode.h"

#include <algorithm>
#include <cstring>

#include <QCryptographicHash>

#include "settings/configreader.h"
#include "settingscheck.h"

namespace {

constexpr char prefix[] = "TAVRENOX";
// Stands for the layout of the bits. The rows, their order and their ranges all shape it, and
// nothing else in a code shows that one of them changed: under an unchanged version, codes already
// shared could be read as other values.
constexpr char version[] = "1";
// Crockford's base 32: digits and capitals without I, L, O and U, which read
// like others.
constexpr char alphabet[] = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int checkSize = 4;
// The length of the whole, and its complement: a cut code is told from a
// changed one, since no one changed character changes both alike.
constexpr int lengthSize = 2;
constexpr int lengthBits = 7; // of a server name, at most 99 bytes
// The characters of host names, six bits each; a name with any other is
// written a byte a character.
constexpr char hostAlphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-";
// The alphabet has exactly 64 characters, so a six-bit value is always a valid index and decode()
// needs no range check.
constexpr int hostBits = 6;
// One bit for each flag of ProfileParts, whose highest is 0x20. A further part needs a wider
// field, which moves all the fields after it.
constexpr int partBits = 6;

// The fields of a value of a row: its offset from 0 or from the lowest
// value the game takes, and the bits that hold it. A default outside the
// range (a colour depth of 0) is taken too.
struct Field
{
    int lowest;
    int bits;
};

// The width is worked out from the limits and never stored, so a change of a row's limits or
// default can change the layout of codes. A range of 0 to 99 takes 7 bits, as 64 values are too
// few and 128 enough; one of -10 to 10 takes 5, and its -3 is written as 7.
Field fieldOf(ConfigLayout::Id id, int index)
{
    const ConfigLayout::Setting &row = ConfigLayout::setting(id);
    // One bit is enough for a row that is no integer; text rows do not come here, as pack() and
    // decode() handle them apart.
    if (row.type != ConfigLayout::Type::Integer)
        return { 0, 1 };
    // Each action has its own default key, so the width can depend on the index and not on the row
    // alone.
    const int fallback = id == ConfigLayout::Keys ? Config::defaultKey(index) : row.defaultValue;
    const int lowest = std::min({ 0, SettingsCheck::minimum(id), fallback });
    const int highest = std::max(SettingsCheck::maximum(id), fallback);
    int bits = 1;
    while ((1 << bits) <= highest - lowest)
        ++bits;
    return { lowest, bits };
}

class BitWriter
{
public:
    // Writes the low bits of the value, highest first, and drops those above. On an empty writer
    // put(5, 3) leaves the byte 1010 0000, and the next field goes on at the fourth bit. The free
    // bits of the last byte stay zero, which BitReader::atEnd() relies on.
    void put(quint32 value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b) {
            if (used % 8 == 0)
                bytes.append('\0');
            if ((value >> b) & 1)
                bytes[bytes.size() - 1] = char(bytes.back() | (0x80 >> (used % 8)));
            ++used;
        }
    }
    QByteArray bytes;
    int used = 0;
};

class BitReader
{
public:
    // Keeps a reference, not a copy: the array must outlive the reader.
    explicit BitReader(const QByteArray &bytes)
        : bytes(bytes)
    {
    }
    // False once a field runs past the end.
    bool take(int bits, quint32 *value)
    {
        *value = 0;
        for (int b = 0; b < bits; ++b, ++used) {
            // The value is then only partly built, so callers must look at the result before they
            // use it.
            if (used >= bytes.size() * 8)
                return false;
            *value = (*value << 1) | ((quint8(bytes[used / 8]) >> (7 - used % 8)) & 1);
        }
        return true;
    }
    // Only the padding of the last byte, all zero, is left.
    bool atEnd() const
    {
        // A whole byte left over means that the code holds more than its fields.
        if (bytes.size() * 8 - used >= 8)
            return false;
        return used % 8 == 0 || (quint8(bytes.back()) & (0xff >> (used % 8))) == 0;
    }

private:
    const QByteArray &bytes;
    int used = 0;
};

QByteArray checkSum(const QByteArray &data)
{
    return QCryptographicHash::hash(data, QCryptographicHash::Sha256).left(checkSize);
}

QString toBase32(const QByteArray &bytes)
{
    QString text;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        // At most 4 bits wait here for the next byte, so 12 are in use and older ones may run off
        // the top.
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            bits -= 5;
            text += QLatin1Char(alphabet[(buffer >> bits) & 31]);
        }
    }
    // The last bits are filled up with zeros on the right: the byte FF gives 11111, then 111 and
    // 00, so 31 and 28, "ZW".
    if (bits > 0)
        text += QLatin1Char(alphabet[(buffer << (5 - bits)) & 31]);
    return text;
}

// Nothing where a character is none of the alphabet's; *bad gets it.
std::optional<QByteArray> fromBase32(const QString &text, QChar *bad)
{
    QByteArray bytes;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        // strchr() also finds the null that ends the alphabet, so a null character is kept out
        // first, as are those past ASCII, which a char would cut short.
        const char *found = c.unicode() < 128 && c.unicode() != 0
            ? std::strchr(alphabet, char(c.unicode()))
            : nullptr;
        if (!found) {
            *bad = c;
            return std::nullopt;
        }
        buffer = (buffer << 5) | quint32(found - alphabet);
        bits += 5;
        if (bits >= 8) {
            bits -= 8;
            bytes.append(char((buffer >> bits) & 0xff));
        }
    }
    // Bits that do not fill a byte are dropped without a look, so several texts can give the same
    // bytes; decode() spells the bytes again to tell them apart.
    return bytes;
}

QString damaged()
{
    return QStringLiteral("Ce code a été modifié ou abîmé en chemin : sa somme de contrôle ne "
                          "correspond pas. Copiez-le à nouveau en entier.");
}

} // namespace

QString ProfileCode::pack(const Profile &profile)
{
    const Config &values = profile.values();
    BitWriter out;
    // The parts go first, since decode() must know them before it can tell which rows follow.
    out.put(quint32(int(profile.parts())), partBits);
    for (int id = 0; id < ConfigLayout::SettingCount; ++id) {
        const auto row = ConfigLayout::Id(id);
        if (!(profile.parts() & ProfileParts::ofSetting(row)))
            continue;
        const ConfigLayout::Setting &setting = ConfigLayout::setting(row);
        if (setting.type == ConfigLayout::Type::Text) {
            // The game's host, or the other server's name, take one bit.
            const QByteArray name = ConfigLayout::text(values, row);
            // The default host costs one bit, and a chat server equal to the other server two. Any
            // other name of nine host characters costs 1 + 7 + 1 + 54 bits, and one more for the
            // chat server.
            const bool isDefault = name == Config::DefaultServerHost;
            out.put(isDefault, 1);
            if (isDefault)
                continue;
            if (row == ConfigLayout::ChatServer) {
                const bool same = name == ConfigLayout::text(values, ConfigLayout::XmlServer);
                out.put(same, 1);
                if (same)
                    continue;
            }
            out.put(quint32(name.size()), lengthBits);
            const bool host = std::all_of(name.begin(), name.end(), [](char c) {
                return c != '\0' && std::strchr(hostAlphabet, c);
            });
            out.put(host, 1);
            for (const char c : name) {
                if (host)
                    out.put(quint32(std::strchr(hostAlphabet, c) - hostAlphabet), hostBits);
                else
                    out.put(quint8(c), 8);
            }
            continue;
        }
        for (int i = 0; i < setting.count; ++i) {
            const Field field = fieldOf(row, i);
            // encode() has refused values outside the range by now; where pack() is called alone,
            // put() cuts them to the field.
            out.put(quint32(ConfigLayout::value(values, row, i) - field.lowest), field.bits);
        }
    }
    QByteArray data = out.bytes;
    // The length counts itself, its complement and the sum. It fits in a byte for any code that
    // encode() lets out: 199 characters less the 10 of the head are 189 letters, so 118 bytes at
    // most.
    const int length = int(data.size()) + lengthSize + checkSize;
    // The complement goes in first so that the length ends up ahead of it. Both must be there
    // before the sum is taken, as it covers them too.
    data.prepend(char(~length));
    data.prepend(char(length));
    data += checkSum(data);
    return QLatin1String(prefix) + QLatin1String(version) + QLatin1Char('-') + toBase32(data);
}

QString ProfileCode::encode(const Profile &profile, QString *error)
{
    const QStringList refused = SettingsCheck::refusals(profile.values(), profile.parts());
    if (!refused.isEmpty()) {
        *error = QStringLiteral("Ces réglages ne peuvent pas devenir un code : le jeu ne prendrait "
                                "pas %1.")
                     .arg(refused.join(QStringLiteral(" ; ")));
        return QString();
    }
    for (const ConfigLayout::Id row : { ConfigLayout::XmlServer, ConfigLayout::ChatServer }) {
        if ((profile.parts() & ProfileParts::Serveurs)
            && !ConfigReader::readsBackWhole(ConfigLayout::text(profile.values(), row))) {
            *error = QStringLiteral("Ces réglages ne peuvent pas devenir un code : le jeu ne "
                                    "relirait pas le nom du %1 tel qu'il est.")
                         .arg(QString::fromUtf8(ConfigLayout::setting(row).name).mid(3));
            return QString();
        }
    }
    const QString code = pack(profile);
    // The size is known only after packing, as a name takes 6 or 8 bits a character.
    if (code.size() > LongestCode) {
        *error
            = QStringLiteral("Le code ferait %1 caractères, plus que les %2 qu'un tchat laisse "
                             "passer : les noms des serveurs sont trop longs. Exportez plutôt un "
                             "profil, ou laissez la partie « Serveurs ».")
                  .arg(code.size())
                  .arg(LongestCode);
        return QString();
    }
    return code;
}

std::optional<Profile> ProfileCode::decode(const QString &code, QString *error)
{
    auto refuse = [error](const QString &why) {
        *error = why;
        return std::nullopt;
    };
    QString text;
    for (const QChar c : code) {
        if (!c.isSpace())
            text += c.toUpper();
    }
    const QString head = QLatin1String(prefix) + QLatin1String(version) + QLatin1Char('-');
    if (text.isEmpty())
        return refuse(
            QStringLiteral("Aucun code : collez le code qui commence par « %1 ».").arg(head));
    // The text stops within the head or right after it. An empty text begins the head too, so it
    // has to be answered before.
    if (head.startsWith(text))
        return refuse(QStringLiteral("Ce code est coupé : il lui manque sa fin. Copiez-le à "
                                     "nouveau en entier."));
    if (!text.startsWith(QLatin1String(prefix)))
        return refuse(QStringLiteral("Ce texte n'est pas un code de réglages Tavrenox : un code "
                                     "commence par « %1 ».")
                          .arg(head));
    // The version is compared before the letters are read, as those of another version may be laid
    // out otherwise.
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    const QString named = text.mid(int(qstrlen(prefix)), dash - qsizetype(qstrlen(prefix)));
    if (dash < 0 || named != QLatin1String(version))
        return refuse(QStringLiteral("Ce code vient d'une autre version de l'éditeur (%1) : "
                                     "celle-ci ne lit que les codes « %2 ».")
                          .arg(dash < 0 ? text.left(12) : text.left(dash), head));
    QChar bad;
    const QString letters = text.mid(head.size());
    const std::optional<QByteArray> data = fromBase32(letters, &bad);
    if (!data)
        return refuse(
            QStringLiteral("Ce code contient « %1 », qui n'est pas un de ses caractères : "
                           "il a été abîmé en chemin. Copiez-le à nouveau en entier.")
                .arg(bad));
    // Even the smallest code has 7 bytes: two of length, one of values, four of sum. Where the
    // first two say 30 and 225 but only 20 bytes are there, the code is cut; where they say 30 and
    // 224, one of them was changed and the code is damaged.
    const int length = data->isEmpty() ? 0 : quint8(data->at(0));
    const bool lengthHolds = data->size() < lengthSize || quint8(data->at(1)) == quint8(~length);
    if (lengthHolds && data->size() < std::max(length, lengthSize + checkSize + 1))
        return refuse(QStringLiteral("Ce code est coupé : il lui manque sa fin. Copiez-le à "
                                     "nouveau en entier."));
    // A character more, or one whose bits only pad the last byte, changes
    // no byte: only the letters of those bytes are the code.
    if (!lengthHolds || data->size() != length || toBase32(*data) != letters
        || checkSum(data->left(length - checkSize)) != data->right(checkSize))
        return refuse(damaged());

    // What the sum covers was made by an editor: what it holds is checked all
    // the same, as a tampered code would be made.
    const QByteArray packed = data->mid(lengthSize, length - lengthSize - checkSize);
    BitReader in(packed);
    quint32 partBitsRead = 0;
    // The length test left at least one byte here, so these six bits can always be taken.
    in.take(partBits, &partBitsRead);
    const auto parts = ProfileParts::Parts(int(partBitsRead));
    if (!parts || (parts & ~ProfileParts::all()))
        return refuse(damaged());
    Config values { QString() };
    bool whole = true;
    // The same walk as in pack(). XmlServer has to come before ChatServer, whose second bit may
    // ask for a copy of the name just read.
    for (int id = 0; id < ConfigLayout::SettingCount && whole; ++id) {
        const auto row = ConfigLayout::Id(id);
        if (!(parts & ProfileParts::ofSetting(row)))
            continue;
        const ConfigLayout::Setting &setting = ConfigLayout::setting(row);
        if (setting.type == ConfigLayout::Type::Text) {
            quint32 flag = 0;
            whole = in.take(1, &flag);
            QByteArray name = Config::DefaultServerHost;
            if (whole && !flag && row == ConfigLayout::ChatServer) {
                whole = in.take(1, &flag);
                name = ConfigLayout::text(values, ConfigLayout::XmlServer);
            }
            // The flag now stands for the default host or for the same name; only where it is
            // clear does a spelled name follow.
            if (whole && !flag) {
                quint32 size = 0;
                quint32 host = 0;
                whole = in.take(lengthBits, &size) && in.take(1, &host);
                name.clear();
                // Where the bits run out, whole ends this loop and the outer one, and the
                // half-read record is refused below.
                for (quint32 b = 0, c = 0; whole && b < size; ++b) {
                    whole = in.take(host ? hostBits : 8, &c);
                    name.append(host ? hostAlphabet[c] : char(c));
                }
                if (whole && !ConfigReader::readsBackWhole(name))
                    return refuse(QStringLiteral("Ce code donne un nom de serveur que le jeu ne "
                                                 "relirait pas tel qu'il est."));
            }
            ConfigLayout::setText(values, row, name.constData(), int(name.size()));
            continue;
        }
        for (int i = 0; i < setting.count && whole; ++i) {
            const Field field = fieldOf(row, i);
            quint32 offset = 0;
            whole = in.take(field.bits, &offset);
            // A field can hold more than its range: 7 bits for 0 to 99 also take 120. The refusals
            // after the loop catch that.
            ConfigLayout::setValue(values, row, i, field.lowest + int(offset));
        }
    }
    if (!whole || !in.atEnd())
        return refuse(damaged());
    const QStringList refused = SettingsCheck::refusals(values, parts);
    if (!refused.isEmpty())
        return refuse(QStringLiteral("Ce code donne des valeurs que le jeu ne prend pas : %1.")
                          .arg(refused.join(QStringLiteral(" ; "))));
    return Profile::of(values, parts);
}
