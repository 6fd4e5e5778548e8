/*
 * Exercises the player preferences object through its COM interface, with the registry sandbox as
 * the place to look for results. A preference index selects a name, a default and one of three
 * stores: player, media or company. The tests write through the object and read the registry text
 * back to see which store was used, and they also cover defaults, groups, deletion and observers.
 * The fixture gives each test a new sandbox and an initialised object; after Close, reads and
 * groups fail.
 */
#include "common/PlayerPreferences.h"

#include "common/Buffer.h"
#include "common/ComResult.h"
#include "common/PrefTable.h"
#include "common/Preferences.h"
#include "common/RegistryPreferences.h"
#include "tests/common/RegistrySandbox.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>

namespace {

// The paths end in a backslash so that a preference name can be appended directly. Each preference
// is a key of its own below them.
constexpr char kPlayerPath[] = "Software\\Ostrane\\VellPlayer\\1.0\\Preferences\\";
constexpr char kMediaPath[] = "Software\\Ostrane\\VellMediaSDK\\1.0\\Preferences\\";
constexpr char kCompanyPath[] = "Software\\Ostrane\\Preferences\\";

class PlayerPreferencesTest : public ::testing::Test
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use m_prefs without
    // checking it.
    void SetUp() override
    {
        IPlayerPreferences* raw = nullptr;
        ASSERT_EQ(CreatePlayerPreferences(&raw), S_OK);
        m_prefs.reset(raw);
        ASSERT_EQ(m_prefs->Init(nullptr, nullptr), S_OK);
    }
    // Gives access to GetStore, which the tests call on the concrete class. The cast is valid only
    // while CreatePlayerPreferences returns a CPlayerPreferences.
    CPlayerPreferences* Object() { return static_cast<CPlayerPreferences*>(m_prefs.get()); }

    // Members are destroyed in reverse order, so the preferences object goes before the sandbox it
    // works in. Keep this declaration first.
    RegistrySandbox m_sandbox;
    ComPtr<IPlayerPreferences> m_prefs;
};

TEST_F(PlayerPreferencesTest, DefaultsOfTheEntriesThisProgramReads)
{
    // Nothing has been stored in the sandbox at this point, so the values below come from the
    // table's default texts.
    long bandwidth = 0;
    EXPECT_EQ(m_prefs->GetLong(kPrefBandwidth, &bandwidth, 0), S_OK);
    EXPECT_EQ(bandwidth, 28800);
    char text[64];
    EXPECT_EQ(m_prefs->GetString(kPrefLanguage, text, sizeof(text), 0), S_OK);
    EXPECT_STREQ(text, "en-US, en, *");
    long langId = 0;
    m_prefs->GetLong(kPrefLangID, &langId, 0);
    EXPECT_EQ(langId, 1033);
    long errorInfo = 0;
    m_prefs->GetLong(kPrefHurlErrInf, &errorInfo, 0);
    EXPECT_EQ(errorInfo, 1);

    // No default: the caller keeps its own.
    IBuffer* address = nullptr;
    // A missing default is reported as a failure with a null buffer, so there is nothing to
    // release.
    EXPECT_EQ(m_prefs->GetBuffer(kPrefUserAddress, &address, 0), E_FAIL);
    EXPECT_EQ(address, nullptr);

    // The service pages have their paths and no host of their own.
    for (int index : {kPrefHurlErr, kPrefHurlSites, kPrefHurlHelp}) {
        m_prefs->GetString(index, text, sizeof(text), 0);
        EXPECT_EQ(text[0], '/') << index;
    }
    m_prefs->GetString(kPrefHurlErr, text, sizeof(text), 0);
    EXPECT_STREQ(text, "/post/techerror.cfm");
    m_prefs->GetString(kPrefHurlHelp, text, sizeof(text), 0);
    EXPECT_STREQ(text, "/sitesmenu/hurlsites.html");
}

