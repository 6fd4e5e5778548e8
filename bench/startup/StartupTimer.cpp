// startup_timer.exe <program> <window class | @main> <runs> [idle seconds]
//
// Starts the program runs times and measures each time from the start of the
// process to its first painted window: the window of the class (or, for
// @main, the main window that the running instance's beacon names) is shown
// and the program has gone idle, which it does only once it has painted.
// Each run is closed again through its window. With idle seconds, the last
// run is left to settle and its processor time over that many seconds is
// measured before it is closed.
//
// Prints "START_MS <ms>" per run and "IDLE_PERCENT <percent of one core>".
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr char kBeaconClass[] = "CantaroClassDJX";
constexpr char kMainMarker[] = "@main";
constexpr DWORD kStartTimeoutMs = 60000;
constexpr DWORD kExitTimeoutMs = 30000;
constexpr DWORD kSettleMs = 3000;
constexpr double kHundredNsPerMs = 10000.0;

HWND FindShown(const std::string& windowClass)
{
    HWND window = nullptr;
    if (windowClass == kMainMarker) {
        HWND beacon = FindWindowA(kBeaconClass, nullptr);
        if (beacon)
            window = reinterpret_cast<HWND>(GetWindowLongPtrA(beacon, GWLP_USERDATA));
    } else {
        window = FindWindowA(windowClass.c_str(), nullptr);
    }
    return window && IsWindow(window) && IsWindowVisible(window) ? window : nullptr;
}

double Now()
{
    static LARGE_INTEGER frequency = [] {
        LARGE_INTEGER value;
        QueryPerformanceFrequency(&value);
        return value;
    }();
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

ULONGLONG ProcessorTime(HANDLE process)
{
    FILETIME created, exited, kernel, user;
    if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
        return 0;
    auto value = [](const FILETIME& time) {
        return (static_cast<ULONGLONG>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    };
    return value(kernel) + value(user);
}

bool RunOnce(const std::string& program, const std::string& windowClass, int idleSeconds)
{
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    std::string command = "\"" + program + "\"";
    const double start = Now();
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process)) {
        std::fprintf(stderr, "cannot start %s\n", program.c_str());
        return false;
    }
    HWND window = nullptr;
    while (!(window = FindShown(windowClass)) && Now() - start < kStartTimeoutMs)
        Sleep(1);
    if (window)
        WaitForInputIdle(process.hProcess, kStartTimeoutMs);
    const double shown = Now();
    if (!window) {
        std::fprintf(stderr, "no window of %s appeared\n", windowClass.c_str());
    } else {
        std::printf("START_MS %.1f\n", shown - start);
        if (idleSeconds > 0) {
            Sleep(kSettleMs);
            const ULONGLONG before = ProcessorTime(process.hProcess);
            const double from = Now();
            Sleep(static_cast<DWORD>(idleSeconds) * 1000);
            const double busyMs =
                static_cast<double>(ProcessorTime(process.hProcess) - before) / kHundredNsPerMs;
            std::printf("IDLE_PERCENT %.3f\n", 100.0 * busyMs / (Now() - from));
        }
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    if (WaitForSingleObject(process.hProcess, kExitTimeoutMs) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::fflush(stdout);
    return window != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: startup_timer <program> <class|@main> <runs> [idle s]\n");
        return 2;
    }
    const int runs = std::atoi(argv[3]);
    const int idleSeconds = argc > 4 ? std::atoi(argv[4]) : 0;
    bool ok = true;
    for (int run = 0; run < runs; ++run)
        ok = RunOnce(argv[1], argv[2], run == runs - 1 ? idleSeconds : 0) && ok;
    return ok ? 0 : 1;
}
