/*
 * Drives the Upgrade page through two objects: the update engine, taken in the constructor, and
 * the client service, fetched by InitControls, which therefore has to run before the file type
 * methods can do their work. While the page is in use the engine's host window is the page; the
 * destructor swaps the former one back. The snooze is a day number kept as text and is written as
 * soon as the button is pressed. What the user does about file types is remembered in m_asked and
 * m_refused, and Apply or Cancel closes the matter with the service.
 */
#include "dialogs/prefs/UpgradePageHelper.h"

#include "app/App.h"
#include "dialogs/prefs/PageSupport.h"
#include "resources/dialogs/PrefsIds.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr char kAlwaysDefaultPlayer[] = "AlwaysDefaultPlayer";
constexpr char kSnoozeUntil[] = "TempDisableUpgradeNotif";
constexpr long kSecondsPerDay = 86400;
constexpr DWORD kNumberLength = 32;

// Text that is no number reads as 0, a day long past, and so means no snooze.
long StoredSnoozeDay()
{
    char text[kNumberLength] = "0";
    CApp::GetPrefSubkeyString(kSnoozeUntil, "0", text, sizeof text);
    return std::strtol(text, nullptr, 10);
}

long Today()
{
    return DayNumber(std::time(nullptr));
}

} // namespace

// A snooze begun on day 20000 stores 20030: on day 20010 it runs with 20 days left, and on day
// 20030 it is over. On day 20000 a stored 20031 is too far ahead and becomes 0, so a damaged value
// or a clock set back can't silence the notification for longer than kSnoozeDays.
SnoozeState GetSnoozeState(long storedDay, long today)
{
    SnoozeState state;
    if (storedDay > today + kSnoozeDays)
        storedDay = 0;
    if (today < storedDay) {
        state.running = true;
        state.daysLeft = storedDay - today;
    }
    return state;
}

// Whole days since the epoch, so the number changes at midnight UTC and not at local midnight:
// 86399 gives 0, 86400 gives 1.
long DayNumber(std::time_t time)
{
    return static_cast<long>(time / kSecondsPerDay);
}

CUpgradePageHelper::CUpgradePageHelper(CApp* app) : m_app(app)
{
    if (m_app)
        m_engine.reset(m_app->GetUpdateEngine());
}

CUpgradePageHelper::~CUpgradePageHelper()
{
    // The engine's messages go back over the window they used before the page.
    if (m_engine && m_hostSwapped)
        m_engine->SwapHostWindow(&m_previousHost, nullptr);
}

void CUpgradePageHelper::InitControls(HWND page)
{
    IClientService* service = nullptr;
    if (m_app && m_app->GetUpdateService(&service))
        m_service.reset(service);
    ShowSnoozeState(page);
    // Without a service the flag keeps its false, which greys the settings button and makes
    // MakeDefault show only its notice.
    if (m_service)
        m_associationsAvailable = m_service->IsAvailable(kServiceTypesOpen) != FALSE;
    EnableItem(page, IDC_UPGRADE_SETTINGS, m_associationsAvailable);

    char always[kNumberLength] = "0";
    CApp::GetPrefSubkeyString(kAlwaysDefaultPlayer, "0", always, sizeof always);
    SetCheck(page, IDC_UPGRADE_RECLAIM, std::strtol(always, nullptr, 10) == 1);

    if (m_engine) {
        UpdateHostWindow host = {page, {}};
        RECT client = {};
        GetClientRect(page, &client);
        // The last two values are the width and height, not the right and bottom edges.
        host.area = {client.left, client.top, client.right - client.left,
                     client.bottom - client.top};
        // Remembered only on success. After a failed swap the destructor would otherwise hand the
        // engine an m_previousHost that was never filled in.
        m_hostSwapped = SUCCEEDED(m_engine->SwapHostWindow(&host, &m_previousHost));
    }
}

