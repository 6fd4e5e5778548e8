// A small, bounded reader of the markup that presentations are written in:
// elements with attributes, text, comments, processing instructions, a
// document type and CDATA sections. No external entity is ever looked at.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CMarkupNode
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<std::unique_ptr<CMarkupNode>> children;
    // The text directly inside the element, entities decoded.
    std::string text;

    // The attribute's value, or null when the element has none of that name.
    const std::string* Attribute(std::string_view key) const;
    const CMarkupNode* FirstChild(std::string_view childName) const;
};

// Limits of one document; more is refused as damaged.
inline constexpr size_t kMarkupMaxNodes = 2000;
inline constexpr size_t kMarkupMaxDepth = 32;

// The document's root element, or null when the text is not well formed
// (or passes the limits).
std::unique_ptr<CMarkupNode> ParseMarkup(std::string_view text);
