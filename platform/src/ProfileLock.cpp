#include "ProfileLock.h"

#include "SideFile.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <map>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <thread>

namespace platform {
namespace {

constexpr std::string_view kSuffix = ".gk2007lock";
// A change takes milliseconds: a holder that keeps the lock longer is stopped or hangs. Neither a start,
// which reads, nor a click, which writes, waits for it.
constexpr std::chrono::milliseconds kWriterPatience(600);
constexpr std::chrono::milliseconds kReaderPatience(500);
// How long a writer of this process lets others have the lock before it takes it again: another
// process that waits for it looks at it once a millisecond.
constexpr std::chrono::milliseconds kCourtesy(2);
// How long a lock whose holder outlasted a wait is tried without waiting.
constexpr std::chrono::seconds kOutlastedFor(5);

std::filesystem::path lockFileOf(const std::filesystem::path& target) {
    const auto folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return folder / (sideFilePrefix(target, kSuffix.size()) + std::string(kSuffix));
}

/// The lock file opens to whoever may read or write the INI: its mode and group.
LockFile::Access accessOf(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) != 0) {
        return {};
    }
    return {(info.st_mode & 0666) | S_IRUSR | S_IWUSR, info.st_gid};
}

WriteRefusal refusalOf(LockFile::Failure failure) {
    switch (failure) {
    case LockFile::Failure::None:
    case LockFile::Failure::Missing: // no folder: the write says so
        return WriteRefusal::None;
    case LockFile::Failure::Unsupported: // no process can order its change with the others'
        return WriteRefusal::LocksRefused;
    case LockFile::Failure::Held:
        return WriteRefusal::LockHeld;
    case LockFile::Failure::NotAFile:
        return WriteRefusal::NotAFile;
    case LockFile::Failure::Denied:
        return WriteRefusal::Denied;
    case LockFile::Failure::Failed:
        break;
    }
    return WriteRefusal::Failed;
}

/// A writer's outcome: where something stands at the lock file's name (another's lock file, a FIFO),
/// refused with it named, since it is what stands in the way; a folder that refuses to hold the lock
/// file refuses as the file's own folder would.
WriteOutcome outcomeOf(const LockFile::Refusal& refusal, const std::filesystem::path& lockFile) {
    const WriteRefusal why = refusalOf(refusal.failure);
    if (why == WriteRefusal::None) {
        return WriteOutcome::written();
    }
    struct stat info {};
    if (::lstat(lockFile.c_str(), &info) != 0) {
        return WriteOutcome::refused(why, refusal.error);
    }
    return WriteOutcome::refusedBy(why, refusal.error, lockFile);
}

/// The lock files whose holder outlasted a wait of this process lately: the next calls try them once
/// without waiting, so that a copy stopped while it holds a lock costs one wait, not one per call.
class Outlasted {
public:
    [[nodiscard]] bool recently(const std::string& lockFile) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_until.find(lockFile);
        return found != m_until.end() && std::chrono::steady_clock::now() < found->second;
    }
    void remember(const std::string& lockFile) {
        const std::lock_guard lock(m_mutex);
        m_until[lockFile] = std::chrono::steady_clock::now() + kOutlastedFor;
    }
    void forget(const std::string& lockFile) {
        const std::lock_guard lock(m_mutex);
        m_until.erase(lockFile);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, std::chrono::steady_clock::time_point> m_until;
};

Outlasted& outlasted() {
    static Outlasted instance;
    return instance;
}

/// When a writer of this process last let go of a lock: one that changes a file again and again lets
/// the writers of other processes in between, rather than keeping the lock until their patience runs out.
class LastRelease {
public:
    void waitForOthers() {
        const auto since = std::chrono::steady_clock::now() - m_at.load();
        if (since < kCourtesy) {
            std::this_thread::sleep_for(kCourtesy - since);
        }
    }
    void now() { m_at = std::chrono::steady_clock::now(); }

private:
    std::atomic<std::chrono::steady_clock::time_point> m_at{};
};

LastRelease& lastRelease() {
    static LastRelease instance;
    return instance;
}

/// Orders the changes of this process's threads before they meet at the file's lock.
std::mutex& changesOfThisProcess() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

ProfileLock::ProfileLock(const std::filesystem::path& iniFile, LockFile::Mode mode)
    : m_writer(mode == LockFile::Mode::Exclusive) {
    try {
        if (m_writer) {
            lastRelease().waitForOthers();
            m_thisProcess = std::unique_lock(changesOfThisProcess());
        }
        std::error_code ignored; // a link that leads nowhere is locked beside the link; the write refuses it
        const auto target = resolvedFile(iniFile, ignored);
        const auto lockFile = lockFileOf(target);
        const auto patience = outlasted().recently(lockFile.string()) ? std::chrono::milliseconds(0)
                              : m_writer                              ? kWriterPatience
                                                                      : kReaderPatience;
        LockFile::Refusal refusal;
        // A reader never makes the lock file: with none there, no writer is at work.
        m_lock = LockFile::take(lockFile, mode, m_writer ? LockFile::Create::Yes : LockFile::Create::No,
                                patience, &refusal, accessOf(target));
        const LockFile::Failure failure = refusal.failure;
        if (failure != LockFile::Failure::Held && failure != LockFile::Failure::Denied) {
            outlasted().forget(lockFile.string());
        } else if (patience.count() > 0) {
            outlasted().remember(lockFile.string());
        }
        // A reader reads without the lock where no process can have one.
        m_outcome = m_writer ? outcomeOf(refusal, lockFile) : WriteOutcome::written();
    } catch (...) {
        m_lock.reset();
        m_outcome = WriteOutcome::refused(WriteRefusal::Failed);
    }
}

ProfileLock::~ProfileLock() {
    if (m_lock && m_writer) {
        m_lock->removeFile();
        m_lock.reset();
        lastRelease().now();
    }
}

} // namespace platform
