#include "kits/xbase/Expression.h"

#include "kits/xbase/Status.h"
#include "kits/xbase/Text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xbase {
namespace {

constexpr int kMaxStrWidth = 255;
constexpr int kMaxDepth = 64;
constexpr int kMaxTextWidth = kMaxRecordLength;

bool IsNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

std::int32_t ReadInt32(const char* p)
{
    auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>(u[0] | (u[1] << 8) | (u[2] << 16) |
                                     (static_cast<std::uint32_t>(u[3]) << 24));
}

} // namespace

double ParseNumber(std::string_view text)
{
    // Whole numbers, what nearly every field holds, without strtod.
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ')
        ++at;
    bool negative = at < text.size() && text[at] == '-';
    if (negative || (at < text.size() && text[at] == '+'))
        ++at;
    std::size_t digits = 0;
    long long whole = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9' && digits < 18) {
        whole = whole * 10 + (text[at++] - '0');
        ++digits;
    }
    std::size_t end = at;
    while (end < text.size() && text[end] == ' ')
        ++end;
    if (end == text.size() && (digits > 0 || at == end))
        return negative ? -static_cast<double>(whole) : static_cast<double>(whole);

    char buffer[64];
    std::size_t n = 0;
    for (char c : text) {
        if (c == ' ')
            continue;
        if (!((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'))
            return 0; // asterisks (an overflowed value) and junk read as 0
        if (n + 1 >= sizeof buffer)
            return 0;
        buffer[n++] = c;
    }
    buffer[n] = 0;
    return n ? std::strtod(buffer, nullptr) : 0;
}

std::string FormatNumber(double value, int width, int decimals)
{
    if (width < 1)
        return std::string();
    char buffer[400];
    if (!std::isfinite(value) || std::fabs(value) >= 1e300)
        return std::string(width, '*');
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, value);
    std::string text(buffer);
    if (static_cast<int>(text.size()) > width)
        return std::string(width, '*');
    return text;
}

class Expression::Parser
{
public:
    Parser(Expression& owner, std::string_view text, const std::vector<FieldInfo>& fields)
        : m_owner(owner), m_text(text), m_fields(fields)
    {}

    int Run()
    {
        int root = ParseOr();
        if (m_failed || root < 0)
            return kErrExpression;
        SkipBlanks();
        if (m_at != m_text.size())
            return kErrExpression;
        m_owner.m_root = root;
        return kOk;
    }

private:
    void SkipBlanks()
    {
        while (m_at < m_text.size() && (m_text[m_at] == ' ' || m_text[m_at] == '\t'))
            ++m_at;
    }

    bool Accept(std::string_view token)
    {
        SkipBlanks();
        if (m_text.size() - m_at < token.size())
            return false;
        for (std::size_t i = 0; i < token.size(); ++i) {
            char a = m_text[m_at + i];
            if (a >= 'a' && a <= 'z')
                a = static_cast<char>(a - 32);
            if (a != token[i])
                return false;
        }
        m_at += token.size();
        return true;
    }

    int Add(Node node)
    {
        if (m_owner.m_nodes.size() > 4096) {
            m_failed = true;
            return -1;
        }
        m_owner.m_nodes.push_back(std::move(node));
        return static_cast<int>(m_owner.m_nodes.size() - 1);
    }

    Type TypeOf(int node) const { return m_owner.m_nodes[node].type; }
    int WidthOf(int node) const { return m_owner.m_nodes[node].width; }

    int Fail()
    {
        m_failed = true;
        return -1;
    }

    bool Deeper()
    {
        if (++m_depth > kMaxDepth) {
            m_failed = true;
            return false;
        }
        return true;
    }

    int Binary(Kind kind, Type type, int left, int right, int width = 0)
    {
        Node node;
        node.kind = kind;
        node.type = type;
        node.left = left;
        node.right = right;
        node.width = width;
        return Add(node);
    }

    int ParseOr()
    {
        int left = ParseAnd();
        while (!m_failed && left >= 0 && Accept(".OR.")) {
            int right = ParseAnd();
            if (right < 0 || TypeOf(left) != Type::kLogical || TypeOf(right) != Type::kLogical)
                return Fail();
            left = Binary(Kind::kOr, Type::kLogical, left, right);
        }
        return left;
    }

    int ParseAnd()
    {
        int left = ParseNot();
        while (!m_failed && left >= 0 && Accept(".AND.")) {
            int right = ParseNot();
            if (right < 0 || TypeOf(left) != Type::kLogical || TypeOf(right) != Type::kLogical)
                return Fail();
            left = Binary(Kind::kAnd, Type::kLogical, left, right);
        }
        return left;
    }

    int ParseNot()
    {
        if (Accept(".NOT.")) {
            if (!Deeper())
                return -1;
            int operand = ParseNot();
            --m_depth;
            if (operand < 0 || TypeOf(operand) != Type::kLogical)
                return Fail();
            return Binary(Kind::kNot, Type::kLogical, operand, -1);
        }
        return ParseComparison();
    }

    int ParseComparison()
    {
        int left = ParseSum();
        if (left < 0)
            return -1;
        Kind kind;
        if (Accept("<>") || Accept("!=") || Accept("#"))
            kind = Kind::kNotEqual;
        else if (Accept("==") || Accept("="))
            kind = Kind::kEqual;
        else
            return left;
        int right = ParseSum();
        if (right < 0 || TypeOf(left) != TypeOf(right) || TypeOf(left) == Type::kLogical)
            return Fail();
        return Binary(kind, Type::kLogical, left, right);
    }

    int ParseSum()
    {
        int left = ParseUnary();
        while (!m_failed && left >= 0 && Accept("+")) {
            int right = ParseUnary();
            if (right < 0 || TypeOf(left) != TypeOf(right))
                return Fail();
            if (TypeOf(left) == Type::kChar) {
                int width = WidthOf(left) + WidthOf(right);
                if (width > kMaxTextWidth)
                    return Fail();
                left = Binary(Kind::kJoin, Type::kChar, left, right, width);
            } else if (TypeOf(left) == Type::kNumeric) {
                left = Binary(Kind::kAdd, Type::kNumeric, left, right);
            } else {
                return Fail();
            }
        }
        return left;
    }

    int ParseUnary()
    {
        if (Accept("-")) {
            if (!Deeper())
                return -1;
            int operand = ParseUnary();
            --m_depth;
            if (operand < 0 || TypeOf(operand) != Type::kNumeric)
                return Fail();
            return Binary(Kind::kNegate, Type::kNumeric, operand, -1);
        }
        return ParsePrimary();
    }

    int ParseNumberConstant()
    {
        std::size_t start = m_at;
        while (m_at < m_text.size() &&
               ((m_text[m_at] >= '0' && m_text[m_at] <= '9') || m_text[m_at] == '.'))
            ++m_at;
        std::string digits(m_text.substr(start, m_at - start));
        if (digits.empty() || digits.size() > 30 || digits == ".")
            return Fail();
        Node node;
        node.kind = Kind::kNumber;
        node.type = Type::kNumeric;
        node.number = std::strtod(digits.c_str(), nullptr);
        return Add(node);
    }

    int ParseString()
    {
        char quote = m_text[m_at++];
        std::size_t end = m_text.find(quote, m_at);
        if (end == std::string_view::npos)
            return Fail();
        Node node;
        node.kind = Kind::kString;
        node.type = Type::kChar;
        node.text = std::string(m_text.substr(m_at, end - m_at));
        node.width = static_cast<int>(node.text.size());
        m_at = end + 1;
        return Add(node);
    }

    bool ParseSmallInteger(int& value)
    {
        SkipBlanks();
        std::size_t start = m_at;
        while (m_at < m_text.size() && m_text[m_at] >= '0' && m_text[m_at] <= '9' &&
               m_at - start < 4)
            ++m_at;
        if (m_at == start)
            return false;
        value = std::atoi(std::string(m_text.substr(start, m_at - start)).c_str());
        return true;
    }

    int ParseFunction(const std::string& name)
    {
        if (!Deeper())
            return -1;
        int argument = ParseOr();
        --m_depth;
        if (argument < 0)
            return -1;
        Node node;
        node.left = argument;
        if (name == "UPPER") {
            if (TypeOf(argument) != Type::kChar)
                return Fail();
            node.kind = Kind::kUpper;
            node.type = Type::kChar;
            node.width = WidthOf(argument);
        } else if (name == "STR") {
            if (TypeOf(argument) != Type::kNumeric)
                return Fail();
            node.kind = Kind::kStr;
            node.type = Type::kChar;
            if (Accept(",")) {
                if (!ParseSmallInteger(node.strWidth))
                    return Fail();
                if (Accept(",") && !ParseSmallInteger(node.strDecimals))
                    return Fail();
            }
            if (node.strWidth < 1 || node.strWidth > kMaxStrWidth || node.strDecimals < 0 ||
                node.strDecimals >= node.strWidth)
                return Fail();
            node.width = node.strWidth;
        } else {
            return Fail();
        }
        if (!Accept(")"))
            return Fail();
        return Add(node);
    }

    int ParseName()
    {
        std::size_t start = m_at;
        while (m_at < m_text.size() && IsNameChar(m_text[m_at]))
            ++m_at;
        std::string name = Upper(m_text.substr(start, m_at - start));
        if (Accept("("))
            return ParseFunction(name);
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            const FieldInfo& field = m_fields[i];
            if (field.def.name != name)
                continue;
            Node node;
            node.kind = Kind::kField;
            node.field = static_cast<int>(i);
            node.fieldOffset = field.offset;
            node.fieldWidth = field.def.width;
            node.fieldType = field.def.type;
            switch (field.def.type) {
            case 'C':
            case 'D':
            case 'L':
                node.type = Type::kChar;
                node.width = field.def.width;
                break;
            case 'N':
            case 'F':
            case 'I':
                node.type = Type::kNumeric;
                break;
            default:
                return Fail(); // memos and system fields have no key value
            }
            return Add(node);
        }
        return Fail();
    }

    int ParsePrimary()
    {
        SkipBlanks();
        if (m_at >= m_text.size())
            return Fail();
        char c = m_text[m_at];
        if (c == '(') {
            ++m_at;
            if (!Deeper())
                return -1;
            int inner = ParseOr();
            --m_depth;
            if (inner < 0 || !Accept(")"))
                return Fail();
            return inner;
        }
        if (c == '\'' || c == '"')
            return ParseString();
        if ((c >= '0' && c <= '9') || c == '.')
            return ParseNumberConstant();
        if (IsNameChar(c))
            return ParseName();
        return Fail();
    }

    Expression& m_owner;
    std::string_view m_text;
    const std::vector<FieldInfo>& m_fields;
    std::size_t m_at = 0;
    int m_depth = 0;
    bool m_failed = false;
};

