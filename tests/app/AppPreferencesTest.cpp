/*
 * Checks how the program's settings reach the registry and come back: the separate stores for
 * plain values, the typed getters with their defaults, the e-mail address and the scrambled client
 * identifier. The tests write through CApp or its IPlayerPreferences interface, then read back the
 * same way or look at the registry directly, so a setter and a getter that share a mistake are
 * still caught. The fixture clears the preferences around each test, because all of them work on
 * the same g_app object and the same keys.
 */
#include "app/App.h"
#include "app/PrefKeys.h"
#include "common/ClassesRoot.h"
#include "common/PlayerPrefTable.h"
#include "common/PlayerPreferences.h"
#include "common/Scramble.h"
#include "tests/app/AppTestEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Clearing before a test also covers values left by a run that was broken off; clearing after it
// leaves none of them to later tests.
class AppPreferencesTest : public ::testing::Test
{
protected:
    void SetUp() override { apptest::ClearPreferences(); }
    void TearDown() override { apptest::ClearPreferences(); }
};

// Reads past CApp, straight from the registry. A failure comes back as a text of its own, so a
// failed comparison shows whether the key or the value was missing.
std::string RawValue(HKEY root, const char* path, const char* name)
{
    char text[512] = {};
    // One byte less than the zero-filled buffer, so the text ends properly even when the stored
    // data has no terminator.
    DWORD size = sizeof text - 1;
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return "(no key)";
    const LONG result =
        RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(text), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? text : "(no value)";
}

TEST_F(AppPreferencesTest, EachStoreKeepsItsOwnValues)
{
    EXPECT_TRUE(CApp::SetPrefString("Probe", "machine"));
    EXPECT_TRUE(CApp::SetUserPrefString("Probe", "user"));
    EXPECT_TRUE(CApp::SetLegacyPrefString("Probe", "legacy"));
    // One name with three texts: if two stores shared a key, the later write would have replaced
    // the earlier one. The machine and legacy stores have the same root and differ only in their
    // path.
    EXPECT_EQ(RawValue(HKEY_CLASSES_ROOT, kPreferencesKey, "Probe"), "machine");
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER, kPreferencesKey, "Probe"), "user");
    EXPECT_EQ(RawValue(HKEY_CLASSES_ROOT, kLegacyPreferencesKey, "Probe"), "legacy");

    char text[16] = {};
    EXPECT_TRUE(CApp::GetPrefString("Probe", "x", text, sizeof text));
    EXPECT_STREQ(text, "machine");
    EXPECT_TRUE(CApp::GetUserPrefString("Probe", "x", text, sizeof text));
    EXPECT_STREQ(text, "user");
    EXPECT_TRUE(CApp::GetLegacyPrefString("Probe", "x", text, sizeof text));
    EXPECT_STREQ(text, "legacy");

    EXPECT_TRUE(CApp::SetPrefDWORD("Number", 7));
    EXPECT_TRUE(CApp::SetUserPrefDWORD("Number", 9));
    DWORD value = 0;
    EXPECT_TRUE(CApp::GetPrefDWORD("Number", 1, &value));
    EXPECT_EQ(value, 7u);
    EXPECT_TRUE(CApp::GetUserPrefDWORD("Number", 1, &value));
    EXPECT_EQ(value, 9u);
}

// The getters return false here and still fill the output with the default, so a caller may ignore
// the result and use the value.
TEST_F(AppPreferencesTest, AMissingOrMistypedValueGivesTheDefault)
{
    char text[16] = "unchanged";
    EXPECT_FALSE(CApp::GetPrefString("Missing", "fallback", text, sizeof text));
    EXPECT_STREQ(text, "fallback");
    // A number is not turned into text, nor the text "5" below into a number: the stored type must
    // be the one asked for.
    CApp::SetPrefDWORD("Typed", 5);
    EXPECT_FALSE(CApp::GetPrefString("Typed", "text", text, sizeof text));
    EXPECT_STREQ(text, "text");
    DWORD value = 0;
    CApp::SetPrefString("Word", "5");
    EXPECT_FALSE(CApp::GetPrefDWORD("Word", 3, &value));
    EXPECT_EQ(value, 3u);
    // The size counts the terminator; a value that does not fit reads as the default.
    CApp::SetPrefString("Long", "abc");
    char small[4] = {};
    EXPECT_TRUE(CApp::GetPrefString("Long", "", small, sizeof small));
    EXPECT_STREQ(small, "abc");
    // "abcd" needs five bytes and the buffer has four; the answer is the default "d", not a value
    // cut to "abc".
    CApp::SetPrefString("Long", "abcd");
    EXPECT_FALSE(CApp::GetPrefString("Long", "d", small, sizeof small));
    EXPECT_STREQ(small, "d");
}

