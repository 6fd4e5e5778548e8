/*
 * Carries out one probe command per run: the first argument picks the command, the others are
 * parsed as numbers or texts, and the answer is printed while the exit code tells success. Windows
 * are named by the handle printed in an earlier run, so a caller usually finds a window first and
 * then acts on it. The commands that wait for a window share one polling loop and differ in the
 * finder they pass to it. Two commands measure over time, one by taking the tray program's place
 * and one by timing WM_NULL. Commands not matched here are offered to RunRandomCommand last.
 */
#include "tests/e2e/probe/ProbeCommands.h"

#include "tests/e2e/probe/ProbeRandom.h"

#include "sdk/TrayProgram.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>

namespace {

// The window of this class keeps the main window's handle in its user data, which is how
// MainWindow finds it.
constexpr char kBeaconClass[] = "CantaroClassDJX";
constexpr DWORD kDefaultWaitMs = 20000;
constexpr DWORD kPollMs = 50;
constexpr UINT kSendTimeoutMs = 10000;
constexpr int kTextLength = 512;
// FNV-1a, 64 bits.
constexpr unsigned long long kDigestSeed = 14695981039346656037ull;
constexpr unsigned long long kDigestPrime = 1099511628211ull;

// Base 0 takes the notation from the text: "16" and "0x10" both give 16, while "010" is octal and
// gives 8. "-1" wraps to all bits set, which turns back into -1 as an LPARAM. Text that is no
// number gives 0.
UINT_PTR Number(const std::string& text)
{
    return static_cast<UINT_PTR>(std::strtoull(text.c_str(), nullptr, 0));
}

// Screen places may be negative.
int IntArg(const std::string& text)
{
    return static_cast<int>(std::strtol(text.c_str(), nullptr, 0));
}

HWND WindowArg(const std::string& text)
{
    return reinterpret_cast<HWND>(Number(text));
}

// A missing argument means the default of 20 seconds. A given 0 is kept and makes WaitFor try
// exactly once.
DWORD WaitArg(const std::vector<std::string>& args, size_t index)
{
    return args.size() > index ? static_cast<DWORD>(Number(args[index])) : kDefaultWaitMs;
}

// Uses WM_GETTEXT because GetWindowTextA does not read the text of controls in another process. At
// most 511 characters fit, and a window that gives no answer reads as an empty text.
std::string TextOf(HWND window)
{
    char text[kTextLength] = {};
    DWORD_PTR length = 0;
    // A hung window must not hang the probe.
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text),
                        SMTO_ABORTIFHUNG, kSendTimeoutMs, &length);
    return text;
}

std::string ClassOf(HWND window)
{
    char name[kTextLength] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

void PrintWindow(HWND window)
{
    RECT rect{};
    GetWindowRect(window, &rect);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // The text comes last, so a tab inside it cannot shift the fields before it. The handle is
    // printed in decimal, which WindowArg reads back. Sizes are differences: a left of 10 and a
    // right of 110 print as a width of 100.
    std::printf("%llu\t%lu\t%s\t%d\t%ld,%ld,%ld,%ld\t%d\t%s\n",
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window)),
                static_cast<unsigned long>(process), ClassOf(window).c_str(),
                IsWindowVisible(window) ? 1 : 0, rect.left, rect.top, rect.right - rect.left,
                rect.bottom - rect.top, GetDlgCtrlID(window), TextOf(window).c_str());
}

