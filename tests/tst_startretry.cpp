#include <memory>
#include <optional>

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "fileholder.h"
#include "history/settingshistory.h"
#include "settings/playerfolder.h"
#include "windowtest.h"

using namespace ConfigFixtures;

// A settings file that could not be read at start: the warning says so,
// with "Réessayer", which reads it again once the cause is gone; the
// window then shows the file's settings and saves them.
class tst_StartRetry : public QObject
{
    Q_OBJECT

private slots:
    void retryReadsTheFileAgain_data();
    void retryReadsTheFileAgain();
};

namespace {

QLabel *startWarning(ConfigWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("startWarning"));
}

bool clickRetry(ConfigWindow &window)
{
    auto *retry = window.findChild<QPushButton *>(QStringLiteral("retryLoad"));
    if (!retry)
        return false;
    retry->click();
    return true;
}

} // namespace

void tst_StartRetry::retryReadsTheFileAgain_data()
{
    QTest::addColumn<bool>("held"); // by another program, else a folder in its place

    QTest::newRow("a folder in its place") << false;
#ifdef Q_OS_WIN
    QTest::newRow("held without sharing") << true;
#endif
}

void tst_StartRetry::retryReadsTheFileAgain()
{
    QFETCH(bool, held);

    GameFolder folder(held ? ConfigWriter::write(alternateRecord(1)) : QByteArray());
    QVERIFY(folder.isValid());
    const QByteArray players = ConfigWriter::write(alternateRecord(1));
#ifdef Q_OS_WIN
    std::optional<FileHolder> holder;
    if (held) {
        holder.emplace(QLatin1String(Config::FileName));
        QVERIFY(holder->isHolding());
    }
#endif
    if (!held)
        QVERIFY(QDir().mkpath(QStringLiteral("data/config.ini")));
    auto window = std::make_unique<ConfigWindow>();
    QLabel *failure = startWarning(*window);
    auto *retry = window->findChild<QPushButton *>(QStringLiteral("retryLoad"));
    QVERIFY(failure && retry);
    QVERIFY(!failure->isHidden() && !retry->isHidden());
    QVERIFY2(failure->text().contains(QStringLiteral("« Réessayer » le relit")),
             qPrintable(failure->text()));

    // The cause is still there: the warning stays.
    QVERIFY(clickRetry(*window));
    QVERIFY(!failure->isHidden());

#ifdef Q_OS_WIN
    holder.reset();
#endif
    if (!held) {
        QVERIFY(QDir().rmdir(QStringLiteral("data/config.ini")));
        QVERIFY(writeFile(QLatin1String(Config::FileName), players));
    }
    QVERIFY(clickRetry(*window));
    QVERIFY(failure->isHidden() && retry->isHidden());
    QCOMPARE(window->findChild<QSlider *>(QStringLiteral("gammaSlider"))->value(),
             alternateRecord(1).getGamma());

    // A save no longer refuses: it writes the file's settings as they are.
    QTimer::singleShot(3000, window.get(), [] {
        if (QWidget *box = QApplication::activeModalWidget())
            box->close();
    });
    QVERIFY(clickButton(*window, QStringLiteral("applyButton")));
    QCOMPARE(readFile(QLatin1String(Config::FileName)), players);
    // The settings read again tell their saves to the history too.
    const QList<SettingsHistory::Version> versions
        = SettingsHistory(PlayerFolder().historyFolder()).versions();
    QVERIFY(!versions.isEmpty());
    const std::optional<Config> kept = SettingsHistory::load(versions.first());
    QVERIFY(kept);
    QCOMPARE(kept->getGamma(), alternateRecord(1).getGamma());
}

QTEST_MAIN(tst_StartRetry)
#include "tst_startretry.moc"
