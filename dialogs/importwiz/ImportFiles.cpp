/*
 * Imports the files picked in an open dialog and tells the user the outcome. The dialog's buffer
 * is split into full paths, the folder is remembered for the next time, and each path goes through
 * one import context while a progress window is up. The successes are counted as tracks or
 * playlists, and a message is made from the two counts unless the caller asked for quiet.
 */
#include "dialogs/importwiz/ImportFiles.h"

#include "app/App.h"
#include "common/BoundedCopy.h"
#include "library/import/ImportContext.h"
#include "mainwnd/MainFrame.h"
#include "mainwnd/PlayerState.h"
#include "resources/mainwnd/MainWndIds.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Pairs of a label and its patterns, each ended by a null. The written null at the end and the
// literal's own one together make the empty string that closes the list.
constexpr char kOpenFilter[] = "Music Files (.mp3;.vq;.vqj;.vqx;.xu)\0*.mp3;*.vq;*.vqj;*.vqx;*.xu\0"
                               "Playlists (.pls;.m3u;.vqp)\0*.pls;*.m3u;*.vqp\0";
constexpr char kOpenTitle[] = "Import Music Files";
constexpr DWORD kFileBufferBytes = 260000;
constexpr size_t kResultChars = 1024;
constexpr char kWarningCaption[] = "Warning";
constexpr char kResultCaption[] = "Import Tracks - Results";

constexpr char kTracksFormat[] = "Cantaro has imported (%d) track%s.\n\n";
constexpr char kTracksWhere[] =
    "You will be able to play %s from:\nMusic Library... Master Library... All Tracks.\n\n";
constexpr char kPlaylistsFormat[] = "Cantaro has imported (%d) playlist%s.\n\n";
constexpr char kPlaylistsWhere[] =
    "You will be able to play %s from:\nMusic Library... Playlists.\n\n";
constexpr char kNothing[] = "Cantaro did not import any tracks or playlists.";

std::string Format(const char* format, int count, const char* word)
{
    char text[kResultChars] = {};
    std::snprintf(text, sizeof text, format, count, word);
    return text;
}

std::string Format(const char* format, const char* word)
{
    char text[kResultChars] = {};
    std::snprintf(text, sizeof text, format, word);
    return text;
}

// An empty folder stays empty, so that it does not turn into the root "\".
std::string WithBackslash(std::string folder)
{
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    return folder;
}

} // namespace

// The buffer must end with two nulls, as the walk stops at the first empty name. "C:\Music",
// "a.mp3", "b.mp3" gives "C:\Music\a.mp3" and "C:\Music\b.mp3". A null or empty buffer gives no
// paths and an empty folder.
std::vector<std::string> SplitChosenFiles(const char* buffer, std::string& folderOut)
{
    std::vector<std::string> paths;
    folderOut.clear();
    if (!buffer || !*buffer)
        return paths;
    // This is the string after the first one. If it is empty, the first was a complete path and
    // not a folder.
    const char* name = buffer + std::strlen(buffer) + 1;
    if (!*name) {
        // One file: its full path; its drive and folder are remembered.
        paths.emplace_back(buffer);
        const char* slash = std::strrchr(buffer, '\\');
        if (slash)
            folderOut.assign(buffer, static_cast<size_t>(slash - buffer) + 1);
        return paths;
    }
    folderOut = WithBackslash(buffer);
    for (; *name; name += std::strlen(name) + 1)
        paths.push_back(folderOut + name);
    return paths;
}

// Tracks take precedence: 2 tracks and 3 playlists give the text for 2 tracks, and playlists are
// told of only when no track came in.
std::string MakeImportResultText(int tracks, int playlists)
{
    std::string text;
    if (tracks > 0) {
        text = Format(kTracksFormat, tracks, tracks == 1 ? "" : "s");
        text += Format(kTracksWhere, tracks == 1 ? "this track" : "these tracks");
    } else if (playlists > 0) {
        text = Format(kPlaylistsFormat, playlists, playlists == 1 ? "" : "s");
        text += Format(kPlaylistsWhere, playlists == 1 ? "this playlist" : "these playlists");
    } else {
        text = kNothing;
    }
    if (text.size() >= kResultChars)
        text.resize(kResultChars - 1);
    return text;
}

HRESULT CApp::ImportMusicFiles(bool quiet, bool play)
{
    // The memory is zeroed because the open dialog reads the buffer as the initial file name, and
    // it must begin with a null for there to be none.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[kFileBufferBytes]());
    if (!buffer)
        return E_OUTOFMEMORY;
    char initial[MAX_PATH] = {};
    if (m_lastImportFolder[0])
        CopyTextCut(initial, sizeof initial, m_lastImportFolder);
    else
        GetDestAudioPath(initial, sizeof initial);

    OPENFILENAMEA open = {};
    open.lStructSize = sizeof open;
    open.hwndOwner = GetMainWindowHandle();
    open.lpstrFilter = kOpenFilter;
    open.nFilterIndex = 1;
    open.lpstrFile = buffer.get();
    open.nMaxFile = kFileBufferBytes;
    open.lpstrTitle = kOpenTitle;
    open.lpstrInitialDir = initial;
    // With multiple selection, OFN_EXPLORER is what makes the dialog separate the names by nulls,
    // as SplitChosenFiles expects; the old style separates them by spaces.
    open.Flags = OFN_ALLOWMULTISELECT | OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
    // A cancelled dialog and one that failed, for instance because the selection did not fit the
    // buffer, both end here with 0, which equals S_OK.
    if (!GetOpenFileNameA(&open))
        return 0;

    std::string folder;
    const std::vector<std::string> paths = SplitChosenFiles(buffer.get(), folder);
    // Stored before the question about recording, so the folder is remembered even if the user
    // then answers No.
    if (!folder.empty())
        CopyTextCut(m_lastImportFolder, sizeof m_lastImportFolder, folder.c_str());
    if (paths.empty())
        return 0;

    CMainFrame* frame = GetMainFrame();
    // Without a main frame there is no player state to ask, and the import goes ahead without the
    // question.
    if (frame && (frame->GetPlayerState() & kPlayerRecording)) {
        char question[512] = {};
        LoadStringA(GetResourceModule(), IDS_IMPORT_WHILE_RECORDING, question, sizeof question);
        if (MessageBoxA(GetMainWindowHandle(), question, kWarningCaption,
                        MB_YESNO | MB_ICONWARNING) != IDYES)
            return E_ABORT;
    }

    int tracks = 0;
    int playlists = 0;
    {
        // The block ends the context's life, and the progress window is hidden, before the result
        // message waits for the user.
        CImportContext context;
        CImportContext::ShowProgress(GetMainWindowHandle(), static_cast<int>(paths.size()));
        CImportContext::ExpectFiles(paths);
        for (const std::string& path : paths) {
            int track = -1;
            int playlist = -1;
            if (context.ImportFile(path.c_str(), &track, &playlist, play) == -1)
                continue;
            if (track != -1)
                ++tracks;
            else if (playlist != -1)
                ++playlists;
        }
        CImportContext::HideProgress();
    }
    if (!quiet) {
        const std::string text = MakeImportResultText(tracks, playlists);
        MessageBoxA(GetMainWindowHandle(), text.c_str(), kResultCaption, MB_OK);
    }
    return 0;
}
