#include "platform/AtomicFile.h"

#include "FileDescriptor.h"
#include "FileLock.h"
#include "SideFile.h"
#include "platform/LockFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <random>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

/// Writes the whole of `content` at `offset`.
bool writeAllAt(int fd, std::string_view content, off_t offset) noexcept {
    while (!content.empty()) {
        const auto written = ::pwrite(fd, content.data(), content.size(), offset);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (written == 0) {
            errno = EIO;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
        offset += written;
    }
    return true;
}

void syncFolder(const std::filesystem::path& folder) noexcept {
    const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid()) {
        ::fsync(fd.get());
    }
}

// A temporary file is named `.<name>.gk2007tmp-<random>-<check>`: the tag is no other tool's, and the
// check, a hash of the file's name and the random part, is a mark no name chosen by a person or made
// by another program carries by chance. Only files with both are ever taken for a killed writer's.
constexpr std::string_view kTag = ".gk2007tmp-";
constexpr std::size_t kRandomLength = 8;
constexpr std::size_t kCheckLength = 6;
constexpr std::size_t kSuffixLength = kTag.size() + kRandomLength + 1 + kCheckLength;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

std::string checkOf(const std::filesystem::path& target, std::string_view random) {
    std::uint64_t hash =
        stableHash("graukant2007 temporary file\n" + target.filename().string() + "\n" + std::string(random));
    std::string check;
    for (std::size_t i = 0; i < kCheckLength; ++i) {
        check += kLetters[hash % kLetters.size()];
        hash /= kLetters.size();
    }
    return check;
}

std::string temporaryPrefix(const std::filesystem::path& target) {
    return sideFilePrefix(target, kSuffixLength) + std::string(kTag);
}

bool isTemporaryOf(const std::string& candidate, const std::filesystem::path& target) {
    const std::string prefix = temporaryPrefix(target);
    if (candidate.size() != prefix.size() + kRandomLength + 1 + kCheckLength ||
        !candidate.starts_with(prefix) || candidate[prefix.size() + kRandomLength] != '-') {
        return false;
    }
    const std::string_view random = std::string_view(candidate).substr(prefix.size(), kRandomLength);
    return std::all_of(random.begin(), random.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }) &&
           candidate.ends_with(checkOf(target, random));
}

/// Removes the temporary files of `target` that killed writers left behind: a live writer holds the
/// lock of its temporary file from its creation until it is renamed, and a killed one has lost it.
void removeLeftovers(const std::filesystem::path& folder, const std::filesystem::path& target) noexcept {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!isTemporaryOf(it->path().filename().string(), target)) {
            continue;
        }
        if (auto lock = LockFile::take(it->path(), LockFile::Mode::Exclusive, LockFile::Create::No,
                                       std::chrono::milliseconds(0))) {
            lock->removeFile();
        }
    }
}

/// A name for a temporary file of `target` in `folder`.
std::string temporaryName(const std::filesystem::path& folder, const std::filesystem::path& target) {
    std::random_device device;
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    std::string random;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        random += kLetters[pick(device)];
    }
    return (folder / (temporaryPrefix(target) + random + "-" + checkOf(target, random))).string();
}

/// What the new file takes over from the one it replaces: its mode, and its owner and group, so that a
/// file shared through its group stays shared (a folder without the set-group-id bit would give it the
/// writer's group) and one that root writes stays its owner's. An owner or group this process may not
/// give is left as it comes.
struct Shape {
    mode_t mode = 0644;
    std::optional<uid_t> owner;
    std::optional<gid_t> group;
};

bool fill(int fd, const Shape& shape, std::string_view content) {
    if (shape.owner && ::fchown(fd, *shape.owner, shape.group.value_or(static_cast<gid_t>(-1))) != 0 &&
        shape.group) {
        (void)::fchown(fd, static_cast<uid_t>(-1), *shape.group);
    }
    return ::fchmod(fd, shape.mode) == 0 && writeAllAt(fd, content, 0) && ::fsync(fd) == 0;
}

