// The EA entry points, shared by every encoder component: each finds its
// instance and makes one call.
#include "components/eacore/EncoderInstance.h"

#include <map>
#include <memory>
#include <mutex>

namespace {

// Instances by handle; a handle that is not in the map is refused.
std::mutex g_instancesLock;
// The map is built on the first call and never destroyed, so no instance is torn down by static
// destructors at exit. Callers hold g_instancesLock for as long as they use the reference or an
// iterator into it.
std::map<EAInstance, std::shared_ptr<ea::CEncoderInstance>>& Instances()
{
    static auto* instances = new std::map<EAInstance, std::shared_ptr<ea::CEncoderInstance>>();
    return *instances;
}

// Returns a shared_ptr copied under the lock, so the instance stays alive for the caller even if
// another thread deletes the handle right after. An unknown or null handle gives nullptr.
std::shared_ptr<ea::CEncoderInstance> Find(EAInstance handle)
{
    std::lock_guard<std::mutex> hold(g_instancesLock);
    const auto found = Instances().find(handle);
    return found == Instances().end() ? nullptr : found->second;
}

// Looks the handle up, then runs the call with g_instancesLock already released: a long call does
// not hold up other instances, and a callback may enter these functions again without deadlocking
// on the map. An unknown handle gives E_HANDLE, and whatever exception the call throws comes back
// as E_OUTOFMEMORY.
template <typename Call> LONG WithInstance(EAInstance handle, Call call)
{
    const std::shared_ptr<ea::CEncoderInstance> instance = Find(handle);
    if (!instance)
        return E_HANDLE;
    try {
        return call(*instance);
    } catch (...) {
        // Nothing is thrown across the module's edge.
        return E_OUTOFMEMORY;
    }
}

} // namespace

extern "C" {

// The handle is the object's address, used as the map's key. The caller's variable is nulled first
// and set only once the map owns the instance, so a failed creation leaves it null.
LONG WINAPI EACreateEncodeAudio(EAInstance* instance)
{
    if (!instance)
        return E_POINTER;
    *instance = nullptr;
    try {
        auto created = std::make_shared<ea::CEncoderInstance>(GetEncoderDescription());
        EAInstance handle = created.get();
        // Taken only after the instance is built, so its constructor runs outside the lock.
        std::lock_guard<std::mutex> hold(g_instancesLock);
        Instances()[handle] = std::move(created);
        *instance = handle;
        return kEAOk;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Takes the handle out of the map before stopping the run, so from then on calls with it, a second
// delete included, get E_HANDLE. The object itself goes when the last shared_ptr does, which may
// be one held by a call still running on another thread.
LONG WINAPI EADeleteEncodeAudio(EAInstance instance)
{
    std::shared_ptr<ea::CEncoderInstance> gone;
    {
        std::lock_guard<std::mutex> hold(g_instancesLock);
        const auto found = Instances().find(instance);
        if (found == Instances().end())
            return E_HANDLE;
        gone = std::move(found->second);
        Instances().erase(found);
    }
    // Called after the lock's scope has closed, so other instances stay reachable while the run is
    // being stopped.
    gone->Stop();
    return kEAOk;
}

LONG WINAPI EAStartEncoding(EAInstance instance, const char* outputPath, LONG ownThread)
{
    return WithInstance(
        instance, [&](ea::CEncoderInstance& i) { return i.Start(outputPath, ownThread != 0); });
}

LONG WINAPI EAStopEncoding(EAInstance instance)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) { return i.Stop(); });
}

LONG WINAPI EASetProperties(EAInstance instance, LONG channels, LONG rate, LONG bits)
{
    return WithInstance(
        instance, [&](ea::CEncoderInstance& i) { return i.SetProperties(channels, rate, bits); });
}

LONG WINAPI EASetTotalAudioTime(EAInstance instance, LONG ms)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) { return i.SetTotalTime(ms); });
}

// The setter returns nothing, so the lambda supplies kEAOk. The pointer is stored as given, and
// passing null clears the callback.
LONG WINAPI EASetGetFirstAudioSample(EAInstance instance, EAGetFirstSampleFn callback)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) {
        i.SetFirstSample(callback);
        return kEAOk;
    });
}

LONG WINAPI EASetGetNextAudioSample(EAInstance instance, EAGetNextSampleFn callback)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) {
        i.SetNextSample(callback);
        return kEAOk;
    });
}

LONG WINAPI EASetGetCurrAudioTime(EAInstance instance, EAGetTimeFn callback)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) {
        i.SetCurrentTime(callback);
        return kEAOk;
    });
}

LONG WINAPI EASetClipProperties(EAInstance instance, const EAClipProperties* clip)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) { return i.SetClip(clip); });
}

LONG WINAPI EASetEventSink(EAInstance instance, EAEventFn callback, void* user)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) {
        i.SetEventSink(callback, user);
        return kEAOk;
    });
}

// Only the pointer is kept; what it points at stays the caller's to keep alive.
LONG WINAPI EASetAudioCallbackUserData(EAInstance instance, void* user)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) {
        i.SetUserData(user);
        return kEAOk;
    });
}

LONG WINAPI EASetTempPath(EAInstance instance, const char* folder)
{
    return WithInstance(instance, [&](ea::CEncoderInstance& i) { return i.SetTempPath(folder); });
}

LONG WINAPI EASetThreadPriority(EAInstance instance, LONG priority)
{
    return WithInstance(instance,
                        [&](ea::CEncoderInstance& i) { return i.SetThreadPriority(priority); });
}

LONG WINAPI EASetCodec(EAInstance instance, DWORD codecId, LONG flavor)
{
    return WithInstance(instance,
                        [&](ea::CEncoderInstance& i) { return i.SetCodec(codecId, flavor); });
}

LONG WINAPI EAGetCodecInfo(EAInstance instance, DWORD codecId, LONG flavor, EACodecInfo* info)
{
    return WithInstance(
        instance, [&](ea::CEncoderInstance& i) { return i.GetCodecInfo(codecId, flavor, info); });
}

// A count and a failure share one LONG. E_HANDLE and E_OUTOFMEMORY are negative, so test the sign
// before using the result as a count.
LONG WINAPI EAGetCodecNumFlavors(EAInstance instance, DWORD codecId)
{
    return WithInstance(instance,
                        [&](ea::CEncoderInstance& i) { return i.GetFlavorCount(codecId); });
}

} // extern "C"
