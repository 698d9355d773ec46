// Timing helper for the benchmarks: the median of repeated runs, in microseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The part of a run the work timed itself, for work that must prepare before what is measured.
inline double lastSpan = 0;

// With `selfTimed`, each run's time is what the work put in lastSpan.
template <typename Work>
double medianMicroseconds(int runs, Work work, bool selfTimed = false)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double whole = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        times.push_back(selfTimed ? lastSpan : whole);
    }
    std::nth_element(times.begin(), times.begin() + runs / 2, times.end());
    return times[std::size_t(runs / 2)];
}

} // namespace bench
