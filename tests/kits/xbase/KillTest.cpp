// A child process writes batches and notes each confirmed one in a log; the
// parent kills it at a random moment and checks the table.
#include "tests/kits/xbase/Model.h"

#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <random>

using namespace xbase;
using namespace xbasetest;

namespace {

constexpr const char* kChildVariable = "XBASE_KILL_CHILD_FOLDER";
constexpr int kChildBatches = 5000; // ids stay within the ID field
constexpr int kChildAppends = 20;

std::string ChildFolder()
{
    const char* folder = std::getenv(kChildVariable);
    return folder ? folder : "";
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
        for (int wait = 0; wait < 200 && LastConfirmed(folder) < 3; ++wait)
            Sleep(20);
        Sleep(static_cast<DWORD>(random() % 150));
        TerminateProcess(process.hProcess, 9);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);

        int confirmed = LastConfirmed(folder);
        ASSERT_GE(confirmed, 3) << "round " << round;
        // The table as the batches up to the confirmed one left it, or with
        // the next batch (partly) on top.
        SongModel atConfirmed;
        for (int batch = 0; batch <= confirmed; ++batch)
            RunBatch(nullptr, atConfirmed, batch, kChildAppends);
        SongModel next = atConfirmed;
        RunBatch(nullptr, next, confirmed + 1, kChildAppends);
        SongModel afterNext = next;
        RunBatch(nullptr, afterNext, confirmed + 2, kChildAppends);

        std::unique_ptr<Table> table;
        ASSERT_EQ(Table::Open(folder + "SONGS.DBF", SongTags(), table), kOk) << "round " << round;
        SongModel found = ReadAllSongs(*table);
        for (const auto& [id, song] : atConfirmed) {
            auto it = found.find(id);
            bool later = (next.count(id) && it != found.end() &&
                          (it->second == next.at(id) ||
                           (afterNext.count(id) && it->second == afterNext.at(id)))) ||
                         (it == found.end() && (!next.count(id) || !afterNext.count(id)));
            EXPECT_TRUE((it != found.end() && it->second == song) || later)
                << "round " << round << ": confirmed record " << id << " lost or torn";
        }
        // The killed table takes new records and closes cleanly.
        SongModel more = found;
        ASSERT_TRUE(RunBatch(table.get(), more, 5000 + round));
        ASSERT_EQ(table->Close(), kOk);
        ASSERT_EQ(Table::Open(folder + "SONGS.DBF", SongTags(), table), kOk);
        EXPECT_EQ(ReadAllSongs(*table), more);
    }
}

} // namespace
