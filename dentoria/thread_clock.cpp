// Real time and real threads for the scene.
#include "thread_clock.h"

#include <chrono>

namespace dentoria {

ThreadClock::~ThreadClock()
{
    if (thread_.joinable())
        thread_.join();
}

void ThreadClock::sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

void ThreadClock::startThread(std::function<void()> work)
{
    joinThread();
    thread_ = std::thread(std::move(work));
}

void ThreadClock::joinThread()
{
    if (thread_.joinable())
        thread_.join();
}

} // namespace dentoria
