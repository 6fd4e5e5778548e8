/*
 * Keeps one encoder DLL and one encoder instance for the whole process, shared by all CEncoder
 * objects, which hold no state of their own. Load picks the DLL, binds its functions, creates the
 * instance and chooses the codec; the setters then pass their values to that instance, and Start
 * runs it. Calls that need an instance answer E_FAIL until Load has succeeded. Loading a different
 * DLL destroys the old instance, so its settings must be given again. The state is guarded by one
 * lock, which Start and Stop let go before calling into the DLL.
 */
#include "engine/encode/Encoder.h"

#include "common/DllLoad.h"
#include "engine/EngineHost.h"

#include <cstdio>
#include <mutex>

namespace {

constexpr char kDefaultDll[] = "zeawave.dll";
constexpr char kVellAudioDll[] = "zeasdk.dll";
// The flavor used when the preferences hold none for this DLL.
constexpr LONG kVellAudioFlavor = 13;

struct ExtensionEntry
{
    const char* dll;
    const char* extension;
};

// Searched by DLL name without regard to case. An encoder with no row here gets no output
// extension.
constexpr ExtensionEntry kExtensions[] = {
    {"zeasdk.dll", ".vqj"},
    {"zeawave.dll", ".wav"},
    {"zeamp3.dll", ".mp3"},
};

// Filled by Load. Only create, start and stop are required; the others stay null when the DLL does
// not export them, so each use checks for null first.
struct EncoderEntryPoints
{
    EACreateEncodeAudioFn create = nullptr;
    EAInstanceFn destroy = nullptr;
    EAStartEncodingFn start = nullptr;
    EAInstanceFn stop = nullptr;
    EASetPropertiesFn setProperties = nullptr;
    EAInstanceLongFn setTotalTime = nullptr;
    EASetGetFirstAudioSampleFn setFirst = nullptr;
    EASetGetNextAudioSampleFn setNext = nullptr;
    EASetGetCurrAudioTimeFn setTime = nullptr;
    EASetClipPropertiesFn setClip = nullptr;
    EASetEventSinkFn setSink = nullptr;
    EASetUserDataFn setUser = nullptr;
    EASetTempPathFn setTempPath = nullptr;
    EAInstanceLongFn setPriority = nullptr;
    EASetCodecFn setCodec = nullptr;
    EAGetCodecInfoFn getCodecInfo = nullptr;
    EAGetCodecNumFlavorsFn getNumFlavors = nullptr;
};

// The process-wide encoder state.
struct EncoderState
{
    // Recursive because Load calls SetCodec while holding it, and SetCodec locks again; a plain
    // mutex would block there.
    std::recursive_mutex lock;
    // Counts the living CEncoder objects; the DLL is unloaded when it falls to zero.
    long handles = 0;
    HMODULE module = nullptr;
    std::string dllName;
    EAInstance instance = nullptr;
    // Set just before a run starts and cleared by Stop, Unload or a failed start. A run that ends
    // by itself leaves it set, so a later Stop still calls into the DLL.
    bool encoding = false;
    DWORD codecId = 0;
    LONG flavor = 0;
    // Kept for DeleteTempFiles, which works without asking the encoder.
    std::string tempFolder;
    std::string lastOutput;
    LONG priority = 0;
    EncoderEntryPoints api;
    std::string dllFolder;
};

EncoderState& State()
{
    // Built on first use, and by C++ rules only once even with several threads. As a CEncoder's
    // constructor comes here, the state outlives CEncoder objects of static lifetime.
    static EncoderState state;
    return state;
}

using Hold = std::lock_guard<std::recursive_mutex>;

// An export that is not found leaves fn null. The type comes from the field alone, so nothing
// checks that the name and the field belong together.
template <typename Fn> void Bind(HMODULE module, const char* name, Fn& fn)
{
    fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

// The caller must hold the lock. The instance is destroyed while the DLL is still mapped, and the
// pointers are cleared since they would lead into freed code. dllName stays, so it says nothing
// without module.
void Unload(EncoderState& state)
{
    if (state.instance && state.api.destroy)
        state.api.destroy(state.instance);
    state.instance = nullptr;
    state.encoding = false;
    if (state.module)
        FreeLibrary(state.module);
    state.module = nullptr;
    state.api = EncoderEntryPoints{};
}

} // namespace

CEncoder::CEncoder()
{
    EncoderState& state = State();
    Hold hold(state.lock);
    // The first object after a full unload drops the name left over from the last DLL, so
    // GetDllName does not report one that is gone.
    if (state.handles++ == 0 && !state.module)
        state.dllName.clear();
}

CEncoder::~CEncoder()
{
    EncoderState& state = State();
    Hold hold(state.lock);
    if (--state.handles == 0)
        Unload(state);
}

void CEncoder::SetDllFolder(const std::string& folder)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    // The file name is appended as it is, so the folder must end with a separator. An empty string
    // brings back the program's folder. A DLL already loaded is not affected.
    state.dllFolder = folder;
}

