/*
 * Maps a status number to a short fixed text. Each result is a string literal, so the pointer
 * stays valid for the whole run and the caller must not free it.
 */
#include "kits/xbase/Status.h"

namespace xbase {

const char* StatusText(int status)
{
    switch (status) {
    case kOk:
        return "ok";
    case kAfter:
        return "no match";
    case kEof:
        return "end of file";
    case kBof:
        return "before first record";
    case kErrNotFound:
        return "file not found";
    case kErrOpen:
        return "file cannot be opened";
    case kErrExists:
        return "file already exists";
    case kErrRead:
        return "read failed";
    case kErrWrite:
        return "write failed";
    case kErrFormat:
        return "damaged or unknown file";
    case kErrExpression:
        return "bad expression";
    case kErrField:
        return "bad field";
    case kErrArgument:
        return "bad argument";
    case kErrNoRecord:
        return "no such record";
    case kErrOverflow:
        return "number too wide for its field";
    case kErrNoTag:
        return "no usable order selected";
    case kErrClosed:
        return "table not open";
    }
    // Reached by a number without a case, such as 1 or -14, so a caller can print the result
    // without a null check.
    return "unknown status";
}

} // namespace xbase
