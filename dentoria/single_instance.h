// One copy of the toy at a time: an exclusive lock on a file that the system drops when the
// process ends, however it ends.
#pragma once

#include <string>

namespace dentoria {

inline constexpr const char* lockName = "Tolvane's Dentoria";

class SingleInstanceLock {
public:
    // Tries to take the lock on `folder`/lockName.lock at once, without waiting.
    explicit SingleInstanceLock(const std::string& folder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when another process (or another lock object) holds it. A lock file that cannot be
    // made at all says nothing about other copies: the toy then runs.
    bool anotherCopyRuns() const { return busy_; }

private:
    int fd_ = -1;
    bool busy_ = false;
};

// The user's runtime folder ($XDG_RUNTIME_DIR), or the system's temporary folder without one.
std::string lockFolder();

} // namespace dentoria
