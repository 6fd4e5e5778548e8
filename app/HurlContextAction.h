// The URL actions of the maker's services: the context action adds the
// standard parameters and reports its failures; the look-up action behind
// "More Info" asks the support service where to go and may add the system
// information; the sites action opens the sites page.
#pragma once

#include "app/HurlAction.h"

struct IPlayerPreferences;

// {82FD314F-65A0-4211-87AB-D99F4997E04D}
inline constexpr GUID IID_IActionTrigger = {
    0x82fd314f, 0x65a0, 0x4211, {0x87, 0xab, 0xd9, 0x9f, 0x49, 0x97, 0xe0, 0x4d}};

// The codes that the look-up action reports when it fails.
inline constexpr HRESULT kHurlErrLookupFailed = static_cast<HRESULT>(0x8004038AL);
inline constexpr HRESULT kHurlErrServiceDown = static_cast<HRESULT>(0x80040044L);

struct IActionTrigger : public IUnknown
{
    // Executes the action: 0 when it ran, else E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE Run() = 0;
};

class CHurlContextAction : public CHurlAction, public IActionTrigger
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override
    {
        return CHurlAction::QueryInterface(iid, out);
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return CHurlAction::AddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return CHurlAction::Release(); }
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;

    // The application object, which outlives every action: the navigator
    // and the preferences object are asked from it. Kinds set their base
    // URL here.
    virtual void SetContext(IUnknown* context);

    HRESULT STDMETHODCALLTYPE Execute() override { return Go(); }
    HRESULT STDMETHODCALLTYPE PrepareParams() override;
    HRESULT STDMETHODCALLTYPE OnComplete(HRESULT result) override;
    BOOL STDMETHODCALLTYPE OpenInBrowser(const char* url, const char* actionWord) override;
    HRESULT STDMETHODCALLTYPE Run() override;

    // Without a base URL the help page; a service that is not set up is
    // reported and nothing is sent.
    HRESULT Go();
    void AddStandardParams();

    ~CHurlContextAction() override;

protected:
    IUnknown* GetContext() const { return m_context; }
    // A player preference as text; false without the preferences object.
    bool GetPlayerPref(int index, CDynString& text) const;
    template <class Interface> ComPtr<Interface> AskContext(REFIID iid) const
    {
        Interface* found = nullptr;
        if (!m_context || FAILED(m_context->QueryInterface(iid, reinterpret_cast<void**>(&found))))
            found = nullptr;
        return ComPtr<Interface>(found);
    }

private:
    IUnknown* m_context = nullptr;
    IPlayerPreferences* m_preferences = nullptr;
};

class CHurlLookupAction final : public CHurlContextAction
{
public:
    void SetContext(IUnknown* context) override;
    HRESULT STDMETHODCALLTYPE PrepareParams() override;
    HRESULT STDMETHODCALLTYPE OnComplete(HRESULT result) override;

private:
    void AddSystemInfo();
    CDynString InstalledComponents() const;
};

class CHurlSitesAction final : public CHurlContextAction
{
public:
    void SetContext(IUnknown* context) override;
};

// A new action of the kind for the context, with one reference; null when
// out of memory.
template <class Action> ComPtr<Action> MakeContextAction(IUnknown* context)
{
    IUnknown* identity = nullptr;
    if (FAILED(CreateUnknownObject<Action>(nullptr, &identity)) || !identity)
        return nullptr;
    IHurlAction* action = nullptr;
    identity->QueryInterface(IID_IHurlAction, reinterpret_cast<void**>(&action));
    identity->Release();
    if (!action)
        return nullptr;
    ComPtr<Action> owned(static_cast<Action*>(action));
    owned->SetContext(context);
    return owned;
}

// Opens the sites page with the site's id ("ID"), as the Help and Sites
// menus do.
HRESULT OpenSitesURL(int siteId);
