#pragma once
// Address helpers shared by the HTTP client and the link opener. Strings are treated as bytes, so
// UTF-8 text is encoded byte by byte.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pg::url {

// Keeps A-Z a-z 0-9 - . _ ~ and writes every other byte as %XX (upper-case hex).
std::string percentEncode(std::string_view s);

// application/x-www-form-urlencoded: "key=value" pairs joined by '&' in the given order; a space
// becomes '+', every other byte is percent-encoded as above.
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

// The lower-cased scheme before the first ':', or "" when there is none or it is not a valid
// scheme (a letter followed by letters, digits, '+', '-' or '.').
std::string scheme(std::string_view address);

// True for an http or https address with a non-empty host ("http://host..."). An address holding
// spaces or control characters is malformed and never counts.
bool isHttp(std::string_view address);

}  // namespace pg::url
