/*
 * Drives another program's window with seeded random commands, clicks and keys, and measures its
 * handles, memory, GDI and user objects along the way. RunRandomCommand picks the subcommand,
 * opens the process behind the window and closes that handle at the end. For random input,
 * ReadVocabulary first gathers command ids from the executable's resources, then RandomDriver::Run
 * repeats one round: check that the program lives and answers, close what is raised, act, pause,
 * and at intervals measure. The path of the host's status file is shared through a file-level
 * variable, which has to be set before the first reading.
 */
#include "tests/e2e/probe/ProbeRandom.h"

#include <windows.h>
#include <winternl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>

namespace {

constexpr UINT kHangLimitMs = 30000;
constexpr DWORD kDefaultPauseMs = 20;
// The three limits are thresholds on one running count per window. A dialog gets Cancel on tries 1
// to 3, WM_CLOSE on 4 to 6, a real Escape on 7 to 40, and is reported as stuck on 41. They must
// stay in ascending order for each stage to be reached.
constexpr int kCancelTries = 3;
constexpr int kCloseTries = 6;
constexpr int kStuckTries = 40;
constexpr DWORD kDefaultLevelEvery = 100;
// Wait after a pass that found raised windows, so the posted messages can take effect before the
// next look. It also sets how long a stubborn window holds up a run: 40 tries of 150 ms are about
// 6 seconds.
constexpr DWORD kSettleMs = 150;

UINT_PTR Number(const std::string& text)
{
    // Base 0 takes the notation from the prefix: "26" and "0x1A" give 26, while a leading zero
    // means octal, so "010" gives 8. Text that is no number gives 0.
    return static_cast<UINT_PTR>(std::strtoull(text.c_str(), nullptr, 0));
}

std::string ClassOf(HWND window)
{
    char name[256] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// One reading of the process. A zero can also mean that the figure was not available, as with
// privateBytes when no status file is named.
struct Levels
{
    DWORD handles = 0;
    unsigned long long privateBytes = 0;
    DWORD gdi = 0;
    DWORD user = 0;
};

// The process's entry in the system's process list; what the process asks
// about itself can read as zero for another process.
bool ReadListedLevels(DWORD processId, Levels& levels)
{
    using QueryFunction = LONG(WINAPI*)(int, void*, ULONG, ULONG*);
    constexpr int kSystemProcessInformation = 5;
    // Looked up at run time, so a system without the function makes this return false instead of
    // keeping the probe from starting. The cast by way of void* avoids a warning about unrelated
    // function types.
    auto query = reinterpret_cast<QueryFunction>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQuerySystemInformation")));
    if (!query)
        return false;
    std::vector<unsigned char> buffer(1 << 20);
    ULONG needed = 0;
    // Any failure status is taken as a buffer that is too small: it doubles from 1 MiB until the
    // call succeeds, and a failure at 64 MiB gives up. The list can grow between two calls, so a
    // single retry with the reported size might not be enough.
    while (query(kSystemProcessInformation, buffer.data(), static_cast<ULONG>(buffer.size()),
                 &needed) != 0) {
        if (buffer.size() >= (64u << 20))
            return false;
        buffer.resize(buffer.size() * 2);
    }
    // The entries have varying length and are chained by byte offsets relative to the current
    // entry. An offset of 0 marks the last one, so it must be tested before stepping on, or the
    // loop would stay on that entry.
    for (size_t offset = 0;;) {
        const auto* entry =
            reinterpret_cast<const SYSTEM_PROCESS_INFORMATION*>(buffer.data() + offset);
        if (reinterpret_cast<UINT_PTR>(entry->UniqueProcessId) == processId) {
            // Only the handle count is filled in; the other fields keep what the caller had.
            levels.handles = entry->HandleCount;
            return true;
        }
        if (!entry->NextEntryOffset)
            return false;
        offset += entry->NextEntryOffset;
    }
}

// Resident private memory by the host's status file of the process, when the
// caller names it (Wine reports none for another process).
std::string g_statusFile;

unsigned long long HostPrivateBytes()
{
    if (g_statusFile.empty())
        return 0;
    FILE* file = std::fopen(g_statusFile.c_str(), "r");
    if (!file)
        return 0;
    char line[256];
    unsigned long long kilobytes = 0;
    while (std::fgets(line, sizeof line, file)) {
        // The figure after the label is in kB, and strtoull skips the blanks before it and stops
        // at the unit: "RssAnon:  2048 kB" gives 2048, returned as 2097152 bytes. Without such a
        // line the result stays 0.
        if (std::strncmp(line, "RssAnon:", 8) == 0)
            kilobytes = std::strtoull(line + 8, nullptr, 10);
    }
    std::fclose(file);
    return kilobytes * 1024;
}

// The handles in use, one by one: the system's figure can be the size of the
// process's handle table instead.
constexpr UINT_PTR kHandleSlots = 1 << 13;

DWORD CountHandles(HANDLE process)
{
    DWORD count = 0;
    // Handle values are multiples of 4, and 0 is not a handle. With 8192 slots the loop tries 4, 8
    // and so on up to 32764, so handles above that are not counted.
    for (UINT_PTR value = 4; value < kHandleSlots * 4; value += 4) {
        HANDLE copy = nullptr;
        // Duplicating is the test for whether a value is in use. The copy belongs to the probe and
        // is closed at once, or the probe's own handle table would grow with each reading.
        if (DuplicateHandle(process, reinterpret_cast<HANDLE>(value), GetCurrentProcess(), &copy, 0,
                            FALSE, DUPLICATE_SAME_ACCESS)) {
            CloseHandle(copy);
            // A refusal for any reason other than an invalid handle still means that the slot is
            // taken, so it counts as well.
            ++count;
        } else if (GetLastError() != ERROR_INVALID_HANDLE) {
            ++count;
        }
    }
    return count;
}

// The handles in use by kind ("Event", "File", "Key"...), and by name where
// they have one, to tell which kind grows.
void PrintHandleKinds(HANDLE process, bool named, bool each)
{
    using QueryObject = LONG(WINAPI*)(HANDLE, int, void*, ULONG, ULONG*);
    constexpr int kObjectNameInformation = 1;
    constexpr int kObjectTypeInformation = 2;
    auto query = reinterpret_cast<QueryObject>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("ntdll.dll"), "NtQueryObject")));
    if (!query)
        return;
    std::map<std::string, unsigned long> kinds;
    for (UINT_PTR value = 4; value < kHandleSlots * 4; value += 4) {
        HANDLE copy = nullptr;
        if (!DuplicateHandle(process, reinterpret_cast<HANDLE>(value), GetCurrentProcess(), &copy,
                             0, FALSE, DUPLICATE_SAME_ACCESS)) {
            // As in CountHandles, such a handle exists but can't be looked at. It goes under a
            // kind of its own, so the totals still cover it.
            if (GetLastError() != ERROR_INVALID_HANDLE)
                ++kinds["(not duplicated)"];
            continue;
        }
        alignas(8) unsigned char buffer[4096] = {};
        std::string kind = "(unknown)";
        // Both queries put a UNICODE_STRING at the start of the buffer, with its text further on
        // in the same buffer. The alignment is for that structure.
        if (query(copy, kObjectTypeInformation, buffer, sizeof buffer - 2, nullptr) == 0) {
            const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer);
            // Length is in bytes and the characters are two bytes wide, hence the halving: "Event"
            // has length 10 and gives 5 characters. Each one is narrowed to a char, so only ASCII
            // text comes through unchanged.
            kind.assign(text->Buffer, text->Buffer + text->Length / 2);
        }
        if (named) {
            // Clears the type's answer, so nothing of it can be read as part of the name.
            std::memset(buffer, 0, sizeof buffer);
            if (query(copy, kObjectNameInformation, buffer, sizeof buffer - 2, nullptr) == 0) {
                const auto* text = reinterpret_cast<const UNICODE_STRING*>(buffer);
                // Objects without a name answer with length 0 and are listed under their bare
                // kind. A name becomes part of the map key, so handles to one named object are
                // counted together.
                if (text->Length)
                    kind += " " + std::string(text->Buffer, text->Buffer + text->Length / 2);
            }
        }
        CloseHandle(copy);
        if (each)
            std::printf("HANDLE %#llx %s\n", static_cast<unsigned long long>(value), kind.c_str());
        ++kinds[kind];
    }
    for (const auto& [kind, count] : kinds)
        std::printf("KIND %lu %s\n", count, kind.c_str());
}

