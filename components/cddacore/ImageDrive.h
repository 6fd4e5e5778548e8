// A cue/bin image as a drive. Its tray opens and closes; closing it reads the
// sheet again, so a changed or mended image is seen as a new disc. A sheet
// that cannot be read whole is a drive without a disc.
#pragma once

#include "components/cddacore/CueSheet.h"
#include "components/cddacore/Drive.h"
#include "components/cddacore/Settings.h"
#include "kits/toolkit/UniqueHandle.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace cdda {

class CImageDrive final : public IDrive
{
public:
    CImageDrive(const ImageDriveSetting& setting, char letter, int number);

    std::string GetName() const override { return m_name; }
    char GetLetter() const override { return m_letter; }
    LONG Open() override;
    void Close() override;
    LONG CheckReady() override;
    LONG ReadLayout(DiscLayout& layout) override;
    LONG ReadFrames(LONG start, LONG count, BYTE* buffer) override;
    LONG MoveTray(bool load) override;
    LONG LockTray(bool lock) override;

    // Why the last load found no disc, for tests and logs.
    std::string GetLoadError() const;

private:
    bool LoadLocked();
    void UnloadLocked();
    // Sectors outside the disc read as silence when lenient, else fail.
    LONG FillSectors(LONG start, LONG count, BYTE* buffer, bool lenient);
    LONG FillFromExtent(const ImageExtent& extent, LONG sector, LONG count, BYTE* buffer);
    int NextJitter();
    // Milliseconds to wait so that reads keep to the drive's speed.
    DWORD PaceLocked(LONG frames);

    ImageDriveSetting m_setting;
    char m_letter;
    std::string m_name;

    mutable std::mutex m_lock; // guards everything below
    bool m_trayOpen = false;
    bool m_locked = false;
    bool m_loaded = false;
    std::string m_loadError;
    DiscImage m_image;
    std::vector<UniqueKernelHandle> m_files;
    uint32_t m_random;
    DWORD m_paceStart = 0;
    int64_t m_paceFrames = 0;
};

} // namespace cdda
