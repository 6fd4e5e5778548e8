// The error-text table: which text of the string table each of the
// program's result codes shows, and the codes of the player's errors that
// are shown as the program's own.
#pragma once

#include <windows.h>

// The string id of the code's text, or 0 when the code has none.
UINT FindErrorStringId(HRESULT code);

// The program's code for one of the player's, or the code itself.
HRESULT TranslatePlayerErrorCode(HRESULT code);

// Every code with a text, for those who walk the table (the tests).
struct ErrorTextEntry
{
    HRESULT code;
    UINT stringId;
};
const ErrorTextEntry* GetErrorTextTable(size_t* count);
