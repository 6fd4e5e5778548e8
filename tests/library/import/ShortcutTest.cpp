/*
 * Imports shell links: a real one, made through COM, must bring in the file it points to, and a
 * file that only has the extension of a link must be reported. The same links are given to
 * ResolveShortcut directly, to check its result code and the path buffer it fills. COM is
 * initialized for each test, since both making and resolving a link need it.
 */
#include "tests/library/import/ImportTestHost.h"

#include "common/Unknown.h"
#include "library/import/ImportContext.h"
#include "library/import/ImportErrors.h"
#include "library/import/Shortcuts.h"

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

namespace importtest {
namespace {

class Shortcut : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // S_FALSE, for a thread that is already initialized, counts as success and needs its own
        // CoUninitialize. After a failure there must be none, which is why the result is kept.
        m_com = SUCCEEDED(CoInitialize(nullptr));
    }
    void TearDown() override
    {
        if (m_com)
            CoUninitialize();
        ImportTest::TearDown();
    }

    // A shell link to target, as the shell would save it.
    bool MakeLink(const std::string& link, const std::string& target)
    {
        IShellLinkA* raw = nullptr;
        if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                    reinterpret_cast<void**>(&raw))))
            return false;
        ComPtr<IShellLinkA> shellLink(raw);
        IPersistFile* file = nullptr;
        if (FAILED(shellLink->SetPath(target.c_str())) ||
            FAILED(shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))))
            return false;
        ComPtr<IPersistFile> persist(file);
        wchar_t wide[MAX_PATH] = {};
        // IPersistFile takes a wide path. The length -1 converts the terminator along with the
        // text.
        MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, wide, MAX_PATH);
        return SUCCEEDED(persist->Save(wide, TRUE));
    }

    bool m_com = false;
};

TEST_F(Shortcut, LinkImportsItsTarget)
{
    const std::string target = Music("real song.wav");
    const std::string link = m_music + "song.lnk";
    ASSERT_TRUE(MakeLink(link, target));
    CImportContext context;
    const int id = context.ImportFile(link.c_str(), nullptr, nullptr, false);
    ASSERT_NE(id, -1);
    // The record holds the target's path, not the link's. Case is ignored because the shell may
    // return the path in another case.
    EXPECT_EQ(Upper(Field(TRACKS_FILE, id)), Upper(target));
    EXPECT_EQ(Field(TRACKS_EXTENSION, id), ".wav");

    char resolved[MAX_PATH] = {};
    EXPECT_EQ(ResolveShortcut(link.c_str(), resolved), S_OK);
    EXPECT_EQ(Upper(resolved), Upper(target));
}

TEST_F(Shortcut, LinkWithoutTargetIsReported)
{
    const std::string link = m_music + "dangling.lnk";
    // The file exists, so the error arises from its contents and not from a missing file.
    WriteBytes(link, "not a shell link at all");
    CImportContext context;
    EXPECT_EQ(context.ImportFile(link.c_str(), nullptr, nullptr, false), -1);
    ASSERT_EQ(m_library->errors.size(), 1u);
    EXPECT_EQ(m_library->errors[0].code, kErrShortcutTargetMissing);
    EXPECT_EQ(m_library->errors[0].text, link);
    EXPECT_EQ(TrackCount(), 0);

    // Filled beforehand to show that a failed call empties the buffer.
    char resolved[MAX_PATH] = "untouched";
    EXPECT_EQ(ResolveShortcut(link.c_str(), resolved), E_FAIL);
    EXPECT_STREQ(resolved, "");
    // ResolveShortcut reports the failure itself, which adds a second error to the one from the
    // import.
    EXPECT_EQ(m_library->errors.size(), 2u);
}

} // namespace
} // namespace importtest
