/*
 * Turns a SMIL file into a flat document: a list of regions and a list of items with absolute
 * times in milliseconds. LoadPresentation reads the file, has the markup parsed and lets CBuilder
 * walk the tree, the layout before the body because items refer to regions by index. The
 * scheduling methods call each other down the tree; each takes a start and a limit and returns
 * where it ends, which places the next element of a sequence. Referenced files are first checked
 * against the presentation's folder. LooksLikePresentation stands apart and judges a file by its
 * first bytes.
 */
#include "components/zpasdk/PresentationDocument.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

#include "components/zpasdk/MarkupTree.h"
#include "sdk/Playback.h"

namespace {

constexpr int kDefaultWidth = 320;
constexpr int kDefaultHeight = 240;
constexpr size_t kMaxReferenceLength = 200;
// One day, 86,400,000 ms; even the doubled value that AddTime allows fits a DWORD easily.
constexpr DWORD kLongestTimeMs = 24 * 60 * 60 * 1000;
constexpr int kLargestFontPixels = 200;
constexpr double kPercent = 100.0;
constexpr double kMsPerSecond = 1000.0;
constexpr double kMsPerMinute = 60000.0;

struct NamedColor
{
    const char* name;
    COLORREF color;
};
constexpr NamedColor kNamedColors[] = {
    {"black", RGB(0, 0, 0)},      {"white", RGB(255, 255, 255)}, {"red", RGB(255, 0, 0)},
    {"lime", RGB(0, 255, 0)},     {"blue", RGB(0, 0, 255)},      {"yellow", RGB(255, 255, 0)},
    {"aqua", RGB(0, 255, 255)},   {"fuchsia", RGB(255, 0, 255)}, {"silver", RGB(192, 192, 192)},
    {"gray", RGB(128, 128, 128)}, {"maroon", RGB(128, 0, 0)},    {"green", RGB(0, 128, 0)},
    {"navy", RGB(0, 0, 128)},     {"olive", RGB(128, 128, 0)},   {"purple", RGB(128, 0, 128)},
    {"teal", RGB(0, 128, 128)},
};

// Returns -1 for anything but a hexadecimal digit. The cast to unsigned char is needed because
// tolower is undefined for negative values.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

std::string Trim(const std::string& text)
{
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos)
        return std::string();
    return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

// Writes color only on success, so a default that the caller put there survives a missing or
// unreadable attribute.
bool ParseColor(const std::string* raw, COLORREF& color)
{
    if (!raw)
        return false;
    const std::string text = Trim(*raw);
    if (!text.empty() && text[0] == '#') {
        const size_t digits = text.size() - 1;
        if (digits != 3 && digits != 6)
            return false;
        int v[6] = {};
        for (size_t i = 0; i < digits; ++i)
            if ((v[i] = HexValue(text[i + 1])) < 0)
                return false;
        // One digit stands for a doubled one, hence 17: "#f80" gives 255, 136, 0, the same as
        // "#ff8800".
        if (digits == 3)
            color = RGB(v[0] * 17, v[1] * 17, v[2] * 17);
        else
            color = RGB(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
        return true;
    }
    for (const NamedColor& named : kNamedColors) {
        if (_stricmp(text.c_str(), named.name) == 0) {
            color = named.color;
            return true;
        }
    }
    return false;
}

// "12", "12px" or "25%" of whole; false for anything else.
bool ParseLength(const std::string* raw, int whole, int& length)
{
    // On failure length keeps its value; callers set their default first and may ignore the
    // result.
    if (!raw)
        return false;
    const std::string text = Trim(*raw);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || value < 0 || value > kPresentationMaxSide * kPercent)
        return false;
    const std::string unit = Trim(end);
    // "25%" of 640 gives 160. Fractions are cut off, and px, pt and a bare number all count as
    // pixels.
    if (unit == "%")
        length = static_cast<int>(value * whole / kPercent);
    else if (unit.empty() || unit == "px" || unit == "pt")
        length = static_cast<int>(value);
    else
        return false;
    // A percentage may be above 100, so the result is limited as well as the input.
    length = std::min(length, kPresentationMaxSide);
    return true;
}

// "5s", "250ms", "1.5", "2min" or "indefinite".
bool ParseTime(const std::string* raw, DWORD& ms)
{
    if (!raw)
        return false;
    const std::string text = Trim(*raw);
    if (text == "indefinite") {
        ms = kPresentationIndefinite;
        return true;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end == text.c_str() || value < 0)
        return false;
    const std::string unit = Trim(end);
    // A bare number means seconds: "1.5" gives 1500, "250ms" gives 250 and "2min" gives 120000.
    double scale = kMsPerSecond;
    if (unit == "ms")
        scale = 1;
    else if (unit == "min")
        scale = kMsPerMinute;
    else if (!unit.empty() && unit != "s")
        return false;
    // Limited while still a double, because a value beyond the range of a DWORD has no defined
    // conversion.
    ms = static_cast<DWORD>(std::min(value * scale, double(kLongestTimeMs)));
    return true;
}

// Indefinite plus anything stays indefinite. Otherwise b is cut to one day and the sum to two, so
// repeated additions down a long sequence cannot wrap around.
DWORD AddTime(DWORD a, DWORD b)
{
    if (a == kPresentationIndefinite || b == kPresentationIndefinite)
        return kPresentationIndefinite;
    return std::min<DWORD>(a + std::min(b, kLongestTimeMs), kLongestTimeMs * 2);
}

std::string DecodePercent(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Decodes only a % followed by two hexadecimal digits and copies any other as it stands:
        // "a%20b" becomes "a b", while "100%" is unchanged.
        if (text[i] == '%' && i + 2 < text.size() + 0 && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Checks the size against the limit before any memory is taken. An empty file succeeds with an
// empty text; a read that returns fewer bytes than the size fails. The sharing mode makes the open
// fail while another handle has the file open for writing.
bool ReadWhole(const std::string& path, size_t limit, std::string& text)
{
    HANDLE opened = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (opened == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    bool ok = GetFileSizeEx(opened, &size) && size.QuadPart >= 0 &&
              size.QuadPart <= static_cast<LONGLONG>(limit);
    if (ok) {
        text.resize(static_cast<size_t>(size.QuadPart));
        DWORD got = 0;
        ok = text.empty() ||
             (ReadFile(opened, text.data(), static_cast<DWORD>(text.size()), &got, nullptr) &&
              got == text.size());
    }
    CloseHandle(opened);
    return ok;
}

// Fills a document that the caller has just reset, since regions and items are only appended. It
// keeps a reference to the document, which must outlive it. The folder must end in a separator,
// because names are joined to it directly.
class CBuilder
{
public:
    CBuilder(std::string folder, PresentationDocument& document)
        : m_folder(std::move(folder)), m_doc(document)
    {}

    bool Build(const CMarkupNode& root)
    {
        if (root.name != "smil")
            return false;
        const CMarkupNode* head = root.FirstChild("head");
        const CMarkupNode* layout = head ? head->FirstChild("layout") : nullptr;
        // Called even without a layout, since it also sets the size and makes region 0, which
        // items fall back on.
        Layout(layout);
        if (head)
            Meta(*head);
        // The body plays as a sequence without a limit, and its end is the length of the document.
        // Without a body the length is 0.
        if (const CMarkupNode* body = root.FirstChild("body"))
            m_doc.durationMs = Sequence(*body, 0, kPresentationIndefinite, std::string());
        else
            m_doc.durationMs = 0;
        return true;
    }

private:
    void Meta(const CMarkupNode& head)
    {
        for (const auto& child : head.children) {
            const std::string* name = child->Attribute("name");
            const std::string* content = child->Attribute("content");
            if (child->name == "meta" && name && content && *name == "title")
                m_doc.title = *content;
        }
    }

    void Layout(const CMarkupNode* layout)
    {
        const CMarkupNode* root = layout ? layout->FirstChild("root-layout") : nullptr;
        int width = kDefaultWidth;
        int height = kDefaultHeight;
        if (root) {
            ParseLength(root->Attribute("width"), kPresentationMaxSide, width);
            ParseLength(root->Attribute("height"), kPresentationMaxSide, height);
            Background(*root, m_doc.background);
        }
        // A size of 0 in the file becomes 1, so the document always has an area.
        m_doc.width = std::clamp(width, 1, kPresentationMaxSide);
        m_doc.height = std::clamp(height, 1, kPresentationMaxSide);
        // Region 0 covers the whole document and takes the items that name no region or an unknown
        // one. No other region can have a lower z-index.
        PresentationRegion whole;
        whole.rect = RECT{0, 0, m_doc.width, m_doc.height};
        whole.zIndex = INT_MIN;
        m_doc.regions.push_back(whole);
        if (!layout)
            return;
        for (const auto& child : layout->children) {
            // The comparison is <= because region 0 is in the list but does not count towards the
            // maximum.
            if (child->name == "region" && m_doc.regions.size() <= kPresentationMaxRegions)
                Region(*child);
        }
    }

    static bool Background(const CMarkupNode& node, COLORREF& color)
    {
        const std::string* value = node.Attribute("backgroundColor");
        // The second spelling is read only when the first is absent, not when its value is
        // unreadable.
        return ParseColor(value ? value : node.Attribute("background-color"), color);
    }

    void Region(const CMarkupNode& node)
    {
        PresentationRegion region;
        const std::string* id = node.Attribute("id");
        if (!id)
            id = node.Attribute("regionName");
        region.id = id ? *id : std::string();
        int left = 0, top = 0, width = m_doc.width, height = m_doc.height;
        ParseLength(node.Attribute("left"), m_doc.width, left);
        ParseLength(node.Attribute("top"), m_doc.height, top);
        // Without a readable width the region runs to the right edge: in a document 320 wide, a
        // left of 100 leaves 220. A left beyond the edge leaves 0. The height works the same way.
        if (!ParseLength(node.Attribute("width"), m_doc.width, width))
            width = std::max(0, m_doc.width - left);
        if (!ParseLength(node.Attribute("height"), m_doc.height, height))
            height = std::max(0, m_doc.height - top);
        region.rect = RECT{left, top, left + width, top + height};
        region.hasBackground = Background(node, region.background);
        if (const std::string* z = node.Attribute("z-index"))
            region.zIndex = std::atoi(z->c_str());
        if (const std::string* fit = node.Attribute("fit")) {
            if (*fit == "fill")
                region.fit = PresentationFit::Fill;
            else if (*fit == "meet")
                region.fit = PresentationFit::Meet;
            else if (*fit == "slice")
                region.fit = PresentationFit::Slice;
        }
        m_doc.regions.push_back(region);
    }

    size_t RegionOf(const CMarkupNode& node) const
    {
        const std::string* name = node.Attribute("region");
        if (!name)
            return 0;
        // Starts at 1 to pass over the fallback region. When two regions share an id, the first
        // one wins.
        for (size_t i = 1; i < m_doc.regions.size(); ++i)
            if (m_doc.regions[i].id == *name)
                return i;
        return 0;
    }

    static DWORD Clip(DWORD end, DWORD limit) { return std::min(end, limit); }

    // Each returns the end of what it scheduled.
    DWORD Node(const CMarkupNode& node, DWORD start, DWORD limit, const std::string& href)
    {
        DWORD begin = 0;
        ParseTime(node.Attribute("begin"), begin);
        // An element with an indefinite begin is not scheduled, and returning start keeps it from
        // delaying what follows.
        if (begin == kPresentationIndefinite)
            return start;
        // The begin counts from where the parent places the element. With a start of 5000, a begin
        // of "2s" and a dur of "3s", it runs from 7000 to 10000, unless the limit comes first.
        start = AddTime(start, begin);
        DWORD dur = kPresentationIndefinite;
        const bool hasDur = ParseTime(node.Attribute("dur"), dur);
        const DWORD own = hasDur ? Clip(AddTime(start, dur), limit) : limit;
        if (node.name == "par" || node.name == "excl")
            return Parallel(node, start, own, href, hasDur);
        // With a dur the sequence takes exactly that time, even when its children end earlier; the
        // comma runs it for its items and drops the end it returns.
        if (node.name == "seq")
            return hasDur ? (Sequence(node, start, own, href), own)
                          : Sequence(node, start, own, href);
        if (node.name == "a") {
            // The link passes down to everything inside. An inner link replaces an outer one, and
            // one without an address keeps the outer.
            const std::string* target = node.Attribute("href");
            return Parallel(node, start, own, target ? *target : href, hasDur);
        }
        if (node.name == "switch") {
            // Takes the first child without testing any conditions.
            return node.children.empty() ? start : Node(*node.children.front(), start, own, href);
        }
        return Media(node, start, hasDur ? own : limit, hasDur, href);
    }

    DWORD Parallel(const CMarkupNode& node, DWORD start, DWORD limit, const std::string& href,
                   bool hasDur)
    {
        DWORD end = start;
        // The children share one start, and the latest end counts: ends of 3000 and 8000 give
        // 8000. With a dur, the limit is the end instead.
        for (const auto& child : node.children)
            end = std::max(end, Node(*child, start, limit, href));
        return hasDur ? limit : end;
    }

    DWORD Sequence(const CMarkupNode& node, DWORD start, DWORD limit, const std::string& href)
    {
        DWORD cursor = start;
        for (const auto& child : node.children) {
            // Once a child has no known end, or the limit is reached, the rest would never be
            // shown and is not scheduled.
            if (cursor == kPresentationIndefinite || cursor >= limit)
                break;
            cursor = Node(*child, cursor, limit, href);
        }
        return cursor;
    }

    DWORD Media(const CMarkupNode& node, DWORD start, DWORD end, bool hasDur,
                const std::string& href)
    {
        PresentationItem item;
        if (node.name == "img") {
            item.kind = PresentationMedia::Picture;
            item.picture = Picture(node);
            // A picture that cannot be shown still takes up its dur, so later elements keep their
            // times. Without a dur it takes no time, where a shown one would hold up the sequence.
            // Text and brushes follow the same rule.
            if (!item.picture)
                return hasDur ? end : start;
        } else if (node.name == "text" || node.name == "smilText") {
            item.kind = PresentationMedia::Text;
            if (!Text(node, item.text))
                return hasDur ? end : start;
            Style(node, item.style);
        } else if (node.name == "brush") {
            item.kind = PresentationMedia::Brush;
            if (!ParseColor(node.Attribute("color"), item.brush))
                return hasDur ? end : start;
        } else {
            // Takes no time even when it has a dur, so the next element of a sequence follows
            // directly.
            return start; // not shown: audio, video, animation and the like
        }
        if (m_doc.items.size() >= kPresentationMaxItems)
            return start;
        item.region = RegionOf(node);
        item.beginMs = start;
        item.endMs = end;
        const std::string* fill = node.Attribute("fill");
        // Without a fill attribute an item stays on after its end only if it has no dur; any fill
        // value but these two removes it.
        item.freeze = fill ? (*fill == "freeze" || *fill == "hold") : !hasDur;
        // Other kinds of link are dropped and the item is shown without one.
        if (IsWebAddress(href))
            item.href = href;
        m_doc.items.push_back(std::move(item));
        // Without a dur the item's own end is the limit, but it is reported as indefinite so that
        // a sequence stops there.
        return hasDur ? end : kPresentationIndefinite;
    }

    static bool IsWebAddress(const std::string& href)
    {
        return _strnicmp(href.c_str(), "http://", 7) == 0 ||
               _strnicmp(href.c_str(), "https://", 8) == 0;
    }

    std::shared_ptr<const CPresentationPicture> Picture(const CMarkupNode& node)
    {
        std::string path;
        const std::string* src = node.Attribute("src");
        if (!src || !ResolvePresentationReference(m_folder, *src, path)) {
            // Counts references that were turned down, not files that failed to load.
            ++m_doc.refused;
            return nullptr;
        }
        return CPresentationPicture::Load(path);
    }

    bool Text(const CMarkupNode& node, std::string& text)
    {
        if (node.name == "smilText") {
            text = Trim(node.text);
            return true;
        }
        const std::string* src = node.Attribute("src");
        if (!src)
            return false;
        // The text stands in the address itself, after the first comma: "data:,Hello%20you" gives
        // "Hello you". What comes before the comma is not looked at.
        if (src->rfind("data:", 0) == 0) {
            const size_t comma = src->find(',');
            if (comma == std::string::npos)
                return false;
            text = DecodePercent(src->substr(comma + 1));
            return true;
        }
        std::string path;
        if (!ResolvePresentationReference(m_folder, *src, path)) {
            ++m_doc.refused;
            return false;
        }
        if (!ReadWhole(path, kPresentationMaxTextFile, text))
            return false;
        text = Trim(text);
        return true;
    }

    static void Style(const CMarkupNode& node, PresentationTextStyle& style)
    {
        // Cut to 31 characters, which leaves room for the terminating zero in a LOGFONT face name.
        if (const std::string* face = node.Attribute("textFontFamily"))
            style.face = face->substr(0, LF_FACESIZE - 1);
        int size = 0;
        // A percentage refers to the size the style already has: "150%" of 16 gives 24. A result
        // of 0 leaves that size in place.
        if (ParseLength(node.Attribute("textFontSize"), style.size, size) && size > 0)
            style.size = std::min(size, kLargestFontPixels);
        ParseColor(node.Attribute("textColor"), style.color);
        if (const std::string* weight = node.Attribute("textFontWeight"))
            style.bold = *weight == "bold";
        if (const std::string* italic = node.Attribute("textFontStyle"))
            style.italic = *italic == "italic";
        if (const std::string* align = node.Attribute("textAlign")) {
            if (*align == "center")
                style.align = DT_CENTER;
            else if (*align == "right" || *align == "end")
                style.align = DT_RIGHT;
        }
    }

    std::string m_folder;
    PresentationDocument& m_doc;
};

} // namespace

bool LooksLikePresentation(const uint8_t* bytes, size_t size)
{
    constexpr size_t kLookAhead = 512;
    const std::string head(reinterpret_cast<const char*>(bytes), std::min(size, kLookAhead));
    // Finds the first tag that is neither a declaration nor a comment: in "<?xml
    // version="1.0"?><smil>" the first bracket is passed over and the second is compared.
    size_t at = head.find('<');
    // A declaration or comments may come before the root element.
    while (at != std::string::npos && at + 1 < head.size() &&
           (head[at + 1] == '?' || head[at + 1] == '!'))
        at = head.find('<', at + 1);
    // Only white space and the bytes of a UTF-8 byte order mark may stand before the first
    // bracket.
    if (at == std::string::npos || head.find_first_not_of(" \t\r\n\xEF\xBB\xBF") > head.find('<'))
        return false;
    // The character after the name is part of the test, so that "<smilText" does not pass for the
    // root element.
    return head.compare(at, 6, "<smil>") == 0 || head.compare(at, 6, "<smil ") == 0 ||
           head.compare(at, 6, "<smil\n") == 0 || head.compare(at, 6, "<smil\r") == 0;
}

bool ResolvePresentationReference(const std::string& folder, const std::string& reference,
                                  std::string& path)
{
    // path is written before the last check, so callers may use it only when the result is true.
    std::string relative = reference;
    if (relative.rfind("./", 0) == 0)
        relative.erase(0, 2);
    // Two dots are refused wherever they stand, so a name such as "a..b.png" is refused too.
    if (relative.empty() || relative.size() > kMaxReferenceLength ||
        relative.find("..") != std::string::npos)
        return false;
    for (char& c : relative) {
        const auto byte = static_cast<unsigned char>(c);
        // The colon rules out drive letters and address schemes. The control character test comes
        // first and also catches a zero byte, which strchr would find as the end of its list.
        if (byte < 0x20 || std::strchr(":*?\"<>|%", c))
            return false;
        if (c == '/')
            c = '\\';
    }
    // Tested after the slashes are turned, so "/a.png" is refused as well; a leading backslash
    // would mean the root of a drive or a share.
    if (relative[0] == '\\')
        return false;
    path = folder + relative;
    // The full forms must agree too: nothing of the system may move the file out.
    char full[MAX_PATH] = {};
    char base[MAX_PATH] = {};
    const DWORD fullLength = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
    const DWORD baseLength = GetFullPathNameA(folder.c_str(), MAX_PATH, base, nullptr);
    // A result of MAX_PATH or more is the size that would have been needed, and the buffer then
    // holds no usable path.
    if (fullLength == 0 || fullLength >= MAX_PATH || baseLength == 0 || baseLength >= MAX_PATH)
        return false;
    // The folder's closing separator is part of the comparison, so "C:\show\" does not match
    // "C:\shows\a.png". The full path must also be longer, so the folder itself is no valid
    // reference.
    return _strnicmp(full, base, baseLength) == 0 && fullLength > baseLength;
}

HRESULT LoadPresentation(const std::string& path, PresentationDocument& document)
{
    // Reset before anything can fail, so after an error the document is empty and not the former
    // one.
    document = PresentationDocument();
    std::string text;
    if (!ReadWhole(path, kPresentationMaxFile, text))
        return kPlayErrFileAccess;
    std::unique_ptr<CMarkupNode> root = ParseMarkup(text);
    const size_t slash = path.find_last_of("\\/");
    // The separator is kept at the end, as the joining of names requires.
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    if (!root || !CBuilder(folder, document).Build(*root))
        return kPlayErrDamaged;
    return S_OK;
}
