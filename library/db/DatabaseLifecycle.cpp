#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"
#include "library/LibraryNotices.h"

namespace {

bool g_firstRun = false;

constexpr const char* kVersionSection = "database";
constexpr const char* kVersionKey = "version";
constexpr const char* kCorruptPref = "DbCorrupt";
constexpr int kNoVersion = -1;
// A table's file name ends in ".DBF"; its index and memo files share the rest.
constexpr std::size_t kTableExtensionLength = 4;

} // namespace

CMusicDatabase::CMusicDatabase()
{
    Reset();
}

CMusicDatabase::~CMusicDatabase() = default;

void CMusicDatabase::SetHost(ILibraryHost* host)
{
    CDatabaseGuard guard;
    m_host = host;
}

void CMusicDatabase::Reset()
{
    CDatabaseGuard guard;
    for (int& high : m_highest)
        high = 0;
    m_trackCount = m_cdCount = -1;
    m_fileNames.Clear();
}

void CMusicDatabase::SetNotifyWindow(HWND window)
{
    CDatabaseGuard guard;
    m_notices.SetTarget(window);
}

bool CMusicDatabase::IsFirstRun()
{
    return g_firstRun;
}

bool CMusicDatabase::IsOpen() const
{
    return m_open;
}

std::string CMusicDatabase::Folder() const
{
    if (!m_host)
        return std::string();
    std::string folder = m_host->GetDatabasePath().GetText();
    if (!folder.empty() && folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    return folder;
}

std::string CMusicDatabase::VersionPath() const
{
    return Folder() + kVersionFile;
}

void CMusicDatabase::Notify(UINT message, WPARAM wParam, LPARAM lParam)
{
    m_notices.Post(message, wParam, lParam);
}

// A change that could not be written stays in memory and is written again
// with the next one; the user is told now.
void CMusicDatabase::WriteFailed()
{
    if (m_host)
        m_host->ReportError(kErrGeneral);
}

bool CMusicDatabase::CheckVersionFile()
{
    CDatabaseGuard guard;
    if (!m_host)
        return false;
    std::string path = VersionPath();
    int version = static_cast<int>(
        GetPrivateProfileIntA(kVersionSection, kVersionKey, kNoVersion, path.c_str()));
    if (version == kDatabaseVersion)
        return true;
    if (version != kNoVersion)
        m_host->ReportError(kErrSchemaChanged);
    WritePrivateProfileStringA(kVersionSection, kVersionKey,
                               std::to_string(kDatabaseVersion).c_str(), path.c_str());
    return false;
}

bool CMusicDatabase::Open()
{
    CDatabaseGuard guard;
    if (!m_host)
        return false;
    if (m_open)
        return true;
    std::string folder = Folder();
    CreateDirectoryA(folder.c_str(), nullptr);

    // 1. The version. Tables of this build without a version file are
    // kept; tables of another build are kept in a folder of their own, then
    // dropped.
    int version = static_cast<int>(
        GetPrivateProfileIntA(kVersionSection, kVersionKey, kNoVersion, VersionPath().c_str()));
    if (version != kDatabaseVersion) {
        bool keep = false;
        if (version == kNoVersion) {
            keep = !TablesPresent(folder, false);
            if (!keep && TablesPresent(folder, true)) {
                keep = true;
                for (LibraryTable table : kOpenOrder)
                    keep = keep && CBoundTable::HasCurrentFields(folder, table);
            }
        } else {
            m_host->ReportError(kErrSchemaChanged);
        }
        if (!keep)
            DropOldTables(version == kNoVersion ? "unversioned"
                                                : ("version" + std::to_string(version)).c_str());
        WritePrivateProfileStringA(kVersionSection, kVersionKey,
                                   std::to_string(kDatabaseVersion).c_str(), VersionPath().c_str());
    }

    // 2. A crash while the tables were open last time.
    if (m_host->GetPrefDWORD(kCorruptPref, 0) == 1) {
        if (m_host->AskRestoreDatabase()) {
            RestoreDatabase();
        } else if (KeepCopy("discarded")) {
            DeleteDatabaseFiles();
        }
    }

    // 3 to 5. The mark stays set while the tables are being opened.
    m_host->SetPrefDWORD(kCorruptPref, 1);
    OpenResult opened = OpenTables();
    bool ok = false;
    if (opened != OpenResult::kFailed) {
        LoadHighestIds();
        IndexCds();
        ok = OpenRelation();
        if (!ok)
            CloseTables();
    }
    m_open = ok;
    m_openFailed = !ok;
    if (ok && opened == OpenResult::kFirstRun) {
        g_firstRun = true;
        CreateUniquePlaylist(-1, nullptr);
    }
    m_host->SetPrefDWORD(kCorruptPref, 0);

    // 6.
    if (ok)
        BuildFileCache();
    return ok;
}

CMusicDatabase::OpenResult CMusicDatabase::OpenTables()
{
    std::string folder = Folder();
    bool created[kTableCount] = {};
    int createdCount = 0;
    bool failed = false;
    for (LibraryTable table : kOpenOrder) {
        if (T(table).OpenOrCreate(folder, table, created[table]) != xbase::kOk) {
            failed = true;
            break;
        }
        createdCount += created[table];
        if (table == kPlaytrax && !created[table])
            WidenEntryOrder();
        T(table)->Reindex();
    }
    if (!failed && (createdCount == 0 || createdCount == kTableCount))
        return createdCount == 0 ? OpenResult::kOpened : OpenResult::kFirstRun;

    // Some tables were there and others not, or one could not be opened: no
    // table made now stays behind, or the next open would succeed without
    // the data of the missing one.
    for (LibraryTable table : kOpenOrder) {
        T(table).Close();
        if (created[table]) {
            const LibraryTableDefinition& definition = TableDefinition(table);
            const std::string file = definition.file;
            std::string base = folder + file.substr(0, file.size() - kTableExtensionLength);
            DeleteFileA((base + ".DBF").c_str());
            DeleteFileA((base + ".CDX").c_str());
            if (definition.hasMemo)
                DeleteFileA((base + ".FPT").c_str());
        }
    }
    return OpenResult::kFailed;
}

void CMusicDatabase::CloseTables()
{
    m_entries.reset();
    for (CBoundTable& table : m_tables)
        table.Close();
}

void CMusicDatabase::LoadHighestIds()
{
    for (LibraryTable table : kOpenOrder) {
        CBoundTable& bound = T(table);
        bound->SelectTag(bound.Tag(0));
        m_highest[table] =
            bound->Bottom() == xbase::kOk ? static_cast<int>(bound.Field(0)->Long()) : 0;
        bound->SelectTag(nullptr);
        bound->Top();
    }
}

bool CMusicDatabase::OpenRelation()
{
    m_entries = std::make_unique<xbase::Relation>(*T(kPlaytrax).Get());
    bool ok = m_entries->AddSlave(*T(kTracks).Get(), "TRACKID", *T(kTracks).Tag(TRACKS_ID_TAG)) ==
                  xbase::kOk &&
              m_entries->AddSlave(*T(kPlaylist).Get(), "PLAYID",
                                  *T(kPlaylist).Tag(PLAYLIST_ID_TAG)) == xbase::kOk &&
              m_entries->SetSort("ORDER") == xbase::kOk;
    if (!ok) {
        m_entries.reset();
        return false;
    }
    m_entries->Top();
    return true;
}

void CMusicDatabase::IndexCds()
{
    m_cdsByToc.clear();
    m_cdToc.clear();
    CBoundTable& cd = T(kCd);
    xbase::Tag* order = cd->SelectedTag();
    cd->SelectTag(nullptr);
    for (int at = cd->Top(); at == xbase::kOk; at = cd->Skip(1))
        CdTocChanged(cd.CurrentId(), std::string(), cd.Text(CD_CDID));
    cd->SelectTag(order);
}

void CMusicDatabase::Close()
{
    CDatabaseGuard guard;
    bool wasOpen = m_open;
    m_open = false;
    m_entries.reset();
    bool written = true;
    for (CBoundTable& table : m_tables)
        written = table.Close() == xbase::kOk && written;
    if (!written)
        WriteFailed();
    // Only a library that was open, and whose tables were all written, is
    // saved as the backup: a close after a failed open leaves it alone.
    if (wasOpen && written)
        BackupDatabase();
    m_fileNames.Clear();
    m_cdsByToc.clear();
    m_cdToc.clear();
    m_batch = false;
    m_batchDepth = 0;
    m_batchGuard.reset();
}
