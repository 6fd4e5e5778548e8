// Loads a copy of zcdinfo.dll beside its own components.ini, with a CDDB
// server of ours on loopback and a callback that records what it is told.
#pragma once

#include "sdk/CdInfo.h"
#include "tests/kits/http/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace cdinfotest {

// The "cmd" argument of a CDDB request, decoded ("cddb query ...").
std::string CommandOf(const std::string& target);
// The value of a query argument, still encoded.
std::string ArgumentOf(const std::string& target, const std::string& name);

// A disc as the program hands it over: start frames, and the lead-out frame.
struct TestDisc
{
    std::vector<LONG> starts;
    LONG leadOut = 0;
};

class RecordingCallback final : public ICDInfoCallback
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return ++m_count; }
    ULONG STDMETHODCALLTYPE Release() override { return --m_count; }

    HRESULT STDMETHODCALLTYPE OnTrackName(LONG number, const char* text) override;
    HRESULT STDMETHODCALLTYPE OnGenre(const char* text) override;
    HRESULT STDMETHODCALLTYPE OnArtistAndTitle(const char* text) override;
    HRESULT STDMETHODCALLTYPE OnSendTOC() override;
    HRESULT STDMETHODCALLTYPE QueryAbort() override;

    ICDInfoEngine* engine = nullptr;
    TestDisc disc;
    std::function<bool()> abortWhen;

    std::string artistAndTitle;
    std::string genre;
    bool genreReported = false;
    std::map<LONG, std::string> tracks;
    int tocRequests = 0;
    int abortQueries = 0;
    ULONG References() const { return m_count; }
    void ClearRecords()
    {
        artistAndTitle.clear();
        genre.clear();
        genreReported = false;
        tracks.clear();
    }

private:
    ULONG m_count = 0;
};

class CdInfoTest : public ::testing::Test
{
protected:
    // Answers each CDDB command; an empty answer holds the connection.
    using CddbHandler = std::function<std::string(const std::string& command)>;

    void SetUp() override;
    void TearDown() override;

    // Starts the server and writes components.ini with its address (or
    // serverUrl when given) and the extra lines.
    void StartServer(CddbHandler handler, const std::string& iniExtra = std::string(),
                     const std::string& serverUrl = std::string());
    void WriteIni(const std::string& text);
    HRESULT Lookup(const TestDisc& disc);
    std::vector<std::string> Commands();

    std::string m_folder;
    HMODULE m_module = nullptr;
    ICDInfoEngine* m_engine = nullptr;
    RecordingCallback m_callback;
    std::unique_ptr<testsupport::LoopbackHttpServer> m_server;
};

// A disc of count tracks of a minute each, from 0:02:00.
TestDisc DiscOfTracks(int count);

} // namespace cdinfotest
