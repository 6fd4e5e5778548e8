/*
 * Imports long runs of files through a host that allows parallel reads, and checks that media
 * information is read ahead on other threads while results stay in file order. ImportRun announces
 * the files through static calls and then imports them one by one, each with a new CImportContext.
 * The reader notes thread ids and a read count under a lock, and the tests compare these with the
 * ids returned and the library's contents.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"
#include "library/import/ImportErrors.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <set>

namespace importtest {
namespace {

// A host whose reads may run on several threads at once.
class ParallelHost : public FakeImportHost
{
public:
    bool ReadsMediaInfoInParallel() override { return true; }
};

class Prefetch : public ImportTest
{
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        m_parallel.db = m_db.get();
        m_parallel.library = m_library.get();
        m_parallel.mediaReader = [this](const char* path, MediaInfo* info, HRESULT* detail) {
            // Held for the whole read, so reads take turns even when they come from different
            // threads, and the set and the counter stay consistent.
            std::lock_guard<std::mutex> hold(m_lock);
            m_threads.insert(GetCurrentThreadId());
            ++m_reads;
            std::memset(info, 0, sizeof *info);
            const std::string name = FileNameOf(path);
            if (name.find("bad") != std::string::npos) {
                *detail = kPlayErrUnknownFormat;
                return E_FAIL;
            }
            std::strncpy(info->title, ("Read " + name).c_str(), sizeof info->title - 1);
            // Title and length both derive from the name, so information that landed on the wrong
            // track shows up: song0.wav has length 9.
            info->lengthMs = static_cast<LONG>(name.size());
            return S_OK;
        };
        // Takes the place of m_host, which the base SetUp installed; the calls recorded in m_host
        // stay empty here.
        SetImportHost(&m_parallel);
    }
    static std::string FileNameOf(const char* path)
    {
        const char* slash = std::strrchr(path, '\\');
        return slash ? slash + 1 : path;
    }
    // ShowProgress and ExpectFiles come before the first import, and HideProgress ends the run.
    // Cancel is called just before the file at index cancelBefore; the default -1 matches no
    // index.
    std::vector<int> ImportRun(const std::vector<std::string>& files, int cancelBefore = -1)
    {
        std::vector<int> ids;
        CImportContext::ShowProgress(nullptr, static_cast<int>(files.size()));
        CImportContext::ExpectFiles(files);
        for (std::size_t at = 0; at < files.size(); ++at) {
            if (static_cast<int>(at) == cancelBefore)
                CImportContext::Cancel();
            CImportContext context;
            ids.push_back(context.ImportFile(files[at].c_str(), nullptr, nullptr, false));
        }
        CImportContext::HideProgress();
        return ids;
    }

    ParallelHost m_parallel;
    std::mutex m_lock;
    std::set<DWORD> m_threads;
    int m_reads = 0;
};

TEST_F(Prefetch, ReadsAheadOnOtherThreadsAndKeepsTheOrder)
{
    std::vector<std::string> files;
    // The remainder is 5 for n = 5, 42, 79 and 116, which makes the four bad files and the four
    // errors expected below.
    for (int n = 0; n < 150; ++n)
        files.push_back(Music((n % 37 == 5 ? "bad" : "song") + std::to_string(n) + ".wav"));
    files.push_back(Music("list.m3u", "song1.wav\r\n"));
    const std::vector<int> ids = ImportRun(files);
    ASSERT_EQ(ids.size(), files.size());
    // Stops one short of the end, because the last file is the playlist and has no track fields to
    // compare.
    for (std::size_t at = 0; at + 1 < files.size(); ++at) {
        const std::string name = files[at].substr(m_music.size());
        if (name.find("bad") != std::string::npos) {
            EXPECT_EQ(ids[at], -1) << name;
            continue;
        }
        ASSERT_NE(ids[at], -1) << name;
        EXPECT_EQ(Field(TRACKS_TITLE, ids[at]), "Read " + name);
        EXPECT_EQ(Field(TRACKS_LENGTH, ids[at]), std::to_string(name.size()));
    }
    EXPECT_NE(ids.back(), -1) << "the playlist";
    EXPECT_GT(m_threads.size(), 1u);
    // The playlist adds no read, neither for itself nor for song1.wav, which is already in the
    // library when the list is imported.
    EXPECT_EQ(m_reads, 150) << "each file read once";
    ASSERT_EQ(m_library->errors.size(), 4u);
    EXPECT_EQ(m_library->errors[0].code, kErrImportUnknownType);
}

TEST_F(Prefetch, KnownFilesAndCancelEndTheReadsEarly)
{
    std::vector<std::string> files;
    for (int n = 0; n < 300; ++n)
        files.push_back(Music("song" + std::to_string(n) + ".wav"));
    const std::vector<std::string> first(files.begin(), files.begin() + 200);
    ImportRun(first);
    // Only the second run is to be counted.
    m_reads = 0;
    // The first 200 are in the library: the import goes past the reads.
    const std::vector<int> ids = ImportRun(files, 250);
    // Cancelling before index 250 leaves files 250 to 299 without an id. The library then holds
    // the 200 known tracks and 50 new ones.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), -1), 50);
    EXPECT_EQ(TrackCount(), 250);
    // The 50 new files need a read, and up to 128 more may have been read ahead. Reading all 300
    // would exceed the limit of 178.
    EXPECT_LE(m_reads, 50 + static_cast<int>(2 * 64)) << "reads stay close to the import";
}

} // namespace
} // namespace importtest
