#pragma once

#include <QByteArray>

// The oracle of the settings reader's fuzz target and of the test that runs
// its corpus: whatever the file holds, the record loaded from it must save as
// the 22 lines of the game's layout, and loading that save must give the same
// record again, the same save.
namespace RoundTrip {

// Empty where the file passes; else what went wrong, with the save and, where
// it differs, the save of its load, percent-encoded one line of the save per
// line.
QByteArray fault(const QByteArray &file);

} // namespace RoundTrip
