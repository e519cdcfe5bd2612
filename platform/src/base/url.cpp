/*
 * Encodes text for addresses and form bodies, and judges whether an address is an http or https
 * one with a host. Both encoders run through one byte-wise routine and differ in how a space is
 * written. The address check builds on the scheme parser, which returns empty text when the scheme
 * is malformed.
 */
#include "pg/base/url.hpp"

namespace pg::url {
namespace {

// Locale-independent on purpose: encoding must not change with the user's locale.
bool asciiAlpha(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool asciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

bool unreserved(unsigned char c) {
    return asciiAlpha(c) || asciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~';
}

void appendEncoded(std::string& out, std::string_view s, bool spaceAsPlus) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (unsigned char c : s) {
        if (unreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ' && spaceAsPlus) {
            out += '+';
        } else {
            // Works on bytes, so the UTF-8 pair C3 A9 becomes %C3%A9. A plus sign also lands here,
            // as %2B, which keeps it apart from a space written as +.
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
}

}  // namespace

std::string percentEncode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    appendEncoded(out, s, false);
    return out;
}

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even an empty key and value leave "=" behind, so this is true for the first field alone.
        if (!out.empty()) out += '&';
        appendEncoded(out, key, true);
        out += '=';
        appendEncoded(out, value, true);
    }
    return out;
}

std::string scheme(std::string_view address) {
    const auto colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string out;
    for (std::size_t i = 0; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        const bool ok = asciiAlpha(c) || (i > 0 && (asciiDigit(c) || c == '+' || c == '-' || c == '.'));
        if (!ok) return {};
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return out;
}

bool isHttp(std::string_view address) {
    for (unsigned char c : address)
        if (c <= 0x20 || c == 0x7F) return false;
    const std::string s = scheme(address);
    if (s != "http" && s != "https") return false;
    // The scheme keeps one character per input character, so its size is the colon's position.
    std::string_view rest = address.substr(s.size() + 1);
    if (!rest.starts_with("//")) return false;
    rest.remove_prefix(2);
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    // The host starts after the last @, past any user name and password.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
    if (authority.starts_with('[')) {
        const auto close = authority.find(']');
        return close != std::string_view::npos && close > 1;
    }
    // An authority of ":80" leaves an empty host and is refused.
    return !authority.substr(0, authority.find(':')).empty();
}

}  // namespace pg::url
