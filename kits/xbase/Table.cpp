/*
 * Opens, creates, rebuilds and closes xBase tables, with every index order held in memory in
 * between. Open and Create both run Init, which loads the header and sets up fields and tags, and
 * then BuildIndexes, which fills the orders from the records, on several threads when the records
 * fit in the cache. Close goes the other way: it flushes, hides deleted records, compacts the file
 * through a temporary copy and writes the index file with the new record numbers. Record reads
 * prefer failed writes and buffered appends to the file, because the file does not hold that data
 * yet.
 */
#include "kits/xbase/Table.h"

#include "kits/xbase/CdxWriter.h"
#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>

namespace xbase {
namespace {

// Records are read in runs of about this many bytes when a table opens.
constexpr std::size_t kReadRun = 1u << 20;
// Orders are built side by side on at most this many threads.
constexpr std::size_t kMaxIndexThreads = 8;

// Companion file names keep the case style of the table's own extension.
std::string Companion(const std::string& path, const char* upper, const char* lower)
{
    // A dot counts as the start of an extension only after the last slash: "v1.2\items" has none
    // and becomes "v1.2\items.FPT", while "v1.2\items.dbf" becomes "v1.2\items.fpt".
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of("\\/");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + upper;
    // Only the first letter of the extension decides, so ".Dbf" gives the upper-case form.
    bool lowerCase = dot + 1 < path.size() && path[dot + 1] >= 'a' && path[dot + 1] <= 'z';
    return path.substr(0, dot) + (lowerCase ? lower : upper);
}

// Cuts the name to the on-disk length and, on a clash, puts a number over its tail. With
// "CUSTOMER_N" taken by CUSTOMER_NAME, CUSTOMER_NUMBER is cut to the same ten characters and
// becomes "CUSTOMER_1", the next such name "CUSTOMER_2".
std::string UniqueDiskName(const std::string& name, const std::vector<std::unique_ptr<Tag>>& taken)
{
    std::string base = Upper(name).substr(0, kMaxTagNameOnDisk);
    auto used = [&](const std::string& candidate) {
        return std::any_of(taken.begin(), taken.end(), [&](const std::unique_ptr<Tag>& tag) {
            return tag->DiskName() == candidate;
        });
    };
    std::string candidate = base;
    for (int n = 1; used(candidate); ++n) {
        std::string suffix = std::to_string(n);
        candidate = base.substr(0, kMaxTagNameOnDisk - suffix.size()) + suffix;
    }
    return candidate;
}

} // namespace

// An error from Close is lost here, so a caller who must know that the data was written calls
// Close first.
Table::~Table()
{
    if (IsOpen())
        Close();
}

int Table::Open(const std::string& path, const TagList& tags, std::unique_ptr<Table>& table)
{
    table.reset();
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<Table> opened(new Table());
    int status = opened->m_file.Open(path, true);
    if (status != kOk)
        return status;
    status = ReadLayout(opened->m_file, opened->m_layout);
    if (status == kOk)
        status = opened->Init(path, tags);
    if (status == kOk && opened->m_layout.HasMemo()) {
        status = opened->m_memo.Open(opened->m_memoPath);
        // Changing the code keeps kErrNotFound for a missing table, so a caller cannot take a lost
        // memo file for a table yet to be created.
        if (status == kErrNotFound)
            status = kErrFormat; // a table whose memos are missing is damaged
    }
    if (status == kOk)
        status = opened->BuildIndexes();
    // Closing the file here makes IsOpen false before the unique_ptr destroys the table. Otherwise
    // the destructor would run Close, which flushes, compacts and writes an index file for a table
    // that never opened properly.
    if (status != kOk) {
        opened->m_file.Close();
        opened->m_memo.Close();
        return status;
    }
    // Files a stopped close left half written beside the table.
    DeleteFileA((path + ".tmp").c_str());
    DeleteFileA((opened->m_indexPath + ".tmp").c_str());
    table = std::move(opened);
    return kOk;
}

int Table::Create(const std::string& path, const FieldList& fields, const TagList& tags,
                  std::unique_ptr<Table>& table)
{
    table.reset();
    std::unique_ptr<Table> created(new Table());
    int status = MakeLayout(fields, created->m_layout);
    if (status != kOk)
        return status;
    // The tags are checked before any file is made.
    created->m_path = path;
    // This run only validates; Init builds the tags again once the file exists. It needs the
    // layout from MakeLayout, as key expressions are parsed against its fields.
    status = created->MakeTags(tags);
    if (status != kOk)
        return status;
    // The memo file is made before the table file: a table file is never
    // there without the memo file it needs, whenever the process stops.
    if (FileExists(path))
        return kErrExists;
    std::string memoPath = Companion(path, ".FPT", ".fpt");
    if (created->m_layout.HasMemo()) {
        status = created->m_memo.Create(memoPath);
        if (status != kOk) {
            created->m_memo.Close();
            DeleteFileA(memoPath.c_str());
            return status;
        }
    }
    status = created->m_file.CreateNew(path);
    if (status != kOk) {
        created->m_memo.Close();
        if (status != kErrExists)
            DeleteFileA(memoPath.c_str());
        return status;
    }
    std::vector<unsigned char> header = BuildHeader(created->m_layout);
    // An empty table is its header followed directly by the end mark, the same ending Compact
    // writes after the last record.
    header.push_back(kFileEnd);
    status = created->m_file.WriteAt(0, header.data(), header.size());
    if (status == kOk) {
        created->m_tags.clear();
        status = created->Init(path, tags);
    }
    if (status == kOk)
        status = created->BuildIndexes();
    if (status == kOk)
        status = created->WriteIndexFile(nullptr);
    if (status != kOk) {
        // A table that could not be made whole is not left behind.
        created->m_file.Close();
        created->m_memo.Close();
        DeleteFileA(path.c_str());
        DeleteFileA(created->m_memoPath.c_str());
        DeleteFileA(created->m_indexPath.c_str());
        // The table file was made by this call and has just been deleted, so kErrExists from a
        // later step would tell the caller of a table that is not there.
        return status == kErrExists ? kErrWrite : status;
    }
    table = std::move(created);
    return kOk;
}

// Expects m_layout to be filled and m_file to be open. It appends to m_fields without clearing it,
// so it runs once per table.
int Table::Init(const std::string& path, const TagList& tags)
{
    m_path = path;
    m_memoPath = Companion(path, ".FPT", ".fpt");
    m_indexPath = Companion(path, ".CDX", ".cdx");
    // The built header gives the expected size; the bytes are then replaced by those in the file,
    // so Compact later copies the table's own header and changes only its stamp.
    m_header = BuildHeader(m_layout);
    if (m_layout.headerLength != m_header.size())
        return kErrFormat;
    if (m_file.ReadAt(0, m_header.data(), m_header.size()) != kOk)
        return kErrRead;
    // Equal counts mean that no record is waiting in the append buffer.
    m_count = m_diskCount = m_layout.recordCount;
    m_cache.Reset(m_layout.recordLength);
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i)
        m_fields.push_back(std::unique_ptr<Field>(new Field(*this, static_cast<int>(i))));
    m_blank = BlankRecord();
    m_record = m_original = m_blank;
    return MakeTags(tags);
}

