// The seven library tables: their files, fields and orders, and the names
// by which the database binds the field-index and tag-index constants.
#pragma once

#include "kits/xbase/Schema.h"

#include <vector>

enum LibraryTable {
    kTracks = 0,
    kPlaylist,
    kPlaygrps,
    kPlaytrax,
    kCd,
    kCdtrax,
    kTrakinfo,
    kTableCount,
};

struct LibraryTableDefinition
{
    const char* file; // "TRACKS.DBF"
    xbase::FieldList fields;
    xbase::TagList tags;
    // Field names in the order of the field-index constants; null where a
    // constant names no field.
    std::vector<const char*> boundFields;
    // Tag names in the order of the tag-index constants.
    std::vector<const char*> boundTags;
    bool hasMemo;
};

const LibraryTableDefinition& TableDefinition(LibraryTable table);

// Tables are opened and created in this order.
extern const LibraryTable kOpenOrder[kTableCount];

// The 16 table files, in the order they are backed up.
extern const char* const kTableFiles[16];
inline constexpr const char* kVersionFile = "version";
