// Entry tables written with a two-digit ORDER get the six-digit one: orders
// past 99 would otherwise be stored as asterisks and read back as 0.
#include "library/db/MusicDatabase.h"

#include "kits/xbase/Status.h"

namespace {

constexpr int kOrderWidth = 6;
constexpr const char* kWideFile = "PLAYTRX_.DBF";
constexpr const char* kWideIndex = "PLAYTRX_.CDX";

int CopyEntries(xbase::Table& from, xbase::Table& to)
{
    const char* const names[] = {"ID", "TRACKID", "PLAYID", "ORDER"};
    to.LockAll();
    for (int at = from.Top(); at == xbase::kOk; at = from.Skip(1)) {
        to.AppendStart();
        for (const char* name : names)
            to.GetField(name)->AssignLong(from.GetField(name)->Long());
        if (to.Append() != xbase::kOk)
            return xbase::kErrWrite;
    }
    return to.Unlock();
}

} // namespace

// Runs while the tables are being opened. The old table is kept in a folder
// of its own, then replaced by renames; any failure leaves it in use as it is.
bool CMusicDatabase::WidenEntryOrder()
{
    CBoundTable& entries = T(kPlaytrax);
    xbase::Field* order = entries.Field(PLAYTRAX_ORDER);
    if (!order || order->Width() >= kOrderWidth)
        return true;
    std::string folder = Folder();
    const LibraryTableDefinition& definition = TableDefinition(kPlaytrax);
    entries.Close();
    bool ok = KeepCopy("narrow-order");
    DeleteFileA((folder + kWideFile).c_str());
    DeleteFileA((folder + kWideIndex).c_str());
    if (ok) {
        std::unique_ptr<xbase::Table> from, to;
        ok = xbase::Table::Open(folder + definition.file, {}, from) == xbase::kOk &&
             xbase::Table::Create(folder + kWideFile, definition.fields, definition.tags, to) ==
                 xbase::kOk &&
             CopyEntries(*from, *to) == xbase::kOk;
        if (from)
            from->Close();
        if (to)
            ok = to->Close() == xbase::kOk && ok;
    }
    if (ok)
        ok = MoveFileExA((folder + kWideFile).c_str(), (folder + definition.file).c_str(),
                         MOVEFILE_REPLACE_EXISTING) &&
             MoveFileExA((folder + kWideIndex).c_str(), (folder + "PLAYTRAX.CDX").c_str(),
                         MOVEFILE_REPLACE_EXISTING);
    DeleteFileA((folder + kWideFile).c_str());
    DeleteFileA((folder + kWideIndex).c_str());
    bool created = false;
    entries.OpenOrCreate(folder, kPlaytrax, created);
    return ok;
}
