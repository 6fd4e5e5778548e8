// The process's three singletons, built by static initialisation before
// WinMain runs, in this order: the engine, the library (not opened) and the
// mixer. They end at exit in the reverse order.
#include "app/App.h"

#include "engine/core/Engine.h"
#include "engine/mixer/Mixer.h"
#include "library/db/MusicDatabase.h"

namespace {

CEngine g_engine;
CMusicDatabase g_database;
// The mixer is the engine's own function-local object; asking for it here
// builds it third.
CMixer& g_mixer = ::GetMixer();

} // namespace

CEngine* CApp::GetEngine()
{
    return &g_engine;
}

CMusicDatabase* CApp::GetDatabase()
{
    return &g_database;
}

CMixer* CApp::GetMixer()
{
    return &g_mixer;
}
