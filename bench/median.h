// Timing helper for the benchmarks: the median of repeated runs, in microseconds.
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

namespace bench {

// The part of a run the work timed itself, for work that must prepare before what is measured.
inline double lastSpan = 0;

inline double median(std::vector<double> times)
{
    if (times.empty())
        return 0;
    const auto middle = times.begin() + std::ptrdiff_t(times.size() / 2);
    std::nth_element(times.begin(), middle, times.end());
    return *middle;
}

// How long one run of the work takes, in microseconds.
template <typename Work>
double microseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// With `selfTimed`, each run's time is what the work put in lastSpan.
template <typename Work>
double medianMicroseconds(int runs, Work work, bool selfTimed = false)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double whole = microseconds(work);
        times.push_back(selfTimed ? lastSpan : whole);
    }
    return median(std::move(times));
}

} // namespace bench