/// Locks a temporary file of this writer until it is renamed, waiting for another writer's clean-up that
/// holds it for the instant it takes to look at it. Where the file system refuses every lock, no other
/// writer can lock it either, so none takes it for a killed writer's: it goes on without.
bool lockTemporary(int fd) noexcept {
    const int error = lockDescriptor(fd, true, true);
    errno = error;
    return error == 0 || error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
}

/// Writes `content` over the file itself, where it cannot be replaced (a file mounted on its own, as in a
/// container, refuses a rename over it with EBUSY). Called once the content is on disk beside it, with
/// the file's lock held by the caller. What the file grows by is written first, past its old end, so that
/// a full disk refuses the write before a byte of the old content changes (the file is cut back to its
/// old length); an old content that cannot be overwritten is put back. A writer killed between the write
/// and the cut leaves old bytes after the new content. 0, or the error of the step that failed.
int writeInPlace(const std::filesystem::path& target, const struct stat& existing, std::string_view content) {
    const FileDescriptor fd(::open(target.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    struct stat opened {};
    if (!fd.valid() || ::fstat(fd.get(), &opened) != 0) {
        return errno;
    }
    if (opened.st_dev != existing.st_dev || opened.st_ino != existing.st_ino) {
        return EBUSY;
    }
    const auto oldSize = static_cast<std::size_t>(opened.st_size);
    std::string old(oldSize, '\0');
    if (::pread(fd.get(), old.data(), oldSize, 0) != static_cast<ssize_t>(oldSize)) {
        return errno != 0 ? errno : EIO;
    }
    if (content.size() > oldSize &&
        (!writeAllAt(fd.get(), content.substr(oldSize), static_cast<off_t>(oldSize)) ||
         ::fsync(fd.get()) != 0)) {
        const int error = errno;
        (void)::ftruncate(fd.get(), static_cast<off_t>(oldSize));
        return error;
    }
    if (!writeAllAt(fd.get(), content.substr(0, std::min(oldSize, content.size())), 0)) {
        const int error = errno;
        (void)writeAllAt(fd.get(), old, 0);
        (void)::ftruncate(fd.get(), static_cast<off_t>(oldSize));
        return error;
    }
    if (::ftruncate(fd.get(), static_cast<off_t>(content.size())) != 0 || ::fsync(fd.get()) != 0) {
        return errno;
    }
    return 0;
}

/// Renames the filled temporary file over the target, or where the target cannot be replaced, writes
/// its content in place; the temporary file is gone either way. False with errno set when it failed.
bool putInPlace(const std::string& temporary, const std::filesystem::path& target,
                const std::optional<struct stat>& existing, std::string_view content) {
    if (::rename(temporary.c_str(), target.c_str()) == 0) {
        return true;
    }
    const int error = errno;
    ::unlink(temporary.c_str());
    if (error != EBUSY || !existing) {
        errno = error;
        return false;
    }
    // The reason of a write in place that failed is its own (a full disk), not the rename's.
    errno = writeInPlace(target, *existing, content);
    return errno == 0;
}

enum class Outcome { Written, Failed, Unsupported };

/// Writes through a file without a name until its content is on disk, so a writer killed before then
/// leaves nothing behind; one killed in the instant between naming and renaming leaves a temporary
/// file without its lock, which the next write removes. Unsupported where the file system or /proc
/// does not allow it.
Outcome writeUnnamed(const std::filesystem::path& folder, const std::filesystem::path& target,
                     const Shape& shape, const std::optional<struct stat>& existing,
                     std::string_view content) {
    const FileDescriptor fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, shape.mode));
    if (!fd.valid()) {
        return errno == ENOENT || errno == EACCES || errno == EROFS || errno == ENOSPC ? Outcome::Failed
                                                                                       : Outcome::Unsupported;
    }
    if (!lockTemporary(fd.get()) || !fill(fd.get(), shape, content)) {
        return Outcome::Failed;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd.get());
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(folder, target);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return errno == ENOENT || errno == EXDEV || errno == EPERM ? Outcome::Unsupported
                                                                       : Outcome::Failed;
        }
        return putInPlace(temporary, target, existing, content) ? Outcome::Written : Outcome::Failed;
    }
    return Outcome::Failed;
}

