/*
 * Adds, finds, reads and changes the CDs and their track names in the tables kCd and kCdtrax.
 * Beside the CD table two maps are kept in memory: m_cdsByToc from the upper-cased text of CD_CDID
 * to the ids that have it, and m_cdToc from an id to its text as stored. FindCDByTOC searches
 * these maps instead of the table, so a change of CD_CDID has to go through SetCDField, which
 * keeps them in step. The finders leave the record they found current. Methods call each other
 * while holding CDatabaseGuard, so the guard has to nest.
 */
#include "library/db/DatabaseLock.h"
#include "library/db/MusicDatabase.h"

#include "common/BoundedCopy.h"
#include "kits/xbase/Key.h"
#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

#include <algorithm>

namespace {

constexpr std::size_t kMinTocMatch = 3; // texts agree over more than 2 characters

} // namespace

// Moves an id from its old text to its new one in both maps. The caller gives the old text as it
// was filed, or the id would stay listed under it too. For a new CD the old text is empty and
// there is nothing to take out.
void CMusicDatabase::CdTocChanged(int id, const std::string& before, const std::string& after)
{
    auto old = m_cdsByToc.find(xbase::Upper(before));
    if (old != m_cdsByToc.end()) {
        old->second.erase(id);
        if (old->second.empty())
            m_cdsByToc.erase(old);
    }
    m_cdsByToc[xbase::Upper(after)].insert(id);
    m_cdToc[id] = after;
}

std::string CMusicDatabase::CdToc(int cd)
{
    auto found = m_cdToc.find(cd);
    return found == m_cdToc.end() ? std::string() : found->second;
}

int CMusicDatabase::GetCDCount()
{
    CDatabaseGuard guard;
    if (!Ready(kCd))
        return 0;
    // A negative count means not counted yet; Reset puts it back to that.
    if (m_cdCount < 0)
        m_cdCount = static_cast<int>(T(kCd)->RecordCount());
    return m_cdCount;
}

int CMusicDatabase::AddCDRecord()
{
    CDatabaseGuard guard;
    int id = Append(kCd, true, "1");
    if (id < 0)
        return -1;
    // An unknown count stays unknown: the next GetCDCount takes it from the table, which has the
    // new record by then.
    if (m_cdCount >= 0)
        ++m_cdCount;
    // Files the new id under the empty text, where the first SetCDField for CD_CDID finds it and
    // moves it on.
    CdTocChanged(id, std::string(), std::string());
    return id;
}

int CMusicDatabase::AddCD(const char* toc)
{
    CDatabaseGuard guard;
    int id = AddCDRecord();
    if (id < 0)
        return -1;
    SetCDField(CD_CDID, id, toc ? toc : "");
    SeekAdded(kCd, id);
    return id;
}

int CMusicDatabase::AddCDTrackRecord()
{
    CDatabaseGuard guard;
    int id = Append(kCdtrax, false, nullptr);
    if (id >= 0)
        SeekAdded(kCdtrax, id);
    return id;
}

int CMusicDatabase::AddCDTrack(int cd, int index, const char* title)
{
    CDatabaseGuard guard;
    int id = AddCDTrackRecord();
    if (id < 0)
        return -1;
    WriteNumber(kCdtrax, CDTRAX_CDID, id, false, cd);
    WriteNumber(kCdtrax, CDTRAX_NUM, id, false, index);
    WriteText(kCdtrax, CDTRAX_TITLE, id, false, title ? title : "");
    return id;
}

void CMusicDatabase::SetCDOrder(int tag)
{
    CDatabaseGuard guard;
    if (Ready(kCd) && T(kCd).Tag(tag))
        T(kCd)->SelectTag(T(kCd).Tag(tag));
}

bool CMusicDatabase::FirstCD(int* id)
{
    return NextIn(kCd, true, id);
}

bool CMusicDatabase::NextCD(int* id)
{
    return NextIn(kCd, false, id);
}

bool CMusicDatabase::FirstCDTrack(int* id)
{
    return NextIn(kCdtrax, true, id);
}

bool CMusicDatabase::NextCDTrack(int* id)
{
    return NextIn(kCdtrax, false, id);
}