// The list pointer stays valid because the enumeration calls return only after their last
// callback. Returning TRUE keeps the enumeration going.
BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows()
{
    std::vector<HWND> windows;
    EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// EnumChildWindows goes down through all levels, so grandchildren are listed too. A null parent,
// as from a handle text that is no number, lists the top-level windows instead.
std::vector<HWND> ChildWindows(HWND parent)
{
    std::vector<HWND> windows;
    EnumChildWindows(parent, CollectWindow, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

// The stored handle may be unset, out of date or that of a window not yet shown. Each of these
// gives null, so that WaitFor goes on polling until the window is up.
HWND MainWindow()
{
    HWND beacon = FindWindowA(kBeaconClass, nullptr);
    HWND main = beacon ? reinterpret_cast<HWND>(GetWindowLongPtrA(beacon, GWLP_USERDATA)) : nullptr;
    return main && IsWindow(main) && IsWindowVisible(main) ? main : nullptr;
}

// Polls until found gives a window or the time is up.
int WaitFor(DWORD waitMs, const std::function<HWND()>& found)
{
    // The unsigned difference from this start survives the wrap of the tick count: from 0xFFFFFFF0
    // to 0x10 is 32 ms. The finder runs before the time is checked, so it is tried at least once.
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = found()) {
            PrintWindow(window);
            return 0;
        }
        if (GetTickCount() - start >= waitMs)
            return 1;
        Sleep(kPollMs);
    }
}

// Gives the top-level window even when the text was found in one of its children. Hidden top-level
// windows are passed over, but a child counts whether it is shown or not. An empty text matches
// the first visible window.
HWND VisibleWithText(const std::string& text)
{
    for (HWND window : TopLevelWindows()) {
        if (!IsWindowVisible(window))
            continue;
        if (TextOf(window).find(text) != std::string::npos)
            return window;
        for (HWND child : ChildWindows(window)) {
            if (TextOf(child).find(text) != std::string::npos)
                return window;
        }
    }
    return nullptr;
}

// The window's shape: its kind, bounding box, rectangle count and a digest of
// the rectangles, so two shapes can be told apart. A window without a region
// prints "none" and fails.
int PrintRegion(HWND window)
{
    // GetWindowRgn copies into a region that must already exist. This one belongs to the function
    // and is deleted on both ways out.
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    const int kind = GetWindowRgn(window, region);
    if (kind == ERROR || kind == NULLREGION) {
        DeleteObject(region);
        std::printf("none\n");
        return 1;
    }
    RECT box{};
    GetRgnBox(region, &box);
    // The first call asks only for the size needed, the second fills the buffer. If either fails,
    // the count stays 0 and the digest stays at its seed.
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> data(size);
    DWORD count = 0;
    unsigned long long digest = kDigestSeed;
    if (size && GetRegionData(region, size, reinterpret_cast<RGNDATA*>(data.data()))) {
        const auto* header = reinterpret_cast<const RGNDATAHEADER*>(data.data());
        count = header->nCount;
        const char* rects = data.data() + header->dwSize;
        // Takes in the rectangles after the header byte by byte: 3 rectangles of 16 bytes make 48
        // steps. The unsigned cast keeps bytes above 127 from spreading their sign into the upper
        // bits of the digest.
        for (DWORD i = 0; i < count * sizeof(RECT); ++i)
            digest = (digest ^ static_cast<unsigned char>(rects[i])) * kDigestPrime;
    }
    DeleteObject(region);
    std::printf("%s\t%ld,%ld,%ld,%ld\t%lu\t%016llx\n", kind == SIMPLEREGION ? "simple" : "complex",
                box.left, box.top, box.right - box.left, box.bottom - box.top,
                static_cast<unsigned long>(count), digest);
    return 0;
}

double MsSince(const LARGE_INTEGER& start)
{
    // The counter's rate is asked from the system: at 10,000,000 counts a second, 25,000 counts
    // are 2.5 ms.
    LARGE_INTEGER frequency{}, now{};
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - start.QuadPart) * 1000.0 /
           static_cast<double>(frequency.QuadPart);
}

// Stands in for the tray program while one message goes to the program: its
// play-state notices tell when a recording begins and ends. Prints each notice
// with the milliseconds since the message was posted, then when the recording
// began and ended; 0 when one began and ended in the time.
struct TrayWatch
{
    // The moment the notices are timed from. WatchTray must set it before the message goes out.
    LARGE_INTEGER posted{};
    bool began = false;
    bool ended = false;
    double beganMs = 0;
    double endedMs = 0;
};

