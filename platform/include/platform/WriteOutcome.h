#pragma once

#include <filesystem>

namespace platform {

/// Why a write left a file as it was. The platform has no texts: the caller turns the reason into
/// words for the user, in the program's language.
enum class WriteRefusal {
    None,         ///< written
    InvalidText,  ///< a name or value the file could not hold as given
    ReadOnly,     ///< the file's owner made it read-only
    Denied,       ///< the folder or the file refuses this user (permissions, a read-only mount)
    LocksRefused, ///< the file system refuses locks, and no safe write without them was possible
    LockHeld,     ///< another process holds the file's lock longer than a write may wait
    NotAFile,     ///< a FIFO, a folder or another file that is not a regular file stands at the name
    DanglingLink, ///< a symbolic link whose target is missing: the link is kept, nothing written
    Replaced,     ///< the folder at the file's path is no longer the one the caller found there
    Failed,       ///< anything else (a full disk, an I/O error)
};

/// The result of a write: true when the file holds the new content.
struct WriteOutcome {
    WriteRefusal refusal = WriteRefusal::None;
    /// The errno of the step that failed, 0 when there is none.
    int error = 0;
    /// The file in the way when it is not the one written (its lock file); empty otherwise.
    std::filesystem::path obstacle;

    [[nodiscard]] static WriteOutcome written() noexcept { return {}; }
    [[nodiscard]] static WriteOutcome refused(WriteRefusal why, int error = 0) noexcept {
        return {why, error, {}};
    }
    [[nodiscard]] static WriteOutcome refusedBy(WriteRefusal why, int error, std::filesystem::path obstacle) {
        return {why, error, std::move(obstacle)};
    }
    explicit operator bool() const noexcept { return refusal == WriteRefusal::None; }
};

} // namespace platform
