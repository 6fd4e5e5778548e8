// One named preference of a table, addressed by its index.
#pragma once

struct PrefEntry
{
    const char* name;
    const char* defaultText; // null: the preference has no default
};

// The result of a read whose key or value is missing.
inline constexpr long kPrefMissing = -1;