// Leaves m_tags partly filled on an error, so callers give up the table then.
int Table::MakeTags(const TagList& tags)
{
    m_tags.clear();
    for (const TagDef& def : tags) {
        auto tag = std::make_unique<Tag>();
        tag->m_name = def.name;
        // GetTag also looks at disk names, so a new tag may not be called "CUSTOMER_1" when an
        // earlier long name was already shortened to that.
        if (def.name.empty() || GetTag(def.name))
            return kErrArgument;
        if (tag->m_expression.Parse(def.expression, m_layout.fields) != kOk)
            return kErrExpression;
        switch (tag->m_expression.GetType()) {
        case Expression::Type::kChar:
            // A text key is as long as its expression is wide and must fit a compact index;
            // numeric keys share one fixed length.
            tag->m_keyLength = tag->m_expression.Width();
            if (tag->m_keyLength < 1 || tag->m_keyLength > kMaxKeyLength)
                return kErrExpression;
            break;
        case Expression::Type::kNumeric:
            tag->m_numeric = true;
            tag->m_keyLength = kNumericKeyLength;
            break;
        default:
            return kErrExpression;
        }
        tag->m_diskName = UniqueDiskName(def.name, m_tags);
        m_tags.push_back(std::move(tag));
    }
    return kOk;
}

