/*
 * Drives runs of imports with a fake progress window and checks the counting texts, the blocking
 * of the main window, and the two ways to end a run early: Cancel and a closing program. The fake
 * calls Cancel from inside KeepAlive, as a click handled there would. Progress and cancel state is
 * static in CImportContext, so it reaches across the separate context made for each file.
 */
#include "tests/library/import/ImportTestHost.h"

#include "library/import/ImportContext.h"

namespace importtest {
namespace {

class FakeProgress : public IImportProgress
{
public:
    bool Open(HWND owner) override
    {
        opened = owner;
        open = true;
        return true;
    }
    void Close() override { open = false; }
    bool IsOpen() const override { return open; }
    void SetText(const char* text) override { texts.push_back(text); }
    void KeepAlive() override
    {
        // The count is raised first, so cancelAt 3 means the third call, and -1 is never reached.
        if (++served == cancelAt)
            CImportContext::Cancel();
    }

    HWND opened = nullptr;
    bool open = false;
    int served = 0;
    int cancelAt = -1;
    std::vector<std::string> texts;
};

class Progress : public ImportTest
{
protected:
    std::vector<std::string> Files(int count)
    {
        std::vector<std::string> files;
        for (int n = 0; n < count; ++n)
            files.push_back(Music("file" + std::to_string(n) + ".wav"));
        return files;
    }
    // Counts the files that got an id. After a cancel the loop still goes through the remaining
    // files, and each returns -1.
    int ImportAll(const std::vector<std::string>& files, HWND owner)
    {
        CImportContext::ShowProgress(owner, static_cast<int>(files.size()));
        int imported = 0;
        for (const std::string& file : files) {
            CImportContext context;
            if (context.ImportFile(file.c_str(), nullptr, nullptr, false) != -1)
                ++imported;
        }
        CImportContext::HideProgress();
        return imported;
    }
};

TEST_F(Progress, CountsFilesAndCancelStopsBeforeTheNextOne)
{
    FakeProgress progress;
    progress.cancelAt = 3;
    m_host.progress = &progress;
    // An arbitrary value is enough, because the fake window only stores the owner for comparison.
    const HWND owner = reinterpret_cast<HWND>(0x1234);
    EXPECT_EQ(ImportAll(Files(5), owner), 2);
    EXPECT_EQ(progress.opened, owner);
    EXPECT_FALSE(progress.open);
    EXPECT_EQ(progress.texts,
              (std::vector<std::string>{"Importing 1 of 5 files", "Importing 2 of 5 files"}));
    EXPECT_EQ(m_host.calls, (std::vector<std::string>{"disable", "enable"}));
    EXPECT_FALSE(CImportContext::IsCancelled()) << "hiding the window clears Cancel";

    // The next run starts afresh.
    progress.cancelAt = -1;
    // The first two files are in the library already and still return an id, so all five count.
    // The served counter goes on from the first run.
    EXPECT_EQ(ImportAll(Files(5), owner), 5);
}

TEST_F(Progress, ClosingProgramEndsTheImport)
{
    // No progress window is set here, so the import has to notice the closing program without one.
    m_host.closing = true;
    EXPECT_EQ(ImportAll(Files(2), nullptr), 0);
}

} // namespace
} // namespace importtest
