#include "config_window.h"

#include <tuple>
#include <utility>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "gamelauncher.h"
#include "history/settingshistory.h"
#include "historywindow.h"
#include "icon/appicon.h"
#include "keymap/keymapwindow.h"
#include "keys/keybutton.h"
#include "noticeline.h"
#include "pagenotes.h"
#include "pagescrollarea.h"
#include "pointerfollow.h"
#include "profiles/profile.h"
#include "profiles/settingtext.h"
#include "profileswindow.h"
#include "returnpresses.h"
#include "screenfit.h"
#include "settings/config.h"
#include "settings/gamedata.h"
#include "settings/gamelocation.h"
#include "settings/playerfolder.h"
#include "settings/savenote.h"
#include "weaponthumbnails.h"
#include "wheelguard.h"
#include "windowmenu.h"

namespace {

// The editor's only messages: a save or a start of the game that failed.
void showFailure(QWidget *parent, const QString &text)
{
    QMessageBox::warning(parent, QStringLiteral("Tavrenox"), text);
}

// The save's line, naming every setting it took first, then fewer and fewer
// of them, the settings taken from the file before those the player kept.
QStringList saveNoteForms(const Config &config)
{
    QStringList forms;
    for (int named = config.saveNoteSettings(); named >= 0; --named) {
        int left = named;
        forms.append(config.saveNote([&left](const QList<ConfigLayout::Item> &settings) {
            const int shown = qMin(left, int(settings.size()));
            left -= shown;
            return SettingText::listed(settings, shown);
        }));
    }
    return forms;
}

} // namespace

ConfigWindow::ConfigWindow()
    : config(std::make_unique<Config>(
        GameLocation::settingsFile(QDir::currentPath(), GameLocation::localAppData())))
{
    setWindowTitle(GameLocation::windowTitle(QDir::currentPath()));
    setWindowIcon(AppIcon::icon()); // the keyboard map's too, a window of this one
    SaveNote::removeLeftoversAtStart(config->fileName());
    createActionButtons();
    createKeyButtons();
    thumbnails = new WeaponThumbnails(this);
    createValueWidgets();

    pageNotes = new PageNotes(this);
    if (!config->loadNotice().isEmpty())
        pageNotes->addStartWarning(config->loadNotice());
    showLoadFailure(config->loadError());
    connect(pageNotes, &PageNotes::retryLoad, this, &ConfigWindow::retryLoad);
    if (!GameLocation::holdsGame(QDir::currentPath()))
        pageNotes->addStartWarning(GameLocation::missingGameWarning(QDir::currentPath()));
    // The player must know which file the settings go to when it is not
    // the one in the game's folder.
    if (usesVirtualStore())
        pageNotes->setVirtualStoreNote(GameLocation::virtualStoreNote(config->fileName()));
    startHistory();

    // The window hides while the game runs and closes when it returns.
    game = new GameLauncher(this);
    connect(game, &GameLauncher::finished, this, &ConfigWindow::close);

    auto *mainLayout = new QVBoxLayout;
    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(saveAndPlayButton);
    bottomRow->addWidget(saveAndQuitButton);
    bottomRow->addWidget(applyButton);
    bottomRow->addWidget(cancelButton);
    bottomRow->setAlignment(Qt::AlignRight);

    auto *noticeRoom = new QWidget;
    noticeRoom->setObjectName(QStringLiteral("noticeRoom"));
    auto *profilesButton = new QPushButton(QStringLiteral("Profils…"));
    profilesButton->setObjectName(QStringLiteral("profilesButton"));
    // As wide as the saving buttons at most: the notice line takes the room.
    profilesButton->setMaximumWidth(100);
    connect(profilesButton, &QPushButton::clicked, this, &ConfigWindow::showProfiles);
    auto *bottomLine = new QHBoxLayout;
    bottomLine->addWidget(profilesButton);
    bottomLine->addWidget(noticeRoom, 1);
    bottomLine->addLayout(bottomRow);

    QWidget *keysPage = createKeysPage();
    QWidget *weaponsPage = createWeaponsPage();
    QWidget *miscPage = createMiscPage();

    // The tab bar and the bottom row stay in view on a small screen; each
    // page scrolls on its own.
    auto *tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    const std::pair<QWidget *, const char *> pages[] = {
        { miscPage, "divers" },
        { keysPage, "touches" },
        { weaponsPage, "armes" },
    };
    for (const auto &[page, title] : pages) {
        auto *area = new PageScrollArea(page);
        area->setObjectName(QLatin1String(title) + QLatin1String("Area"));
        tabs->addTab(area, QLatin1String(title));
    }
    // First among the tabs' children, the bar is read before the page, as
    // Tab reaches it.
    tabs->tabBar()->lower();
    auto *windowMenu = new WindowMenu([this] { return Report::text(reportSession(), screen()); });
    connect(windowMenu, &WindowMenu::keyMapRequested, this, &ConfigWindow::showKeyMap);
    connect(windowMenu, &WindowMenu::profilesRequested, this, &ConfigWindow::showProfiles);
    connect(windowMenu, &WindowMenu::historyRequested, this, &ConfigWindow::showHistory);
    tabs->setCornerWidget(windowMenu);

    pageNotes->addTo(mainLayout);
    mainLayout->addWidget(tabs);
    mainLayout->addLayout(bottomLine);
    setLayout(mainLayout);
    notice = new NoticeLine(noticeRoom);
    orderTabs();

    wheelGuard = new WheelGuard(this);
    connect(wheelGuard, &WheelGuard::wheelDuringCapture, notice,
            [this] { notice->tell(NoticeLine::Notice::WheelDuringCapture); });
    pointerFollow = new PointerFollow(this);
    new ReturnPresses(this);
    auto *screenFit = new ScreenFit(this, [this](const QSize &room) { return sizeForRoom(room); });
    connect(pageNotes, &PageNotes::roomWanted, screenFit, &ScreenFit::growTo);
}

