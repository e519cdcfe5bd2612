// Any bytes as XML: refused with a ParseError, or a tree whose every element can be walked.
#include "fuzz_support.hpp"
#include "pg/base/xml.hpp"

namespace {
std::size_t walk(const pg::XmlElement& e) {
    std::size_t n = 1 + e.attributes.size() + e.text.size();
    for (const auto& [name, value] : e.attributes) n += e.attr(name).size();
    for (const auto& c : e.children) n += walk(c) + (e.child(c.name) ? 1 : 0);
    return n;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        pg::XmlElement root = pg::parseXml(pgfuzz::text(data, size));
        if (root.name.empty()) __builtin_trap();
        walk(root);
    } catch (const pg::ParseError&) {
    }
    return 0;
}
