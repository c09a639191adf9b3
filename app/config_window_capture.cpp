// The window's side of a key capture: the key buttons it holds, and the
// input that ends a capture while it grabs the keyboard and the mouse.

#include "config_window.h"

#include <utility>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVector>

#include "keychange.h"
#include "keys/keybutton.h"
#include "keys/keycodes.h"
#include "keys/keymapmodel.h"
#include "settings/config.h"
#include "settings/gamedata.h"

QKeyButton *ConfigWindow::keyButtonAt(int index) const
{
    return keyButtons.value(QString::fromUtf8(GameData::actions[index].identifier));
}

// Tells each key button which other actions hold its code. The codes the
// buttons hold count, not the record's: they are what the player sees and
// what the next store saves.
void ConfigWindow::markSharedKeys()
{
    QKeyButton *buttons[Config::ActionCount];
    for (int i = 0; i < Config::ActionCount; ++i)
        buttons[i] = keyButtonAt(i);
    for (int i = 0; i < Config::ActionCount; ++i) {
        QStringList others;
        for (int j = 0; j < Config::ActionCount; ++j) {
            if (j != i && buttons[j]->key() == buttons[i]->key())
                others << KeyMapModel::actionName(j);
        }
        buttons[i]->setSharedWith(others);
    }
}

namespace {

constexpr int noticeMilliseconds = 2000;

} // namespace

void ConfigWindow::startCapture()
{
    captureActive = true;
    captureEscaped = false;
    captureRunning = true;
    noticeTimer->stop();
    showCaptureHint();
}

// The game reads no code for the wheel; the capture goes on.
void ConfigWindow::wheelDuringCapture()
{
    showNotice(QStringLiteral("La molette ne peut pas être attribuée à une action"));
}

// A key the game reads no code for ended the capture; the binding stays.
void ConfigWindow::unknownKeyCaptured()
{
    showNotice(QStringLiteral("Touche inconnue du jeu : l'action garde sa touche"));
}

// Shown for a moment, then the line goes back to what it says for good.
void ConfigWindow::showNotice(const QString &text)
{
    notice->setText(text);
    notice->show();
    noticeTimer->start(noticeMilliseconds);
}

void ConfigWindow::showCaptureHint()
{
    if (noticeTimer->isActive())
        return;
    if (captureRunning)
        notice->setText(QStringLiteral("Échap annule la saisie"));
    notice->setVisible(captureRunning);
}

void ConfigWindow::disableKeyButtons(const QKeyButton *capturing)
{
    for (QKeyButton *button : std::as_const(keyButtons)) {
        if (button != capturing)
            button->setEnabled(false);
    }
}

void ConfigWindow::enableKeyButtons()
{
    for (QKeyButton *button : std::as_const(keyButtons))
        button->setEnabled(true);
    captureRunning = false;
    showCaptureHint();
}

QVector<int> ConfigWindow::keyButtonCodes() const
{
    QVector<int> codes;
    codes.reserve(Config::ActionCount);
    for (int i = 0; i < Config::ActionCount; ++i)
        codes.append(int(keyButtonAt(i)->key()));
    return codes;
}

void ConfigWindow::storeKeys()
{
    const QVector<int> codes = keyButtonCodes();
    config->setKeys(codes);
    markSharedKeys();
    keyMapModel->setCodes(codes);
    if (codes != storedKeys) {
        const QVector<int> before = std::exchange(storedKeys, codes);
        keyHistory->push(new KeyChange(
            before, codes, [this](const KeyChange::Codes &codes) { showKeyCodes(codes); }));
    }
}

// Every change of the bindings can be taken back, the latest first, with
// Ctrl+Z or the entry of a key button's menu that names what it puts back,
// and made again with Ctrl+Shift+Z or Ctrl+Y. The history goes with the
// window.
void ConfigWindow::createKeyHistory()
{
    keyHistory = new QUndoStack(this);
    storedKeys = keyButtonCodes();
    // Not while a capture runs: the bindings would change under it.
    auto *undo = new QAction(this);
    undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(undo, &QAction::triggered, this, [this] {
        if (!captureRunning)
            keyHistory->undo();
    });
    auto *redo = new QAction(this);
    redo->setShortcuts(
        { QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y) });
    connect(redo, &QAction::triggered, this, [this] {
        if (!captureRunning)
            keyHistory->redo();
    });
    historyShortcuts = { undo, redo };
    addActions(historyShortcuts);

    for (int i = 0; i < Config::ActionCount; ++i) {
        QKeyButton *button = keyButtonAt(i);
        auto *entry = new QAction(button);
        connect(entry, &QAction::triggered, keyHistory, &QUndoStack::undo);
        const QList<QAction *> actions = button->actions();
        button->insertAction(actions.value(0), entry);
        undoEntries.append(entry);
    }
    connect(keyHistory, &QUndoStack::indexChanged, this, [this] { refreshUndoEntries(); });
    refreshUndoEntries();
}