// The texts agree over the shorter of their lengths, when that is more than
// 2 characters: the candidates come from the text index, and the first of
// them in the selected CD order is the one a pass would find.
bool CMusicDatabase::FindCDByTOC(const char* toc, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kCd) || !toc)
        return false;
    std::string given(xbase::TrimRight(toc));
    std::string folded = xbase::Upper(given);
    std::set<int> candidates;
    // The map keys are upper-cased and only narrow the search; this test on the texts as stored
    // respects case. With "ABCD" stored and "ABCDEF" given, the first 4 characters decide and
    // agree; with "AB" given, 2 are too few.
    auto agree = [&](int cd) {
        const std::string& stored = m_cdToc[cd];
        std::size_t shorter = std::min(stored.size(), given.size());
        return shorter >= kMinTocMatch && stored.compare(0, shorter, given, 0, shorter) == 0;
    };
    // Stored texts that begin with the given one, or equal it, stand side by side in the sorted
    // map, starting at the lower bound.
    for (auto at = m_cdsByToc.lower_bound(folded);
         at != m_cdsByToc.end() && at->first.rfind(folded, 0) == 0; ++at)
        candidates.insert(at->second.begin(), at->second.end());
    // Stored texts shorter than the given one: each shorter beginning is looked up by itself. For
    // "ABCDEF" these are "ABC", "ABCD" and "ABCDE"; the full length was covered above.
    for (std::size_t length = kMinTocMatch; length < folded.size(); ++length) {
        auto at = m_cdsByToc.find(folded.substr(0, length));
        if (at != m_cdsByToc.end())
            candidates.insert(at->second.begin(), at->second.end());
    }
    CBoundTable& cds = T(kCd);
    CTableAccess access(cds);
    int best = -1;
    std::string bestKey;
    std::uint32_t bestRecord = 0;
    for (int cd : candidates) {
        if (!agree(cd) || !cds.SeekId(cd, true))
            continue;
        std::string key = cds.OrderKey();
        // The first match is taken as it comes; later ones must have a smaller key, or the same
        // key and a lower record number. SeekId keeps the selected order here, or the keys would
        // come from ID order.
        int order = best < 0 ? -1 : xbase::CompareKeys(key, bestKey);
        if (order < 0 || (order == 0 && cds->RecNo() < bestRecord)) {
            best = cd;
            bestKey = key;
            bestRecord = cds->RecNo();
        }
    }
    if (best < 0) {
        // Leaves the last candidate tried, so that it does not stay current as if it had been
        // found.
        cds->GoToKey(*cds.Tag(CD_ID_TAG), -1.0);
        return false;
    }
    // The loop may have ended on another candidate, so the best one is made current again.
    cds.SeekId(best, true);
    if (id)
        *id = best;
    return true;
}

bool CMusicDatabase::FindCDByCDID(const char* text, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kCd) || !text)
        return false;
    CBoundTable& cds = T(kCd);
    CTableAccess access(cds);
    cds->SelectTag(cds.Tag(CD_ID_TAG));
    std::set<int> matches = CdIdsWithToc(text);
    // The set is sorted, so among several CDs with this text the lowest id wins, whatever order
    // was selected before. ID order stays selected afterwards.
    if (matches.empty() || !cds.SeekId(*matches.begin(), false)) {
        cds->GoToKey(*cds.Tag(CD_ID_TAG), -1.0);
        return false;
    }
    if (id)
        *id = *matches.begin();
    return true;
}

bool CMusicDatabase::FindCDByTitle(const char* title)
{
    CDatabaseGuard guard;
    if (!Ready(kCd) || !title)
        return false;
    CBoundTable& cds = T(kCd);
    CTableAccess access(cds);
    cds->SelectTag(cds.Tag(CD_ALBUMTITLE_TAG));
    return cds->Seek(title) == xbase::kOk;
}

bool CMusicDatabase::FindCDTrack(int cd, int index, int* id)
{
    CDatabaseGuard guard;
    if (!Ready(kCdtrax))
        return false;
    CBoundTable& names = T(kCdtrax);
    CTableAccess access(names);
    names->SelectTag(names.Tag(CDTRAX_CDID_TAG));
    // All names of one CD share the same key, so the walk goes through them until the number fits
    // and ends when the key changes.
    for (int at = names->SeekDouble(cd); at == xbase::kOk; at = names->SeekNextDouble(cd)) {
        if (names.Field(CDTRAX_NUM)->Long() == index) {
            if (id)
                *id = names.CurrentId();
            return true;
        }
    }
    return false;
}

bool CMusicDatabase::GetCDField(int field, int id, char* buffer, int size)
{
    CDatabaseGuard guard;
    if (!Ready(kCd))
        return false;
    ReadField(kCd, field, id, false, buffer, size);
    return true;
}

bool CMusicDatabase::SetCDField(int field, int id, const char* text)
{
    CDatabaseGuard guard;
    std::string value = text ? text : "";
    std::string before = CdToc(id);
    if (!WriteText(kCd, field, id, false, value))
        return false;
    // The text is read back from the record because the field may hold less than was given, and
    // the maps must match the table. This needs the written CD to be still current.
    if (field == CD_CDID)
        CdTocChanged(id, before, T(kCd).Text(CD_CDID));
    return true;
}

bool CMusicDatabase::SetCDNumber(int field, int id, std::int64_t value)
{
    CDatabaseGuard guard;
    // Sent as text through SetCDField so that the maps follow the change.
    if (field == CD_CDID)
        return SetCDField(field, id, std::to_string(value).c_str());
    return WriteNumber(kCd, field, id, false, value);
}

bool CMusicDatabase::GetCDTrackField(int field, int id, char* buffer, int size)
{
    CDatabaseGuard guard;
    if (!Ready(kCdtrax))
        return false;
    ReadField(kCdtrax, field, id, false, buffer, size);
    return true;
}

bool CMusicDatabase::SetCDTrackField(int field, int id, const char* text)
{
    return WriteText(kCdtrax, field, id, false, text ? text : "");
}

bool CMusicDatabase::SetCDTrackNumber(int field, int id, std::int64_t value)
{
    return WriteNumber(kCdtrax, field, id, false, value);
}
