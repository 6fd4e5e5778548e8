#include "library/search/DiscRelayImport.h"

#include "library/db/MusicDatabase.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportHost.h"
#include "library/import/ImportPaths.h"
#include "library/search/TitleCopy.h"

#include <commctrl.h>

namespace {

constexpr char kTargetSubfolder[] = "VellAudio files\\";
// More than any library holds; a DLL that answers more is not believed.
constexpr int kMaxTitles = 1000000;
constexpr int kMaxPlaylistItems = 100000;

template <class Function> bool BindEntry(HMODULE module, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module, name)));
    return function != nullptr;
}

int Bounded(int count, int maximum)
{
    return count < 0 ? 0 : (count > maximum ? maximum : count);
}

} // namespace

CDiscRelayImport::~CDiscRelayImport()
{
    Unload();
}

std::string CDiscRelayImport::TargetFolderFor(const std::string& folder)
{
    if (!folder.empty() && folder.back() == '\\')
        return folder + kTargetSubfolder;
    return folder + "\\" + kTargetSubfolder;
}

bool CDiscRelayImport::Bind()
{
    return BindEntry(m_module, "init_dll", m_init) &&
           BindEntry(m_module, "shutdown_dll", m_shutdown) &&
           BindEntry(m_module, "No_Titles", m_titleCount) &&
           BindEntry(m_module, "Title_info", m_titleInfo) &&
           BindEntry(m_module, "No_PlayLists", m_playlistCount) &&
           BindEntry(m_module, "PlayList_info", m_playlistInfo) &&
           BindEntry(m_module, "Title_index", m_titleIndex);
}

HRESULT CDiscRelayImport::Load(const char* sourceFolder)
{
    if (!m_module) {
        m_module = LoadLibraryA(kDiscRelayDllName);
        if (m_module && !Bind()) {
            FreeLibrary(m_module);
            m_module = nullptr;
        }
    }
    if (!m_module || !sourceFolder)
        return S_OK;
    const std::string target = TargetFolderFor(sourceFolder);
    m_init(sourceFolder, sourceFolder, target.c_str());
    m_opened = true;
    return S_OK;
}

void CDiscRelayImport::Unload()
{
    if (!m_module)
        return;
    if (m_opened)
        m_shutdown();
    m_opened = false;
    FreeLibrary(m_module);
    m_module = nullptr;
    m_copies.clear();
}

bool CDiscRelayImport::GetTitle(int index, Title& title)
{
    char artist[kDiscRelayTextSize] = {};
    char name[kDiscRelayTextSize] = {};
    char file[kDiscRelayTextSize] = {};
    if (!m_opened || m_titleInfo(index, artist, name, file) != 0)
        return false;
    // The DLL is another product's: its texts are ended here whatever it did.
    artist[kDiscRelayTextSize - 1] = name[kDiscRelayTextSize - 1] = file[kDiscRelayTextSize - 1] =
        '\0';
    title.artist = artist;
    title.name = name;
    title.file = file;
    return !title.file.empty();
}

std::int64_t CDiscRelayImport::GetTotalSourceSize()
{
    if (!m_opened)
        return 0;
    std::int64_t total = 0;
    const int count = Bounded(m_titleCount(), kMaxTitles);
    for (int index = 0; index < count; ++index) {
        Title title;
        const std::int64_t size = GetTitle(index, title) ? FileSizeOf(title.file) : -1;
        if (size > 0)
            total += size;
    }
    return total;
}

int CDiscRelayImport::GetPlaylistCount()
{
    return m_opened ? Bounded(m_playlistCount(), kMaxTitles) : 0;
}

void CDiscRelayImport::ConvertTitle(int index, const Title& title, bool deleteSources,
                                    const std::string& targetFolder)
{
    const std::string target = CopyTitleFile(title.file, targetFolder, FileTitleOf(title.file));
    if (target.empty())
        return; // the source stays where it is
    m_copies[index] = target;
    if (deleteSources && !IsSameFile(target, title.file) && SameFileContents(target, title.file))
        DeleteFileA(title.file.c_str());

    CMusicDatabase* db = GetImportHost().GetDatabase();
    if (!db || db->FindTrackByFile(target.c_str(), nullptr))
        return;
    CImportContext context;
    const int id = context.ImportFile(target.c_str(), nullptr, nullptr, false);
    if (id == -1)
        return;
    db->SetTrackField(TRACKS_FILE, id, target.c_str());
    db->SetTrackField(TRACKS_TITLE, id, title.name.c_str());
    db->SetTrackField(TRACKS_ARTIST, id, title.artist.c_str());
}

void CDiscRelayImport::RebuildPlaylists()
{
    CMusicDatabase* db = GetImportHost().GetDatabase();
    if (!db)
        return;
    const int playlists = GetPlaylistCount();
    for (int index = 0; index < playlists; ++index) {
        char name[kDiscRelayTextSize] = {};
        const int size = Bounded(m_playlistInfo(index, name), kMaxPlaylistItems);
        name[kDiscRelayTextSize - 1] = '\0';
        int playlist = -1;
        if (!db->FindPlaylistByName(name, &playlist))
            playlist = db->AddPlaylist(name, true);
        if (playlist == -1)
            continue;
        for (int position = 0; position < size; ++position) {
            // Only what this run brought over: a title whose copy failed has
            // no track, and a title's path is the one its copy got.
            const auto copy = m_copies.find(m_titleIndex(index, position));
            int track = -1;
            if (copy != m_copies.end() && db->FindTrackByFile(copy->second.c_str(), &track))
                db->AddTrackToPlaylist(playlist, track, -1, true);
        }
    }
}

HRESULT CDiscRelayImport::ConvertTitles(bool deleteSources, const char* targetFolder,
                                        HWND progressBar)
{
    if (!m_opened || !targetFolder)
        return S_OK;
    std::string folder = targetFolder;
    if (!folder.empty() && folder.back() != '\\')
        folder += '\\';
    CreateDirectoryA(folder.c_str(), nullptr);
    const int count = Bounded(m_titleCount(), kMaxTitles);
    if (progressBar) {
        SendMessageA(progressBar, PBM_SETRANGE32, 0, count);
        SendMessageA(progressBar, PBM_SETPOS, 0, 0);
        SendMessageA(progressBar, PBM_SETSTEP, 1, 0);
    }
    m_copies.clear();
    for (int index = 0; index < count; ++index) {
        Title title;
        if (!GetTitle(index, title))
            continue;
        if (progressBar) {
            SendMessageA(progressBar, PBM_STEPIT, 0, 0);
            UpdateWindow(progressBar);
        }
        ConvertTitle(index, title, deleteSources, folder);
    }
    RebuildPlaylists();
    return S_OK;
}
