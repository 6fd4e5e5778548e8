// The "Importing files..." window (dialog 161): modeless, without a caption,
// over the window that started the import, with the import animation and
// Cancel. The import keeps it alive between files (IImportProgress).
#pragma once

#include "kits/toolkit/Dialog.h"
#include "library/import/ImportProgress.h"

#include <vector>

inline constexpr UINT IDD_IMPORT_PROGRESS = 161;
inline constexpr int IDC_IMPORT_STATUS = 2024;
inline constexpr int IDC_IMPORT_ANIMATION = 1118;
inline constexpr UINT IDR_IMPORT_PROGRESS_ANIMATION = 178;

class CImportProgressDialog final : public CVLDialog, public IImportProgress
{
public:
    CImportProgressDialog();

    bool Open(HWND owner) override;
    void Close() override;
    bool IsOpen() const override { return GetWindowHandle() != nullptr; }
    void SetText(const char* text) override;
    void KeepAlive() override;

protected:
    bool InitDialog() override;
    bool OnEvent(CVLEvent& event) override;

private:
    std::vector<WORD> m_template;
};

// The one window of the program, for the application's import host.
CImportProgressDialog& GetImportProgressDialog();
