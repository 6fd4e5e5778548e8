#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include <cstdio>
#include <vector>

namespace {

constexpr const char* kBackupFolder = "backup\\";
constexpr const char* kBackupStaging = "backup.new\\";
constexpr const char* kBackupPrevious = "backup.old\\";
constexpr const char* kRestoreStaging = "restore.new\\";
constexpr const char* kDroppedFolder = "dropped\\";

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool IsFolder(const std::string& path)
{
    DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::string WithoutSlash(const std::string& folder)
{
    return folder.empty() || folder.back() != '\\' ? folder : folder.substr(0, folder.size() - 1);
}

// Our own files in a folder we made (a backup or staging folder), then the
// folder.
void RemoveFolder(const std::string& folder)
{
    if (!IsFolder(folder))
        return;
    for (const char* name : kTableFiles)
        DeleteFileA((folder + name).c_str());
    DeleteFileA((folder + kVersionFile).c_str());
    RemoveDirectoryA(WithoutSlash(folder).c_str());
}

std::vector<std::string> DatabaseFileNames()
{
    std::vector<std::string> names(std::begin(kTableFiles), std::end(kTableFiles));
    names.emplace_back(kVersionFile);
    return names;
}

std::string Timestamp()
{
    SYSTEMTIME now = {};
    GetLocalTime(&now);
    char text[32];
    std::snprintf(text, sizeof text, "%04u%02u%02u-%02u%02u%02u", now.wYear, now.wMonth, now.wDay,
                  now.wHour, now.wMinute, now.wSecond);
    return text;
}

} // namespace

bool CMusicDatabase::TablesPresent(const std::string& folder, bool all) const
{
    for (LibraryTable table : kOpenOrder) {
        bool present = Exists(folder + TableDefinition(table).file);
        if (present != all)
            return !all;
    }
    return all;
}

bool CMusicDatabase::CopyDatabaseFiles(const char* from, const char* to)
{
    CDatabaseGuard guard;
    if (!from || !to)
        return false;
    std::string source = from, target = to;
    CreateDirectoryA(WithoutSlash(target).c_str(), nullptr);
    bool ok = true;
    for (const std::string& name : DatabaseFileNames())
        ok = CopyFileA((source + name).c_str(), (target + name).c_str(), FALSE) && ok;
    return ok;
}

// A table file that is there but cannot be opened for writing (another
// instance holds it) counts as a failure too: the caller must not go on as
// if it were gone.
bool CMusicDatabase::DeleteDatabaseFiles(const char* folder)
{
    CDatabaseGuard guard;
    std::string where = folder ? std::string(folder) : Folder();
    if (where.empty())
        return false;
    bool ok = true;
    for (const char* name : kTableFiles) {
        std::string path = where + name;
        if (!Exists(path))
            continue;
        HANDLE file = CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            ok = false;
            continue;
        }
        CloseHandle(file);
        ok = DeleteFileA(path.c_str()) && ok;
    }
    return ok;
}

bool CMusicDatabase::MoveDatabase(const char* from, const char* to)
{
    CDatabaseGuard guard;
    if (!from || !to || !CopyDatabaseFiles(from, to))
        return false;
    DeleteDatabaseFiles(from);
    if (m_host)
        m_host->SetLegacyPrefString("DatabasePath", to);
    return true;
}

// Copies whatever table files there are into a folder of its own that no
// later close overwrites. Nothing is dropped unless this succeeded.
bool CMusicDatabase::KeepCopy(const char* reason)
{
    std::string folder = Folder();
    if (!TablesPresent(folder, false))
        return true; // nothing to keep
    std::string kept = folder + kDroppedFolder;
    CreateDirectoryA(WithoutSlash(kept).c_str(), nullptr);
    std::string base = kept + reason + "-" + Timestamp();
    std::string target = base + "\\";
    for (int n = 2; Exists(WithoutSlash(target)); ++n)
        target = base + "-" + std::to_string(n) + "\\";
    if (!CreateDirectoryA(WithoutSlash(target).c_str(), nullptr))
        return false;
    for (const std::string& name : DatabaseFileNames()) {
        std::string source = folder + name;
        if (Exists(source) && !CopyFileA(source.c_str(), (target + name).c_str(), TRUE))
            return false;
    }
    return true;
}

