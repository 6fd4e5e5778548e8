/*
 * Checks the drive that talks to Windows through ICdromIoctl, with a scripted fake in place of the
 * system, so no CD-ROM drive is needed. A test sets the fake's reply and flags, calls the drive,
 * then looks at the control codes, input bytes and buffer sizes the fake recorded. Test and drive
 * share the fake through a shared_ptr, which lets the test change the answers between two calls.
 * Replies for the table of contents are built as raw bytes and go either through the fake or
 * straight to the parser.
 */
#include "components/cddacore/IoctlDrive.h"
#include "components/cddacore/Msf.h"

#include <gtest/gtest.h>

#include <winioctl.h>
#include <ntddcdrm.h>
#include <ntddstor.h>

#include <cstring>
#include <vector>

namespace {

using cdda::CIoctlDrive;

// The system's side of the seam: records every request and answers from a script.
class CFakeIoctl final : public cdda::ICdromIoctl
{
public:
    // The input is copied because the caller's buffer need not outlive the call; of the output
    // only the size is kept.
    struct Request
    {
        DWORD code;
        std::vector<BYTE> in;
        DWORD outBytes;
    };

    HANDLE OpenDevice(const char* path) override
    {
        opened.push_back(path);
        // 42 is a mere marker that never reaches the system. Control expects it back, which proves
        // that the drive passes on the handle it was given.
        return canOpen ? reinterpret_cast<HANDLE>(static_cast<INT_PTR>(42)) : INVALID_HANDLE_VALUE;
    }
    void CloseDevice(HANDLE) override { ++closed; }
    // Raw reads are answered from the request itself and ignore reply and answer. Any other code
    // gets the scripted reply, cut to the caller's buffer, and answer as its result; with an empty
    // reply the output stays untouched.
    bool Control(HANDLE device, DWORD code, const void* in, DWORD inBytes, void* out,
                 DWORD outBytes, DWORD* returned) override
    {
        EXPECT_EQ(device, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(42)));
        const BYTE* bytes = static_cast<const BYTE*>(in);
        requests.push_back({code, std::vector<BYTE>(bytes, bytes + (in ? inBytes : 0)), outBytes});
        *returned = 0;
        if (code == IOCTL_CDROM_RAW_READ) {
            RAW_READ_INFO info{};
            std::memcpy(&info, in, sizeof info);
            // A short read gives 4 bytes less than asked and still reports success, so only the
            // returned count tells of it.
            const DWORD give = shortRead ? outBytes - 4 : info.SectorCount * 2352;
            // Fills the whole request with the low byte of its first sector number, so a byte in
            // the caller's buffer tells which request brought it.
            std::memset(out, static_cast<int>(info.DiskOffset.QuadPart / 2048), give);
            *returned = give;
            return true;
        }
        if (!reply.empty()) {
            const DWORD give = std::min<DWORD>(outBytes, static_cast<DWORD>(reply.size()));
            std::memcpy(out, reply.data(), give);
            *returned = give;
        }
        return answer;
    }
    UINT DriveType(char letter) override
    {
        return letter == 'E' || letter == 'G' ? DRIVE_CDROM : DRIVE_FIXED;
    }

    bool canOpen = true;
    bool answer = true;
    bool shortRead = false;
    std::vector<BYTE> reply;
    std::vector<std::string> opened;
    std::vector<Request> requests;
    int closed = 0;
};

// The frame number must already include the 150 frames of lead-in. 1150 becomes 0 minutes, 15
// seconds and 25 frames.
void SetMsf(TRACK_DATA& track, int frame)
{
    track.Address[1] = static_cast<UCHAR>(frame / 4500);
    track.Address[2] = static_cast<UCHAR>(frame / 75 % 60);
    track.Address[3] = static_cast<UCHAR>(frame % 75);
}

// Tracks start 1000 frames apart and the last is 500 longer. Pass 0 as dataTrack for a disc of
// audio alone, since track numbers begin at 1.
std::vector<BYTE> TocReply(int tracks, int dataTrack)
{
    CDROM_TOC toc{};
    toc.FirstTrack = 1;
    toc.LastTrack = static_cast<UCHAR>(tracks);
    // One entry more than there are tracks, for the lead-out. Three tracks make 4 + 4 * 8 = 36
    // bytes.
    const size_t bytes = offsetof(CDROM_TOC, TrackData) + (tracks + 1) * sizeof(TRACK_DATA);
    // The length is stored high byte first and leaves out its own two bytes: 34 for a reply of 36.
    toc.Length[0] = static_cast<UCHAR>((bytes - 2) >> 8);
    toc.Length[1] = static_cast<UCHAR>(bytes - 2);
    for (int i = 0; i < tracks; ++i) {
        toc.TrackData[i].TrackNumber = static_cast<UCHAR>(i + 1);
        // 0x4 marks a data track, 0x2 an audio track that may be copied.
        toc.TrackData[i].Control = i + 1 == dataTrack ? 0x4 : 0x2;
        SetMsf(toc.TrackData[i], 150 + 1000 * i);
    }
    // 0xAA is the track number that the CD standard gives the lead-out.
    toc.TrackData[tracks].TrackNumber = 0xAA;
    SetMsf(toc.TrackData[tracks], 150 + 1000 * tracks + 500);
    const BYTE* raw = reinterpret_cast<const BYTE*>(&toc);
    return std::vector<BYTE>(raw, raw + bytes);
}