// Returns a copy because the view from KeyInto points into the local buffer.
std::string Tag::KeyOf(const char* record) const
{
    std::string buffer;
    return std::string(KeyInto(record, buffer));
}

// The result points into the caller's buffer and is valid only until that buffer is changed or
// reused.
std::string_view Tag::KeyInto(const char* record, std::string& buffer) const
{
    // A numeric key is returned whole, before the trimming below, which is meant for text and
    // could cut bytes off a binary key.
    if (m_numeric) {
        buffer = NumericKey(m_expression.EvalNumber(record));
        return buffer;
    }
    buffer.clear();
    m_expression.AppendChar(record, buffer);
    std::string_view key = TrimRight(buffer);
    return key.substr(0, static_cast<std::size_t>(m_keyLength));
}

// Visits the records in record order. Runs of blocks the cache lacks are
// read at once and kept in it; visit must not read records itself.
int Table::ForEachStoredRecord(const std::function<void(std::uint32_t, const char*)>& visit)
{
    const std::size_t length = m_layout.recordLength;
    const std::uint32_t perBlock = m_cache.PerBlock();
    // With 64 records of 128 bytes to a block, a block takes 8192 bytes and a run 128 blocks. The
    // lower bound of one keeps the walk moving when a single block is larger than a run.
    const std::uint32_t blocksPerRun = static_cast<std::uint32_t>(
        std::max<std::size_t>(1, kReadRun / (std::size_t(perBlock) * length)));
    auto visitOne = [&](std::uint32_t record, const char* data) {
        // A record whose write failed is newer in m_failedWrites than in the cache or the file, so
        // that copy is the one visited.
        auto failed = m_failedWrites.find(record);
        visit(record, failed != m_failedWrites.end() ? failed->second.data() : data);
    };
    std::string run;
    for (std::uint32_t first = 1; first <= m_diskCount;) {
        const std::uint32_t block = m_cache.BlockOf(first);
        const std::uint32_t inBlock = std::min(perBlock, m_diskCount - first + 1);
        // The block's last record is looked up first; the visits then step from the address of the
        // first, which relies on a cached block holding its records back to back.
        if (m_cache.Find(first + inBlock - 1)) {
            const char* data = m_cache.Find(first);
            for (std::uint32_t i = 0; i < inBlock; ++i)
                visitOne(first + i, data + std::size_t(i) * length);
            first += inBlock;
            continue;
        }
        // Stops before the next block the cache holds.
        std::uint32_t count = inBlock;
        // Here first is always the first record of a block, and only the last block may be short.
        // With 64 to a block and 150 records on disk, count grows from 64 to 128 to 150, and the
        // cache gets blocks of 64, 64 and 22.
        for (std::uint32_t more = 1; more < blocksPerRun && first + count <= m_diskCount; ++more) {
            std::uint32_t next = first + count;
            if (m_cache.Find(next))
                break;
            count += std::min(perBlock, m_diskCount - next + 1);
        }
        run.resize(std::size_t(count) * length);
        // Records count from 1, hence first - 1. The product is taken in 64 bits so that offsets
        // beyond 4 GiB do not wrap.
        std::uint64_t at = m_layout.headerLength + std::uint64_t(first - 1) * length;
        if (m_file.ReadAt(at, run.data(), run.size()) != kOk)
            return kErrRead;
        for (std::uint32_t done = 0; done < count; done += perBlock)
            m_cache.Put(block + done / perBlock, run.data() + std::size_t(done) * length,
                        std::min(perBlock, count - done));
        // The visits read from run rather than the cache, so they do not depend on how many of the
        // new blocks the cache still holds.
        for (std::uint32_t i = 0; i < count; ++i)
            visitOne(first + i, run.data() + std::size_t(i) * length);
        first += count;
    }
    // Appended records are not in the file yet. With 100 on disk, record 103 starts two record
    // lengths into the append buffer.
    for (std::uint32_t record = m_diskCount + 1; record <= m_count; ++record)
        visit(record, m_appendBuffer.data() + std::size_t(record - m_diskCount - 1) * length);
    return kOk;
}

