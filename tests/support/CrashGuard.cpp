/*
 * Watches exceptions through a vectored handler and turns the fatal ones into a stack report on
 * stderr and exit code 3. OnException filters by code first and then, for access violations only,
 * by the module in which the fault lies; whatever it lets pass goes on to the usual handlers. What
 * remains goes to Report, and the process ends there. InstallCrashGuard has to run before the code
 * that is to be watched.
 */
#include "tests/support/CrashGuard.h"

#include <windows.h>

#include <cstdio>

namespace testsupport {
namespace {

constexpr DWORD kStatusHeapCorruption = 0xC0000374;
constexpr DWORD kStatusStackBufferOverrun = 0xC0000409;
constexpr UINT kCrashExitCode = 3;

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

// Wine probes memory with handled access violations inside its own DLLs, so an
// access violation counts only where it happens in a module that is not the system's.
bool IsOurAddress(void* address)
{
    HMODULE module = nullptr;
    // The flag leaves the module's reference count alone, so there is nothing to release
    // afterwards.
    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCSTR>(address), &module))
        return false;
    char path[MAX_PATH] = {};
    char system[MAX_PATH] = {};
    GetModuleFileNameA(module, path, MAX_PATH);
    UINT length = GetSystemDirectoryA(system, MAX_PATH);
    // Letter case is ignored, as Windows paths may differ in it. If the system folder can't be
    // found, the module counts as ours, so the fault is reported rather than passed over.
    if (length == 0 || _strnicmp(path, system, length) != 0)
        return true;
    const char* name = strrchr(path, '\\');
    name = name ? name + 1 : path;
    // The C run-time is a system DLL, but a fault inside it is ours.
    return _stricmp(name, "msvcrt.dll") == 0 || _stricmp(name, "ucrtbase.dll") == 0;
}

void Report(const EXCEPTION_RECORD& record)
{
    // The trace is taken inside the handler, so the first frames are the guard's own.
    void* frames[32] = {};
    USHORT count = RtlCaptureStackBackTrace(0, 32, frames, nullptr);
    fprintf(stderr, "\nfatal exception 0x%08lx at %p\n",
            static_cast<unsigned long>(record.ExceptionCode), record.ExceptionAddress);
    for (USHORT i = 0; i < count; ++i) {
        HMODULE module = nullptr;
        char path[MAX_PATH] = "?";
        if (GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                                   GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                               static_cast<LPCSTR>(frames[i]), &module))
            GetModuleFileNameA(module, path, MAX_PATH);
        const char* name = strrchr(path, '\\');
        // Prints offsets from the module's base, which stay comparable between runs even if the
        // module is loaded elsewhere.
        fprintf(stderr, "  #%u %s+0x%llx\n", static_cast<unsigned>(i), name ? name + 1 : path,
                static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(frames[i]) -
                                                reinterpret_cast<UINT_PTR>(module)));
    }
    fflush(stderr);
}

LONG CALLBACK OnException(EXCEPTION_POINTERS* info)
{
    const EXCEPTION_RECORD& record = *info->ExceptionRecord;
    // C++ exceptions also come through here, and passing them on keeps throw and catch working.
    if (!IsFatalCode(record.ExceptionCode))
        return EXCEPTION_CONTINUE_SEARCH;
    if (record.ExceptionCode == EXCEPTION_ACCESS_VIOLATION &&
        !IsOurAddress(record.ExceptionAddress))
        return EXCEPTION_CONTINUE_SEARCH;
    Report(record);
    // Ends at once without running destructors or exit handlers, which could fault again on
    // damaged memory.
    TerminateProcess(GetCurrentProcess(), kCrashExitCode);
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

void InstallCrashGuard()
{
    // The 1 puts this handler first in the list. Vectored handlers run before the frame-based
    // ones, so a handler around a window procedure can't take the exception away.
    AddVectoredExceptionHandler(1, OnException);
    // Keeps system error boxes from holding up a run that nobody watches.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
}

} // namespace testsupport
