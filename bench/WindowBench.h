#pragma once

// What the window cases share: the event loop run until the window is idle, the connection a case
// searches on, and the loop that times one step on a window made fresh for each run.

#include "BenchSupport.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractItemModel;
class QTableView;

namespace orvik::objects {
class Application;
}

namespace bench {

/// Runs posted events and paints until nothing is left to do.
void settleWindow();

/// A floor's window: a plain table view of `width` x `height`, shown before the click as the
/// program's window is, that takes the rows a floor read and paints them, so that the floor waits
/// for what the user waits for too.
class HitTable {
public:
    HitTable(int width, int height);
    ~HitTable();
    HitTable(const HitTable&) = delete;
    HitTable& operator=(const HitTable&) = delete;

    /// Shows the rows and runs the event loop until they are painted; returns how many there are.
    std::int64_t show(std::unique_ptr<QAbstractItemModel> rows);

private:
    std::unique_ptr<QTableView> m_view;
    std::unique_ptr<QAbstractItemModel> m_rows;
};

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

/// What a sweep measured of each input: its label and the time the user waited on it.
struct SweepTime {
    std::string label;
    double milliseconds = 0;
};

/// A sweep's inputs, made once per run: `make(app, inputs)` fills them on the run's connection at the
/// first call, and later calls give them as made; none when no connection could be opened.
template <typename Input, typename Make>
const std::vector<Input>& madeOnce(std::optional<std::vector<Input>>& slot, benchmark::State& state,
                                   Make make) {
    if (!slot) {
        slot.emplace();
        if (const auto app = windowApplication(state, false)) {
            make(app, *slot);
        }
    }
    return *slot;
}

/// The counters of a sweep: p50_ms, p95_ms and max_ms over its inputs (nearest rank), the slowest
/// input with its time in the label.
void reportSweep(benchmark::State& state, std::vector<SweepTime> times);

/// Whether a sweep times the input of `label`: all of them, or those whose label holds
/// GK_BENCH_SWEEP_INPUT's text, to profile one input alone.
bool sweepInputWanted(const std::string& label);

/// Times `act` once for each input, each on what `make(app, input)` set up for it, untimed, on the
/// run's connection: the step a user waits on after typing that input. `make` returns nullptr when
/// it skipped the case; `act(window)` returns the rows the step shows, summed into the counter
/// `rows`; `labelOf(input)` names the input. The case's time is the sum of the timed steps; see
/// reportSweep for its counters.
template <typename Input, typename Make, typename Act, typename LabelOf>
void timeSweep(benchmark::State& state, const std::vector<Input>& inputs, Make make, Act act,
               LabelOf labelOf) {
    std::int64_t rows = 0;
    std::vector<SweepTime> times;
    for (auto _ : state) {
        state.PauseTiming();
        rows = 0;
        times.clear();
        const auto app = windowApplication(state, false);
        // Whatever the sweeps before it left in memory: the first inputs of the sweep after a long one
        // would otherwise time the disk.
        if (!app || !readBothThrough(state)) {
            return;
        }
        for (const Input& input : inputs) {
            if (!sweepInputWanted(labelOf(input))) {
                continue;
            }
            auto window = make(app, input);
            if (!window) {
                return;
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            rows += act(*window);
            const auto stop = std::chrono::steady_clock::now();
            state.PauseTiming();
            times.push_back(
                {labelOf(input), std::chrono::duration<double, std::milli>(stop - start).count()});
            window.reset();
        }
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    reportSweep(state, std::move(times));
}

/// timeOnFreshWindow for a step whose rows need no other check than their count.
template <typename Make, typename Act>
void timeOnFreshWindow(benchmark::State& state, bool first, Make make, Act act) {
    timeOnFreshWindow(state, first, make, act, [](const auto&, std::int64_t) { return std::string(); });
}

} // namespace bench
