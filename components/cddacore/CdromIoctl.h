// The one seam between the real-drive code and the system: opening a drive's
// device and sending it control requests. Tests put a fake in its place.
#pragma once

#include <windows.h>

#include <memory>

namespace cdda {

class ICdromIoctl
{
public:
    virtual ~ICdromIoctl() = default;
    // INVALID_HANDLE_VALUE on failure. path is "\\.\X:".
    virtual HANDLE OpenDevice(const char* path) = 0;
    virtual void CloseDevice(HANDLE device) = 0;
    // DeviceIoControl: true on success, with the bytes returned.
    virtual bool Control(HANDLE device, DWORD code, const void* in, DWORD inBytes, void* out,
                         DWORD outBytes, DWORD* returned) = 0;
    // GetDriveTypeA of "X:\".
    virtual UINT DriveType(char letter) = 0;
};

// The system's own calls.
std::shared_ptr<ICdromIoctl> SystemCdromIoctl();

} // namespace cdda
