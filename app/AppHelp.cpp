// The help file beside the program.
#include "app/App.h"

#include "app/PrefKeys.h"

#include <string>

namespace {

constexpr char kHelpFileName[] = "Cantbox.hlp";
constexpr char kHelpFilter[] = "Help Files(*.hlp)\0*.hlp\0";

bool OpenHelp(HWND owner, const char* file, DWORD topic)
{
    // A missing file would make WinHelp show its own box and block.
    if (!CApp::FileExists(file))
        return false;
    return topic ? WinHelpA(owner, file, HELP_CONTEXT, topic) != FALSE
                 : WinHelpA(owner, file, HELP_FINDER, 0) != FALSE;
}

} // namespace

void CApp::ShowHelp(DWORD topic)
{
    const std::string file = std::string(m_appFolder) + kHelpFileName;
    if (OpenHelp(m_mainWindow, file.c_str(), topic))
        return;
    char chosen[MAX_PATH] = {};
    if (ChooseFile(m_mainWindow, chosen, sizeof chosen, kHelpFilter, m_appFolder))
        OpenHelp(m_mainWindow, chosen, topic);
}
