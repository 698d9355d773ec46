// One copy of the toy at a time: an exclusive lock on a file that the system drops when the
// process ends, however it ends.
#pragma once

#include <string>
#include <vector>

namespace dentoria {

inline constexpr const char* lockName = "Tolvane's Dentoria";

// Files that can hold the lock in one place, best first: the first one that can be made is used.
using LockPlace = std::vector<std::string>;

class SingleInstanceLock {
public:
    // Takes the lock in every place, at once and without waiting, in a file of the user's own:
    // two copies meet in the temporary folder even when one of them could not use the runtime
    // folder (gone, or made again since the other started).
    explicit SingleInstanceLock(const std::vector<LockPlace>& places);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // True when another process (or another lock object) holds the lock in one of the places.
    // When no place can hold it at all, nothing is known of other copies: the toy then runs.
    bool anotherCopyRuns() const { return busy_; }
    // The files locked, a place after the other; none when another copy runs.
    const std::vector<std::string>& held() const { return held_; }

private:
    void releaseAll();

    std::vector<int> fds_;
    std::vector<std::string> held_;
    bool busy_ = false;
};

// The user's runtime folder when one is set, where a folder of another user (kept by su or sudo)
// is passed over; and the temporary folder, `temporaryFolder` or else `lastFolder`, which other
// users share: there the name carries the user's id.
std::vector<LockPlace> lockPlaces(const char* runtimeFolder, const char* temporaryFolder, unsigned userId,
                                  const std::string& lastFolder = "/tmp");
// The same for this process: $XDG_RUNTIME_DIR, $TMPDIR and its effective user.
std::vector<LockPlace> lockPlaces();

} // namespace dentoria
