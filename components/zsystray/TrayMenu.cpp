#include "TrayMenu.h"

#include "CantaroLink.h"
#include "sdk/TrayProgram.h"

#include "kits/toolkit/UniqueHandle.h"

using namespace tray_program;

namespace {

enum : UINT {
    kCmdOpen = 1,
    kCmdPlay,
    kCmdPause,
    kCmdStop,
    kCmdPrevious,
    kCmdNext,
    kCmdEject,
    kCmdShuffle,
    kCmdContinuous,
    kCmdLibrary,
    kCmdUpgrade,
    kCmdExit,
};
constexpr UINT kSeparator = 0;

// A command, the message that carries it to the program, and the argument
// that starts the program with it when none runs (null: needs a running one).
struct TrayCommand
{
    UINT id;
    const char* text;
    UINT message;
    const char* startArgument;
    bool needsActivity; // greyed while the program has nothing to play
};

constexpr TrayCommand kCommands[] = {
    {kCmdOpen, "&Open Cantaro", 0, "", false},
    {kSeparator, nullptr, 0, nullptr, false},
    {kCmdPlay, "&Play", WM_ACTION_PLAY, "/action:play", false},
    {kCmdPause, "P&ause", WM_ACTION_PAUSE, nullptr, true},
    {kCmdStop, "&Stop", WM_ACTION_STOP, nullptr, true},
    {kCmdPrevious, "Pre&vious Track", WM_ACTION_PREV, nullptr, true},
    {kCmdNext, "&Next Track", WM_ACTION_NEXT, nullptr, true},
    {kCmdEject, "&Eject", WM_ACTION_EJECT, "/action:eject", false},
    {kSeparator, nullptr, 0, nullptr, false},
    {kCmdShuffle, "Shu&ffle Play", WM_TRAY_TOGGLE_SHUFFLE, nullptr, false},
    {kCmdContinuous, "&Continuous Play", WM_TRAY_TOGGLE_CONTINUOUS, nullptr, false},
    {kSeparator, nullptr, 0, nullptr, false},
    {kCmdLibrary, "Music &Library", WM_ACTION_LIBRARY, "/action:library", false},
    {kCmdUpgrade, "Check for &Upgrade", WM_ACTION_UPGRADE, "/action:upgrade", false},
    {kSeparator, nullptr, 0, nullptr, false},
    {kCmdExit, "E&xit Tray Icon", 0, nullptr, false},
};

// Whether the program has something that Pause, Stop and the track keys
// act on. A program that does not answer counts as idle.
bool IsCantaroActive(HWND cantaro)
{
    DWORD_PTR answer = 0;
    constexpr UINT kQueryTimeoutMs = 2000;
    return cantaro &&
           SendMessageTimeoutA(cantaro, WM_TRAY_QUERY_ACTIVE, 0, 0, SMTO_ABORTIFHUNG,
                               kQueryTimeoutMs, &answer) &&
           answer != 0;
}

void Carry(const TrayCommand& command, HWND window)
{
    if (command.id == kCmdOpen) {
        OpenFromTray();
        return;
    }
    if (command.id == kCmdExit) {
        DestroyWindow(window);
        return;
    }
    if (!PostToCantaro(command.message) && command.startArgument)
        StartCantaro(command.startArgument);
}

} // namespace

void OpenFromTray()
{
    OpenCantaro();
}

void RunTrayMenu(HWND window)
{
    UniqueMenu menu(CreatePopupMenu());
    if (!menu)
        return;
    HWND cantaro = FindCantaroWindow();
    const bool active = IsCantaroActive(cantaro);
    for (const TrayCommand& command : kCommands) {
        if (command.id == kSeparator) {
            AppendMenuA(menu.get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        const bool reachable = cantaro || command.startArgument || !command.message;
        if (!reachable || (command.needsActivity && !active))
            flags |= MF_GRAYED;
        AppendMenuA(menu.get(), flags, command.id, command.text);
    }
    SetMenuDefaultItem(menu.get(), kCmdOpen, FALSE);

    POINT at{};
    GetCursorPos(&at);
    // The menu closes when the user clicks elsewhere only while its owner
    // is the foreground window.
    SetForegroundWindow(window);
    const UINT chosen =
        static_cast<UINT>(TrackPopupMenu(menu.get(), TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY,
                                         at.x, at.y, 0, window, nullptr));
    PostMessageA(window, WM_NULL, 0, 0);
    for (const TrayCommand& command : kCommands) {
        if (command.id != kSeparator && command.id == chosen) {
            Carry(command, window);
            break;
        }
    }
}