void CMusicDatabase::DropOldTables(const char* reason)
{
    if (!TablesPresent(Folder(), false)) {
        Reset();
        return;
    }
    bool kept = KeepCopy(reason);
    if (TablesPresent(Folder(), true))
        BackupDatabase();
    if (!kept || !DeleteDatabaseFiles())
        m_host->ReportError(kErrCannotDeleteDatabase);
    Reset();
}

// The new backup is written beside the old one and swapped in by renames,
// so an interrupted backup leaves the previous one whole.
bool CMusicDatabase::BackupDatabase()
{
    CDatabaseGuard guard;
    std::string folder = Folder();
    if (folder.empty())
        return false;
    std::string backup = folder + kBackupFolder;
    std::string staging = folder + kBackupStaging;
    std::string previous = folder + kBackupPrevious;
    if (!IsFolder(backup) && IsFolder(previous))
        MoveFileA(WithoutSlash(previous).c_str(), WithoutSlash(backup).c_str());
    RemoveFolder(staging);
    RemoveFolder(previous);
    if (!CopyDatabaseFiles(folder.c_str(), staging.c_str())) {
        RemoveFolder(staging);
        return false;
    }
    if (IsFolder(backup) &&
        !MoveFileA(WithoutSlash(backup).c_str(), WithoutSlash(previous).c_str())) {
        RemoveFolder(staging);
        return false;
    }
    if (!MoveFileA(WithoutSlash(staging).c_str(), WithoutSlash(backup).c_str())) {
        MoveFileA(WithoutSlash(previous).c_str(), WithoutSlash(backup).c_str());
        return false;
    }
    RemoveFolder(previous);
    return true;
}

// Nothing is deleted unless a complete backup is there and has been copied
// beside the tables.
bool CMusicDatabase::RestoreDatabase()
{
    CDatabaseGuard guard;
    std::string folder = Folder();
    if (folder.empty())
        return false;
    std::string backup = folder + kBackupFolder;
    std::string previous = folder + kBackupPrevious;
    if (!IsFolder(backup) && IsFolder(previous))
        MoveFileA(WithoutSlash(previous).c_str(), WithoutSlash(backup).c_str());
    for (const std::string& name : DatabaseFileNames()) {
        if (!Exists(backup + name))
            return false;
    }
    std::string staging = folder + kRestoreStaging;
    RemoveFolder(staging);
    if (!CopyDatabaseFiles(backup.c_str(), staging.c_str())) {
        RemoveFolder(staging);
        return false;
    }
    DeleteDatabaseFiles(folder.c_str());
    bool ok = true;
    for (const std::string& name : DatabaseFileNames())
        ok = MoveFileExA((staging + name).c_str(), (folder + name).c_str(),
                         MOVEFILE_REPLACE_EXISTING) &&
             ok;
    if (ok)
        RemoveFolder(staging); // else the staged copies are all that is left of some tables
    return ok;
}

void CMusicDatabase::BuildFileCache()
{
    CDatabaseGuard guard;
    if (!Ready(kTracks) || m_fileNames.IsBuilt())
        return;
    CBoundTable& tracks = T(kTracks);
    // Read from the ID order without disturbing the caller's order; the
    // current record after a build is past the end, as after a pass.
    xbase::Tag* order = tracks->SelectedTag();
    tracks->SelectTag(tracks.Tag(TRACKS_ID_TAG));
    for (int at = tracks->Top(); at == xbase::kOk; at = tracks->Skip(1)) {
        int id = tracks.CurrentId();
        if (id >= 0 && id < CFileNameCache::kSlots)
            m_fileNames.Set(id, tracks.Text(TRACKS_FILE));
    }
    tracks->SelectTag(order);
    m_fileNames.SetBuilt();
}

void CMusicDatabase::FreeFileCache()
{
    CDatabaseGuard guard;
    m_fileNames.Clear();
}