// Handles counted one by one, else the system's figure; memory by the host.
bool ReadLevels(HANDLE process, DWORD processId, Levels& levels)
{
    levels.handles = CountHandles(process);
    // The list is asked only when the one-by-one count came to 0. Just its handle figure is used;
    // memory, GDI and user objects have their own sources below.
    if (Levels listed; !levels.handles && ReadListedLevels(processId, listed))
        levels.handles = listed.handles;
    levels.privateBytes = HostPrivateBytes();
    levels.gdi = GetGuiResources(process, GR_GDIOBJECTS);
    levels.user = GetGuiResources(process, GR_USEROBJECTS);
    // GDI and user counts don't decide success: a reading with neither handles nor memory is a
    // failure, and callers then print no LEVEL line.
    return levels.handles || levels.privateBytes;
}

void PrintLevels(const char* tag, unsigned long step, const Levels& levels)
{
    std::printf("%s %lu %lu %llu %lu %lu\n", tag, step, static_cast<unsigned long>(levels.handles),
                levels.privateBytes, static_cast<unsigned long>(levels.gdi),
                static_cast<unsigned long>(levels.user));
    // Output to a pipe or file is buffered in blocks; flushing lets a reader see each level while
    // the run is still going.
    std::fflush(stdout);
}

// The commands of the program's own menus and accelerator tables, read from
// its resources, and the keys of its accelerators.
struct Vocabulary
{
    // Without duplicates and in ascending order, since they are copied from a set. The driver
    // draws an index into this list, so it must not be empty when Run is called.
    std::vector<UINT> commands;
    std::vector<ACCEL> accelerators;
};

