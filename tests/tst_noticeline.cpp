/*
 * Measures the notice line in a real, exposed window, because whether a text fits depends on the
 * fonts and the layout in effect. Two tests set a text or an offer and compare the space its
 * wrapped text needs with the space the line has, after the saving buttons have settled back where
 * they were. The last one renders the line to an image and looks for drawn pixels too near its
 * edges.
 */
#include <QAction>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "app/noticeline.h"
#include "gamefoldertest.h"
#include "helperchecks.h"
#include "windowtest.h"

// The line left of the saving buttons, in the window at the size it opens
// with: each of its French texts shows whole, neither end cut off.
class tst_NoticeLine : public GameFolderTest
{
    Q_OBJECT

private slots:
    void wholeTextAtTheDefaultWidth_data();
    void wholeTextAtTheDefaultWidth();
    void wholeSwapOfferAtTheDefaultWidth_data();
    void wholeSwapOfferAtTheDefaultWidth();
    void textClearOfTheEdges_data();
    void textClearOfTheEdges();
};

namespace {

// The line's text lies whole inside its contents, beside what else the line
// shows.
bool verifyWholeText(const ConfigWindow &window, const NoticeLine *line)
{
    // The contents exclude the line's margins. The swap test checks separately that the button
    // stays out of this rectangle, so text that fits here does not run under the button.
    const QRect room = line->contentsRect();
    // Wrapping takes place at the room's width, but the result may exceed the room: three lines of
    // 15 pixels need 45 and fail in a height of 40. The line's own alignment is passed so that the
    // rectangle lies where the text is drawn.
    const QRect needed = line->fontMetrics().boundingRect(
        room, int(line->alignment()) | Qt::TextWordWrap, line->text());
    HELPER_VERIFY2(room.contains(needed),
                   qPrintable(QStringLiteral("%1 needs %2 x %3 in %4 x %5 of a window %6 wide")
                                  .arg(line->text())
                                  .arg(needed.width())
                                  .arg(needed.height())
                                  .arg(room.width())
                                  .arg(room.height())
                                  .arg(window.width())));
    return true;
}

} // namespace

void tst_NoticeLine::wholeTextAtTheDefaultWidth_data()
{
    // Notices travel as plain integers and are cast back in the test, which leaves a negative
    // number free for the hint that is not a Notice.
    QTest::addColumn<int>("notice"); // -1 for the capture's hint
    QTest::newRow("saved") << int(NoticeLine::Notice::Saved);
    QTest::newRow("wheel during a capture") << int(NoticeLine::Notice::WheelDuringCapture);
    QTest::newRow("unknown key") << int(NoticeLine::Notice::UnknownKey);
    QTest::newRow("restored") << int(NoticeLine::Notice::Restored);
    QTest::newRow("capture's hint") << -1;
}

void tst_NoticeLine::wholeTextAtTheDefaultWidth()
{
    QFETCH(int, notice);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *line = window.findChild<NoticeLine *>(QStringLiteral("notice"));
    QVERIFY(line);
    auto *apply = window.findChild<QWidget *>(QStringLiteral("applyButton"));
    const QRect buttonsBefore = apply->geometry();
    if (notice < 0)
        line->setCaptureRunning(true);
    else
        line->tell(NoticeLine::Notice(notice));
    QVERIFY(line->isVisible());
    // Layout changes can arrive through later events, so the comparison is retried until the
    // buttons stand where they stood before the line appeared.
    QTRY_COMPARE(apply->geometry(), buttonsBefore);

    QVERIFY(verifyWholeText(window, line));
}

void tst_NoticeLine::wholeSwapOfferAtTheDefaultWidth_data()
{
    QTest::addColumn<QStringList>("holders");
    QTest::addColumn<bool>("narrowest"); // the window at its smallest width

    // Three long names make the longest offer in these rows, and the narrowest window then leaves
    // it the least width.
    const QStringList longNames
        = { QStringLiteral("Joueurs & ping"), QStringLiteral("Musique ON/OFF"),
            QStringLiteral("Vue exterieure") };
    QTest::newRow("one holder") << QStringList { QStringLiteral("Sauter") } << false;
    QTest::newRow("two holders") << QStringList { QStringLiteral("Avancer"),
                                                  QStringLiteral("Sauter") }
                                 << false;
    QTest::newRow("three long names") << longNames << false;
    QTest::newRow("one holder, narrowest window")
        << QStringList { QStringLiteral("Sauter") } << true;
    QTest::newRow("three long names, narrowest window") << longNames << true;
}

