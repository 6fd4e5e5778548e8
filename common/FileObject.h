// IFileObject: a small file abstraction with COM-style results, made by
// CreateFileObject. Flags, share and permission modes are the C run-time's
// (_open, _sopen, _creat).
#pragma once

#include "common/Buffer.h"
#include "common/DynString.h"

#include <windows.h>

#include <cstdint>
#include <memory>

// Kinds of CreateFileObject.
inline constexpr int kFileObjectRuntime = 0;

// The open flags that the program uses.
inline constexpr int kFileOpenReadOnly = 0x0000;
inline constexpr int kFileOpenWriteCreate = 0x0301;     // write-only, create, truncate
inline constexpr int kFileOpenReadWriteCreate = 0x0302; // read-write, create, truncate
inline constexpr int kFileOpenTruncate = 0x0200;
// Read and write permission, given for every file that is made.
inline constexpr int kFilePermissionReadWrite = 0x0180;
// Nobody else may open the file meanwhile.
inline constexpr int kFileShareExclusive = 0x0010;

class IFileObject
{
public:
    virtual ~IFileObject() = default;
    // The result of the last operation (0 after a success).
    virtual HRESULT GetLastError() const = 0;
    // A unique new file in the system's temporary folder; true on success.
    virtual bool MakeTempFileName(const char* prefix, CDynString& name) = 0;
    virtual HRESULT Create(const char* path, int permission) = 0;
    virtual HRESULT Open(const char* path, int flags, bool textMode) = 0;
    // Open with a share mode; this base ignores the share mode.
    virtual HRESULT OpenShared(const char* path, int flags, int share, bool textMode)
    {
        (void)share;
        return Open(path, flags, textMode);
    }
    virtual HRESULT Close() = 0;
    virtual int64_t GetSize() = 0;
    virtual HRESULT Seek(int64_t offset, int origin) = 0;
    virtual int64_t Tell() = 0;
    // The bytes read or written, -1 on failure.
    virtual int Read(void* buffer, unsigned count) = 0;
    virtual HRESULT ReadBuffer(unsigned /*maximum*/, IBuffer** buffer)
    {
        if (buffer)
            *buffer = nullptr;
        return E_NOTIMPL;
    }
    virtual int Write(const void* bytes, unsigned count) = 0;
    virtual HRESULT Rewind() = 0;
    // The descriptor, as the 16-bit value that callers keep.
    virtual short GetHandle() const = 0;
    virtual HRESULT Delete(const char* path) = 0;
};

// Kind kFileObjectRuntime gives a CRuntimeFile; any other kind gives null.
std::unique_ptr<IFileObject> CreateFileObject(int kind);
