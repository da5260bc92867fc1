#pragma once

// What the window cases share: the event loop run until the window is idle, the connection a case
// searches on, and the loop that times one step on a window made fresh for each run.

#include <benchmark/benchmark.h>
#include <cstdint>
#include <memory>
#include <string>

namespace orvik::objects {
class Application;
}

namespace bench {

/// Runs posted events and paints until nothing is left to do.
void settleWindow();

/// The run's connection, or with `first` one opened now, as the first search after start-up finds
/// it; skips the case (nullptr) when none can be opened.
[[nodiscard]] std::shared_ptr<orvik::objects::Application> windowApplication(benchmark::State& state,
                                                                             bool first);

/// Times `act` once per run on what `make` set up for it, untimed, on the connection of
/// windowApplication: `make(app)` returns the window (or the floor's objects), nullptr when it
/// skipped the case; `act(window)` is the step the user waits on and returns the rows it shows;
/// `check(window, rows)`, untimed, returns why the rows are wrong, empty when they are right. The
/// window is destroyed untimed. The rows of the last run go to the counter `rows`.
template <typename Make, typename Act, typename Check>
void timeOnFreshWindow(benchmark::State& state, bool first, Make make, Act act, Check check) {
    std::int64_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto app = windowApplication(state, first);
        if (!app) {
            return;
        }
        auto window = make(app);
        if (!window) {
            return;
        }
        state.ResumeTiming();
        rows = act(*window);
        state.PauseTiming();
        if (const std::string wrong = check(*window, rows); !wrong.empty()) {
            state.SkipWithError(wrong.c_str());
            return;
        }
        window.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

/// timeOnFreshWindow for a step whose rows need no other check than their count.
template <typename Make, typename Act>
void timeOnFreshWindow(benchmark::State& state, bool first, Make make, Act act) {
    timeOnFreshWindow(state, first, make, act, [](const auto&, std::int64_t) { return std::string(); });
}

} // namespace bench