TEST(IoctlDrive, FindsTheMachinesCdromDrives)
{
    CFakeIoctl ioctl;
    EXPECT_EQ(cdda::FindCdromLetters(ioctl), (std::vector<char>{'E', 'G'}));
}

TEST(IoctlDrive, ReadsTheTableOfContentsOfTheDisc)
{
    auto ioctl = std::make_shared<CFakeIoctl>();
    ioctl->reply = TocReply(3, 3);
    CIoctlDrive drive(ioctl, 'E');
    ASSERT_EQ(drive.Open(), kCddaOk);
    EXPECT_EQ(ioctl->opened.back(), "\\\\.\\E:");
    cdda::DiscLayout layout;
    ASSERT_EQ(drive.ReadLayout(layout), kCddaOk);
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_CDROM_READ_TOC));
    ASSERT_EQ(layout.tracks.size(), 3u);
    // The reply says 150 here: the layout counts frames without the lead-in. The lead-out likewise
    // goes from 3650 to 3500, which leaves 3500 - 2000 = 1500 for the last track.
    EXPECT_EQ(layout.tracks[0].start, 0);
    EXPECT_EQ(layout.tracks[1].start, 1000);
    EXPECT_EQ(layout.tracks[1].length, 1000);
    EXPECT_TRUE(layout.tracks[0].copyPermitted);
    EXPECT_FALSE(layout.tracks[2].audio);
    EXPECT_EQ(layout.tracks[2].length, 1500);
    EXPECT_EQ(layout.leadOut, 3500);
}

TEST(IoctlDrive, RefusesTableRepliesThatMakeNoSense)
{
    cdda::DiscLayout layout;
    std::vector<BYTE> reply = TocReply(3, 0);
    // The unchanged reply must pass first, so that each refusal below is due to the one thing
    // altered.
    EXPECT_TRUE(cdda::ParseTocReply(reply.data(), static_cast<DWORD>(reply.size()), layout));
    // Cut short: the lead-out is missing.
    EXPECT_FALSE(cdda::ParseTocReply(reply.data(), static_cast<DWORD>(reply.size() - 8), layout));
    // Three bytes don't even hold the 4-byte header.
    EXPECT_FALSE(cdda::ParseTocReply(reply.data(), 3, layout));
    std::vector<BYTE> badNumber = reply;
    reinterpret_cast<CDROM_TOC*>(badNumber.data())->TrackData[1].TrackNumber = 7;
    EXPECT_FALSE(
        cdda::ParseTocReply(badNumber.data(), static_cast<DWORD>(badNumber.size()), layout));
    std::vector<BYTE> backwards = reply;
    // Track 3 now starts before track 2, which is at 1150.
    SetMsf(reinterpret_cast<CDROM_TOC*>(backwards.data())->TrackData[2], 100);
    EXPECT_FALSE(
        cdda::ParseTocReply(backwards.data(), static_cast<DWORD>(backwards.size()), layout));
    std::vector<BYTE> tooMany = reply;
    // A CD has at most 99 tracks, and this reply carries entries for only three and the lead-out.
    reinterpret_cast<CDROM_TOC*>(tooMany.data())->LastTrack = 120;
    EXPECT_FALSE(cdda::ParseTocReply(tooMany.data(), static_cast<DWORD>(tooMany.size()), layout));
}

