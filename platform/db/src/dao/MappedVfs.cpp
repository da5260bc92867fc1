#include "MappedVfs.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <fcntl.h>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <sqlite3.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::db {
namespace {

/// SQLite reads a byte or two past a page of a damaged file: a page is read in place only with this
/// much of the map after it, as SQLite's own layer does.
constexpr sqlite3_int64 kSlack = 256;
/// A page read within this distance after the one before continues a run of ascending pages.
constexpr sqlite3_int64 kNear = 1 << 20;
/// Ascending pages in a row before the disk is asked to read ahead of them.
constexpr int kRunBeforeAhead = 4;
/// How far ahead of a run the disk reads: the pages of a few milliseconds of a scan.
constexpr sqlite3_int64 kAhead = 4 << 20;

/// One read-only map of a whole file, unmapped when its last reader lets go.
class FileMap {
public:
    FileMap(void* base, std::size_t size) noexcept : m_base(base), m_size(size) {}
    ~FileMap() { ::munmap(m_base, m_size); }
    FileMap(const FileMap&) = delete;
    FileMap& operator=(const FileMap&) = delete;

    [[nodiscard]] unsigned char* at(sqlite3_int64 offset) const noexcept {
        return static_cast<unsigned char*>(m_base) + offset;
    }
    [[nodiscard]] sqlite3_int64 size() const noexcept { return static_cast<sqlite3_int64>(m_size); }

private:
    void* m_base;
    std::size_t m_size;
};

struct FileKey {
    dev_t device = 0;
    ino_t inode = 0;
    friend auto operator<=>(const FileKey&, const FileKey&) = default;
};

/// The maps of the files the process reads in place: one per file, however many connections read it.
class SharedMaps {
public:
    /// The map of the file `fd` has open, at least as large as the file is now; nothing when it cannot
    /// be mapped.
    std::shared_ptr<const FileMap> of(int fd) {
        struct stat info {};
        if (::fstat(fd, &info) != 0 || info.st_size <= 0) {
            return nullptr;
        }
        const FileKey key{info.st_dev, info.st_ino};
        const std::lock_guard lock(m_mutex);
        std::erase_if(m_maps, [](const auto& entry) { return entry.second.expired(); });
        if (auto known = m_maps[key].lock(); known && known->size() >= info.st_size) {
            return known;
        }
        const auto size = static_cast<std::size_t>(info.st_size);
        void* base = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
        if (base == MAP_FAILED) {
            return nullptr;
        }
        // A page fault reads only its page: the kernel would read far around each one (megabytes),
        // most of a cold file for a search's scattered look-ups. Runs are read ahead by readAhead.
        static_cast<void>(::madvise(base, size, MADV_RANDOM));
        auto map = std::make_shared<const FileMap>(base, size);
        m_maps[key] = map;
        return map;
    }

private:
    std::mutex m_mutex;
    std::map<FileKey, std::weak_ptr<const FileMap>> m_maps;
};

SharedMaps& sharedMaps() {
    static SharedMaps maps;
    return maps;
}

/// What a main database file read in place keeps besides SQLite's own file.
struct InPlace {
    const char* path = nullptr; // valid until the file is closed, SQLite says
    int fd = -1;                // the file as mapped: opened by its path when first mapped
    sqlite3_int64 limit = 0;    // how much of the file the connection may read in place
    std::shared_ptr<const FileMap> map;
    int fetched = 0; // pages handed out and not yet given back
    sqlite3_int64 last = -1;
    int run = 0;
    sqlite3_int64 aheadTo = 0;

    InPlace() = default;
    InPlace(const InPlace&) = delete;
    InPlace& operator=(const InPlace&) = delete;
    ~InPlace() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
};

/// The file as SQLite holds it: ours first, SQLite's own file right behind.
struct MappedFile {
    sqlite3_file base;
    InPlace* inPlace; // owned; nothing for files other than a main database

