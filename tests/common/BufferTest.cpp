/*
 * Exercises the reference-counted buffer, its Base64 text form and the value list that stores
 * buffer texts beside three numbers. NewBuffer wraps a fresh buffer in a ComPtr that holds the
 * only reference, which matters because a buffer refuses changes while it is shared. Further
 * interfaces are reached through QueryInterface, and each pointer gained that way is released or
 * handed to a ComPtr. The list tests pass texts in through one buffer and read them back through
 * another.
 */
#include "common/Buffer.h"

#include "common/ComResult.h"
#include "common/Unknown.h"
#include "common/ValueList.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The text goes in with its terminator, so GetSize is the length plus 1 and the bytes can be read
// as a C string. The ComPtr takes over the reference from the create call without adding one.
ComPtr<IBuffer> NewBuffer(const char* text = nullptr)
{
    IBuffer* buffer = nullptr;
    if (text)
        EXPECT_EQ(CreateBufferFromText(text, std::strlen(text) + 1, &buffer), S_OK);
    else
        EXPECT_EQ(CreateBuffer(&buffer), S_OK);
    return ComPtr<IBuffer>(buffer);
}

std::string Base64(const std::string& bytes)
{
    // The encoded size counts the terminator: "foo" needs 4 + 1 = 5. The '?' filling would show a
    // terminator that was never written.
    std::string text(Base64EncodedSize(bytes.size()), '?');
    const size_t written = Base64Encode(bytes.data(), bytes.size(), text.data());
    EXPECT_EQ(written, text.size());
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
    return text;
}

TEST(Base64, AgreesWithThePublishedVectors)
{
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [bytes, text] : vectors)
        EXPECT_EQ(Base64(bytes), text);
    // The explicit length keeps the NUL byte in the input. The bits FB FF 00 split into 62, 63, 60
    // and 0, which reaches both special characters: '+', '/', '8', 'A'.
    EXPECT_EQ(Base64(std::string("\xFB\xFF\x00", 3)), "+/8A");
}

TEST(Buffer, SetIsRefusedWhileShared)
{
    ComPtr<IBuffer> buffer = NewBuffer("abc");
    // The extra reference plays a second holder. Both changes must fail and leave the bytes alone
    // until it is released.
    buffer->AddRef();
    EXPECT_EQ(buffer->Set("xyz", 4), kErrNotReady);
    EXPECT_EQ(buffer->SetSize(1), kErrNotReady);
    EXPECT_STREQ(reinterpret_cast<const char*>(buffer->GetBuffer()), "abc");
    buffer->Release();
    EXPECT_EQ(buffer->Set("xyz", 4), S_OK);
    BYTE* data = nullptr;
    size_t size = 0;
    EXPECT_EQ(buffer->Get(&data, &size), S_OK);
    EXPECT_EQ(size, 4u);
    EXPECT_STREQ(reinterpret_cast<const char*>(data), "xyz");
}

TEST(Buffer, SetSizeShrinksInPlaceAndGrowsIntoNewStorage)
{
    ComPtr<IBuffer> buffer = NewBuffer("abcdef");
    BYTE* before = buffer->GetBuffer();
    EXPECT_EQ(buffer->SetSize(2), S_OK);
    EXPECT_EQ(buffer->GetSize(), 2u);
    EXPECT_EQ(buffer->GetBuffer(), before);
    EXPECT_EQ(buffer->SetSize(7), S_OK);
    EXPECT_EQ(buffer->GetSize(), 7u);
    // Only the 2 bytes left by the shrink are compared; nothing is claimed about the other 5 after
    // growing back to 7.
    EXPECT_EQ(std::memcmp(buffer->GetBuffer(), "ab", 2), 0); // the kept bytes stay
}

TEST(Buffer, AnswersItsTwoFacesOnly)
{
    ComPtr<IBuffer> buffer = NewBuffer();
    IBufferText* text = nullptr;
    ASSERT_EQ(buffer->QueryInterface(IID_IBufferText, reinterpret_cast<void**>(&text)), S_OK);
    IUnknown* identity = nullptr;
    ASSERT_EQ(text->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity)), S_OK);
    // COM requires every interface of an object to give the same IUnknown pointer, which is how
    // callers tell whether two pointers mean one object.
    EXPECT_EQ(identity, static_cast<IUnknown*>(buffer.get()));
    identity->Release();
    text->Release();

    // Starts non-null, so the null afterwards must come from the refused query.
    void* none = &none;
    EXPECT_EQ(buffer->QueryInterface(IID_IValueList, &none), E_NOINTERFACE);
    EXPECT_EQ(none, nullptr);
}

std::string TextForm(IBuffer* buffer)
{
    IBufferText* face = nullptr;
    EXPECT_EQ(buffer->QueryInterface(IID_IBufferText, reinterpret_cast<void**>(&face)), S_OK);
    ComPtr<IBufferText> text(face);
    IBuffer* form = nullptr;
    EXPECT_EQ(text->ToText(&form), S_OK);
    ComPtr<IBuffer> owned(form);
    const char* chars = reinterpret_cast<const char*>(form->GetBuffer());
    EXPECT_EQ(form->GetSize(), std::strlen(chars) + 1); // the terminator is counted
    // The characters are copied into the returned string before the ComPtr releases the buffer
    // that holds them.
    return chars;
}

