/*
 * Formats a countdown, treating negative seconds as 0: 69 splits into 1 and 9 and gives "1:09".
 */
#include "top/countdown_text.hpp"

#include <algorithm>

namespace roguebeau {

std::string countdownText(int seconds) {
    seconds = std::max(0, seconds);
    const int minutes = seconds / 60;
    const int rest = seconds - 60 * minutes;
    return std::to_string(minutes) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

}  // namespace roguebeau
