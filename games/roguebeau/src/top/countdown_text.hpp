#pragma once
// The countdown's display: minutes, ":", seconds with a leading zero below 10 ("1:30", "0:09").
#include <string>

namespace roguebeau {

std::string countdownText(int seconds);

}  // namespace roguebeau
