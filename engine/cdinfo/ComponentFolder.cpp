/*
 * Keeps one process-wide folder string under a mutex; the empty string stands for the program's
 * folder, looked up on each read, so setting an empty folder brings that default back.
 */
#include "engine/cdinfo/ComponentFolder.h"

#include "common/DllLoad.h"

#include <mutex>

namespace {

std::mutex g_folderLock;
std::string g_folder; // empty: the program's folder

} // namespace

std::string GetComponentFolder()
{
    std::lock_guard<std::mutex> hold(g_folderLock);
    return g_folder.empty() ? GetProgramFolder() : g_folder;
}

void SetComponentFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(g_folderLock);
    g_folder = folder;
    if (!g_folder.empty() && g_folder.back() != '\\')
        g_folder += '\\';
}
