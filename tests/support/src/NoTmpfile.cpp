/*
 * Installs seccomp filters that make the kernel fail chosen system calls with a fixed errno, then
 * checks that the refusal really took hold. Each program has the same shape: compare the audit
 * architecture, load the syscall number, match it and maybe an argument, then return an ERRNO
 * result or allow. install sets no_new_privs first, which an unprivileged process needs before it
 * may add a filter; the filter passes to children and cannot be removed. Where no audit
 * architecture constant is known, each public function returns false before installing anything.
 */
#include "test_support/NoTmpfile.h"

#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {
namespace {

#if defined(__x86_64__)
// A syscall whose seccomp_data.arch differs from this, such as one made through another ABI of the
// same kernel, jumps to the first allow and is never checked further.
constexpr unsigned kArch = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr unsigned kArch = AUDIT_ARCH_AARCH64;
#else
constexpr unsigned kArch = 0;
#endif

// The flag without O_DIRECTORY, which O_TMPFILE includes and plain folder opens carry too.
constexpr unsigned kTmpfileBit = static_cast<unsigned>(O_TMPFILE & ~O_DIRECTORY);
// The action sits in the high bits and the errno in the low 16 bits that SECCOMP_RET_DATA masks.
constexpr unsigned kRefuse = SECCOMP_RET_ERRNO | (static_cast<unsigned>(EOPNOTSUPP) & SECCOMP_RET_DATA);

// Each argument in seccomp_data is 64 bits wide and the array starts at offset 16, so argument(2)
// is 16 + 2 * 8 = 32; a 32-bit load there reads the argument's low half on a little-endian
// machine.
constexpr unsigned argument(int index) {
    return static_cast<unsigned>(offsetof(seccomp_data, args) + static_cast<std::size_t>(index) * 8);
}

/// Installs `program` for this process and its children.
bool install(sock_filter* program, std::size_t length) {
    // sock_fprog counts instructions in an unsigned short, hence the narrowing cast.
    const sock_fprog filter{static_cast<unsigned short>(length), program};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

// Probes with a real O_TMPFILE open of the temporary directory: success means the filter let it
// through, and a failure counts only with EOPNOTSUPP, so some other error is not taken for the
// filter's work.
bool refused() {
    const auto folder = std::filesystem::temp_directory_path();
    const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EOPNOTSUPP;
}

} // namespace

// With SYS_open, openat loads its flags from argument 2 and the JA skips over the open test to the
// JSET, open loads argument 1, and any other call jumps three ahead to the final allow. Without
// it, only openat is tested and any other call jumps three ahead to the allow.
bool refuseTmpfile() {
    if (kArch == 0) {
        return false;
    }
    // The low half of the flags argument (little-endian) holds the bit.
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
#ifdef SYS_open
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 2),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
        BPF_JUMP(BPF_JMP | BPF_JA | BPF_K, 2, 0, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_open, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(1)),
#else
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(2)),
#endif
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, kTmpfileBit, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kRefuse),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // The filter stays installed even when the probe then returns false.
    return install(program, sizeof(program) / sizeof(program[0])) && refused();
}

namespace {

// The same layout as kRefuse, with ENOLCK as the errno.
constexpr unsigned kNoLocks = SECCOMP_RET_ERRNO | (static_cast<unsigned>(ENOLCK) & SECCOMP_RET_DATA);

// Only ENOLCK counts as refused: a shared non-blocking lock that succeeds, or fails for another
// reason, reads as not refused; closing the descriptor drops any lock taken.
bool flockRefused() {
    const auto folder = std::filesystem::temp_directory_path();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool refusedHere = fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == ENOLCK;
    if (fd >= 0) {
        ::close(fd);
    }
    return refusedHere;
}

} // namespace

// Only flock is matched, so fcntl record locks still work in this process.
bool refuseLocks() {
    if (kArch == 0) {
        return false;
    }
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kNoLocks),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    return install(program, sizeof(program) / sizeof(program[0])) && flockRefused();
}

// From the flock test, a jump of 8 lands on the refusal; a call that is neither flock nor fcntl
// jumps 8 to the allow. Each of the six lock commands jumps to the refusal, including the querying
// F_GETLK and F_OFD_GETLK, while other fcntl commands such as F_GETFL reach the allow.
bool refuseAllLocks() {
    if (kArch == 0) {
        return false;
    }
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_flock, 8, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fcntl, 0, 8),
        // fcntl: its command, the second argument, names a record lock.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, argument(1)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLK, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_SETLKW, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_GETLK, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLK, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_SETLKW, 1, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, F_OFD_GETLK, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, kNoLocks),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    // Returns false as soon as installing fails or flock still works, before the fcntl probe runs.
    if (!install(program, sizeof(program) / sizeof(program[0])) || !flockRefused()) {
        return false;
    }
    const auto probe = std::filesystem::temp_directory_path();
    const int fd = ::open(probe.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    // F_OFD_GETLK only queries and changes no lock; the zeroed l_start and l_len cover the whole
    // file. Only this one command is probed.
    const bool refusedHere = fd >= 0 && ::fcntl(fd, F_OFD_GETLK, &lock) != 0 && errno == ENOLCK;
    if (fd >= 0) {
        ::close(fd);
    }
    return refusedHere;
}

} // namespace test_support
