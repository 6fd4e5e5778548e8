#pragma once

namespace xbase {

// Results of the table operations. Zero and the small positive values say
// where a move or seek ended; negative values are errors.
enum Status : int {
    kOk = 0,
    kAfter = 2, // a seek found no match and stopped on the next greater key
    kEof = 3,   // past the last record (also the end of a relation)
    kBof = 4,   // a skip went before the first record

    kErrNotFound = -1,   // the file does not exist
    kErrOpen = -2,       // the file exists but cannot be opened (in use, no access)
    kErrExists = -3,     // a create found a file of that name already there
    kErrRead = -4,       // reading failed
    kErrWrite = -5,      // writing failed (disk full, read-only file ...)
    kErrFormat = -6,     // the file is damaged or not a table of this kind
    kErrExpression = -7, // a key or filter expression does not parse or does not fit
    kErrField = -8,      // no such field, or a field of the wrong kind
    kErrArgument = -9,   // a definition or argument the engine does not take
    kErrNoRecord = -10,  // no current record, or no such record
    kErrOverflow = -11,  // a number too wide for its field (stored as asterisks)
    kErrNoTag = -12,     // a seek without a selected order, or of the wrong key type
    kErrClosed = -13,    // the table is not open
};

inline bool IsError(int status)
{
    return status < 0;
}

// A short English text for a status, for logs and test messages.
const char* StatusText(int status);

} // namespace xbase
