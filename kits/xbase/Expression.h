#pragma once

#include "kits/xbase/DbfLayout.h"

#include <string>
#include <string_view>
#include <vector>

namespace xbase {

// A key or filter expression over the fields of one table: field names,
// text and number constants, + (joins texts, adds numbers), UPPER(text),
// STR(number [, width [, decimals]]), the comparisons = and <> (also # and
// !=), and .AND., .OR., .NOT. for filters. Evaluated on a raw record.
class Expression
{
public:
    enum class Type { kChar, kNumeric, kLogical };

    int Parse(std::string_view text, const std::vector<FieldInfo>& fields);

    const std::string& Text() const { return m_text; }
    Type GetType() const;
    // The width of a text result; every value of the expression has it.
    int Width() const;

    std::string EvalChar(const char* record) const;
    // Appends a text result to `out`, without a string of its own per step.
    void AppendChar(const char* record, std::string& out) const;
    double EvalNumber(const char* record) const;
    bool EvalLogical(const char* record) const;

    // The field index when the whole expression is one field, else -1.
    int SimpleField() const;
    // True for "FIELD = number" (either side), the form a filter can answer
    // from an index on that field.
    bool IsFieldEqualsNumber(int& field, double& value) const;

private:
    enum class Kind {
        kField,
        kString,
        kNumber,
        kUpper,
        kStr,
        kJoin,
        kAdd,
        kNegate,
        kEqual,
        kNotEqual,
        kAnd,
        kOr,
        kNot
    };
    struct Node
    {
        Kind kind = Kind::kNumber;
        Type type = Type::kNumeric;
        int width = 0; // text width
        int left = -1;
        int right = -1;
        int fieldOffset = 0;
        int fieldWidth = 0;
        char fieldType = 'C';
        int field = -1;
        std::string text;
        double number = 0;
        int strWidth = 10;
        int strDecimals = 0;
    };
    struct Value
    {
        std::string text;
        double number = 0;
        bool truth = false;
    };
    class Parser;

    Value Eval(int node, const char* record) const;
    void Append(int node, const char* record, std::string& out) const;
    double Number(int node, const char* record) const;

    std::string m_text;
    std::vector<Node> m_nodes;
    int m_root = -1;
};

// The text of a number as STR(value, width, decimals) gives it: right-aligned,
// or asterisks when it does not fit.
std::string FormatNumber(double value, int width, int decimals);
// The value of a numeric field's text: blanks and asterisks read as 0.
double ParseNumber(std::string_view text);

} // namespace xbase
