// Pictures that keep themselves between runs: the image is packed, carried
// as base-41 text and saved behind the text's MD5 digest, so that a damaged
// file is refused on loading.
#pragma once

#include "common/Packer.h"
#include "common/Unpacker.h"

#include "kits/toolkit/BitmapImage.h"

#include <cstdint>

// A text of this many characters or more is refused.
inline constexpr uint32_t kPersistentTextLimit = 40001;

class CPersistentImageBase : public CVLBitmapImage
{
public:
    CPersistentImageBase();
    ~CPersistentImageBase() override = default;

    // True when the image was replaced by the file's picture.
    virtual bool Load(const char* path);
    // True when the whole file was written.
    virtual bool Save(const char* path);

    // The image's packable side; it lives as long as the image and is not
    // freed by its count.
    IPackable* GetPackable() { return &m_packable; }
    // Writes the packed bitmap: file header, info header, colour table, pixels.
    HRESULT Pack(IPacker* packer);
    // Reads a packed bitmap; a stream whose header does not fit the bytes
    // that follow it changes nothing.
    HRESULT Unpack(IUnpacker* unpacker);

private:
    class CPackable final : public CUnknownImpl<IPackable>
    {
    public:
        explicit CPackable(CPersistentImageBase& image) : m_image(image) {}
        HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override;
        // The image owns this part: counting never frees it.
        ULONG NonDelegatingAddRef() override { return 1; }
        ULONG NonDelegatingRelease() override { return 1; }
        HRESULT STDMETHODCALLTYPE Pack(IPacker* packer) override { return m_image.Pack(packer); }
        HRESULT STDMETHODCALLTYPE Unpack(IUnpacker* unpacker) override
        {
            return m_image.Unpack(unpacker);
        }

    private:
        CPersistentImageBase& m_image;
    };

    CPackable m_packable;
};

class CPersistentImage : public CPersistentImageBase
{
public:
    bool Load(const char* path) override { return CPersistentImageBase::Load(path); }
    bool Save(const char* path) override { return CPersistentImageBase::Save(path); }
};
