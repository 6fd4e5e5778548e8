// The contract of drconv.dll, which lists a DiscRelay library (its titles and
// its playlists) for the import. Both the component and the library include it.
//
// Every entry point is __stdcall and exported undecorated under the name
// below; the library binds them by name at run time. Titles and playlists
// are counted from 0. Text outputs are caller buffers of kDiscRelayTextSize
// bytes, always terminated.
#pragma once

#include <windows.h>

inline constexpr char kDiscRelayDllName[] = "drconv.dll";
inline constexpr int kDiscRelayTextSize = MAX_PATH;

extern "C" {

// Opens the library found in (or below) sourceFolder. The second folder is
// the first again; targetFolder is where converted files would go. 0 when a
// library was found and read.
int WINAPI init_dll(const char* sourceFolder, const char* sourceAgain, const char* targetFolder);
// Forgets the library again.
void WINAPI shutdown_dll();
// The number of titles.
int WINAPI No_Titles();
// A title's artist, its title and the full path of its audio file. 0 when
// the title exists; the outputs are then filled, else they are empty.
int WINAPI Title_info(int title, char* artist, char* name, char* file);
// The number of playlists.
int WINAPI No_PlayLists();
// A playlist's name; answers the number of titles in it (0 for none).
int WINAPI PlayList_info(int playlist, char* name);
// The title at a position of a playlist, -1 for none.
int WINAPI Title_index(int playlist, int position);

} // extern "C"

using init_dllFn = decltype(&init_dll);
using shutdown_dllFn = decltype(&shutdown_dll);
using No_TitlesFn = decltype(&No_Titles);
using Title_infoFn = decltype(&Title_info);
using No_PlayListsFn = decltype(&No_PlayLists);
using PlayList_infoFn = decltype(&PlayList_info);
using Title_indexFn = decltype(&Title_index);