int Table::BuildIndexes()
{
    // Indexed by record number, so slot 0 stays unused.
    std::vector<bool> hidden(std::size_t(m_count) + 1, false);
    std::uint32_t hiddenCount = 0;
    // Counts as well as tests, so it must be called exactly once per record in a build. On the
    // first build m_hidden is empty and only the deleted mark decides; a later build also keeps
    // packed records out.
    auto gone = [&](std::uint32_t record, const char* data) {
        // Deleted records found at open were packed before the last close
        // or left by one that never finished; either way they are gone.
        if (data[0] == kDeletedMark || (record < m_hidden.size() && m_hidden[record])) {
            hidden[record] = true;
            ++hiddenCount;
            return true;
        }
        return false;
    };
    std::vector<std::vector<TagIndex::Entry>> entries(m_tags.size());
    int status = kOk;
    const std::uint32_t blocks = m_diskCount == 0 ? 0 : m_cache.BlockOf(m_diskCount) + 1;
    // A single order gains nothing from threads, and a table larger than the cache would be read
    // from disk again for each order. Both cases take the other branch, which makes all keys
    // during one pass.
    if (m_tags.size() > 1 && blocks <= m_cache.MaxBlocks()) {
        // The records all stay in the cache: one pass finds the live ones,
        // then the orders take their keys from memory side by side.
        std::vector<std::uint32_t> live;
        live.reserve(m_count);
        status = ForEachStoredRecord([&](std::uint32_t record, const char* data) {
            if (!gone(record, data))
                live.push_back(record);
        });
        if (status == kOk)
            status = BuildTagsFrom(live, entries);
        if (status == kOk) {
            for (std::size_t t = 0; t < m_tags.size(); ++t)
                m_tags[t]->m_index.LoadSorted(std::move(entries[t]));
        }
    } else {
        for (auto& list : entries)
            list.reserve(m_count);
        status = ForEachStoredRecord([&](std::uint32_t record, const char* data) {
            if (gone(record, data))
                return;
            // m_keyAfter serves only as a key buffer here, so that no new string is needed for
            // each key.
            for (std::size_t t = 0; t < m_tags.size(); ++t)
                entries[t].push_back(
                    TagIndex::Entry::Make(m_tags[t]->KeyInto(data, m_keyAfter), record));
        });
        if (status == kOk) {
            // These entries are still in record order, so Load is used; LoadSorted above gets
            // lists that BuildTagsFrom has already sorted.
            for (std::size_t t = 0; t < m_tags.size(); ++t)
                m_tags[t]->m_index.Load(std::move(entries[t]));
        }
    }
    if (status != kOk) {
        // Entries that no index took over must be released by hand, as the Tag destructor does for
        // its waiting ones.
        for (auto& list : entries)
            TagIndex::Release(list);
        return status;
    }
    // Stored only after success: gone reads the old m_hidden during the pass, and a failed build
    // leaves the old marks, counts and orders in place.
    m_hidden = std::move(hidden);
    m_hiddenCount = hiddenCount;
    m_pendingPack.clear();
    m_changedSinceBuild = false;
    return kOk;
}

// A stored record for the threads that build the orders: nothing here
// changes the table, and the cache is only looked at.
int Table::PeekRecord(std::uint32_t record, std::string& scratch, const char*& data) const
{
    // The order of the sources matters: a failed write first, then the append buffer, then the
    // cache, and the file last. In that last case data points into scratch and holds only until
    // the next call with the same scratch.
    auto failed = m_failedWrites.find(record);
    if (failed != m_failedWrites.end()) {
        data = failed->second.data();
        return kOk;
    }
    const std::size_t length = m_layout.recordLength;
    if (record > m_diskCount) {
        data = m_appendBuffer.data() + std::size_t(record - m_diskCount - 1) * length;
        return kOk;
    }
    // m_cache is mutable, so const would not stop a call that changes it; the threads rely on
    // nothing but Peek being used here.
    data = m_cache.Peek(record);
    if (data)
        return kOk;
    scratch.resize(length);
    data = scratch.data();
    return m_file.ReadAt(m_layout.headerLength + std::uint64_t(record - 1) * length, scratch.data(),
                         length);
}

