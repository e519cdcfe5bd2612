// Any bytes as JSON: refused with a ParseError, or parsed into a value that writes back to text
// which parses again to the same text.
#include "fuzz_support.hpp"
#include "pg/base/json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto parsed = pg::tryParseJson(pgfuzz::text(data, size));
    if (!parsed) return 0;
    const std::string once = pg::toJson(*parsed);
    auto again = pg::tryParseJson(once);
    if (!again || pg::toJson(*again) != once) __builtin_trap();
    return 0;
}
