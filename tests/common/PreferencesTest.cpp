/*
 * Tests the COM object that wraps a registry preference store. One object offers an interface for
 * reading and writing and another for cloning a cursor or reopening the store. The tests plant
 * text in the sandboxed registry and read it back through the interfaces, or write through them
 * and inspect the registry. A cursor has a position of its own, so entering a group with it leaves
 * the store's path alone.
 */
#include "common/Preferences.h"

#include "common/Buffer.h"
#include "common/ComResult.h"
#include "common/RegistryPreferences.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kMediaPath[] = "Software\\Ostrane\\VellMediaSDK\\1.0\\Preferences";

// Turns both a failed read and a null buffer into "<missing>". The text is copied into the
// returned string before the buffer is let go, and it must be null-terminated because no length is
// passed.
std::string ReadText(IPreferences* preferences, const char* name)
{
    IBuffer* raw = nullptr;
    if (FAILED(preferences->Read(name, &raw)) || !raw)
        return "<missing>";
    ComPtr<IBuffer> buffer(raw);
    return reinterpret_cast<const char*>(buffer->GetBuffer());
}

TEST(PreferencesTest, TwoFacesOfOneObject)
{
    ComPtr<IPreferences> preferences = CreatePreferences("Ostrane, Inc.", "VellMediaSDK", 1, 0);
    ASSERT_TRUE(preferences);
    IPreferencesSource* source = nullptr;
    ASSERT_EQ(
        preferences->QueryInterface(IID_IPreferencesSource, reinterpret_cast<void**>(&source)),
        S_OK);
    IPreferences* back = nullptr;
    // Going to the second interface and back must give the very pointer it started from. Each
    // successful query adds a reference, hence the two Release calls.
    ASSERT_EQ(source->QueryInterface(IID_IPreferences, reinterpret_cast<void**>(&back)), S_OK);
    EXPECT_EQ(back, preferences.get());
    back->Release();
    source->Release();
    IUnknown* other = nullptr;
    // The cursor is not a further interface of this object; it is a separate one obtained through
    // Clone.
    EXPECT_EQ(preferences->QueryInterface(IID_IPreferenceCursor, reinterpret_cast<void**>(&other)),
              E_NOINTERFACE);
}

TEST(PreferencesTest, ReadsAndWritesItsStore)
{
    // Declared before the preferences so that it is destroyed after them.
    RegistrySandbox sandbox;
    RegistrySandbox::SetText(sandbox.Classes(), std::string(kMediaPath) + "\\Bandwidth", nullptr,
                             "56000");
    ComPtr<IPreferences> preferences = CreatePreferences("Ostrane, Inc.", "VellMediaSDK", 1, 0);
    EXPECT_EQ(ReadText(preferences.get(), "Bandwidth"), "56000");
    IBuffer* text = nullptr;
    CreateBufferFromText("2", 2, &text);
    EXPECT_EQ(preferences->Write("Channels", text), S_OK);
    text->Release();
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.Classes(), std::string(kMediaPath) + "\\Channels",
                                       nullptr),
              "2");

    IBuffer* none = nullptr;
    // Created directly instead of through CreatePreferences, which is why no store is open and the
    // error differs from that of an absent value.
    CPreferences* unopened = new CPreferences; // not yet opened: nothing to read
    unopened->AddRef();
    EXPECT_EQ(unopened->Read("Bandwidth", &none), kErrNotReady);
    unopened->Release();
}

TEST(PreferencesTest, CursorWalksWithoutMovingTheStore)
{
    RegistrySandbox sandbox;
    // "Mp3" lies inside the Codecs group and "Top" beside it, so each name can be found from only
    // one of the two positions. That is how the reads below tell where the store stands.
    RegistrySandbox::SetText(sandbox.Classes(), std::string(kMediaPath) + "\\Codecs\\Mp3", nullptr,
                             "mp3");
    RegistrySandbox::SetText(sandbox.Classes(), std::string(kMediaPath) + "\\Top", nullptr, "top");
    ComPtr<IPreferences> preferences = CreatePreferences("Ostrane, Inc.", "VellMediaSDK", 1, 0);
    IPreferencesSource* raw = nullptr;
    preferences->QueryInterface(IID_IPreferencesSource, reinterpret_cast<void**>(&raw));
    ComPtr<IPreferencesSource> source(raw);

    IPreferenceCursor* cursorRaw = nullptr;
    ASSERT_EQ(source->Clone(&cursorRaw), S_OK);
    ComPtr<IPreferenceCursor> cursor(cursorRaw);
    ASSERT_EQ(cursor->BeginGroup("Codecs"), S_OK);
    IBuffer* name = nullptr;
    // Enumeration starts at 0 and gives names relative to the current group: "Mp3", not
    // "Codecs\Mp3". The caller releases the returned buffer.
    ASSERT_EQ(cursor->EnumPref(0, &name), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(name->GetBuffer()), "Mp3");
    name->Release();
    IBuffer* value = nullptr;
    ASSERT_EQ(cursor->ReadPref("Mp3", &value), S_OK);
    value->Release();

    // The main store's path stayed where it was.
    EXPECT_EQ(ReadText(preferences.get(), "Top"), "top");
    EXPECT_EQ(ReadText(preferences.get(), "Mp3"), "<missing>");

    // Reopening works on the same object, so the interface pointer obtained earlier stays usable.
    ASSERT_EQ(source->Reopen("Ostrane, Inc.", "VellMediaSDK", 1, 0), S_OK);
    EXPECT_EQ(ReadText(preferences.get(), "Top"), "top");
}

} // namespace