TEST_F(PlayerPreferencesTest, EachEntryGoesToItsStore)
{
    EXPECT_EQ(m_prefs->SetLong(kPrefLangID, 1031, 0), S_OK);
    EXPECT_EQ(
        RegistrySandbox::GetText(m_sandbox.Classes(), std::string(kPlayerPath) + "LangID", nullptr),
        "1031");
    // Numbers are stored as decimal text, which is why the comparison is with a string.
    EXPECT_EQ(m_prefs->SetLong(kPrefBandwidth, 56000, 0), S_OK);
    EXPECT_EQ(RegistrySandbox::GetText(m_sandbox.Classes(), std::string(kMediaPath) + "Bandwidth",
                                       nullptr),
              "56000");
    EXPECT_EQ(m_prefs->SetString(kPrefUserAddress, "me@example.invalid", 0), S_OK);
    EXPECT_EQ(RegistrySandbox::GetText(m_sandbox.Classes(),
                                       std::string(kCompanyPath) + "UserAddress", nullptr),
              "me@example.invalid");
    char text[64];
    EXPECT_EQ(m_prefs->GetString(kPrefUserAddress, text, sizeof(text), 0), S_OK);
    EXPECT_STREQ(text, "me@example.invalid");

    // Only the player store deletes.
    EXPECT_EQ(m_prefs->DeletePref(kPrefBandwidth), kErrNotReady);
    // Deleting removes the whole key rather than leaving it with an empty text, as the check on
    // the key shows.
    EXPECT_EQ(m_prefs->DeletePref(kPrefLangID), S_OK);
    EXPECT_FALSE(
        RegistrySandbox::KeyExists(m_sandbox.Classes(), std::string(kPlayerPath) + "LangID"));
}

TEST_F(PlayerPreferencesTest, StoreCodesOfTheTable)
{
    // The expected stores are spelled out by index, independently of the table, so moving an entry
    // to another store means changing these ranges too. An index in neither set, such as 16, is
    // expected in the player store.
    std::set<int> media;
    for (int i = 3; i <= 15; ++i)
        media.insert(i);
    for (int i = 17; i <= 22; ++i)
        media.insert(i);
    for (int i = 25; i <= 31; ++i)
        media.insert(i);
    for (int i = 75; i <= 77; ++i)
        media.insert(i);
    for (int i = 90; i <= 97; ++i)
        media.insert(i);
    for (int i = 120; i <= 123; ++i)
        media.insert(i);
    for (int i : {56, 79, 88, 102, 105, 107, 113, 136})
        media.insert(i);
    const std::set<int> company = {74, 108, 109};
    std::set<std::string> names;
    for (int i = 0; i < kPlayerPrefCount; ++i) {
        const int expected = media.count(i)     ? kMediaSdkStore
                             : company.count(i) ? kCompanyStore
                                                : kPlayerStore;
        EXPECT_EQ(GetPlayerPrefStore(i), expected) << i;
        // This must be an ASSERT: building a std::string from a null name in the next statement
        // would be undefined behaviour.
        ASSERT_NE(m_prefs->GetPrefName(i), nullptr);
        names.insert(m_prefs->GetPrefName(i));
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kPlayerPrefCount)); // one key each
    EXPECT_EQ(m_prefs->GetPrefName(kPlayerPrefCount), nullptr);
    // An index past the end has no name, yet GetStore still answers for it with the player store,
    // the same one that holds kPrefLangID.
    EXPECT_EQ(Object()->GetStore(kPlayerPrefCount), Object()->GetStore(kPrefLangID));
    EXPECT_NE(Object()->GetStore(kPrefBandwidth), Object()->GetStore(kPrefLangID));
}

