/*
 * Builds the texts the update engine shows and puts them up as modal message boxes, all through
 * Show, which gives them the same caption. A call returns only when the user has closed its box,
 * and passes on the button pressed, or 0 if the box could not be shown. OpenPage is the step after
 * an accepted offer of a newer version.
 */
#include "components/wkup3260/Messages.h"

#include <shellapi.h>

#include <cstdio>

namespace {

constexpr size_t kTextSize = 1024;
constexpr INT_PTR kShellExecuteOk = 32;

int Show(HWND owner, const char* text, UINT type)
{
    // The check may finish while another window is in front, so the box is asked to come forward.
    return MessageBoxA(owner, text, kUpgradeCaption, type | MB_SETFOREGROUND);
}

} // namespace

int ShowNotSetUp(HWND owner)
{
    return Show(owner,
                "No upgrade service is set up for Cantaro, so it cannot check for a newer "
                "version.\n\nAn address for it can be given in components.ini beside the "
                "program, as \"update=\" in the [services] section.",
                MB_OK | MB_ICONINFORMATION);
}

int ShowCheckFailed(HWND owner, const std::string& reason)
{
    char text[kTextSize] = {};
    // The reason can be of any length; snprintf cuts the message at 1023 characters and still
    // terminates it.
    std::snprintf(text, sizeof text,
                  "Cantaro could not check for an upgrade (%s). Please try again later.",
                  reason.c_str());
    return Show(owner, text, MB_OK | MB_ICONWARNING);
}

int ShowUpToDate(HWND owner, const std::string& current)
{
    char text[kTextSize] = {};
    std::snprintf(text, sizeof text, "Cantaro is up to date: version %s is the newest there is.",
                  current.c_str());
    return Show(owner, text, MB_OK | MB_ICONINFORMATION);
}

int ShowNewerVersion(HWND owner, const std::string& newer, const std::string& current, bool hasPage)
{
    char text[kTextSize] = {};
    // Both formats take the same two arguments in the same order, so the choice of format needs no
    // second call. The buttons below must follow the same condition, since only the first text
    // asks a question.
    std::snprintf(text, sizeof text,
                  hasPage ? "A newer version of Cantaro is available: %s (this is %s).\n\n"
                            "Do you want to open its page now?"
                          : "A newer version of Cantaro is available: %s (this is %s).",
                  newer.c_str(), current.c_str());
    return Show(owner, text, (hasPage ? MB_OKCANCEL : MB_OK) | MB_ICONINFORMATION);
}

int ShowRepairDeclined(HWND owner, const std::string& product)
{
    char text[kTextSize] = {};
    std::snprintf(text, sizeof text,
                  "A component that %s needs is missing. Cantaro does not download or install "
                  "programs, so it cannot repair it.\n\nTo repair it, please install %s again.",
                  product.c_str(), product.c_str());
    return Show(owner, text, MB_OK | MB_ICONWARNING);
}

int ShowComponentDeclined(HWND owner)
{
    return Show(owner,
                "Playing this needs a component that is not installed. Cantaro does not "
                "download or install programs, so it cannot add it.",
                MB_OK | MB_ICONWARNING);
}

bool OpenPage(HWND owner, const std::string& url)
{
    // The shell would open a file or program just as readily, so url must already be known to be a
    // web address, as the page kept by ParseVersionFile is.
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteA(owner, "open", url.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecute returns no real handle: a value above 32 means success, and 32 or less is an
    // error code.
    return result > kShellExecuteOk;
}
