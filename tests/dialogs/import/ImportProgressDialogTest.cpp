/*
 * Runs an import of several files against the real progress window and cancels it halfway. The
 * fixture's fake media reader is called while a file is being imported, so it is the place where
 * the test looks at the window and clicks Cancel. The progress window is opened once around the
 * whole run, and each file gets its own import context.
 */
#include "tests/library/import/ImportTestHost.h"

#include "dialogs/import/ImportProgressDialog.h"
#include "kits/toolkit/VLGui.h"
#include "library/import/ImportContext.h"

namespace importtest {
namespace {

class ImportProgressWindow : public ImportTest
{
protected:
    std::vector<std::string> Files(int count)
    {
        std::vector<std::string> files;
        for (int n = 0; n < count; ++n)
            files.push_back(Music("file" + std::to_string(n) + ".wav"));
        return files;
    }
    // Returns how many files were imported. The loop goes on after a refusal, so files after a
    // cancel are still offered and each one must answer -1 to stay out of the count.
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

class Window
{
public:
    Window()
    {
        m_window = CreateWindowExA(0, "STATIC", "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                                   300, 200, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    }
    ~Window() { DestroyWindow(m_window); }
    HWND Handle() const { return m_window; }

private:
    HWND m_window;
};

// The real window: while files are read it is served, and a click on its
// Cancel during one file refuses the next.
TEST_F(ImportProgressWindow, DialogStaysAliveAndItsCancelStopsTheImport)
{
    ASSERT_TRUE(VLGuiInitialize(GetModuleHandleA(nullptr)));
    Window owner;
    CImportProgressDialog& dialog = GetImportProgressDialog();
    m_host.progress = &dialog;
    std::vector<std::string> texts;
    m_host.mediaReader = [&](const char* path, MediaInfo* info, HRESULT*) {
        std::memset(info, 0, sizeof *info);
        HWND window = dialog.GetWindowHandle();
        EXPECT_NE(window, nullptr);
        EXPECT_TRUE(IsWindowVisible(window));
        EXPECT_EQ(GetWindow(window, GW_OWNER), owner.Handle());
        char text[64] = {};
        GetDlgItemTextA(window, IDC_IMPORT_STATUS, text, sizeof text);
        texts.push_back(text);
        // Posted and not sent: the click waits in the queue until the window is served, so file1
        // itself is still finished.
        if (std::string(path).find("file1") != std::string::npos)
            PostMessageA(GetDlgItem(window, IDCANCEL), BM_CLICK, 0, 0);
        return S_OK;
    };
    // file0 and file1 count; file2 and file3 are refused before the reader sees them, which is why
    // only two status texts were collected.
    EXPECT_EQ(ImportAll(Files(4), owner.Handle()), 2);
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Importing 1 of 4 files", "Importing 2 of 4 files"}));
    EXPECT_FALSE(dialog.IsOpen());
    m_host.progress = nullptr;
    VLGuiTerminate();
}

} // namespace
} // namespace importtest
