// CUpgradePageHelper: the state of the Upgrade page for one run of the
// Preferences sheet: the update engine and the client service it works
// through, the window the update engine used before the page, and what the
// user did with the file types. UI thread only.
#pragma once

#include "common/Unknown.h"
#include "sdk/ClientService.h"
#include "sdk/UpdateEngine.h"

#include <windows.h>

#include <ctime>

class CApp;

// The automatic notification's snooze, as the page shows it.
struct SnoozeState
{
    bool running = false; // the notification is off for now
    long daysLeft = 0;
};

inline constexpr long kSnoozeDays = 30;

// today and storedDay are day numbers (seconds / 86400); a stored day more
// than kSnoozeDays ahead counts as none.
SnoozeState GetSnoozeState(long storedDay, long today);
// The day number of a time.
long DayNumber(std::time_t time);

class CUpgradePageHelper
{
public:
    explicit CUpgradePageHelper(CApp* app);
    ~CUpgradePageHelper();
    CUpgradePageHelper(const CUpgradePageHelper&) = delete;
    CUpgradePageHelper& operator=(const CUpgradePageHelper&) = delete;

    void InitControls(HWND page);
    void ShowSnoozeState(HWND page);
    void ToggleSnooze(HWND page);
    void CheckNow();
    void MakeDefault(HWND page);
    void ChooseTypes(HWND page);
    void Apply(HWND page);
    void Cancel();

private:
    CApp* m_app;
    ComPtr<IUpdateEngine> m_engine;
    ComPtr<IClientService> m_service;
    UpdateHostWindow m_previousHost = {};
    bool m_hostSwapped = false;
    bool m_associationsAvailable = false;
    bool m_asked = false;
    bool m_refused = false;
};
