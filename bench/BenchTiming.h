#pragma once

// Timing helpers every benchmark shares.

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

// The best of several rounds of `reps` calls f(i), ms a call: the machine's other work only ever
// adds time.
template <typename F>
double BestMs(int rounds, int reps, F&& f) {
    double best = 1e9;
    for (int r = 0; r < rounds; ++r) {
        const auto t0 = Clock::now();
        for (int i = 0; i < reps; ++i) f(i);
        best = std::min(best, std::chrono::duration<double, std::milli>(Clock::now() - t0).count() / reps);
    }
    return best;
}

// The best of several rounds of one call f(), ms.
template <typename F>
double BestMs(int rounds, F&& f) {
    return BestMs(rounds, 1, [&](int) { f(); });
}

inline double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace bench
