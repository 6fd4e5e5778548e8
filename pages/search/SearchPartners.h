// The search partners that the machine's preferences list, and the address
// of a search at the selected one.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct CSearchPartner
{
    std::string partId;
    std::string name;
    std::string logoFile; // the name followed by ".dat"
    int index = 0;
};

struct SearchPartners
{
    std::vector<CSearchPartner> partners;
    int selected = 0;
};

// The partner keys under the machine-wide preferences ("Search\Partners",
// each subkey "part id|name", and "Search\Default" naming the default).
SearchPartners ReadSearchPartners(HKEY root, const char* searchKey);

// Every byte but A-Z, a-z and 0-9 as "%XX" (a double-byte character whole),
// stopping before the text would pass limit (its terminator counted).
std::string EscapeUrl(const std::string& text, size_t limit);

// The address of a search: the service's address, "/invoke/vellsearch" and
// the parameters; empty when the service has no address.
std::string BuildSearchUrl(const std::string& serviceAddress, const std::string& partId,
                           const std::string& text);
