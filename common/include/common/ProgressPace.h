#pragma once

#include <chrono>
#include <optional>

namespace orvik::common {

/// Which steps of a long search its progress window shows: the first at once (or once a quiet start
/// is over), then at most one per interval (a screen frame by default). Each shown step repaints the window,
/// and a search of many short steps would otherwise spend much of its time painting. The caller still looks
/// at its cancel button on every step. Owned by whoever runs the search; throws nothing.
class ProgressPace {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::milliseconds Frame{16};
    /// How long a search may run before its window shows any step: one over sooner repaints nothing
    /// on its way, not even its controls switched off.
    static constexpr std::chrono::milliseconds Blink{100};

    explicit ProgressPace(std::chrono::milliseconds interval = Frame) : m_interval(interval) {}
    /// Shows no step before `quietUntil`, then as above.
    ProgressPace(std::chrono::milliseconds interval, Clock::time_point quietUntil)
        : m_interval(interval), m_lastShown(quietUntil - interval) {}

    /// Whether the step reached at `now` is shown; a shown step starts the next interval.
    [[nodiscard]] bool due(Clock::time_point now);

private:
    std::chrono::milliseconds m_interval;
    std::optional<Clock::time_point> m_lastShown;
};

} // namespace orvik::common
