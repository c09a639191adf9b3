#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "buildtree.h"
#include "playerfoldertest.h"

// Saves that overlap: two editors saving the same file at once lose none of
// each other's changes; an editor saving while another program keeps
// writing the file loses that program's changes only in the instant
// between its last look at the file and its rename. The runs are short
// here; tools/saverace runs them for as long as asked.
class tst_SaveRace : public QObject
{
    Q_OBJECT

private slots:
    void twoEditors();
    void editorAndAWriter();
};

namespace {

// Runs the race; returns the changes lost and their count, or -1.
std::pair<int, int> race(const char *kind, int count)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(buildTreePath(SAVERACE_PATH), { QLatin1String(kind), QString::number(count) });
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return { -1, -1 };
    const QString line = QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
    qInfo("%s", qPrintable(line));
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("lost (\\d+) of (\\d+)$")).match(line);
    if (!match.hasMatch())
        return { -1, -1 };
    return { match.captured(1).toInt(), match.captured(2).toInt() };
}

} // namespace

void tst_SaveRace::twoEditors()
{
    const auto [lost, changes] = race("editors", 100);
    QCOMPARE(changes, 200);
    QCOMPARE(lost, 0);
}

// Lost writes are counted, not ruled out: on Linux the old file is checked
// once the new one took its place, which shows the new one for an instant
// before another program's file goes back; elsewhere the last look and the
// rename are two steps. Without the check after the exchange some 15 % of
// them were lost, without the last look most of them.
void tst_SaveRace::editorAndAWriter()
{
    const auto [lost, writes] = race("writer-race", 200);
    QCOMPARE(writes, 200);
    QVERIFY2(lost * 40 < writes, qPrintable(QString::number(lost)));
}

QTEST_GUILESS_MAIN(tst_SaveRace)
#include "tst_saverace.moc"
