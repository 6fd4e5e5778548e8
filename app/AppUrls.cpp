// Opening any address through a plain URL action.
#include "app/App.h"

#include "app/HurlAction.h"
#include "sdk/PlayerObject.h"

HRESULT CApp::OpenURL(const char* url)
{
    if (!url)
        return E_FAIL;
    ComPtr<CHurlAction> action = MakeHurlAction();
    if (!action)
        return E_OUTOFMEMORY;
    action->SetBaseURL(url);
    if (!HasPlayerObject())
        return E_FAIL;
    IHyperlinkNavigator* navigator = nullptr;
    if (FAILED(QueryInterface(IID_IHyperlinkNavigator, reinterpret_cast<void**>(&navigator))) ||
        !navigator)
        return E_FAIL;
    action->SetNavigator(navigator);
    navigator->Release();
    return action->Execute();
}