int Expression::Parse(std::string_view text, const std::vector<FieldInfo>& fields)
{
    m_text = std::string(text);
    m_nodes.clear();
    m_root = -1;
    Parser parser(*this, text, fields);
    int status = parser.Run();
    if (status != kOk) {
        m_nodes.clear();
        m_root = -1;
    }
    return status;
}

Expression::Type Expression::GetType() const
{
    return m_root < 0 ? Type::kLogical : m_nodes[m_root].type;
}

int Expression::Width() const
{
    return m_root < 0 ? 0 : m_nodes[m_root].width;
}

int Expression::SimpleField() const
{
    return m_root >= 0 && m_nodes[m_root].kind == Kind::kField ? m_nodes[m_root].field : -1;
}

bool Expression::IsFieldEqualsNumber(int& field, double& value) const
{
    if (m_root < 0 || m_nodes[m_root].kind != Kind::kEqual)
        return false;
    const Node& left = m_nodes[m_nodes[m_root].left];
    const Node& right = m_nodes[m_nodes[m_root].right];
    const Node* name = left.kind == Kind::kField    ? &left
                       : right.kind == Kind::kField ? &right
                                                    : nullptr;
    const Node* number = left.kind == Kind::kNumber    ? &left
                         : right.kind == Kind::kNumber ? &right
                                                       : nullptr;
    if (!name || !number || name->type != Type::kNumeric)
        return false;
    field = name->field;
    value = number->number;
    return true;
}

