#pragma once
// The countdown's text: minutes, ":" and two-digit seconds ("1:30", "0:05").
#include <string>

namespace cupidcam {

int getMinutes(int secs);
std::string getSeconds(int mins, int secs);
std::string clockText(int secs);

}  // namespace cupidcam
