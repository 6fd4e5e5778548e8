// The look-up action behind "More Info": the support service answers with
// the page for the error, and may be told about the machine when the user
// allows it.
#include "app/HurlContextAction.h"

#include "app/App.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "common/DisplayInfo.h"
#include "common/PlatformInfo.h"
#include "common/PlayerPrefTable.h"
#include "sdk/PlayerObject.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr double kBytesPerMegabyte = 1048576.0;
constexpr double kBytesPerKilobyte = 1024.0;
constexpr char kUnknown[] = "??";
constexpr char kRequiredProduct[] = "VellPlayer";
constexpr int kRequiredMajor = 1;
constexpr int kRequiredMinor = 0;
constexpr size_t kDisplayTextSize = 256;

std::string TextOf(IBuffer* buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return std::string();
    const char* data = reinterpret_cast<const char*>(buffer->GetBuffer());
    return std::string(data, strnlen(data, buffer->GetSize()));
}

std::string TakeText(IBuffer* buffer)
{
    std::string text = TextOf(buffer);
    if (buffer)
        buffer->Release();
    return text;
}

void AddMegabytes(CHurlAction& action, const char* key, double bytes, double unit,
                  const char* suffix)
{
    char text[64] = {};
    std::snprintf(text, sizeof text, "%.1f%s", bytes / unit, suffix);
    action.AddParam(key, text);
}

} // namespace

void CHurlLookupAction::SetContext(IUnknown* context)
{
    CHurlContextAction::SetContext(context);
    CDynString page;
    GetPlayerPref(kPrefHurlErr, page);
    SetBaseURL(ResolveServiceUrl(page.GetText(), kServiceSupport).c_str());
}

HRESULT CHurlLookupAction::PrepareParams()
{
    SetActionWord(kActionLookup);
    CDynString allowed;
    const bool playerAllows =
        !GetPlayerPref(kPrefHurlErrInf, allowed) || std::atoi(allowed.GetText()) != 0;
    DWORD sendInfo = 0;
    CApp::GetUserPrefDWORD(kPrefSendInfoOnHurl, 0, &sendInfo);
    if (playerAllows && sendInfo != 0)
        AddSystemInfo();
    AddStandardParams();
    return S_OK;
}

void CHurlLookupAction::AddSystemInfo()
{
    PlatformInfo platform = {};
    GetPlatformInfo(&platform);
    AddParam("CP", GetCpuName(platform.cpu));
    uint64_t physical = 0;
    uint64_t total = 0;
    uint64_t available = 0;
    GetMemoryStatus(&physical, &total, &available);
    AddMegabytes(*this, "PR", static_cast<double>(physical), kBytesPerMegabyte, "Mb");
    AddMegabytes(*this, "VR", static_cast<double>(total), kBytesPerMegabyte, "Mb");
    AddMegabytes(*this, "FM", static_cast<double>(available), kBytesPerKilobyte, "Kb");

    if (!GetContext()) {
        AddParam("UR", kUnknown);
    } else if (ComPtr<IPlayerControl> player = AskContext<IPlayerControl>(IID_IPlayerControl)) {
        IBuffer* source = nullptr;
        if (SUCCEEDED(player->GetCurrentSource(&source)) && source)
            AddParam("UR", TakeText(source).c_str());
    }

    char adapter[kDisplayTextSize] = {};
    char version[kDisplayTextSize] = {};
    GetDisplayInfo(adapter, sizeof adapter, version, sizeof version);
    AddParam("VC", adapter);
    AddParam("VV", version);
    SetUnknownDisplayInfo(adapter, sizeof adapter, version, sizeof version);
    AddParam("SC", adapter);
    AddParam("SV", version);
    AddParam("DR", kUnknown);
    const CDynString components = InstalledComponents();
    if (!components.IsEmpty())
        AddParam("IC", components.GetText());
}

// "label:version " for every installed component made for this player version.
CDynString CHurlLookupAction::InstalledComponents() const
{
    CDynString list;
    ComPtr<IComponentRegistry> registry = AskContext<IComponentRegistry>(IID_IComponentRegistry);
    if (!registry)
        return list;
    registry->Refresh();
    char wanted[64] = {};
    std::snprintf(wanted, sizeof wanted, "%s:%d.%d", kRequiredProduct, kRequiredMajor,
                  kRequiredMinor);
    const int count = registry->GetCount();
    for (int entry = 0; entry < count; ++entry) {
        IBuffer* text = nullptr;
        std::string label;
        if (SUCCEEDED(registry->GetProperty(entry, kComponentLabel, &text)))
            label = TakeText(text);
        if (label.empty() && SUCCEEDED(registry->GetProperty(entry, kComponentName, &text)))
            label = TakeText(text);
        bool matches = false;
        for (int index = 0; !matches; ++index) {
            IBuffer* value = nullptr;
            if (FAILED(registry->GetPropertyValue(entry, kComponentRequires, index, &value)))
                break;
            matches = _stricmp(TakeText(value).c_str(), wanted) == 0;
        }
        if (!matches)
            continue;
        std::string version;
        if (SUCCEEDED(registry->GetProperty(entry, kComponentVersion, &text)))
            version = TakeText(text);
        list += label.c_str();
        list += ':';
        list += version.c_str();
        list += ' ';
    }
    return list;
}

HRESULT CHurlLookupAction::OnComplete(HRESULT result)
{
    if (result != S_OK && result != kHurlErrServiceDown && result != kHurlErrNotOpened &&
        result != kHurlErrNotSetUp)
        result = kHurlErrLookupFailed;
    return CHurlContextAction::OnComplete(result);
}