Expression::Value Expression::Eval(int index, const char* record) const
{
    const Node& node = m_nodes[index];
    Value value;
    switch (node.kind) {
    case Kind::kField: {
        const char* at = record + node.fieldOffset;
        if (node.type == Type::kChar)
            value.text.assign(at, node.fieldWidth);
        else if (node.fieldType == 'I')
            value.number = ReadInt32(at);
        else
            value.number = ParseNumber(std::string_view(at, node.fieldWidth));
        break;
    }
    case Kind::kString:
        value.text = node.text;
        break;
    case Kind::kNumber:
        value.number = node.number;
        break;
    case Kind::kUpper:
        value = Eval(node.left, record);
        UpperInPlace(value.text);
        break;
    case Kind::kStr:
        value.text = FormatNumber(Eval(node.left, record).number, node.strWidth, node.strDecimals);
        break;
    case Kind::kJoin:
        value = Eval(node.left, record);
        value.text += Eval(node.right, record).text;
        break;
    case Kind::kAdd:
        value.number = Eval(node.left, record).number + Eval(node.right, record).number;
        break;
    case Kind::kNegate:
        value.number = -Eval(node.left, record).number;
        break;
    case Kind::kEqual:
    case Kind::kNotEqual: {
        Value a = Eval(node.left, record);
        Value b = Eval(node.right, record);
        bool same = m_nodes[node.left].type == Type::kChar ? TrimRight(a.text) == TrimRight(b.text)
                                                           : a.number == b.number;
        value.truth = node.kind == Kind::kEqual ? same : !same;
        break;
    }
    case Kind::kAnd:
        value.truth = Eval(node.left, record).truth && Eval(node.right, record).truth;
        break;
    case Kind::kOr:
        value.truth = Eval(node.left, record).truth || Eval(node.right, record).truth;
        break;
    case Kind::kNot:
        value.truth = !Eval(node.left, record).truth;
        break;
    }
    return value;
}