// Fills entries, sorted, with the keys of the live records: each order on
// a thread of its own, as the records are only read.
int Table::BuildTagsFrom(const std::vector<std::uint32_t>& live,
                         std::vector<std::vector<TagIndex::Entry>>& entries) const
{
    const std::size_t tags = m_tags.size();
    std::atomic<std::size_t> nextTag{0};
    std::atomic<int> status{kOk};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto work = [&]() {
        try {
            std::string key;
            std::string scratch;
            // The shared counter hands each order to exactly one thread, so entries[t] needs no
            // lock. With five orders and three threads, whichever finishes first takes the fourth.
            // A status other than kOk keeps threads from starting another order, but does not
            // interrupt one under way.
            for (std::size_t t = nextTag++; t < tags && status == kOk; t = nextTag++) {
                const Tag& tag = *m_tags[t];
                std::vector<TagIndex::Entry>& list = entries[t];
                list.reserve(live.size());
                for (std::uint32_t record : live) {
                    const char* data = nullptr;
                    if (PeekRecord(record, scratch, data) != kOk) {
                        status = kErrRead;
                        return;
                    }
                    list.push_back(TagIndex::Entry::Make(tag.KeyInto(data, key), record));
                }
                TagIndex::Sort(list);
            }
        } catch (...) {
            // An exception that left a thread would end the process, so it is kept and thrown
            // again after the joins. The status set here only stops the other threads and is not
            // returned.
            std::lock_guard<std::mutex> hold(failureLock);
            failure = std::current_exception();
            status = kErrArgument;
        }
    };
    // hardware_concurrency may return 0, hence the lower bound of one. Five orders on sixteen
    // cores give five threads: four workers and the calling thread, which is why the loop starts
    // at 1.
    const std::size_t threads = std::min<std::size_t>(
        {tags, std::max(1u, std::thread::hardware_concurrency()), kMaxIndexThreads});
    std::vector<std::thread> workers;
    for (std::size_t n = 1; n < threads; ++n) {
        try {
            workers.emplace_back(work);
        } catch (const std::system_error&) {
            break; // the threads there are do the rest
        }
    }
    work();
    // The joins come before failure and entries are looked at; after them no other thread touches
    // either, so no lock is needed.
    for (std::thread& worker : workers)
        worker.join();
    if (failure) {
        // The exception skips the release in BuildIndexes, so the lists are released here. After a
        // plain read error BuildIndexes does it.
        for (auto& list : entries)
            TagIndex::Release(list);
        std::rethrow_exception(failure);
    }
    return status;
}

int Table::Reindex()
{
    if (!IsOpen())
        return kErrClosed;
    // Leave comes first so that a pending change to the current record is written before the
    // orders are judged unchanged or rebuilt.
    int status = Leave();
    if (status != kOk)
        return status;
    if (!m_changedSinceBuild)
        return kOk;
    status = BuildIndexes();
    // The position is given up even when the build failed, so callers must move to a record again;
    // the early returns above do not reach this.
    SetEof();
    return status;
}

FieldList Table::Fields() const
{
    FieldList fields;
    for (const FieldInfo& info : m_layout.fields)
        fields.push_back(info.def);
    return fields;
}

Field* Table::GetField(std::string_view name)
{
    // Layout names are stored in upper case, so raising the wanted name makes the lookup ignore
    // case. m_fields runs parallel to the layout, so the index found fits both.
    std::string wanted = Upper(name);
    for (std::size_t i = 0; i < m_layout.fields.size(); ++i) {
        if (m_layout.fields[i].def.name == wanted)
            return m_fields[i].get();
    }
    return nullptr;
}

Field* Table::FieldAt(int index)
{
    return index >= 0 && index < FieldCount() ? m_fields[static_cast<std::size_t>(index)].get()
                                              : nullptr;
}

// Full names are searched before disk names, so a full match wins. The shortened form works too:
// "customer_1" finds the tag stored under that name on disk.
Tag* Table::GetTag(std::string_view name)
{
    for (auto& tag : m_tags) {
        if (EqualsIgnoreCase(tag->Name(), name))
            return tag.get();
    }
    for (auto& tag : m_tags) {
        if (EqualsIgnoreCase(tag->DiskName(), name))
            return tag.get();
    }
    return nullptr;
}

