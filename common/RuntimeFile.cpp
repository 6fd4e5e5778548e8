#include "common/RuntimeFile.h"

#include "common/ComResult.h"

#include <cerrno>
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

CRuntimeFile::~CRuntimeFile()
{
    CloseQuietly();
}

void CRuntimeFile::CloseQuietly()
{
    if (m_descriptor >= 0)
        _close(m_descriptor);
    m_descriptor = kNoDescriptor;
}

bool CRuntimeFile::MakeTempFileName(const char* prefix, CDynString& name)
{
    char folder[MAX_PATH + 1] = {};
    char path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathA(MAX_PATH, folder);
    if (length == 0 || length > MAX_PATH)
        return false;
    if (GetTempFileNameA(folder, prefix ? prefix : "", 0, path) == 0)
        return false;
    name = path;
    return true;
}

HRESULT CRuntimeFile::Create(const char* path, int permission)
{
    CloseQuietly();
    m_error = S_OK;
    m_descriptor = path ? _creat(path, permission) : -1;
    if (m_descriptor < 0) {
        m_descriptor = kNoDescriptor;
        return Fail(kErrFileCannotOpen);
    }
    return S_OK;
}

HRESULT CRuntimeFile::OpenWith(const char* path, int flags, int share, bool useShare, bool textMode)
{
    CloseQuietly();
    m_error = S_OK;
    if (!path)
        return Fail(kErrFileCannotOpen);
    const int mode = textMode ? _O_TEXT : _O_BINARY;
    if (flags & kFileOpenTruncate) {
        // Nothing is truncated while someone else has the file open: the
        // exclusive open fails first.
        const int probe = _sopen(path, flags | mode, kFileShareExclusive, kFilePermissionReadWrite);
        if (probe < 0)
            return Fail(kErrFileCannotOpen);
        _close(probe);
    }
    m_descriptor = useShare ? _sopen(path, flags | mode, share, kFilePermissionReadWrite)
                            : _open(path, flags | mode, kFilePermissionReadWrite);
    if (m_descriptor < 0) {
        m_descriptor = kNoDescriptor;
        return Fail(kErrFileCannotOpen);
    }
    return S_OK;
}

HRESULT CRuntimeFile::Open(const char* path, int flags, bool textMode)
{
    return OpenWith(path, flags, 0, false, textMode);
}

HRESULT CRuntimeFile::OpenShared(const char* path, int flags, int share, bool textMode)
{
    return OpenWith(path, flags, share, true, textMode);
}

HRESULT CRuntimeFile::Close()
{
    if (m_descriptor < 0)
        return Fail(kErrFileFailed);
    const int result = _close(m_descriptor);
    m_descriptor = kNoDescriptor;
    return result == 0 ? (m_error = S_OK) : Fail(kErrFileFailed);
}

int64_t CRuntimeFile::GetSize()
{
    if (m_descriptor < 0)
        return 0;
    struct _stati64 info = {};
    if (_fstati64(m_descriptor, &info) != 0)
        return 0;
    return info.st_size;
}

HRESULT CRuntimeFile::Seek(int64_t offset, int origin)
{
    if (m_descriptor < 0)
        return Fail(kErrFileFailed);
    if (_lseeki64(m_descriptor, offset, static_cast<short>(origin)) < 0)
        return Fail(kErrFileFailed);
    return m_error = S_OK;
}

int64_t CRuntimeFile::Tell()
{
    if (m_descriptor < 0)
        return -1;
    const int64_t position = _telli64(m_descriptor);
    if (position < 0)
        Fail(kErrFileFailed);
    return position;
}

int CRuntimeFile::Read(void* buffer, unsigned count)
{
    if (m_descriptor < 0)
        return -1;
    const int read = _read(m_descriptor, buffer, count);
    if (read < 0)
        Fail(kErrFileFailed);
    else
        m_error = S_OK;
    return read;
}

HRESULT CRuntimeFile::ReadBuffer(unsigned maximum, IBuffer** buffer)
{
    if (!buffer)
        return E_POINTER;
    *buffer = nullptr;
    if (m_descriptor < 0)
        return S_OK;
    const int64_t size = GetSize();
    const unsigned wanted =
        static_cast<unsigned>(std::min<int64_t>(std::max<int64_t>(size, 0), maximum));
    IBuffer* made = nullptr;
    if (FAILED(CreateBuffer(&made)) || !made)
        return Fail(E_FAIL);
    if (FAILED(made->SetSize(wanted))) {
        made->Release();
        return Fail(E_FAIL);
    }
    const int read = wanted ? _read(m_descriptor, made->GetBuffer(), wanted) : 0;
    if (read < 0) {
        made->Release();
        return Fail(kErrFileFailed);
    }
    if (FAILED(made->SetSize(static_cast<size_t>(read)))) {
        made->Release();
        return Fail(E_FAIL);
    }
    *buffer = made;
    return m_error = S_OK;
}

int CRuntimeFile::Write(const void* bytes, unsigned count)
{
    if (m_descriptor < 0)
        return -1;
    const int written = _write(m_descriptor, bytes, count);
    if (written < 0)
        Fail(kErrFileFailed);
    else
        m_error = S_OK;
    return written;
}

HRESULT CRuntimeFile::Rewind()
{
    return Seek(0, SEEK_SET);
}

HRESULT CRuntimeFile::Delete(const char* path)
{
    CloseQuietly();
    m_error = S_OK;
    if (path && _unlink(path) == 0)
        return S_OK;
    return Fail(errno == EACCES ? E_ACCESSDENIED : kErrFileCannotOpen);
}
