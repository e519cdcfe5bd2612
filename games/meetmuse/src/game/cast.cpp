/*
 * Draws dates without repeats by shrinking the caller's pool, and turns date numbers into names,
 * names and questions into frame labels, and instance names into question numbers.
 */
#include "game/cast.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace meetmuse {

std::vector<std::string> castNames() { return {kCast.begin(), kCast.end()}; }

std::vector<std::string> drawDates(std::vector<std::string>& pool, const std::function<double()>& random) {
    std::vector<std::string> drawn;
    for (int i = 0; i < kDatesDrawn && !pool.empty(); ++i) {
        double r = random();
        if (!(r >= 0)) r = 0;   // NaN too
        // With nine names, 0.5 gives floor(4.5) = 4, the fifth name; 1.0 would give 9, so the
        // outer min brings it back to 8.
        auto pick = std::min(std::size_t(std::floor(std::min(r, 1.0) * double(pool.size()))), pool.size() - 1);
        drawn.push_back(pool[pick]);
        pool.erase(pool.begin() + std::ptrdiff_t(pick));
    }
    return drawn;
}

std::string nameOfDate(int n) { return n >= 1 && n <= int(kCast.size()) ? std::string(kCast[std::size_t(n - 1)]) : ""; }

std::string answerLabel(std::string_view name, int question) { return std::string(name) + "_" + std::to_string(question); }

int questionNumberFromName(std::string_view instanceName) {
    constexpr std::string_view prefix = "ques";
    if (!instanceName.starts_with(prefix)) return 0;
    std::string_view rest = instanceName.substr(prefix.size());
    auto digit = [&](std::size_t i) { return i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])); };
    if (!digit(0)) return 0;
    int one = rest[0] - '0';
    if (digit(1)) {
        // "ques10_mc" gives 1 * 10 + 0 = 10; "ques07_mc" gives 7, below 10, so the single digit 0
        // is returned.
        int two = one * 10 + (rest[1] - '0');
        if (two >= 10) return two;
    }
    return one;
}

}  // namespace meetmuse