void CollectMenu(HMENU menu, std::set<UINT>& ids)
{
    // Gives -1 on failure, in which case the loop doesn't run.
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFOA item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE;
        if (!GetMenuItemInfoA(menu, i, TRUE, &item) || (item.fType & MFT_SEPARATOR))
            continue;
        // An item that opens a submenu is no command itself, so its own id is passed over and the
        // search goes down into it. Items with id 0 are left out too.
        if (item.hSubMenu)
            CollectMenu(item.hSubMenu, ids);
        else if (item.wID)
            ids.insert(item.wID);
    }
}

BOOL CALLBACK CollectName(HMODULE, LPCSTR, LPSTR name, LONG_PTR list)
{
    // Names that are numbers stay as they are; texts are copied.
    auto* names = reinterpret_cast<std::vector<std::string>*>(list);
    // A numeric name is not a pointer to text and must not be read as one. Resource 101 is stored
    // as "#101", which ResourceName turns back into the number 101. Real texts are valid only
    // during this callback, so they are copied.
    names->push_back(IS_INTRESOURCE(name) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(name))
                                          : std::string(name));
    return TRUE;
}

LPCSTR ResourceName(const std::string& name)
{
    // For a text name the result points into the string passed in, so that string must outlive the
    // use of the pointer.
    return name[0] == '#' ? MAKEINTRESOURCEA(std::strtoul(name.c_str() + 1, nullptr, 10))
                          : name.c_str();
}