    sqlite3_file* real() noexcept { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

MappedFile& mappedOf(sqlite3_file* file) noexcept {
    return *reinterpret_cast<MappedFile*>(file);
}

sqlite3_file* realOf(sqlite3_file* file) noexcept {
    return mappedOf(file).real();
}

sqlite3_vfs*& ownVfs() noexcept {
    static sqlite3_vfs* unix = nullptr;
    return unix;
}

/// Opens `file.fd` on the file SQLite has open, when the path still names it; false otherwise.
bool openSameFile(sqlite3_file* file, InPlace& inPlace) {
    if (inPlace.fd >= 0) {
        return true;
    }
    const int fd = ::open(inPlace.path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    int moved = 1;
    struct stat opened {};
    struct stat named {};
    sqlite3_file* real = realOf(file);
    if (real->pMethods->xFileControl(real, SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved != 0 ||
        ::fstat(fd, &opened) != 0 || ::stat(inPlace.path, &named) != 0 || opened.st_dev != named.st_dev ||
        opened.st_ino != named.st_ino) {
        ::close(fd);
        return false;
    }
    inPlace.fd = fd;
    return true;
}

/// Asks the disk to read ahead of a run of ascending pages; scattered pages it reads one by one.
void readAhead(InPlace& inPlace, sqlite3_int64 offset, int amount) {
    const bool ascending = offset > inPlace.last && offset - inPlace.last <= kNear;
    inPlace.run = ascending ? inPlace.run + 1 : 0;
    inPlace.last = offset;
    if (inPlace.run < kRunBeforeAhead || offset + amount + kAhead / 2 <= inPlace.aheadTo) {
        return;
    }
    const sqlite3_int64 page = ::sysconf(_SC_PAGESIZE);
    const sqlite3_int64 from = std::max(offset, inPlace.aheadTo) / page * page;
    const sqlite3_int64 to = std::min(offset + kAhead, inPlace.map->size());
    if (from < to) {
        static_cast<void>(
            ::madvise(inPlace.map->at(from), static_cast<std::size_t>(to - from), MADV_WILLNEED));
    }
    inPlace.aheadTo = to;
}

int fileFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** page) {
    *page = nullptr;
    InPlace* inPlace = mappedOf(file).inPlace;
    if (inPlace == nullptr || offset + amount > inPlace->limit) {
        return SQLITE_OK;
    }
    const sqlite3_int64 end = offset + amount + kSlack;
    if ((!inPlace->map || inPlace->map->size() < end) && inPlace->fetched == 0 &&
        openSameFile(file, *inPlace)) {
        inPlace->map = sharedMaps().of(inPlace->fd); // a file grown since: mapped again
    }
    if (!inPlace->map || inPlace->map->size() < end) {
        return SQLITE_OK; // read with a system call
    }
    readAhead(*inPlace, offset, amount);
    *page = inPlace->map->at(offset);
    ++inPlace->fetched;
    return SQLITE_OK;
}

int fileUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    static_cast<void>(offset);
    InPlace* inPlace = mappedOf(file).inPlace;
    if (inPlace == nullptr) {
        return SQLITE_OK;
    }
    if (page != nullptr) {
        --inPlace->fetched;
    } else if (inPlace->fetched == 0) {
        inPlace->map.reset(); // the file changed: the next page maps it as it is now
    }
    return SQLITE_OK;
}

int fileControl(sqlite3_file* file, int op, void* arg) {
    InPlace* inPlace = mappedOf(file).inPlace;
    if (op != SQLITE_FCNTL_MMAP_SIZE || inPlace == nullptr) {
        return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
    }
    auto* limit = static_cast<sqlite3_int64*>(arg);
    const sqlite3_int64 wanted = *limit;
    *limit = inPlace->limit;
    if (wanted >= 0 && inPlace->fetched == 0) {
        inPlace->limit = wanted;
        if (wanted == 0) {
            inPlace->map.reset();
        }
    }
    return SQLITE_OK;
}

int fileClose(sqlite3_file* file) {
    MappedFile& mapped = mappedOf(file);
    const int rc = mapped.real()->pMethods->xClose(mapped.real());
    delete mapped.inPlace;
    mapped.inPlace = nullptr;
    return rc;
}

// The rest as SQLite's own file does it.
int fileRead(sqlite3_file* f, void* to, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), to, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* from, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xWrite(realOf(f), from, amount, offset);
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int fileSync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int checkReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int sectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** p) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, p);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}

constexpr sqlite3_io_methods kMethods = {
    3, // with the fetch of a page in place
    &fileClose, &fileRead,   &fileWrite,         &fileTruncate, &fileSync,   &fileSize,
    &fileLock,  &fileUnlock, &checkReservedLock, &fileControl,  &sectorSize, &deviceCharacteristics,
    &shmMap,    &shmLock,    &shmBarrier,        &shmUnmap,     &fileFetch,  &fileUnfetch,
};

int vfsOpen(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    static_cast<void>(vfs);
    MappedFile& mapped = mappedOf(file);
    mapped.base.pMethods = nullptr;
    mapped.inPlace = nullptr;
    sqlite3_vfs* unix = ownVfs();
    const int rc = unix->xOpen(unix, name, mapped.real(), flags, outFlags);
    if (mapped.real()->pMethods == nullptr) {
        return rc;
    }
    // Only SQLite's own layer's files of version 3 can stand behind ours.
    if (mapped.real()->pMethods->iVersion >= 3 && (flags & SQLITE_OPEN_MAIN_DB) != 0 && name != nullptr) {
        mapped.inPlace = new (std::nothrow) InPlace();
        if (mapped.inPlace != nullptr) {
            mapped.inPlace->path = name;
        }
    }
    mapped.base.pMethods = &kMethods;
    return rc;
}

sqlite3_vfs* registered() noexcept {
    sqlite3_vfs* unix = sqlite3_vfs_find("unix");
    if (unix == nullptr || sqlite3_initialize() != SQLITE_OK) {
        return nullptr;
    }
    ownVfs() = unix;
    static sqlite3_vfs vfs = *unix;
    vfs.pNext = nullptr;
    vfs.zName = "graukant-mapped";
    vfs.szOsFile = static_cast<int>(sizeof(MappedFile)) + unix->szOsFile;
    vfs.xOpen = &vfsOpen;
    return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK ? &vfs : nullptr;
}

} // namespace

const char* connectionVfs() noexcept {
    static sqlite3_vfs* const vfs = registered();
    return vfs != nullptr ? vfs->zName : nullptr;
}

} // namespace platform::db
