// The built-in groupings of the library tree (Artist, Album, Genre) and the
// queries over TRACKS that list their values and walk their tracks.
#pragma once

#include <cstdint>

class CMusicDatabase;

inline constexpr int kGroupingLevels = 4;
inline constexpr int kGroupingNameLength = 260;
inline constexpr int kGroupingCount = 3;

struct CGroupingDef
{
    const char* title;
    int levelCount;
    char levelNames[kGroupingLevels][kGroupingNameLength];
    int trackFields[kGroupingLevels]; // TRACKS field-index constants
    int trackOrder;                   // a TRACKS tag-index constant
    int cdFields[kGroupingLevels];    // the CD-table counterpart; never selected
    int cdOrder;
    int images[kGroupingLevels];
};

// Null for an index outside 0 to 2.
const CGroupingDef* GetGroupingDef(int grouping);

// A node path: the value of each level, outermost first.
using GroupingPath = char[kGroupingLevels][kGroupingNameLength];

bool FirstGroupingItem(CMusicDatabase& database, int* id, bool selectOrder, int grouping);
bool NextGroupingItem(CMusicDatabase& database, int* id);
void GetGroupingValue(CMusicDatabase& database, int id, int level, int grouping, char* text,
                      int size);
bool MatchesGroupingPath(CMusicDatabase& database, int id, int grouping, int highestLevel,
                         int levelCount, const GroupingPath& path, std::int64_t* bytes,
                         std::int64_t* milliseconds, std::int64_t* count);
void GetGroupingName(int grouping, char* text, int size);
// Puts TRACKS back into ID order.
void ResetGroupingOrder(CMusicDatabase& database);
