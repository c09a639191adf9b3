#pragma once

#include <QByteArray>
#include <QDateTime>

class Config;

// Told by each save of the settings file what it replaces and what it wrote,
// from inside the save, so that copies of both can be kept before and after
// the file changes.
class SaveWatcher
{
public:
    // A file larger than this is given as its settings only: no settings file
    // of the game comes near it.
    static constexpr qint64 WholeFileLimit = 4096;

    virtual ~SaveWatcher() = default;

    // Before the file is replaced: its bytes as the save found them on disk
    // (empty where it was larger than WholeFileLimit), the settings read from
    // them and when the file last changed. Not called where there was no file.
    virtual void replacing(const QByteArray &bytes, const Config &settings,
                           const QDateTime &changed)
        = 0;
    // Once the new file is in place, the bytes it holds.
    virtual void saved(const QByteArray &bytes) = 0;
};
