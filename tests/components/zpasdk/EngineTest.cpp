// The engine object every player shares: the override and the plug-in
// directory, as the engine's wrapper asks them.
#include <gtest/gtest.h>

#include "common/ValueList.h"
#include "tests/components/zpasdk/Fixtures.h"
#include "tests/components/zpasdk/PlaybackDll.h"

using namespace zpasdk_test;

namespace {

// Uses EXPECT_EQ because gtest's ASSERT macros cannot be used in a function that returns a value.
// The pointer starts as null, so a caller can check the result before using it.
ComPtr<IUnknown> Engine(PlayerHandle player)
{
    IUnknown* engine = nullptr;
    EXPECT_EQ(Dll().getEngine(player, &engine), S_OK);
    return ComPtr<IUnknown>(engine);
}

// Interface and iid must name the same interface. The cast to void** hides a mismatch from the
// compiler, and calls would then go through the wrong table of methods.
template <class Interface> ComPtr<Interface> Query(IUnknown* object, REFIID iid)
{
    Interface* face = nullptr;
    EXPECT_EQ(object->QueryInterface(iid, reinterpret_cast<void**>(&face)), S_OK);
    return ComPtr<Interface>(face);
}

// Packs each "Name=Value" text into a buffer, collects the buffers in a value list and passes back
// the directory's own result unchanged, because the tests tell S_OK, S_FALSE and the error codes
// apart.
HRESULT Find(IPluginDirectory* directory, std::initializer_list<const char*> properties)
{
    IValueList* raw = nullptr;
    EXPECT_EQ(CreateValueList(&raw), S_OK);
    ComPtr<IValueList> list(raw);
    for (const char* property : properties) {
        IBuffer* text = nullptr;
        // The length includes the terminating zero: "FileProtocol=file" has 17 characters and is
        // passed as 18 bytes.
        CreateBufferFromText(property, strlen(property) + 1, &text);
        list->Add(0, text, 0, 0);
        text->Release();
    }
    return directory->FindPlugin(list.get());
}

} // namespace

TEST(ZpasdkEngine, IsSharedAndAnswersItsInterfaces)
{
    CTestPlayer one, two;
    ComPtr<IUnknown> first = Engine(one.handle());
    ComPtr<IUnknown> second = Engine(two.handle());
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first.get(), second.get());
    ComPtr<IAudioDeviceManager> manager =
        Query<IAudioDeviceManager>(first.get(), IID_IAudioDeviceManager);
    ComPtr<IPluginDirectory> directory = Query<IPluginDirectory>(first.get(), IID_IPluginDirectory);
    EXPECT_TRUE(manager && directory);
    // Starts as a non-null value so that the check below proves the refused query has cleared the
    // pointer, as COM requires.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(first->QueryInterface(IID_IBuffer, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    // The player object is the player's identity: the same one each time.
    IUnknown* objectA = nullptr;
    IUnknown* objectB = nullptr;
    ASSERT_EQ(Dll().getPlayer(one.handle(), &objectA), S_OK);
    ASSERT_EQ(Dll().getPlayer(one.handle(), &objectB), S_OK);
    EXPECT_EQ(objectA, objectB);
    // Both pointers are equal, but each getPlayer call handed out a reference of its own, so there
    // are two to release.
    objectA->Release();
    objectB->Release();
}

