/*
 * Checks the memory blocks and COM objects that carry library selections to the clipboard or into
 * a drag. Blocks from the builders are read back, and hand-made ones are refused when their count
 * and size disagree. The data object gets its content from FakeTarget, which renders only on
 * request, while the enumerator and the drop source are called directly. No test puts data on the
 * real clipboard or starts a drag.
 */
#include "pages/list/ClipboardBlock.h"
#include "pages/list/DataObject.h"
#include "pages/list/EditClipboard.h"

#include <gtest/gtest.h>

#include <shellapi.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Writes the words as they are, without checking that the first one is a true count, so a test can
// make blocks that the builders would not. The extra bytes are zero.
UniqueGlobal RawBlock(const std::vector<std::int32_t>& words, size_t extraBytes = 0)
{
    const size_t size = words.size() * 4 + extraBytes;
    UniqueGlobal block(GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size));
    CGlobalLock lock(block.get());
    if (!words.empty())
        std::memcpy(lock.Bytes(), words.data(), words.size() * 4);
    return block;
}

TEST(ClipboardBlock, IdsAndEntriesComeBackAsWritten)
{
    UniqueGlobal ids(BuildIdBlock(std::vector<int>{7, -1, 2000000000}));
    std::vector<int> read;
    ASSERT_TRUE(ReadIdBlock(ids.get(), read));
    EXPECT_EQ((std::vector<int>{7, -1, 2000000000}), read);

    LibraryEntryKeys keys;
    keys.entry = 4;
    keys.track = 5;
    keys.playlist = 6;
    // More than 16 bits can hold, so a shortened field would show.
    keys.order = 70000;
    UniqueGlobal entries(BuildEntryBlock({keys, keys}));
    // A 4-byte count and two records of four 4-byte fields: 4 + 32 = 36.
    EXPECT_EQ(4u + 2 * 16, GlobalSize(entries.get()));
    std::vector<LibraryEntryKeys> back;
    ASSERT_TRUE(ReadEntryBlock(entries.get(), back));
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(70000, back[1].order);
    EXPECT_EQ(6, back[0].playlist);
}

// Blocks from outside claim counts their size may not hold.
TEST(ClipboardBlock, CountsBeyondTheBlockAreRefused)
{
    struct Case
    {
        std::vector<std::int32_t> words;
        bool readable;
        size_t ids;
    };
    // A count of 3 needs 4 + 12 = 16 bytes, but {3, 10, 11} has only 12. 0x40000000 times 4 wraps
    // to 0 in 32 bits, so a size check done that way would let it pass. A count of 0 is a valid
    // empty list, unlike a block too short for a count.
    const Case cases[] = {
        {{2, 10, 11}, true, 2},      {{3, 10, 11}, false, 0}, {{-1, 10}, false, 0},
        {{0x40000000, 1}, false, 0}, {{0}, true, 0},          {{}, false, 0},
    };
    for (const Case& each : cases) {
        // The empty case gets two bytes, since a block of size 0 has no memory to lock. Two are
        // still too few for the 4-byte count.
        UniqueGlobal block = RawBlock(each.words, each.words.empty() ? 2 : 0);
        std::vector<int> ids;
        EXPECT_EQ(each.readable, ReadIdBlock(block.get(), ids)) << each.words.size();
        EXPECT_EQ(each.ids, ids.size());
    }
    // Two ids' room is one entry record short of a whole one.
    UniqueGlobal entries = RawBlock({1, 1, 2, 3});
    std::vector<LibraryEntryKeys> keys;
    // One entry needs 4 + 16 = 20 bytes and the block has 16, though the same bytes would do for a
    // list with one id.
    EXPECT_FALSE(ReadEntryBlock(entries.get(), keys));
}

