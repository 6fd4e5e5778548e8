// One use of the component: its drives, the selected one, and what is being
// played or copied from it. Every entry point of the DLL is one call here.
#pragma once

#include "components/cddacore/CdromIoctl.h"
#include "components/cddacore/BurstCopy.h"
#include "components/cddacore/Drive.h"
#include "components/cddacore/Player.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace cdda {

class CContext
{
public:
    // Real drives found through ioctl (none when it is null), then the image
    // drives of the ini file.
    CContext(std::shared_ptr<ICdromIoctl> ioctl, const std::string& iniPath);
    // For tests: exactly these drives.
    explicit CContext(std::vector<std::shared_ptr<IDrive>> drives);
    ~CContext();

    LONG GetDeviceCount() const;
    LONG GetDeviceName(LONG index, char* name, LONG length) const;
    LONG GetDriveLetter(LONG index, char* letter) const;
    LONG SelectDevice(LONG index);
    LONG SetDeviceType(LONG type);

    LONG OpenDevice(bool forReading);
    LONG CloseDevice();
    LONG GetReady();
    LONG GetStatus();
    LONG ReadToc(CddaToc* toc);
    LONG LockMedia(bool lock);
    LONG LoadMedia(bool load);

    CddaMsf GetPosition();
    LONG Play(CddaMsf start, CddaMsf length);
    LONG StopPlay();
    LONG PausePlay();
    LONG ResumePlay();
    LONG Seek(CddaMsf position);
    LONG Mute(bool mute);
    LONG GetCurrentTrack();

    LONG ReadAudio(void* buffer, LONG start, LONG count);
    LONG InitCopy(bool sync, LONG framesPerBlock, LONG start, LONG count);
    LONG ReadCopy(bool sync, void* buffer);
    LONG DoneCopy(bool sync);

private:
    std::shared_ptr<IDrive> OpenDrive(); // the selected drive when it is open
    LONG RefreshLayout();

    mutable std::recursive_mutex m_lock;
    std::vector<std::shared_ptr<IDrive>> m_drives;
    LONG m_selected = 0;
    LONG m_deviceType = 0;
    bool m_open = false;
    DiscLayout m_layout;
    bool m_haveLayout = false;
    CPlayer m_player;
    // Shared with a read in progress, which holds no lock while it reads.
    std::shared_ptr<CBurstCopy> m_burst;
    std::shared_ptr<CSyncCopy> m_sync;
};

} // namespace cdda
