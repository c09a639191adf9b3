#pragma once

#include <QString>
#include <QStringList>

// Writes the game folders of the hostile-picture cases: the demo's game and
// crosshair sheet and, for the model each weapon class shows at first, a
// thumbnail of 5600 x 5600 pixels that packs into some 120 KB in the first
// folder, and one whose header gives the frame's 330 x 64 pixels but whose
// 8 MB of compressed data inflate to some 8 GB in the second; the third is
// makeNotesFolder's.
void makeHostileFolders(const QString &hostileFolder, const QString &inflatingFolder,
                        const QString &notesFolder);

// Writes a game folder with the demo's thumbnails and its sheet as a PNG,
// each with notes that inflate to some 8 MB.
void makeNotesFolder(const QString &folder);

// Writes four game folders of the demo's with a settings file, whose
// history is none, holds the file's own copy only, 100 copies and 10,000
// copies, into the folder; returns them in that order.
QStringList makeHistoryFolders(const QString &folder);
