// The process's CD device for the engine tests: mmcdda32.dll copied into a
// scratch folder with a components.ini naming the demo disc, the same disc on
// a drive that jitters, a disc of noise and a broken sheet. A fake host
// answers the preferences.
#pragma once

#include "engine/EngineHost.h"
#include "engine/cd/CDAudio.h"
#include "engine/encode/Encoder.h"
#include "tests/components/mmcdda32/DiscImageMaker.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>

namespace cdtest {

constexpr LONG kDemoDrive = 0;
constexpr LONG kJitterDrive = 1;
constexpr LONG kNoiseDrive = 2;
constexpr LONG kBrokenDrive = 3;

// The noise disc: three tracks, the second with a pregap of silence.
constexpr int kNoiseTrack1 = 400;
constexpr int kNoisePregap = 75;
constexpr int kNoiseTrack2 = 1000;
constexpr int kNoiseTrack3 = 375;

class CFakeHost final : public IEngineHost
{
public:
    DWORD GetPrefDWORD(const char* name, DWORD value) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        const auto found = m_dwords.find(name);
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
        return GetPrefDWORD(name, value);
    }
    void ReportError(HRESULT code) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        errors.push_back(code);
    }
    int ShowMessage(const char* text, const char*, UINT) override
    {
        std::lock_guard<std::mutex> hold(m_lock);
        messages.push_back(text);
        return IDOK;
    }
    void ShowInLibrary(long) override {}

    std::vector<HRESULT> errors;
    std::vector<std::string> messages;

private:
    std::mutex m_lock;
    std::map<std::string, DWORD> m_dwords;
    std::map<std::string, std::string> m_strings;
};

inline CFakeHost& Host()
{
    static CFakeHost host;
    return host;
}

inline const std::string& Folder()
{
    static const std::string folder = testsupport::MakeScratchSubdir("cd");
    return folder;
}

inline const std::vector<uint8_t>& NoiseImage()
{
    static std::vector<uint8_t> bytes;
    return bytes;
}

// The jittering drive lands the same way on every run, so that a fault shows
// again. CANTARO_JITTER_SEED picks another seed, to try many by hand.
inline std::string JitterSeed()
{
    const char* chosen = std::getenv("CANTARO_JITTER_SEED");
    return chosen && *chosen ? chosen : "20240601";
}

// Once per process: the images, the ini, the DLL and the host.
inline void Prepare()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    const std::string dir = Folder();
    const std::string demo = testsupport::DistDir() + "demo\\demo.cue";
    const_cast<std::vector<uint8_t>&>(NoiseImage()) = testimage::WriteImage(
        dir, "noise", {{kNoiseTrack1}, {kNoiseTrack2, kNoisePregap}, {kNoiseTrack3}}, 21);
    testimage::WriteText(dir + "broken.cue", "FILE \"noise.bin\" BINARY\n  TRACK 01 AUDIO\n");
    testimage::WriteText(dir + "components.ini",
                         "[drives]\r\nimage1=" + demo + "\r\nimage2=" + demo +
                             "\r\njitter2=700\r\nseed2=" + JitterSeed() +
                             "\r\nimage3=noise.cue\r\nimage4=broken.cue\r\n");
    ASSERT_TRUE(testimage::CopyComponent(testsupport::DistDir(), dir, "mmcdda32.dll"));
    // Loaded from here first, the engine's load by name finds this copy.
    ASSERT_NE(LoadLibraryA((dir + "mmcdda32.dll").c_str()), nullptr);
    CEncoder::SetDllFolder(testsupport::DistDir());
    SetEngineHost(&Host());
    ASSERT_EQ(CCDAudio().Init(), S_OK);
}

// Selects a drive and reads its table of contents.
inline void UseDrive(LONG drive)
{
    Prepare();
    CCDAudio cd;
    cd.StopReading();
    cd.EndExtraction();
    ASSERT_EQ(cd.SelectDevice(drive), S_OK);
    ASSERT_EQ(cd.OpenDevice(false), S_OK);
    cd.SetFrameBegin(0);
    cd.SetFrameEnd(0);
    cd.SetFrameDiscard(0);
    cd.SetNumBlocks(10);
}

} // namespace cdtest
