// The program's command line: "/play" with a CD track file, "/action:" with
// the name of an action, "/m " with a file that a web browser hands over, or
// a list of music files and playlists to import. Both the first and a second
// instance parse it (SingleInstance.h hands it over); the main frame receives
// the messages named here.
#pragma once

#include <windows.h>

#include <string>

// The messages of the hand-over, posted or sent to the main frame's window.
inline constexpr UINT WM_CMDLINE_PLAY = 7337;        // first instance: wParam track, lParam drive
inline constexpr UINT WM_CMDLINE_PLAY_REMOTE = 7338; // the same from a second instance
inline constexpr UINT WM_IMPORT_FILE_LIST = 1039;    // wParam: bytes of the shared list

inline constexpr UINT WM_ACTION_PLAY = 2874;
inline constexpr UINT WM_ACTION_RECORD = 2875;
inline constexpr UINT WM_ACTION_PAUSE = 2876;
inline constexpr UINT WM_ACTION_NEXT = 2877;
inline constexpr UINT WM_ACTION_PREV = 2878;
inline constexpr UINT WM_ACTION_LIBRARY = 2879;
inline constexpr UINT WM_ACTION_EJECT = 2881;
inline constexpr UINT WM_ACTION_ABOUT = 2882;
inline constexpr UINT WM_ACTION_PREFS = 2883;
inline constexpr UINT WM_ACTION_STOP = 2884;
inline constexpr UINT WM_ACTION_UPGRADE = 2885;

struct ActionName
{
    const char* name;
    UINT message;
};

inline constexpr ActionName kActions[] = {
    {"play", WM_ACTION_PLAY},   {"record", WM_ACTION_RECORD},   {"pause", WM_ACTION_PAUSE},
    {"next", WM_ACTION_NEXT},   {"prev", WM_ACTION_PREV},       {"library", WM_ACTION_LIBRARY},
    {"eject", WM_ACTION_EJECT}, {"about", WM_ACTION_ABOUT},     {"prefs", WM_ACTION_PREFS},
    {"stop", WM_ACTION_STOP},   {"upgrade", WM_ACTION_UPGRADE},
};

// What the command line asks for.
struct CommandLineRequests
{
    std::string commandLine; // the whole line as given
    bool present = false;    // the line is not empty
    std::string playFile;    // the token after "/play"
    WPARAM track = 0;        // every digit of the play file
    LPARAM drive = 0;        // its first character
    UINT action = 0;         // the message of the last "/action:" token
    bool fileList = false;   // a token of neither kind: the whole line lists files
};

// The play file is cut to this many characters.
inline constexpr size_t kMaxPlayFile = MAX_PATH - 1;

CommandLineRequests ParseCommandLine(const char* commandLine);

// The message of an action name (without regard to case); 0 for none.
UINT FindActionMessage(const char* name);

// Entries of a file list: each followed by a tab outside double quotes; a
// single entry may stand alone.
int CountFileListEntries(const char* text);
// The entry at the cursor, its tab replaced by a NUL; the cursor moves past
// it, or becomes null when nothing follows. A null cursor gives null.
char* NextFileListEntry(char** cursor);

// An entry as a path: blanks around it and the double quotes that the shell
// puts around a path with blanks are dropped.
std::string FileListEntryPath(const char* entry);

// Rebuilds a list with every entry as a full path (relative ones against the
// current folder, which a running instance does not share), each followed by
// a tab. A line of blank-separated quoted paths, as the shell passes several
// files, gives one entry per path. Entries that are empty are dropped.
std::string NormalizeFileList(const std::string& list);

// RelocateFile flags.
inline constexpr DWORD kRelocateReplace = 1;    // an existing target is replaced
inline constexpr DWORD kRelocateCrossDrive = 2; // another drive: copy, then delete the source

// True when the file now stands at the target. The same path is left alone.
// An existing target is replaced only once the file is safely there, so a
// failed move leaves both files as they were.
bool RelocateFile(const char* source, const char* target, DWORD flags);

// Which instance prepares the list: each reads the move switch its own way.
enum class ListReader { kFirstInstance, kSecondInstance };

// Finds the address a browser downloaded a file from; tests replace it.
using SourceUrlFinder = bool (*)(const char* path, std::string& url);

// The file list of a command line that names files: the line itself, or for
// a browser hand-over ("/m <word> <path>") the path, moved into the download
// folder when its source address is known and moving is on.
std::string PrepareFileList(const std::string& commandLine, ListReader reader,
                            SourceUrlFinder finder = nullptr);
