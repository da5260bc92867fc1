#include "platform/LockFile.h"

#include "FileDescriptor.h"
#include "FileLock.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>

namespace platform {
namespace {

// Short pauses: a holder that changes a file again and again lets go only for an instant each time.
constexpr std::chrono::microseconds kLongestPause(1'000);

// Never blocks (a FIFO at the name), never follows a link, never takes a terminal.
constexpr int kOpenFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

LockFile::Failure failureOf(int error) {
    switch (error) {
    case ENOENT:
        return LockFile::Failure::Missing;
    case ELOOP:
    case EISDIR:
    case ENXIO:
    case ENODEV:
        return LockFile::Failure::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
        return LockFile::Failure::Denied;
    case ENOLCK:
    case EOPNOTSUPP:
    case EINVAL:
        return LockFile::Failure::Unsupported;
    default:
        return LockFile::Failure::Failed;
    }
}

/// Opens the existing file for writing where allowed, since an exclusive lock over NFS needs it; one
/// that only others may write (another user's lock file) still takes a lock where the file system allows.
int openExisting(const std::filesystem::path& file, LockFile::Mode mode) {
    if (mode == LockFile::Mode::Exclusive) {
        const int fd = ::open(file.c_str(), O_RDWR | kOpenFlags);
        if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) {
            return fd;
        }
    }
    return ::open(file.c_str(), O_RDONLY | kOpenFlags);
}

/// Makes the file, open to those `access` names whatever this process's umask; -1 with EEXIST where
/// something stands at the name.
int createFile(const std::filesystem::path& file, const LockFile::Access& access) {
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0600);
    if (fd < 0) {
        return -1;
    }
    if (access.group) {
        (void)::fchown(fd, static_cast<uid_t>(-1), *access.group); // refused where this user is no member
    }
    (void)::fchmod(fd, access.mode & 0666);
    return fd;
}

/// The file, made where missing and `create` says so.
int openOrCreate(const std::filesystem::path& file, LockFile::Mode mode, const LockFile::Access& access,
                 bool& created) {
    // One removed by its holder between the attempt to make it and the attempt to open it is made again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        int fd = createFile(file, access);
        if (fd >= 0) {
            created = true;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
        fd = openExisting(file, mode);
        if (fd >= 0 || errno != ENOENT) {
            return fd;
        }
    }
    return -1;
}

/// The file open, when it is a regular file; -1 with the reason otherwise.
int openForLock(const std::filesystem::path& file, LockFile::Mode mode, LockFile::Create create,
                const LockFile::Access& access, LockFile::Refusal& refusal, bool& created) {
    const int fd = create == LockFile::Create::Yes ? openOrCreate(file, mode, access, created)
                                                   : openExisting(file, mode);
    if (fd < 0) {
        refusal = {failureOf(errno), errno};
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        refusal = {LockFile::Failure::NotAFile, 0};
        return -1;
    }
    return fd;
}

} // namespace

int lockDescriptor(int fd, bool exclusive, bool wait) noexcept {
    if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | (wait ? 0 : LOCK_NB)) == 0) {
        return 0;
    }
    if (errno != ENOLCK && errno != EOPNOTSUPP && errno != EINVAL) {
        return errno;
    }
    struct flock lock {};
    lock.l_type = exclusive ? F_WRLCK : F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (::fcntl(fd, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock) == 0) {
        return 0;
    }
    return errno == EAGAIN || errno == EACCES ? EWOULDBLOCK : errno;
}

std::optional<LockFile> LockFile::take(const std::filesystem::path& file, Mode mode, Create create,
                                       std::chrono::milliseconds patience, Refusal* refusal,
                                       const Access& access) {
    Refusal ignored;
    Refusal& why = refusal != nullptr ? *refusal : ignored;
    why = {};
    const auto until = std::chrono::steady_clock::now() + patience;
    auto pause = std::chrono::microseconds(100);
    for (;;) {
        bool created = false;
        const int fd = openForLock(file, mode, create, access, why, created);
        if (fd < 0) {
            // One whose maker has not yet opened it to others (an instant after making it) is tried
            // again while the patience lasts.
            struct stat info {};
            if (why.failure != Failure::Denied || ::lstat(file.c_str(), &info) != 0 ||
                std::chrono::steady_clock::now() >= until) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(pause);
            pause = std::min(pause * 2, kLongestPause);
            continue;
        }
        LockFile lock(fd, file);
        const int error = lockDescriptor(fd, mode == Mode::Exclusive);
        if (error == 0) {
            if (namesOpenFile(file, fd)) {
                why = {};
                return lock;
            }
            // Removed by the holder before: the name stands for another file now, or for none.
            if (create == Create::No && ::access(file.c_str(), F_OK) != 0) {
                why = {Failure::Missing, ENOENT};
                return std::nullopt;
            }
        } else if (error != EWOULDBLOCK && error != EINTR) {
            why = {error == EBADF ? Failure::Denied : failureOf(error), error};
            if (created) {
                lock.removeFile(); // made for nothing (a file system that refuses locks)
            }
            return std::nullopt;
        }
        if (std::chrono::steady_clock::now() >= until) {
            why = {Failure::Held, EWOULDBLOCK};
            return std::nullopt;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, kLongestPause);
    }
}

LockFile::LockFile(int fd, std::filesystem::path file) noexcept : m_fd(fd), m_file(std::move(file)) {}

LockFile::LockFile(LockFile&& other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_file(std::move(other.m_file)) {}

LockFile& LockFile::operator=(LockFile&& other) noexcept {
    if (this != &other) {
        release();
        m_fd = std::exchange(other.m_fd, -1);
        m_file = std::move(other.m_file);
    }
    return *this;
}

LockFile::~LockFile() {
    release();
}

bool LockFile::removeFile() noexcept {
    return m_fd >= 0 && ::unlink(m_file.c_str()) == 0;
}

bool LockFile::stillNamed() const noexcept {
    return m_fd >= 0 && namesOpenFile(m_file, m_fd);
}

void LockFile::release() noexcept {
    if (m_fd >= 0) {
        ::close(m_fd); // the last descriptor of the open file releases its lock
        m_fd = -1;
    }
}

} // namespace platform