TEST(IoctlDrive, RawReadsGoInRequestsTheDriversTake)
{
    auto ioctl = std::make_shared<CFakeIoctl>();
    CIoctlDrive drive(ioctl, 'E');
    drive.Open();
    std::vector<BYTE> frames(size_t{60} * 2352);
    ASSERT_EQ(drive.ReadFrames(10, 60, frames.data()), kCddaOk);
    ASSERT_EQ(ioctl->requests.size(), 3u);
    // 60 frames split into 26 + 26 + 8, each request starting where the one before it ended.
    const LONG expectedStart[] = {10, 36, 62};
    const ULONG expectedCount[] = {26, 26, 8};
    for (size_t i = 0; i < 3; ++i) {
        const auto& request = ioctl->requests[i];
        EXPECT_EQ(request.code, static_cast<DWORD>(IOCTL_CDROM_RAW_READ));
        RAW_READ_INFO info{};
        ASSERT_EQ(request.in.size(), sizeof info);
        std::memcpy(&info, request.in.data(), sizeof info);
        // The offset counts 2048 bytes a sector, though each sector brings 2352: frame 36 is asked
        // for at 73728.
        EXPECT_EQ(info.DiskOffset.QuadPart, expectedStart[i] * 2048LL);
        EXPECT_EQ(info.SectorCount, expectedCount[i]);
        EXPECT_EQ(info.TrackMode, CDDA);
        EXPECT_EQ(request.outBytes, expectedCount[i] * 2352);
    }
    // The first byte after 26 frames comes from the second request, which starts at sector 36, so
    // the pieces lie end to end in the buffer.
    EXPECT_EQ(frames[size_t{26} * 2352], static_cast<BYTE>(36));
    ioctl->shortRead = true;
    EXPECT_EQ(drive.ReadFrames(10, 5, frames.data()), kCddaErrRead);
}

TEST(IoctlDrive, TrayLockAndReadinessAreRequestsToo)
{
    auto ioctl = std::make_shared<CFakeIoctl>();
    CIoctlDrive drive(ioctl, 'E');
    drive.Open();
    EXPECT_EQ(drive.CheckReady(), kCddaOk);
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_STORAGE_CHECK_VERIFY));
    EXPECT_EQ(drive.MoveTray(false), kCddaOk);
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_STORAGE_EJECT_MEDIA));
    EXPECT_EQ(drive.MoveTray(true), kCddaOk);
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_STORAGE_LOAD_MEDIA));
    EXPECT_EQ(drive.LockTray(true), kCddaOk);
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_STORAGE_MEDIA_REMOVAL));
    ASSERT_EQ(ioctl->requests.back().in.size(), sizeof(PREVENT_MEDIA_REMOVAL));
    // The structure is a single BOOLEAN, so its first byte is the whole lock request.
    EXPECT_EQ(ioctl->requests.back().in[0], TRUE);
    // The same failure from the system must come out as a different error for each call: no disc
    // for readiness, a tray error for the eject.
    ioctl->answer = false;
    EXPECT_EQ(drive.CheckReady(), kCddaErrNoDisc);
    EXPECT_EQ(drive.MoveTray(false), kCddaErrTray);
    drive.Close();
    EXPECT_EQ(drive.CheckReady(), kCddaErrNoDisc);
}

TEST(IoctlDrive, TakesItsNameFromTheDeviceDescriptor)
{
    auto ioctl = std::make_shared<CFakeIoctl>();
    // The 64 zero bytes behind the descriptor hold the texts and also end them, as the copies
    // below bring no terminator.
    std::vector<BYTE> reply(sizeof(STORAGE_DEVICE_DESCRIPTOR) + 64, 0);
    auto* descriptor = reinterpret_cast<STORAGE_DEVICE_DESCRIPTOR*>(reply.data());
    descriptor->Size = static_cast<DWORD>(reply.size());
    descriptor->VendorIdOffset = sizeof(STORAGE_DEVICE_DESCRIPTOR);
    descriptor->ProductIdOffset = sizeof(STORAGE_DEVICE_DESCRIPTOR) + 16;
    descriptor->ProductRevisionOffset = 5000; // outside the reply: ignored
    std::memcpy(reply.data() + descriptor->VendorIdOffset, "ACME    ", 8);
    std::memcpy(reply.data() + descriptor->ProductIdOffset, "CD-R 52X   ", 11);
    ioctl->reply = reply;
    CIoctlDrive drive(ioctl, 'E');
    // The padding is trimmed and the two texts are joined by one space. The drive was never opened
    // here, so the name query opens a handle of its own and has to close it, as the count below
    // shows.
    EXPECT_EQ(drive.GetName(), "ACME CD-R 52X");
    EXPECT_EQ(ioctl->requests.back().code, static_cast<DWORD>(IOCTL_STORAGE_QUERY_PROPERTY));
    EXPECT_EQ(ioctl->closed, 1);

    // When the device can't be opened, the name falls back to one made from the letter.
    auto silent = std::make_shared<CFakeIoctl>();
    silent->canOpen = false;
    EXPECT_EQ(CIoctlDrive(silent, 'G').GetName(), "CD-ROM Drive G:");
}

} // namespace