Tag* Table::TagAt(int index)
{
    return index >= 0 && index < TagCount() ? m_tags[static_cast<std::size_t>(index)].get()
                                            : nullptr;
}

// Compacting and writing the index depend on a successful Flush; after an error both are skipped,
// but the files are still closed and the error is returned.
int Table::Close()
{
    if (!IsOpen())
        return kErrClosed;
    int status = Flush();
    std::vector<std::uint32_t> renumber;
    bool compacted = false;
    if (status == kOk) {
        status = HideDeleted();
        // A failed Compact is not an error of Close: the old file keeps its record numbers, and
        // the index is then written without renumbering.
        if (status == kOk && m_hiddenCount > 0)
            compacted = Compact(renumber) == kOk;
    }
    m_file.Close();
    m_memo.Close();
    m_cache.Clear();
    // The orders live in memory, so the index can be written after the table is closed, once it is
    // settled which record numbers apply.
    if (status == kOk)
        status = WriteIndexFile(compacted ? &renumber : nullptr);
    m_lockDepth = 0;
    return status;
}

// Writes the records that are still there into a new file beside the table
// and renames it over the old one. When that fails the old file stands, with
// its deleted records marked, which open skips.
int Table::Compact(std::vector<std::uint32_t>& renumber)
{
    std::string scratch = m_path + ".tmp";
    File out;
    int status = out.CreateAlways(scratch);
    if (status != kOk)
        return status;
    // Maps old record numbers to new ones, with 0 for a dropped record. If 2 and 4 of five records
    // are deleted, slots 1 to 5 hold 1, 0, 2, 0, 3 and kept ends at 3.
    renumber.assign(std::size_t(m_count) + 1, 0);
    std::uint32_t kept = 0;
    std::string run;
    const std::size_t length = m_layout.recordLength;
    std::uint64_t at = m_layout.headerLength;
    int writeStatus = kOk;
    status = ForEachStoredRecord([&](std::uint32_t record, const char* data) {
        if (m_hidden[record] || data[0] == kDeletedMark)
            return;
        renumber[record] = ++kept;
        run.append(data, length);
        if (run.size() >= kReadRun && writeStatus == kOk) {
            writeStatus = out.WriteAt(at, run.data(), run.size());
            at += run.size();
            run.clear();
        }
    });
    // The end mark goes out with the last records, so this final write is needed even when the
    // buffer was just emptied.
    run.push_back(static_cast<char>(kFileEnd));
    if (status == kOk)
        status = writeStatus;
    if (status == kOk)
        status = out.WriteAt(at, run.data(), run.size());
    // A copy gets the new record count, as m_header must go on describing the old file should the
    // replacement fail. It is written last, into the space left free before the first record.
    std::vector<unsigned char> header = m_header;
    BuildStamp(kept, header.data() + kHeaderStampOffset);
    if (status == kOk)
        status = out.WriteAt(0, header.data(), header.size());
    // Both files are closed before the swap, since Windows normally refuses to replace a file that
    // is open. The table is no longer open afterwards, even on failure, so this fits only at the
    // end of Close.
    out.Close();
    m_file.Close();
    if (status == kOk)
        status = ReplaceFile(scratch, m_path);
    if (status != kOk)
        DeleteFileA(scratch.c_str());
    return status;
}

// A null renumber means that record numbers are unchanged, as after Create. The images only point
// at the tags' indexes and the map, so both must outlive the WriteCdx call.
int Table::WriteIndexFile(const std::vector<std::uint32_t>* renumber)
{
    std::vector<CdxTagImage> images;
    for (const auto& tag : m_tags) {
        CdxTagImage image;
        image.diskName = tag->DiskName();
        image.expression = tag->KeyExpression().Text();
        image.numeric = tag->IsNumeric();
        image.keyLength = tag->KeyLength();
        image.index = &tag->m_index;
        image.renumber = renumber;
        images.push_back(image);
    }
    return WriteCdx(m_indexPath, images);
}

} // namespace xbase
