// The export: checks the command block and unpacks as it says.
#include "components/dunzip32/ArchiveUnpacker.h"
#include "sdk/Unzip.h"

#include <windows.h>

#include <exception>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr size_t kMaxPathText = 32767;

bool Widen(const char* text, std::wstring& wide)
{
    if (!text || !*text)
        return false;
    const size_t length = strnlen(text, kMaxPathText + 1);
    if (length > kMaxPathText)
        return false;
    const int count = MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), nullptr, 0);
    if (count <= 0)
        return false;
    wide.assign(static_cast<size_t>(count), L'\0');
    return MultiByteToWideChar(CP_ACP, 0, text, static_cast<int>(length), wide.data(), count) ==
           count;
}

bool FullFolder(const std::wstring& folder, std::wstring& full)
{
    std::vector<wchar_t> whole(kMaxPathText + 1);
    const DWORD length =
        GetFullPathNameW(folder.c_str(), static_cast<DWORD>(whole.size()), whole.data(), nullptr);
    if (length == 0 || length >= whole.size())
        return false;
    full.assign(whole.data(), length);
    if (full.back() != L'\\')
        full += L'\\';
    return true;
}

int Unzip(const UnzipCommand& command)
{
    UnpackOptions options;
    std::wstring destination;
    if (!Widen(command.zipPath.text, options.archive) ||
        !Widen(command.pattern.text, options.pattern) ||
        !Widen(command.destination.text, destination) ||
        !FullFolder(destination, options.destination))
        return kUnzipErrBadCommand;
    options.overwrite = command.overwrite != 0;
    options.keepFolders = command.keepFolders != 0;
    CArchiveUnpacker unpacker(std::move(options));
    return unpacker.Run();
}

} // namespace

extern "C" int WINAPI dunzip(UnzipCommand* command)
{
    static_assert(std::is_same_v<decltype(&dunzip), UnzipFunction>);
    if (!command || command->size != kUnzipCommandSize || command->version != kUnzipCommandVersion)
        return kUnzipErrBadCommand;
    try {
        return Unzip(*command);
    } catch (const std::exception&) {
        // Memory ran out; whatever was staged has been taken away again.
        return kUnzipErrWrite;
    }
}

BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void*)
{
    if (reason == DLL_PROCESS_ATTACH)
        DisableThreadLibraryCalls(instance);
    return TRUE;
}
