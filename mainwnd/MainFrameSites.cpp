// The Sites menu: entries listed under the machine-wide preferences as
// "SITE1", "SITE2", ... ("id;name;parent id;page"), read once at creation.
#include "mainwnd/MainFrame.h"

#include "mainwnd/ServicePages.h"

#include "app/App.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "app/SiteNode.h"
#include "common/UniqueRegKey.h"
#include "resources/mainwnd/MainWndIds.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kMaxSites = 49;
constexpr size_t kMaxSiteText = MAX_PATH;
constexpr size_t kMaxMenuText = 255;
// GetMenuState's answer for an item the menu does not hold.
constexpr UINT kNoSuchItem = 0xFFFFFFFF;
constexpr char kSitesPage[] = "/sitesmenu/hurlsites.html";

// The default text of HKEY_CLASSES_ROOT\<preferences>\SITE<n>; empty when
// the key is missing.
std::string ReadSiteKey(int number)
{
    char key[MAX_PATH] = {};
    std::snprintf(key, sizeof key, "%s\\SITE%d", kPreferencesKey, number);
    HKEY opened = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, key, 0, KEY_READ, &opened) != ERROR_SUCCESS)
        return std::string();
    char value[kMaxSiteText] = {};
    DWORD size = sizeof value - 1;
    DWORD type = 0;
    const LONG result =
        RegQueryValueExA(opened, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(opened);
    if (result != ERROR_SUCCESS || type != REG_SZ)
        return std::string();
    value[sizeof value - 1] = '\0';
    return value;
}

// The Sites pop-up of the menu bar: the one that holds the placeholder.
HMENU FindSitesPopup(HMENU bar)
{
    const int count = GetMenuItemCount(bar);
    for (int i = 0; i < count; ++i) {
        HMENU popup = GetSubMenu(bar, i);
        if (popup && GetMenuState(popup, ID_SITES_PLACEHOLDER, MF_BYCOMMAND) != kNoSuchItem)
            return popup;
    }
    return nullptr;
}

std::string MenuText(const std::string& name)
{
    return name.substr(0, kMaxMenuText);
}

} // namespace

void CMainFrame::BuildSitesMenu()
{
    m_sites.clear();
    m_siteOrder.clear();
    for (int number = 1; number <= kMaxSites; ++number) {
        const std::string text = ReadSiteKey(number);
        SiteRecord record;
        if (text.empty() || !ParseSiteRecord(text.c_str(), record))
            break;
        CSiteNode* parent = nullptr;
        if (record.parentId != 0) {
            // An unknown parent leaves the entry at the top level.
            if (auto found = m_sites.find(record.parentId); found != m_sites.end())
                parent = found->second.node.get();
        }
        SiteEntry entry;
        entry.node =
            std::make_unique<CSiteNode>(record.id, parent, record.name.c_str(), record.url.c_str());
        m_sites[record.id] = std::move(entry);
        m_siteOrder.push_back(record.id);
    }

    HMENU sites = FindSitesPopup(m_mainMenu.GetHandle());
    if (!sites)
        return;
    for (int id : m_siteOrder) {
        SiteEntry& entry = m_sites[id];
        CSiteNode* node = entry.node.get();
        char name[kMaxSiteText] = {};
        node->GetName(name, sizeof name);
        const std::string text = MenuText(name);
        CSiteNode* parent = node->GetParent();
        HMENU into = sites;
        if (GetListCount(node->GetChildren()) > 0) {
            // An entry with children is a pop-up, always directly in the Sites menu.
            entry.submenu = CreatePopupMenu();
            AppendMenuA(sites, MF_POPUP, reinterpret_cast<UINT_PTR>(entry.submenu), text.c_str());
        } else if (parent) {
            if (HMENU popup = m_sites[parent->GetId()].submenu)
                into = popup;
            AppendMenuA(into, MF_STRING, static_cast<UINT_PTR>(id), text.c_str());
        } else if (id == kSiteSeparatorId) {
            AppendMenuA(sites, MF_SEPARATOR, 0, nullptr);
        } else {
            AppendMenuA(sites, MF_STRING, static_cast<UINT_PTR>(id), text.c_str());
        }
        entry.menu = into;
    }
    // The placeholder keeps the pop-up alive in the resource; it goes now.
    RemoveMenu(sites, 0, MF_BYPOSITION);
    DrawMenuBar(GetWindowHandle());
}

bool CMainFrame::OpenSite(UINT id)
{
    if (id < ID_SITES_FIRST || id > ID_SITES_LAST)
        return false;
    const auto found = m_sites.find(static_cast<int>(id));
    if (found == m_sites.end())
        return false;
    char page[kMaxMenuText + 1] = {};
    found->second.node->GetURL(page, sizeof page);
    ComPtr<CHurlSitesAction> action = MakeContextAction<CHurlSitesAction>(g_app);
    if (!action)
        return true;
    const std::string base = ServicePageUrl(kServiceSites, kSitesPage);
    if (base.empty()) {
        OpenServicePage(kServiceSites, nullptr); // tells that it is not set up
        return true;
    }
    action->SetBaseURL(base.c_str());
    action->AddParam("ID", page);
    action->Execute();
    return true;
}
