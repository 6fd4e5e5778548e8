// A real CD-ROM drive, through the Windows CD-ROM control requests.
#pragma once

#include "components/cddacore/CdromIoctl.h"
#include "components/cddacore/Drive.h"

#include <memory>
#include <mutex>
#include <vector>

namespace cdda {

class CIoctlDrive final : public IDrive
{
public:
    CIoctlDrive(std::shared_ptr<ICdromIoctl> ioctl, char letter);
    ~CIoctlDrive() override;

    std::string GetName() const override;
    char GetLetter() const override { return m_letter; }
    LONG Open() override;
    void Close() override;
    LONG CheckReady() override;
    LONG ReadLayout(DiscLayout& layout) override;
    LONG ReadFrames(LONG start, LONG count, BYTE* buffer) override;
    LONG MoveTray(bool load) override;
    LONG LockTray(bool lock) override;

    // Frames per raw-read request: the drivers take at most 64 KiB at once.
    static constexpr LONG kFramesPerRequest = 26;

private:
    bool Control(DWORD code, const void* in, DWORD inBytes, void* out, DWORD outBytes,
                 DWORD* returned = nullptr);
    std::string QueryName();

    std::shared_ptr<ICdromIoctl> m_ioctl;
    char m_letter;
    mutable std::mutex m_lock;
    HANDLE m_device = INVALID_HANDLE_VALUE;
    mutable std::string m_name;
};

// The letters of the machine's CD-ROM drives, in order.
std::vector<char> FindCdromLetters(ICdromIoctl& ioctl);

// Parses a CDROM_TOC reply (as IOCTL_CDROM_READ_TOC fills it) into a layout.
// False when the reply is too short or its tracks make no sense.
bool ParseTocReply(const BYTE* reply, DWORD bytes, DiscLayout& layout);

// Parses a STORAGE_DEVICE_DESCRIPTOR reply into "vendor product revision".
std::string ParseDeviceName(const BYTE* reply, DWORD bytes);

} // namespace cdda
