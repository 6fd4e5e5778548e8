// The process's CD drives, look-up component and library for the engine's
// tests: mmcdda32.dll, zcdinfo.dll and znetdtct.dll copied into an
// application folder of the test's own, with a components.ini that names
// image drives made for the test; fake hosts answer the preferences and
// hand out the library.
#pragma once

#include "engine/EngineHost.h"
#include "engine/cd/CDAudio.h"
#include "engine/cdinfo/ComponentFolder.h"
#include "engine/core/EngineServices.h"
#include "engine/discinfo/DiscInfo.h"
#include "engine/encode/Encoder.h"
#include "library/db/MusicDatabase.h"
#include "tests/components/mmcdda32/DiscImageMaker.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace disctest {

// Preferences, errors and messages all sit behind m_lock, so engine code on other threads can read
// and report while a test sets values or looks at the results.
class CFakeHost final : public IEngineHost
{
public:
    DWORD GetPrefDWORD(const char* name, DWORD value) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_dwords.find(name);
        // A name that was never set gives the caller's default, and the read stores nothing.
        return found == m_dwords.end() ? value : found->second;
    }
    void SetPrefDWORD(const char* name, DWORD value) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_dwords[name] = value;
    }
    std::string GetPrefString(const char* name, const char* value) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_strings.find(name);
        return found == m_strings.end() ? value : found->second;
    }
    void SetPrefString(const char* name, const std::string& value)
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_strings[name] = value;
    }
    DWORD GetUserPrefDWORD(const char* name, DWORD value) override
    {
        // User preferences share the map of the plain ones, so a value set with SetPrefDWORD
        // answers both calls. Values the engine writes through CFakeServices go to userPrefs and
        // are not seen here.
        return GetPrefDWORD(name, value);
    }
    void ReportError(HRESULT code) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_errors.push_back(code);
    }
    // The answer is IDOK at once, so no dialog holds up a test; the text is kept for Messages().
    int ShowMessage(const char* text, const char*, UINT) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_messages.push_back(text);
        return IDOK;
    }
    void ShowInLibrary(long) override {}

    // The list is copied under the lock, so the caller can walk it while further reports arrive.
    std::vector<HRESULT> Errors()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_errors;
    }
    std::vector<std::string> Messages()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_messages;
    }
    // Drops the reports only; preferences stay set for the rest of the process.
    void ClearReports()
    {
        std::lock_guard<std::mutex> hold(m_lock);
        m_errors.clear();
        m_messages.clear();
    }

private:
    std::mutex m_lock;
    std::map<std::string, DWORD> m_dwords;
    std::map<std::string, std::string> m_strings;
    std::vector<HRESULT> m_errors;
    std::vector<std::string> m_messages;
};

// The fields are public so that a test can put in what the engine should be given. The database
// and client pointers are not owned: the test that sets them must keep the objects alive while
// they are set. They are null until then.
class CFakeServices final : public IEngineServices
{
public:
    std::string GetAppFolder() override { return appFolder; }
    void SetUserPrefDWORD(const char* name, DWORD value) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        userPrefs[name] = value;
    }
    CMusicDatabase* GetDatabase() override { return database; }
    CCDInfoClient* GetCdInfoClient() override { return client; }
    HWND GetMainWindow() override { return mainWindow; }
    DWORD GetPlayerState() override { return playerState; }

    std::string appFolder;
    CMusicDatabase* database = nullptr;
    CCDInfoClient* client = nullptr;
    HWND mainWindow = nullptr;
    DWORD playerState = 0;
    std::map<std::string, DWORD> userPrefs;

private:
    std::mutex m_lock;
};

// The library as the database sees the application: names built the way
// the application builds them, through the disc information.
class CLibraryHost final : public ILibraryHost
{
public:
    explicit CLibraryHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char* name, DWORD value) override
    {
        // Preferences and errors are passed on to the engine host, so library and engine see the
        // same values. SetEngineHost must have run before these calls, which Prepare takes care
        // of.
        return GetEngineHost().GetPrefDWORD(name, value);
    }
    void SetPrefDWORD(const char* name, DWORD value) override
    {
        GetEngineHost().SetPrefDWORD(name, value);
    }
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT code) override { GetEngineHost().ReportError(code); }
    // Declines the restore, so no test replaces its database this way.
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming& naming, int counter) override;
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// One entry per image drive; its place in the vector gives its number in components.ini. A jitter
// or speed of 0 leaves that key out of the file.
struct Drive
{
    std::string image; // a file name in the folder, or a full path
    int jitter = 0;
    int speed = 0;
};

