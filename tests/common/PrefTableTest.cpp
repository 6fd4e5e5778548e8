/*
 * Tests typed access to preferences by index, through a table of names and default texts laid over
 * a store. Reads parse the stored text and use the entry's default when the text is absent or has
 * the wrong number of values; writes format the value back into text. The fixture binds the table
 * to a registry store and reaches around it to plant and inspect raw text. Further tables, built
 * without a store, without entries or over a COM store, show which calls are refused.
 */
#include "common/PrefTable.h"

#include "common/Buffer.h"
#include "common/ComResult.h"
#include "common/Preferences.h"
#include "common/RegistryPreferences.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

constexpr char kStorePath[] = "Software\\Ostrane\\VellPlayer\\1.0\\Preferences\\";

// The order must match kEntries, since these values are used as indexes into it; kEntryCount stays
// last because it gives the array its size.
enum Entry { kNumber, kWindow, kOrigin, kTitle, kNoDefault, kEntryCount };
const PrefEntry kEntries[kEntryCount] = {
    {"Number", "28800"},       {"Window", "1,2,3,4"}, {"Origin", "5,6"},
    {"Title", "en-US, en, *"}, {"Address", nullptr},
};

class PrefTableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_store = OpenPreferences("Ostrane, Inc.", "VellPlayer", 1, 0);
        ASSERT_TRUE(m_store);
        ASSERT_EQ(m_store->BindTable(kEntries, kEntryCount), S_OK);
        // The table is obtained from the store after binding and the fixture never deletes it, so
        // m_table is usable only while m_store lives.
        m_table = m_store->GetTable();
    }
    // Writes straight to the registry, past the table, so that tests can plant text the typed
    // setters would not produce.
    void Store(const char* name, const char* text)
    {
        RegistrySandbox::SetText(m_sandbox.Classes(), std::string(kStorePath) + name, nullptr,
                                 text);
    }
    // Returns the raw text, or "<missing>" if the preference is not there.
    std::string Stored(const char* name)
    {
        return RegistrySandbox::GetText(m_sandbox.Classes(), std::string(kStorePath) + name,
                                        nullptr);
    }

    RegistrySandbox m_sandbox;
    std::unique_ptr<CRegistryPreferences> m_store;
    CPrefTable* m_table = nullptr;
};

TEST_F(PrefTableTest, NumbersFromTheStoreOrTheDefault)
{
    long value = -1;
    EXPECT_EQ(m_table->GetLong(kNumber, &value, 0), S_OK);
    EXPECT_EQ(value, 28800);
    // The text changes behind the table's back and the next read sees it, so the table must not
    // keep earlier results.
    Store("Number", "56000");
    EXPECT_EQ(m_table->GetLong(kNumber, &value, 0), S_OK);
    EXPECT_EQ(value, 56000);
    EXPECT_EQ(m_table->GetLong(kNoDefault, &value, 0), E_FAIL);
    // With neither a stored text nor a default, GetLong fails and also sets the output to 0.
    EXPECT_EQ(value, 0);

    DWORD dword = 0;
    // The value passes through a signed long: 0xFFFFFFFF is stored as -1 and converts back to
    // 0xFFFFFFFF on reading.
    const DWORD all = 0xFFFFFFFF;
    EXPECT_EQ(m_table->SetDword(kNumber, &all, 0), S_OK);
    EXPECT_EQ(Stored("Number"), "-1"); // written as "%ld"
    EXPECT_EQ(m_table->GetDword(kNumber, &dword, 0), S_OK);
    EXPECT_EQ(dword, all);
}

TEST_F(PrefTableTest, RectanglesAndPairsNeedExactlyTheirNumbers)
{
    RECT rect = {};
    EXPECT_EQ(m_table->GetRect(kWindow, &rect, 0), S_OK);
    EXPECT_EQ(rect.left, 1);
    EXPECT_EQ(rect.bottom, 4);

    const RECT window = {10, 20, 300, -40};
    EXPECT_EQ(m_table->SetRect(kWindow, &window, 0), S_OK);
    EXPECT_EQ(Stored("Window"), "10,20,300,-40");
    EXPECT_EQ(m_table->GetRect(kWindow, &rect, 0), S_OK);
    EXPECT_TRUE(EqualRect(&rect, &window));

    // Three numbers, five numbers and an empty text are each rejected as a whole. The result is
    // the default 1,2,3,4 and not a mixture with the numbers that could be read.
    for (const char* bad : {"10,20,30", "10,20,30,40,50", ""}) {
        Store("Window", bad);
        RECT fallback = {};
        EXPECT_EQ(m_table->GetRect(kWindow, &fallback, 0), S_OK) << bad;
        EXPECT_EQ(fallback.left, 1) << bad; // the default
        EXPECT_EQ(fallback.right, 3) << bad;
    }

    POINT pair = {};
    // One number too many for a pair, so the default 5,6 is used and x is 5, not 7.
    Store("Origin", "7,8,9");
    EXPECT_EQ(m_table->GetPair(kOrigin, &pair, 0), S_OK);
    EXPECT_EQ(pair.x, 5);
    const POINT point = {-3, 4};
    m_table->SetPair(kOrigin, &point, 0);
    EXPECT_EQ(Stored("Origin"), "-3,4");

    // Unlike GetLong, a failed GetRect leaves the caller's value as it was.
    RECT untouched = {9, 9, 9, 9};
    EXPECT_EQ(m_table->GetRect(kNoDefault, &untouched, 0), E_FAIL);
    EXPECT_EQ(untouched.left, 9);
}

