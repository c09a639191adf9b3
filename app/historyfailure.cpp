/*
 * Passes the history's failure to the page notes, at most once per object.
 */
#include "historyfailure.h"

#include <utility>

#include "history/settingshistory.h"
#include "pagenotes.h"

void HistoryFailure::tell(const SettingsHistory &history, PageNotes *notes)
{
    // An empty failure ends the test before the exchange, so the flag stays free for a later
    // failure.
    if (history.failure().isEmpty() || std::exchange(told, true))
        return;
    notes->addStartWarning(history.failure());
}
