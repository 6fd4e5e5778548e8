#include "components/cddacore/CdromIoctl.h"

namespace cdda {
namespace {

class CSystemCdromIoctl final : public ICdromIoctl
{
public:
    HANDLE OpenDevice(const char* path) override
    {
        // Read access suffices for every request used, and does not need an administrator.
        return CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                           OPEN_EXISTING, 0, nullptr);
    }
    void CloseDevice(HANDLE device) override { CloseHandle(device); }
    bool Control(HANDLE device, DWORD code, const void* in, DWORD inBytes, void* out,
                 DWORD outBytes, DWORD* returned) override
    {
        return DeviceIoControl(device, code, const_cast<void*>(in), inBytes, out, outBytes,
                               returned, nullptr) != FALSE;
    }
    UINT DriveType(char letter) override
    {
        const char root[] = {letter, ':', '\\', 0};
        return GetDriveTypeA(root);
    }
};

} // namespace

std::shared_ptr<ICdromIoctl> SystemCdromIoctl()
{
    static const std::shared_ptr<ICdromIoctl> system = std::make_shared<CSystemCdromIoctl>();
    return system;
}

} // namespace cdda