// The widget tree and the helpers go with the window; the record and the
// pictures with their owners.
ConfigWindow::~ConfigWindow() = default;

void ConfigWindow::showLoadFailure(const QString &error)
{
    pageNotes->setLoadFailure(
        error.isEmpty()
            ? QString()
            : QStringLiteral("Le fichier « %1 » n'a pas pu être lu : %2. Les valeurs par défaut "
                             "sont affichées ; il ne sera pas remplacé. Une fois la cause levée "
                             "(par exemple le programme qui le tient fermé), « Réessayer » le "
                             "relit.")
                  .arg(config->fileName(), error));
}

// The file's settings take the place of the defaults shown, which no save
// could write.
void ConfigWindow::retryLoad()
{
    const Config read(config->fileName());
    if (read.loadError().isEmpty()) {
        *config = read;
        // The record read again tells its saves to the history as well.
        config->setSaveWatcher(history.get());
        showRecord();
    }
    showLoadFailure(read.loadError());
}

bool ConfigWindow::event(QEvent *event)
{
    QWidget::event(event);
    if (event->type() == QEvent::KeyPress && !closesOnKey(static_cast<QKeyEvent *>(event)))
        keyPressEvent(static_cast<QKeyEvent *>(event));
    else if (event->type() == QEvent::PaletteChange)
        markSharedKeys(); // the warning colour is drawn from the window's palette
    else if (event->type() == QEvent::Show)
        followScreen();
    else if (event->type() == QEvent::Close
             || (event->type() == QEvent::Hide && !event->spontaneous()))
        closeKeyMap();
    return true;
}

// Another screen may have another pixel ratio: the thumbnails are shown again
// at it, each read once for it; the preview's label scales itself. The native
// window exists once the window is shown.
void ConfigWindow::followScreen()
{
    connect(windowHandle(), &QWindow::screenChanged, this, &ConfigWindow::refreshThumbnails,
            Qt::UniqueConnection);
}

// The keyboard map goes with the editor, also while the game runs.
void ConfigWindow::closeKeyMap()
{
    if (keyMapWindow)
        keyMapWindow->close();
}

void ConfigWindow::updateResolution(int index)
{
    // Only the entry of a size the game's list lacks holds its size.
    const QSize unlisted = resolutionCombo->itemData(index).toSize();
    if (unlisted.isValid())
        config->setResolution(unlisted.width(), unlisted.height());
    else
        config->setResolutionIndex(index);
}

void ConfigWindow::updateTailleViseur(int index)
{
    config->setCrosshairSize(index);
    refreshViseur();
}

void ConfigWindow::changeFullscreen(int state)
{
    config->setFullscreen(state != Qt::Unchecked);
}

void ConfigWindow::changeVsync(int state)
{
    config->setVsync(state != Qt::Unchecked);
}

void ConfigWindow::changeDebug(int state)
{
    config->setDebugMode(state != Qt::Unchecked);
}