/// Writes through a named temporary file, where a file without a name is not possible. The file is
/// locked from its creation to its rename: another writer's clean-up that removed it in the instant
/// before the lock is noticed, and a new one made.
bool writeNamed(const std::filesystem::path& folder, const std::filesystem::path& target, const Shape& shape,
                const std::optional<struct stat>& existing, std::string_view content) {
    for (unsigned attempt = 0; attempt < 100; ++attempt) {
        const std::string temporary = temporaryName(folder, target);
        const FileDescriptor fd(
            ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600));
        if (!fd.valid()) {
            if (errno == EEXIST) {
                continue;
            }
            return false;
        }
        if (!lockTemporary(fd.get())) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            return false;
        }
        if (!namesOpenFile(temporary, fd.get())) {
            continue;
        }
        // Renamed while the lock is held; closing first would leave it to another writer's clean-up.
        if (!fill(fd.get(), shape, content)) {
            const int error = errno;
            ::unlink(temporary.c_str());
            errno = error;
            return false;
        }
        return putInPlace(temporary, target, existing, content);
    }
    return false;
}

/// Whether the file's owner made it read-only. The mode bits are looked at as well as the access check,
/// because root passes every access check and would otherwise replace it.
bool readOnly(const std::filesystem::path& target, const struct stat& existing) {
    return (existing.st_mode & S_IWUSR) == 0 || ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0;
}

/// The reason for a failed step, from its errno.
WriteOutcome failure(int error) noexcept {
    const bool denied = error == EACCES || error == EPERM || error == EROFS;
    return WriteOutcome::refused(denied ? WriteRefusal::Denied : WriteRefusal::Failed, error);
}

/// The reason a symbolic link cannot be written through, from the error of following it.
WriteOutcome linkFailure(int error) noexcept {
    if (error == ENOENT || error == ENOTDIR) {
        return WriteOutcome::refused(WriteRefusal::DanglingLink, error);
    }
    return error == ELOOP ? WriteOutcome::refused(WriteRefusal::NotAFile, error) : failure(error);
}

} // namespace

WriteOutcome AtomicFile::write(const std::filesystem::path& file, std::string_view content) noexcept {
    try {
        // A link whose target is missing (a share not mounted yet) is kept: never replaced by a file.
        std::error_code linkError;
        const auto target = resolvedFile(file, linkError);
        if (linkError) {
            return linkFailure(linkError.value());
        }
        const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
        // A new file gets the usual mode; a replaced one keeps its own.
        struct stat info {};
        std::optional<struct stat> existing;
        if (::stat(target.c_str(), &info) == 0) {
            existing = info;
        }
        if (existing && !S_ISREG(existing->st_mode)) {
            return WriteOutcome::refused(WriteRefusal::NotAFile);
        }
        if (existing && readOnly(target, *existing)) {
            return WriteOutcome::refused(WriteRefusal::ReadOnly);
        }
        removeLeftovers(folder, target);
        const Shape shape =
            existing ? Shape{existing->st_mode & 07777, existing->st_uid, existing->st_gid} : Shape{};
        const Outcome outcome = writeUnnamed(folder, target, shape, existing, content);
        if (outcome == Outcome::Failed ||
            (outcome == Outcome::Unsupported && !writeNamed(folder, target, shape, existing, content))) {
            return failure(errno);
        }
        syncFolder(folder);
        return WriteOutcome::written();
    } catch (...) {
        return WriteOutcome::refused(WriteRefusal::Failed);
    }
}

bool readWholeFile(const std::filesystem::path& file, std::string& content) {
    // Only a regular file: a FIFO at the name would wait for a writer for ever.
    const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    struct stat info {};
    if (!fd.valid() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return false;
    }
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const auto got = ::read(fd.get(), buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    content = std::move(bytes);
    return true;
}

} // namespace platform