bool ReadVocabulary(HANDLE process, const std::set<UINT>& excluded, Vocabulary& vocabulary)
{
    char path[MAX_PATH] = {};
    DWORD length = sizeof path;
    if (!QueryFullProcessImageNameA(process, 0, path, &length))
        return false;
    // Maps the executable for its resources only; none of its code runs in the probe.
    HMODULE module = LoadLibraryExA(path, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return false;
    std::set<UINT> ids;
    std::vector<std::string> names;
    EnumResourceNamesA(module, MAKEINTRESOURCEA(4) /* RT_MENU */, CollectName,
                       reinterpret_cast<LONG_PTR>(&names));
    for (const std::string& name : names) {
        if (HMENU menu = LoadMenuA(module, ResourceName(name))) {
            CollectMenu(menu, ids);
            DestroyMenu(menu);
        }
    }
    names.clear();
    EnumResourceNamesA(module, MAKEINTRESOURCEA(9) /* RT_ACCELERATOR */, CollectName,
                       reinterpret_cast<LONG_PTR>(&names));
    for (const std::string& name : names) {
        HACCEL table = LoadAcceleratorsA(module, ResourceName(name));
        if (!table)
            continue;
        // With no target buffer the call returns the number of entries, which sizes the vector for
        // the second call.
        const int count = CopyAcceleratorTableA(table, nullptr, 0);
        std::vector<ACCEL> entries(count);
        CopyAcceleratorTableA(table, entries.data(), count);
        for (const ACCEL& entry : entries) {
            // Entries without FVIRTKEY hold a character code instead of a virtual key, and Keys
            // sends entry.key as a virtual key. Excluded ids must be dropped here as well as
            // below, because the accelerator list is filled right away.
            if (excluded.count(entry.cmd) || !(entry.fVirt & FVIRTKEY))
                continue;
            ids.insert(entry.cmd);
            vocabulary.accelerators.push_back(entry);
        }
        DestroyAcceleratorTable(table);
    }
    FreeLibrary(module);
    // Menu ids were collected unfiltered, so the exclusion is applied here, after both sources are
    // merged.
    for (UINT id : ids) {
        if (!excluded.count(id))
            vocabulary.commands.push_back(id);
    }
    return !vocabulary.commands.empty();
}

std::set<UINT> IdList(const std::string& text)
{
    std::set<UINT> ids;
    std::stringstream stream(text);
    std::string item;
    // Empty items are skipped, so "101,,0x66" gives 101 and 102, and an empty text gives an empty
    // set.
    while (std::getline(stream, item, ','))
        if (!item.empty())
            ids.insert(static_cast<UINT>(Number(item)));
    return ids;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
    return TRUE;
}

// Injected input goes to whichever window has the keyboard focus, not to a given one, so callers
// bring their target to the foreground first.
void Key(WORD key, bool down)
{
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
}

void PressKeys(std::initializer_list<WORD> modifiers, WORD key)
{
    for (WORD modifier : modifiers)
        Key(modifier, true);
    Key(key, true);
    Key(key, false);
    for (WORD modifier : modifiers)
        Key(modifier, false);
}

// Clicks where the cursor already is, because no movement is sent; Pointer places it beforehand.
void Click(bool right, bool twice)
{
    const DWORD downFlag = right ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    const DWORD upFlag = right ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    for (int i = 0; i < (twice ? 2 : 1); ++i) {
        INPUT input[2] = {};
        input[0].type = input[1].type = INPUT_MOUSE;
        input[0].mi.dwFlags = downFlag;
        input[1].mi.dwFlags = upFlag;
        // Down and up go in one call, so no other input can come between them. For a double click
        // the pairs follow each other without a pause, well within the usual double-click time.
        SendInput(2, input, sizeof input[0]);
    }
}

// Drives the program with random commands of its menus, clicks inside its
// main window and keys, closing each dialog or menu that they open (Cancel,
// then Close, Escape for menus) before the next. Every step first asks the
// window for an answer: one that does not come within the limit is a hang.
class RandomDriver
{
public:
    RandomDriver(HWND main, HANDLE process, DWORD processId, unsigned seed)
        : m_main(main), m_process(process), m_processId(processId), m_random(seed)
    {}

    int Run(const Vocabulary& vocabulary, unsigned long count, DWORD pauseMs, DWORD levelEvery)
    {
        // Only the address is kept, so the caller's vocabulary must live until Run returns.
        m_vocabulary = &vocabulary;
        if (Levels levels; ReadLevels(m_process, m_processId, levels))
            PrintLevels("LEVEL", 0, levels);
        unsigned long step = 0;
        while (step < count) {
            // Checked before anything is sent: a window handle can outlast its usefulness, and a
            // process that has ended makes the wait return at once. The result 3 tells an exit
            // from a hang, which gives 4.
            if (!IsWindow(m_main) || WaitForSingleObject(m_process, 0) == WAIT_OBJECT_0) {
                std::printf("EXITED %lu\n", step);
                return 3;
            }
            if (!Answers())
                return 4;
            if (CloseRaisedWindows()) {
                Sleep(kSettleMs);
                // A pass that closed something is no step: the count stays, and the program is
                // checked again before another look. An action follows only a pass that found
                // nothing left to close.
                continue;
            }
            Act();
            if (m_trace)
                std::printf("STEP %lu %s\n", step, m_last.c_str());
            ++step;
            Sleep(pauseMs);
            // Measured after the step is counted, so an interval of 100 gives readings at 100, 200
            // and so on, besides the one at 0. The interval must not be 0, since it is the divisor
            // here.
            if (Levels levels; step % levelEvery == 0 && ReadLevels(m_process, m_processId, levels))
                PrintLevels("LEVEL", step, levels);
        }
        // The last dialogs go, so that the program is as the steps left it.
        for (int i = 0; i < kStuckTries && CloseRaisedWindows(); ++i)
            Sleep(kSettleMs);
        std::printf("STEPS %lu\nCOMMANDS %lu\nCLICKS %lu\nKEYS %lu\nCLOSED %lu\nSTUCK %lu\n"
                    "MAX_ANSWER_MS %lu\n",
                    step, m_commands, m_clicks, m_keys, m_closed, m_stuck, m_maxAnswerMs);
        return 0;
    }

private:
    bool Answers()
    {
        const DWORD start = GetTickCount();
        DWORD_PTR result = 0;
        // WM_NULL asks for nothing, but the call returns only once the window's thread handles
        // messages again, which makes it a test of the message loop.
        const bool answered =
            SendMessageTimeoutA(m_main, WM_NULL, 0, 0, SMTO_NORMAL, kHangLimitMs, &result) != 0;
        // Unsigned subtraction stays right when the tick counter wraps around between the two
        // readings.
        const DWORD took = GetTickCount() - start;
        m_maxAnswerMs = std::max(m_maxAnswerMs, took);
        // No answer from a window that is gone is not a hang; the check at the top of Run's loop
        // deals with that.
        if (!answered && IsWindow(m_main)) {
            std::printf("HANG after %lu commands, %lu clicks, %lu keys; last: %s\n", m_commands,
                        m_clicks, m_keys, m_last.c_str());
            return false;
        }
        return true;
    }

    // Dialogs, message boxes and menus that are up; true when there were any.
    bool CloseRaisedWindows()
    {
        std::vector<HWND> windows;
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&windows));
        bool raised = false;
        for (HWND window : windows) {
            if (window == m_main || !IsWindowVisible(window))
                continue;
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            // Leaves the probe's own windows alone.
            if (owner == GetCurrentProcessId())
                continue;
            const std::string kind = ClassOf(window);
            const bool menu = kind == "#32768";
            // The program's dialogs, and what it opened in other programs
            // (help), which may come in front of it.
            const bool program = owner == m_processId;
            // Tells popups that belong to another window from free-standing top-level windows of
            // the program, which are not closed.
            const bool ownedByProgram = program && GetWindow(window, GW_OWNER) != nullptr;
            // What gets past this: menus and standard dialogs of any process, owned windows of the
            // program, and help windows of other processes.
            if (!menu && kind != "#32770" && !ownedByProgram && (program || kind != "MS_WINHELP"))
                continue;
            // Tooltips and menu shadows are owned windows too, but nothing that has to be closed;
            // treating them as raised would hold up the next step.
            if (kind == "tooltips_class32" || kind == "SysShadow")
                continue;
            // One that stays after every try is left alone.
            const int tries = ++m_tries[window];
            // Ignored windows no longer count as raised, so one that can't be closed doesn't stop
            // the run for good.
            if (tries > kStuckTries + 1)
                continue;
            raised = true;
            if (tries == 1)
                ++m_closed;
            // Messages are posted, not sent, so a busy program can't block the probe here.
            if (menu) {
                // The menu's loop takes keys posted to its window.
                PostMessageA(window, WM_KEYDOWN, VK_ESCAPE, 0);
                PostMessageA(window, WM_KEYUP, VK_ESCAPE, 0);
                // After three posted tries a real key press is added, in case the menu takes only
                // true input.
                if (tries > kCancelTries)
                    PressKeys({}, VK_ESCAPE);
            } else if (tries <= kCancelTries && kind == "#32770") {
                // The same message that a dialog's Cancel button or Escape leads to. Owned windows
                // of other classes have no such convention and get WM_CLOSE from the first try on.
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
            } else if (tries <= kCloseTries) {
                PostMessageA(window, WM_CLOSE, 0, 0);
            } else if (tries <= kStuckTries) {
                SetForegroundWindow(window);
                PressKeys({}, VK_ESCAPE);
            }
            // Reached once per window, on try 41, where none of the branches above has acted any
            // more. The next pass skips the window.
            if (tries == kStuckTries + 1) {
                char title[256] = {};
                GetWindowTextA(window, title, sizeof title);
                std::printf("STUCK %s \"%s\" after %s\n", kind.c_str(), title, m_last.c_str());
                std::fflush(stdout);
                ++m_stuck;
            }
        }
        return raised;
    }

    // Gives 0 to bound - 1, so the bound must be at least 1; with 0 the subtraction would wrap
    // round to the largest value.
    unsigned Below(size_t bound)
    {
        return std::uniform_int_distribution<unsigned>(0,
                                                       static_cast<unsigned>(bound) - 1)(m_random);
    }