TEST_F(PrefTableTest, TextsAreCutAndTerminated)
{
    char text[8];
    EXPECT_EQ(m_table->GetString(kTitle, text, sizeof(text), 0), S_OK);
    // Seven characters and the terminator fill the 8 bytes. Cutting the text is not an error, so
    // the call still returns S_OK.
    EXPECT_STREQ(text, "en-US, ");
    EXPECT_EQ(m_table->SetString(kTitle, "fr", 0), S_OK);
    EXPECT_EQ(m_table->GetString(kTitle, text, sizeof(text), 0), S_OK);
    EXPECT_STREQ(text, "fr");
    EXPECT_EQ(m_table->GetString(kNoDefault, text, sizeof(text), 0), E_FAIL);
    // On failure the buffer is still terminated, so the caller never sees the "fr" from the read
    // before.
    EXPECT_STREQ(text, "");
    EXPECT_EQ(m_table->GetString(kTitle, text, 0, 0), E_INVALIDARG);
    EXPECT_EQ(m_table->GetString(kTitle, nullptr, 8, 0), E_INVALIDARG);

    IBuffer* raw = nullptr;
    EXPECT_EQ(m_table->GetBuffer(kNoDefault, &raw, 0), E_FAIL);
    EXPECT_EQ(raw, nullptr);
    ASSERT_EQ(m_table->GetBuffer(kNumber, &raw, 0), S_OK);
    ComPtr<IBuffer> fallback(raw);
    EXPECT_EQ(fallback->GetSize(), 6u); // "28800" and its terminator
}

TEST_F(PrefTableTest, InstancesAreNumberedCopies)
{
    // An instance number is appended to the name, so instance 3 of "Number" is stored as "Number3"
    // and the plain name stays untouched.
    EXPECT_EQ(m_table->SetLong(kNumber, 3, 3), S_OK);
    EXPECT_EQ(Stored("Number3"), "3");
    EXPECT_EQ(Stored("Number"), "<missing>");
    long value = 0;
    m_table->GetLong(kNumber, &value, 3);
    EXPECT_EQ(value, 3);
    m_table->GetLong(kNumber, &value, -1); // the plain preference
    EXPECT_EQ(value, 28800);

    // Together with the 3 written above, instances 1 to 3 now exist without a gap, and one
    // DeleteNumbered call has to remove them.
    m_table->SetLong(kNumber, 1, 1);
    m_table->SetLong(kNumber, 2, 2);
    EXPECT_EQ(m_table->DeleteNumbered(kNumber), S_OK);
    EXPECT_EQ(Stored("Number1"), "<missing>");
    EXPECT_EQ(Stored("Number3"), "<missing>");
    EXPECT_EQ(Stored("Number"), "<missing>");
}

TEST_F(PrefTableTest, IndexAndStoreAreChecked)
{
    long value = 7;
    // Valid indexes run from 0 to kEntryCount - 1. The index is checked before the output is
    // touched, so value keeps its 7.
    EXPECT_EQ(m_table->GetLong(kEntryCount, &value, 0), E_INVALIDARG);
    EXPECT_EQ(m_table->GetLong(-1, &value, 0), E_INVALIDARG);
    EXPECT_EQ(value, 7);
    EXPECT_EQ(m_table->SetLong(kEntryCount, 1, 0), E_INVALIDARG);

    // The cast selects the constructor, since a table can be built over a CPreferencesBase or over
    // an IPreferences and a bare nullptr would not say which.
    CPrefTable noStore(kEntries, kEntryCount, static_cast<CPreferencesBase*>(nullptr));
    EXPECT_EQ(noStore.GetLong(kNumber, &value, 0), kErrNotReady);
    CPrefTable noEntries(nullptr, 0, m_store.get());
    // Index 0 is out of range in an empty table, yet the answer is kErrNotReady: a table without
    // entries is reported before the index is checked.
    EXPECT_EQ(noEntries.GetLong(0, &value, 0), kErrNotReady);
}

TEST_F(PrefTableTest, ComStoresReadAndWriteButNeitherDeleteNorGroup)
{
    ComPtr<IPreferences> media = CreatePreferences("Ostrane, Inc.", "VellMediaSDK", 1, 0);
    ASSERT_TRUE(media);
    // Built over the interface pointer alone. Reading and writing work through it, while deleting
    // and grouping return kErrNotReady.
    CPrefTable table(kEntries, kEntryCount, media.get());
    EXPECT_EQ(table.SetLong(kNumber, 14400, 0), S_OK);
    EXPECT_EQ(RegistrySandbox::GetText(m_sandbox.Classes(),
                                       "Software\\Ostrane\\VellMediaSDK\\1.0\\Preferences\\Number",
                                       nullptr),
              "14400");
    EXPECT_EQ(table.DeleteNumbered(kNumber), kErrNotReady);
    EXPECT_EQ(table.DeletePref(kNumber), kErrNotReady);
    EXPECT_EQ(table.BeginGroupForPref(kNumber), kErrNotReady);

    // A group opened through the table moves the path of the store beneath it, so other users of
    // that store are affected too.
    EXPECT_EQ(m_table->BeginGroupForPref(kTitle), S_OK);
    EXPECT_EQ(m_store->GetPath(), std::string(kStorePath) + "Title");
}

} // namespace
