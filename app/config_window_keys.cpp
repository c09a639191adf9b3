// The window's key buttons: making them, storing their codes into the record
// and the history, marking the keys that several actions share, and the
// keyboard map that shows them.

#include "config_window.h"

#include <utility>

#include <QAction>
#include <QScrollArea>
#include <QStringList>
#include <QTabWidget>

#include "keyhistory.h"
#include "keymap/keymapmodel.h"
#include "keymap/keymapwindow.h"
#include "keys/keybutton.h"
#include "keyswaps.h"
#include "noticeline.h"
#include "profiles/profile.h"
#include "screenfit.h"
#include "settings/config.h"
#include "settings/gamedata.h"

void ConfigWindow::createKeyButtons()
{
    // Does what captures of every default key would do.
    auto *allDefaults = new QAction(QStringLiteral("Toutes les touches par défaut"), this);
    connect(allDefaults, &QAction::triggered, this, [this] { restoreDefaultKeys(); });
    // The buttons show the codes clamped; the record keeps the file's values
    // until a capture stores the buttons' codes.
    const QVector<int> codes = config->getKeys();
    for (int i = 0; i < Config::ActionCount; ++i) {
        auto *button = new QKeyButton(codes[i], this);
        const QString identifier = QString::fromUtf8(GameData::actions[i].identifier);
        button->setObjectName(identifier);
        button->setDefaultKey(unsigned(Config::defaultKey(i)));
        button->addAction(allDefaults);
        button->setActionName(GameData::actionName(i));
        keyButtons.insert(identifier, button);
    }
    markSharedKeys();

    keyMapModel = new KeyMapModel(this);
    keyHistory = new KeyHistory(keyButtonCodes(), keyMapModel, this);
    connect(keyHistory, &KeyHistory::restore, this,
            [this](const KeyChange::Codes &codes) { restoreKeys(codes); });
    for (int i = 0; i < Config::ActionCount; ++i) {
        QKeyButton *button = keyButtonAt(i);
        button->insertAction(button->actions().value(0), keyHistory->undoEntry(i));
    }
    addActions(keyHistory->shortcuts());

    keySwaps = new KeySwaps(keyHistory, keyMapModel, this);
    connect(keySwaps, &KeySwaps::entryMade, this, [this](int action, int place, QAction *entry) {
        // After the undo entry and the action's earlier swap entries.
        QKeyButton *button = keyButtonAt(action);
        button->insertAction(button->actions().value(1 + place), entry);
    });
    connect(keySwaps, &KeySwaps::swap, this, [this](int other, int code) {
        keyButtonAt(other)->setKey(unsigned(code));
        storeKeys();
    });
}

QKeyButton *ConfigWindow::keyButtonAt(int index) const
{
    return keyButtons.value(QString::fromUtf8(GameData::actions[index].identifier));
}

QVector<int> ConfigWindow::keyButtonCodes() const
{
    QVector<int> codes;
    codes.reserve(Config::ActionCount);
    for (int i = 0; i < Config::ActionCount; ++i)
        codes.append(int(keyButtonAt(i)->key()));
    return codes;
}

// Every change of a key button (a capture, "Touche par défaut", "Toutes les
// touches par défaut", an undo or a redo) comes here, so that the record,
// the marks, the history and the map always hold the buttons' codes.
void ConfigWindow::storeKeys()
{
    const QVector<int> codes = keyButtonCodes();
    const QVector<int> before = keyHistory->storedCodes();
    config->setKeys(codes);
    markSharedKeys();
    keyHistory->store(codes);
    keySwaps->refresh();
    if (codes != before)
        notice->withdrawOffer();
    if (std::exchange(captureEnding, false))
        offerSwap(std::exchange(capturingButton, nullptr), before);
}

// A capture that moved its action onto the key of others offers, for a few
// seconds, to give them the action's former key; doing nothing keeps the
// key shared, as its marks show.
void ConfigWindow::offerSwap(const QKeyButton *captured, const QVector<int> &before)
{
    int action = 0;
    while (action < Config::ActionCount && keyButtonAt(action) != captured)
        ++action;
    if (action == Config::ActionCount || int(captured->key()) == before.value(action))
        return;
    const QList<QAction *> entries = keySwaps->entries(action);
    if (entries.isEmpty())
        return;
    QStringList holders;
    for (const QAction *entry : entries)
        holders << GameData::actionName(entry->data().toInt());
    notice->offerSwap(holders, entries, keyButtonAt(action));
}

// Puts the codes back on the buttons, as the history takes a change back or
// makes it again.
void ConfigWindow::restoreKeys(const KeyChange::Codes &codes)
{
    for (auto code = codes.begin(); code != codes.end(); ++code)
        keyButtonAt(code.key())->setKey(unsigned(code.value()));
    storeKeys();
}

void ConfigWindow::restoreDefaultKeys()
{
    for (QKeyButton *button : std::as_const(keyButtons))
        button->setKey(button->defaultKey());
    storeKeys();
}

// The record's keys, after a save took another program's: no change of the
// player's, so the history goes on from them.
void ConfigWindow::showRecordKeys()
{
    const QVector<int> codes = config->getKeys();
    for (int i = 0; i < Config::ActionCount; ++i)
        keyButtonAt(i)->setKey(unsigned(codes[i]));
    markSharedKeys();
    keyHistory->takeFromFile(keyButtonCodes());
    keySwaps->refresh();
    notice->withdrawOffer();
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
                others << GameData::actionName(j);
        }
        buttons[i]->setSharedWith(others);
    }
}

// One map at a time: a second click brings the open one to the front.
void ConfigWindow::showKeyMap()
{
    if (!keyMapWindow) {
        KeyMapWindow *map = new KeyMapWindow(keyMapModel, this);
        keyMapWindow = map;
        new ScreenFit(map, [map](const QSize &room) { return map->sizeForRoom(room); });
        connect(map, &KeyMapWindow::keyClicked, this, [this](int code) { focusKeyButton(code); });
        // A mistaken capture can be taken back while the player looks at the map.
        map->addActions(keyHistory->shortcuts());
    }
    keyMapWindow->show();
    keyMapWindow->raise();
    keyMapWindow->activateWindow();
}

// Brings the key button of the code's first action to the player, with the
// keyboard focus and its frame, so that Space starts its capture; the map,
// transient for the window, stays above it. A capture holds the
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
    // The styles that frame the focus only once the keyboard moved it
    // (Fusion, Windows) frame it here too: Space goes on from the keyboard.
    setAttribute(Qt::WA_KeyboardFocusChange);
    button->setFocus(Qt::OtherFocusReason);
    qobject_cast<QScrollArea *>(tabs->currentWidget())->ensureWidgetVisible(button);
}

void ConfigWindow::applyProfile(const Profile &profile)
{
    profile.applyTo(*config);
    const QVector<int> codes = config->getKeys();
    for (int i = 0; i < Config::ActionCount; ++i)
        keyButtonAt(i)->setKey(unsigned(codes[i]));
    storeKeys();
    showRecord();
}