public:
    // Only commands, no clicks or keys: to repeat one command.
    bool commandsOnly = false;

private:
    void Act()
    {
        // Of 100 draws, 0 to 59 are commands, 60 to 79 clicks and 80 to 99 keys. When Pointer
        // can't click, it returns false and the step falls through to Keys, so a step still does
        // something.
        const unsigned kind = commandsOnly ? 0 : Below(100);
        if (kind < 60)
            Command();
        else if (kind < 80 && Pointer())
            return;
        else
            Keys();
    }

    void Command()
    {
        const UINT id = m_vocabulary->commands[Below(m_vocabulary->commands.size())];
        // Set before the action is carried out, so that a HANG or STUCK line names the action that
        // led to it.
        m_last = "command " + std::to_string(id);
        // A high word of 0 marks the command as coming from a menu. Posting returns at once;
        // whether the program copes shows in the next call of Answers.
        PostMessageA(m_main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        ++m_commands;
    }

    // A click somewhere inside the main window's client area, on the window
    // or one of its children. Compact mode draws its own caption buttons in
    // the client area (close among them), so it gets keys instead.
    bool Pointer()
    {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        // The region is made only because the call needs one to copy into. ERROR means that the
        // window has none, so any other answer is taken as a window of special shape.
        const bool shaped = GetWindowRgn(m_main, region) != ERROR;
        DeleteObject(region);
        if (shaped || IsIconic(m_main))
            return false;
        RECT client{};
        GetClientRect(m_main, &client);
        if (client.right < 2 || client.bottom < 2)
            return false;
        POINT at{static_cast<LONG>(Below(client.right)), static_cast<LONG>(Below(client.bottom))};
        ClientToScreen(m_main, &at);
        // Another window may cover the chosen point; a click there would go to that window, so it
        // is given up.
        HWND hit = WindowFromPoint(at);
        if (hit != m_main && !IsChild(m_main, hit))
            return false;
        SetForegroundWindow(m_main);
        SetCursorPos(at.x, at.y);
        const unsigned how = Below(10);
        m_last = "click " + std::to_string(at.x) + "," + std::to_string(at.y) + " " + ClassOf(hit) +
                 " " + std::to_string(how);
        // The draw from 0 to 9 gives a single left click for 0 to 6, a double left click for 7 and
        // a right click for 8 and 9.
        Click(how >= 8, how == 7);
        ++m_clicks;
        return true;
    }

    void Keys()
    {
        // For letters and digits the virtual key code equals the ASCII code of the capital letter
        // or digit, so the characters can stand here as they are.
        static constexpr WORD kKeys[] = {VK_UP,     VK_DOWN, VK_LEFT, VK_RIGHT,  VK_HOME,  VK_END,
                                         VK_PRIOR,  VK_NEXT, VK_TAB,  VK_RETURN, VK_SPACE, VK_BACK,
                                         VK_ESCAPE, VK_F2,   VK_F5,   VK_DELETE, 'A',      'E',
                                         'K',       'Q',     'Z',     '1',       '7'};
        if (IsIconic(m_main))
            ShowWindow(m_main, SW_RESTORE);
        SetForegroundWindow(m_main);
        const unsigned how = Below(10);
        // Draws 0 and 1 are accelerators, 2 is a key with Shift and the rest are plain keys.
        // Without accelerators, 0 and 1 become plain keys too.
        if (how < 2 && !m_vocabulary->accelerators.empty()) {
            const ACCEL& entry =
                m_vocabulary->accelerators[Below(m_vocabulary->accelerators.size())];
            m_last = "accelerator " + std::to_string(entry.cmd);
            if (entry.fVirt & FCONTROL)
                Key(VK_CONTROL, true);
            if (entry.fVirt & FSHIFT)
                Key(VK_SHIFT, true);
            if (entry.fVirt & FALT)
                Key(VK_MENU, true);
            Key(entry.key, true);
            Key(entry.key, false);
            // Modifiers are let go in reverse order. Each one pressed must be released, or it
            // would stay down for the whole desktop and change the steps that follow.
            if (entry.fVirt & FALT)
                Key(VK_MENU, false);
            if (entry.fVirt & FSHIFT)
                Key(VK_SHIFT, false);
            if (entry.fVirt & FCONTROL)
                Key(VK_CONTROL, false);
        } else {
            const WORD key = kKeys[Below(std::size(kKeys))];
            m_last = "key " + std::to_string(key) + (how == 2 ? " shift" : "");
            if (how == 2)
                PressKeys({VK_SHIFT}, key);
            else
                PressKeys({}, key);
        }
        ++m_keys;
    }

    // Every step is printed when CANTARO_PROBE_TRACE is set, to replay a fault.
    const bool m_trace = std::getenv("CANTARO_PROBE_TRACE") != nullptr;
    HWND m_main;
    HANDLE m_process;
    DWORD m_processId;
    // Seeded once in the constructor, so the same seed gives the same sequence of draws. The steps
    // match only as far as the program behaves alike, because some draws depend on its windows.
    std::mt19937 m_random;
    const Vocabulary* m_vocabulary = nullptr;
    // Tries per window, kept for the driver's life, so that a window given up stays ignored.
    std::map<HWND, int> m_tries;
    std::string m_last = "none";
    unsigned long m_commands = 0;
    unsigned long m_clicks = 0;
    unsigned long m_keys = 0;
    unsigned long m_closed = 0;
    unsigned long m_stuck = 0;
    DWORD m_maxAnswerMs = 0;
};

