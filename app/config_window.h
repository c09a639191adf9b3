#pragma once

#include <memory>

#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>
#include <QWidget>

#include "historyfailure.h"
#include "lastsave.h"
#include "report.h"
#include "settings/gamedata.h"

#ifdef Q_OS_WIN
#include "droppedreleases.h"
#endif

class Config;
class SettingsHistory;
class GameLauncher;
class KeyHistory;
class KeySwaps;
class KeyMapModel;
class KeyMapWindow;
class NoticeLine;
class PageNotes;
class PointerFollow;
class Profile;
class QCheckBox;
class QComboBox;
class QKeyButton;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QSlider;
class QSpinBox;
class WeaponThumbnails;
class WheelGuard;

// The editor's only window: the settings of "data/config.ini" on three tab
// pages ("divers", "touches", "armes") above the row of saving buttons. Every
// change goes into the settings record at once; only the saving buttons write
// the file.
class ConfigWindow : public QWidget
{
    Q_OBJECT

public:
    ConfigWindow();
    ~ConfigWindow() override;

    // Key capture, driven by the key buttons. The capturing button stays
    // enabled, so that it keeps the focus and does not look disabled.
    // The captured key is 0 for a key the game reads no code for, and -1
    // where Escape cancelled the capture, which then ends as a time-out
    // does; the window says how to cancel while the capture runs. Enabling
    // the key buttons again ends the capture's part of the window.
    bool isCapturing() const { return captureActive; }
    void startCapture();
    int capturedKey() const { return captureCode; }
    void disableKeyButtons(const QKeyButton *capturing);
    void enableKeyButtons();
    void storeKeys();

    // What the report tells of the window: the file it edits, what it warned
    // of at start and how the last save went.
    Report::Session reportSession() const;

    // Puts a profile's values into the window as the player's changes: the
    // keys as one change that Ctrl+Z takes back, the other settings into the
    // record and their widgets; the next save writes them.
    void applyProfile(const Profile &profile);

public slots:
    void updateResolution(int index);
    void updateTailleViseur(int index);
    void changeFullscreen(int);
    void changeVsync(int);
    void changeDebug(int);
    void changeZoom(int);
    void changeZoomPerm(int);
    void updateBpp(int);
    void updateFps(int);
    void updateHz(int);
    void updateGamma(int);
    void updateMsens(int);
    void updateVolumeSound(int);
    void updateVolumeMusic(int);
    void updateTchat(QString);
    void updateServer(QString);
    void updateViseurNext();
    void updateViseurPrev();
    void saveAndQuit();
    void saveAndPlay();
    void save();
    void updateArmePistol(int index);
    void updateArmePompe(int index);
    void updateArmeMLegere(int index);
    void updateArmeMLourde(int index);
    void updateArmeMSniper(int index);
    void updateArmeSniper(int index);
    void updateArmeExplosif(int index);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
#ifdef Q_OS_WIN
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
#endif

private:
    void createActionButtons();
    void createKeyButtons();
    void restoreKeys(const QMap<int, int> &codes);
    void restoreDefaultKeys();
    QKeyButton *keyButtonAt(int index) const;
    QVector<int> keyButtonCodes() const;
    void markSharedKeys();
    void offerSwap(const QKeyButton *captured, const QVector<int> &before);
    void showRecordKeys();
    void createValueWidgets();
    QWidget *createMiscPage();
    QWidget *createViseurGroup();
    QWidget *createKeysPage();
    QWidget *createWeaponsPage();

    void refreshArme(QComboBox *combo, int classIndex);
    void refreshThumbnails();
    void updateArme(int classIndex, int index);
    void refreshViseur();
    int resolutionEntry();
    bool usesVirtualStore() const;
    bool saveConfig();
    void showSaved(const QStringList &note);
    QString saveFailure(const QString &error) const;
    void showRecord();
    void showLoadFailure(const QString &error);
    void retryLoad();
    QSize sizeForRoom(const QSize &room) const;
    void orderTabs();
    bool closesOnKey(QKeyEvent *event);
    void showKeyMap();
    void closeKeyMap();
    void followScreen();
    void showProfiles();
    void focusKeyButton(int code);
    void startHistory();
    void showElsewhereChanges();
    void showHistory();

    QPushButton *applyButton;
    QPushButton *saveAndPlayButton;
    QPushButton *saveAndQuitButton;
    QPushButton *cancelButton;
    QPushButton *viseurNextButton;
    QPushButton *viseurPrevButton;
    QMap<QString, QKeyButton *> keyButtons;
    QComboBox *resolutionCombo;
    QComboBox *tailleViseurCombo;
    QComboBox *armeCombo[GameData::WeaponClassCount];
    QCheckBox *fullscreenCheck;
    QCheckBox *vsyncCheck;
    QCheckBox *debugCheck;
    QCheckBox *zoomCheck;
    QCheckBox *zoomPermCheck;
    QLineEdit *tchatEdit;
    QLineEdit *serverEdit;
    QSpinBox *bppSpin;
    QSpinBox *fpsSpin;
    QSpinBox *hzSpin;
    QSlider *gammaSlider;
    QSlider *msensSlider;
    QSlider *volumeSoundSlider;
    QSlider *volumeMusicSlider;
    std::unique_ptr<QPixmap> viseurSheet;
    std::unique_ptr<QPixmap> viseurPixmap;
    QLabel *viseurLabel;
    QLabel *armeThumb[GameData::WeaponClassCount];
    QLabel *armeNiveau[GameData::WeaponClassCount];
    WeaponThumbnails *thumbnails;
    std::unique_ptr<Config> config;
    std::unique_ptr<SettingsHistory> history; // told by every save of the record
    HistoryFailure historyFailure;
    bool captureActive = false;
    int captureCode = 0;
#ifdef Q_OS_WIN
    DroppedReleases droppedReleases;
#endif

    KeyMapModel *keyMapModel; // the keys as last stored, for the keyboard map
    KeyHistory *keyHistory;
    KeySwaps *keySwaps;
    const QKeyButton *capturingButton = nullptr;
    bool captureEnding = false; // from enabling the key buttons to the capture's store
    NoticeLine *notice;
    PageNotes *pageNotes;
    WheelGuard *wheelGuard;
    LastSave lastSave;
    GameLauncher *game;
    PointerFollow *pointerFollow;
    QPointer<KeyMapWindow> keyMapWindow;
};