// The offer after a capture: its text whole, and "Échanger" whole beside the
// saving buttons, covering neither them nor the text, nor reaching out of
// the window; at the window's default width it leaves "Profils…" alone.
void tst_NoticeLine::wholeSwapOfferAtTheDefaultWidth()
{
    QFETCH(QStringList, holders);
    QFETCH(bool, narrowest);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (narrowest)
        window.resize(window.minimumSizeHint().width(), window.height());
    auto *line = window.findChild<NoticeLine *>(QStringLiteral("notice"));
    auto *swap = window.findChild<QPushButton *>(QStringLiteral("swapButton"));
    auto *apply = window.findChild<QWidget *>(QStringLiteral("applyButton"));
    auto *play = window.findChild<QWidget *>(QStringLiteral("saveAndPlayButton"));
    auto *profiles = window.findChild<QWidget *>(QStringLiteral("profilesButton"));
    QVERIFY(line && swap && apply && play && profiles);
    // The window system may apply the new size late. The buttons' geometry has to be taken after
    // that, or the resize itself would look like a shift caused by the offer.
    if (narrowest)
        QTRY_COMPARE(window.width(), window.minimumSizeHint().width());
    const QRect buttonsBefore = apply->geometry();
    QList<QAction *> entries;
    // One entry for each holder, in the same order. The window is their parent and deletes them
    // with itself.
    for (const QString &holder : holders)
        entries << new QAction(QStringLiteral("Échanger avec ") + holder, &window);
    line->offerSwap(holders, entries, nullptr);
    QVERIFY(line->isVisible());
    QVERIFY(swap->isVisible());
    QTRY_COMPARE(apply->geometry(), buttonsBefore);

    QVERIFY(verifyWholeText(window, line));
    const QRect button = swap->geometry();
    QVERIFY(line->rect().contains(button));
    // At least the width the button asks for, so its caption is not squeezed.
    QVERIFY(button.width() >= swap->sizeHint().width());
    QVERIFY(!line->contentsRect().intersects(button));
    const QRect onWindow = line->geometry();
    QVERIFY(window.rect().contains(onWindow));
    // right() is the last pixel column inside the rectangle, so a strict comparison rules out even
    // one shared column.
    QVERIFY(onWindow.right() < play->geometry().left());
    // At the minimum width the line may lie over the profiles button; only the saving buttons must
    // stay clear there.
    if (!narrowest)
        QVERIFY(onWindow.left() > profiles->geometry().right());
}

void tst_NoticeLine::textClearOfTheEdges_data()
{
    QTest::addColumn<QStringList>("holders"); // none for a notice

    QTest::newRow("a notice") << QStringList {};
    QTest::newRow("an offer that grows upwards")
        << QStringList { QStringLiteral("Avancer"), QStringLiteral("Sauter") };
}

// The line's text stands off its edges by a framed label's indent, half an
// "x", as in the toolkit's own labels, where the line lies over the pages.
void tst_NoticeLine::textClearOfTheEdges()
{
    QFETCH(QStringList, holders);

    ConfigWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *line = window.findChild<NoticeLine *>(QStringLiteral("notice"));
    auto *swap = window.findChild<QPushButton *>(QStringLiteral("swapButton"));
    QVERIFY(line && swap);
    if (holders.isEmpty()) {
        line->tell(NoticeLine::Notice::UnknownKey);
    } else {
        QList<QAction *> entries;
        for (const QString &holder : holders)
            entries << new QAction(QStringLiteral("Échanger avec ") + holder, &window);
        line->offerSwap(holders, entries, nullptr);
    }
    QVERIFY(line->isVisible());

    const QImage shot = line->grab().toImage();
    const qreal ratio = shot.devicePixelRatio();
    // A pixel that differs from this colour counts as text, softened glyph edges included. The
    // test therefore needs a line with a plain, even background.
    const QColor ground = line->palette().color(line->backgroundRole());
    // A hidden button yields an empty rectangle, which contains no point, so no pixel is left out
    // for a plain notice.
    const QRect button = swap->isVisible() ? swap->geometry() : QRect();
    QRect ink;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // The image is in device pixels and the widget's geometry in logical ones. At a ratio
            // of 2, pixel 51 belongs to logical column 25.
            const QPoint at(int(x / ratio), int(y / ratio));
            if (!button.contains(at) && shot.pixelColor(x, y) != ground)
                ink |= QRect(at, QSize(1, 1));
        }
    }
    // Without this check, a line that drew nothing would be reported below as text in the wrong
    // place.
    QVERIFY(!ink.isEmpty());
    // Whole-number division: an "x" 7 pixels wide gives an indent of 3, which is then taken off
    // all four sides.
    const int indent = line->fontMetrics().horizontalAdvance(u'x') / 2;
    QVERIFY2(line->rect().adjusted(indent, indent, -indent, -indent).contains(ink),
             qPrintable(QStringLiteral("text at %1, %2, %3 x %4 in a line of %5 x %6")
                            .arg(ink.x())
                            .arg(ink.y())
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(line->width())
                            .arg(line->height())));
}

QTEST_MAIN(tst_NoticeLine)
#include "tst_noticeline.moc"
