#include "app/CrashGuard.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

constexpr DWORD kStatusHeapCorruption = 0xC0000374;
constexpr DWORD kStatusStackBufferOverrun = 0xC0000409;
constexpr UINT kCrashExitCode = 3;
constexpr USHORT kReportFrames = 32;

bool IsFatalCode(DWORD code)
{
    switch (code) {
    case EXCEPTION_ACCESS_VIOLATION:
    case EXCEPTION_ILLEGAL_INSTRUCTION:
    case EXCEPTION_PRIV_INSTRUCTION:
    case EXCEPTION_INT_DIVIDE_BY_ZERO:
    case EXCEPTION_STACK_OVERFLOW:
    case EXCEPTION_IN_PAGE_ERROR:
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED:
    case EXCEPTION_NONCONTINUABLE_EXCEPTION:
    case kStatusHeapCorruption:
    case kStatusStackBufferOverrun:
        return true;
    default:
        return false;
    }
}

HMODULE ModuleOf(const void* address)
{
    HMODULE module = nullptr;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       static_cast<LPCSTR>(address), &module);
    return module;
}

// The system probes memory with access violations that it handles itself,
// inside its own modules; only one elsewhere (or in the C run-time) is ours.
bool IsOurAddress(const void* address)
{
    HMODULE module = ModuleOf(address);
    if (!module)
        return false;
    char path[MAX_PATH] = {};
    char system[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    const UINT length = GetSystemDirectoryA(system, MAX_PATH);
    if (length == 0 || _strnicmp(path, system, length) != 0)
        return true;
    const char* name = std::strrchr(path, '\\');
    name = name ? name + 1 : path;
    return _stricmp(name, "msvcrt.dll") == 0 || _stricmp(name, "ucrtbase.dll") == 0;
}

void Report(const EXCEPTION_RECORD& record)
{
    void* frames[kReportFrames] = {};
    const USHORT count = RtlCaptureStackBackTrace(0, kReportFrames, frames, nullptr);
    std::fprintf(stderr, "\nfatal exception 0x%08lx at %p\n",
                 static_cast<unsigned long>(record.ExceptionCode), record.ExceptionAddress);
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = ModuleOf(frames[i]);
        char path[MAX_PATH] = "?";
        if (module)
            GetModuleFileNameA(module, path, MAX_PATH);
        const char* name = std::strrchr(path, '\\');
        std::fprintf(stderr, "  #%u %s+0x%llx\n", static_cast<unsigned>(i), name ? name + 1 : path,
                     static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(frames[i]) -
                                                     reinterpret_cast<UINT_PTR>(module)));
    }
    std::fflush(stderr);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    if (!IsFatalCode(record.ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
        !IsOurAddress(record.ExceptionAddress))
        return EXCEPTION_CONTINUE_SEARCH;
    Report(record);
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void InstallCrashGuard()
{
    AddVectoredExceptionHandler(1, OnException);
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}
