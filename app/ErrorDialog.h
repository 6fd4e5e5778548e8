// CErrorDialog: the modal error dialog (resource 206) with the message, an
// optional detail box and "More Info", which runs its action once the
// dialog has gone.
#pragma once

#include "kits/toolkit/Button.h"
#include "kits/toolkit/Dialog.h"
#include "kits/toolkit/Edit.h"
#include "kits/toolkit/Text.h"

#include <string>

struct IActionTrigger;

class CErrorDialog final : public CVLDialog
{
public:
    // detail and trigger may be null; the trigger gets one reference.
    CErrorDialog(HWND owner, const char* message, const char* detail, IActionTrigger* trigger,
                 const char* title);
    ~CErrorDialog() override;

    // Runs the dialog on the calling thread; "More Info" then runs the
    // trigger. Returns how the dialog ended (0 for OK).
    INT_PTR Run();

    bool InitDialog() override;
    bool HandleEvent(CVLEvent& event) override;

private:
    void FitMessage();
    void AddDetailBox();

    HWND m_owner;
    std::string m_message;
    std::string m_detail;
    bool m_hasDetail;
    IActionTrigger* m_trigger;
    std::string m_title;
    CVLButton m_moreInfo;
    CVLButton m_ok;
    CVLText m_label;
    CVLText m_text;
    CVLEdit m_detailBox;
};
