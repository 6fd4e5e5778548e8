// The pages, through the main frame.
#include "app/App.h"

#include <windows.h>
#include <shellapi.h>

#include "mainwnd/MainFrame.h"

CPage* CApp::GetPage(int index) const
{
    CMainFrame* frame = GetMainFrame();
    return frame ? frame->GetPage(index) : nullptr;
}
