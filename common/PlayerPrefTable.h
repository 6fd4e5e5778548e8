// The 138 player preferences shared with the maker's media player and
// playback components: names, defaults and the store of each.
#pragma once

#include "common/PrefEntry.h"

inline constexpr int kPlayerPrefCount = 138;

// Store codes.
inline constexpr int kPlayerStore = 1;   // "Ostrane, Inc.", "VellPlayer", 1.0
inline constexpr int kMediaSdkStore = 2; // "Ostrane, Inc.", "VellMediaSDK", 1.0
inline constexpr int kCompanyStore = 3;  // the company's shared store

// Indexes that this program reads.
inline constexpr int kPrefBandwidth = 3;
inline constexpr int kPrefHurlErr = 59;
inline constexpr int kPrefHurlSites = 60;
inline constexpr int kPrefHurlHelp = 61;
inline constexpr int kPrefHurlErrInf = 63;
inline constexpr int kPrefLanguage = 68;
inline constexpr int kPrefLangID = 69;
inline constexpr int kPrefUserAddress = 74;

// kPlayerPrefCount entries.
const PrefEntry* GetPlayerPrefEntries();
// The store code of an entry; the player store for an index outside the table.
int GetPlayerPrefStore(int index);