double Expression::Number(int index, const char* record) const
{
    const Node& node = m_nodes[index];
    switch (node.kind) {
    case Kind::kField:
        if (node.fieldType == 'I')
            return ReadInt32(record + node.fieldOffset);
        return ParseNumber(
            std::string_view(record + node.fieldOffset, static_cast<std::size_t>(node.fieldWidth)));
    case Kind::kNumber:
        return node.number;
    case Kind::kAdd:
        return Number(node.left, record) + Number(node.right, record);
    case Kind::kNegate:
        return -Number(node.left, record);
    default:
        return Eval(index, record).number;
    }
}

void Expression::Append(int index, const char* record, std::string& out) const
{
    const Node& node = m_nodes[index];
    switch (node.kind) {
    case Kind::kField:
        out.append(record + node.fieldOffset, static_cast<std::size_t>(node.fieldWidth));
        return;
    case Kind::kString:
        out += node.text;
        return;
    case Kind::kJoin:
        Append(node.left, record, out);
        Append(node.right, record, out);
        return;
    case Kind::kUpper: {
        std::size_t start = out.size();
        Append(node.left, record, out);
        UpperInPlace(out, start);
        return;
    }
    case Kind::kStr:
        out += FormatNumber(Number(node.left, record), node.strWidth, node.strDecimals);
        return;
    default:
        out += Eval(index, record).text;
        return;
    }
}

void Expression::AppendChar(const char* record, std::string& out) const
{
    if (m_root >= 0)
        Append(m_root, record, out);
}

std::string Expression::EvalChar(const char* record) const
{
    return m_root < 0 ? std::string() : Eval(m_root, record).text;
}

double Expression::EvalNumber(const char* record) const
{
    return m_root < 0 ? 0 : Number(m_root, record);
}

bool Expression::EvalLogical(const char* record) const
{
    return m_root >= 0 && Eval(m_root, record).truth;
}

} // namespace xbase