TEST_F(PlayerPreferencesTest, PairsRectanglesAndGroups)
{
    const SIZE size = {640, 480};
    // The last argument is the instance number, so the read below must pass the same 2 to find
    // this value.
    EXPECT_EQ(m_prefs->SetSize(35, &size, 2), S_OK);
    SIZE back = {};
    EXPECT_EQ(m_prefs->GetSize(35, &back, 2), S_OK);
    EXPECT_EQ(back.cx, 640);
    EXPECT_EQ(back.cy, 480);
    RECT window = {};
    // Nothing was written for this index, so 420 comes from its default rectangle.
    EXPECT_EQ(m_prefs->GetRect(16, &window, 0), S_OK);
    EXPECT_EQ(window.right, 420);

    // Until EndGroup, names are taken relative to the key of this preference, so "Inner" ends up
    // under Language\Inner in the player store.
    EXPECT_EQ(m_prefs->BeginGroupForPref(kPrefLanguage), S_OK);
    IBuffer* text = nullptr;
    // The length counts the terminator: one character and the null make 2.
    CreateBufferFromText("x", 2, &text);
    EXPECT_EQ(m_prefs->WritePref("Inner", text), S_OK);
    text->Release();
    EXPECT_EQ(m_prefs->EndGroup(), S_OK);
    EXPECT_TRUE(RegistrySandbox::KeyExists(m_sandbox.Classes(),
                                           std::string(kPlayerPath) + "Language\\Inner"));
}

TEST_F(PlayerPreferencesTest, OtherInterfacesComeFromTheMediaStore)
{
    IPreferences* media = nullptr;
    // The object does not answer for this interface with its own store but with the media store,
    // as the write below shows by landing under kMediaPath. The returned pointer carries a
    // reference, which the test releases.
    ASSERT_EQ(m_prefs->QueryInterface(IID_IPreferences, reinterpret_cast<void**>(&media)), S_OK);
    IBuffer* text = nullptr;
    CreateBufferFromText("4", 2, &text);
    EXPECT_EQ(media->Write("Channels", text), S_OK);
    text->Release();
    media->Release();
    EXPECT_EQ(RegistrySandbox::GetText(m_sandbox.Classes(), std::string(kMediaPath) + "Channels",
                                       nullptr),
              "4");

    IPlayerPreferences* self = nullptr;
    ASSERT_EQ(m_prefs->QueryInterface(IID_IPlayerPreferences, reinterpret_cast<void**>(&self)),
              S_OK);
    EXPECT_EQ(self, m_prefs.get());
    self->Release();
    IUnknown* none = nullptr;
    EXPECT_EQ(m_prefs->QueryInterface(IID_IBufferText, reinterpret_cast<void**>(&none)),
              E_NOINTERFACE);
}

// An observer with the notification interface, counting its references.
class CObserver final : public IUnknown
{
public:
    // Follows the COM rules: a successful query adds a reference for the caller, and a refused one
    // sets the out pointer to null.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        if (!IsEqualGUID(iid, IID_IUnknown) && !IsEqualGUID(iid, IID_IPlayerPreferencesObserver)) {
            *out = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *out = this;
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++count); }
    // Never deletes the object, because the observers in the test are local variables; the count
    // is only there to be compared.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--count); }
    // Starts at 1 for the test's own reference, so a value of 2 means that the preferences object
    // holds one as well.
    std::atomic<LONG> count{1};
};

TEST_F(PlayerPreferencesTest, ObserversAreHeldUntilRemovedOrClosed)
{
    CObserver first, second;
    EXPECT_EQ(m_prefs->AddObserver(&first), S_OK);
    EXPECT_EQ(m_prefs->AddObserver(&second), S_OK);
    EXPECT_EQ(first.count, 2);
    EXPECT_EQ(m_prefs->RemoveObserver(&first), S_OK);
    EXPECT_EQ(first.count, 1);
    // Removing an observer that is no longer registered also returns S_OK.
    EXPECT_EQ(m_prefs->RemoveObserver(&first), S_OK);
    // The second observer was not removed, so Close has to drop that reference. The fixture's
    // object outlives these locals, and a reference kept past the test body would point to a
    // destroyed observer.
    EXPECT_EQ(m_prefs->Close(), S_OK);
    EXPECT_EQ(second.count, 1);

    long value = 0;
    EXPECT_EQ(m_prefs->GetLong(kPrefBandwidth, &value, 0), E_FAIL); // closed
    EXPECT_EQ(m_prefs->BeginGroup("Any"), E_FAIL);
}

} // namespace
