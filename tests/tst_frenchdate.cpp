/*
 * Checks the French wording of moments against a fixed present, so the results don't depend on the
 * day the test runs. Each data row pairs a moment with its expected text, and the test function
 * runs once per row.
 */
#include <QTest>

#include "history/frenchdate.h"

// Moments in French, as the history names its copies.
class tst_FrenchDate : public QObject
{
    Q_OBJECT

private slots:
    void moment_data();
    void moment();
};

void tst_FrenchDate::moment_data()
{
    QTest::addColumn<QDateTime>("when");
    QTest::addColumn<QString>("text");

    // Must stay the day that moment() passes as the present, or the first two rows would expect
    // the wrong words.
    const QDate today(2026, 12, 21);
    QTest::newRow("today") << QDateTime(today, QTime(14, 32))
                           << QStringLiteral("aujourd'hui à 14:32");
    QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(9, 10))
                               << QStringLiteral("hier à 09:10");
    QTest::newRow("this year") << QDateTime(QDate(2026, 12, 12), QTime(18, 5))
                               << QStringLiteral("12 décembre à 18:05");
    // Only the first of a month takes an ordinal, "1er"; midnight is written out as 00:00.
    QTest::newRow("the first of a month")
        << QDateTime(QDate(2026, 8, 1), QTime(0, 0)) << QStringLiteral("1er août à 00:00");
    QTest::newRow("another year") << QDateTime(QDate(2025, 2, 3), QTime(23, 59))
                                  << QStringLiteral("3 février 2025 à 23:59");
    QTest::newRow("yesterday across a year") << QDateTime(QDate(2025, 12, 31), QTime(8, 0))
                                             << QStringLiteral("31 décembre 2025 à 08:00");
}

void tst_FrenchDate::moment()
{
    QFETCH(QDateTime, when);
    QFETCH(QString, text);
    QCOMPARE(FrenchDate::moment(when, QDateTime(QDate(2026, 12, 21), QTime(20, 0))), text);
}

QTEST_GUILESS_MAIN(tst_FrenchDate)
#include "tst_frenchdate.moc"
