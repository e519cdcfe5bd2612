/*
 * Implements a dynamically typed value with the conversions of a script language: undefined, null,
 * booleans, numbers, text, arrays and objects. Scalars and text are held in the value itself,
 * while arrays and objects sit behind shared pointers, so copying a value shares its contents and
 * a change through one copy shows in the others. A deep copy breaks that sharing. Accessors used
 * on the wrong type do nothing or return undefined instead of failing. Text and number conversions
 * meet in two helpers, one that reads numbers strictly and one that prints the shortest digits
 * that read back the same.
 */
#include "pg/base/value.hpp"

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace pg {

struct Value::ArrayData {
    std::vector<Value> items;
};

// The index maps a key to its position in entries. The two must change together: each entry has
// one index item, and its position must be right.
struct Value::ObjectData {
    std::vector<std::pair<std::string, Value>> entries;  // insertion order
    std::map<std::string, std::size_t, std::less<>> index;
};

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isHexDigit(char c) { return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Digits [. digits] [e [sign] digits], with at least one mantissa digit; no sign in front.
bool isUnsignedDecimal(std::string_view s) {
    std::size_t i = 0, mantissaDigits = 0;
    while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) ++i, ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && isDigit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

// from_chars leaves the value unset when it is out of range: tell overflow from underflow by the
// decimal magnitude of the leading significant digit.
double outOfRange(std::string_view s) {
    long magnitude = 0;
    std::size_t i = 0;
    std::size_t intDigits = 0;
    while (i < s.size() && s[i] == '0') ++i;
    while (i < s.size() && isDigit(s[i])) ++i, ++intDigits;
    if (intDigits > 0) {
        // The leading digit of a number with three integer digits stands for hundreds, so the
        // magnitude is 2.
        magnitude = static_cast<long>(intDigits) - 1;
    } else if (i < s.size() && s[i] == '.') {
        ++i;
        long zeros = 0;
        while (i < s.size() && s[i] == '0') ++i, ++zeros;
        // For "0.001" two zeros follow the point, which gives -3.
        magnitude = -(zeros + 1);
    }
    std::size_t e = s.find_first_of("eE");
    if (e != std::string_view::npos) {
        std::string_view ex = s.substr(e + 1);
        bool negative = !ex.empty() && ex.front() == '-';
        if (!ex.empty() && (ex.front() == '+' || ex.front() == '-')) ex.remove_prefix(1);
        long exponent = 0;
        // The cap keeps a very long exponent from overflowing; a million is already far outside
        // the range of a double.
        for (char c : ex) exponent = std::min(exponent * 10 + (c - '0'), 1000000L);
        magnitude += negative ? -exponent : exponent;
    }
    // "1e400" has magnitude 0 + 400 and becomes infinity; "1e-400" has -400 and becomes zero.
    return magnitude > 0 ? kInf : 0.0;
}

// Reads the whole text or gives NaN; trailing characters are not ignored. Blank text is 0.
// Hexadecimal takes no sign, so "-0x10" is NaN, and so is a bare "0x", which falls through to the
// decimal check.
double textToNumber(std::string_view text) {
    std::string_view s = trim(text);
    if (s.empty()) return 0;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        std::string_view hex = s.substr(2);
        for (char c : hex)
            if (!isHexDigit(c)) return kNaN;
        double d = 0;
        // The hex format of from_chars does not accept a 0x prefix, hence the cut above.
        auto r = std::from_chars(hex.data(), hex.data() + hex.size(), d, std::chars_format::hex);
        return r.ec == std::errc::result_out_of_range ? kInf : d;
    }
    double sign = 1;
    if (s.front() == '+' || s.front() == '-') {
        sign = s.front() == '-' ? -1 : 1;
        s.remove_prefix(1);
    }
    if (s == "Infinity") return sign * kInf;
    // Checked first because from_chars would also accept "inf" and "nan", and would stop quietly
    // at the first character it cannot use, reading "12px" as 12.
    if (!isUnsignedDecimal(s)) return kNaN;
    double d = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) d = outOfRange(s);
    return sign * d;
}

// Appends the items with commas between them; nested arrays flatten into the same text and nullish
// items leave an empty place, so [1, [2, null]] gives "1,2,". The list open holds the arrays being
// joined right now, from the outermost inwards.
void joinText(const Value& array, std::vector<const void*>& open, std::string& out) {
    // An array found inside itself adds nothing, which ends the recursion.
    for (const void* id : open)
        if (id == array.refId()) return;
    open.push_back(array.refId());
    for (std::size_t i = 0; i < array.size(); ++i) {
        if (i > 0) out += ',';
        Value item = array.at(i);
        if (item.isArray())
            joinText(item, open, out);
        else if (!item.isNullish())
            out += item.toText();
    }
    // Taken off again so that an array placed twice side by side is written both times.
    open.pop_back();
}

