// The lock is flock() on open files: released by the kernel when the descriptors close, also when
// the process is killed, so a crashed copy never blocks the next one. Only a file of the user's
// own counts, made with no access for anyone else: another user can neither hold it nor plant one
// in its place.
#include "single_instance.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dentoria {
namespace {

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A folder the user owns, or one all share whose sticky bit keeps others from replacing our file.
bool folderUsable(const std::string& folder)
{
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return false;
    return st.st_uid == ::geteuid() || (st.st_mode & S_ISVTX) != 0;
}

int openOwnLockFile(const std::string& path, struct stat& st)
{
    if (!folderUsable(folderOf(path)))
        return -1;
    // Not through a link: in a shared folder it could lead anywhere.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    if ((st.st_mode & 0777) != 0600)
        (void)::fchmod(fd, 0600);
    return fd;
}

} // namespace

SingleInstanceLock::SingleInstanceLock(const std::vector<LockPlace>& places)
{
    std::vector<std::pair<dev_t, ino_t>> files; // one file reached by two paths is locked once
    for (const LockPlace& place : places)
        for (const std::string& path : place) {
            struct stat st {};
            const int fd = openOwnLockFile(path, st);
            if (fd < 0)
                continue; // the next one of the place
            if (std::find(files.begin(), files.end(), std::pair(st.st_dev, st.st_ino)) != files.end()) {
                ::close(fd);
                break;
            }
            int r;
            do
                r = ::flock(fd, LOCK_EX | LOCK_NB);
            while (r != 0 && errno == EINTR);
            if (r != 0) {
                const bool taken = errno == EWOULDBLOCK;
                ::close(fd);
                if (taken) {
                    busy_ = true;
                    releaseAll();
                    return;
                }
                continue; // a file system without locks says nothing
            }
            fds_.push_back(fd);
            files.emplace_back(st.st_dev, st.st_ino);
            held_.push_back(path);
            break;
        }
}

SingleInstanceLock::~SingleInstanceLock() { releaseAll(); }

void SingleInstanceLock::releaseAll()
{
    for (int fd : fds_)
        ::close(fd);
    fds_.clear();
    held_.clear();
}

std::vector<LockPlace> lockPlaces(const char* runtimeFolder, const char* temporaryFolder, unsigned userId,
                                  const std::string& lastFolder)
{
    std::vector<LockPlace> places;
    if (runtimeFolder && *runtimeFolder)
        places.push_back({std::string(runtimeFolder) + "/" + lockName + ".lock"});
    const std::string shared = std::string("/") + lockName + "-" + std::to_string(userId) + ".lock";
    LockPlace temporary;
    if (temporaryFolder && *temporaryFolder && temporaryFolder != lastFolder)
        temporary.push_back(temporaryFolder + shared);
    temporary.push_back(lastFolder + shared);
    places.push_back(temporary);
    return places;
}

std::vector<LockPlace> lockPlaces()
{
    return lockPlaces(std::getenv("XDG_RUNTIME_DIR"), std::getenv("TMPDIR"), unsigned(::geteuid()));
}

} // namespace dentoria