void CUpgradePageHelper::ShowSnoozeState(HWND page)
{
    const SnoozeState state = GetSnoozeState(StoredSnoozeDay(), Today());
    HWND daysLeft = GetDlgItem(page, IDC_UPGRADE_DAYS_LEFT);
    if (state.running) {
        SetDlgItemTextA(page, IDC_UPGRADE_SNOOZE, LoadText(IDS_UPGRADE_NOTIFY_ON).c_str());
        char text[256] = {};
        // The resource text is itself the format, so every translation has to keep one placeholder
        // for a long. A result over 255 characters is cut off.
        std::snprintf(text, sizeof text, LoadText(IDS_UPGRADE_DAYS_LEFT).c_str(), state.daysLeft);
        SetWindowTextA(daysLeft, text);
        ShowWindow(daysLeft, SW_SHOW);
    } else {
        SetDlgItemTextA(page, IDC_UPGRADE_SNOOZE, LoadText(IDS_UPGRADE_NOTIFY_OFF).c_str());
        ShowWindow(daysLeft, SW_HIDE);
    }
}

void CUpgradePageHelper::ToggleSnooze(HWND page)
{
    const long today = Today();
    if (GetSnoozeState(StoredSnoozeDay(), today).running) {
        CApp::SetPrefSubkeyString(kSnoozeUntil, "0");
    } else {
        char text[kNumberLength] = {};
        std::snprintf(text, sizeof text, "%ld", today + kSnoozeDays);
        CApp::SetPrefSubkeyString(kSnoozeUntil, text);
        // The engine hears of a snooze that starts, not of one that is ended early.
        if (m_engine)
            m_engine->OnNotificationSnoozed();
    }
    // Reads the preference again, so the button and the day count show what was really stored.
    ShowSnoozeState(page);
}

void CUpgradePageHelper::CheckNow()
{
    if (m_engine)
        m_engine->CheckForUpgrade(TRUE);
}

void CUpgradePageHelper::MakeDefault(HWND page)
{
    if (m_associationsAvailable && m_service) {
        if (ShowTextBox(page, IDS_UPGRADE_MAKE_DEFAULT, IDS_UPGRADE_CONFIRM_TITLE,
                        MB_OKCANCEL | MB_ICONQUESTION) == IDOK) {
            bool claimed = true;
            // Once ChooseTypes has set m_refused, only the remaining types are claimed, and that
            // may fail. The plain claim has no result to check and counts as done.
            if (!m_refused)
                m_service->ClaimFileTypes();
            else
                claimed = m_service->ClaimRemainingFileTypes() != FALSE;
            if (claimed) {
                // A further press in this run of the sheet gets the "already default" notice
                // instead of the question.
                m_associationsAvailable = false;
                EnableItem(page, IDC_UPGRADE_SETTINGS, false);
            }
        }
    } else {
        ShowTextBox(page, IDS_UPGRADE_ALREADY_DEFAULT, IDS_UPGRADE_CONFIRM_TITLE,
                    MB_OK | MB_ICONINFORMATION);
    }
    m_asked = true;
}

void CUpgradePageHelper::ChooseTypes(HWND page)
{
    if (!m_service)
        return;
    const std::string title = LoadText(IDS_UPGRADE_ADVANCED_TITLE);
    const std::string prompt = LoadText(IDS_UPGRADE_ASSOCIATIONS_PROMPT);
    // A result of 0 sets m_refused for the rest of the helper's life; later calls then pass FALSE
    // as the last argument.
    if (m_service->ChooseFileTypes(page, title.c_str(), prompt.c_str(), m_refused ? FALSE : TRUE) ==
        0)
        m_refused = true;
}

void CUpgradePageHelper::Apply(HWND page)
{
    if (!m_service)
        return;
    // The choice is settled before any reclaiming, and Finish comes last. It gets FALSE after a
    // commit and TRUE after a discard, the same pair of calls that Cancel makes.
    if (m_asked)
        m_service->CommitChoice();
    else
        m_service->DiscardChoice();
    if (IsChecked(page, IDC_UPGRADE_RECLAIM)) {
        CApp::SetPrefSubkeyString(kAlwaysDefaultPlayer, "1");
        m_service->ReclaimFileTypes();
    } else {
        CApp::SetPrefSubkeyString(kAlwaysDefaultPlayer, "0");
    }
    m_service->Finish(m_asked ? FALSE : TRUE);
}

// A snooze switched on or off stays as it is, since ToggleSnooze has already written it.
void CUpgradePageHelper::Cancel()
{
    if (!m_service)
        return;
    m_service->DiscardChoice();
    m_service->Finish(TRUE);
}
