#pragma once

class PageNotes;
class SettingsHistory;

// The editor works on without a history, and says so once, among the start
// warnings: at start, or at the first save that finds it failing.
class HistoryFailure
{
public:
    void tell(const SettingsHistory &history, PageNotes *notes);

private:
    bool told = false;
};
