// Virtual milliseconds for the scene's threads: real threads, but time moves on only when every
// thread the clock knows is asleep (or waiting for another), straight to the next wake-up. A 48 s
// scene then takes milliseconds, and every run sees the same order of events.
#pragma once

#include "dentoria/desktop.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <set>
#include <thread>

namespace dentoria::testing {

class VirtualClock : public SceneClock {
public:
    // The calling thread (the director) counts as running.
    VirtualClock() = default;
    ~VirtualClock() override { joinThread(); }

    std::uint64_t now() const
    {
        std::lock_guard lock(mutex_);
        return now_;
    }

    void sleepMs(int ms) override
    {
        std::unique_lock lock(mutex_);
        const std::uint64_t wake = now_ + std::uint64_t(ms);
        wakes_.insert(wake);
        --running_;
        advanceIfIdle();
        woken_.wait(lock, [&] { return now_ >= wake; });
    }

    void startThread(std::function<void()> work) override
    {
        joinThread();
        {
            std::lock_guard lock(mutex_);
            ++running_;
            finished_ = false;
        }
        thread_ = std::thread([this, work = std::move(work)] {
            work();
            std::lock_guard lock(mutex_);
            finished_ = true;
            // A waiting joiner takes this thread's place among the running ones.
            if (joining_)
                joining_ = false;
            else {
                --running_;
                advanceIfIdle();
            }
            woken_.notify_all();
        });
    }

    void joinThread() override
    {
        if (!thread_.joinable())
            return;
        {
            std::unique_lock lock(mutex_);
            if (!finished_) {
                joining_ = true;
                --running_;
                advanceIfIdle();
                woken_.wait(lock, [&] { return finished_; });
            }
        }
        thread_.join();
    }

private:
    void advanceIfIdle()
    {
        if (running_ > 0 || wakes_.empty())
            return;
        now_ = *wakes_.begin();
        while (!wakes_.empty() && *wakes_.begin() <= now_) {
            wakes_.erase(wakes_.begin());
            ++running_;
        }
        woken_.notify_all();
    }

    mutable std::mutex mutex_;
    std::condition_variable woken_;
    std::uint64_t now_ = 0;
    int running_ = 1;
    std::multiset<std::uint64_t> wakes_;
    std::thread thread_;
    bool finished_ = true;
    bool joining_ = false;
};

} // namespace dentoria::testing
