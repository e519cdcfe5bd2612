/*
 * Parses XML text with pugixml and copies the result into a plain tree of elements that owns its
 * strings. The size is checked before parsing, the top level must hold exactly one element and no
 * text, and the conversion enforces the nesting limit and refuses repeated attributes. Failures of
 * these checks and of the parser leave through one helper, which throws with a byte offset and a
 * line number. The lookup methods then search the finished tree in document order.
 */
#include "pg/base/xml.hpp"

#include <algorithm>
#include <pugixml.hpp>

namespace pg {
namespace {

[[noreturn]] void fail(std::string_view text, std::size_t offset, const std::string& what) {
    // Keeps the count below inside the text, whatever offset the parser reports.
    offset = std::min(offset, text.size());
    std::size_t line = 1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
    throw ParseError("XML: " + what + " (byte " + std::to_string(offset) + ", line " + std::to_string(line) + ")",
                     offset, line);
}

struct Converter {
    std::string_view text;
    int maxDepth;

    std::size_t offsetOf(const pugi::xml_node& node) const {
        // pugixml gives a negative offset when it has none; the error then points to the start.
        return static_cast<std::size_t>(node.offset_debug() < 0 ? 0 : node.offset_debug());
    }

    XmlElement convert(const pugi::xml_node& node, int depth) const {
        // Checked on entry, before the children are visited, so the recursion is bounded too. The
        // root counts as level 1.
        if (depth > maxDepth)
            fail(text, offsetOf(node), "elements nested deeper than " + std::to_string(maxDepth) + " levels");
        XmlElement out;
        out.name = node.name();
        for (const pugi::xml_attribute& a : node.attributes()) {
            // pugixml accepts repeated attributes, so each name is compared with those already
            // taken.
            for (const auto& [seen, value] : out.attributes)
                if (seen == a.name())
                    fail(text, offsetOf(node), "attribute \"" + seen + "\" given twice in <" + out.name + ">");
            out.attributes.emplace_back(a.name(), a.value());
        }
        for (const pugi::xml_node& c : node.children()) {
            switch (c.type()) {
                case pugi::node_pcdata:
                // Text pieces around child elements run together: "x", a child and "y" give "xy",
                // and the child's position among them is lost.
                case pugi::node_cdata: out.text += c.value(); break;
                case pugi::node_element: out.children.push_back(convert(c, depth + 1)); break;
                default: break;  // comments and processing instructions carry nothing for us
            }
        }
        return out;
    }
};

}  // namespace

// Returns the first match as a pointer into this element's children; it is valid as long as that
// vector is neither changed nor destroyed.
const XmlElement* XmlElement::child(std::string_view wanted) const {
    for (const XmlElement& c : children)
        if (c.name == wanted) return &c;
    return nullptr;
}

std::vector<const XmlElement*> XmlElement::childrenNamed(std::string_view wanted) const {
    std::vector<const XmlElement*> out;
    for (const XmlElement& c : children)
        if (c.name == wanted) out.push_back(&c);
    return out;
}

std::string XmlElement::attr(std::string_view wanted, std::string_view fallback) const {
    for (const auto& [key, value] : attributes)
        if (key == wanted) return value;
    return std::string(fallback);
}

XmlElement parseXml(std::string_view text, const ParseLimits& limits) {
    if (text.size() > limits.maxBytes)
        fail(text, limits.maxBytes,
             std::to_string(text.size()) + " bytes is more than the limit of " + std::to_string(limits.maxBytes));
    pugi::xml_document doc;
    // Parsed as a fragment so that stray top-level text is kept and can be refused below.
    pugi::xml_parse_result result =
        doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_fragment, pugi::encoding_utf8);
    if (!result) fail(text, static_cast<std::size_t>(result.offset), result.description());

    pugi::xml_node root;
    for (const pugi::xml_node& n : doc.children()) {
        // The default parse options drop text made up of white space, so line breaks around the
        // root do not count as text here.
        if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
            fail(text, static_cast<std::size_t>(n.offset_debug()), "text outside the root element");
        if (n.type() != pugi::node_element) continue;
        if (root) fail(text, static_cast<std::size_t>(n.offset_debug()), "a second root element <" + std::string(n.name()) + ">");
        root = n;
    }
    if (!root) fail(text, 0, "no root element");
    return Converter{text, limits.maxDepth}.convert(root, 1);
}

}  // namespace pg
