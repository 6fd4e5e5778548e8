/*
 * Prepares what the library tests share: the toolkit once for the whole test program, and a host,
 * a database and the nodes' settings afresh for each test. The nodes reach the database through a
 * static pointer, so TearDown has to undo what SetUp set.
 */
#include "tests/pages/library/Fixture.h"

#include "pages/list/LibraryNode.h"

#include "kits/toolkit/VLGui.h"
#include "tests/support/TestEnv.h"

namespace librarytest {

namespace {

class GuiEnvironment : public testing::Environment
{
public:
    void SetUp() override { ASSERT_TRUE(VLGuiInitialize(GetModuleHandleA(nullptr))); }
    void TearDown() override { VLGuiTerminate(); }
};

// Registered during static initialization, before any test runs. GoogleTest owns and deletes the
// object.
testing::Environment* const g_environment = testing::AddGlobalTestEnvironment(new GuiEnvironment);

} // namespace

void LibraryTest::SetUp()
{
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // Named after suite and test, so that two tests do not share a database.
    const std::string folder =
        testsupport::MakeScratchSubdir(std::string(info->test_suite_name()) + "_" + info->name());
    m_host = std::make_unique<QuietHost>(folder);
    m_db = std::make_unique<CMusicDatabase>();
    m_db->SetHost(m_host.get());
    ASSERT_TRUE(m_db->Open());
    CLibraryNode::SetDatabase(m_db.get());
    CLibraryNode::SetGroupingMask(kDefaultGroupingMask);
}

// The nodes let go of the database before it is closed.
void LibraryTest::TearDown()
{
    CLibraryNode::SetDatabase(nullptr);
    if (m_db)
        m_db->Close();
}

int LibraryTest::AddTrack(const char* title, const char* artist, long long length)
{
    const int id = m_db->AddTrack();
    m_db->SetTrackField(TRACKS_TITLE, id, title);
    m_db->SetTrackField(TRACKS_ARTIST, id, artist);
    m_db->SetTrackNumber(TRACKS_LENGTH, id, length);
    return id;
}

// Runs at least one pass, even for 0 milliseconds. The signed difference stays right when the tick
// count wraps: until 5 and now 0xFFFFFFFB give 10.
void LibraryTest::Pump(int milliseconds)
{
    const DWORD until = GetTickCount() + static_cast<DWORD>(milliseconds);
    do {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        if (milliseconds > 0)
            Sleep(10);
    } while (static_cast<int>(until - GetTickCount()) > 0);
}

} // namespace librarytest
