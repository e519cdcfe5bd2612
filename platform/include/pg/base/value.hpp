#pragma once
// A dynamic value, as loose as a script language's: undefined, null, bool, number, text, array and
// object. Arrays and objects are shared by reference: copying a Value that holds one copies the
// reference, so a profile array and a save-store entry can be the same array. Containers that hold
// themselves are allowed; they are never freed (as with any reference count), and text conversion
// and deep copies handle the cycle.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace pg {

class Value {
public:
    enum class Type { Undefined, Null, Bool, Number, Text, Array, Object };

    Value();                   // undefined
    Value(std::nullptr_t);     // null
    Value(bool b);
    Value(int n);
    Value(long n);
    Value(long long n);
    Value(unsigned n);
    Value(unsigned long n);
    Value(unsigned long long n);
    Value(double d);
    Value(const char* s);      // a null pointer gives null
    Value(std::string s);
    Value(std::string_view s);

    static Value array(std::initializer_list<Value> items = {});
    static Value object();

    Type type() const;
    bool isUndefined() const { return type() == Type::Undefined; }
    bool isNull() const { return type() == Type::Null; }
    bool isNullish() const { return isUndefined() || isNull(); }
    bool isBool() const { return type() == Type::Bool; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // undefined/null → false; number: not 0 and not NaN; text: non-empty; array/object → true.
    bool truthy() const;
    bool asBool() const { return truthy(); }
    // undefined → NaN; null → 0; bool → 0/1; text: trimmed decimal, "0x1F", "Infinity",
    // "-Infinity"; blank text → 0; anything else → NaN.
    double toNumber() const;
    // toNumber() wrapped modulo 2^32 into the signed range; NaN and ±inf → 0.
    std::int32_t toInt32() const;
    // "undefined", "null", "true"/"false", numbers by formatNumber, arrays as their elements'
    // text joined by "," (nullish elements and cycles as ""), objects "[object Object]".
    std::string toText() const;

    // Arrays; on other types these read as empty and ignore writes.
    std::size_t size() const;
    Value at(std::size_t i) const;             // undefined past the end
    void setAt(std::size_t i, Value v);        // grows the array with undefined as needed
    void push(Value v);

    // Objects (keys keep insertion order); on other types these read as empty and ignore writes.
    Value get(std::string_view key) const;     // undefined when absent
    void set(std::string_view key, Value v);   // a new key goes last; an existing one keeps its place
    bool has(std::string_view key) const;
    void erase(std::string_view key);
    std::vector<std::string> keys() const;

    bool sameRef(const Value& o) const;        // the same array/object instance
    const void* refId() const;                 // that instance's identity; nullptr for other types
    Value deepCopy() const;                    // new containers all the way down, sharing kept

    // Strict equality: same type and value; NaN != NaN; arrays and objects by reference.
    friend bool operator==(const Value& a, const Value& b);

private:
    struct Undefined {};
    struct ArrayData;
    struct ObjectData;
    using Storage = std::variant<Undefined, std::nullptr_t, bool, double, std::string,
                                 std::shared_ptr<ArrayData>, std::shared_ptr<ObjectData>>;

    ArrayData* arrayData() const;
    ObjectData* objectData() const;

    Storage v_;
};

// Number to text in the shortest form that reads back to the same double:
// 7.5 → "7.5", 1500 → "1500", -0 → "0", 1e21 → "1e+21", 1e-7 → "1e-7", NaN → "NaN", inf → "Infinity".
std::string formatNumber(double d);

}  // namespace pg
