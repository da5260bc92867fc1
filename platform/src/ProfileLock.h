#pragma once

// The lock that orders the processes using one INI file: a writer holds it exclusively from reading the
// file to renaming the new one over it, a reader shares it while it reads, so that no change is lost
// between two copies and no reader looks in the instant of a rename (where a file system such as FUSE
// shows the file missing then). The lock file `.<name>.gk2007lock` beside the file exists only while a
// writer holds it: it removes the file before it lets go, which the lock's holders after it notice. It
// is made open to everyone who may use the INI (its mode and group), whatever the maker's umask.
// No one waits long: a reader that cannot have the lock within a moment reads without it; a writer that
// cannot have it (held too long by another, a stopped copy; something not a lock file at its name; a
// lock file this user may not open; a file system that grants no lock of any kind, LocksRefused) is
// refused, never let write without order.

#include "platform/LockFile.h"
#include "platform/WriteOutcome.h"

#include <filesystem>
#include <mutex>
#include <optional>

namespace platform {

class ProfileLock {
public:
    ProfileLock(const std::filesystem::path& iniFile, LockFile::Mode mode);
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;
    ~ProfileLock();

    /// For a writer: written() when it may change the file, else why not.
    [[nodiscard]] const WriteOutcome& outcome() const noexcept { return m_outcome; }

private:
    std::unique_lock<std::mutex> m_thisProcess;
    std::optional<LockFile> m_lock;
    WriteOutcome m_outcome;
    bool m_writer = false;
};

} // namespace platform