bool CEncoder::IsLoaded() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.module && state.instance;
}

HRESULT CEncoder::Load(const char* dllName)
{
    // Null and the empty string both choose the default DLL.
    const std::string name = dllName && *dllName ? dllName : kDefaultDll;
    // Only a plain file name: the encoders live in the program's folder.
    if (name.find_first_of("\\/:") != std::string::npos)
        return E_INVALIDARG;
    EncoderState& state = State();
    Hold hold(state.lock);
    // The instance and its settings are kept in this case. The module is tested too, because the
    // name can outlast the DLL.
    if (state.module && _stricmp(state.dllName.c_str(), name.c_str()) == 0)
        return S_OK;
    Unload(state);
    const std::string folder = state.dllFolder.empty() ? GetProgramFolder() : state.dllFolder;
    state.module = LoadDllSafely((folder + name).c_str());
    if (!state.module)
        return E_FAIL;
    state.dllName = name;
    EncoderEntryPoints& api = state.api;
    Bind(state.module, "EACreateEncodeAudio", api.create);
    Bind(state.module, "EADeleteEncodeAudio", api.destroy);
    Bind(state.module, "EAStartEncoding", api.start);
    Bind(state.module, "EAStopEncoding", api.stop);
    Bind(state.module, "EASetProperties", api.setProperties);
    Bind(state.module, "EASetTotalAudioTime", api.setTotalTime);
    Bind(state.module, "EASetGetFirstAudioSample", api.setFirst);
    Bind(state.module, "EASetGetNextAudioSample", api.setNext);
    Bind(state.module, "EASetGetCurrAudioTime", api.setTime);
    Bind(state.module, "EASetClipProperties", api.setClip);
    Bind(state.module, "EASetEventSink", api.setSink);
    Bind(state.module, "EASetAudioCallbackUserData", api.setUser);
    Bind(state.module, "EASetTempPath", api.setTempPath);
    Bind(state.module, "EASetThreadPriority", api.setPriority);
    Bind(state.module, "EASetCodec", api.setCodec);
    Bind(state.module, "EAGetCodecInfo", api.getCodecInfo);
    Bind(state.module, "EAGetCodecNumFlavors", api.getNumFlavors);
    // The order matters: create is called only once the three required functions are known to be
    // there. Success without an instance also counts as failure.
    if (!api.create || !api.start || !api.stop || api.create(&state.instance) != kEAOk ||
        !state.instance) {
        // A module that is no encoder leaves nothing loaded.
        Unload(state);
        // With the name empty, GetOutputExtension finds no row and answers false.
        state.dllName.clear();
        return E_FAIL;
    }
    const bool vellAudio = _stricmp(name.c_str(), kVellAudioDll) == 0;
    char key[MAX_PATH + 16];
    // The preferences are kept per DLL, under keys such as zeasdk.dll_flavorID and
    // zeasdk.dll_codecID.
    std::snprintf(key, sizeof key, "%s_flavorID", name.c_str());
    const LONG flavor =
        static_cast<LONG>(GetEngineHost().GetPrefDWORD(key, vellAudio ? kVellAudioFlavor : 0));
    std::snprintf(key, sizeof key, "%s_codecID", name.c_str());
    const DWORD codec = GetEngineHost().GetPrefDWORD(key, vellAudio ? kEACodecVellAudio : 0);
    // The answer is not looked at: an encoder without EASetCodec still counts as loaded.
    SetCodec(codec, flavor);
    // The empty run right after loading does nothing here; its answer does not matter.
    state.api.start(state.instance, "", 0);
    return S_OK;
}

