// The naming templates that the Naming page builds from its drop-downs.
#pragma once

#include <windows.h>

#include <string>

inline constexpr int kFileNameParts = 4;
inline constexpr int kCdNameParts = 2;
// The choice that adds nothing: "None".
inline constexpr int kFileNameNone = 4;
inline constexpr int kCdNameNone = 3;

// choices: the drop-downs' selections in order (Album, Artist, Track Name,
// Track Number, None); parts are joined with " - ".
std::string FileNameTemplateFromChoices(const int (&choices)[kFileNameParts]);
// choices: Untitled, New CD, Today's Date, None.
std::string CdNameTemplateFromChoices(const int (&choices)[kCdNameParts]);

// The same from the Naming page's drop-downs.
void BuildFileNameTemplate(HWND page, std::string& text);
void BuildCdNameTemplate(HWND page, std::string& text);
