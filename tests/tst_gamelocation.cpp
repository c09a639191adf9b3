#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include "app/gamelocation.h"
#include "configfixtures.h"

// The folder the editor works in: the one that holds the game's "data"
// folder, the working directory first, else the program's own folder.
class tst_GameLocation : public QObject
{
    Q_OBJECT

private slots:
    void choose_data();
    void choose();
    void warningNamesTheFolder();
};

namespace {

enum class Data { None, Folder, File };

} // namespace

Q_DECLARE_METATYPE(Data)

void tst_GameLocation::choose_data()
{
    QTest::addColumn<Data>("working");
    QTest::addColumn<Data>("program");
    QTest::addColumn<bool>("programChosen");

    QTest::newRow("both hold the game") << Data::Folder << Data::Folder << false;
    QTest::newRow("the working directory alone") << Data::Folder << Data::None << false;
    QTest::newRow("a shortcut that names no folder to start in")
        << Data::None << Data::Folder << true;
    QTest::newRow("neither holds the game") << Data::None << Data::None << false;
    QTest::newRow("a file called data is no game") << Data::File << Data::Folder << true;
    QTest::newRow("nor beside the program") << Data::None << Data::File << false;
}

void tst_GameLocation::choose()
{
    QFETCH(Data, working);
    QFETCH(Data, program);
    QFETCH(bool, programChosen);

    const QTemporaryDir root;
    QVERIFY(root.isValid());
    const QDir dir(root.path());
    for (const auto &[name, data] : { std::pair(QStringLiteral("work"), working),
                                      std::pair(QStringLiteral("program"), program) }) {
        QVERIFY(dir.mkdir(name));
        const QString dataPath = dir.filePath(name + QStringLiteral("/data"));
        if (data == Data::Folder)
            QVERIFY(QDir().mkdir(dataPath));
        else if (data == Data::File)
            QVERIFY(ConfigFixtures::writeFile(dataPath, "not a folder"));
    }

    const QString workPath = dir.filePath(QStringLiteral("work"));
    const QString programPath = dir.filePath(QStringLiteral("program"));
    QCOMPARE(GameLocation::holdsGame(workPath), working == Data::Folder);
    QCOMPARE(GameLocation::choose(workPath, programPath), programChosen ? programPath : workPath);
}

// The warning names the folder it looked in as the player's system writes
// it, absolute, and says where to start the editor from.
void tst_GameLocation::warningNamesTheFolder()
{
    const ConfigFixtures::ScratchFolder folder;
    QVERIFY(folder.isValid());
    const QString text = GameLocation::missingGameWarning(QStringLiteral("."));
    const QString absolute = QDir::toNativeSeparators(QDir::currentPath());
    QVERIFY2(text.contains(QStringLiteral("« ") + absolute + QStringLiteral(" »")),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("« data »")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("depuis le dossier du jeu")), qPrintable(text));
}

QTEST_GUILESS_MAIN(tst_GameLocation)
#include "tst_gamelocation.moc"
