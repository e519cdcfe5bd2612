#pragma once
// A small read-only XML element tree: names, attributes in document order, text and children.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "pg/base/json.hpp"  // ParseLimits, ParseError

namespace pg {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;  // the text and CDATA directly inside, concatenated; whitespace-only runs dropped
    std::vector<XmlElement> children;

    const XmlElement* child(std::string_view name) const;  // the first child of that name, or nullptr
    std::vector<const XmlElement*> childrenNamed(std::string_view name) const;
    std::string attr(std::string_view name, std::string_view fallback = "") const;
};

// The root element. Not well formed, no root, too large or too deep → ParseError.
XmlElement parseXml(std::string_view text, const ParseLimits& limits = {});

}  // namespace pg
