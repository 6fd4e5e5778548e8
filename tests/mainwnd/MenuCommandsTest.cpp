// Every item of the main window's menus and every accelerator reaches a
// handler: the frame's command table, or for the edit commands the pages.
#include "mainwnd/MainFrame.h"

#include "resources/mainwnd/MainWndIds.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The commands that the frame leaves to the pages, which observe its commands.
const std::set<UINT> kPageCommands = {
    ID_EDIT_CUT,        ID_EDIT_COPY,        ID_EDIT_PASTE,  ID_EDIT_DELETE,
    ID_EDIT_SELECT_ALL, ID_EDIT_SELECT_NONE, ID_EDIT_RENAME,
};

using MenuItems = std::vector<std::pair<UINT, std::string>>;

// Walks the menu depth first and appends one pair of command id and path for each leaf item. A
// submenu adds no pair of its own, only its text to the paths below it, so "Open" under "File" in
// menu 5 becomes "menu 5/File/Open". A failed ASSERT returns from the current level only; the
// level above goes on with its next item.
void CollectMenuCommands(HMENU menu, const std::string& path, MenuItems& out)
{
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
        char text[128] = {};
        // Built anew in each round, because the call overwrites cch with the length of the text it
        // found.
        MENUITEMINFOA info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = text;
        info.cch = sizeof text - 1;
        ASSERT_TRUE(GetMenuItemInfoA(menu, i, TRUE, &info));
        // A separator carries no command and would otherwise be reported as an unhandled id.
        if (info.fType & MFT_SEPARATOR)
            continue;
        const std::string where = path + "/" + text;
        if (info.hSubMenu)
            CollectMenuCommands(info.hSubMenu, where, out);
        else
            out.emplace_back(info.wID, where);
    }
}

// Passes when exactly one side knows the command. The first check fails if neither does, the
// second if both do, since one click would then run the command in two places.
void ExpectHandled(UINT id, const std::string& where)
{
    // Replaced by the site entries when the menu is first opened.
    if (id == ID_SITES_PLACEHOLDER)
        return;
    const bool frame = CMainFrame::HasCommand(id);
    const bool pages = kPageCommands.count(id) != 0;
    EXPECT_TRUE(frame || pages) << where << " (command " << id << ") reaches no handler";
    EXPECT_FALSE(frame && pages) << where << " (command " << id << ") is run twice";
}

TEST(MenuCommandsTest, EveryMenuItemReachesAHandler)
{
    // The menus come from the resources of the running test program, so it has to be linked with
    // them.
    const HINSTANCE self = GetModuleHandleA(nullptr);
    for (int menuId : {IDR_MAIN_MENU, IDR_CONTEXT_MENU}) {
        HMENU menu = LoadMenuA(self, MAKEINTRESOURCEA(menuId));
        ASSERT_NE(menu, nullptr) << "menu " << menuId;
        MenuItems items;
        CollectMenuCommands(menu, "menu " + std::to_string(menuId), items);
        // The items hold copies of the ids and texts, so the menu can go before they are checked.
        // DestroyMenu frees the submenus as well.
        DestroyMenu(menu);
        // An empty list would pass the loop below without a single check.
        EXPECT_GT(items.size(), 10u);
        for (const auto& [id, where] : items)
            ExpectHandled(id, where);
    }
}

TEST(MenuCommandsTest, EveryAcceleratorReachesAHandler)
{
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDR_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    // Without a buffer the call returns the number of entries; the second call then copies that
    // many.
    const int count = CopyAcceleratorTableA(table, nullptr, 0);
    std::vector<ACCEL> keys(static_cast<size_t>(count));
    CopyAcceleratorTableA(table, keys.data(), count);
    DestroyAcceleratorTable(table);
    EXPECT_GT(count, 10);
    for (const ACCEL& key : keys)
        ExpectHandled(key.cmd, "accelerator key " + std::to_string(key.key));
}

TEST(MenuCommandsTest, TheAcceleratorTableHasItsKeys)
{
    constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;
    // Only these four bits are compared, so a flag such as FNOINVERT makes no difference. All four
    // must match exactly, as Ctrl+M and Ctrl+Alt+M differ only in FALT.
    constexpr BYTE kModifiers = FVIRTKEY | FCONTROL | FALT | FSHIFT;
    struct Key
    {
        BYTE flags;
        WORD key;
        WORD command;
    };
    const Key expected[] = {
        {kCtrl, 'A', ID_EDIT_SELECT_ALL},
        {kCtrl, 'B', ID_PLAY_PREVIOUS},
        {kCtrl, 'C', ID_EDIT_COPY},
        {kCtrl, 'E', ID_EDIT_SELECT_NONE},
        {kCtrl, 'I', ID_GET_CD_INFO},
        {kCtrl, 'M', ID_VIEW_COMPACT},
        {kCtrl | FALT, 'M', ID_DEBUG_FAKE_CD},
        {kCtrl, 'N', ID_PLAY_NEXT},
        {kCtrl, 'O', ID_FILE_OPEN},
        {kCtrl, 'P', ID_PLAY_PLAY},
        {kCtrl, 'R', ID_PLAY_RECORD},
        {kCtrl, 'S', ID_PLAY_STOP},
        {kCtrl, 'V', ID_EDIT_PASTE},
        {kCtrl, 'X', ID_EDIT_CUT},
        {FVIRTKEY, VK_DELETE, ID_EDIT_DELETE},
        {FVIRTKEY, VK_F1, ID_HELP_CONTENTS},
        {FVIRTKEY, VK_F2, ID_EDIT_RENAME},
        {FVIRTKEY, VK_F5, ID_VIEW_REFRESH},
        {FVIRTKEY, VK_F11, ID_PLAY_MUTE},
        {FVIRTKEY, VK_PAUSE, ID_PLAY_PAUSE},
    };
    // 99: the table that the message loop loads.
    HACCEL table = LoadAcceleratorsA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(99));
    ASSERT_NE(table, nullptr);
    // Room for more entries than expected, so that surplus ones are copied too and show up in the
    // size check.
    std::vector<ACCEL> keys(64);
    keys.resize(static_cast<size_t>(CopyAcceleratorTableA(table, keys.data(), 64)));
    DestroyAcceleratorTable(table);
    // The expected keys are all distinct, so with equal counts, finding each of them below also
    // proves that the table holds nothing else.
    ASSERT_EQ(keys.size(), std::size(expected));
    for (const Key& want : expected) {
        bool found = false;
        for (const ACCEL& key : keys) {
            found = found || ((key.fVirt & kModifiers) == want.flags && key.key == want.key &&
                              key.cmd == want.command);
        }
        EXPECT_TRUE(found) << "key " << want.key << " for command " << want.command;
    }
}

TEST(MenuCommandsTest, OtherIdsAreNoCommands)
{
    // Both ends of the 16-bit id range and two named ids. The placeholder is the one that
    // ExpectHandled passes over, so its absence from the frame's table is checked here.
    for (UINT id :
         {0u, static_cast<UINT>(ID_SITES_PLACEHOLDER), static_cast<UINT>(ID_SOURCE_FILES), 65535u})
        EXPECT_FALSE(CMainFrame::HasCommand(id)) << id;
}

} // namespace