// The rights match the later uses: querying for the image path and object counts, duplicating for
// the handle readings, SYNCHRONIZE for the wait in Run. Returns null when the window has no
// process or it can't be opened; otherwise the caller closes the handle.
HANDLE OpenProgram(HWND window, DWORD& processId)
{
    processId = 0;
    GetWindowThreadProcessId(window, &processId);
    return processId ? OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_QUERY_LIMITED_INFORMATION |
                                       PROCESS_VM_READ | PROCESS_DUP_HANDLE | SYNCHRONIZE,
                                   FALSE, processId)
                     : nullptr;
}

} // namespace

const char* RandomUsage()
{
    return "  commands <hwnd> [exclude]    the ids of the program's menus and accelerators\n"
           "  random-input <hwnd> <seed> <count> [pause ms] [exclude] [level every] [status]\n"
           "                               random commands (from its menus and accelerators,\n"
           "                               but not the excluded ids, comma-separated), clicks\n"
           "                               and keys; closes the dialogs they open. Prints\n"
           "                               LEVEL lines, totals; HANG or EXITED on failure\n"
           "  repeat-command <hwnd> <id> <times> [pause ms]   one command again and again\n"
           "  handle-kinds <hwnd> [names|each]   KIND <count> <kind> [name] of its\n"
           "                               handles; each: also HANDLE <value> <kind> <name>\n"
           "  levels <hwnd> [status]       LEVEL 0 <handles> <private bytes> <gdi> <user>;\n"
           "                               status: the host's /proc status file of the\n"
           "                               process, for its memory\n";
}

