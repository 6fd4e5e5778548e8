// A writer stopped at any moment keeps every batch it confirmed. A child
// process writes batches and notes each confirmed one in a log; the parent
// kills it at a random moment and checks the table. A second test stops the
// writer after each write in turn, so every point of a few batches is seen.
#include "tests/kits/xbase/Model.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>

using namespace xbase;
using namespace xbasetest;

namespace {

constexpr const char* kChildVariable = "XBASE_KILL_CHILD_FOLDER";
constexpr int kChildBatches = 5000; // ids stay within the ID field
constexpr int kChildAppends = 20;
constexpr int kFirstKillAfter = 3; // confirmed batches before the kill may come
// A child under Wine on a loaded machine can take many seconds to start.
constexpr DWORD kChildStartLimitMs = 120000;
constexpr DWORD kPollMs = 20;
constexpr DWORD kKillSpreadMs = 150;
// The process handle is signalled once the kill is sent; a write the child
// had already begun may still land just after.
constexpr DWORD kSettleMs = 100;

std::string ChildFolder()
{
    const char* folder = std::getenv(kChildVariable);
    return folder ? folder : "";
}

bool IsVersionOf(const SongHistory& history, int id, const std::optional<SongValue>& version)
{
    auto it = history.find(id);
    return it != history.end() &&
           std::find(it->second.begin(), it->second.end(), version) != it->second.end();
}

// Checks what a stopped writer left, when batch `confirmed` is the last one
// known to be confirmed and at most `unsure` batches after it may have run,
// whole or in part. Every record of the confirmed state is there as it was
// confirmed, or as a whole version a later batch gave it, or is gone because
// a later batch deleted it; any other record is one a later batch wrote.
// Versions a batch passes through count, not only the one it ends with: a
// batch may change a record twice, or change and then delete it.
void ExpectConfirmedKept(const SongModel& found, int confirmed, int unsure,
                         const std::string& where)
{
    SongModel atConfirmed;
    for (int batch = 0; batch <= confirmed; ++batch)
        RunBatch(nullptr, atConfirmed, batch, kChildAppends);
    SongModel later = atConfirmed;
    SongHistory history;
    for (int batch = confirmed + 1; batch <= confirmed + unsure; ++batch)
        RunBatch(nullptr, later, batch, kChildAppends, &history);
    for (const auto& [id, song] : atConfirmed) {
        auto it = found.find(id);
        std::optional<SongValue> version;
        if (it != found.end())
            version = it->second;
        EXPECT_TRUE(version == song || IsVersionOf(history, id, version))
            << where << ": confirmed record " << id << " lost or torn";
    }
    for (const auto& [id, song] : found) {
        EXPECT_TRUE(atConfirmed.count(id) || IsVersionOf(history, id, song))
            << where << ": record " << id << " was deleted or never written";
    }
}

// Only runs as the child of the test below.
TEST(KillChild, WriteBatchesUntilKilled)
{
    std::string folder = ChildFolder();
    if (folder.empty())
        GTEST_SKIP() << "runs as a child process only";
    std::string path = folder + "SONGS.DBF";
    std::unique_ptr<Table> table;
    ASSERT_EQ(Table::Create(path, SongFields(), SongTags(), table), kOk);
    HANDLE log = CreateFileA((folder + "confirmed.log").c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                             nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(log, INVALID_HANDLE_VALUE);
    SongModel model;
    for (int batch = 0; batch < kChildBatches; ++batch) {
        ASSERT_TRUE(RunBatch(table.get(), model, batch, kChildAppends));
        std::string line = std::to_string(batch) + "\n";
        DWORD written = 0;
        WriteFile(log, line.data(), static_cast<DWORD>(line.size()), &written, nullptr);
    }
    CloseHandle(log);
}

int LastConfirmed(const std::string& folder)
{
    std::ifstream log(folder + "confirmed.log");
    int last = -1;
    for (std::string line; std::getline(log, line);) {
        if (!line.empty())
            last = std::atoi(line.c_str());
    }
    return last;
}

TEST(Kill, KilledWriterLosesNothingConfirmed)
{
    if (!ChildFolder().empty())
        GTEST_SKIP();
    char exe[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameA(nullptr, exe, MAX_PATH), 0u);
    std::mt19937 random(4242);
    std::string base = TestFolder();
    for (int round = 0; round < 3; ++round) {
        std::string folder = base + "round" + std::to_string(round) + "\\";
        CreateDirectoryA(folder.c_str(), nullptr);
        SetEnvironmentVariableA(kChildVariable, folder.c_str());
        std::string command = std::string("\"") + exe + "\" --gtest_filter=KillChild.*";
        STARTUPINFOA startup = {};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        PROCESS_INFORMATION process = {};
        ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                                   nullptr, &startup, &process));
        SetEnvironmentVariableA(kChildVariable, nullptr);
        // Wait until it has confirmed a few batches, then kill it at a random moment.
        for (DWORD waited = 0;
             waited < kChildStartLimitMs && LastConfirmed(folder) < kFirstKillAfter &&
             WaitForSingleObject(process.hProcess, kPollMs) == WAIT_TIMEOUT;
             waited += kPollMs) {
        }
        Sleep(static_cast<DWORD>(random() % kKillSpreadMs));
        TerminateProcess(process.hProcess, 9);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
        Sleep(kSettleMs);

        // The child may die between an unlock and its note, so the batch
        // after the last one noted may be whole, and the one after it begun.
        int confirmed = LastConfirmed(folder);
        ASSERT_GE(confirmed, kFirstKillAfter) << "round " << round;
        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Open(folder + "SONGS.DBF", SongTags(), table), kOk) << "round " << round;
        SongModel found = ReadAllSongs(*table);
        ExpectConfirmedKept(found, confirmed, 2, "round " + std::to_string(round));
        // The killed table takes new records and closes cleanly.
        SongModel more = found;
        ASSERT_TRUE(RunBatch(table.get(), more, kChildBatches + round));
        ASSERT_EQ(table->Close(), kOk);
        ASSERT_EQ(Table::Open(folder + "SONGS.DBF", SongTags(), table), kOk);
        EXPECT_EQ(ReadAllSongs(*table), more);
    }
}

// Every write from one on fails, which leaves the files as a kill right
// after the write before would; this for each write of the first batches in
// turn. Among them is a batch that changes a record and then deletes it.
TEST(Kill, StoppedAfterEachWriteLosesNothingConfirmed)
{
    constexpr int kBatches = 16;
    std::string folder = TestFolder();
    auto run = [&](const std::string& path, long stopAt, int& confirmed) {
        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Create(path, SongFields(), SongTags(), table), kOk);
        FailWriteAfter(stopAt, true);
        SongModel model;
        confirmed = -1;
        for (int batch = 0; batch < kBatches; ++batch) {
            if (!RunBatch(table.get(), model, batch, kChildAppends))
                break;
            confirmed = batch;
        }
        table.reset();
        FailWriteAfter(-1);
    };
    long before = WritesSoFar();
    int confirmed = -1;
    run(folder + "ALL.DBF", -1, confirmed);
    ASSERT_EQ(confirmed, kBatches - 1);
    long writes = WritesSoFar() - before;
    for (long stopAt = 0; stopAt < writes; ++stopAt) {
        std::string path = folder + "S" + std::to_string(stopAt) + ".DBF";
        std::string where = "stopped at write " + std::to_string(stopAt);
        run(path, stopAt, confirmed);
        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Open(path, SongTags(), table), kOk) << where;
        ExpectConfirmedKept(ReadAllSongs(*table), confirmed, 1, where);
    }
}

} // namespace
