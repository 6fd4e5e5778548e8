#include "app/HurlContextAction.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "common/Languages.h"
#include "common/PlatformInfo.h"
#include "common/PlayerPrefTable.h"
#include "common/PlayerPreferences.h"
#include "common/Scramble.h"
#include "sdk/PlayerObject.h"
#include "sdk/UpdateEngine.h"

#include <cstdio>

namespace {

constexpr DWORD kPrefTextSize = 1024;

struct CodeTranslation
{
    HRESULT from;
    HRESULT to;
};

// What the player's error service knows the action's failures as.
constexpr CodeTranslation kReportedCodes[] = {
    {kHurlErrNotOpened, static_cast<HRESULT>(0x80040382L)},
    {kHurlErrNoRedirect, static_cast<HRESULT>(0x80040386L)},
    {kHurlErrServiceDown, static_cast<HRESULT>(0x80040385L)},
};

HRESULT TranslateForReport(HRESULT code)
{
    for (const CodeTranslation& entry : kReportedCodes) {
        if (entry.from == code)
            return entry.to;
    }
    return code;
}

CDynString BufferToText(IBuffer* buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return CDynString();
    const char* data = reinterpret_cast<const char*>(buffer->GetBuffer());
    return CDynString(std::string(data, strnlen(data, buffer->GetSize())).c_str());
}

} // namespace

CHurlContextAction::~CHurlContextAction()
{
    if (m_preferences)
        m_preferences->Release();
}

HRESULT CHurlContextAction::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IActionTrigger))
        return HandOut(static_cast<IActionTrigger*>(this), out);
    return CHurlAction::NonDelegatingQueryInterface(iid, out);
}

void CHurlContextAction::SetContext(IUnknown* context)
{
    m_context = context;
    if (!GetNavigator()) {
        if (ComPtr<IHyperlinkNavigator> navigator =
                AskContext<IHyperlinkNavigator>(IID_IHyperlinkNavigator))
            SetNavigator(navigator.get());
    }
    if (!m_preferences)
        m_preferences = AskContext<IPlayerPreferences>(IID_IPlayerPreferences).release();
}

bool CHurlContextAction::GetPlayerPref(int index, CDynString& text) const
{
    if (!m_preferences)
        return false;
    char value[kPrefTextSize] = {};
    if (FAILED(m_preferences->GetString(index, value, sizeof value, 0)))
        return false;
    text = value;
    return true;
}

HRESULT CHurlContextAction::Go()
{
    AddRef();
    if (GetBaseURL().IsEmpty()) {
        CDynString help;
        if (GetPlayerPref(kPrefHurlHelp, help))
            SetBaseURL(ResolveServiceUrl(help.GetText(), kServiceSites).c_str());
    }
    if (IsWebAddress(GetBaseURL().GetText())) {
        CHurlAction::Execute();
    } else {
        // Nothing goes out for a service without an address: say so instead.
        OnComplete(kHurlErrNotSetUp);
        Reset();
    }
    Release();
    return S_OK;
}

HRESULT CHurlContextAction::Run()
{
    return Execute() == S_OK ? S_OK : E_FAIL;
}

HRESULT CHurlContextAction::PrepareParams()
{
    AddStandardParams();
    return S_OK;
}

void CHurlContextAction::AddStandardParams()
{
    CDynString value;
    if (GetPlayerPref(kPrefBandwidth, value))
        AddParam("CS", value.GetText());
    AddParam("PN", kProductName);
    if (m_preferences) {
        if (ComPtr<IUpdateSiteProperties> site =
                AskContext<IUpdateSiteProperties>(IID_IUpdateSiteProperties)) {
            IBuffer* stored = nullptr;
            if (SUCCEEDED(site->GetProperty(kPrefClientId, &stored)) && stored) {
                const CDynString scrambled = BufferToText(stored);
                stored->Release();
                if (std::unique_ptr<char[]> id = UnscrambleString(scrambled.GetText()))
                    AddParam("GU", id.get());
            }
        }
    }
    PlatformInfo platform = {};
    GetPlatformInfo(&platform);
    char os[64] = {};
    std::snprintf(os, sizeof os, "%s %d.%d.%d", GetPlatformName(platform.platform), platform.major,
                  platform.minor, platform.build);
    AddParam("OS", os);
    const int language = FindLanguageIndex(GetUserDefaultLangID());
    AddParam("OL", language >= 0 ? GetLanguageName(language) : nullptr);
    if (GetPlayerPref(kPrefLanguage, value))
        AddParam("LP", value.GetText());
    if (GetPlayerPref(kPrefLangID, value))
        AddParam("LI", value.GetText());
}

HRESULT CHurlContextAction::OnComplete(HRESULT result)
{
    if (result != S_OK) {
        const HRESULT code = TranslateForReport(result);
        if (ComPtr<IErrorReporting> service = AskContext<IErrorReporting>(IID_IErrorReporting))
            service->Report(kErrorSeverityError, code, 0, nullptr, nullptr);
        else if (g_app)
            // Without the player the failure still reaches the user.
            g_app->ReportError(code);
    }
    return CHurlAction::OnComplete(result);
}

BOOL CHurlContextAction::OpenInBrowser(const char* url, const char* actionWord)
{
    if (actionWord && _stricmp(actionWord, kActionPlay) == 0) {
        ComPtr<IPlayerControl> player = AskContext<IPlayerControl>(IID_IPlayerControl);
        return IsWebAddress(url) && player && player->OpenUrl(url) == S_OK &&
               player->Start() == S_OK;
    }
    return CHurlAction::OpenInBrowser(url, actionWord);
}

void CHurlSitesAction::SetContext(IUnknown* context)
{
    CHurlContextAction::SetContext(context);
    CDynString sites;
    GetPlayerPref(kPrefHurlSites, sites);
    SetBaseURL(ResolveServiceUrl(sites.GetText(), kServiceSites).c_str());
}

HRESULT OpenSitesURL(int siteId)
{
    ComPtr<CHurlSitesAction> action = MakeContextAction<CHurlSitesAction>(g_app);
    if (!action)
        return E_OUTOFMEMORY;
    action->SetBaseURL(GetServiceAddress(kServiceSites).c_str());
    char id[16] = {};
    std::snprintf(id, sizeof id, "%d", siteId);
    action->AddParam("ID", id);
    action->Go();
    return S_OK;
}