void ConfigWindow::changeZoom(int state)
{
    config->setZoomProgressive(state != Qt::Unchecked);
}

void ConfigWindow::changeZoomPerm(int state)
{
    config->setZoomPermanent(state != Qt::Unchecked);
}

void ConfigWindow::updateBpp(int value)
{
    config->setColorDepth(value);
}

void ConfigWindow::updateFps(int value)
{
    config->setFpsLimit(value);
}

void ConfigWindow::updateHz(int value)
{
    config->setRefreshRate(value);
}

void ConfigWindow::updateGamma(int value)
{
    config->setGamma(value);
}

void ConfigWindow::updateMsens(int value)
{
    config->setMouseSensitivity(value);
}

void ConfigWindow::updateVolumeSound(int value)
{
    config->setSoundVolume(value);
}

void ConfigWindow::updateVolumeMusic(int value)
{
    config->setMusicVolume(value);
}

void ConfigWindow::updateTchat(QString text)
{
    config->setChatServer(text);
}

void ConfigWindow::updateServer(QString text)
{
    config->setXmlServer(text);
}

void ConfigWindow::updateViseurNext()
{
    const int current = config->getCrosshair();
    config->setCrosshair(current >= GameData::ViseurCount ? 1 : current + 1);
    refreshViseur();
}

void ConfigWindow::updateViseurPrev()
{
    const int current = config->getCrosshair();
    config->setCrosshair(current <= 1 ? GameData::ViseurCount : current - 1);
    refreshViseur();
}

void ConfigWindow::saveAndQuit()
{
    if (saveConfig())
        close();
}

void ConfigWindow::saveAndPlay()
{
    // The game must not start on stale settings.
    if (!saveConfig())
        return;
    QString error;
    if (game->start(&error)) {
        hide();
        return;
    }
    showFailure(this, error);
    close();
}

void ConfigWindow::save()
{
    // The window stays open: it says for a moment that the file was written.
    if (saveConfig())
        notice->tell(NoticeLine::Notice::Saved);
}

void ConfigWindow::updateArmePistol(int index)
{
    updateArme(0, index);
}

void ConfigWindow::updateArmePompe(int index)
{
    updateArme(1, index);
}

void ConfigWindow::updateArmeMLegere(int index)
{
    updateArme(2, index);
}

void ConfigWindow::updateArmeMLourde(int index)
{
    updateArme(3, index);
}

void ConfigWindow::updateArmeMSniper(int index)
{
    updateArme(4, index);
}

void ConfigWindow::updateArmeSniper(int index)
{
    updateArme(5, index);
}

void ConfigWindow::updateArmeExplosif(int index)
{
    updateArme(6, index);
}

void ConfigWindow::updateArme(int classIndex, int index)
{
    config->setWeapon(classIndex, index);
    refreshArme(armeCombo[classIndex], classIndex);
}

Report::Session ConfigWindow::reportSession() const
{
    return { QDir::currentPath(), config->fileName(), usesVirtualStore(),
             pageNotes->startWarnings(), lastSave.save() };
}

bool ConfigWindow::usesVirtualStore() const
{
    return config->fileName() != QLatin1String(Config::FileName);
}

// The save; the report keeps how it went, and the start warnings say where
// the history failed.
bool ConfigWindow::saveConfig()
{
    QString error;
    const bool saved = config->save(&error);
    historyFailure.tell(*history, pageNotes);
    if (saved) {
        const QStringList note = saveNoteForms(*config);
        lastSave.succeeded(note.first());
        showSaved(note);
        return true;
    }
    error = saveFailure(error);
    lastSave.failed(error);
    showFailure(this, error);
    return false;
}

void ConfigWindow::showSaved(const QStringList &note)
{
    // The save took another program's changes into the record.
    if (!note.first().isEmpty())
        showRecord();
    pageNotes->setSaveNote(note);
}

QString ConfigWindow::saveFailure(const QString &error) const
{
#ifdef Q_OS_WIN
    // Windows gives the game a copy of its own of a protected folder's file,
    // but not the editor, a program of today.
    if (!usesVirtualStore() && GameLocation::refusesNewFiles(QFileInfo(config->fileName()).path()))
        return error + QLatin1Char(' ') + GameLocation::protectedFolderAdvice();
#endif
    return error;
}

