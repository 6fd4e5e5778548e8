// The program's user-interface texts, read through the resource-string DLL.
// Any thread may call these; a missing DLL leaves every text empty.
#pragma once

#include <windows.h>

// Loads the resource-string DLL from the shared "DT_Common" folder, else from
// the program's folder, and creates its manager. Tries again on the next
// call while it fails.
void InitResourceManager();
// Registers a module's string table under the module id.
void RegisterResourceModule(HINSTANCE module, WORD moduleId);
// The tag that MakeResourceId puts in the high word of a plain id.
void SetResourceModuleTag(WORD tag);
// 0xFFFF in the high word: the low word alone; any other non-zero high word:
// unchanged; a plain id: the module tag (0 while none is set) in the high word.
UINT MakeResourceId(UINT id);
// The text into the buffer of length characters; 0 when there is none.
int LoadResString(UINT id, char* buffer, int length);
