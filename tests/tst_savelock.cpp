#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include "playerfoldertest.h"
#include "settings/playerfolder.h"
#include "settings/savelock.h"

// The lock that editors take around a save: a lock that an editor left
// behind as it died is taken over, by one editor only, however many come
// for it at the same instant.
class tst_SaveLock : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void abandonedLockIsTakenOver_data();
    void abandonedLockIsTakenOver();
    void liveLockIsWaitedFor();
    void oneEditorTakesOverAnAbandonedLock_data();
    void oneEditorTakesOverAnAbandonedLock();
};

namespace {

const QString settingsFile = QStringLiteral("data/config.ini");

enum class Abandoned {
    Torn, // the editor was killed as it made the lock: empty
    OtherHost, // made on another machine sharing the folder, long ago
};

QString lockPath()
{
    return PlayerFolder::lockFile(settingsFile);
}

// Leaves the lock as an editor that died left it.
bool abandon(Abandoned kind)
{
    const QString path = lockPath();
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    qint64 age = 2'000;
    if (kind == Abandoned::OtherHost) {
        file.write("4242\ntavrenox-config\nune-autre-machine\n");
        age = 60'000;
    }
    if (!file.flush())
        return false;
    return file.setFileTime(QDateTime::currentDateTime().addMSecs(-age),
                            QFileDevice::FileModificationTime);
}

} // namespace

Q_DECLARE_METATYPE(Abandoned)

void tst_SaveLock::init()
{
    QFile::remove(lockPath());
}

void tst_SaveLock::abandonedLockIsTakenOver_data()
{
    QTest::addColumn<Abandoned>("kind");
    QTest::newRow("torn") << Abandoned::Torn;
    QTest::newRow("another machine's, a minute old") << Abandoned::OtherHost;
}

void tst_SaveLock::abandonedLockIsTakenOver()
{
    QFETCH(Abandoned, kind);

    QVERIFY(abandon(kind));
    SaveLock lock(settingsFile);
    QCOMPARE(lock.lock(3'000), SaveLock::Outcome::Locked);
}

// A lock that a live editor holds is no abandoned one, even empty for a
// moment as it is made.
void tst_SaveLock::liveLockIsWaitedFor()
{
    SaveLock holder(settingsFile);
    QCOMPARE(holder.lock(0), SaveLock::Outcome::Locked);
    SaveLock other(settingsFile);
    QCOMPARE(other.lock(300), SaveLock::Outcome::Busy);
}

void tst_SaveLock::oneEditorTakesOverAnAbandonedLock_data()
{
    abandonedLockIsTakenOver_data();
}

// Editors that find the same abandoned lock at the same instant: one takes
// it over, the others wait for it, over and over.
void tst_SaveLock::oneEditorTakesOverAnAbandonedLock()
{
    QFETCH(Abandoned, kind);

    constexpr int rounds = 200;
    constexpr int editors = 3;
    int doubleHolds = 0;
    for (int round = 0; round < rounds; ++round) {
        QVERIFY(abandon(kind));
        std::atomic<int> ready { 0 };
        std::atomic<int> holders { 0 };
        std::atomic<int> most { 0 };
        std::atomic<int> locked { 0 };
        std::vector<std::thread> threads;
        for (int e = 0; e < editors; ++e) {
            threads.emplace_back([&] {
                SaveLock lock(settingsFile);
                ++ready;
                while (ready < editors)
                    std::this_thread::yield();
                if (lock.lock(5'000) != SaveLock::Outcome::Locked)
                    return;
                ++locked;
                const int now = ++holders;
                int seen = most;
                while (now > seen && !most.compare_exchange_weak(seen, now)) { }
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                --holders;
            });
        }
        for (std::thread &thread : threads)
            thread.join();
        QCOMPARE(locked.load(), editors);
        doubleHolds += most > 1;
    }
    QCOMPARE(doubleHolds, 0);
}

QTEST_GUILESS_MAIN(tst_SaveLock)
#include "tst_savelock.moc"
