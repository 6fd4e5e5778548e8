/*
 * Reads markup by recursive descent in one forward pass and builds a tree in which each element
 * owns its children. One cursor is shared by the reader's methods: each starts where the last one
 * stopped and leaves it behind what it consumed. A failure anywhere moves the cursor to the end
 * and sets a flag, which unwinds the recursion and discards the partial tree.
 */
#include "components/zpasdk/MarkupTree.h"

#include <cstdlib>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsNameChar(char c)
{
    // Bytes from 0x80 up are accepted unexamined, so names in UTF-8 pass through whole.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == ':' || c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// Decodes the five named entities and character references below 256; any
// other reference is kept as it stands.
std::string Decode(std::string_view raw)
{
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    constexpr size_t kLongestReference = 8;
    constexpr unsigned kLargestByte = 255;
    std::string out;
    out.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const size_t end = raw[i] == '&' ? raw.find(';', i) : std::string_view::npos;
        // An ampersand with no semicolon within eight characters is plain text. The limit also
        // stops a stray one from pairing with a distant semicolon.
        if (end == std::string_view::npos || end - i > kLongestReference) {
            out += raw[i];
            continue;
        }
        const std::string_view name = raw.substr(i + 1, end - i - 1);
        bool done = false;
        for (const auto& [entity, value] : kNamed) {
            if (name == entity) {
                out += value;
                done = true;
            }
        }
        if (!done && name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string digits(name.substr(hex ? 2 : 1));
            char* stop = nullptr;
            const unsigned long code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
            // The whole digit string must be consumed, so "&#12z;" stays as written. "&#x41;"
            // gives 'A'; 0 and anything from 256 up are left undecoded.
            if (!digits.empty() && stop && *stop == '\0' && code > 0 && code <= kLargestByte) {
                out += static_cast<char>(code);
                done = true;
            }
        }
        // The loop's own increment then steps over the semicolon. Decoded output is not scanned
        // again, so "&amp;lt;" ends as "&lt;".
        if (done)
            i = end;
        else
            out += raw[i];
    }
    return out;
}

// Parses one text once. The cursor never passes the end of the text, which the substr calls rely
// on, since they throw beyond it.
class CReader
{
public:
    explicit CReader(std::string_view text) : m_text(text) {}

    std::unique_ptr<CMarkupNode> Document()
    {
        std::unique_ptr<CMarkupNode> root;
        // The loop goes on after the root, so that whatever follows it is checked too. SkipMisc
        // returns false both at a proper end and on failure; m_failed tells the two apart below.
        while (SkipMisc()) {
            if (root)
                return nullptr; // a second root
            root = Element(0);
            if (!root)
                return nullptr;
        }
        return m_failed ? nullptr : std::move(root);
    }

private:
    bool AtEnd() const { return m_pos >= m_text.size(); }
    bool StartsWith(std::string_view what) const
    {
        // Near the end substr yields a shorter piece, which simply compares unequal.
        return m_text.substr(m_pos, what.size()) == what;
    }

    bool SkipPast(std::string_view what)
    {
        const size_t end = m_text.find(what, m_pos);
        if (end == std::string_view::npos)
            return Fail();
        m_pos = end + what.size();
        return true;
    }

    bool Fail()
    {
        m_failed = true;
        // Being at the end stops the scanning loops, so callers that ignore SkipPast's result
        // still finish. The constant false lets callers fail and return in one statement.
        m_pos = m_text.size();
        return false;
    }

    // Skips blanks, comments, declarations and instructions between
    // elements; true when an element starts here.
    bool SkipMisc()
    {
        while (!AtEnd()) {
            // A UTF-8 byte order mark is accepted only as the very first bytes.
            if (IsSpace(m_text[m_pos]) || (m_pos == 0 && StartsWith("\xEF\xBB\xBF"))) {
                m_pos += IsSpace(m_text[m_pos]) ? 1 : 3;
            } else if (StartsWith("<!--")) {
                SkipPast("-->");
            } else if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (StartsWith("<!")) {
                SkipDeclaration();
            } else if (m_text[m_pos] == '<') {
                return true;
            } else {
                return Fail(); // text outside the root
            }
        }
        return false;
    }

    // A document type may hold an internal subset in brackets.
    void SkipDeclaration()
    {
        int depth = 0;
        for (; m_pos < m_text.size(); ++m_pos) {
            const char c = m_text[m_pos];
            // In "<!DOCTYPE a [<!ENTITY b 'c'>]>" the first '>' is met at depth 1 and passed over;
            // the second, at depth 0, ends the declaration.
            if (c == '[')
                ++depth;
            else if (c == ']')
                --depth;
            else if (c == '>' && depth <= 0) {
                ++m_pos;
                return;
            }
        }
        Fail();
    }

