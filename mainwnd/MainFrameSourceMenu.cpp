// The source menu of Compact mode: the CD drives, the library's two tree
// roots (their pop-ups fill when first opened) and "Files...".
#include "mainwnd/MainFrame.h"

#include "pages/Page.h"

#include "app/App.h"
#include "engine/core/Engine.h"
#include "engine/discinfo/DiscInfo.h"
#include "resources/mainwnd/MainWndIds.h"

#include <cstdio>

namespace {

constexpr int kMaxSourceText = 40;
constexpr int kSourceRoots = 2;

// Cut to the menu's width with "...", and '&' shown as it is.
std::string MenuName(const std::string& name)
{
    char text[MAX_PATH * 2] = {};
    std::snprintf(text, MAX_PATH, "%s", name.c_str());
    CApp::TruncateWithEllipsis(text, kMaxSourceText);
    CApp::EscapeAmpersands(text, sizeof text);
    return text;
}

} // namespace

void CMainFrame::FreeSourceNodes()
{
    m_sourceNodes.clear();
    m_sourceMenu.reset();
}

HMENU CMainFrame::BuildSourceMenu()
{
    CDiscInfo disc;
    const LONG driveCount = std::max<LONG>(0, disc.GetDriveCount());
    const bool drivesLocked = driveCount > 1 && (GetPlayerState() & kPlayerPlaying) &&
                              GetPlayingPage() == GetPage(CPage::kCDPage) && GetPlayingPage();
    m_nextSourceId = ID_SOURCE_FIRST_DRIVE + 1 + static_cast<UINT>(driveCount);
    FreeSourceNodes();
    m_sourceMenu.reset(CreatePopupMenu());
    HMENU menu = m_sourceMenu.get();
    if (!menu)
        return nullptr;

    const LONG selected = m_engine->GetCDDeviceIndex();
    for (LONG drive = 0; drive < driveCount; ++drive) {
        char name[MAX_PATH] = {};
        char letter = '?';
        disc.GetDriveInfo(drive, name, sizeof name, &letter);
        std::string title;
        if (drive == selected) {
            CDiscSummary summary = {};
            if (SUCCEEDED(disc.GetDiscSummary(nullptr, &summary)))
                title = summary.title;
            m_titleDrive = drive;
            m_titleOfDrive = title;
        } else if (drive == m_titleDrive) {
            title = m_titleOfDrive;
        }
        char text[MAX_PATH * 2] = {};
        if (title.empty())
            std::snprintf(text, sizeof text, "[CD Drive %c:]", letter);
        else
            std::snprintf(text, sizeof text, "[CD Drive %c:] %s", letter, title.c_str());
        const std::string shown = MenuName(text);
        AppendMenuA(menu, MF_STRING | (drivesLocked ? MF_GRAYED : 0),
                    ID_SOURCE_FIRST_DRIVE + static_cast<UINT>(drive), shown.c_str());
    }
    if (driveCount > 0)
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);

    if (CPage* library = GetPage(CPage::kLibraryPage)) {
        for (int which = 0; which < kSourceRoots; ++which) {
            PageSourceItem root;
            if (!library->GetSourceRoot(which, &root))
                continue;
            HMENU popup = CreatePopupMenu();
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup),
                        MenuName(root.name).c_str());
            m_sourceNodes.push_back(SourceNode{true, 0, popup, root.item});
        }
        AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    }
    AppendMenuA(menu, MF_STRING, ID_SOURCE_FILES, "Files...");
    return menu;
}

void CMainFrame::FillSourceMenu(HMENU menu)
{
    CPage* library = GetPage(CPage::kLibraryPage);
    if (!library || !menu || GetMenuItemCount(menu) > 0)
        return;
    void* item = nullptr;
    bool found = false;
    for (const SourceNode& node : m_sourceNodes) {
        if (node.popup && node.menu == menu) {
            item = node.item;
            found = true;
        }
    }
    if (!found)
        return;
    std::vector<PageSourceItem> children;
    library->ListSourceChildren(item, children);
    for (const PageSourceItem& child : children) {
        const std::string text = MenuName(child.name);
        if (child.hasChildren) {
            HMENU popup = CreatePopupMenu();
            AppendMenuA(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), text.c_str());
            m_sourceNodes.push_back(SourceNode{true, 0, popup, child.item});
        } else {
            const UINT id = m_nextSourceId++;
            AppendMenuA(menu, MF_STRING, id, text.c_str());
            m_sourceNodes.push_back(SourceNode{false, id, nullptr, child.item});
        }
    }
}

void CMainFrame::OnMenuOpening(HMENU menu)
{
    if (!menu || menu == GetMenu())
        return;
    FillSourceMenu(menu);
}

void CMainFrame::ShowSourceMenu()
{
    HMENU menu = BuildSourceMenu();
    if (!menu)
        return;
    CDiscInfo disc;
    const LONG driveCount = std::max<LONG>(0, disc.GetDriveCount());
    const CVLxRect button = m_buttons[kButtonSource].GetScreenRect();
    const UINT id = static_cast<UINT>(
        TrackPopupMenu(menu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD, button.left,
                       button.bottom, 0, GetWindowHandle(), nullptr));
    Repaint();
    if (id != 0)
        RunSourceChoice(id, driveCount);
}

void CMainFrame::RunSourceChoice(UINT id, LONG driveCount)
{
    if (id == ID_SOURCE_FILES) {
        OpenFilesFromMenu();
        return;
    }
    if (id >= ID_SOURCE_FIRST_DRIVE && id < ID_SOURCE_FIRST_DRIVE + static_cast<UINT>(driveCount)) {
        SelectPage(CPage::kCDPage);
        PlayCDDrive(static_cast<LONG>(id - ID_SOURCE_FIRST_DRIVE));
        return;
    }
    CPage* library = GetPage(CPage::kLibraryPage);
    if (!library)
        return;
    SelectPage(CPage::kLibraryPage);
    for (const SourceNode& node : m_sourceNodes) {
        if (node.popup || node.id != id)
            continue;
        library->SelectSourceItem(node.item);
        if ((GetPlayerState() & kPlayerPlayingMask) && library->ListGetRowCount() > 0)
            library->PlayItem(0, true);
        else
            library->Play(true);
        return;
    }
}

void CMainFrame::OpenFilesFromMenu()
{
    if (g_app)
        g_app->ImportMusicFiles(true, true);
}

void CMainFrame::PlayCDDrive(LONG drive)
{
    CPage* cd = GetPage(CPage::kCDPage);
    if (!cd)
        return;
    cd->SelectDrive(drive);
    // Play toggles: what plays stops first, then the chosen drive plays.
    if (GetPlayerState() & kPlayerPlayingMask)
        cd->Play(true);
    cd->Play(true);
}
