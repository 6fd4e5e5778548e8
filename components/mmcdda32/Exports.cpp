// The entry points of mmcdda32.dll: each finds its context and makes one call.
#include "components/cddacore/Context.h"
#include "components/cddacore/Msf.h"
#include "components/cddacore/Settings.h"
#include "sdk/CdAudio.h"

#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

namespace {

// Contexts by handle. A handle that is not in the map (a stale or made-up
// one) is refused rather than followed.
std::mutex g_contextsLock;
// Created on first use and never deleted, so contexts still open when the module goes are not
// destroyed along with its static objects. Hold g_contextsLock for as long as the map or an
// iterator into it is in use.
std::map<CddaContext, std::shared_ptr<cdda::CContext>>& Contexts()
{
    static auto* contexts = new std::map<CddaContext, std::shared_ptr<cdda::CContext>>();
    return *contexts;
}

// Returns a shared owner taken under the lock. The context therefore outlives a cdda_Done on
// another thread while the caller still works on it.
std::shared_ptr<cdda::CContext> Find(CddaContext handle)
{
    std::lock_guard<std::mutex> hold(g_contextsLock);
    const auto found = Contexts().find(handle);
    return found == Contexts().end() ? nullptr : found->second;
}

// Finds the context and runs call on it with g_contextsLock already released, so a slow disc read
// does not hold up calls on other handles. An unknown handle gives kCddaErrNoDevice, and an
// exception of whatever kind is reported as kCddaErrMemory.
template <typename Call> LONG WithContext(CddaContext handle, Call call)
{
    const std::shared_ptr<cdda::CContext> context = Find(handle);
    if (!context)
        return kCddaErrNoDevice;
    try {
        return call(*context);
    } catch (...) {
        // Nothing is thrown across the module's edge.
        return kCddaErrMemory;
    }
}

struct ErrorText
{
    LONG code;
    const char* text;
};

// Searched by cdda_GetErrorText. A code without a row here comes out as "Unknown error", so a new
// code needs its row.
constexpr ErrorText kErrorTexts[] = {
    {kCddaOk, "No error"},
    {kCddaErrArgument, "Invalid argument"},
    {kCddaErrNoDevice, "No drive is open"},
    {kCddaErrNoDisc, "No disc in the drive"},
    {kCddaErrRead, "The drive could not read the disc"},
    {kCddaErrRange, "Position outside the disc"},
    {kCddaErrNotCopying, "No copy was started"},
    {kCddaErrNoSound, "No sound output"},
    {kCddaErrMemory, "Out of memory"},
    {kCddaErrTray, "The tray cannot move"},
    {kCddaErrSync, "The reads could not be lined up"},
    {kCddaGenericDriver, "Running on the generic driver"},
};

} // namespace

extern "C" {

// The handle is the address of the context and also its key in the map. The map's entry keeps the
// context alive until cdda_Done removes it. On failure the result is null and the reason goes to
// error, which may be null.
CddaContext WINAPI cdda_Init(LONG* error, LONG /*genericDriver*/)
{
    // One driver serves every drive here, so the generic one is never needed.
    try {
        auto context =
            std::make_shared<cdda::CContext>(cdda::SystemCdromIoctl(), cdda::ComponentsIniPath());
        // Has to be read before the move below, which leaves context empty.
        CddaContext handle = context.get();
        std::lock_guard<std::mutex> hold(g_contextsLock);
        Contexts()[handle] = std::move(context);
        if (error)
            *error = kCddaOk;
        return handle;
    } catch (...) {
        if (error)
            *error = kCddaErrMemory;
        return nullptr;
    }
}

// Removes the handle first, so later calls with it are refused, while calls already under way keep
// their own share of the context. A second call for the same handle gets kCddaErrNoDevice.
LONG WINAPI cdda_Done(CddaContext context)
{
    // Declared outside the locked block so that, if this is the last owner, the context is
    // destroyed after g_contextsLock is released.
    std::shared_ptr<cdda::CContext> gone;
    {
        std::lock_guard<std::mutex> hold(g_contextsLock);
        const auto found = Contexts().find(context);
        if (found == Contexts().end())
            return kCddaErrNoDevice;
        gone = std::move(found->second);
        Contexts().erase(found);
    }
    return kCddaOk; // the context ends with the last call that still uses it
}

// The result is a count, so an unknown handle gives 0 rather than an error code.
LONG WINAPI cdda_GetNumDevices(CddaContext context)
{
    const std::shared_ptr<cdda::CContext> found = Find(context);
    return found ? found->GetDeviceCount() : 0;
}

LONG WINAPI cdda_GetDeviceName(CddaContext context, LONG index, char* name, LONG length)
{
    return WithContext(context,
                       [&](cdda::CContext& c) { return c.GetDeviceName(index, name, length); });
}

LONG WINAPI cdda_GetDriveLetter(CddaContext context, LONG index, char* letter)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.GetDriveLetter(index, letter); });
}

LONG WINAPI cdda_SetDeviceID(CddaContext context, LONG index)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.SelectDevice(index); });
}

LONG WINAPI cdda_SetDeviceType(CddaContext context, LONG type, LONG /*reserved*/)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.SetDeviceType(type); });
}

LONG WINAPI cdda_OpenDevice(CddaContext context, LONG forReading)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.OpenDevice(forReading != 0); });
}

