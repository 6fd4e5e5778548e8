// The texts of the "Update Now" button and the page's preferences.
#pragma once

inline constexpr char kUpdateNowText[] = "Update Now";
inline constexpr char kUpdatingText[] = "Updating...";
inline constexpr char kLoadingText[] = "Loading...";

inline constexpr char kPrefUpdateMusicPageOnStartup[] = "UpdateMusicPageOnStartup";
inline constexpr char kPrefLastUpdate[] = "LastUpdate";