// Works in three steps: take the function and instance under the lock, run without it, then record
// the outcome under it again.
HRESULT CEncoder::Start(const char* outputPath, LONG flag)
{
    EAStartEncodingFn start = nullptr;
    EAInstance instance = nullptr;
    {
        EncoderState& state = State();
        Hold hold(state.lock);
        if (!state.instance)
            return E_FAIL;
        // Set before the call, so that a Stop from another thread during the run is passed on to
        // the DLL.
        state.encoding = true;
        start = state.api.start;
        instance = state.instance;
    }
    // Not under the lock: with flag 0 the whole run happens inside this call,
    // and its callbacks may use the encoder.
    const LONG result = start(instance, outputPath, flag);
    {
        EncoderState& state = State();
        Hold hold(state.lock);
        if (result != kEAOk)
            state.encoding = false;
        else
            state.lastOutput = outputPath ? outputPath : "";
    }
    // The preference is read afresh after each start and replaces a priority set earlier through
    // SetThreadPriority. With flag 0 the run is already over by now.
    SetThreadPriority(static_cast<LONG>(GetEngineHost().GetPrefDWORD("EAThreadPriority", 0)));
    return result;
}

HRESULT CEncoder::Stop()
{
    EAInstanceFn stop = nullptr;
    EAInstance instance = nullptr;
    {
        EncoderState& state = State();
        Hold hold(state.lock);
        if (!state.instance)
            return E_FAIL;
        // Nothing to stop counts as success, which lets CEncodeJob::Stop go on to end the drive's
        // reading.
        if (!state.encoding)
            return S_OK;
        // Cleared before the lock is released, so a second caller does not stop the same run
        // twice.
        state.encoding = false;
        stop = state.api.stop;
        instance = state.instance;
    }
    // The stop waits for the run, whose callbacks may need the lock.
    return stop(instance);
}

HRESULT CEncoder::SetCodec(DWORD codecId, LONG flavor)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    if (!state.instance || !state.api.setCodec)
        return E_FAIL;
    const LONG result = state.api.setCodec(state.instance, codecId, flavor);
    // Only an accepted choice is recorded, so GetCodecID and GetFlavor answer what an encoder last
    // agreed to.
    if (result == kEAOk) {
        state.codecId = codecId;
        state.flavor = flavor;
    }
    return result;
}

DWORD CEncoder::GetCodecID() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.codecId;
}

LONG CEncoder::GetFlavor() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.flavor;
}

HRESULT CEncoder::GetCodecInfo(DWORD codecId, LONG flavor, EACodecInfo* info)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    if (!state.instance || !state.api.getCodecInfo)
        return E_FAIL;
    return state.api.getCodecInfo(state.instance, codecId, flavor, info);
}

// Count and failure share one return value. E_FAIL is negative as a LONG, so check the sign before
// using the result as a count.
LONG CEncoder::GetCodecNumFlavors(DWORD codecId)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    if (!state.instance || !state.api.getNumFlavors)
        return E_FAIL;
    return state.api.getNumFlavors(state.instance, codecId);
}

HRESULT CEncoder::SetTempPath(const char* folder)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    if (!state.instance || !folder)
        return E_FAIL;
    // Remembered even when the encoder cannot take a temp path, so DeleteTempFiles still has a
    // folder to clear.
    state.tempFolder = folder;
    if (!state.api.setTempPath)
        return E_FAIL;
    return state.api.setTempPath(state.instance, folder);
}