TEST(ZpasdkEngine, KnowsItsFileSystemPlugins)
{
    CTestPlayer player;
    ComPtr<IUnknown> engine = Engine(player.handle());
    ComPtr<IPluginDirectory> directory =
        Query<IPluginDirectory>(engine.get(), IID_IPluginDirectory);
    ASSERT_TRUE(directory);
    EXPECT_EQ(Find(directory.get(), {"PluginType=PLUGIN_FILE_SYSTEM", "FileProtocol=zfile"}), S_OK);
    // The protocol's value is matched without regard to case.
    EXPECT_EQ(Find(directory.get(), {"PluginType=PLUGIN_FILE_SYSTEM", "FileProtocol=ZFILE"}), S_OK);
    EXPECT_EQ(Find(directory.get(), {"PluginType=PLUGIN_FILE_SYSTEM", "FileProtocol=file"}), S_OK);
    EXPECT_EQ(Find(directory.get(), {"PluginType=PLUGIN_FILE_SYSTEM", "FileProtocol=http"}),
              S_FALSE);
    // One matching property is not enough: the protocol is known here, but the type differs, so
    // the answer is S_FALSE. That means "nothing found" and is kept apart from the errors below,
    // which are for a malformed or absent list.
    EXPECT_EQ(Find(directory.get(), {"PluginType=PLUGIN_DECODER", "FileProtocol=zfile"}), S_FALSE);
    EXPECT_EQ(Find(directory.get(), {"no equals sign"}), E_INVALIDARG);
    EXPECT_EQ(directory->FindPlugin(nullptr), E_POINTER);
}

TEST(ZpasdkEngine, LendsTheOverrideToOnePlayerAtATime)
{
    const std::string path = ScratchFile("shared.wav");
    WriteBytes(path, WaveBytes(MakeSignal(44100, 2, 2.0), 44100, 2));
    FakeDevicePtr device = MakeFakeDevice(true);
    // Declared before the players, so it is destroyed after them and the override outlives both.
    COverride override(device.get());
    CTestPlayer first, second;
    ASSERT_EQ(first.Open(path), S_OK);
    ASSERT_EQ(second.Open(path), S_OK);
    ASSERT_EQ(first.Begin(), S_OK);
    ASSERT_TRUE(first.events.WaitFor(kPlayEventClipStarted, 2000));
    // The second one plays on its own: through waveOut, or it says why not.
    ASSERT_EQ(second.Begin(), S_OK);
    Sleep(300);
    // Either event will do, since a machine may have no usable sound output. What must not happen
    // is that the second player stays silent about its fate.
    EXPECT_TRUE(second.events.Count(kPlayEventClipStarted) + second.events.Count(kPlayEventError) >
                0);
    Dll().stop(first.handle());
    Dll().stop(second.handle());
    Sleep(100);
    // The lock lasts to the end of the test. Being declared after the players and the override, it
    // is released before their destructors run.
    std::lock_guard<std::mutex> hold(device->lock);
    // A count of 2 would mean that the second player had opened the lent device as well.
    EXPECT_EQ(device->opens, 1);

    // Removing a device that is not installed changes nothing.
    FakeDevicePtr stranger = MakeFakeDevice(false);
    ComPtr<IUnknown> engine = Engine(first.handle());
    ComPtr<IAudioDeviceManager> manager =
        Query<IAudioDeviceManager>(engine.get(), IID_IAudioDeviceManager);
    EXPECT_EQ(manager->RemoveOverride(stranger.get()), S_FALSE);
}

// The update engine that the program lends a player is held until the
// program takes it back or deletes the player; the program relies on either
// happening before it frees the update engine's DLL.
TEST(ZpasdkEngine, HoldsTheUpdateEngineUntilItIsTakenBackOrThePlayerGoes)
{
    // Lives on the stack, so Release only counts and never deletes, and the count can still be
    // read after the player has let go. It starts at 1 for the test's own reference.
    struct CCounted final : IUnknown
    {
        std::atomic<LONG> references{1};
        HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override
        {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
        ULONG STDMETHODCALLTYPE Release() override { return --references; }
    } update;

    PlayerHandle player = nullptr;
    ASSERT_EQ(Dll().create(&player), S_OK);
    ASSERT_EQ(Dll().setUpgrade(player, &update), S_OK);
    // The test's reference plus the one the player took.
    EXPECT_EQ(update.references, 2);
    ASSERT_EQ(Dll().setUpgrade(player, nullptr), S_OK);
    EXPECT_EQ(update.references, 1);

    ASSERT_EQ(Dll().setUpgrade(player, &update), S_OK);
    // The second way of letting go: no null is passed first, so destroying the player has to drop
    // the reference itself, and must have done so by the time the call returns.
    ASSERT_EQ(Dll().destroy(player), S_OK);
    EXPECT_EQ(update.references, 1);
}
