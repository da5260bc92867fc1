/*
 * Checks how usable cores are found: quotaCores reads cpu.max files written into a temporary
 * folder laid out as a cgroup mount, and usableCores is held within a thread affinity mask
 * narrowed for the test's length. Each quota case builds a fresh folder, and the mask is put back
 * when its holder is destroyed.
 */
#include "platform/UsableCores.h"

#include "test_support/Files.h"
#include "test_support/TempFolder.h"

#include <gtest/gtest.h>
#include <optional>
#include <sched.h>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// A cgroup file system in a folder: each group's `cpu.max`, where it has one.
struct QuotaCase {
    const char* name;
    // Each pair writes one cpu.max file; an empty list leaves only the folders, with no cpu.max at
    // all.
    std::vector<std::pair<std::string, std::string>> limits; // group below the mount, cpu.max text
    // Expected core count, or nullopt where no group gives a usable quota.
    std::optional<std::int32_t> cores;
};

TEST(UsableCores, QuotaIsTheLeastOfTheGroupAndItsParentsRoundedUp) {
    // The first number over the second gives the cores, rounded up: "150000 100000" is 1.5 and
    // expects 2, "50000 100000" is 0.5 and expects 1; with two limits the smaller one wins.
    const std::vector<QuotaCase> cases = {
        {"no cpu.max anywhere", {}, std::nullopt},
        {"no quota", {{"app/search", "max 100000"}}, std::nullopt},
        {"two cores", {{"app/search", "200000 100000"}}, 2},
        {"a core and a half", {{"app/search", "150000 100000"}}, 2},
        {"half a core", {{"app/search", "50000 100000"}}, 1},
        {"the parent grants less", {{"app", "100000 100000"}, {"app/search", "400000 100000"}}, 1},
        {"the group grants less", {{"app", "max 100000"}, {"app/search", "300000 100000"}}, 3},
        {"unreadable", {{"app/search", "lots 100000"}}, std::nullopt},
    };
    for (const QuotaCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder per case, so limits written for one case never reach the next.
        const test_support::TempFolder mount;
        fs::create_directories(mount.path() / "app/search");
        for (const auto& [group, limit] : c.limits) {
            test_support::writeBytes(mount.path() / group / "cpu.max", limit + "\n");
        }
        // The group is named with a leading slash, while its files lie under mount/app/search.
        EXPECT_EQ(platform::quotaCores(mount.path(), "/app/search"), c.cores);
    }
}

/// Holds the calling thread to the first `count` processors of its mask until destroyed.
class HeldToProcessors {
public:
    // Takes the first `count` processors set in the saved mask, in order: with a mask {0, 2, 3}
    // and count 2 the thread is held to {0, 2}. m_held is fewer than count where the mask has
    // fewer, and 0 if the new mask cannot be set.
    explicit HeldToProcessors(int count) {
        sched_getaffinity(0, sizeof(m_before), &m_before);
        cpu_set_t held;
        CPU_ZERO(&held);
        for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < count; ++cpu) {
            if (CPU_ISSET(cpu, &m_before)) {
                CPU_SET(cpu, &held);
                ++taken;
            }
        }
        m_held = sched_setaffinity(0, sizeof(held), &held) == 0 ? CPU_COUNT(&held) : 0;
    }
    // Restores the saved mask so later tests run with all the processors they had.
    ~HeldToProcessors() { sched_setaffinity(0, sizeof(m_before), &m_before); }
    HeldToProcessors(const HeldToProcessors&) = delete;
    HeldToProcessors& operator=(const HeldToProcessors&) = delete;

    [[nodiscard]] int held() const noexcept { return m_held; }

private:
    cpu_set_t m_before{};
    int m_held = 0;
};

// The assertion on held() makes sure the mask took effect before the bound is checked against it.
TEST(UsableCores, AreNoMoreThanTheProcessorsOfTheMask) {
    for (const int count : {1, 2}) {
        const HeldToProcessors mask(count);
        ASSERT_GT(mask.held(), 0);
        EXPECT_GE(platform::usableCores(), 1);
        EXPECT_LE(platform::usableCores(), mask.held()) << "held to " << mask.held();
    }
}

} // namespace
