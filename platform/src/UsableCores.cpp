#include "platform/UsableCores.h"

#include <algorithm>
#include <fstream>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>

namespace platform {
namespace {

/// The processors of the calling thread's CPU mask; the machine's where the mask is not known.
std::int32_t maskCores() noexcept {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof(set), &set) == 0 && CPU_COUNT(&set) > 0) {
        return CPU_COUNT(&set);
    }
    return static_cast<std::int32_t>(std::max(std::thread::hardware_concurrency(), 1U));
}

/// The cores' worth of one `cpu.max` ("<quota> <period>" in microseconds, "max" for no quota).
std::optional<std::int32_t> coresOfLimit(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string quota;
    std::int64_t period = 0;
    if (!(in >> quota >> period) || quota == "max" || period <= 0) {
        return std::nullopt;
    }
    try {
        const std::int64_t granted = std::stoll(quota);
        return static_cast<std::int32_t>(std::max<std::int64_t>(1, (granted + period - 1) / period));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// The process's group in the unified (v2) hierarchy: the "0::" line of /proc/self/cgroup.
std::optional<std::string> unifiedGroup() {
    std::ifstream in("/proc/self/cgroup");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("0::", 0) == 0) {
            return line.substr(3);
        }
    }
    return std::nullopt;
}

/// Where the unified hierarchy is mounted: the mount point of the "cgroup2" line of mountinfo.
std::optional<std::filesystem::path> unifiedMount() {
    std::ifstream in("/proc/self/mountinfo");
    for (std::string line; std::getline(in, line);) {
        const std::size_t dash = line.find(" - cgroup2 ");
        if (dash == std::string::npos) {
            continue;
        }
        std::istringstream fields(line.substr(0, dash));
        std::string id, parent, device, root, point;
        if (fields >> id >> parent >> device >> root >> point) {
            return std::filesystem::path(point);
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<std::int32_t> quotaCores(const std::filesystem::path& mount, std::string_view group) {
    std::optional<std::int32_t> least;
    std::filesystem::path relative = std::filesystem::path(group).relative_path();
    for (;;) {
        if (const auto cores = coresOfLimit(mount / relative / "cpu.max");
            cores && (!least || *cores < *least)) {
            least = cores;
        }
        if (relative.empty()) {
            return least;
        }
        relative = relative.parent_path();
    }
}

std::int32_t usableCores() noexcept {
    const std::int32_t mask = maskCores();
    try {
        const auto group = unifiedGroup();
        const auto mount = unifiedMount();
        if (group && mount) {
            if (const auto quota = quotaCores(*mount, *group)) {
                return std::clamp(*quota, 1, mask);
            }
        }
    } catch (...) {
        // an unreadable cgroup file system sets no quota
    }
    return mask;
}

} // namespace platform
