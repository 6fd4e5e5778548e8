/*
 * Checks how the text of a table of contents is taken apart and handed to a look-up engine. An
 * engine that writes each call down as a line of text stands in for the DLL, so a test can compare
 * the calls, their values and their order in one go. The texts are built by hand from packed hex
 * fields, both well formed and damaged.
 */
#include "engine/cdinfo/TocHandOver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records what the client hands over; everything else is not called.
class RecordingEngine final : public ICDInfoEngine
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    // The engine lives on the test's stack, so references are not counted and Release frees
    // nothing.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SetCallback(ICDInfoCallback*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE StartLookup() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetEmailAddress(const char*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetProxyHost(const char*) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetTrackCount(LONG count) override
    {
        calls.push_back("count " + std::to_string(count));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetTrackStart(LONG number, LONG m, LONG s, LONG f) override
    {
        calls.push_back("track " + std::to_string(number) + " " + Msf(m, s, f));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetLeadOut(LONG m, LONG s, LONG f) override
    {
        calls.push_back("lead-out " + Msf(m, s, f));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE SetProxyPort(USHORT) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE UseProxy(BYTE) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE SetParentWindow(HWND) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RunCommand() override { return S_OK; }

    // Writes the numbers without leading zeros, so 4:01:74 is expected as "4:1:74".
    static std::string Msf(LONG m, LONG s, LONG f)
    {
        return std::to_string(m) + ":" + std::to_string(s) + ":" + std::to_string(f);
    }
    // Calls in the order they came; a test clears the list before it uses the engine again.
    std::vector<std::string> calls;
};

// One track's part of the text: start, length, flags.
std::string Entry(const char* start, const char* length, const char* flags)
{
    // Eight, eight and two characters make the 18 that a track takes in the text.
    return std::string(start) + length + flags;
}

} // namespace

TEST(TocHandOver, HandsOverTheStartsAndALeadOutOneFramePastTheLastTrack)
{
    RecordingEngine engine;
    // Track 1 at 0:02:00 for 3:58:74; track 2 at 4:01:74 for 59:59:00, in
    // upper-case hex with a stray top byte, and the flags of a data track.
    HandOverToc("02" + Entry("00000200", "004a3a03", "00") + Entry("004a0104", "01003B3B", "04"),
                engine);
    // The lead-out is the last start plus its length plus one frame: 4:01:74 and 59:59:00 make
    // 64:00:74, and one more frame carries over to 64:01:00.
    EXPECT_EQ(
        (std::vector<std::string>{"count 2", "track 1 0:2:0", "track 2 4:1:74", "lead-out 64:1:0"}),
        engine.calls);
}

TEST(TocHandOver, ATextShorterThanItsCountHandsOverOnlyTheCount)
{
    RecordingEngine engine;
    // A count of 3 calls for 2 + 3 * 18 = 56 characters and the text has 20. Even the complete
    // first track is then held back, and no lead-out follows.
    HandOverToc("03" + Entry("00000200", "004a3a03", "00"), engine);
    EXPECT_EQ((std::vector<std::string>{"count 3"}), engine.calls);

    engine.calls.clear();
    // An empty text, a single digit and a count that is not a number hand over nothing, not even a
    // count.
    for (const std::string& bad :
         {std::string(), std::string("7"), "x2" + Entry("00000200", "004a3a03", "00")})
        HandOverToc(bad, engine);
    EXPECT_TRUE(engine.calls.empty());
}
