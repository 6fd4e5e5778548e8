// The blocks of the program's clipboard formats: a 32-bit count, then per
// item its id (tracks, playlists, the group) or the four keys of a playlist
// entry, little-endian, in movable shareable global memory. Blocks that come
// from outside (the clipboard, another program's drag) are read only as far
// as their size holds whole items.
#pragma once

#include "pages/list/LibraryNode.h"

#include "kits/toolkit/UniqueHandle.h"

#include <windows.h>

#include <string>
#include <vector>

namespace handle_traits {

struct GlobalMemory
{
    using pointer = HGLOBAL;
    static constexpr HGLOBAL Invalid() { return nullptr; }
    static void Close(HGLOBAL handle) { GlobalFree(handle); }
};

} // namespace handle_traits

using UniqueGlobal = UniqueHandle<handle_traits::GlobalMemory>;

// A view of a locked block; unlocks at the end of its scope.
class CGlobalLock
{
public:
    explicit CGlobalLock(HGLOBAL block);
    ~CGlobalLock();
    CGlobalLock(const CGlobalLock&) = delete;
    CGlobalLock& operator=(const CGlobalLock&) = delete;
    unsigned char* Bytes() const { return m_bytes; }
    size_t Size() const { return m_size; }

private:
    HGLOBAL m_block;
    unsigned char* m_bytes = nullptr;
    size_t m_size = 0;
};

// A copy of a block, or null.
HGLOBAL CopyBlock(HGLOBAL block);

// A count and the ids; null when the memory cannot be had.
HGLOBAL BuildIdBlock(int count, const int* ids);
HGLOBAL BuildIdBlock(const std::vector<int>& ids);
HGLOBAL BuildEntryBlock(const std::vector<LibraryEntryKeys>& entries);
// The shell's file list (DROPFILES, ANSI names, double NUL at the end).
HGLOBAL BuildFileDropBlock(const std::vector<std::string>& paths);

// The ids of a block, as many as its count claims and its size holds;
// false for a block too short for its count or with a negative count.
bool ReadIdBlock(HGLOBAL block, std::vector<int>& ids);
bool ReadEntryBlock(HGLOBAL block, std::vector<LibraryEntryKeys>& entries);
