/*
 * Whole minutes come from integer division and the seconds are what remains, zero-padded below 10,
 * so 65 gives 1 and "05".
 */
#include "level/clock_text.hpp"

namespace cupidcam {

int getMinutes(int secs) { return secs / 60; }

std::string getSeconds(int mins, int secs) {
    int s = secs - mins * 60;
    return (s < 10 ? "0" : "") + std::to_string(s);
}

std::string clockText(int secs) {
    int mins = getMinutes(secs);
    return std::to_string(mins) + ":" + getSeconds(mins, secs);
}

}  // namespace cupidcam
