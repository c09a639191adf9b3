#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include "configlayout.h"
#include "configreader.h"
#include "gamedata.h"

class FileStamp;
class SaveWatcher;

// The in-memory form of the game's settings file. It starts from the game's
// defaults, then takes whatever the file at the given path holds; the window
// edits it through the setters and writes it back with save().
class Config
{
public:
    static constexpr int KeySlots = ConfigLayout::KeySlots;
    static constexpr int ActionCount = GameData::ActionCount;
    static constexpr int WeaponClassCount = GameData::WeaponClassCount;
    static constexpr int ServerNameSize = ConfigLayout::TextSize; // bytes, NUL included
    static constexpr const char *FileName = "data/config.ini";
    static constexpr const char *DefaultServerHost = "jeu.tavrenox.fr";

    // A missing file leaves the defaults. A file that is there but cannot be
    // read whole (refused, not a regular file, a read error) leaves them too,
    // and loadError() then says why. save() writes to the same path.
    explicit Config(const char *path);
    explicit Config(const QString &path);
    // The same, showing the reader's every token to the watcher.
    Config(const QString &path, const ConfigReader::Watcher &watcher);

    // The settings file as given to the constructor, which is how the
    // messages name it.
    QString fileName() const { return path; }

    // Why the file given to the constructor could not be read, in French;
    // empty when it was read whole or was missing.
    QString loadError() const { return loadFailure; }

    // The game's own binding of an action, by action index 0..ActionCount-1.
    static int defaultKey(int index);

    // Writes the whole record to the file in one step: the file
    // holds the whole old record or the whole new one. A link is written
    // through to its target, the file keeps its permissions (and on Windows
    // its hidden, system and archive attributes), and nothing else in the
    // folder is touched. Returns false when the file could not be written,
    // is read-only, or could not be read when the record was loaded (the
    // record holds defaults, not the player's settings); the previous file
    // is then left as it was and *errorString, when given, says why in
    // French.
    //
    // Editors of the same player take turns (SaveLock). The file is read
    // again first, with the checks of the start, until two reads agree where
    // it reads as less than a whole file; a file that cannot be read is not
    // replaced. Where another program changed it since it was read or last
    // saved, the settings the player changed keep the player's values and
    // every other one that the file holds takes the file's; a setting the
    // file does not hold keeps the record's. The record then holds what was
    // saved, and saveNote() says what was taken. Where the file changed
    // again before the new one took its place, the save starts over, a few
    // times at most.
    bool save(QString *errorString = nullptr);

    // Told by every save, under its lock, what it replaces and what it
    // wrote; not owned, and nullptr for none.
    void setSaveWatcher(SaveWatcher *watcher) { saveWatcher = watcher; }

    // After a save that kept another program's changes, or had to start
    // over, one line in French that says so; empty otherwise. It names the
    // settings of the file it took or kept (the keys as one), four at most
    // in a list, and else counts them.
    QString saveNote() const;
    // The same line, each of its lists (the settings the save took from the
    // file, then those where the player's own value won) named by the
    // function, which is given one place for each value: each key's, each
    // weapon class's.
    using SettingsNaming = std::function<QString(const QList<ConfigLayout::Item> &settings)>;
    QString saveNote(const SettingsNaming &naming) const;
    // How many places the two lists hold together.
    int saveNoteSettings() const { return int(lastTaken.size() + lastKept.size()); }

    // After a load that converted the file's text (a UTF-8 byte-order mark,
    // UTF-16), one line in French that says so; empty otherwise.
    QString loadNotice() const { return loadNote; }

    // The entry of the resolution list for the width and height, 0 where the
    // list holds none; findResolutionIndex answers -1 there.
    int getResolutionIndex() const;
    int findResolutionIndex() const;
    void setResolutionIndex(int index);
    // A size of the player's own, one the list may not hold.
    void setResolution(int newWidth, int newHeight)
    {
        width = newWidth;
        height = newHeight;
    }
    int getWidth() const { return width; }
    int getHeight() const { return height; }

