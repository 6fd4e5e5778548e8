/*
 * Joins a service's address to a path and query and has the application open the result; a service
 * with no address is reported as an error instead.
 */
#include "mainwnd/ServicePages.h"

#include "app/App.h"
#include "app/ServiceAddresses.h"

namespace {

// The program's code for "this service is not set up".
constexpr HRESULT kErrServiceNotSetUp = static_cast<HRESULT>(0x800404EDL);

} // namespace

std::string ServicePageUrl(const char* service, const char* pathAndQuery)
{
    std::string address = GetServiceAddress(service);
    if (address.empty())
        return address;
    // Slashes are evened out so that one stands at the join: "a/" with "/b", and "a" with "b",
    // both give "a/b".
    while (!address.empty() && address.back() == '/')
        address.pop_back();
    if (pathAndQuery && *pathAndQuery) {
        if (*pathAndQuery != '/')
            address += '/';
        address += pathAndQuery;
    }
    return address;
}

bool OpenServicePage(const char* service, const char* pathAndQuery)
{
    const std::string url = ServicePageUrl(service, pathAndQuery);
    // Checked first because both the error report and the opening go through g_app.
    if (!g_app)
        return false;
    if (url.empty()) {
        g_app->ReportError(kErrServiceNotSetUp);
        return false;
    }
    return SUCCEEDED(g_app->OpenURL(url.c_str()));
}