TEST_F(AppPreferencesTest, TypedSettingsHaveTheirDefaults)
{
    // The folder ends with a backslash, since the expected paths append their names to it
    // directly.
    const std::string folder = g_app->GetAppFolder();
    char text[MAX_PATH] = {};
    g_app->GetDestAudioPath(text, sizeof text);
    EXPECT_STREQ(text, "C:\\My Music\\");
    g_app->GetDownloadDir(text, sizeof text);
    EXPECT_EQ(text, folder + "Downloads\\");
    g_app->GetTempAudioPath(text, sizeof text);
    EXPECT_EQ(text, folder + "temp\\");
    g_app->GetMSearchPath(text, sizeof text);
    EXPECT_EQ(text, folder + "MSearch\\");
    g_app->GetDatabasePath(text, sizeof text);
    EXPECT_EQ(text, folder + "db\\");
    // False because nothing is stored, though the default name is filled in all the same.
    EXPECT_FALSE(g_app->GetDefaultEncoderDll(text, sizeof text));
    EXPECT_STREQ(text, "zeasdk.dll");
    g_app->GetTrackNameTemplate(text, sizeof text);
    EXPECT_STREQ(text, "[Artist] - [TrackName]");
    g_app->GetUnknownTrackNameTemplate(text, sizeof text);
    EXPECT_STREQ(text, "[CDID]_[TrackNum]");
    g_app->GetCDNameTemplate(text, sizeof text);
    EXPECT_STREQ(text, "Untitled - [Date]");
    DWORD value = 0;
    g_app->GetAnalogRecVol(&value);
    EXPECT_EQ(value, 70u);
    EXPECT_EQ(g_app->GetRecordPrefs(), 3u);
    EXPECT_EQ(g_app->GetNumBlocks(), 10u);

    g_app->SetNumBlocks(25);
    EXPECT_EQ(g_app->GetNumBlocks(), 25u);
    g_app->SetUIPrefs(6);
    EXPECT_EQ(g_app->GetUIPrefs(), 6u);
    // Writes behind the object's back: GetUIPrefs goes on answering 6 from memory until
    // LoadUIPrefs reads the 9. Code that stores this value directly has to reload it too.
    CApp::SetUserPrefDWORD(kPrefUIPrefs, 9);
    EXPECT_EQ(g_app->GetUIPrefs(), 6u) << "the word is cached";
    g_app->LoadUIPrefs();
    EXPECT_EQ(g_app->GetUIPrefs(), 9u);
}

// The user's own address wins; while it is still the placeholder, the shared address is given
// instead.
TEST_F(AppPreferencesTest, ThePlaceholderAddressGivesWayToTheSharedOne)
{
    char text[128] = {};
    g_app->GetEmailAddress(text, sizeof text);
    const std::string placeholder = text;
    EXPECT_NE(placeholder.find('@'), std::string::npos);

    // The shared address is reached through an interface of g_app; the reference taken here is
    // released at the end of the test.
    IPlayerPreferences* preferences = nullptr;
    ASSERT_EQ(g_app->QueryInterface(IID_IPlayerPreferences, reinterpret_cast<void**>(&preferences)),
              S_OK);
    ASSERT_EQ(preferences->SetString(kPrefUserAddress, "me@example.org", 0), S_OK);
    // The placeholder in other letters still counts as the placeholder.
    std::string upper = placeholder;
    CharUpperA(upper.data());
    g_app->SetEmailAddress(upper.c_str());
    g_app->GetEmailAddress(text, sizeof text);
    EXPECT_STREQ(text, "me@example.org");
    g_app->SetEmailAddress("own@example.net");
    g_app->GetEmailAddress(text, sizeof text);
    EXPECT_STREQ(text, "own@example.net");
    // Empties the shared address, so that later tests do not find this one.
    preferences->SetString(kPrefUserAddress, "", 0);
    preferences->Release();
}

TEST_F(AppPreferencesTest, TheClientIdentifierIsStoredScrambled)
{
    // With nothing stored the answer is null, not an empty text, so callers must test the pointer.
    EXPECT_EQ(g_app->GetClientId(), nullptr);
    const char id[] = "0123abcd-0000-1111-2222-333344445555";
    std::unique_ptr<char[]> scrambled = ScrambleString(id);
    CApp::SetPrefString(kPrefClientId, scrambled.get());
    std::unique_ptr<char[]> read = g_app->GetClientId();
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read.get(), id);
}

TEST_F(AppPreferencesTest, AUserRefusedTheMachinesKeysKeepsHisOwnCopy)
{
    RefuseClassesRootWrites(true);
    EXPECT_TRUE(CApp::SetPrefString("Refused", "kept"));
    RefuseClassesRootWrites(false);
    // HKEY_CLASSES_ROOT is a merged view of the machine's and the user's Software\Classes, so a
    // copy stored here is still found by reads through that root.
    EXPECT_EQ(RawValue(HKEY_CURRENT_USER,
                       "Software\\Classes\\Software\\Ostrane\\Cantaro\\1.0\\Preferences",
                       "Refused"),
              "kept");
}

} // namespace
