#pragma once

#include "library/ILibraryHost.h"
#include "library/db/MusicDatabase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace librarytest {

// The application as the library sees it, with nothing to ask.
class QuietHost : public ILibraryHost
{
public:
    explicit QuietHost(std::string folder) : m_folder(std::move(folder)) {}
    CDynString GetDatabasePath() override { return m_folder.c_str(); }
    DWORD GetPrefDWORD(const char*, DWORD defaultValue) override { return defaultValue; }
    void SetPrefDWORD(const char*, DWORD) override {}
    void SetLegacyPrefString(const char*, const char*) override {}
    void ReportError(HRESULT) override {}
    bool AskRestoreDatabase() override { return false; }
    void ShowDebugMessage(const char*) override {}
    CDynString BuildTrackPath(const TrackNaming&, int) override { return ""; }
    void ShowInLibrary(int, bool) override {}

private:
    std::string m_folder;
};

// A library of its own in a scratch folder, which the nodes read too.
class LibraryTest : public testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    int AddTrack(const char* title, const char* artist, long long length = 0);
    // Handles every waiting message for a moment.
    static void Pump(int milliseconds = 0);

    std::unique_ptr<QuietHost> m_host;
    std::unique_ptr<CMusicDatabase> m_db;
};

} // namespace librarytest
