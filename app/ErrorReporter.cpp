#include "app/ErrorReporter.h"

#include "app/ErrorDialog.h"
#include "app/ErrorTexts.h"
#include "app/HurlContextAction.h"
#include "app/PrefKeys.h"
#include "app/ServiceAddresses.h"
#include "common/PlayerPreferences.h"
#include "common/ResourceStrings.h"

#include <cstring>

namespace {

constexpr char kHurlErrKey[] = "Software\\Ostrane\\Cantaro\\1.0\\Preferences\\HurlErr";
constexpr DWORD kHurlErrLength = 259;

std::string TextOf(IBuffer* buffer)
{
    if (!buffer || buffer->GetSize() == 0)
        return std::string();
    const char* data = reinterpret_cast<const char*>(buffer->GetBuffer());
    return std::string(data, strnlen(data, buffer->GetSize()));
}

// The technical-error page: the registry's own key when it names one, or
// else the support service. False when the key holds nothing usable, so that
// the action keeps the page of its preference.
bool ReadLookupBase(std::string& base)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, kHurlErrKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        base = ResolveServiceUrl(nullptr, kServiceSupport);
        return true;
    }
    char value[kHurlErrLength + 2] = {};
    DWORD size = kHurlErrLength + 1;
    DWORD type = REG_NONE;
    const LONG result =
        RegQueryValueExA(key, nullptr, nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_SZ || strnlen(value, sizeof value) > kHurlErrLength)
        return false;
    base = ResolveServiceUrl(value, kServiceSupport);
    return true;
}

} // namespace

std::string FillErrorText(const std::string& text, const char* extraText)
{
    std::string filled;
    bool placed = false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size()) {
            if (text[i + 1] == '%') {
                filled += '%';
                ++i;
                continue;
            }
            if (text[i + 1] == 's' && !placed) {
                filled += extraText ? extraText : "";
                placed = true;
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

CErrorReporter::~CErrorReporter()
{
    Close();
}

HRESULT CErrorReporter::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (GuidEquals(iid, IID_IErrorReporterControl))
        return HandOut(static_cast<IErrorReporterControl*>(this), out);
    if (GuidEquals(iid, IID_IErrorReporting))
        return HandOut(static_cast<IErrorReporting*>(this), out);
    if (GuidEquals(iid, IID_IErrorSink))
        return HandOut(static_cast<IErrorSink*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CErrorReporter::Init(IUnknown* context, const VLxWindow* owner)
{
    std::string base;
    const bool hasBase = ReadLookupBase(base);
    IPlayerPreferences* preferences = nullptr;
    if (!context ||
        FAILED(context->QueryInterface(IID_IPlayerPreferences,
                                       reinterpret_cast<void**>(&preferences))) ||
        !preferences)
        return E_FAIL;
    // The player's error control adds the player's texts and errors; the
    // program's own errors are shown without it.
    IPlayerErrorControl* control = nullptr;
    if (FAILED(
            context->QueryInterface(IID_IPlayerErrorControl, reinterpret_cast<void**>(&control))))
        control = nullptr;
    if (control)
        control->AdviseSink(static_cast<IErrorSink*>(this));

    std::lock_guard<std::mutex> lock(m_lock);
    m_context = context;
    m_preferences.reset(preferences);
    m_errorControl.reset(control);
    m_lookupBase = base;
    m_hasLookupBase = hasBase;
    if (owner)
        m_owner = *owner;
    return S_OK;
}

HRESULT CErrorReporter::Close()
{
    ComPtr<IPlayerErrorControl> control;
    ComPtr<IPlayerPreferences> preferences;
    std::vector<Sink> sinks;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        control = std::move(m_errorControl);
        preferences = std::move(m_preferences);
        sinks.swap(m_sinks);
        m_context = nullptr;
    }
    if (control)
        control->UnadviseSink(static_cast<IErrorSink*>(this));
    for (const Sink& sink : sinks)
        sink.notification->Release();
    return S_OK;
}

HRESULT CErrorReporter::AddErrorSink(IUnknown* sink)
{
    IErrorNotification* notification = nullptr;
    if (!sink ||
        FAILED(sink->QueryInterface(IID_IErrorNotification,
                                    reinterpret_cast<void**>(&notification))) ||
        !notification)
        return S_OK;
    std::lock_guard<std::mutex> lock(m_lock);
    for (Sink& entry : m_sinks) {
        if (entry.key == sink) {
            entry.notification->Release();
            entry.notification = notification;
            return S_OK;
        }
    }
    m_sinks.push_back({sink, notification});
    return S_OK;
}

HRESULT CErrorReporter::RemoveErrorSink(IUnknown* sink)
{
    IErrorNotification* removed = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
            if (it->key == sink) {
                removed = it->notification;
                m_sinks.erase(it);
                break;
            }
        }
    }
    if (removed)
        removed->Release();
    return S_OK;
}

