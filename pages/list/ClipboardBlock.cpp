/*
 * Packs ids, playlist entries and file paths into global memory blocks, and unpacks the first two
 * again. The builders fill a zeroed, locked block from Allocate, unlock it and hand it to the
 * caller, who then owns it; null means no block. The readers lock through CGlobalLock and let
 * CountRecords check the count against the block's size before they touch a record.
 */
#include "pages/list/ClipboardBlock.h"

#include <shlobj.h>

#include <cstdint>
#include <cstring>

namespace {

constexpr UINT kBlockFlags = GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT;
constexpr size_t kWord = 4;
constexpr size_t kEntryRecord = 4 * kWord;
// Each path of a file list takes this much room, whatever its length.
constexpr size_t kFileDropSlot = MAX_PATH;

// Writes the lowest byte first whatever the machine's own order, and at needs no alignment. 258
// becomes 02 01 00 00.
void PutWord(unsigned char* at, std::int32_t value)
{
    const auto bits = static_cast<std::uint32_t>(value);
    for (size_t byte = 0; byte < kWord; ++byte)
        at[byte] = static_cast<unsigned char>(bits >> (8 * byte));
}

std::int32_t GetWord(const unsigned char* at)
{
    std::uint32_t bits = 0;
    for (size_t byte = 0; byte < kWord; ++byte)
        bits |= static_cast<std::uint32_t>(at[byte]) << (8 * byte);
    return static_cast<std::int32_t>(bits);
}

// On success the block comes back locked, so each caller must unlock it once filled. A failed lock
// frees the block, so a null result leaves nothing to clean up.
HGLOBAL Allocate(size_t size, unsigned char** bytes)
{
    HGLOBAL block = GlobalAlloc(kBlockFlags, size);
    if (!block)
        return nullptr;
    *bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (!*bytes) {
        GlobalFree(block);
        return nullptr;
    }
    return block;
}

// The number of records the block's count claims, when its size holds them all.
bool CountRecords(const CGlobalLock& lock, size_t record, size_t* count)
{
    if (!lock.Bytes() || lock.Size() < kWord)
        return false;
    const std::int32_t claimed = GetWord(lock.Bytes());
    if (claimed < 0)
        return false;
    const size_t wanted = static_cast<size_t>(claimed);
    // Dividing the room instead of multiplying the count keeps a huge claim from overflowing. With
    // 16-byte records, a 36-byte block has room for (36 - 4) / 16 = 2, so a claim of 3 fails.
    // Spare bytes at the end are accepted, since GlobalSize may report more than was asked for.
    if (wanted > (lock.Size() - kWord) / record)
        return false;
    *count = wanted;
    return true;
}

} // namespace

// The size stays 0 unless the lock succeeds, and a null Bytes() covers both a null handle and a
// failed lock. The handle is not owned and must outlive this object.
CGlobalLock::CGlobalLock(HGLOBAL block) : m_block(block)
{
    if (!block)
        return;
    m_bytes = static_cast<unsigned char*>(GlobalLock(block));
    if (m_bytes)
        m_size = GlobalSize(block);
}

CGlobalLock::~CGlobalLock()
{
    if (m_bytes)
        GlobalUnlock(m_block);
}

HGLOBAL CopyBlock(HGLOBAL block)
{
    CGlobalLock source(block);
    if (!source.Bytes())
        return nullptr;
    unsigned char* bytes = nullptr;
    HGLOBAL copy = Allocate(source.Size(), &bytes);
    if (!copy)
        return nullptr;
    std::memcpy(bytes, source.Bytes(), source.Size());
    GlobalUnlock(copy);
    return copy;
}