    std::string Name()
    {
        const size_t start = m_pos;
        while (!AtEnd() && IsNameChar(m_text[m_pos]))
            ++m_pos;
        // May be empty when no name character is here; the callers check for that.
        return std::string(m_text.substr(start, m_pos - start));
    }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(m_text[m_pos]))
            ++m_pos;
    }

    std::unique_ptr<CMarkupNode> Element(size_t depth)
    {
        // Depth counts from 0 at the root, so 32 nested levels pass and the next fails. This
        // bounds the recursion between Element and Content, and with it the stack used. Nodes are
        // counted across the whole document.
        if (depth >= kMarkupMaxDepth || ++m_nodes > kMarkupMaxNodes || !StartsWith("<"))
            return Fail(), nullptr;
        ++m_pos;
        auto node = std::make_unique<CMarkupNode>();
        node->name = Name();
        if (node->name.empty())
            return Fail(), nullptr;
        for (;;) {
            SkipSpace();
            if (AtEnd())
                return Fail(), nullptr;
            if (StartsWith("/>")) {
                // A self-closed element has no content or closing tag to read.
                m_pos += 2;
                return node;
            }
            if (m_text[m_pos] == '>') {
                ++m_pos;
                break;
            }
            if (!Attribute(*node))
                return nullptr;
        }
        if (!Content(*node, depth))
            return nullptr;
        return node;
    }

    bool Attribute(CMarkupNode& node)
    {
        std::string key = Name();
        SkipSpace();
        if (key.empty() || AtEnd() || m_text[m_pos] != '=')
            return Fail();
        ++m_pos;
        SkipSpace();
        if (AtEnd() || (m_text[m_pos] != '"' && m_text[m_pos] != '\''))
            return Fail();
        const char quote = m_text[m_pos++];
        // Only the same kind of quote ends the value, so the other kind may appear inside it.
        const size_t end = m_text.find(quote, m_pos);
        if (end == std::string_view::npos)
            return Fail();
        node.attributes.emplace_back(std::move(key), Decode(m_text.substr(m_pos, end - m_pos)));
        m_pos = end + 1;
        return true;
    }

    bool Content(CMarkupNode& node, size_t depth)
    {
        while (!AtEnd()) {
            // The longer openers must be tried before the bare '<', or Element would take a
            // comment or closing tag for a child and fail on its empty name.
            if (StartsWith("</")) {
                m_pos += 2;
                const std::string closing = Name();
                SkipSpace();
                // Names are compared exactly, including case: "<a></A>" is refused.
                if (closing != node.name || AtEnd() || m_text[m_pos] != '>')
                    return Fail();
                ++m_pos;
                return true;
            }
            if (StartsWith("<!--")) {
                SkipPast("-->");
            } else if (StartsWith("<![CDATA[")) {
                m_pos += 9;
                const size_t end = m_text.find("]]>", m_pos);
                if (end == std::string_view::npos)
                    return Fail();
                // CDATA is appended as it stands, so "&amp;" inside it remains five characters.
                node.text.append(m_text.substr(m_pos, end - m_pos));
                m_pos = end + 3;
            } else if (StartsWith("<?")) {
                SkipPast("?>");
            } else if (m_text[m_pos] == '<') {
                // Text on both sides of a child lands in the same string: "a<b/>c" gives this node
                // the text "ac", and the child's position within it is not kept.
                std::unique_ptr<CMarkupNode> child = Element(depth + 1);
                if (!child)
                    return false;
                node.children.push_back(std::move(child));
            } else {
                const size_t end = m_text.find('<', m_pos);
                // With no further '<' the rest is taken as text; the loop then ends and the
                // element fails as unclosed.
                const size_t stop = end == std::string_view::npos ? m_text.size() : end;
                node.text += Decode(m_text.substr(m_pos, stop - m_pos));
                m_pos = stop;
            }
        }
        return Fail(); // not closed
    }

    // A view only: the caller's text must live until parsing ends. The nodes hold their own
    // copies.
    std::string_view m_text;
    size_t m_pos = 0;
    size_t m_nodes = 0;
    bool m_failed = false;
};

} // namespace

const std::string* CMarkupNode::Attribute(std::string_view key) const
{
    // Parsing keeps duplicate attributes; the first one wins here.
    for (const auto& [name, value] : attributes)
        if (name == key)
            return &value;
    return nullptr;
}

const CMarkupNode* CMarkupNode::FirstChild(std::string_view childName) const
{
    for (const auto& child : children)
        if (child->name == childName)
            return child.get();
    return nullptr;
}

std::unique_ptr<CMarkupNode> ParseMarkup(std::string_view text)
{
    return CReader(text).Document();
}
