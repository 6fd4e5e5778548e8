// Result codes shared by the common library and everything built on it.
#pragma once

#include <windows.h>

// An object that is not ready for the call, or a CBuffer that is shared and
// therefore may not change.
inline constexpr HRESULT kErrNotReady = static_cast<HRESULT>(0x80040009L);

// A file cannot be created, opened or deleted.
inline constexpr HRESULT kErrFileCannotOpen = static_cast<HRESULT>(0x80040008L);

// A file operation failed, or the file is not open.
inline constexpr HRESULT kErrFileFailed = static_cast<HRESULT>(0x80040081L);

// The base of results that carry a Win32 error code in their low word.
inline constexpr HRESULT kErrWin32Base = static_cast<HRESULT>(0x80070000L);

// A Win32 error code (a registry call's result, GetLastError) as a result:
// success stays 0, anything else becomes kErrWin32Base plus the code.
inline constexpr HRESULT Win32ErrorResult(DWORD error)
{
    return error == ERROR_SUCCESS
               ? S_OK
               : static_cast<HRESULT>(static_cast<DWORD>(kErrWin32Base) | (error & 0xFFFFu));
}

// The calling thread's last Win32 error as a result; never success, so a
// caller that saw a call fail always reports a failure.
inline HRESULT LastErrorResult()
{
    const DWORD error = GetLastError();
    return error == ERROR_SUCCESS ? E_FAIL : Win32ErrorResult(error);
}
