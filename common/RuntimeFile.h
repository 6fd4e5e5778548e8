// The file object over the C run-time's descriptor functions.
#pragma once

#include "common/FileObject.h"

class CRuntimeFile final : public IFileObject
{
public:
    CRuntimeFile() = default;
    CRuntimeFile(const CRuntimeFile&) = delete;
    CRuntimeFile& operator=(const CRuntimeFile&) = delete;
    ~CRuntimeFile() override;

    HRESULT GetLastError() const override { return m_error; }
    bool MakeTempFileName(const char* prefix, CDynString& name) override;
    HRESULT Create(const char* path, int permission) override;
    HRESULT Open(const char* path, int flags, bool textMode) override;
    HRESULT OpenShared(const char* path, int flags, int share, bool textMode) override;
    HRESULT Close() override;
    int64_t GetSize() override;
    HRESULT Seek(int64_t offset, int origin) override;
    int64_t Tell() override;
    int Read(void* buffer, unsigned count) override;
    HRESULT ReadBuffer(unsigned maximum, IBuffer** buffer) override;
    int Write(const void* bytes, unsigned count) override;
    HRESULT Rewind() override;
    short GetHandle() const override { return static_cast<short>(m_descriptor); }
    HRESULT Delete(const char* path) override;

    bool IsOpen() const { return m_descriptor >= 0; }

private:
    // A new object's descriptor: negative, so closed.
    static constexpr int kNoDescriptor = -1000;

    HRESULT Fail(HRESULT error) { return m_error = error; }
    void CloseQuietly();
    HRESULT OpenWith(const char* path, int flags, int share, bool useShare, bool textMode);

    HRESULT m_error = S_OK;
    int m_descriptor = kNoDescriptor;
};
