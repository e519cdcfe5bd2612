#pragma once
// Side-by-side timing: each round runs every contender once, one after the other, and a
// contender's figure is the median of its rounds, so a change in the machine's load touches all
// of them alike. Times are the calling thread's CPU time.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include <time.h>

namespace pgbench {

inline std::int64_t threadCpuNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

inline double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// The median CPU time of each contender over the rounds, in nanoseconds per call.
inline std::vector<double> interleaved(int rounds, const std::vector<std::function<void()>>& contenders) {
    std::vector<std::vector<double>> times(contenders.size());
    for (int r = 0; r < rounds; ++r)
        for (std::size_t i = 0; i < contenders.size(); ++i) {
            const std::int64_t t0 = threadCpuNs();
            contenders[i]();
            times[i].push_back(double(threadCpuNs() - t0));
        }
    std::vector<double> out;
    for (auto& t : times) out.push_back(median(t));
    return out;
}

}  // namespace pgbench
