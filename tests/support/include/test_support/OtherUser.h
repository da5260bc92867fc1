#pragma once

// Another user of a shared folder, for tests of what a writer meets there: a forked child (ChildProcess)
// takes the user's ids, groups and umask. Only root can change its user: the test should skip elsewhere.

#include <sys/types.h>
#include <vector>

namespace test_support {

struct OtherUser {
    uid_t uid = 0;
    gid_t group = 0;           ///< the user's own (primary) group: new files get it
    std::vector<gid_t> groups; ///< further groups the user belongs to
    mode_t umask = 022;
};

/// Whether this process may become another user (it runs as root).
[[nodiscard]] bool canBecomeOtherUsers();

/// From now on this process is `user`; it cannot be undone. False where it could not be done.
[[nodiscard]] bool becomeUser(const OtherUser& user);

} // namespace test_support
