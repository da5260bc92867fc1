#pragma once

namespace platform {

/// Locks an open file, without waiting unless `wait` says so: with flock, or where the file system refuses
/// flock (some FUSE and cluster mounts), with an open file description lock (fcntl), which such file systems
/// often still grant and which, like flock, belongs to the open file and goes with its last descriptor. Every
/// process on one file system meets the same refusal, so all of them lock alike. 0 when locked;
/// EWOULDBLOCK while another holds a conflicting lock; otherwise the error (ENOLCK where neither kind
/// of lock is granted, EBADF for an exclusive lock on a file open only for reading).
[[nodiscard]] int lockDescriptor(int fd, bool exclusive, bool wait = false) noexcept;

} // namespace platform
