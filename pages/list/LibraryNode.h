// CLibraryNode: the music library as the pages see it, one node at a time.
// A node stands for a track, a playlist entry, a playlist, a playlist group,
// a grouping or grouping value, "All Tracks", "Playlists", "Master Library"
// or the invisible root. It is a row of a track list and an item of the
// library tree at once; each node produces its children on demand from the
// database, so nothing holds the library as a whole.
//
// UI thread only. An enumeration of one node's children works against the
// database's shared positions: finish one before starting another, and read
// nothing from the same tables between two of its steps.
#pragma once

#include "library/grouping/GroupingDef.h"

#include <windows.h>

#include <cstdint>
#include <memory>

class CMusicDatabase;

// Node kinds.
inline constexpr int NODE_TRACK = 1;
inline constexpr int NODE_ENTRY = 2;
inline constexpr int NODE_PLAYLIST = 3;
inline constexpr int NODE_GROUP = 4;
inline constexpr int NODE_GROUPING = 5; // a grouping, a grouping value or "All Tracks"
inline constexpr int NODE_PLAYLISTS = 6;
inline constexpr int NODE_LIBRARY = 7;
inline constexpr int NODE_ROOT = 8;

// List kinds: what a track list shows. They choose its columns, context menu,
// clipboard formats and cursor behaviour.
inline constexpr int LIST_NONE = 0;
inline constexpr int LIST_CD_TRACKS = 1;
inline constexpr int LIST_ENTRIES = 2;
inline constexpr int LIST_VALUE_TRACKS = 3;
inline constexpr int LIST_PLAYLISTS = 4;
inline constexpr int LIST_VALUES = 5;
inline constexpr int LIST_ALL_TRACKS = 6;

// Row flags, kept in the node by the track list.
inline constexpr DWORD ROW_CURSOR = 0x01;
inline constexpr DWORD ROW_SELECTED = 0x02;
inline constexpr DWORD ROW_FOCUS = 0x04;
inline constexpr DWORD ROW_DISABLED = 0x08;

// Pictures of the library image list that the nodes carry.
inline constexpr int kNodeImageNone = -1;
inline constexpr int kNodeImagePlaylist = 3;
inline constexpr int kNodeImageTrack = 4;
inline constexpr int kNodeImageEntry = 5;
inline constexpr int kNodeImagePlaylists = 6;
inline constexpr int kNodeImageLibrary = 7;
inline constexpr int kNodeImageGrouping = 11;
inline constexpr int kNodeImageAllTracks = 12;

inline constexpr int kNodeNameLength = 260;
inline constexpr int kNodeNoId = -1;
inline constexpr INT_PTR kNoViewHandle = -1;
// "TrackGrouping": bit i shows grouping i under "Master Library".
inline constexpr DWORD kDefaultGroupingMask = 7;
inline constexpr DWORD kGroupingMaskBits = 7;

extern const char kMasterLibraryName[]; // "Master Library"
extern const char kPlaylistsName[];     // "Playlists"
extern const char kAllTracksName[];     // "All Tracks"

// The 16-byte entry record of a playlist entry, in this order.
struct LibraryEntryKeys
{
    std::int32_t entry = -1;
    std::int32_t track = -1;
    std::int32_t playlist = -1;
    std::int32_t order = -1;
};

class CLibraryNode
{
public:
    CLibraryNode();
    CLibraryNode(const CLibraryNode&) = delete;
    CLibraryNode& operator=(const CLibraryNode&) = delete;
    ~CLibraryNode() = default;

    // Fills the node: the level is the parent's plus 1 when a parent is given,
    // else the level given; the name is cut to 260 characters (empty for null).
    // Returns this node.
    CLibraryNode* Init(int kind, int id, int image, const char* name, CLibraryNode* parent,
                       int level, bool detached, INT_PTR viewHandle);
    // A new node, filled as Init does.
    static std::unique_ptr<CLibraryNode> Make(int kind, int id, int image, const char* name,
                                              CLibraryNode* parent, int level,
                                              bool detached = false,
                                              INT_PTR viewHandle = kNoViewHandle);
    // Kind, id, image, name, level, keys, view handle, sub-id and row flags;
    // the copy has no parent and no next link and is detached. Totals and the
    // enumeration state are not copied.
    void CopyFrom(const CLibraryNode& node);
    std::unique_ptr<CLibraryNode> Copy() const;