LONG WINAPI cdda_CloseDevice(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.CloseDevice(); });
}

LONG WINAPI cdda_GetDeviceReady(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.GetReady(); });
}

// An unknown handle reads as idle, since the result is a status and not an error code.
LONG WINAPI cdda_GetDeviceStatus(CddaContext context)
{
    const std::shared_ptr<cdda::CContext> found = Find(context);
    return found ? found->GetStatus() : kCddaStatusIdle;
}

LONG WINAPI cdda_ReadTOC(CddaContext context, CddaToc* toc)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.ReadToc(toc); });
}

LONG WINAPI cdda_LockMedia(CddaContext context, LONG lock)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.LockMedia(lock != 0); });
}

LONG WINAPI cdda_LoadMedia(CddaContext context, LONG load)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.LoadMedia(load != 0); });
}

// An unknown handle gives position 0; the return type leaves no room for an error code.
CddaMsf WINAPI cdda_GetPosition(CddaContext context)
{
    const std::shared_ptr<cdda::CContext> found = Find(context);
    return found ? found->GetPosition() : 0;
}

// Both start and length are CddaMsf values here, unlike cdda_ReadAudio, which takes plain LONG
// numbers for its start and count.
LONG WINAPI cdda_PlayAudio(CddaContext context, CddaMsf start, CddaMsf length)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.Play(start, length); });
}

LONG WINAPI cdda_StopAudio(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.StopPlay(); });
}

LONG WINAPI cdda_PauseAudio(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.PausePlay(); });
}

LONG WINAPI cdda_ResumeAudio(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.ResumePlay(); });
}

LONG WINAPI cdda_SeekAudio(CddaContext context, CddaMsf position)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.Seek(position); });
}

LONG WINAPI cdda_MuteAudio(CddaContext context, LONG mute)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.Mute(mute != 0); });
}

// Gives -1 for an unknown handle, where the calls that go through WithContext would give
// kCddaErrNoDevice.
LONG WINAPI cdda_GetCurrentTrack(CddaContext context)
{
    const std::shared_ptr<cdda::CContext> found = Find(context);
    return found ? found->GetCurrentTrack() : -1;
}

LONG WINAPI cdda_ReadAudio(CddaContext context, void* buffer, LONG start, LONG count)
{
    return WithContext(context,
                       [&](cdda::CContext& c) { return c.ReadAudio(buffer, start, count); });
}

// The false passed to InitCopy marks a burst copy; cdda_ReadAudioBurst and cdda_DoneBurstCopy pass
// the same mark. The sync calls use the same three CContext methods with true, so keep the flag
// alike within each group.
LONG WINAPI cdda_InitBurstCopy(CddaContext context, LONG framesPerRead, LONG start, LONG count)
{
    return WithContext(
        context, [&](cdda::CContext& c) { return c.InitCopy(false, framesPerRead, start, count); });
}

LONG WINAPI cdda_ReadAudioBurst(CddaContext context, void* buffer)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.ReadCopy(false, buffer); });
}

LONG WINAPI cdda_DoneBurstCopy(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.DoneCopy(false); });
}

LONG WINAPI cdda_InitSyncCopy(CddaContext context, LONG framesPerRead, LONG start, LONG count)
{
    return WithContext(
        context, [&](cdda::CContext& c) { return c.InitCopy(true, framesPerRead, start, count); });
}

LONG WINAPI cdda_ReadAudioSync(CddaContext context, void* buffer)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.ReadCopy(true, buffer); });
}

LONG WINAPI cdda_DoneSyncCopy(CddaContext context)
{
    return WithContext(context, [&](cdda::CContext& c) { return c.DoneCopy(true); });
}

// Ignores the context, so the error of a failed cdda_Init, which leaves no handle, can still be
// turned into text.
LONG WINAPI cdda_GetErrorText(CddaContext /*context*/, LONG error, char* text, LONG length)
{
    if (!text || length <= 0)
        return kCddaErrArgument;
    const char* found = "Unknown error";
    for (const ErrorText& entry : kErrorTexts)
        if (entry.code == error)
            found = entry.text;
    // Cuts the text to the buffer and terminates it: with a length of 5, "No error" becomes "No
    // e". The result is kCddaOk even when the text was cut.
    std::snprintf(text, static_cast<size_t>(length), "%s", found);
    return kCddaOk;
}

// Pure arithmetic, so no context is needed; the same holds for the two conversions below.
LONG WINAPI cdda_MSFToFrame(CddaMsf msf)
{
    return cdda::MsfToFrame(msf);
}

CddaMsf WINAPI cdda_FrameToMSF(LONG frame)
{
    return cdda::FrameToMsf(frame);
}

// Splits a frame number into its parts and adds no lead-in offset. At the 75 frames per second of
// CD audio, frame 10000 gives 2 minutes, 13 seconds (133 whole seconds less 120) and 25 frames. A
// negative frame or a null pointer is refused before anything is written.
LONG WINAPI cdda_Frame2MSF(LONG frame, LONG* minutes, LONG* seconds, LONG* frames)
{
    if (!minutes || !seconds || !frames || frame < 0)
        return kCddaErrArgument;
    *minutes = frame / cdda::kFramesPerMinute;
    *seconds = frame / kCddaFramesPerSecond % 60;
    *frames = frame % kCddaFramesPerSecond;
    return kCddaOk;
}

} // extern "C"