LRESULT CALLBACK TrayWatchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null while CreateWindowExA is still running, since the user data is set only afterwards;
    // those early messages take the default path.
    auto* watch = reinterpret_cast<TrayWatch*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (message != tray_program::WM_TRAY_PLAY_STATE || !watch)
        return DefWindowProcA(window, message, wParam, lParam);
    const double at = MsSince(watch->posted);
    std::printf("TRAY_STATE %.1f %llu %lld\n", at, static_cast<unsigned long long>(wParam),
                static_cast<long long>(lParam));
    // Only the first recording is timed, and other states before it are printed but not counted.
    // With recording at 40 ms and another state at 900 ms, it began at 40 and ended at 900;
    // setting ended also stops the loop in WatchTray.
    if (lParam == tray_program::kRecording && !watch->began) {
        watch->began = true;
        watch->beganMs = at;
    } else if (lParam != tray_program::kRecording && watch->began && !watch->ended) {
        watch->ended = true;
        watch->endedMs = at;
    }
    return 0;
}

int WatchTray(HWND target, UINT message, WPARAM wParam, LPARAM lParam, DWORD waitMs)
{
    // With two windows of this class the notices could go to the other one, so the watch refuses
    // to start.
    if (FindWindowA(tray_program::kWindowClass, nullptr)) {
        std::fprintf(stderr, "cantaro_probe: the tray program runs already\n");
        return 1;
    }
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = TrayWatchProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = tray_program::kWindowClass;
    if (!RegisterClassA(&windowClass))
        return 1;
    HWND window = CreateWindowExA(0, tray_program::kWindowClass, "Cantaro", WS_POPUP, 0, 0, 0, 0,
                                  nullptr, nullptr, windowClass.hInstance, nullptr);
    if (!window)
        return 1;
    // Lives on the stack while the window points to it, so the window has to be destroyed before
    // this function returns.
    TrayWatch watch;
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&watch));
    // Window, user data and start time are all in place before the message is posted, so even the
    // first notice is caught and timed.
    QueryPerformanceCounter(&watch.posted);
    if (!PostMessageA(target, message, wParam, lParam)) {
        DestroyWindow(window);
        return 1;
    }
    while (!watch.ended && MsSince(watch.posted) < waitMs) {
        // Wakes for a message or after 50 ms, so the time limit is checked even when no notice
        // comes. The loop below also lets notices sent from the other process reach TrayWatchProc.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMs, QS_ALLINPUT);
        MSG pending{};
        while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&pending);
    }
    DestroyWindow(window);
    // No complete recording within the time is a failure, though the notices seen so far are
    // already printed.
    if (!watch.ended)
        return 1;
    std::printf("RECORD_BEGAN_MS %.1f\nRECORD_ENDED_MS %.1f\n", watch.beganMs, watch.endedMs);
    return 0;
}

// Seconds since 1970 by the system clock, comparable with the host's.
double UnixSeconds()
{
    // FILETIME counts 100 ns steps from 1601, and the second constant is the distance from there
    // to 1970. A tick value of 116444736010000000 leaves 10,000,000 ticks, which is 1.0 second.
    constexpr unsigned long long kTicksPerSecond = 10000000ull;
    constexpr unsigned long long kUnixEpochTicks = 116444736000000000ull;
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    const unsigned long long ticks =
        (static_cast<unsigned long long>(now.dwHighDateTime) << 32) | now.dwLowDateTime;
    return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

// Sends WM_NULL to the window again and again, a pause between the answers,
// and prints when each was asked and how long its answer took, until the stop
// file exists or the time is up. One that does not come within the limit
// prints as the limit.
constexpr UINT kAnswerLimitMs = 120000;
constexpr DWORD kDefaultSampleMs = 100;

int SampleAnswers(HWND target, const std::string& stopFile, DWORD pauseMs, DWORD waitMs)
{
    LARGE_INTEGER start{};
    QueryPerformanceCounter(&start);
    int samples = 0;
    // INFINITE is compared as a plain number here, 4294967295 ms or about 49 days.
    while (GetFileAttributesA(stopFile.c_str()) == INVALID_FILE_ATTRIBUTES &&
           MsSince(start) < waitMs) {
        const double asked = UnixSeconds();
        LARGE_INTEGER sent{};
        QueryPerformanceCounter(&sent);
        DWORD_PTR result = 0;
        // SMTO_NORMAL waits on even when the window counts as hung, because the length of such a
        // hang is what is measured.
        const bool answered =
            SendMessageTimeoutA(target, WM_NULL, 0, 0, SMTO_NORMAL, kAnswerLimitMs, &result) != 0;
        // A failed send to a window that is gone ends the run with 1. If the window still exists,
        // the failure is taken as a timeout and printed at about 120000 ms.
        if (!answered && !IsWindow(target))
            return 1;
        std::printf("ANSWER_MS %.3f %.1f\n", asked, MsSince(sent));
        // Lets a reader follow the samples as they come and keeps those printed so far if the
        // probe is killed.
        std::fflush(stdout);
        ++samples;
        // The pause follows the answer, so with an answer of 30 ms and a pause of 100 ms the
        // windows are asked about every 130 ms.
        Sleep(pauseMs);
    }
    // A stop file that was there from the start leaves no samples, which counts as failure.
    return samples > 0 ? 0 : 1;
}

} // namespace

