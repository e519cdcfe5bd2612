/*
 * Parses JSON text into a Value tree and writes such a tree back as text. Parsing first scans the
 * raw text for size, NUL bytes and nesting, then lets nlohmann's SAX parser drive a Builder that
 * assembles the tree; text refused at either step throws ParseError with a byte offset and a line.
 * Writing walks the tree recursively, appending to one string, and throws std::invalid_argument
 * for a value that contains itself.
 */
#include "pg/base/json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

namespace pg {
namespace {

std::size_t lineAt(std::string_view text, std::size_t offset) {
    std::size_t line = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n') ++line;
    return line;
}

[[noreturn]] void fail(std::string_view text, std::size_t offset, const std::string& what) {
    std::size_t line = lineAt(text, offset);
    throw ParseError("JSON: " + what + " (byte " + std::to_string(offset) + ", line " + std::to_string(line) + ")",
                     offset, line);
}

// Checked before the parser sees the text, so "[[[[…" never builds a deep tree. The parser itself
// would end the document at a NUL byte and drop whatever follows.
void checkShape(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\0') fail(text, i, "a NUL byte");
        if (inString) {
            // The byte after a backslash is skipped, so an escaped quote does not end the string.
            // Losing track here would make brackets inside strings count towards the depth.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) fail(text, i, "nested deeper than " + std::to_string(maxDepth) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

// nlohmann's messages start with "[json.exception.…] parse error at line L, column C: " and may
// end with "; last read: '…'", a piece of the text. The text can hold a secret or raw bytes, so
// no part of it is kept.
std::string plainMessage(const nlohmann::detail::exception& ex) {
    // Id 406 is nlohmann's number overflow, as for 1e999, and its message quotes the number
    // itself.
    if (ex.id == 406) return "a number out of range";
    std::string s = ex.what();
    if (s.rfind("[json.exception.", 0) == 0) s.erase(0, s.find("] ") + 2);
    if (s.rfind("parse error", 0) == 0) {
        std::size_t colon = s.find(": ");
        if (colon != std::string::npos) s.erase(0, colon + 2);
    }
    if (std::size_t quote = s.find("; last read:"); quote != std::string::npos) s.erase(quote);
    return s;
}

// Builds the tree from the parser's events. open_ holds the containers not yet closed, innermost
// last; a new value goes into the last one, or becomes the root when the stack is empty.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    explicit Builder(std::string_view text) : text_(text) {}

    Value result() { return std::move(root_); }

    bool null() override { return add(nullptr); }
    bool boolean(bool b) override { return add(b); }
    // Numbers are held as doubles, so integers beyond 2^53 may round: 9007199254740993 becomes
    // 9007199254740992.
    bool number_integer(number_integer_t n) override { return add(static_cast<double>(n)); }
    bool number_unsigned(number_unsigned_t n) override { return add(static_cast<double>(n)); }
    bool number_float(number_float_t d, const string_t&) override { return add(d); }
    bool string(string_t& s) override { return add(std::move(s)); }
    bool binary(binary_t&) override { return false; }  // never produced from JSON text
    bool start_object(std::size_t) override { return open(Value::object()); }
    // One pending key is enough even for nested objects: the value that follows uses it before
    // another key can arrive, and a container is attached when it opens, not when it closes.
    bool key(string_t& k) override {
        key_ = std::move(k);
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value::array()); }
    bool end_array() override { return close(); }
    // The parser's position counts the bytes read, so the offending byte's offset is one less.
    // fail() throws, which is why nothing is returned here.
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) override {
        fail(text_, position > 0 ? position - 1 : 0, plainMessage(ex));
    }

private:
    bool add(Value v) {
        if (open_.empty())
            root_ = std::move(v);
        else if (open_.back().isArray())
            open_.back().push(std::move(v));
        else
            open_.back().set(key_, std::move(v));
        return true;
    }
    bool open(Value container) {
        // Attached to its parent while still empty, so the copy there and the one on the stack
        // must share one container for later children to show in the tree.
        add(container);
        open_.push_back(std::move(container));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    Value root_;
    std::vector<Value> open_;
    std::string key_;
};

void writeText(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            switch (c) {
                case '"': out += "\\\""; break;
                case '\\': out += "\\\\"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                default:
                    if (c < 0x20) {
                        out += "\\u00";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
            continue;
        }
        // A well-formed UTF-8 sequence goes out as it is; anything else becomes U+FFFD, so the
        // file always reads back.
        std::size_t len = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 0;
        char32_t cp = len == 4 ? c & 0x07u : len == 3 ? c & 0x0Fu : c & 0x1Fu;
        bool ok = len > 0 && i + len <= s.size();
        for (std::size_t k = 1; ok && k < len; ++k) {
            auto cc = static_cast<unsigned char>(s[i + k]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // The smallest code point for each length, which rejects overlong forms: the bytes C0 AF
        // decode to 0x2F, below 0x80. Surrogates are refused as well.
        static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (ok) {
            out.append(s.substr(i, len));
            i += len;
        } else {
            // Moves on by one byte only, so a good character right after a broken sequence
            // survives: E2 82 41 gives two replacements and then A.
            out += "\\ufffd";
            ++i;
        }
    }
    out += '"';
}

void write(const Value& v, std::vector<const void*>& open, std::string& out) {
    switch (v.type()) {
        case Value::Type::Undefined:
        case Value::Type::Null: out += "null"; return;
        case Value::Type::Bool: out += v.truthy() ? "true" : "false"; return;
        case Value::Type::Number: {
            double d = v.toNumber();
            out += std::isfinite(d) ? formatNumber(d) : "null";
            return;
        }
        case Value::Type::Text: {
            const std::string s = v.toText();
            writeText(s, out);
            return;
        }
        case Value::Type::Array:
        case Value::Type::Object: break;
    }
    // open holds just the containers on the path down to v, each popped on the way out. One
    // container reached twice side by side is therefore written twice, and only a cycle throws.
    for (const void* id : open)
        if (id == v.refId()) throw std::invalid_argument("toJson: a value contains itself");
    open.push_back(v.refId());
    if (v.isArray()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i > 0) out += ',';
            write(v.at(i), open, out);
        }
        out += ']';
    } else {
        out += '{';
        bool first = true;
        for (const std::string& key : v.keys()) {
            Value item = v.get(key);
            // An undefined member is left out, key and all, while an undefined array element
            // becomes null and so keeps the later indexes in place.
            if (item.isUndefined()) continue;
            if (!first) out += ',';
            first = false;
            writeText(key, out);
            out += ':';
            write(item, open, out);
        }
        out += '}';
    }
    open.pop_back();
}

}  // namespace

void checkJsonText(std::string_view text, const ParseLimits& limits) {
    if (text.size() > limits.maxBytes)
        throw ParseError("JSON: " + std::to_string(text.size()) + " bytes is more than the limit of " +
                             std::to_string(limits.maxBytes),
                         limits.maxBytes, lineAt(text, limits.maxBytes));
    checkShape(text, limits.maxDepth);
}

Value parseJson(std::string_view text, const ParseLimits& limits) {
    checkJsonText(text, limits);
    Builder builder(text);
    nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
    return builder.result();
}

// Only ParseError turns into nullopt; other exceptions pass through. error may be null and is
// written on failure alone.
std::optional<Value> tryParseJson(std::string_view text, std::string* error, const ParseLimits& limits) {
    try {
        return parseJson(text, limits);
    } catch (const ParseError& ex) {
        if (error) *error = ex.what();
        return std::nullopt;
    }
}

std::string toJson(const Value& v) {
    std::string out;
    std::vector<const void*> open;
    write(v, open, out);
    return out;
}

}  // namespace pg