    // An entry's track title read from the database; the name for every other kind.
    void GetDisplayName(char* buffer, int length) const;
    // Same kind, level, id and sub-id.
    bool IsSameNode(const CLibraryNode* other) const;
    // Deletes the node and every node reached through its next links.
    static void FreeChain(CLibraryNode* node);
    // A node that is not detached gives its parent pointer; a detached one a
    // new detached node for its parent (a playlist its group, a group its
    // parent group or "Playlists"), which the caller deletes. Null when there
    // is none.
    CLibraryNode* CreateParent() const;
    // Deletes a node that CreateParent handed out, when it was made for the call.
    static void ReleaseParent(CLibraryNode* parent);

    // The child after previous (the first for null), or null. The caller owns it.
    std::unique_ptr<CLibraryNode> NextChild(const CLibraryNode* previous);
    int GetListKind() const;
    bool HasChildren() const;
    bool IsAllTracks() const;

    int GetKind() const { return m_kind; }
    int GetLevel() const { return m_level; }
    int GetId() const { return m_id; }
    void SetId(int id) { m_id = id; }
    int GetSubId() const { return m_subId; }
    void SetSubId(int subId) { m_subId = subId; }
    int GetImage() const { return m_image; }
    void SetImage(int image) { m_image = image; }
    const char* GetName() const { return m_name; }
    void SetName(const char* name);

    std::int64_t GetTrackCount() const { return m_trackCount; }
    std::int64_t GetTotalLength() const { return m_totalLength; } // milliseconds
    std::int64_t GetTotalSize() const { return m_totalSize; }     // bytes
    void SetTotals(std::int64_t count, std::int64_t milliseconds, std::int64_t bytes);

    CLibraryNode* GetParent() const { return m_parent; }
    CLibraryNode* GetNext() const { return m_next; }
    void SetNext(CLibraryNode* next) { m_next = next; }
    DWORD GetRowFlags() const { return m_rowFlags; }
    void SetRowFlags(DWORD flags) { m_rowFlags = flags; }
    const LibraryEntryKeys& GetKeys() const { return m_keys; }
    void SetKeys(int entry, int track, int playlist, int order);
    INT_PTR GetViewHandle() const { return m_viewHandle; }
    void SetViewHandle(INT_PTR handle) { m_viewHandle = handle; }
    bool IsDetached() const { return m_detached; }
    bool IsRowFilled() const { return m_rowFilled; }
    void SetRowFilled(bool filled) { m_rowFilled = filled; }

    // The process-wide "TrackGrouping" mask that "Master Library" lists; only
    // bits 0 to 2 count.
    static void SetGroupingMask(DWORD mask);
    static DWORD GetGroupingMask();
    // The library the nodes read; null means the application's.
    static void SetDatabase(CMusicDatabase* database);
    static CMusicDatabase& Database();

private:
    std::unique_ptr<CLibraryNode> NextRootChild(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextLibraryChild(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextPlaylistsChild(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextGroupChild(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextEntry(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextGroupingChild(const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextSubgroup(int parentGroup, const CLibraryNode* previous);
    std::unique_ptr<CLibraryNode> NextPlaylistIn(int group, const CLibraryNode* previous,
                                                 bool seekPrevious);
    std::unique_ptr<CLibraryNode> MakePlaylistNode(int id);

    int m_kind = 0;
    int m_level = 0;
    int m_id = 0;
    int m_subId = -1;
    int m_image = kNodeImageNone;
    char m_name[kNodeNameLength + 1] = {};
    std::int64_t m_trackCount = 0;
    std::int64_t m_totalLength = 0;
    std::int64_t m_totalSize = 0;
    CLibraryNode* m_parent = nullptr;
    CLibraryNode* m_next = nullptr;
    DWORD m_rowFlags = 0;
    bool m_detached = false;
    LibraryEntryKeys m_keys;
    INT_PTR m_viewHandle = kNoViewHandle;
    bool m_ended = false;
    int m_continuation = -1;
    bool m_rowFilled = true;
};

// The names of the node and its ancestors below their grouping node,
// outermost first: a node at level n fills path[n - 2], its parent
// path[n - 3] and so on down to path[0]. Null does nothing.
void GetGroupingNodePath(const CLibraryNode* node, GroupingPath& path);