TEST(Buffer, TextFormShowsLengthAndBase64)
{
    ComPtr<IBuffer> abc = NewBuffer();
    // Length 3 leaves the terminator out. NewBuffer("abc") would hold 4 bytes and give another
    // text.
    abc->Set("abc", 3);
    EXPECT_EQ(TextForm(abc.get()), "Buffer(Length=3, Data=Base64(YWJj))");
    ComPtr<IBuffer> empty = NewBuffer();
    EXPECT_EQ(TextForm(empty.get()), "Buffer(Length=0, Data=Base64())");
}

TEST(Buffer, CloneCopiesTheBytes)
{
    ComPtr<IBuffer> original = NewBuffer("copy me");
    IBufferText* face = nullptr;
    ASSERT_EQ(original->QueryInterface(IID_IBufferText, reinterpret_cast<void**>(&face)), S_OK);
    IUnknown* copy = nullptr;
    EXPECT_EQ(face->Clone(&copy), S_OK);
    face->Release();
    IBuffer* clone = nullptr;
    ASSERT_EQ(copy->QueryInterface(IID_IBuffer, reinterpret_cast<void**>(&clone)), S_OK);
    // The second interface pointer holds its own reference. Without this release the clone would
    // count as shared and the last Set would be refused.
    copy->Release();
    ComPtr<IBuffer> owned(clone);
    EXPECT_NE(clone->GetBuffer(), original->GetBuffer());
    EXPECT_STREQ(reinterpret_cast<const char*>(clone->GetBuffer()), "copy me");
    EXPECT_EQ(clone->Set("changed", 8), S_OK); // the clone is not shared
}

TEST(Buffer, CreateFromNullBytesFails)
{
    // Any non-null value will do here; it shows that the failing call clears the output pointer.
    IBuffer* buffer = reinterpret_cast<IBuffer*>(&buffer);
    EXPECT_EQ(CreateBufferFromText(nullptr, 3, &buffer), E_FAIL);
    EXPECT_EQ(buffer, nullptr);
}

// Each test gets a new, empty list, so the indexes returned by Add start at 0.
class ValueList : public testing::Test
{
protected:
    void SetUp() override
    {
        IValueList* list = nullptr;
        ASSERT_EQ(CreateValueList(&list), S_OK);
        m_list.reset(list);
    }
    ComPtr<IValueList> m_list;
};

TEST_F(ValueList, AddsGetsAndRemovesEntries)
{
    ComPtr<IBuffer> text = NewBuffer("zfile:");
    EXPECT_EQ(m_list->Add(1, text.get(), 2, 3), 0);
    EXPECT_EQ(m_list->Add(4, nullptr, 5, 6), 1);
    EXPECT_EQ(m_list->GetCount(), 2);

    ComPtr<IBuffer> out = NewBuffer();
    LONG first = 0, second = 0, third = 0;
    ASSERT_EQ(m_list->Get(0, &first, out.get(), &second, &third), S_OK);
    // One number checks all three values and their order: 1 + 2 * 10 + 3 * 100 = 321, and a swap
    // would change it.
    EXPECT_EQ(first + second * 10 + third * 100, 321);
    EXPECT_STREQ(reinterpret_cast<const char*>(out->GetBuffer()), "zfile:");
    EXPECT_EQ(out->GetSize(), 7u);
    ASSERT_EQ(m_list->Get(1, &first, out.get(), &second, &third), S_OK);
    // An entry added without a buffer reads back as empty text, and this must replace "zfile:"
    // left in the reused buffer.
    EXPECT_STREQ(reinterpret_cast<const char*>(out->GetBuffer()), "");

    EXPECT_EQ(m_list->Get(2, &first, out.get(), &second, &third), E_FAIL); // index = count
    EXPECT_EQ(m_list->Get(0, &first, nullptr, &second, &third), E_FAIL);
    EXPECT_EQ(m_list->Remove(2), E_FAIL);
    EXPECT_EQ(m_list->Remove(0), S_OK);
    // Removing entry 0 moves the later one down, so index 0 now gives the entry that starts with
    // 4.
    ASSERT_EQ(m_list->Get(0, &first, out.get(), &second, &third), S_OK);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(m_list->Clear(), S_OK);
    EXPECT_EQ(m_list->GetCount(), 0);
}

TEST_F(ValueList, CutsALongTextInsideTheEntry)
{
    const std::string longText(300, 'k');
    ComPtr<IBuffer> text = NewBuffer(longText.c_str());
    ASSERT_EQ(m_list->Add(0, text.get(), 0, 0), 0);
    // A buffer without a terminator ends where the buffer ends.
    ComPtr<IBuffer> bare = NewBuffer();
    bare->Set("abc", 3);
    ASSERT_EQ(m_list->Add(0, bare.get(), 0, 0), 1);

    ComPtr<IBuffer> out = NewBuffer();
    // The numbers may be left out with null pointers, unlike the text buffer, whose absence makes
    // Get fail.
    ASSERT_EQ(m_list->Get(0, nullptr, out.get(), nullptr, nullptr), S_OK);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(out->GetBuffer())),
              std::string(kValueListTextMax, 'k'));
    ASSERT_EQ(m_list->Get(1, nullptr, out.get(), nullptr, nullptr), S_OK);
    EXPECT_STREQ(reinterpret_cast<const char*>(out->GetBuffer()), "abc");
}

} // namespace
