// Records track 1 of a disc image to MP3 at 128 kbit/s the way the program
// does (CD device, encode job, zeamp3.dll) and prints how long it took and
// the most memory the process used.
//
//   recording_bench.exe FOLDER DIST OUTPUT
// FOLDER holds a copy of mmcdda32.dll and the components.ini naming the image;
// DIST is the dist/ folder with the encoders.
#include "engine/EngineHost.h"
#include "engine/cd/CDAudio.h"
#include "engine/encode/EncodeJob.h"

#include <psapi.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

class CBenchHost final : public IEngineHost
{
public:
    DWORD GetPrefDWORD(const char*, DWORD value) override { return value; }
    void SetPrefDWORD(const char*, DWORD) override {}
    std::string GetPrefString(const char* name, const char* value) override
    {
        return std::strcmp(name, "DefEADll") == 0 ? "zeamp3.dll" : value;
    }
    DWORD GetUserPrefDWORD(const char*, DWORD value) override { return value; }
    void ReportError(HRESULT) override {}
    int ShowMessage(const char* text, const char*, UINT) override
    {
        std::fprintf(stderr, "%s\n", text);
        return IDOK;
    }
    void ShowInLibrary(long) override {}
};

struct RunEnd
{
    LONG result = 1;
};

LONG WINAPI OnEvent(LONG code, UINT_PTR wParam, INT_PTR, void* user)
{
    if (code == kEAEventEnded)
        static_cast<RunEnd*>(user)->result = static_cast<LONG>(wParam);
    return 0;
}

std::string WithSlash(std::string path)
{
    if (!path.empty() && path.back() != '\\')
        path += '\\';
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: recording_bench FOLDER DIST OUTPUT\n");
        return 2;
    }
    const std::string folder = WithSlash(argv[1]);
    CBenchHost host;
    SetEngineHost(&host);
    CEncoder::SetDllFolder(WithSlash(argv[2]));
    // This copy reads the components.ini beside it, which names the image.
    if (!LoadLibraryA((folder + "mmcdda32.dll").c_str())) {
        std::fprintf(stderr, "cannot load %smmcdda32.dll\n", folder.c_str());
        return 1;
    }
    CCDAudio cd;
    if (FAILED(cd.Init()) || !cd.IsReady()) {
        std::fprintf(stderr, "no disc\n");
        return 1;
    }
    RunEnd end;
    LARGE_INTEGER frequency{}, start{}, stop{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&start);
    {
        CEncodeJob job;
        job.SetEventSink(&OnEvent, &end);
        if (FAILED(job.PrepareCDTrack(0, kExtractNormal, 10)) ||
            FAILED(job.EncodeCDTrack(argv[3], 0, nullptr))) {
            std::fprintf(stderr, "the recording did not start\n");
            return 1;
        }
    }
    QueryPerformanceCounter(&stop);
    PROCESS_MEMORY_COUNTERS memory{};
    GetProcessMemoryInfo(GetCurrentProcess(), &memory, sizeof memory);
    std::printf("RECORD_SECONDS %.3f\n", static_cast<double>(stop.QuadPart - start.QuadPart) /
                                             static_cast<double>(frequency.QuadPart));
    std::printf("PEAK_MEMORY_BYTES %llu\n",
                static_cast<unsigned long long>(memory.PeakPagefileUsage));
    std::printf("RESULT %ld\n", static_cast<long>(end.result));
    SetEngineHost(nullptr);
    return end.result == 0 ? 0 : 1;
}