HGLOBAL BuildIdBlock(int count, const int* ids)
{
    // A count of 0 is valid and gives a block with just the count; ids may then be null, as data()
    // of an empty vector may be.
    if (count < 0 || (count > 0 && !ids))
        return nullptr;
    unsigned char* bytes = nullptr;
    HGLOBAL block = Allocate(kWord + kWord * static_cast<size_t>(count), &bytes);
    if (!block)
        return nullptr;
    PutWord(bytes, count);
    for (int at = 0; at < count; ++at)
        PutWord(bytes + kWord + kWord * static_cast<size_t>(at), ids[at]);
    GlobalUnlock(block);
    return block;
}

HGLOBAL BuildIdBlock(const std::vector<int>& ids)
{
    return BuildIdBlock(static_cast<int>(ids.size()), ids.data());
}

HGLOBAL BuildEntryBlock(const std::vector<LibraryEntryKeys>& entries)
{
    unsigned char* bytes = nullptr;
    HGLOBAL block = Allocate(kWord + kEntryRecord * entries.size(), &bytes);
    if (!block)
        return nullptr;
    PutWord(bytes, static_cast<std::int32_t>(entries.size()));
    unsigned char* at = bytes + kWord;
    // ReadEntryBlock takes the keys back from the same offsets, 0, 4, 8 and 12, so both must
    // change together.
    for (const LibraryEntryKeys& keys : entries) {
        PutWord(at, keys.entry);
        PutWord(at + kWord, keys.track);
        PutWord(at + 2 * kWord, keys.playlist);
        PutWord(at + 3 * kWord, keys.order);
        at += kEntryRecord;
    }
    GlobalUnlock(block);
    return block;
}

HGLOBAL BuildFileDropBlock(const std::vector<std::string>& paths)
{
    // The extra byte is never written, so it keeps its zero from GMEM_ZEROINIT and ends the list
    // behind the last path's own NUL.
    const size_t size = sizeof(DROPFILES) + kFileDropSlot * paths.size() + 1;
    unsigned char* bytes = nullptr;
    HGLOBAL block = Allocate(size, &bytes);
    if (!block)
        return nullptr;
    auto* header = reinterpret_cast<DROPFILES*>(bytes);
    header->pFiles = sizeof(DROPFILES);
    header->fWide = FALSE;
    char* names = reinterpret_cast<char*>(bytes + sizeof(DROPFILES));
    const char* end = reinterpret_cast<const char*>(bytes + size - 1);
    // Paths are packed back to back and a skipped one leaves no gap; an empty one would end the
    // list early.
    for (const std::string& path : paths) {
        // A path too long for its slot is left out rather than cut.
        if (path.empty() || path.size() + 1 > static_cast<size_t>(end - names))
            continue;
        std::memcpy(names, path.c_str(), path.size() + 1);
        names += path.size() + 1;
    }
    GlobalUnlock(block);
    return block;
}

bool ReadIdBlock(HGLOBAL block, std::vector<int>& ids)
{
    // Cleared first, so a refused block leaves an empty list and not the caller's old ids.
    ids.clear();
    CGlobalLock lock(block);
    size_t count = 0;
    if (!CountRecords(lock, kWord, &count))
        return false;
    ids.reserve(count);
    for (size_t at = 0; at < count; ++at)
        ids.push_back(GetWord(lock.Bytes() + kWord + kWord * at));
    return true;
}

bool ReadEntryBlock(HGLOBAL block, std::vector<LibraryEntryKeys>& entries)
{
    entries.clear();
    CGlobalLock lock(block);
    size_t count = 0;
    if (!CountRecords(lock, kEntryRecord, &count))
        return false;
    entries.reserve(count);
    for (size_t at = 0; at < count; ++at) {
        const unsigned char* record = lock.Bytes() + kWord + kEntryRecord * at;
        LibraryEntryKeys keys;
        keys.entry = GetWord(record);
        keys.track = GetWord(record + kWord);
        keys.playlist = GetWord(record + 2 * kWord);
        keys.order = GetWord(record + 3 * kWord);
        entries.push_back(keys);
    }
    return true;
}