TEST(ClipboardBlock, FileListHasTheShellLayout)
{
    UniqueGlobal block(BuildFileDropBlock({"C:\\temp\\One.vqp"}));
    ASSERT_TRUE(block);
    // More than the path needs: a 20-byte DROPFILES header, 15 characters and two closing zeros
    // would make 37.
    EXPECT_EQ(281u, GlobalSize(block.get()));
    char path[MAX_PATH] = {};
    // Index 0xFFFFFFFF asks for the number of files instead of a path.
    ASSERT_EQ(1u, DragQueryFileA(static_cast<HDROP>(block.get()), 0xFFFFFFFF, nullptr, 0));
    DragQueryFileA(static_cast<HDROP>(block.get()), 0, path, sizeof path);
    EXPECT_STREQ("C:\\temp\\One.vqp", path);
}

// Each separator, wildcard, other reserved character or tab becomes one underscore, so the length
// stays the same. Dots are kept, as they cannot climb folders without a separator, but an empty
// name or one of dots alone becomes "Playlist".
TEST(ClipboardBlock, PlaylistNamesCannotLeaveTheFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Road Trip", "Road Trip"}, {"..\\..\\Windows\\win", ".._.._Windows_win"},
        {"C:\\boot", "C__boot"},    {"a/b:c*?\"<>|d", "a_b_c______d"},
        {"...", "Playlist"},        {"", "Playlist"},
        {"tab\there", "tab_here"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_EQ(file, PlaylistFileName(name)) << name;
}

// An edit target that renders its one format with a block of its id.
class FakeTarget : public IEditTarget
{
public:
    int Paste(HWND, IEditTarget*) override { return 0; }
    int Copy(HWND) override { return 0; }
    int Cut(HWND) override { return 0; }
    int Delete() override { return 0; }
    DWORD GetCommandMask() override { return 0; }
    // The block holds the requested format as its only id, so a test can tell which format was
    // asked for. Whoever receives the block has to free it.
    HRESULT RenderFormat(HGLOBAL* data, UINT format) override
    {
        ++renders;
        const int id = static_cast<int>(format);
        *data = BuildIdBlock(1, &id);
        return S_OK;
    }
    bool GetPreferredFormat(UINT* format) override
    {
        *format = preferred;
        return true;
    }
    UINT preferred = 0;
    int renders = 0;
};

FORMATETC Format(UINT format, DWORD medium = TYMED_HGLOBAL)
{
    return FORMATETC{static_cast<CLIPFORMAT>(format), nullptr, DVASPECT_CONTENT, -1, medium};
}

TEST(DataObject, RendersOnEveryRequestAndOnlyWhatItOffers)
{
    const UINT offered = RegisterClipboardFormatA("CANTARO_TEST_A");
    const UINT other = RegisterClipboardFormatA("CANTARO_TEST_B");
    FakeTarget target;
    target.preferred = offered;
    ComRef<CDataObject> data(new CDataObject);
    data->SetEditTarget(&target);
    ASSERT_EQ(S_OK, data->OfferFormat(offered));
    // Offering a format only announces it; nothing is rendered until GetData.
    EXPECT_EQ(0, target.renders);

    FORMATETC request = Format(offered);
    EXPECT_EQ(S_OK, data->QueryGetData(&request));
    // Two requests lead to two renders, so the object keeps no copy. Each medium belongs to the
    // caller, who releases it.
    for (int round = 0; round < 2; ++round) {
        STGMEDIUM medium = {};
        ASSERT_EQ(S_OK, data->GetData(&request, &medium));
        std::vector<int> ids;
        EXPECT_TRUE(ReadIdBlock(medium.hGlobal, ids));
        EXPECT_EQ(std::vector<int>{static_cast<int>(offered)}, ids);
        ReleaseStgMedium(&medium);
    }
    EXPECT_EQ(2, target.renders);

    FORMATETC wrong = Format(other);
    STGMEDIUM medium = {};
    // For the same unknown format GetData and QueryGetData answer with different codes, so a
    // caller should compare with S_OK and not with one certain error.
    EXPECT_EQ(DV_E_FORMATETC, data->GetData(&wrong, &medium));
    EXPECT_EQ(DV_E_TYMED, data->QueryGetData(&wrong));
    FORMATETC file = Format(offered, TYMED_FILE);
    EXPECT_EQ(DV_E_TYMED, data->QueryGetData(&file));
    EXPECT_EQ(S_FALSE, data->QueryGetData(nullptr));
    EXPECT_EQ(E_INVALIDARG, data->GetData(nullptr, &medium));

    IUnknown* unknown = nullptr;
    EXPECT_EQ(S_OK, data->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
    // QueryInterface added a reference, which has to be given back here; the ComRef keeps its own.
    unknown->Release();
    void* none = nullptr;
    EXPECT_EQ(E_NOINTERFACE, data->QueryInterface(IID_IDropTarget, &none));
}

TEST(DataObject, HoldsFiveFormatsAndReplacesTheSame)
{
    ComRef<CDataObject> data(new CDataObject);
    for (UINT format = 1; format <= 5; ++format)
        ASSERT_EQ(S_OK, data->OfferFormat(format));
    // All five places are taken, yet offering 3 again succeeds because it reuses its own place. A
    // sixth format is refused, and the count at the end is still five.
    EXPECT_EQ(S_OK, data->OfferFormat(3));
    EXPECT_EQ(E_OUTOFMEMORY, data->OfferFormat(6));
    FORMATETC format = Format(1);
    STGMEDIUM medium = {};
    medium.tymed = TYMED_HGLOBAL;
    EXPECT_EQ(E_FAIL, data->SetData(&format, &medium, FALSE));
    ComRef<IEnumFORMATETC> none;
    EXPECT_EQ(OLE_S_USEREG, data->EnumFormatEtc(DATADIR_SET, none.put()));
    EXPECT_EQ(5u, ReadOfferedFormats(data.get()).size());
}

TEST(FormatEnumerator, StepsSkipsAndClones)
{
    const FORMATETC formats[] = {Format(1), Format(2), Format(3)};
    ComRef<IEnumFORMATETC> list(new CFormatEnumerator(formats, 3));
    FORMATETC got[3] = {};
    ULONG fetched = 0;
    EXPECT_EQ(S_FALSE, list->Next(0, got, &fetched));
    // The count may be left out only when one item is requested. Neither refused call moves the
    // position, as the next one still returns format 1.
    EXPECT_EQ(S_FALSE, list->Next(2, got, nullptr));
    ASSERT_EQ(S_OK, list->Next(1, got, nullptr));
    EXPECT_EQ(1, got[0].cfFormat);
    ComRef<IEnumFORMATETC> clone;
    ASSERT_EQ(S_OK, list->Clone(clone.put()));
    // Three are requested and two are left: the call succeeds, so the caller must go by the
    // fetched count.
    ASSERT_EQ(S_OK, list->Next(3, got, &fetched));
    EXPECT_EQ(2u, fetched);
    EXPECT_EQ(3, got[1].cfFormat);
    EXPECT_EQ(S_FALSE, list->Next(1, got, &fetched));
    // The clone goes on from where the original was.
    ASSERT_EQ(S_OK, clone->Next(1, got, nullptr));
    EXPECT_EQ(2, got[0].cfFormat);
    list->Reset();
    // A skip to the very end is refused and leaves the position alone; otherwise the skip by two
    // that follows could not reach format 3.
    EXPECT_EQ(S_FALSE, list->Skip(3));
    EXPECT_EQ(S_OK, list->Skip(2));
    ASSERT_EQ(S_OK, list->Next(1, got, nullptr));
    EXPECT_EQ(3, got[0].cfFormat);
}

// Escape cancels even with the button down. Without it the drag goes on while the button is held
// and drops on release.
TEST(DropSource, FollowsTheButtonAndEscape)
{
    ComRef<CDropSource> source(new CDropSource);
    EXPECT_EQ(DRAGDROP_S_CANCEL, source->QueryContinueDrag(TRUE, MK_LBUTTON));
    EXPECT_EQ(S_OK, source->QueryContinueDrag(FALSE, MK_LBUTTON));
    EXPECT_EQ(DRAGDROP_S_DROP, source->QueryContinueDrag(FALSE, 0));
    EXPECT_EQ(DRAGDROP_S_USEDEFAULTCURSORS, source->GiveFeedback(DROPEFFECT_COPY));
}

} // namespace
