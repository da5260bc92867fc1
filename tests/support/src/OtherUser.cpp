/*
 * Turns a root process into another user: supplementary groups and group ids change first, while
 * the process still may, then all three user ids.
 */
#include "test_support/OtherUser.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace test_support {

bool canBecomeOtherUsers() {
    return ::geteuid() == 0;
}

bool becomeUser(const OtherUser& user) {
    if (::setgroups(user.groups.size(), user.groups.data()) != 0 ||
        ::setresgid(user.group, user.group, user.group) != 0 ||
        ::setresuid(user.uid, user.uid, user.uid) != 0) {
        return false;
    }
    ::umask(user.umask);
    // Success means the effective id now reads back as the requested user.
    return ::geteuid() == user.uid;
}

} // namespace test_support
