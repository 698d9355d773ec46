// A disk that fails when a test asks it to: an SQLite file system over the usual one, made the
// default for the whole test program on first use. It passes everything through until a fault
// is armed, then answers writes as a full disk does, or reads of one stretch of a library file
// as a damaged disk does.
#pragma once

#include <sqlite3.h>

#include <cstring>

namespace catalogue::testing {

struct DiskFaults {
    bool writesFail = false;
    // Reads of a main database file that touch [unreadableFrom, unreadableTo) fail; none when empty.
    sqlite3_int64 unreadableFrom = 0;
    sqlite3_int64 unreadableTo = 0;
};

namespace faulty_disk_detail {

inline DiskFaults faults;
inline sqlite3_vfs* usual = nullptr;

// Our part of an open file, followed in the same block by the usual file system's own.
struct File {
    sqlite3_file base;
    bool mainDatabase;
    sqlite3_file* usualFile() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

inline sqlite3_file* usualOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->usualFile(); }

inline int close(sqlite3_file* f) { return usualOf(f)->pMethods->xClose(usualOf(f)); }
inline int read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset)
{
    if (reinterpret_cast<File*>(f)->mainDatabase && offset < faults.unreadableTo &&
        offset + amount > faults.unreadableFrom)
        return SQLITE_IOERR_READ;
    return usualOf(f)->pMethods->xRead(usualOf(f), data, amount, offset);
}
inline int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset)
{
    if (faults.writesFail)
        return SQLITE_FULL;
    return usualOf(f)->pMethods->xWrite(usualOf(f), data, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size) { return usualOf(f)->pMethods->xTruncate(usualOf(f), size); }
inline int sync(sqlite3_file* f, int flags) { return usualOf(f)->pMethods->xSync(usualOf(f), flags); }
inline int fileSize(sqlite3_file* f, sqlite3_int64* size) { return usualOf(f)->pMethods->xFileSize(usualOf(f), size); }
inline int lock(sqlite3_file* f, int level) { return usualOf(f)->pMethods->xLock(usualOf(f), level); }
inline int unlock(sqlite3_file* f, int level) { return usualOf(f)->pMethods->xUnlock(usualOf(f), level); }
inline int checkReservedLock(sqlite3_file* f, int* out)
{
    return usualOf(f)->pMethods->xCheckReservedLock(usualOf(f), out);
}
inline int fileControl(sqlite3_file* f, int op, void* arg)
{
    return usualOf(f)->pMethods->xFileControl(usualOf(f), op, arg);
}
inline int sectorSize(sqlite3_file* f) { return usualOf(f)->pMethods->xSectorSize(usualOf(f)); }
inline int deviceCharacteristics(sqlite3_file* f)
{
    return usualOf(f)->pMethods->xDeviceCharacteristics(usualOf(f));
}

// Version 1: no shared memory and no memory mapping, so every page goes through read() above.
inline const sqlite3_io_methods methods = {
    1, close, read, write, truncate, sync, fileSize, lock, unlock, checkReservedLock, fileControl, sectorSize,
    deviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
};

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags)
{
    auto* file = reinterpret_cast<File*>(f);
    file->mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = usual->xOpen(usual, name, file->usualFile(), flags, outFlags);
    file->base.pMethods = rc == SQLITE_OK ? &methods : nullptr;
    return rc;
}

inline sqlite3_vfs make()
{
    usual = sqlite3_vfs_find(nullptr);
    sqlite3_vfs vfs;
    std::memcpy(&vfs, usual, sizeof vfs);
    vfs.pNext = nullptr;
    vfs.zName = "faulty_disk";
    vfs.szOsFile = int(sizeof(File)) + usual->szOsFile;
    vfs.xOpen = open;
    return vfs;
}

} // namespace faulty_disk_detail

// The faults in force; install the file system before the first connection of the program opens.
inline DiskFaults& diskFaults()
{
    static sqlite3_vfs vfs = faulty_disk_detail::make();
    static const bool installed = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    (void)installed;
    return faulty_disk_detail::faults;
}

// Arms faults for one scope.
class DiskFault {
public:
    explicit DiskFault(const DiskFaults& armed) { diskFaults() = armed; }
    ~DiskFault() { diskFaults() = {}; }
    DiskFault(const DiskFault&) = delete;
    DiskFault& operator=(const DiskFault&) = delete;
};

} // namespace catalogue::testing