const char* ProbeUsage()
{
    return "  windows                      every top-level window\n"
           "  main [ms]                    waits for the program's main window\n"
           "  wait-class <class> [ms]      waits for a shown window of the class\n"
           "  wait-text <text> [ms]        waits for a shown window that shows the text\n"
           "  find-class <class> [ms]      waits for a window of the class, shown or not\n"
           "  gone-class <class> [ms]      waits until no window of the class exists\n"
           "  count-class <class>          how many windows of the class exist\n"
           "  children <hwnd>              the window's children\n"
           "  region <hwnd>                its shape: kind, x,y,width,height, rects, digest\n"
           "  move <hwnd> <x> <y> <w> <h>  moves and sizes the window\n"
           "  send|post <hwnd> <msg> <wParam> <lParam>\n"
           "  enabled <hwnd>               1 when the window takes input, else 0\n"
           "  focus <hwnd>                 the window with the keyboard focus in its thread\n"
           "  send-text <hwnd> <msg> <wParam> <text>   sends with the text as lParam\n"
           "  watch-tray <hwnd> <msg> <wParam> <lParam> [ms]   posts the message, standing in\n"
           "                               for the tray program; times the recording it starts\n"
           "  answer-times <hwnd> <stop file> [pause ms] [ms]  times WM_NULL answers until the\n"
           "                               stop file exists: ANSWER_MS <unix time> <answer>\n"
           "Records: hwnd, process, class, shown, x,y,width,height, id, text (tab-separated).\n";
}