// Puts the codes back on the buttons and into the record, as the change
// they come from is undone or redone.
void ConfigWindow::showKeyCodes(const KeyChange::Codes &codes)
{
    for (auto code = codes.begin(); code != codes.end(); ++code)
        keyButtonAt(code.key())->setKey(unsigned(code.value()));
    storedKeys = keyButtonCodes(); // no change of its own
    storeKeys();
}

// Keys that a save took from another program are no change of the
// player's: the history forgets them, so that no undo or redo puts another
// key on them, and keeps the rest of each change.
void ConfigWindow::forgetInKeyHistory(const QSet<int> &actions)
{
    QList<KeyChange *> kept;
    int index = 0;
    for (int i = 0; i < keyHistory->count(); ++i) {
        const auto *change = static_cast<const KeyChange *>(keyHistory->command(i));
        if (KeyChange *rest = change->without(actions)) {
            kept.append(rest);
            if (i < keyHistory->index())
                ++index;
        }
    }
    keyHistory->clear();
    for (KeyChange *change : std::as_const(kept))
        keyHistory->push(change);
    // The changes taken back stay to be made again: taking them back once
    // more puts on their buttons the codes those already have.
    keyHistory->setIndex(index);
}

void ConfigWindow::refreshUndoEntries()
{
    const auto *latest
        = static_cast<const KeyChange *>(keyHistory->command(keyHistory->index() - 1));
    for (int i = 0; i < undoEntries.size(); ++i) {
        undoEntries[i]->setVisible(latest);
        if (latest)
            undoEntries[i]->setText(latest->undoTextFor(i));
    }
}

void ConfigWindow::restoreDefaultKeys()
{
    for (QKeyButton *button : std::as_const(keyButtons))
        button->setKey(button->defaultKey());
    storeKeys();
}

void ConfigWindow::mousePressEvent(QMouseEvent *event)
{
    if (captureActive && event->button() != Qt::NoButton) {
        captureActive = false;
        captureCode = mouseButtonToVk(unsigned(event->button()));
    }
}

void ConfigWindow::keyReleaseEvent(QKeyEvent *event)
{
    if (!captureActive)
        return;
    captureActive = false;
    if (event->key() == Qt::Key_Escape) {
        captureEscaped = true;
        return;
    }
    // Some systems report AltGr as Control with the Alt modifier.
    const bool altGr
        = event->key() == Qt::Key_Control && event->modifiers().testFlag(Qt::AltModifier);
#ifdef Q_OS_WIN
    const quint32 windowsKey = event->nativeVirtualKey();
#else
    // Elsewhere the native key is the system's own code, an X11 key symbol
    // for instance, which a Windows code would misread.
    const quint32 windowsKey = 0;
#endif
    captureCode
        = qtKeyToVk(altGr ? int(Qt::Key_AltGr) : event->key(), event->modifiers(), windowsKey);
}

// Brings the key button of the code's first action to the player, with the
// keyboard focus, so that Space starts its capture. A capture holds the
// keyboard until it ends, and nothing changes meanwhile.
void ConfigWindow::focusKeyButton(int code)
{
    if (QWidget::keyboardGrabber() == this)
        return;
    const QList<int> actions = keyMapModel->actionsOn(code);
    if (actions.isEmpty())
        return;
    QKeyButton *button = keyButtonAt(actions.first());
    auto *tabs = findChild<QTabWidget *>(QStringLiteral("tabs"));
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->widget(i)->isAncestorOf(button))
            tabs->setCurrentIndex(i);
    }
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    button->setFocus(Qt::OtherFocusReason);
    findChild<QScrollArea *>(QStringLiteral("pagesArea"))->ensureWidgetVisible(button);
}
