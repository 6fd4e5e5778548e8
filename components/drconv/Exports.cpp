// The entry points of drconv.dll (sdk/DiscRelay.h) over the one library
// that init_dll opened.
#include "components/drconv/DiscRelayLibrary.h"
#include "sdk/DiscRelay.h"

#include "common/BoundedCopy.h"

#include <mutex>
#include <type_traits>

namespace {

std::mutex g_lock;
CDiscRelayLibrary g_library;

void Put(char* buffer, const std::string& text)
{
    CopyTextCut(buffer, kDiscRelayTextSize, text.c_str(), text.size());
}

} // namespace

int WINAPI init_dll(const char* sourceFolder, const char* /*sourceAgain*/,
                    const char* /*targetFolder*/)
{
    static_assert(std::is_same_v<decltype(&init_dll), init_dllFn>);
    std::lock_guard<std::mutex> hold(g_lock);
    if (!sourceFolder)
        return 1;
    return g_library.Open(sourceFolder) ? 0 : 1;
}

void WINAPI shutdown_dll()
{
    std::lock_guard<std::mutex> hold(g_lock);
    g_library.Close();
}

int WINAPI No_Titles()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_library.TitleCount();
}

int WINAPI Title_info(int title, char* artist, char* name, char* file)
{
    std::lock_guard<std::mutex> hold(g_lock);
    std::string artistText;
    std::string nameText;
    std::string fileText;
    const bool found = g_library.GetTitle(title, artistText, nameText, fileText);
    Put(artist, artistText);
    Put(name, nameText);
    Put(file, fileText);
    return found ? 0 : 1;
}

int WINAPI No_PlayLists()
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_library.PlaylistCount();
}

int WINAPI PlayList_info(int playlist, char* name)
{
    std::lock_guard<std::mutex> hold(g_lock);
    Put(name, g_library.PlaylistName(playlist));
    return g_library.PlaylistSize(playlist);
}

int WINAPI Title_index(int playlist, int position)
{
    std::lock_guard<std::mutex> hold(g_lock);
    return g_library.TitleAt(playlist, position);
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