Value copyDeep(const Value& v, std::map<const void*, Value>& done) {
    if (!v.isArray() && !v.isObject()) return v;
    if (auto it = done.find(v.refId()); it != done.end()) return it->second;
    Value copy = v.isArray() ? Value::array() : Value::object();
    // Recorded before the contents are copied. A cycle then finds the unfinished copy instead of
    // recursing without end, and two references to one array still share one array afterwards. The
    // map's value and the local one point to the same storage, so items added later show in both.
    done.emplace(v.refId(), copy);
    if (v.isArray()) {
        for (std::size_t i = 0; i < v.size(); ++i) copy.push(copyDeep(v.at(i), done));
    } else {
        for (const std::string& key : v.keys()) copy.set(key, copyDeep(v.get(key), done));
    }
    return copy;
}

}  // namespace

Value::Value() : v_(Undefined{}) {}
Value::Value(std::nullptr_t) : v_(nullptr) {}
Value::Value(bool b) : v_(b) {}
// Integers of each width become doubles, so values beyond 2^53 may be rounded.
Value::Value(int n) : v_(static_cast<double>(n)) {}
Value::Value(long n) : v_(static_cast<double>(n)) {}
Value::Value(long long n) : v_(static_cast<double>(n)) {}
Value::Value(unsigned n) : v_(static_cast<double>(n)) {}
Value::Value(unsigned long n) : v_(static_cast<double>(n)) {}
Value::Value(unsigned long long n) : v_(static_cast<double>(n)) {}
Value::Value(double d) : v_(d) {}
Value::Value(const char* s) {
    // A null pointer becomes the null value, since building a std::string from it is undefined.
    if (s)
        v_ = std::string(s);
    else
        v_ = nullptr;
}
Value::Value(std::string s) : v_(std::move(s)) {}
Value::Value(std::string_view s) : v_(std::string(s)) {}

Value Value::array(std::initializer_list<Value> items) {
    Value v;
    v.v_ = std::make_shared<ArrayData>(ArrayData{std::vector<Value>(items)});
    return v;
}

Value Value::object() {
    Value v;
    v.v_ = std::make_shared<ObjectData>();
    return v;
}

// Relies on the variant listing its alternatives in the same order as the enumerators of Type;
// changing one order means changing the other.
Value::Type Value::type() const { return static_cast<Type>(v_.index()); }

Value::ArrayData* Value::arrayData() const {
    auto p = std::get_if<std::shared_ptr<ArrayData>>(&v_);
    return p ? p->get() : nullptr;
}

Value::ObjectData* Value::objectData() const {
    auto p = std::get_if<std::shared_ptr<ObjectData>>(&v_);
    return p ? p->get() : nullptr;
}

// Zero, NaN and empty text are false. Text such as "0" is true, and so are empty arrays and
// objects.
bool Value::truthy() const {
    switch (type()) {
        case Type::Undefined:
        case Type::Null: return false;
        case Type::Bool: return std::get<bool>(v_);
        case Type::Number: {
            double d = std::get<double>(v_);
            return d != 0 && !std::isnan(d);
        }
        case Type::Text: return !std::get<std::string>(v_).empty();
        case Type::Array:
        case Type::Object: return true;
    }
    return false;
}

double Value::toNumber() const {
    switch (type()) {
        case Type::Null: return 0;
        case Type::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Type::Number: return std::get<double>(v_);
        case Type::Text: return textToNumber(std::get<std::string>(v_));
        case Type::Undefined:
        case Type::Array:
        // Arrays are not converted through their text, so even an empty one or [5] gives NaN.
        case Type::Object: return kNaN;
    }
    return kNaN;
}

