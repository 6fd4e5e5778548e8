#include "common/RegistryKey.h"

#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr char kPath[] = "Software\\Ostrane\\Cantaro\\1.0\\Preferences";

TEST(RegistryKeyTest, ReadsBackWhatItWrites)
{
    RegistrySandbox sandbox;
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kPath));
    EXPECT_TRUE(key.SetString("DestAudioPath", "C:\\My Music\\"));
    EXPECT_TRUE(key.SetDword("ExtractMode", 3));

    char text[64] = {};
    EXPECT_TRUE(key.GetString("DestAudioPath", "default", text, sizeof(text) - 1));
    EXPECT_STREQ(text, "C:\\My Music\\");
    DWORD value = 0;
    EXPECT_TRUE(key.GetDword("ExtractMode", 7, &value));
    EXPECT_EQ(value, 3u);

    // Stored as a terminated REG_SZ, so any other reader gets a proper text.
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.User(), kPath, "DestAudioPath"), "C:\\My Music\\");

    EXPECT_TRUE(key.DeleteValue("ExtractMode"));
    EXPECT_FALSE(key.GetDword("ExtractMode", 7, &value));
    EXPECT_EQ(value, 7u);
}

TEST(RegistryKeyTest, FallsBackToTheDefault)
{
    RegistrySandbox sandbox;
    RegistrySandbox::SetDword(sandbox.User(), kPath, "Number", 5);
    RegistrySandbox::SetText(sandbox.User(), kPath, "Text", "abc");
    RegistrySandbox::SetText(sandbox.User(), kPath, "Long", "0123456789");
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kPath));

    struct Case
    {
        const char* name;
        bool read;
        const char* expected;
    };
    const Case cases[] = {
        {"Number", false, "dflt"}, // not a text
        {"Missing", false, "dflt"},
        {"Text", true, "abc"},
        {"Long", false, "dflt"}, // longer than the caller's length
    };
    for (const Case& c : cases) {
        char text[8];
        std::memset(text, 'x', sizeof(text));
        EXPECT_EQ(key.GetString(c.name, "dflt", text, 5), c.read) << c.name;
        EXPECT_STREQ(text, c.expected) << c.name;
    }

    DWORD value = 0;
    EXPECT_FALSE(key.GetDword("Text", 9, &value));
    EXPECT_EQ(value, 9u);
}

TEST(RegistryKeyTest, TextsAreCutAndTerminatedInsideTheBuffer)
{
    RegistrySandbox sandbox;
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CURRENT_USER, kPath));
    ASSERT_TRUE(key.SetString("Five", "12345"));

    // Exactly length characters fit: the terminator goes into byte length.
    char text[8];
    std::memset(text, 'x', sizeof(text));
    EXPECT_TRUE(key.GetString("Five", nullptr, text, 5));
    EXPECT_STREQ(text, "12345");
    EXPECT_EQ(text[6], 'x');

    // A default longer than length is cut, and still terminated.
    std::memset(text, 'x', sizeof(text));
    EXPECT_FALSE(key.GetString("Missing", "abcdefgh", text, 3));
    EXPECT_STREQ(text, "abc");
    EXPECT_EQ(text[4], 'x');
}

TEST(RegistryKeyTest, ClosedKeyTouchesNothing)
{
    CRegistryKey key;
    char text[8] = "keep";
    DWORD value = 42;
    EXPECT_FALSE(key.GetString("Any", "dflt", text, 7));
    EXPECT_STREQ(text, "keep");
    EXPECT_FALSE(key.GetDword("Any", 1, &value));
    EXPECT_EQ(value, 42u);
    EXPECT_FALSE(key.SetString("Any", "x"));
    EXPECT_FALSE(key.SetDword("Any", 1));
    EXPECT_FALSE(key.DeleteValue("Any"));
}

// An ordinary user may not write the machine's part of HKEY_CLASSES_ROOT;
// the write goes to the user's own classes, and the machine's values stay
// readable.
TEST(RegistryKeyTest, RefusedClassesWriteGoesToTheUsersClasses)
{
    RegistrySandbox sandbox(RegistrySandbox::ClassesAccess::ReadOnly);
    RegistrySandbox::SetText(sandbox.Classes(), kPath, "AppPath", "C:\\Cantaro\\Cantbox.exe");

    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CLASSES_ROOT, kPath));
    char text[64] = {};
    EXPECT_TRUE(key.GetString("AppPath", "", text, sizeof(text) - 1));
    EXPECT_STREQ(text, "C:\\Cantaro\\Cantbox.exe");

    EXPECT_TRUE(key.SetString("DestAudioPath", "D:\\Music\\"));
    EXPECT_TRUE(key.SetDword("ExtractMode", 2));
    const std::string userCopy = std::string("Software\\Classes\\") + kPath;
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.User(), userCopy, "DestAudioPath"), "D:\\Music\\");
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.Classes(), kPath, "DestAudioPath"), "<missing>");

    EXPECT_TRUE(key.DeleteValue("DestAudioPath"));
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.User(), userCopy, "DestAudioPath"), "<missing>");
}

TEST(RegistryKeyTest, RefusedClassesKeyIsMadeInTheUsersClasses)
{
    RegistrySandbox sandbox(RegistrySandbox::ClassesAccess::ReadOnly);
    CRegistryKey key;
    ASSERT_TRUE(key.Create(HKEY_CLASSES_ROOT, "AudioCD\\shell\\play"));
    EXPECT_TRUE(key.SetString(nullptr, "Play with &Cantaro"));
    EXPECT_EQ(RegistrySandbox::GetText(sandbox.User(), "Software\\Classes\\AudioCD\\shell\\play",
                                       nullptr),
              "Play with &Cantaro");
}

} // namespace
