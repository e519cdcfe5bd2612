#pragma once
#include <cstdint>

namespace smoochquest {

class ArrayUtils {
public:
    // A whole number from min to max - 1, each equally likely, from the current domain's source.
    static std::int32_t randomIntInRange(std::int32_t min, std::int32_t max);
};

}  // namespace smoochquest
