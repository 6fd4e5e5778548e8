/*
 * Keeps one detection object and its DLL in a static state shared by both public functions. Each
 * holds the lock for its whole run, so a release can't unload the DLL in the middle of a query.
 */
#include "engine/cdinfo/NetworkCheck.h"

#include "engine/cdinfo/NetDetectLoader.h"

#include <mutex>

namespace {

struct NetworkCheckState
{
    std::mutex lock;
    // Declared in this order so that the object goes before its DLL.
    UniqueModule module;
    ComPtr<INetDetect> detect;

    void Release()
    {
        detect.reset();
        module.reset();
    }
    ~NetworkCheckState() { Release(); }
};

NetworkCheckState& State()
{
    static NetworkCheckState state;
    return state;
}

} // namespace

bool IsNetworkConnected()
{
    NetworkCheckState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    // After ReleaseNetworkCheck the object is null again, so the next call reloads the DLL.
    if (!state.detect)
        state.detect = LoadNetDetect(state.module);
    return AsksConnected(state.detect.get());
}

void ReleaseNetworkCheck()
{
    NetworkCheckState& state = State();
    std::lock_guard<std::mutex> hold(state.lock);
    state.Release();
}
