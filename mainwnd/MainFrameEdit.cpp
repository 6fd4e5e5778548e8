// The Edit commands go to the current edit target: the track list or the
// library tree that has the focus.
#include "mainwnd/MainFrame.h"

#include "mainwnd/DrawHelpers.h"
#include "mainwnd/FrameMessages.h"
#include "pages/Page.h"

#include "resources/mainwnd/MainWndIds.h"

// Routes the Edit commands to the current edit target and keeps the menu in step with what that
// target allows. SetEditTarget stores the target, enables the four items from its command mask and
// tells the pages; a null target has mask 0, which disables all four. Cut and copy remember the
// target they took from, and paste hands it on as the source.
void CMainFrame::SetEditTarget(IEditTarget* target)
{
    m_editTarget = target;
    const DWORD mask = target ? target->GetCommandMask() : 0;
    m_mainMenu.Enable(ID_EDIT_CUT, (mask & kEditCut) != 0);
    m_mainMenu.Enable(ID_EDIT_COPY, (mask & kEditCopy) != 0);
    m_mainMenu.Enable(ID_EDIT_PASTE, (mask & kEditPaste) != 0);
    m_mainMenu.Enable(ID_EDIT_DELETE, (mask & kEditDelete) != 0);
    PostToPages(WM_EDIT_TARGET_CHANGED, mask, 0);
}

void CMainFrame::EditCut()
{
    if (!m_editTarget)
        return;
    CWaitCursor wait;
    m_editTarget->Cut(GetWindowHandle());
    // Kept apart from m_editTarget, so a paste after a change of target still knows where the cut
    // or copy was made.
    m_pasteSource = m_editTarget;
}

void CMainFrame::EditCopy()
{
    if (!m_editTarget)
        return;
    CWaitCursor wait;
    m_editTarget->Copy(GetWindowHandle());
    m_pasteSource = m_editTarget;
}

void CMainFrame::EditPaste()
{
    if (!m_editTarget)
        return;
    CWaitCursor wait;
    m_editTarget->Paste(GetWindowHandle(), m_pasteSource);
}

void CMainFrame::EditDelete()
{
    if (!m_editTarget)
        return;
    CWaitCursor wait;
    m_editTarget->Delete();
}

// Takes the style from the frame and its pages alike; EnableFileDrop is the exact reverse.
void CMainFrame::DisableFileDrop()
{
    ModifyExStyle(WS_EX_ACCEPTFILES, 0);
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->ModifyExStyle(WS_EX_ACCEPTFILES, 0);
}

void CMainFrame::EnableFileDrop()
{
    ModifyExStyle(0, WS_EX_ACCEPTFILES);
    for (int i = 0; i < m_pageCount; ++i)
        m_pages[i]->ModifyExStyle(0, WS_EX_ACCEPTFILES);
}