// Returns -1 for a command that isn't handled here, 2 for a wrong call and 1 when something asked
// for is not there. The driver's 3 and 4 are passed through. Needs at least one argument, as
// args[0] is read unchecked.
int RunRandomCommand(const std::vector<std::string>& args)
{
    const std::string& command = args[0];
    if (command != "commands" && command != "random-input" && command != "levels" &&
        command != "repeat-command" && command != "handle-kinds")
        return -1;
    if (args.size() < 2)
        return 2;
    HWND main = reinterpret_cast<HWND>(Number(args[1]));
    DWORD processId = 0;
    HANDLE process = OpenProgram(main, processId);
    if (!process) {
        std::fprintf(stderr, "cantaro_probe: no process for the window\n");
        return 1;
    }
    // Optional last argument of levels and random-input: the host's status
    // file of the process, as a Windows path.
    const size_t statusAt = command == "levels" ? 2 : 7;
    if (args.size() > statusAt)
        g_statusFile = args[statusAt];
    // Stays 2 when repeat-command or random-input has fewer than four arguments, as no branch
    // below then takes it.
    int result = 2;
    if (command == "handle-kinds") {
        const std::string how = args.size() > 2 ? args[2] : "";
        PrintHandleKinds(process, how == "names" || how == "each", how == "each");
        result = 0;
    } else if (command == "levels") {
        Levels levels;
        result = ReadLevels(process, processId, levels) ? (PrintLevels("LEVEL", 0, levels), 0) : 1;
    } else if (command == "commands") {
        Vocabulary vocabulary;
        result =
            ReadVocabulary(process, IdList(args.size() > 2 ? args[2] : ""), vocabulary) ? 0 : 1;
        for (UINT id : vocabulary.commands)
            std::printf("%u\n", id);
    } else if (command == "repeat-command" && args.size() >= 4) {
        // The one command, the times asked, each after the dialogs of the last.
        Vocabulary vocabulary;
        vocabulary.commands.push_back(static_cast<UINT>(Number(args[2])));
        // The seed doesn't matter here: with one command in the list, the draw can only give index
        // 0.
        RandomDriver driver(main, process, processId, 0);
        driver.commandsOnly = true;
        result = driver.Run(vocabulary, static_cast<unsigned long>(Number(args[3])),
                            args.size() > 4 ? static_cast<DWORD>(Number(args[4])) : kDefaultPauseMs,
                            kDefaultLevelEvery);
    } else if (command == "random-input" && args.size() >= 4) {
        Vocabulary vocabulary;
        if (!ReadVocabulary(process, IdList(args.size() > 5 ? args[5] : ""), vocabulary)) {
            std::fprintf(stderr, "cantaro_probe: no menus in the program\n");
            result = 1;
        } else {
            const DWORD pause =
                args.size() > 4 ? static_cast<DWORD>(Number(args[4])) : kDefaultPauseMs;
            // At least 1, because Run divides by it; "0" therefore means a reading after each
            // step.
            const DWORD every = args.size() > 6
                                    ? std::max<DWORD>(1, static_cast<DWORD>(Number(args[6])))
                                    : kDefaultLevelEvery;
            RandomDriver driver(main, process, processId, static_cast<unsigned>(Number(args[2])));
            result =
                driver.Run(vocabulary, static_cast<unsigned long>(Number(args[3])), pause, every);
        }
    }
    CloseHandle(process);
    return result;
}
