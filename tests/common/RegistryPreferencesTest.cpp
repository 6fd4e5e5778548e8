#include "common/RegistryPreferences.h"

#include "common/Buffer.h"
#include "common/PlatformInfo.h"
#include "common/Unknown.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kPlayerPath[] = "Software\\Ostrane\\VellPlayer\\1.0\\Preferences";

ComPtr<IBuffer> TextBuffer(const char* text)
{
    IBuffer* buffer = nullptr;
    CreateBufferFromText(text, std::strlen(text) + 1, &buffer);
    return ComPtr<IBuffer>(buffer);
}

std::string Text(IBuffer* buffer)
{
    return std::string(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetSize());
}

TEST(RegistryPreferencesTest, StorePaths)
{
    struct Case
    {
        const char* company;
        const char* product;
        int major, minor;
        LONG platform;
        const char* expected;
    };
    const Case cases[] = {
        {"Ostrane, Inc.", "VellPlayer", 1, 0, kPlatformWinNT, kPlayerPath},
        {"Ostrane, Inc.", "VellShared", 6, 0, kPlatformWinNT, "Software\\Ostrane\\Preferences"},
        {"Ostrane", "Cantaro(tm) Player", 2, 5, kPlatformWin98,
         "Software\\Ostrane\\Cantaro Player\\2.5\\Preferences"},
        {"Big Co, Ltd", "My Player", 1, 0, kPlatformWin32s,
         "Software\\Big_Co\\My_Player\\1.0\\Preferences"},
        {"Big Co", "My Player", 1, 0, kPlatformWin16,
         "Software\\Big_Co\\My_Player\\1.0\\Preferences"},
    };
    for (const Case& c : cases) {
        std::string path;
        EXPECT_TRUE(MakeStorePath(c.company, c.product, c.major, c.minor, c.platform, path));
        EXPECT_EQ(path, c.expected);
    }
    std::string path = "unchanged";
    EXPECT_FALSE(MakeStorePath(std::string(600, 'c').c_str(), "P", 1, 0, kPlatformWinNT, path));
    EXPECT_EQ(path, "unchanged");

    EXPECT_EQ(OpenSharedPreferences("Ostrane, Inc.")->GetPath(), "Software\\Ostrane\\Preferences");
}

TEST(RegistryPreferencesTest, ReadsAndWritesDefaultValuesOfSubkeys)
{
    RegistrySandbox sandbox;
    auto store = OpenPreferences("Ostrane, Inc.", "VellPlayer", 1, 0);
    ASSERT_TRUE(store);
    IBuffer* raw = reinterpret_cast<IBuffer*>(1);
    EXPECT_EQ(store->ReadPref("LangID", &raw), kPrefMissing);
    EXPECT_EQ(raw, nullptr);
    EXPECT_EQ(store->ReadPref(nullptr, &raw), E_INVALIDARG);
    EXPECT_EQ(store->WritePref("LangID", nullptr), E_INVALIDARG);

    EXPECT_EQ(store->WritePref("LangID", TextBuffer("1031").get()), S_OK);
    EXPECT_EQ(
        RegistrySandbox::GetText(sandbox.Classes(), std::string(kPlayerPath) + "\\LangID", nullptr),
        "1031");
    ASSERT_EQ(store->ReadPref("LangID", &raw), S_OK);
    ComPtr<IBuffer> read(raw);
    EXPECT_EQ(Text(read.get()), std::string("1031") + '\0'); // with its terminator

    // A value stored without a terminator still reads as a terminated text.
    RegistrySandbox::SetBinary(sandbox.Classes(), std::string(kPlayerPath) + "\\Raw", nullptr,
                               "abc", 3, REG_SZ);
    ASSERT_EQ(store->ReadPref("Raw", &raw), S_OK);
    ComPtr<IBuffer> unterminated(raw);
    EXPECT_EQ(Text(unterminated.get()), std::string("abc") + '\0');
}

TEST(RegistryPreferencesTest, DeleteNumberedStopsAtTheFirstGap)
{
    RegistrySandbox sandbox;
    for (const char* name : {"Foo", "Foo1", "Foo2", "Foo4"})
        RegistrySandbox::SetText(sandbox.Classes(), std::string(kPlayerPath) + "\\" + name, nullptr,
                                 "x");
    auto store = OpenPreferences("Ostrane, Inc.", "VellPlayer", 1, 0);
    EXPECT_EQ(store->DeleteNumbered("Foo"), S_OK);
    const std::string base = std::string(kPlayerPath) + "\\";
    EXPECT_TRUE(RegistrySandbox::KeyExists(sandbox.Classes(), base + "Foo"));
    EXPECT_FALSE(RegistrySandbox::KeyExists(sandbox.Classes(), base + "Foo1"));
    EXPECT_FALSE(RegistrySandbox::KeyExists(sandbox.Classes(), base + "Foo2"));
    EXPECT_TRUE(RegistrySandbox::KeyExists(sandbox.Classes(), base + "Foo4"));
}

TEST(RegistryPreferencesTest, GroupsEnumerationAndDeletion)
{
    RegistrySandbox sandbox;
    const std::string base = std::string(kPlayerPath) + "\\";
    RegistrySandbox::SetText(sandbox.Classes(), base + "Skins\\Steel\\Colors", nullptr, "1");
    RegistrySandbox::SetText(sandbox.Classes(), base + "Skins\\Steel", nullptr, "steel");
    auto store = OpenPreferences("Ostrane, Inc.", "VellPlayer", 1, 0);

    ASSERT_EQ(store->BeginGroup("Skins"), S_OK);
    EXPECT_EQ(store->GetPath(), base + "Skins");
    IBuffer* raw = nullptr;
    ASSERT_EQ(store->EnumPref(0, &raw), S_OK);
    ComPtr<IBuffer> name(raw);
    EXPECT_EQ(name->GetSize(), 261u);
    EXPECT_STREQ(reinterpret_cast<const char*>(name->GetBuffer()), "Steel");
    EXPECT_EQ(store->EnumPref(1, &raw), E_FAIL);
    EXPECT_EQ(raw, nullptr);
    ASSERT_EQ(store->ReadPref("Steel", &raw), S_OK);
    ComPtr<IBuffer> value(raw);
    EXPECT_STREQ(reinterpret_cast<const char*>(value->GetBuffer()), "steel");

    EXPECT_EQ(store->DeletePref("Steel"), S_OK);
    EXPECT_FALSE(RegistrySandbox::KeyExists(sandbox.Classes(), base + "Skins\\Steel"));
    EXPECT_EQ(store->EndGroup(), S_OK);
    EXPECT_EQ(store->GetPath(), kPlayerPath);

    // The path never grows past its room.
    EXPECT_EQ(store->BeginGroup(std::string(kMaxStorePath, 'g').c_str()), E_FAIL);
    EXPECT_EQ(store->GetPath(), kPlayerPath);
}

TEST(RegistryPreferencesTest, RefusedWriteGoesToTheUsersClasses)
{
    RegistrySandbox sandbox(RegistrySandbox::ClassesAccess::ReadOnly);
    auto store = OpenPreferences("Ostrane, Inc.", "VellPlayer", 1, 0);
    EXPECT_EQ(store->WritePref("Language", TextBuffer("de-DE, de, *").get()), S_OK);
    EXPECT_EQ(RegistrySandbox::GetText(
                  sandbox.User(), std::string("Software\\Classes\\") + kPlayerPath + "\\Language",
                  nullptr),
              "de-DE, de, *");
}

} // namespace
