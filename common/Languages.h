// Language tags for Windows language ids, as the service URLs send them.
#pragma once

#include <windows.h>

// Index of the first entry with exactly that id, or -1.
int FindLanguageIndex(WORD languageId);
// As FindLanguageIndex; an id with a sublanguage that is not listed falls back
// to the entry of its primary language.
int FindLanguageIndexWithFallback(WORD languageId);
// The tag, or null for an index outside the table.
const char* GetLanguageName(int index);
int GetLanguageCount();