    int getColorDepth() const { return colorDepth; }
    void setColorDepth(int value) { colorDepth = value; }
    int getFpsLimit() const { return fpsLimit; }
    void setFpsLimit(int value) { fpsLimit = value; }
    int getRefreshRate() const { return refreshRate; }
    void setRefreshRate(int value) { refreshRate = value; }
    int getGamma() const { return gamma; }
    void setGamma(int value) { gamma = value; }
    int getCrosshair() const { return crosshair; }
    void setCrosshair(int value) { crosshair = value; }
    int getMouseSensitivity() const { return mouseSensitivity; }
    void setMouseSensitivity(int value) { mouseSensitivity = value; }

    QString getChatServer() const;
    void setChatServer(const QString &name);
    QString getXmlServer() const;
    void setXmlServer(const QString &name);

    bool getVsync() const { return vsync; }
    void setVsync(bool on) { vsync = on; }
    bool getFullscreen() const { return fullscreen; }
    void setFullscreen(bool on) { fullscreen = on; }
    bool getDebugMode() const { return debugMode; }
    void setDebugMode(bool on) { debugMode = on; }
    bool getMusicOn() const { return musicOn; }
    void setMusicOn(bool on) { musicOn = on; }
    bool getZoomProgressive() const { return zoomProgressive; }
    void setZoomProgressive(bool on) { zoomProgressive = on; }
    bool getZoomPermanent() const { return zoomPermanent; }
    void setZoomPermanent(bool on) { zoomPermanent = on; }

    int getCrosshairSize() const { return crosshairSize; }
    void setCrosshairSize(int size);
    int getWeapon(int weaponClass) const { return weapons[weaponClass]; }
    void setWeapon(int weaponClass, int model);
    int getSoundVolume() const { return soundVolume; }
    void setSoundVolume(int volume);
    int getMusicVolume() const { return musicVolume; }
    void setMusicVolume(int volume);

    QVector<int> getKeys() const;
    void setKeys(const QVector<int> &codes);

private:
    // The layout of the file holds where each setting lives in the record.
    friend class ConfigLayout;

    enum class Found { Nothing, Settings, Failure };
    // *bytes, when given, gets the bytes read, *whole whether they held
    // every value the writer writes.
    static Found readFile(const QString &path, Config &record, QString *failure, QString *form,
                          const ConfigReader::Watcher &watcher = {}, QByteArray *bytes = nullptr,
                          bool *whole = nullptr);
    // *settled, when given, gets the bytes of the read that was taken.
    static Found readSettled(const QString &path, Config &record, QString *failure,
                             FileStamp *stamp, QByteArray *digest, QByteArray *settled = nullptr);
    static Config defaultsFor(const QString &path);
    Config fromBytes(const QByteArray &bytes) const;
    struct Merge
    {
        QList<ConfigLayout::Item> taken;
        QList<ConfigLayout::Item> kept;
    };
    Merge takeChanges(const Config &base, const Config &theirs);

    QString path;
    QString loadFailure;
    QString loadNote;
    // What the last save's line says.
    QList<ConfigLayout::Item> lastTaken;
    QList<ConfigLayout::Item> lastKept;
    int lastRetries = 0;
    QString lastFolderNote;
    bool folderWarned = false; // the player's folder could not hold the save's lock
    // The settings as the file held them when last read or saved.
    std::shared_ptr<const Config> asRead;
    SaveWatcher *saveWatcher = nullptr;
    int keyCount = 0;
    // The settings, each put to its default by the layout's table.
    int width;
    int height;
    int colorDepth;
    int fpsLimit;
    int refreshRate;
    int gamma;
    int crosshair;
    int weapons[WeaponClassCount];
    int mouseSensitivity;
    int crosshairSize;
    int soundVolume;
    int musicVolume;
    char chatServer[ServerNameSize];
    char xmlServer[ServerNameSize];
    bool vsync;
    bool fullscreen;
    bool debugMode;
    bool musicOn;
    bool zoomProgressive;
    bool zoomPermanent;
    int keys[KeySlots];
};