// Puts every widget to the record's value as it is built, with its signals
// blocked: no slot runs, so nothing in the record changes, and the displays
// that the slots keep are refreshed here.
void ConfigWindow::showRecord()
{
    const int resolution = resolutionEntry();
    const QSignalBlocker resolutionBlocker(resolutionCombo);
    resolutionCombo->setCurrentIndex(resolution);

    const QSignalBlocker sizeBlocker(tailleViseurCombo);
    tailleViseurCombo->setCurrentIndex(config->getCrosshairSize());
    refreshViseur();
    for (int c = 0; c < Config::WeaponClassCount; ++c) {
        if (armeCombo[c]->currentIndex() == config->getWeapon(c))
            continue;
        const QSignalBlocker blocker(armeCombo[c]);
        armeCombo[c]->setCurrentIndex(config->getWeapon(c));
        refreshArme(armeCombo[c], c);
    }

    const std::pair<QCheckBox *, bool> checks[] = {
        { fullscreenCheck, config->getFullscreen() },  { vsyncCheck, config->getVsync() },
        { debugCheck, config->getDebugMode() },        { zoomCheck, config->getZoomProgressive() },
        { zoomPermCheck, config->getZoomPermanent() },
    };
    for (const auto &[check, checked] : checks) {
        const QSignalBlocker blocker(check);
        check->setChecked(checked);
    }
    const std::pair<QLineEdit *, QString> edits[] = {
        { tchatEdit, config->getChatServer() },
        { serverEdit, config->getXmlServer() },
    };
    for (const auto &[edit, text] : edits) {
        if (edit->text() == text)
            continue;
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    const std::pair<QSpinBox *, int> spins[] = {
        { bppSpin, config->getColorDepth() },
        { fpsSpin, config->getFpsLimit() },
        { hzSpin, config->getRefreshRate() },
    };
    for (const auto &[spin, value] : spins) {
        const QSignalBlocker blocker(spin);
        spin->setValue(value);
    }
    // The number beside a slider shows the record's value, which the slider
    // may only show clamped.
    const std::tuple<QSlider *, int, const char *> sliders[] = {
        { gammaSlider, config->getGamma(), "gammaValue" },
        { msensSlider, config->getMouseSensitivity(), "msensValue" },
        { volumeSoundSlider, config->getSoundVolume(), "volumeSoundValue" },
        { volumeMusicSlider, config->getMusicVolume(), "volumeMusicValue" },
    };
    for (const auto &[slider, value, valueName] : sliders) {
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
        findChild<QLabel *>(QLatin1String(valueName))->setNum(value);
    }

    showRecordKeys();
}

// The file as the start finds it goes into the history of this install where
// another program changed it.
void ConfigWindow::startHistory()
{
    history = std::make_unique<SettingsHistory>(PlayerFolder().historyFolder());
    history->keepAtStart(config->fileName(), *config);
    config->setSaveWatcher(history.get());
    showElsewhereChanges();
    historyFailure.tell(*history, pageNotes);
}

// The line above the pages says what another program changed.
void ConfigWindow::showElsewhereChanges()
{
    const auto &changes = history->changedElsewhere();
    if (!changes)
        return;
    QStringList lines;
    for (const SettingsChanges::Change &change : changes->list())
        lines.append(SettingsChanges::line(change));
    pageNotes->setElsewhereNote(SettingsHistory::elsewhereLine(*changes), lines);
}

void ConfigWindow::showHistory()
{
    auto *window = new HistoryWindow(
        *history, *config,
        [this](const Config &settings) {
            applyProfile(Profile::of(settings, ProfileParts::all()));
            notice->tell(NoticeLine::Notice::Restored);
        },
        this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->open();
}

// The size the pages ask for where the room has it, else as much as the
// room gives, the pages scrolling.
QSize ConfigWindow::sizeForRoom(const QSize &room) const
{
    QSize wanted = sizeHint();
    // Pages that scroll up and down keep their width beside the bar.
    if (wanted.height() > room.height())
        wanted.rwidth()
            += findChild<const PageScrollArea *>()->verticalScrollBar()->sizeHint().width();
    return ScreenFit::within(this, wanted, room);
}

void ConfigWindow::showProfiles()
{
    auto *profiles = new ProfilesWindow(*config, ProfileStore(), this);
    profiles->setAttribute(Qt::WA_DeleteOnClose);
    connect(profiles, &ProfilesWindow::applied, this,
            [this](const Profile &profile) { applyProfile(profile); });
    profiles->open();
}