// Needs at least one argument, which main makes sure of. Gives 0 for success, 1 for a failed or
// timed-out command and 2 for wrong usage. A known command with too few arguments matches none of
// its conditions and falls through to the usage text.
int RunProbeCommand(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    if (command == "windows") {
        for (HWND window : TopLevelWindows())
            PrintWindow(window);
        return 0;
    }
    if (command == "main")
        return WaitFor(WaitArg(args, 1), MainWindow);
    if (command == "wait-class" && args.size() >= 2) {
        return WaitFor(WaitArg(args, 2), [&] {
            HWND window = FindWindowA(args[1].c_str(), nullptr);
            return window && IsWindowVisible(window) ? window : nullptr;
        });
    }
    if (command == "wait-text" && args.size() >= 2)
        return WaitFor(WaitArg(args, 2), [&] { return VisibleWithText(args[1]); });
    if (command == "find-class" && args.size() >= 2)
        return WaitFor(WaitArg(args, 2), [&] { return FindWindowA(args[1].c_str(), nullptr); });
    if (command == "gone-class" && args.size() >= 2) {
        // WaitFor cannot serve here, since success means that no window is left to print. Hidden
        // windows of the class count as still there.
        const DWORD start = GetTickCount();
        while (FindWindowA(args[1].c_str(), nullptr)) {
            if (GetTickCount() - start >= WaitArg(args, 2))
                return 1;
            Sleep(kPollMs);
        }
        return 0;
    }
    if (command == "count-class" && args.size() >= 2) {
        int count = 0;
        // Adds 1 for each match. The names are compared with their case, whereas FindWindowA
        // ignores it.
        for (HWND window : TopLevelWindows())
            count += ClassOf(window) == args[1];
        std::printf("%d\n", count);
        return 0;
    }
    if (command == "children" && args.size() >= 2) {
        for (HWND child : ChildWindows(WindowArg(args[1])))
            PrintWindow(child);
        return 0;
    }
    if (command == "region" && args.size() >= 2)
        return PrintRegion(WindowArg(args[1]));
    if (command == "move" && args.size() >= 6) {
        // SWP_NOZORDER makes the null second argument go unused, and SWP_NOACTIVATE leaves the
        // active window as it is.
        return SetWindowPos(WindowArg(args[1]), nullptr, IntArg(args[2]), IntArg(args[3]),
                            IntArg(args[4]), IntArg(args[5]), SWP_NOZORDER | SWP_NOACTIVATE)
                   ? 0
                   : 1;
    }
    if ((command == "send" || command == "post") && args.size() >= 5) {
        HWND window = WindowArg(args[1]);
        const UINT message = static_cast<UINT>(Number(args[2]));
        const WPARAM wParam = Number(args[3]);
        const LPARAM lParam = static_cast<LPARAM>(Number(args[4]));
        // A post succeeds once the message is queued and has no result to print, while a send
        // waits for the answer and prints it.
        if (command == "post")
            return PostMessageA(window, message, wParam, lParam) ? 0 : 1;
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kSendTimeoutMs,
                                 &result))
            return 1;
        std::printf("%llu\n", static_cast<unsigned long long>(result));
        return 0;
    }
    if (command == "enabled" && args.size() >= 2) {
        std::printf("%d\n", IsWindowEnabled(WindowArg(args[1])) ? 1 : 0);
        return 0;
    }
    if (command == "focus" && args.size() >= 2) {
        GUITHREADINFO info = {};
        // GetGUIThreadInfo fails unless the size is filled in.
        info.cbSize = sizeof info;
        const DWORD thread = GetWindowThreadProcessId(WindowArg(args[1]), nullptr);
        // A bad handle gives thread 0, which GetGUIThreadInfo would take as the foreground thread
        // and answer for the wrong window.
        if (!thread || !GetGUIThreadInfo(thread, &info))
            return 1;
        if (!info.hwndFocus)
            return 1;
        PrintWindow(info.hwndFocus);
        return 0;
    }
    if (command == "send-text" && args.size() >= 5) {
        // Messages whose lParam is a text (WM_SETTEXT, CB_SELECTSTRING ...):
        // the system carries the text over to the window's process.
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutA(WindowArg(args[1]), static_cast<UINT>(Number(args[2])),
                                 Number(args[3]), reinterpret_cast<LPARAM>(args[4].c_str()),
                                 SMTO_NORMAL, kSendTimeoutMs, &result))
            return 1;
        // Printed as signed, so that error results such as CB_ERR read as -1.
        std::printf("%lld\n", static_cast<long long>(static_cast<LONG_PTR>(result)));
        return 0;
    }
    if (command == "watch-tray" && args.size() >= 5) {
        return WatchTray(WindowArg(args[1]), static_cast<UINT>(Number(args[2])), Number(args[3]),
                         static_cast<LPARAM>(Number(args[4])), WaitArg(args, 5));
    }
    if (command == "answer-times" && args.size() >= 3) {
        // The options go by position, so a time limit can be given only together with a pause.
        // Without one, sampling runs until the stop file appears or the window is gone.
        const DWORD pause =
            args.size() > 3 ? static_cast<DWORD>(Number(args[3])) : kDefaultSampleMs;
        return SampleAnswers(WindowArg(args[1]), args[2], pause,
                             args.size() > 4 ? WaitArg(args, 4) : INFINITE);
    }
    // -1 means that the command is not one of its own; other values are passed on as the exit
    // code.
    if (const int result = RunRandomCommand(args); result != -1)
        return result;
    std::fprintf(stderr, "cantaro_probe: unknown command or missing arguments\n%s%s", ProbeUsage(),
                 RandomUsage());
    return 2;
}