inline CDynString CLibraryHost::BuildTrackPath(const TrackNaming& naming, int counter)
{
    CDiscInfo disc;
    return disc
        .BuildTargetPath(naming.toc.GetText(), naming.trackIndex, counter,
                         naming.extension.GetText())
        .c_str();
}

// A static inside an inline function is one object for the whole process, even when several test
// sources include this header. Preferences set by one test therefore reach the next.
inline CFakeHost& Host()
{
    static CFakeHost host;
    return host;
}

inline CFakeServices& Services()
{
    static CFakeServices services;
    return services;
}

// The folder is made on the first call and the same path is returned afterwards. File names are
// appended to it directly, so it has to end in a separator.
inline const std::string& Folder()
{
    static const std::string folder = testsupport::MakeScratchSubdir("app");
    return folder;
}

inline std::string DemoDisc()
{
    return testsupport::DistDir() + "demo\\demo.cue";
}

// Once per process: the components, the drives, the hosts, the CD device.
inline void Prepare(const std::vector<Drive>& drives, const std::string& iniExtra = std::string())
{
    // Only the first call has an effect: a later call with other drives or another iniExtra
    // returns without looking at them, so the tests of one process must agree on their drives.
    static bool done = false;
    if (done)
        return;
    // Set before the work, so a failed assertion below is not tried again by the next test.
    done = true;
    const std::string dir = Folder();
    std::string ini = "[drives]\r\n";
    for (size_t i = 0; i < drives.size(); ++i) {
        // Keys count from 1 while the vector counts from 0. A first drive of {"a.cue", 700, 0}
        // gives "image1=a.cue" and "jitter1=700" and no speed line.
        const std::string n = std::to_string(i + 1);
        ini += "image" + n + "=" + drives[i].image + "\r\n";
        if (drives[i].jitter)
            ini += "jitter" + n + "=" + std::to_string(drives[i].jitter) + "\r\n";
        if (drives[i].speed)
            ini += "speed" + n + "=" + std::to_string(drives[i].speed) + "\r\n";
    }
    // iniExtra follows the last drive line directly, so keys at its start still belong to [drives]
    // until it opens a section of its own.
    testimage::WriteText(dir + "components.ini", ini + iniExtra);
    // FALSE lets the copy replace a file left in the folder. A failed copy ends Prepare here,
    // before any host is installed.
    for (const char* dll : {"mmcdda32.dll", "zcdinfo.dll", "znetdtct.dll"})
        ASSERT_TRUE(CopyFileA((testsupport::DistDir() + dll).c_str(), (dir + dll).c_str(), FALSE))
            << dll;
    // Loaded from here first, the engine's load by name finds this copy.
    ASSERT_NE(LoadLibraryA((dir + "mmcdda32.dll").c_str()), nullptr);
    SetComponentFolder(dir);
    CEncoder::SetDllFolder(testsupport::DistDir());
    // The playback component is taken from dist/.
    SetDllDirectoryA(testsupport::DistDir().c_str());
    // Both fakes are installed before Init, so whatever the engine asks for from there on is
    // answered by them.
    SetEngineHost(&Host());
    Services().appFolder = dir;
    SetEngineServices(&Services());
    ASSERT_EQ(CCDAudio().Init(), S_OK);
}

// Both halves of the size are tested, because a file of exactly 4 GB has a low half of 0 and a
// high half of 1. A missing file gives false.
inline bool FileExistsAndIsFilled(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) &&
           (data.nFileSizeLow != 0 || data.nFileSizeHigh != 0);
}

// Prepare must have run first, as this does not call it. A failed assertion returns only from this
// function; the calling test goes on unless it checks for the failure.
inline void UseDrive(LONG drive)
{
    CCDAudio cd;
    // The selection belongs to the device all CCDAudio objects share, so reading and extraction
    // left over from an earlier test are ended before the drive changes.
    cd.StopReading();
    cd.EndExtraction();
    ASSERT_EQ(cd.SelectDevice(drive), S_OK);
    ASSERT_EQ(cd.OpenDevice(false), S_OK);
}

} // namespace disctest
