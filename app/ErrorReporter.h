// CErrorReporter: every error that the program shows goes through it. It
// turns a result code into a text of the program's string table, shows it
// in the error dialog and offers "More Info", which asks the support
// service for the error's page. It also takes the errors that the player
// reports, so that they look like the program's own.
//
// Any thread may report; the dialog runs modally on the reporting thread.
// The sinks, the owner window and the context are kept under one lock, and
// each report gets a look-up action of its own.
#pragma once

#include "common/PlayerPreferences.h"
#include "common/Unknown.h"
#include "kits/toolkit/Window.h"
#include "sdk/PlayerObject.h"

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

class CHurlLookupAction;

// {46A0E86C-CF60-440C-AE35-F99732473701}
inline constexpr GUID IID_IErrorReporterControl = {
    0x46a0e86c, 0xcf60, 0x440c, {0xae, 0x35, 0xf9, 0x97, 0x32, 0x47, 0x37, 0x01}};
// {97D5E99A-84E0-4F58-A81A-CFA72FD66294}
inline constexpr GUID IID_IErrorNotification = {
    0x97d5e99a, 0x84e0, 0x4f58, {0xa8, 0x1a, 0xcf, 0xa7, 0x2f, 0xd6, 0x62, 0x94}};

// What a registered sink hears of every error before it is shown.
struct IErrorNotification : public IUnknown
{
    // Not 0: the sink has dealt with the error, which is not shown.
    virtual LONG STDMETHODCALLTYPE OnError(HRESULT code) = 0;
};

struct IErrorReporterControl : public IUnknown
{
    // The context (the application object, which outlives the reporter)
    // gives the preferences and the player's error control.
    virtual HRESULT STDMETHODCALLTYPE Init(IUnknown* context, const VLxWindow* owner) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    // The sink's IErrorNotification is kept (one reference); 0 also for null.
    virtual HRESULT STDMETHODCALLTYPE AddErrorSink(IUnknown* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveErrorSink(IUnknown* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetQuiet(BOOL quiet) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetOwnerWindow(const VLxWindow* owner) = 0;
};

// The most characters an error text has.
inline constexpr int kErrorTextLength = 1024;
// What the error dialog ends with when the user asks for more information.
inline constexpr INT_PTR kErrorDialogMoreInfo = 7;

class CErrorReporter final : public CUnknownImpl<IErrorReporterControl, IErrorReporting, IErrorSink>
{
public:
    CErrorReporter() = default;
    ~CErrorReporter() override;

    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    HRESULT STDMETHODCALLTYPE Init(IUnknown* context, const VLxWindow* owner) override;
    HRESULT STDMETHODCALLTYPE Close() override;
    HRESULT STDMETHODCALLTYPE AddErrorSink(IUnknown* sink) override;
    HRESULT STDMETHODCALLTYPE RemoveErrorSink(IUnknown* sink) override;
    HRESULT STDMETHODCALLTYPE SetQuiet(BOOL quiet) override;
    HRESULT STDMETHODCALLTYPE SetOwnerWindow(const VLxWindow* owner) override;

    // Shows the code's text ("%s" filled with the extra text) with "More
    // Info"; 0 when shown or claimed by a sink, E_FAIL when there is no text.
    HRESULT STDMETHODCALLTYPE Report(DWORD ignored, HRESULT code, DWORD userCode,
                                     const char* extraText, IUnknown* moreInfoSource) override;
    HRESULT STDMETHODCALLTYPE GetErrorText(HRESULT code, IBuffer** text) override;

    HRESULT STDMETHODCALLTYPE ErrorOccurred(BOOL ignored, HRESULT code, DWORD userCode,
                                            const char* moreInfoText,
                                            const char* moreInfoUrl) override;

    // The base URL that the look-up actions start with, after Init.
    std::string GetLookupBaseURL() const;

private:
    struct Sink
    {
        IUnknown* key;
        IErrorNotification* notification;
    };

    bool TellSinks(HRESULT code);
    // A new look-up action for one report, or null without a context.
    ComPtr<CHurlLookupAction> MakeLookupAction() const;
    std::string PlayerErrorText(HRESULT code) const;

    mutable std::mutex m_lock;
    IUnknown* m_context = nullptr;
    ComPtr<IPlayerErrorControl> m_errorControl;
    ComPtr<IPlayerPreferences> m_preferences;
    VLxWindow m_owner{};
    std::vector<Sink> m_sinks;
    std::string m_lookupBase;
    bool m_hasLookupBase = false;
    std::atomic<bool> m_quiet{false};
};

// The error's text with its first "%s" replaced by the extra text and "%%"
// by "%", as formatting it would give. The text is never used as a format:
// nothing else in it is read as a conversion.
std::string FillErrorText(const std::string& text, const char* extraText);
