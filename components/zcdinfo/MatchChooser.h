// Asking the user which of several matches is the disc in the drive.
#pragma once

#include "components/zcdinfo/CddbReply.h"

#include <windows.h>

#include <functional>
#include <vector>

inline constexpr int kChoiceFailed = -1;    // the dialog could not be shown
inline constexpr int kChoiceCancelled = -2; // the user cancelled
inline constexpr int kChoiceAborted = -3;   // shouldAbort said stop while it was shown

// Shows the matches in a modal dialog on the calling thread, centred over
// parent (which only places it: the dialog has no owner, so no other
// thread's window is disabled or waited for). The index chosen, or one of
// the kChoice values.
int ChooseMatchWithUser(HWND parent, const std::vector<CddbMatch>& matches,
                        const std::function<bool()>& shouldAbort);