HRESULT CEncoder::DeleteTempFiles()
{
    std::string folder;
    {
        EncoderState& state = State();
        Hold hold(state.lock);
        // Copied so that the lock is not held during the disk work.
        folder = state.tempFolder;
    }
    if (folder.empty())
        return S_OK;
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    WIN32_FIND_DATAA found{};
    // The pattern only narrows the search; IsEncoderTempFileName decides on each file. No match at
    // all is a success too.
    HANDLE search = FindFirstFileA((folder + "enc*.*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return S_OK;
    do {
        // The user chose this folder and may keep files of their own in it.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
            IsEncoderTempFileName(found.cFileName))
            DeleteFileA((folder + found.cFileName).c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return S_OK;
}

HRESULT CEncoder::SetThreadPriority(LONG priority)
{
    EncoderState& state = State();
    Hold hold(state.lock);
    // Kept even with no encoder loaded, so GetThreadPriority answers the value last asked for, not
    // one the encoder confirmed.
    state.priority = priority;
    if (!state.instance || !state.api.setPriority)
        return E_FAIL;
    return state.api.setPriority(state.instance, priority);
}

LONG CEncoder::GetThreadPriority() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.priority;
}

bool CEncoder::GetOutputExtension(const char* dllName, char* buffer, size_t length)
{
    if (!dllName || !buffer || length == 0)
        return false;
    for (const ExtensionEntry& entry : kExtensions) {
        if (_stricmp(entry.dll, dllName) == 0) {
            // A short buffer gets a cut but terminated extension, and the answer is still true;
            // .mp3 needs 5 bytes.
            std::snprintf(buffer, length, "%s", entry.extension);
            return true;
        }
    }
    return false;
}

bool CEncoder::GetOutputExtension(char* buffer, size_t length) const
{
    // Goes by the DLL loaded now, so Load must come first.
    return GetOutputExtension(GetDllName().c_str(), buffer, length);
}

std::string CEncoder::GetLastOutputPath() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.lastOutput;
}

std::string CEncoder::GetDllName() const
{
    EncoderState& state = State();
    Hold hold(state.lock);
    return state.dllName;
}

// Makes up the whole body of a setter: it declares state and hold and returns. The lock is held
// during the DLL's call, so the instance cannot be unloaded under it. The first argument is a
// label and is not used.
#define EA_FORWARD(call, fn, ...)                                                                  \
    EncoderState& state = State();                                                                 \
    Hold hold(state.lock);                                                                         \
    if (!state.instance || !state.api.fn)                                                          \
        return E_FAIL;                                                                             \
    return state.api.fn(state.instance, __VA_ARGS__)

HRESULT CEncoder::SetProperties(LONG channels, LONG rate, LONG bits)
{
    EA_FORWARD(SetProperties, setProperties, channels, rate, bits);
}
HRESULT CEncoder::SetTotalAudioTime(LONG ms)
{
    EA_FORWARD(SetTotalAudioTime, setTotalTime, ms);
}
HRESULT CEncoder::SetGetFirstAudioSample(EAGetFirstSampleFn callback)
{
    EA_FORWARD(First, setFirst, callback);
}
HRESULT CEncoder::SetGetNextAudioSample(EAGetNextSampleFn callback)
{
    EA_FORWARD(Next, setNext, callback);
}
HRESULT CEncoder::SetGetCurrAudioTime(EAGetTimeFn callback)
{
    EA_FORWARD(Time, setTime, callback);
}
HRESULT CEncoder::SetClipProperties(const EAClipProperties* clip)
{
    EA_FORWARD(Clip, setClip, clip);
}
// This user pointer goes with the event sink alone; the sample callbacks get theirs from
// SetAudioCallbackUserData.
HRESULT CEncoder::SetEventSink(EAEventFn callback, void* user)
{
    EA_FORWARD(Sink, setSink, callback, user);
}
// One pointer serves the first, next and time callbacks, so the three must expect the same type.
HRESULT CEncoder::SetAudioCallbackUserData(void* user)
{
    EA_FORWARD(User, setUser, user);
}
#undef EA_FORWARD