std::int32_t Value::toInt32() const {
    double d = toNumber();
    // Infinity and NaN must leave here: fmod has no finite result for them, and converting NaN to
    // an integer is undefined.
    if (!std::isfinite(d)) return 0;
    constexpr double kTwo32 = 4294967296.0;
    double m = std::fmod(std::trunc(d), kTwo32);
    // Wraps modulo 2^32 into the unsigned range before the sign bit is read: -1 becomes 4294967295
    // and returns as -1, while 3000000000 returns as -1294967296.
    if (m < 0) m += kTwo32;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

std::string Value::toText() const {
    switch (type()) {
        case Type::Undefined: return "undefined";
        case Type::Null: return "null";
        case Type::Bool: return std::get<bool>(v_) ? "true" : "false";
        case Type::Number: return formatNumber(std::get<double>(v_));
        case Type::Text: return std::get<std::string>(v_);
        case Type::Array: {
            std::vector<const void*> open;
            std::string out;
            joinText(*this, open, out);
            return out;
        }
        case Type::Object: return "[object Object]";
    }
    return {};
}

std::size_t Value::size() const {
    ArrayData* a = arrayData();
    return a ? a->items.size() : 0;
}

Value Value::at(std::size_t i) const {
    ArrayData* a = arrayData();
    return a && i < a->items.size() ? a->items[i] : Value();
}

void Value::setAt(std::size_t i, Value v) {
    ArrayData* a = arrayData();
    if (!a) return;
    // Writing past the end fills the gap with undefined: setAt(3, x) on a one-item array leaves
    // items 1 and 2 undefined and the size at 4.
    if (i >= a->items.size()) a->items.resize(i + 1);
    a->items[i] = std::move(v);
}

void Value::push(Value v) {
    if (ArrayData* a = arrayData()) a->items.push_back(std::move(v));
}

// A missing key and a key that holds undefined look the same here; has() tells them apart.
Value Value::get(std::string_view key) const {
    ObjectData* o = objectData();
    if (!o) return {};
    auto it = o->index.find(key);
    return it == o->index.end() ? Value() : o->entries[it->second].second;
}

void Value::set(std::string_view key, Value v) {
    ObjectData* o = objectData();
    if (!o) return;
    if (auto it = o->index.find(key); it != o->index.end()) {
        // An existing key keeps its place in the insertion order.
        o->entries[it->second].second = std::move(v);
        return;
    }
    // Must come before the append, while the size still equals the new entry's position.
    o->index.emplace(std::string(key), o->entries.size());
    o->entries.emplace_back(std::string(key), std::move(v));
}

bool Value::has(std::string_view key) const {
    ObjectData* o = objectData();
    return o && o->index.find(key) != o->index.end();
}

void Value::erase(std::string_view key) {
    ObjectData* o = objectData();
    if (!o) return;
    auto it = o->index.find(key);
    if (it == o->index.end()) return;
    std::size_t gone = it->second;
    o->index.erase(it);
    o->entries.erase(o->entries.begin() + static_cast<std::ptrdiff_t>(gone));
    // Entries behind the erased one moved down by one, so their positions follow. Erasing b from
    // a, b, c changes c from 2 to 1. This makes erasing linear in the number of keys.
    for (auto& [name, pos] : o->index)
        if (pos > gone) --pos;
}

// Returns copies of the names, so a caller may set or erase keys while walking the list.
std::vector<std::string> Value::keys() const {
    std::vector<std::string> out;
    if (ObjectData* o = objectData()) {
        out.reserve(o->entries.size());
        for (const auto& entry : o->entries) out.push_back(entry.first);
    }
    return out;
}

// The storage address serves as identity: equal for values that share contents, null for scalars
// and text.
const void* Value::refId() const {
    if (ArrayData* a = arrayData()) return a;
    return objectData();
}

bool Value::sameRef(const Value& o) const { return refId() != nullptr && refId() == o.refId(); }

Value Value::deepCopy() const {
    std::map<const void*, Value> done;
    return copyDeep(*this, done);
}

// Compares without conversion, so the number 1 and the text "1" differ. NaN is unequal to itself,
// and arrays or objects are equal when they share storage, not when their contents match.
bool operator==(const Value& a, const Value& b) {
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Undefined:
        case Value::Type::Null: return true;
        case Value::Type::Bool: return std::get<bool>(a.v_) == std::get<bool>(b.v_);
        case Value::Type::Number: return std::get<double>(a.v_) == std::get<double>(b.v_);
        case Value::Type::Text: return std::get<std::string>(a.v_) == std::get<std::string>(b.v_);
        case Value::Type::Array:
        case Value::Type::Object: return a.sameRef(b);
    }
    return false;
}

std::string formatNumber(double d) {
    if (std::isnan(d)) return "NaN";
    // Also catches negative zero, which is written without its sign.
    if (d == 0) return "0";
    if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";

    // Shortest round-trip digits in the form "d[.ddd]e±x", then laid out the script way.
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(d), std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    std::size_t e = sci.find('e');
    std::string digits(1, sci[0]);
    // Drops the point to leave bare digits: "1.2345e+02" becomes "12345". A single digit has no
    // point, and then e is at 1.
    if (e > 1) digits.append(sci.substr(2, e - 2));
    int exponent = 0;
    // Skips the sign as well, because from_chars does not accept a plus.
    std::string_view ex = sci.substr(e + 2);
    std::from_chars(ex.data(), ex.data() + ex.size(), exponent);
    if (sci[e + 1] == '-') exponent = -exponent;

    const int k = static_cast<int>(digits.size());
    const int n = exponent + 1;  // the decimal point sits after n digits
    std::string out = d < 0 ? "-" : "";
    if (k <= n && n <= 21) {
        // A whole number of up to 21 digits is padded with zeros: 100 has digits "1" and n = 3, so
        // two are added.
        out += digits;
        out.append(static_cast<std::size_t>(n - k), '0');
    } else if (0 < n && n <= 21) {
        // The point falls inside the digits: "12345" with n = 3 gives 123.45.
        out += digits.substr(0, static_cast<std::size_t>(n));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(n));
    } else if (-6 < n && n <= 0) {
        // Small fractions down to 1e-6 are written out: 0.00123 has digits "123" and n = -2, so
        // two zeros follow the point.
        out += "0.";
        out.append(static_cast<std::size_t>(-n), '0');
        out += digits;
    } else {
        // Everything else takes an exponent: 1e21 has n = 22 and gives "1e+21", and 1e-7 gives
        // "1e-7".
        out += digits[0];
        if (k > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += n - 1 >= 0 ? '+' : '-';
        out += std::to_string(std::abs(n - 1));
    }
    return out;
}

}  // namespace pg
