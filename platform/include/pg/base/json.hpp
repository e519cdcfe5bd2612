#pragma once
// JSON text to and from Value.
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "pg/base/value.hpp"

namespace pg {

// Bounds on untrusted input. Depth counts nested arrays/objects (objects in XML: elements).
struct ParseLimits {
    std::size_t maxBytes = 1 << 20;
    int maxDepth = 64;
};

// Says what went wrong and where; offset is the byte (0-based), line counts from 1.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
    ParseError(const std::string& what, std::size_t offset, std::size_t line)
        : std::runtime_error(what), offset(offset), line(line) {}
    std::size_t offset = 0;
    std::size_t line = 0;
};

// Any JSON value at the top. Too large, too deep, trailing text (a NUL byte included), bad UTF-8
// → ParseError. No message quotes the text, which may hold a secret.
Value parseJson(std::string_view text, const ParseLimits& limits = {});
std::optional<Value> tryParseJson(std::string_view text, std::string* error = nullptr,
                                  const ParseLimits& limits = {});
// The checks parseJson makes before parsing (size, depth, NUL bytes), for readers that build
// their own tree from the text.
void checkJsonText(std::string_view text, const ParseLimits& limits);

// Compact. Undefined is skipped inside objects and written as null inside arrays (and at the top);
// NaN and ±inf as null; numbers as formatNumber writes them; invalid UTF-8 as U+FFFD.
// A container that holds itself throws std::invalid_argument.
std::string toJson(const Value& v);

}  // namespace pg
