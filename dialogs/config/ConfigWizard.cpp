// The configuration wizard: put together from the run's flags (the
// introduction, the full set of pages, the recording test) with each
// numbered page's title carrying its step and the run's step total.
#include "app/App.h"
#include "common/Unknown.h"
#include "dialogs/config/FileTypesPage.h"
#include "dialogs/config/MusicFolderPage.h"
#include "dialogs/config/RecordingFormatPage.h"
#include "dialogs/config/RecordingTestPages.h"
#include "dialogs/config/SimplePages.h"
#include "dialogs/importwiz/DriveChoicePage.h"
#include "dialogs/importwiz/ScanResultsPage.h"
#include "dialogs/wizard/WizardAssembly.h"
#include "engine/drivetest/DriveTest.h"
#include "resources/dialogs/WizardIds.h"
#include "sdk/UpdateEngine.h"

#include <cstdio>
#include <new>
#include <string>

namespace {

// The titles with two %d go through CStepTitles::Next, which fills in the step first and the total
// second. The two without are used as they stand.
constexpr char kIntroductionTitle[] = "Introduction";
constexpr char kConfigOptionsTitle[] = "Configuration Options";
constexpr char kAudioPlaybackTitle[] = "Configuration - Audio Playback - Step %d of %d";
constexpr char kFindMusicTitle[] = "Configuration - Find Music - Step %d of %d";
constexpr char kScanResultsTitle[] = "Configuration - Find Music - Results - Step %d of %d";
constexpr char kAutoStartTitle[] = "Configuration - AutoStart - Step %d of %d";
constexpr char kRecordingFormatTitle[] = "Configuration - CD Recording Options - Step %d of %d";
constexpr char kMusicFolderTitle[] = "Configuration - Music File Location - Step %d of %d";
constexpr char kRecordingTestTitle[] = "Recording Options - Step %d of %d";

// The total is the sum of the three groups, 6 + 2 + 1. A numbered page added to or taken from a
// group in RunConfigurationWizard must change that group's count and this total.
constexpr int kAllSteps = 9;
constexpr int kFullSetSteps = 6;
constexpr int kDriveTestSteps = 2;
constexpr int kAudioPlaybackSteps = 1;

constexpr INT_PTR kNotRun = -1;

// Counts the numbered pages of one run. Next must be called once per page and in page order,
// because each call uses up a step.
class CStepTitles
{
public:
    explicit CStepTitles(int total) : m_total(total) {}
    // The next numbered page's title.
    std::string Next(const char* format)
    {
        char title[128] = {};
        std::snprintf(title, sizeof title, format, m_step++, m_total);
        return title;
    }

private:
    int m_step = 1;
    int m_total;
};

// Asks the application's drive test when there is one; otherwise a temporary test on the engine
// answers.
bool DriveTestNeeded()
{
    if (g_app && g_app->GetDriveTest())
        return g_app->GetDriveTest()->NeedsTest();
    CDriveTest test(CApp::GetEngine());
    return test.NeedsTest();
}

} // namespace

INT_PTR CApp::RunConfigurationWizard(bool introduction, bool fullSet, bool recordingTest)
{
    // The caller's flag is only a wish: the test pages are dropped when no drive needs them, and
    // the step total below then leaves them out.
    if (recordingTest)
        recordingTest = DriveTestNeeded();

    // Declared before the wizard, which receives the bare pointer, so that the engine reference is
    // released only after the wizard is gone.
    ComPtr<IUpdateEngine> engine(GetUpdateEngine());
    CWizardAssembly wizard(GetMainWindowHandle(), engine.get());
    CWizardManager* manager = wizard.GetManager();
    if (!manager)
        return kNotRun;

    bool audioPlayback = false;
    if (fullSet) {
        // The audio playback page exists only if it can be created, and the total must be known
        // before the first title is made. So a trial page is created with the unfilled title, just
        // to learn the answer, and released again.
        CWizardPage* provisional = nullptr;
        audioPlayback =
            CreateUpdateWizardPage(IDD_WIZ_FILE_TYPES, kAudioPlaybackTitle, manager, &provisional);
        if (provisional)
            provisional->Release();
    }
    // Starts from all groups and takes off those that are absent. The full set with audio playback
    // but no test gives 9 - 2 = 7; the recording test alone gives 9 - 6 - 1 = 2.
    int total = kAllSteps;
    if (!fullSet)
        total -= kFullSetSteps;
    if (!recordingTest)
        total -= kDriveTestSteps;
    if (!audioPlayback)
        total -= kAudioPlaybackSteps;
    CStepTitles titles(total);

    // These pages carry no step number, so they do not count in the total.
    if (introduction) {
        wizard.Add(new (std::nothrow) CIntroductionPage(kIntroductionTitle, manager), false);
        wizard.Add(new (std::nothrow) CConfigOptionsPage(kConfigOptionsTitle, manager), false);
    }
    if (audioPlayback) {
        CWizardPage* page = nullptr;
        CreateUpdateWizardPage(IDD_WIZ_FILE_TYPES, titles.Next(kAudioPlaybackTitle).c_str(),
                               manager, &page);
        wizard.Add(page, false);
        if (page)
            page->Release(); // the assembly holds its own reference
    }
    if (fullSet) {
        // With audio playback as step 1 of 7, this title reads "Configuration - Find Music - Step
        // 2 of 7" and the music folder page comes out as step 7.
        const std::string find = titles.Next(kFindMusicTitle);
        wizard.Add(new (std::nothrow) CFindMusicPage(find.c_str(), manager), false);
        const std::string choose = titles.Next(kFindMusicTitle);
        wizard.Add(new (std::nothrow) CDriveChoicePage(choose.c_str(), manager), false);
        const std::string results = titles.Next(kScanResultsTitle);
        wizard.Add(new (std::nothrow) CScanResultsPage(results.c_str(), manager), false);
        const std::string autoStart = titles.Next(kAutoStartTitle);
        wizard.Add(new (std::nothrow) CAutoStartPage(autoStart.c_str(), manager), false);
        const std::string format = titles.Next(kRecordingFormatTitle);
        wizard.Add(new (std::nothrow) CRecordingFormatPage(format.c_str(), manager), false);
        const std::string folder = titles.Next(kMusicFolderTitle);
        // The flag is true on the page that closes the run: this one, unless the recording test
        // follows, whose results page then carries it.
        wizard.Add(new (std::nothrow) CMusicFolderPage(folder.c_str(), manager), !recordingTest);
    }
    if (recordingTest) {
        const std::string test = titles.Next(kRecordingTestTitle);
        wizard.Add(new (std::nothrow) CRecordingTestPage(test.c_str(), manager), false);
        const std::string results = titles.Next(kRecordingTestTitle);
        wizard.Add(new (std::nothrow) CTestResultsPage(results.c_str(), manager), true);
    }
    // kNotRun is handed in here as well, the value returned above when there is no manager.
    return wizard.Run(kNotRun);
}

// Runs the full set without introduction or recording test, which makes seven steps, or six when
// the audio playback page is not available.
void CApp::RerunConfigurationWizard()
{
    RunConfigurationWizard(false, true, false);
}
