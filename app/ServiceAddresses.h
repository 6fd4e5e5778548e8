// The addresses of the maker's services, from the [services] section of
// components.ini beside the program. A service without an address is not
// set up: nothing is sent for it.
#pragma once

#include <string>

inline constexpr char kServiceHome[] = "home";
inline constexpr char kServiceSites[] = "sites";
inline constexpr char kServiceSupport[] = "support";
inline constexpr char kServiceSearch[] = "search";
inline constexpr char kServiceRetailer[] = "retailer";
inline constexpr char kServiceUpdate[] = "update";

// The service's address as the file gives it (without a comment after it),
// or an empty text.
std::string GetServiceAddress(const char* service);

// A preference that holds a whole web address (one the user chose) wins;
// otherwise the service's address. Empty when neither is a web address.
std::string ResolveServiceUrl(const char* preferred, const char* service);

// The file that the addresses come from; by default components.ini in the
// application folder.
void SetServicesFile(const std::string& path);
std::string GetServicesFile();
