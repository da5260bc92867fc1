#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {

/// How many cores the process may keep busy at once: the processors of its CPU mask (`taskset`, a
/// container's cpuset), fewer where its cgroup's CPU quota grants less time; at least 1. The number
/// of processors the machine has says neither.
[[nodiscard]] std::int32_t usableCores() noexcept;

/// The cores' worth of time a cgroup v2 quota grants the group `group` (its path as /proc/self/cgroup
/// gives it) of the cgroup file system mounted at `mount`: the least `cpu.max` of the group and its
/// parents, rounded up; nothing where none of them sets a quota.
[[nodiscard]] std::optional<std::int32_t> quotaCores(const std::filesystem::path& mount,
                                                     std::string_view group);

} // namespace platform
