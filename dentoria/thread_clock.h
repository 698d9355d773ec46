// Real time and real threads for the scene.
#pragma once

#include "desktop.h"

#include <thread>

namespace dentoria {

class ThreadClock : public SceneClock {
public:
    ~ThreadClock() override;
    void sleepMs(int ms) override;
    void startThread(std::function<void()> work) override;
    void joinThread() override;

private:
    std::thread thread_;
};

} // namespace dentoria
