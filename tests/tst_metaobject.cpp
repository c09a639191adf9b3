/*
 * Checks ConfigWindow's static meta-object without building a window. The slot test runs once for
 * each row of a table, and the row's position is the slot's index counted from methodOffset(), so
 * moving a slot fails as surely as renaming it. A method added after the last slot would pass
 * every row, which is why a separate test compares the window's own counts.
 */
#include <QMetaMethod>
#include <QTest>

#include "app/config_window.h"

// The window's meta-object: its class name and its 28 public slots in their
// order with their signatures; it declares no signal and no property.
class tst_MetaObject : public QObject
{
    Q_OBJECT

private slots:
    void classIsAPlainWidget();
    void slotsInOrder_data();
    void slotsInOrder();
    void nothingElseOfItsOwn();
};

void tst_MetaObject::classIsAPlainWidget()
{
    const QMetaObject &meta = ConfigWindow::staticMetaObject;
    QCOMPARE(meta.className(), "ConfigWindow");
    QCOMPARE(meta.superClass(), &QWidget::staticMetaObject);
}

void tst_MetaObject::slotsInOrder_data()
{
    QTest::addColumn<int>("index"); // among the window's own methods
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<QByteArray>("parameterName"); // empty: none or unnamed

    const struct
    {
        const char *signature;
        const char *parameterName;
    } table[] = {
        { "updateResolution(int)", "index" },
        { "updateTailleViseur(int)", "index" },
        { "changeFullscreen(int)", "" },
        { "changeVsync(int)", "" },
        { "changeDebug(int)", "" },
        { "changeZoom(int)", "" },
        { "changeZoomPerm(int)", "" },
        { "updateBpp(int)", "" },
        { "updateFps(int)", "" },
        { "updateHz(int)", "" },
        { "updateGamma(int)", "" },
        { "updateMsens(int)", "" },
        { "updateVolumeSound(int)", "" },
        { "updateVolumeMusic(int)", "" },
        { "updateTchat(QString)", "" },
        { "updateServer(QString)", "" },
        { "updateViseurNext()", "" },
        { "updateViseurPrev()", "" },
        { "saveAndQuit()", "" },
        { "saveAndPlay()", "" },
        { "save()", "" },
        { "updateArmePistol(int)", "index" },
        { "updateArmePompe(int)", "index" },
        { "updateArmeMLegere(int)", "index" },
        { "updateArmeMLourde(int)", "index" },
        { "updateArmeMSniper(int)", "index" },
        { "updateArmeSniper(int)", "index" },
        { "updateArmeExplosif(int)", "index" },
    };
    // The loop counter goes into both the row's name and its index column, so a failure names the
    // position: the first row is "0 updateResolution(int)".
    for (int i = 0; i < int(std::size(table)); ++i) {
        QTest::addRow("%d %s", i, table[i].signature)
            << i << QByteArray(table[i].signature) << QByteArray(table[i].parameterName);
    }
}

void tst_MetaObject::slotsInOrder()
{
    QFETCH(int, index);
    QFETCH(QByteArray, signature);
    QFETCH(QByteArray, parameterName);

    const QMetaObject &meta = ConfigWindow::staticMetaObject;
    // methodOffset() skips what QWidget and QObject declare, and methodCount() includes it. The
    // check keeps a missing slot from being looked up past the end.
    QVERIFY(meta.methodOffset() + index < meta.methodCount());
    const QMetaMethod method = meta.method(meta.methodOffset() + index);
    QCOMPARE(method.methodSignature(), signature);
    QCOMPARE(method.methodType(), QMetaMethod::Slot);
    QCOMPARE(method.access(), QMetaMethod::Public);
    QCOMPARE(method.returnType(), int(QMetaType::Void));
    const QList<QByteArray> names = method.parameterNames();
    // An unnamed parameter still has an entry, an empty one. So "changeVsync(int)" compares one
    // empty name with "", while "save()" has no entry and skips the comparison below.
    QCOMPARE(names.size(), method.parameterCount());
    if (!names.isEmpty())
        QCOMPARE(names.first(), parameterName);
}

void tst_MetaObject::nothingElseOfItsOwn()
{
    const QMetaObject &meta = ConfigWindow::staticMetaObject;
    QCOMPARE(meta.methodCount() - meta.methodOffset(), 28);
    // These counts include the inherited members and the offsets count only those, so equal
    // numbers mean that the window adds none.
    QCOMPARE(meta.propertyCount(), meta.propertyOffset());
    QCOMPARE(meta.enumeratorCount(), meta.enumeratorOffset());
    QCOMPARE(meta.classInfoCount(), meta.classInfoOffset());
    QCOMPARE(meta.constructorCount(), 0);
}

QTEST_GUILESS_MAIN(tst_MetaObject)
#include "tst_metaobject.moc"
