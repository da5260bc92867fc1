#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <sys/types.h>

namespace platform {

/// Who may open a lock file that LockFile::take makes, whatever the maker's umask: everyone who must
/// take the same lock. The group is given where the maker belongs to it.
struct LockFileAccess {
    mode_t mode = 0644;
    std::optional<gid_t> group;
};

/// A lock on a file (flock, or an open file description lock where the file system refuses flock), held
/// from `take` until the object is destroyed: it orders the
/// processes that change a file, or tells that a process still runs, on this machine and across
/// machines where the file system passes locks on (NFS). A killed holder loses its lock. Two locks
/// taken through separate calls conflict also within one process. The lock is always on the file
/// that the name stands for when `take` returns: one removed or replaced meanwhile by a holder
/// before is opened again. Only a regular file is locked: a FIFO, a folder, a symbolic link or a device
/// at the name is never followed, opened to block or locked in its place. Movable, not copyable;
/// throws nothing.
class LockFile {
public:
    enum class Mode { Shared, Exclusive };
    enum class Create { No, Yes };
    /// Why `take` gave no lock.
    enum class Failure {
        None,
        Held,        ///< another holder kept a conflicting lock throughout the patience
        Missing,     ///< no file, and none to be made
        NotAFile,    ///< something other than a regular file stands at the name
        Denied,      ///< the file or its folder refuses this user
        Unsupported, ///< the file system refuses locks of every kind
        Failed,      ///< anything else
    };
    using Access = LockFileAccess;
    /// Why `take` gave no lock, with the errno of the step that failed (0 where none tells it).
    struct Refusal {
        Failure failure = Failure::None;
        int error = 0;
    };

    /// The lock on `file`, waited for up to `patience` while another holder has one that conflicts;
    /// nullopt, with the reason in `refusal` when given, when the wait ran out or the file cannot be
    /// opened or locked. Never blocks beyond the patience.
    [[nodiscard]] static std::optional<LockFile> take(const std::filesystem::path& file, Mode mode,
                                                      Create create, std::chrono::milliseconds patience,
                                                      Refusal* refusal = nullptr, const Access& access = {});

    LockFile(LockFile&& other) noexcept;
    LockFile& operator=(LockFile&& other) noexcept;
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;
    ~LockFile();

    /// Removes the file while its lock is held, so that whoever opened it meanwhile and locks it
    /// after finds it gone rather than believing it holds the lock. The lock stays until destroyed.
    bool removeFile() noexcept;
    /// Whether the file still has the name it was locked under (no one removed or replaced it).
    [[nodiscard]] bool stillNamed() const noexcept;

private:
    LockFile(int fd, std::filesystem::path file) noexcept;
    void release() noexcept;

    int m_fd = -1;
    std::filesystem::path m_file;
};

} // namespace platform
