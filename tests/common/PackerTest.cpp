#include "common/Base41.h"
#include "common/Packer.h"
#include "common/Unpacker.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

std::vector<BYTE> StreamOf(CPacker& packer)
{
    return std::vector<BYTE>(packer.GetData(), packer.GetData() + packer.GetDataSize());
}

std::string TextOf(CPacker& packer)
{
    return std::string(reinterpret_cast<const char*>(packer.GetData()), packer.GetDataSize());
}

// An object whose Pack and Unpack run the given steps.
class CScriptedObject final : public CUnknownImpl<IPackable>
{
public:
    HRESULT NonDelegatingQueryInterface(REFIID iid, void** out) override
    {
        if (out && GuidEquals(iid, IID_IPackable))
            return HandOut(static_cast<IPackable*>(this), out);
        return CUnknownBase::NonDelegatingQueryInterface(iid, out);
    }
    HRESULT STDMETHODCALLTYPE Pack(IPacker* packer) override
    {
        return m_pack ? m_pack(packer) : E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE Unpack(IUnpacker* unpacker) override
    {
        return m_unpack ? m_unpack(unpacker) : E_FAIL;
    }

    std::function<HRESULT(IPacker*)> m_pack;
    std::function<HRESULT(IUnpacker*)> m_unpack;
};

ComPtr<CScriptedObject> NewObject()
{
    IPackable* object = nullptr;
    EXPECT_EQ(
        CreateUnknownObjectAs<CScriptedObject>(IID_IPackable, reinterpret_cast<void**>(&object)),
        S_OK);
    return ComPtr<CScriptedObject>(static_cast<CScriptedObject*>(object));
}

class Packer : public testing::Test
{
protected:
    ComPtr<CPacker> m_packer = MakePacker();
    ComPtr<CUnpacker> m_unpacker = MakeUnpacker();
};

TEST_F(Packer, WritesBigEndianItemsBackToBack)
{
    EXPECT_EQ(m_packer->PutByte(0xAB), 1u);
    EXPECT_EQ(m_packer->PutWord16(0x1234), 2u);
    EXPECT_EQ(m_packer->PutLong32(0x89ABCDEF), 4u);
    EXPECT_EQ(m_packer->PutString("hi"), 3u);
    EXPECT_EQ(m_packer->PutStrings3("a", nullptr, "bc"), 4u);
    EXPECT_EQ(m_packer->PutString16("xyz"), 5u);
    EXPECT_EQ(m_packer->PutRaw("\x01\x02", 2), 2u);
    const std::vector<BYTE> expected = {0xAB, 0x12, 0x34, 0x89, 0xAB, 0xCD, 0xEF, 2,   'h', 'i', 3,
                                        'a',  'b',  'c',  0,    3,    'x',  'y',  'z', 1,   2};
    EXPECT_EQ(StreamOf(*m_packer), expected);
    EXPECT_EQ(m_packer->GetLength(), expected.size());

    EXPECT_EQ(m_packer->PatchWord16(1, 0xBEEF), 2u);
    EXPECT_EQ(m_packer->PatchLong32(3, 0x01020304), 4u);
    EXPECT_EQ(m_packer->PatchLong32(expected.size() - 3, 1), 0u); // not inside the stream
    EXPECT_EQ(m_packer->GetData()[1], 0xBE);
    EXPECT_EQ(m_packer->GetData()[6], 0x04);
    EXPECT_EQ(m_packer->GetLength(), expected.size());
}

TEST_F(Packer, ReservedRawBytesAreZeroAndCanBePatched)
{
    m_packer->PutByte(7);
    EXPECT_EQ(m_packer->PutRaw(nullptr, 4), 4u);
    EXPECT_EQ(StreamOf(*m_packer), (std::vector<BYTE>{7, 0, 0, 0, 0}));
    m_packer->PatchLong32(1, 5);
    EXPECT_EQ(StreamOf(*m_packer), (std::vector<BYTE>{7, 0, 0, 0, 5}));
}

TEST_F(Packer, TextFormMatchesTheWorkedExamples)
{
    m_packer->PutLong32(1);
    ASSERT_TRUE(m_packer->MakeText());
    EXPECT_EQ(TextOf(*m_packer), "100000");
    EXPECT_FALSE(m_packer->MakeText()); // made already

    m_packer->Reset();
    EXPECT_FALSE(m_packer->MakeText()); // empty
    m_packer->PutRaw("\x00\x00\x01\x00", 4);
    ASSERT_TRUE(m_packer->MakeText());
    EXPECT_EQ(TextOf(*m_packer), "a60000");
    EXPECT_STREQ(m_packer->GetText(), "a60000");

    // The largest word uses the top digits of the alphabet: 2^32 - 1 in base 41.
    m_packer->Reset();
    m_packer->PutLong32(0xFFFFFFFF);
    ASSERT_TRUE(m_packer->MakeText());
    EXPECT_EQ(TextOf(*m_packer), "AcaC2B");
}

TEST_F(Packer, AFiveByteStreamIsPaddedToEightAndDecodesWithItsPadding)
{
    m_packer->PutRaw("\x10\x20\x30\x40\x50", 5);
    ASSERT_TRUE(m_packer->MakeText());
    EXPECT_EQ(m_packer->GetDataSize(), 12u);
    EXPECT_EQ(m_packer->GetLength(), 8u);

    BYTE decoded[8] = {};
    EXPECT_EQ(Base41Decode(m_packer->GetText(), decoded, 12), 8u);
    const BYTE expected[8] = {0x10, 0x20, 0x30, 0x40, 0x50, 0, 0, 0};
    EXPECT_EQ(std::memcmp(decoded, expected, sizeof decoded), 0);
}

TEST(Base41, CodecRoundTripsAndTreatsStrangeCharactersAsZero)
{
    std::vector<BYTE> bytes(64);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<BYTE>(i * 37 + 11);
    std::string text(Base41EncodedLength(bytes.size()) + 1, '?');
    EXPECT_EQ(Base41Encode(text.data(), bytes.data(), bytes.size()), 96u);
    EXPECT_EQ(text[96], '\0');
    std::vector<BYTE> back(64);
    EXPECT_EQ(Base41Decode(text.c_str(), back.data(), 96), 64u);
    EXPECT_EQ(back, bytes);

    BYTE word[4] = {};
    Base41Decode("1#0000", word, 6); // '#' is no digit
    EXPECT_EQ(word[3], 1);
    Base41Decode("1F0000", word, 6); // nor is 'F'
    EXPECT_EQ(word[3], 1);
}

TEST(Hex, DecodesBothCasesAndTreatsOthersAsZero)
{
    BYTE bytes[3] = {};
    EXPECT_EQ(HexDecode("A1a1G1", bytes, 6), 3u);
    EXPECT_EQ(bytes[0], 0xA1);
    EXPECT_EQ(bytes[1], 0xA1);
    EXPECT_EQ(bytes[2], 0x01);
}

TEST_F(Packer, LongTextsAreCutToWhatTheItemHolds)
{
    const std::string text300(300, 's');
    EXPECT_EQ(m_packer->PutString(text300.c_str()), 256u);
    EXPECT_EQ(m_packer->PutStrings3(text300.c_str(), "x", "y"), 256u);
    EXPECT_EQ(m_packer->PutStrings3("ab", text300.c_str(), "y"), 256u);

    m_unpacker->Open(m_packer->GetData(), m_packer->GetLength());
    CDynString value;
    EXPECT_EQ(m_unpacker->GetString(value), 256u);
    EXPECT_EQ(value.GetLength(), 255);
    EXPECT_EQ(m_unpacker->GetString(value), 256u);
    EXPECT_EQ(m_unpacker->GetString(value), 256u);
    EXPECT_EQ(std::string(value.GetText(), 3), "abs");
    EXPECT_TRUE(m_unpacker->IsAtEnd());
}

TEST_F(Packer, ObjectsRoundTripThroughBase41AndHex)
{
    ComPtr<CScriptedObject> object = NewObject();
    object->m_pack = [](IPacker* packer) {
        packer->PutLong32(0x0A0B0C0D);
        packer->PutString("title");
        packer->PutString16("long text");
        packer->PutWord16(7);
        return S_OK;
    };
    DWORD number = 0;
    CDynString title, text;
    WORD word = 0;
    object->m_unpack = [&](IUnpacker* unpacker) {
        unpacker->GetLong32(&number);
        unpacker->GetString(title);
        unpacker->GetString16(text);
        return unpacker->GetWord16(&word) == 2 ? S_OK : E_FAIL;
    };

    ASSERT_TRUE(m_packer->PackObject(object.get()));
    EXPECT_EQ(m_packer->GetLength(), 24u); // 23 bytes padded to 24
    const std::string base41 = TextOf(*m_packer);
    ASSERT_TRUE(m_unpacker->UnpackFromBase41(base41.data(), base41.size(), object.get()));
    EXPECT_EQ(number, 0x0A0B0C0Du);
    EXPECT_STREQ(title.GetText(), "title");
    EXPECT_STREQ(text.GetText(), "long text");
    EXPECT_EQ(word, 7);
    EXPECT_TRUE(m_unpacker->IsAtEnd()); // what is left is padding
    EXPECT_EQ(m_unpacker->GetPosition(), 23u);

    EXPECT_FALSE(m_unpacker->UnpackFromBase41(base41.data(), base41.size() - 1, object.get()));

    number = 0;
    const char hex[] = "0a0b0c0d0574697469650000000007";
    ASSERT_TRUE(m_unpacker->UnpackFromHexString(hex, object.get()));
    EXPECT_EQ(number, 0x0A0B0C0Du);
    EXPECT_STREQ(title.GetText(), "titie");
    EXPECT_STREQ(text.GetText(), "");
    EXPECT_FALSE(m_unpacker->UnpackFromHexString("abc", object.get())); // odd length
    EXPECT_FALSE(m_unpacker->UnpackFromHexString(nullptr, object.get()));
    EXPECT_FALSE(m_unpacker->UnpackFrom(nullptr, 4, object.get()));
}

TEST_F(Packer, AFailingObjectAddsNothingCounted)
{
    ComPtr<CScriptedObject> object = NewObject();
    object->m_pack = [](IPacker* packer) {
        packer->PutByte(1);
        return E_FAIL;
    };
    EXPECT_EQ(m_packer->WriteObject(object.get()), 0u);
    EXPECT_FALSE(m_packer->PackObject(object.get()));
    object->m_pack = [](IPacker* packer) {
        packer->PutByte(9);
        return S_OK;
    };
    EXPECT_EQ(m_packer->Pack(object.get()), 1u);
}

TEST_F(Packer, ReadsPastTheEndFailAndReadNothing)
{
    const BYTE data[] = {0x05, 'a', 'b', 0x01};
    m_unpacker->Open(data, sizeof data);
    CDynString text("unchanged");
    EXPECT_EQ(m_unpacker->GetString(text), 0u); // says 5 bytes, 3 are there
    EXPECT_STREQ(text.GetText(), "unchanged");
    EXPECT_EQ(m_unpacker->GetPosition(), 0u);
    std::unique_ptr<char[]> allocated;
    EXPECT_EQ(m_unpacker->GetStringAlloc(allocated), 0u);
    EXPECT_EQ(allocated, nullptr);
    EXPECT_EQ(m_unpacker->GetString16(text), 0u); // 0x0561 bytes

    DWORD value = 0xDEADBEEF;
    m_unpacker->Seek(1);
    EXPECT_EQ(m_unpacker->GetLong32(&value), 0u);
    EXPECT_EQ(value, 0xDEADBEEFu);
    BYTE raw[4] = {};
    EXPECT_EQ(m_unpacker->GetRaw(raw, 4), 0u);
    EXPECT_EQ(m_unpacker->GetRaw(raw, 3), 3u);
    EXPECT_EQ(raw[2], 0x01);
    BYTE byte = 0;
    EXPECT_EQ(m_unpacker->GetByte(&byte), 0u);
    WORD word = 0;
    EXPECT_EQ(m_unpacker->GetWord16(&word), 0u);
    EXPECT_EQ(m_unpacker->GetPosition(), 4u);
}

TEST_F(Packer, StringItemsStopAtAZeroByteButConsumeTheWholeItem)
{
    const BYTE data[] = {0x04, 'a', 'b', 0x00, 'c', 0x00, 0x02, 'x', 'y', 0x00, 0x00};
    m_unpacker->Open(data, sizeof data);
    CDynString text;
    EXPECT_EQ(m_unpacker->GetString(text), 5u);
    EXPECT_STREQ(text.GetText(), "ab");
    EXPECT_EQ(text.GetLength(), 2);
    std::unique_ptr<char[]> allocated;
    EXPECT_EQ(m_unpacker->GetString16Alloc(allocated), 4u);
    EXPECT_STREQ(allocated.get(), "xy");
    EXPECT_EQ(m_unpacker->GetString(text), 1u);
    EXPECT_STREQ(text.GetText(), "");
}

TEST_F(Packer, PositionMovesOnlyWithinTheData)
{
    const BYTE data[8] = {};
    m_unpacker->Open(data, sizeof data);
    for (size_t position = 0; position <= 8; ++position) {
        m_unpacker->Seek(position);
        EXPECT_EQ(m_unpacker->IsAtEnd(), position >= 5) << position;
    }
    m_unpacker->Seek(9);
    EXPECT_EQ(m_unpacker->GetPosition(), 8u);
    m_unpacker->Seek(2);
    m_unpacker->Skip(100);
    EXPECT_EQ(m_unpacker->GetPosition(), 8u);
    m_unpacker->Close();
    EXPECT_EQ(m_unpacker->GetSize(), 0u);
    EXPECT_TRUE(m_unpacker->IsAtEnd());
}

TEST_F(Packer, AnswersItsInterfaces)
{
    IUnpacker* unpacker = nullptr;
    EXPECT_EQ(m_unpacker->QueryInterface(IID_IUnpacker, reinterpret_cast<void**>(&unpacker)), S_OK);
    unpacker->Release();
    void* none = &none;
    EXPECT_EQ(m_packer->QueryInterface(IID_IUnpacker, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

} // namespace
