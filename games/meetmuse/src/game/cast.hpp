#pragma once
// The fixed cast of nine dates and the ten questions: date numbers, the draw of three dates,
// and the frame labels and instance names that carry numbers.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace meetmuse {

// Position in this list, from 1, is the date number every date-by-frame clip uses.
inline constexpr std::array<std::string_view, 9> kCast = {"Max", "Dave", "Eduardo", "Blaze", "Sawyer",
                                                         "Donald", "Bob", "Barry", "Norman"};
inline constexpr int kTotalQuestions = 10;
inline constexpr int kQuestionsToAsk = 5;
inline constexpr int kDatesDrawn = 3;

std::vector<std::string> castNames();

// Takes three names out of `pool` (fewer when it holds fewer); the first drawn is date place 1.
// `random` gives values in [0, 1); a value outside it is clamped, so the index never leaves the
// names still in the pool.
std::vector<std::string> drawDates(std::vector<std::string>& pool, const std::function<double()>& random);

// The name of date number n (1..9); "" outside the cast.
std::string nameOfDate(int n);

// The answer of a date to a question: the frame label "<name>_<question>".
std::string answerLabel(std::string_view name, int question);

// The question number in an entry's instance name "ques<n>_mc": two digits when they read 10 or
// more, else one; 0 when the name does not carry one.
int questionNumberFromName(std::string_view instanceName);

}  // namespace meetmuse
