// A program killed while it imports leaves every track record whole.
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"

#include <atomic>
#include <cstdlib>

namespace importtest {
namespace {

// Hands the library folder to the child and also marks it as one: without the variable
// ImportUntilKilled's test skips itself in a normal run, where it would never end.
constexpr char kFolderVariable[] = "IMPORT_KILL_FOLDER";
constexpr char kSemaphoreName[] = "CantaroImportKillTest";
constexpr int kRounds = 24;
constexpr unsigned kMaxSpin = 3000000;

// Run by the child process only: imports file after file until it is killed.
TEST(ImportKillChild, ImportsUntilKilled)
{
    const char* folder = std::getenv(kFolderVariable);
    if (!folder)
        GTEST_SKIP() << "started by ImportKill only";
    const std::string base = folder;
    FakeLibraryHost library(base);
    CMusicDatabase db;
    db.SetHost(&library);
    ASSERT_TRUE(db.Open());
    FakeImportHost host;
    host.db = &db;
    host.library = &library;
    // No file needs to exist: the import is all library work.
    host.mediaReader = [](const char*, MediaInfo* info, HRESULT*) {
        // The values set below are the ones the parent expects in each record, so they must change
        // together with EXPECT lines in ImportKill.
        std::memset(info, 0, sizeof *info);
        std::strcpy(info->artist, "Artist");
        info->lengthMs = 1000;
        return S_OK;
    };
    SetImportHost(&host);
    // The parent creates the semaphore before it starts a child, so a failure to open it means
    // there is no parent waiting.
    HANDLE imported = OpenSemaphoreA(SEMAPHORE_MODIFY_STATE, FALSE, kSemaphoreName);
    ASSERT_NE(imported, nullptr);
    // All rounds import into one library while n restarts at 0 in each child. The process id keeps
    // a new child from using the names of an earlier one.
    const std::string music = base + "music\\" + std::to_string(GetCurrentProcessId()) + "_";
    for (int n = 0;; ++n) {
        CImportContext context;
        context.ImportFile((music + std::to_string(n) + ".wav").c_str(), nullptr, nullptr, false);
        // Released after ImportFile returns, so one count stands for one finished import.
        ReleaseSemaphore(imported, 1, nullptr);
    }
}

class ImportKill : public ImportTest
{
protected:
    // Starts this same executable as the child, waits for afterImports finished imports, spins,
    // then kills it. The database must be closed in the parent by then, and m_imported must exist.
    void RunChildAndKill(int afterImports, unsigned spin)
    {
        char exe[MAX_PATH] = {};
        GetModuleFileNameA(nullptr, exe, MAX_PATH);
        std::string command =
            std::string("\"") + exe + "\" --gtest_filter=ImportKillChild.ImportsUntilKilled";
        // Set before CreateProcess because the child inherits a copy of the environment, and
        // removed right after it so that the parent isn't taken for a child.
        SetEnvironmentVariableA(kFolderVariable, m_folder.c_str());
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        SetEnvironmentVariableA(kFolderVariable, nullptr);
        for (int n = 0; n < afterImports; ++n)
            ASSERT_EQ(WaitForSingleObject(m_imported, 60000), WAIT_OBJECT_0);
        // The child goes on importing meanwhile; a varying spin moves the
        // kill to varying points of the next import.
        std::atomic<unsigned> spun{0};
        for (unsigned n = 0; n < spin; ++n)
            spun.fetch_add(1, std::memory_order_relaxed);
        TerminateProcess(process.hProcess, 9);
        // TerminateProcess returns before the process is gone. Waiting makes sure its file handles
        // are closed when the parent reopens the library.
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        // Takes the counts of imports finished beyond those waited for. Left over, they would let
        // the next round kill its child before it had imported anything.
        while (WaitForSingleObject(m_imported, 0) == WAIT_OBJECT_0) {
        }
    }

    HANDLE m_imported = nullptr;
};

TEST_F(ImportKill, EveryRecordIsWholeOrAbsent)
{
    m_db->Close();
    m_imported = CreateSemaphoreA(nullptr, 0, 1 << 30, kSemaphoreName);
    ASSERT_NE(m_imported, nullptr);
    int records = 0;
    unsigned seed = 12345;
    for (int round = 0; round < kRounds; ++round) {
        // A fixed seed and unsigned wraparound give the same spins in every run. The low 8 bits
        // are dropped below because they repeat quickly in such a generator, and the wait count
        // cycles through 1 to 7.
        seed = seed * 1103515245u + 12345u;
        RunChildAndKill(1 + round % 7, (seed >> 8) % kMaxSpin);
        Reopen();
        m_db->SetTrackOrder(TRACKS_ID_TAG);
        for (int id = -1, more = m_db->FirstTrack(&id); more; more = m_db->NextTrack(&id)) {
            ++records;
            EXPECT_FALSE(Field(TRACKS_FILE, id).empty()) << id;
            EXPECT_EQ(Field(TRACKS_ARTIST, id), "Artist") << id;
            EXPECT_EQ(Field(TRACKS_LENGTH, id), "1000") << id;
            EXPECT_EQ(Field(TRACKS_CREATED, id).size(), 14u) << id;
        }
        m_db->Close();
        // Also catches a failed ASSERT inside RunChildAndKill, which returns only from that
        // method.
        if (HasFailure())
            break;
    }
    CloseHandle(m_imported);
    Reopen();
    // Without any record the checks above would never run and the test would pass for nothing.
    EXPECT_GT(records, 0);
}

} // namespace
} // namespace importtest
