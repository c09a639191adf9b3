#pragma once

#include <functional>

#include <QByteArray>
#include <QFileDevice>
#include <QString>

#include "filestamp.h"

// Puts a new settings file in place of the old one in one step, so that a
// crash, a full disk or another program saving at the same moment never
// leaves a torn or missing file, and so that no file of another program's
// is replaced unseen.
//
// The new file is written beside the file (through a link, beside the
// link's target), under its name, a dot and six random letters, with its
// permissions and, on Windows, its hidden, system and archive attributes,
// and is synced to disk before anything else; Linux names it only once it
// is whole. On Linux the old file and the new one then trade places in one
// step, and the old file, now under the new one's name, is checked: where
// it is no longer the one the save read, another program wrote it after the
// save's last look, and it goes back in place; a file that a program has
// open for writing is not replaced, as Windows refuses to replace one that
// a program holds. Elsewhere, and on a file system that cannot exchange
// names, the new file is renamed over the old.
class FileReplacement
{
public:
    enum class Outcome {
        Replaced,
        Changed, // another program's file stood there: it is back, nothing was replaced
        Failed,
    };
    // Whether the file that stood under the file's name, now under the name
    // given, is the one the save read.
    using Check = std::function<bool(const QString &replacedFile)>;

    explicit FileReplacement(const QString &fileName);
    ~FileReplacement();
    FileReplacement(const FileReplacement &) = delete;
    FileReplacement &operator=(const FileReplacement &) = delete;

    // The file replaced in the end: the target of a link.
    static QString targetOf(const QString &fileName);

    // The file replaced: the target of a link.
    QString replaced() const { return target; }
    // Where a replacement killed part way may leave a file: the new one,
    // whole or part written, or the old one while it is checked.
    QString leftover() const;

    bool write(const QByteArray &bytes);
    // Puts the new file in place: over the old one where the save's read
    // found one, else only where no file came meanwhile.
    Outcome replace(bool existed, const Check &unchanged);

    QFileDevice::FileError error() const { return failure; }
    QString errorString() const { return failureText; }
    // Whether another program's open of the file refused it (Windows).
    bool refusedAsHeld() const;

private:
    void fail(QFileDevice::FileError error, int systemError);
    void fail(const QFileDevice &file);
    bool writeNamed(const QByteArray &bytes);
    bool syncAndName(QFileDevice &file);
    void removeOwn(const QString &fileName);

    QString target;
    QString newFile;
    FileStamp written;
    bool inPlace = false;
    QFileDevice::FileError failure = QFileDevice::NoError;
    QString failureText;
    int systemFailure = 0;
};
