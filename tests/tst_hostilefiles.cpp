/*
 * Generates settings files, reads each one straight into a record, then opens the window on the
 * same file and compares its widgets with that record. Each data row pairs a Generator, which
 * writes the file, with a Check of what was loaded. The order inside load() matters: peak memory
 * is reset just before the read and sampled just after it, before the check or the window can
 * allocate anything. The helpers report failure by returning false, which load() turns into a test
 * failure with QVERIFY.
 */
#include <functional>

#include <QLineEdit>
#include <QRandomGenerator>
#include <QTest>

#include "app/config_window.h"
#include "configfixtures.h"
#include "helperchecks.h"
#include "keys/keybutton.h"

using namespace ConfigFixtures;

// Settings files that are junk, huge or both. Each one loads in constant
// memory, and the window opens on it with real key codes and the file's
// server names.
class tst_HostileFiles : public QObject
{
    Q_OBJECT

private slots:
    void load_data();
    void load();
};

namespace {

// The 64-bit type carries over into sizes such as 64 * MiB and the loop counters.
constexpr qint64 MiB = 1024 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// GCC defines __SANITIZE_ADDRESS__, while Clang answers through __has_feature. The test is nested
// because a preprocessor without __has_feature could not parse the call within one combined
// condition.
constexpr bool sanitized = true;
#else
constexpr bool sanitized = false;
#endif
#else
constexpr bool sanitized = false;
#endif

// Writes a file's bytes, a part at a time, so that the test itself never
// holds a whole big file.
using Generator = std::function<bool(QIODevice &)>;
// Checks the record loaded from the file and the reader's keys count; false
// when a check fails.
using Check = std::function<bool(const Config &, int keyCount)>;

// Writes whole parts of 1 MiB, so a size that is not a multiple of that is rounded up.
bool randomBytes(QIODevice &out, qint64 size, bool withHeaders)
{
    static const char *const headers[]
        = { "[debug]", "[gamma]",    "[display]", "[keys]",  "[server_xml]", "[server_tchat]",
            "[mouse]", "[music_on]", "[viseur]",  "[armes]", "[sound]" };
    // The fixed seed gives the same bytes on every run, so a failure can be repeated.
    QRandomGenerator random(20261220);
    QByteArray part(int(MiB), Qt::Uninitialized);
    for (qint64 written = 0, n = 0; written < size; written += part.size()) {
        // Fills the buffer in 32-bit words, leaving no byte uninitialized because 1 MiB divides by
        // four.
        random.fillRange(reinterpret_cast<quint32 *>(part.data()), part.size() / 4);
        // A header every 4 KiB sends the junk into every section in turn.
        for (qsizetype at = 0; withHeaders && at + 16 < part.size(); at += 4096, ++n) {
            // The longest header, "[server_tchat]", takes 16 bytes with its two spaces, which is
            // the room the loop condition keeps. The replacement has the length of what it
            // replaces, so the part never grows. The counter n runs on across parts: 256 headers
            // fit in one, and the next part starts at index 256 % 11 = 3.
            const QByteArray header = QByteArray(" ") + headers[n % std::size(headers)] + ' ';
            part.replace(at, header.size(), header);
        }
        if (out.write(part) != part.size())
            return false;
    }
    return true;
}

// Writes head once, then unit count times, in parts of about 1 MiB. The unit must not be empty,
// since its size is a divisor. For "65," a part holds 349525 units, so a million units take two
// full parts and a last one of 300950.
bool repeated(QIODevice &out, const QByteArray &head, const QByteArray &unit, qint64 count)
{
    if (out.write(head) != head.size())
        return false;
    const qint64 perPart = std::max<qint64>(1, MiB / unit.size());
    for (qint64 done = 0; done < count; done += perPart) {
        const QByteArray part = unit.repeated(int(std::min(perPart, count - done)));
        if (out.write(part) != part.size())
            return false;
    }
    return true;
}

// Peak and current resident memory, in KiB, from the kernel's view of this
// process; -1 where the system does not tell.
qint64 memoryStatus(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc report a size of zero, so the text is read in one go rather than by
    // looping until atEnd(). The colon in the prefix makes the whole field name match, and a line
    // such as "VmHWM:  5120 kB" yields 5120.
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

// Brings the peak down to the current use, so that the next peak is that
// of the load alone. Where this fails the peak before the load is the
// baseline, which can only understate the growth.
void resetPeakMemory()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    // The kernel takes "5" as the request to reset the peak. The buffered write reaches it at the
    // latest when the file closes on return, before the caller samples the peak.
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

bool checkWidgets(ConfigWindow &window, const Config &loaded)
{
    HELPER_COMPARE(window.findChildren<QKeyButton *>().size(), Config::ActionCount);
    for (const QKeyButton *button : window.findChildren<QKeyButton *>()) {
        HELPER_VERIFY2(button->key() >= 1 && button->key() <= 255,
                       qPrintable(button->objectName()));
        HELPER_VERIFY2(!button->text().isEmpty(), qPrintable(button->objectName()));
    }
    const auto *tchatEdit = window.findChild<QLineEdit *>(QStringLiteral("tchatEdit"));
    const auto *serverEdit = window.findChild<QLineEdit *>(QStringLiteral("serverEdit"));
    HELPER_VERIFY(tchatEdit && serverEdit);
    HELPER_COMPARE(tchatEdit->text(), loaded.getChatServer());
    HELPER_COMPARE(serverEdit->text(), loaded.getXmlServer());
    return true;
}

} // namespace

void tst_HostileFiles::load_data()
{
    QTest::addColumn<Generator>("generate");
    QTest::addColumn<Check>("check");

    // Random bytes have no predictable record, so such rows rely on the memory limit and the
    // widget checks alone.
    const Check anything = [](const Config &, int) { return true; };

    QTest::newRow("64 MiB of random bytes")
        << Generator([](QIODevice &out) { return randomBytes(out, 64 * MiB, false); }) << anything;
    QTest::newRow("16 MiB of random bytes in every section")
        << Generator([](QIODevice &out) { return randomBytes(out, 16 * MiB, true); }) << anything;
    // The line is read in pieces of 1023 bytes; the name is the last piece.
    static const QByteArray head = "[server_xml] ";
    // Static, like head, so that the lambdas can use both without capturing them.
    static const QByteArray unit = "abcdefghijklmnop";
    QTest::newRow("one 64 MiB line") << Generator([](QIODevice &out) {
        return repeated(out, head, unit, 64 * MiB / unit.size());
    }) << Check([](const Config &config, int) {
        // The file is 13 + 67108864 bytes, and 67108877 % 1023 leaves a last piece of 77. That
        // piece starts (67108877 - 77 - 13) % 16 = 3 bytes into the unit, at "d". Eight units give
        // 128 characters, enough for the largest offset, 15, plus the 99 characters expected at
        // most.
        const qint64 size = head.size() + 64 * MiB;
        const qint64 lastPiece = size % ConfigReader::PieceLength;
        const qint64 start = (size - lastPiece - head.size()) % unit.size();
        HELPER_COMPARE(
            config.getXmlServer(),
            QString::fromLatin1(unit.repeated(8).mid(start, std::min<qint64>(lastPiece, 99))));
        HELPER_COMPARE(config.getChatServer(), QLatin1String(Config::DefaultServerHost));
        return true;
    });
    QTest::newRow("NUL bytes inside lines") << Generator([](QIODevice &out) {
        // QByteArrayLiteral takes its length from the literal, so the NULs stay in; a plain C
        // string would stop at the first. The check expects a line to end at its NUL: gamma is 3,
        // the chat server is "ab", and the mouse keeps the 9 of the head because the later
        // "[mouse] 5" follows a NUL.
        return repeated(out, "[mouse] 9\n",
                        QByteArrayLiteral("[gamma] 3\0 7\n[server_tchat] ab\0cd\n\0[mouse] 5\n"),
                        100000);
    }) << Check([](const Config &config, int) {
        HELPER_COMPARE(config.getGamma(), 3);
        HELPER_COMPARE(config.getChatServer(), QStringLiteral("ab"));
        HELPER_COMPARE(config.getMouseSensitivity(), 9);
        return true;
    });
    QTest::newRow("bytes above 127 in server names") << Generator([](QIODevice &out) {
        return repeated(out, QByteArray(),
                        "[server_xml] h\xF4te-\x80\x9F\xFF.fr\n[server_tchat] \xA0\xE9\xB2\n", 1);
    }) << Check([](const Config &config, int) {
        // Latin-1 maps each byte to the character of the same number, including 0x80 and 0x9F,
        // which Windows-1252 would turn into other characters.
        HELPER_COMPARE(config.getXmlServer(), QString::fromLatin1("h\xF4te-\x80\x9F\xFF.fr"));
        HELPER_COMPARE(config.getChatServer(), QString::fromLatin1("\xA0\xE9\xB2"));
        return true;
    });
    QTest::newRow("a million repeated headers") << Generator([](QIODevice &out) {
        return repeated(out, QByteArray(),
                        "[debug]\n[gamma]\n[display]\n[keys]\n[server_xml]\n[server_tchat]\n"
                        "[mouse]\n[music_on]\n[viseur]\n[armes]\n",
                        100000);
    }) << Check([](const Config &config, int keyCount) {
        // Ten headers repeated 100000 times hold no value, so no key is counted and the record
        // must still write out as the default file.
        HELPER_COMPARE(keyCount, 0);
        HELPER_COMPARE(ConfigWriter::write(config), defaultFile());
        return true;
    });
    QTest::newRow("a million key values")
        << Generator([](QIODevice &out) { return repeated(out, "[keys]\n", "65,", 1000000); })
        << Check([](const Config &config, int keyCount) {
               // The reader counts every value it meets, while the record keeps only ActionCount
               // of them.
               HELPER_COMPARE(keyCount, 1000000);
               HELPER_COMPARE(config.getKeys(), QVector<int>(Config::ActionCount, 65));
               return true;
           });
    // The extreme key codes matter most in checkWidgets(), which requires every button to hold a
    // code from 1 to 255.
    QTest::newRow("values at the ends of the integers") << Generator([](QIODevice &out) {
        return repeated(out, QByteArray(),
                        "[display] 2147483647 -2147483648 -5 999999 0 TRUE x\n"
                        "[viseur] -2147483648 2147483647 TRUE TRUE\n"
                        "[armes] 9 -1 2147483647 -2147483648 4\n"
                        "[sound] 150 -5 [gamma] 99 [mouse] -9\n"
                        "[keys] -1 0 256 2147483647 -2147483648\n",
                        1);
    }) << anything;
}

void tst_HostileFiles::load()
{
    QFETCH(Generator, generate);
    QFETCH(Check, check);

    ScratchFolder folder;
    QVERIFY(folder.isValid());
    QVERIFY(folder.makeDataFolder());
    {
        // The inner scope closes the file, which flushes it, before it is opened again for
        // reading.
        QFile file(QLatin1String(Config::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(generate(file));
    }

    Config config = defaults();
    resetPeakMemory();
    const qint64 peakBefore = memoryStatus("VmHWM");
    int keyCount;
    {
        QFile file(QLatin1String(Config::FileName));
        QVERIFY(file.open(QIODevice::ReadOnly));
        keyCount = ConfigReader::read(file, config);
    }
    const qint64 peakAfter = memoryStatus("VmHWM");
    // AddressSanitizer holds freed memory back, so the peak says nothing there.
    if (sanitized) {
        qInfo("peak memory not checked under AddressSanitizer");
    } else if (peakBefore >= 0 && peakAfter >= 0) {
        // The limit is 16 MiB in KiB, a quarter of the largest files, so a reader that held a
        // whole 64 MiB line would fail.
        QVERIFY2(peakAfter - peakBefore < 16 * 1024,
                 qPrintable(QStringLiteral("peak grew by %1 KiB").arg(peakAfter - peakBefore)));
    } else {
        qInfo("no peak memory figures on this system");
    }
    QVERIFY(check(config, keyCount));

    // The window loads the file by itself, so comparing it with config checks a second, separate
    // load.
    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(checkWidgets(window, config));
}

QTEST_MAIN(tst_HostileFiles)
#include "tst_hostilefiles.moc"
