#include "common/PersistentImage.h"

#include "common/FileObject.h"
#include "common/Md5.h"

#include <cstring>
#include <vector>

namespace {

constexpr WORD kBitmapType = 0x4D42; // "BM"
constexpr uint32_t kFileHeaderBytes = 14;
constexpr uint32_t kInfoHeaderBytes = 40;
constexpr uint32_t kColorEntryBytes = 4;
constexpr uint32_t kMaxColors = 256;
constexpr uint32_t kDigestAndLength = kMd5DigestSize + 4;
constexpr char kLineFeed = 0x0A;
constexpr char kCarriageReturn = 0x0D;
// In text mode each line feed may have become two bytes.
constexpr int64_t kMaxFileBytes = 2 * (int64_t{kDigestAndLength} + kPersistentTextLimit);

#pragma pack(push, 1)
struct PackedFileHeader
{
    WORD type;
    DWORD size;
    WORD reserved1;
    WORD reserved2;
    DWORD bitsOffset;
};
#pragma pack(pop)
static_assert(sizeof(PackedFileHeader) == kFileHeaderBytes);
static_assert(sizeof(BITMAPINFOHEADER) == kInfoHeaderBytes);

uint32_t ReadLittle32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 |
           uint32_t{bytes[3]} << 24;
}

// What the run-time's text mode gives back on reading (CR LF becomes LF), but
// a byte 0x1A is data: the digest and the length are binary and may hold it.
std::vector<uint8_t> UndoTextMode(const std::vector<uint8_t>& raw)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] == kCarriageReturn && i + 1 < raw.size() && raw[i + 1] == kLineFeed)
            continue;
        bytes.push_back(raw[i]);
    }
    return bytes;
}

bool ReadWholeFile(const char* path, std::vector<uint8_t>& raw)
{
    std::unique_ptr<IFileObject> file = CreateFileObject(kFileObjectRuntime);
    if (!file || FAILED(file->Open(path, kFileOpenReadOnly, false)))
        return false;
    const int64_t size = file->GetSize();
    if (size <= 0 || size > kMaxFileBytes) {
        file->Close();
        return false;
    }
    raw.resize(static_cast<size_t>(size));
    const int read = file->Read(raw.data(), static_cast<unsigned>(raw.size()));
    file->Close();
    if (read < 0)
        return false;
    raw.resize(static_cast<size_t>(read));
    return true;
}

bool WriteAll(IFileObject& file, const void* bytes, size_t count)
{
    const int written = file.Write(bytes, static_cast<unsigned>(count));
    return written >= 0 && static_cast<size_t>(written) >= count;
}

} // namespace

CPersistentImageBase::CPersistentImageBase() : m_packable(*this) {}

HRESULT CPersistentImageBase::CPackable::NonDelegatingQueryInterface(REFIID iid, void** out)
{
    if (!out)
        return E_POINTER;
    if (GuidEquals(iid, IID_IPackable))
        return HandOut(static_cast<IPackable*>(this), out);
    return CUnknownBase::NonDelegatingQueryInterface(iid, out);
}

HRESULT CPersistentImageBase::Pack(IPacker* packer)
{
    if (!packer)
        return E_POINTER;
    if (!HasDeviceIndependent() && HasDeviceDependent() && !MakeDeviceIndependent())
        return S_OK; // nothing to write, and no failure to report
    const BITMAPINFOHEADER* source = GetInfoHeader();
    if (!source)
        return S_OK;
    // The stream names its colour count and pixel size outright, so that a
    // reader needs nothing implicit.
    BITMAPINFOHEADER header = *source;
    const uint32_t colorBytes = ColorTableBytes(header);
    header.biClrUsed = colorBytes / kColorEntryBytes;
    header.biSizeImage = static_cast<DWORD>(PixelBytes(header));
    PackedFileHeader file = {};
    file.type = kBitmapType;
    file.size = header.biSizeImage + kColorEntryBytes * header.biClrUsed + kFileHeaderBytes +
                kInfoHeaderBytes;
    file.bitsOffset = kColorEntryBytes * header.biClrUsed + kFileHeaderBytes + kInfoHeaderBytes;
    const uint8_t* colors = GetBlock().data() + kInfoHeaderBytes;
    packer->PutRaw(&file, sizeof(file));
    packer->PutRaw(&header, sizeof(header));
    if (colorBytes)
        packer->PutRaw(colors, colorBytes);
    packer->PutRaw(colors + colorBytes, header.biSizeImage);
    return S_OK;
}