HRESULT CErrorReporter::SetQuiet(BOOL quiet)
{
    m_quiet = quiet != FALSE;
    return S_OK;
}

HRESULT CErrorReporter::SetOwnerWindow(const VLxWindow* owner)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_owner = owner ? *owner : VLxWindow{};
    return S_OK;
}

std::string CErrorReporter::GetLookupBaseURL() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_lookupBase;
}

HRESULT CErrorReporter::GetErrorText(HRESULT code, IBuffer** text)
{
    if (!text)
        return E_POINTER;
    *text = nullptr;
    const UINT id = FindErrorStringId(code);
    if (id == 0)
        return E_FAIL;
    char buffer[kErrorTextLength] = {};
    const int length = LoadResString(MakeResourceId(id), buffer, sizeof buffer);
    if (length <= 0)
        return E_FAIL;
    return CreateBufferFromText(buffer, static_cast<size_t>(length) + 1, text);
}

// Each sink is told without the lock, so that it may report or remove itself.
bool CErrorReporter::TellSinks(HRESULT code)
{
    std::vector<IErrorNotification*> sinks;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        for (const Sink& sink : m_sinks) {
            sink.notification->AddRef();
            sinks.push_back(sink.notification);
        }
    }
    bool handled = false;
    for (IErrorNotification* sink : sinks) {
        if (sink->OnError(code) != 0)
            handled = true;
        sink->Release();
    }
    return handled;
}

std::string CErrorReporter::PlayerErrorText(HRESULT code) const
{
    ComPtr<IPlayerErrorControl> control;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (m_errorControl) {
            m_errorControl->AddRef();
            control.reset(m_errorControl.get());
        }
    }
    IBuffer* text = nullptr;
    if (!control || FAILED(control->GetErrorText(code, &text)) || !text)
        return std::string();
    std::string result = TextOf(text);
    text->Release();
    return result;
}

ComPtr<CHurlLookupAction> CErrorReporter::MakeLookupAction() const
{
    IUnknown* context = nullptr;
    std::string base;
    bool hasBase = false;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        context = m_context;
        base = m_lookupBase;
        hasBase = m_hasLookupBase;
    }
    if (!context)
        return nullptr;
    ComPtr<CHurlLookupAction> action = MakeContextAction<CHurlLookupAction>(context);
    if (action && hasBase)
        action->SetBaseURL(base.c_str());
    return action;
}

HRESULT CErrorReporter::Report(DWORD, HRESULT code, DWORD userCode, const char* extraText,
                               IUnknown* moreInfoSource)
{
    const bool handled = TellSinks(code);
    if (m_quiet || handled)
        return S_OK;

    std::string message;
    IBuffer* own = nullptr;
    if (SUCCEEDED(GetErrorText(code, &own)) && own) {
        message = TextOf(own);
        own->Release();
    }
    const char* detail = extraText;
    if (!message.empty() && extraText) {
        message = FillErrorText(message, extraText);
        detail = nullptr;
    }
    if (message.empty())
        message = PlayerErrorText(code);
    if (message.empty())
        return E_FAIL;

    ComPtr<IActionTrigger> trigger;
    IActionTrigger* offered = nullptr;
    if (moreInfoSource && SUCCEEDED(moreInfoSource->QueryInterface(
                              IID_IActionTrigger, reinterpret_cast<void**>(&offered))))
        trigger.reset(offered);
    if (!trigger) {
        if (ComPtr<CHurlLookupAction> action = MakeLookupAction()) {
            action->Reset();
            action->AddNumberParam("ID", static_cast<unsigned long>(code));
            action->AddNumberParam("UC", userCode);
            action->AddParam("MI", nullptr);
            action->AddParam("MU", nullptr);
            action->AddRef();
            trigger.reset(static_cast<IActionTrigger*>(action.get()));
        }
    }

    VLxWindow owner{};
    {
        std::lock_guard<std::mutex> lock(m_lock);
        owner = m_owner;
    }
    CErrorDialog dialog(owner.handle, message.c_str(), detail, trigger.get(), kProductName);
    dialog.Run();
    return S_OK;
}

HRESULT CErrorReporter::ErrorOccurred(BOOL, HRESULT code, DWORD userCode, const char* moreInfoText,
                                      const char* moreInfoUrl)
{
    const HRESULT shown = TranslatePlayerErrorCode(code);
    const char* text = moreInfoText && *moreInfoText ? moreInfoText : nullptr;
    const char* url = moreInfoUrl && *moreInfoUrl ? moreInfoUrl : nullptr;
    ComPtr<CHurlLookupAction> action = MakeLookupAction();
    if (action) {
        action->Reset();
        action->AddNumberParam("ID", static_cast<unsigned long>(code));
        action->AddNumberParam("UC", userCode);
        action->AddParam("MI", text);
        action->AddParam("MU", url);
    }
    IUnknown* source = action ? static_cast<IHurlAction*>(action.get()) : nullptr;
    Report(0, shown, userCode, text, source);
    return S_OK;
}
