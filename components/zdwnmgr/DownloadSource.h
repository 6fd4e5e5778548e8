// Where a package's download comes from and what it becomes: the address is
// held to the update service's server, and the file to a plain name.
#pragma once

#include <windows.h>

#include <string>

// A name for a file inside a folder: no folders, no drive, no stream, no
// device, nothing that Windows would change.
bool IsPlainFileName(const std::string& name);

// The whole address of the download. location is the package's ("%f" stands
// for target; empty means "%f"), service the update service's address.
// S_OK, kDownloadErrNotSetUp without a service, kDownloadErrBadSource for a
// location that is not a sound address on the service's own server.
HRESULT ResolveDownloadUrl(const std::string& service, const std::string& location,
                           const std::string& target, std::string& url);

// The host part of a whole address, for the status texts.
std::string HostOfUrl(const std::string& url);