HRESULT CPersistentImageBase::Unpack(IUnpacker* unpacker)
{
    if (!unpacker)
        return E_POINTER;
    PackedFileHeader file = {};
    BITMAPINFOHEADER header = {};
    if (unpacker->GetRaw(&file, sizeof(file)) != sizeof(file) ||
        unpacker->GetRaw(&header, sizeof(header)) != sizeof(header))
        return E_FAIL;
    // The header's counts must be sane and its bytes all there before
    // anything is made of them.
    const uint64_t remaining = unpacker->GetSize() - unpacker->GetPosition();
    const uint64_t colorBytes = uint64_t{header.biClrUsed} * kColorEntryBytes;
    if (header.biClrUsed > kMaxColors || colorBytes + header.biSizeImage > remaining)
        return E_FAIL;
    std::vector<uint8_t> block;
    block.resize(static_cast<size_t>(kInfoHeaderBytes + colorBytes + header.biSizeImage));
    memcpy(block.data(), &header, sizeof(header));
    if (unpacker->GetRaw(block.data() + kInfoHeaderBytes,
                         static_cast<size_t>(colorBytes + header.biSizeImage)) !=
        colorBytes + header.biSizeImage)
        return E_FAIL;
    // SetBlock checks the dimensions against the pixel bytes.
    return SetBlock(std::move(block)) ? S_OK : E_FAIL;
}

bool CPersistentImageBase::Save(const char* path)
{
    if (!path || !*path)
        return false;
    ComPtr<CPacker> packer = MakePacker();
    if (!packer || !packer->PackObject(GetPackable()))
        return false;
    const char* text = packer->GetText();
    const size_t length = packer->GetTextLength();
    // A text that Load would refuse is not written at all.
    if (!text || length == 0 || length >= kPersistentTextLimit)
        return false;
    uint8_t digest[kMd5DigestSize];
    MD5Digest(text, length, digest);
    const uint8_t size[4] = {static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                             static_cast<uint8_t>(length >> 16),
                             static_cast<uint8_t>(length >> 24)};

    std::unique_ptr<IFileObject> file = CreateFileObject(kFileObjectRuntime);
    if (!file || FAILED(file->Open(path, kFileOpenReadWriteCreate, true)))
        return false;
    const bool written = WriteAll(*file, digest, sizeof(digest)) &&
                         WriteAll(*file, size, sizeof(size)) && WriteAll(*file, text, length);
    const bool closed = SUCCEEDED(file->Close());
    return written && closed;
}

bool CPersistentImageBase::Load(const char* path)
{
    if (!path || !*path)
        return false;
    std::vector<uint8_t> raw;
    if (!ReadWholeFile(path, raw))
        return false;
    const std::vector<uint8_t> bytes = UndoTextMode(raw);
    if (bytes.size() < kDigestAndLength)
        return false;
    const uint32_t length = ReadLittle32(bytes.data() + kMd5DigestSize);
    if (length == 0 || length >= kPersistentTextLimit || length > bytes.size() - kDigestAndLength)
        return false;
    const auto* text = reinterpret_cast<const char*>(bytes.data() + kDigestAndLength);
    uint8_t digest[kMd5DigestSize];
    MD5Digest(text, length, digest);
    if (memcmp(digest, bytes.data(), kMd5DigestSize) != 0)
        return false;
    ComPtr<CUnpacker> unpacker = MakeUnpacker();
    if (!unpacker || !unpacker->UnpackFromBase41(text, length, GetPackable()))
        return false;
    if (!unpacker->IsAtEnd())
        return false;
    // The next drawing makes the bitmap again from the new block.
    DropDeviceDependent();
    return true;
}
