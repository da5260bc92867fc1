/*
 * Helpers the window benchmark cases share. settleWindow drains posted events and runs the event
 * loop a fixed three rounds. HitTable keeps one shown QTableView and owns the model it displays,
 * so a timed step also includes painting the rows. windowApplication gives back either the run's
 * application or, for a first-search case, a new one that it connects here. reportSweep turns
 * per-input times into rank counters and a label that names the slowest input, and
 * sweepInputWanted filters inputs by an environment variable.
 */
#include "WindowBench.h"

#include "ObjectModelBench.h"
#include "objects/Application.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace bench {

void settleWindow() {
    // Handling one event can post more, so a single round may leave work behind; three rounds give
    // follow-up events a chance to run before timing stops.
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents(QEventLoop::AllEvents);
    }
}

HitTable::HitTable(int width, int height) : m_view(std::make_unique<QTableView>()) {
    m_view->resize(width, height);
    m_view->show();
    // Settling here keeps the first show and layout of an empty view out of the time later charged
    // to show().
    settleWindow();
}

HitTable::~HitTable() = default;

std::int64_t HitTable::show(std::unique_ptr<QAbstractItemModel> rows) {
    // The view switches to the new model first; the old one is destroyed only when m_rows is
    // assigned on the next line.
    m_view->setModel(rows.get());
    m_rows = std::move(rows); // after the view has let the old model go
    settleWindow();
    return m_rows->rowCount();
}

std::shared_ptr<orvik::objects::Application> windowApplication(benchmark::State& state, bool first) {
    // The run's application sets up the program folder a new one reads.
    auto app = application(state);
    if (!app || !first) {
        return app;
    }
    // The new Application reads the folder prepared by the run's application and opens its own
    // connection, so the case pays for the connection a first search after start-up would meet.
    app = orvik::objects::Application::create(orvik::common::SettingsLocation(programFolder()));
    app->OpenConnection();
    if (!app->LoggedIn()) {
        // Returning nullptr makes the timing loops in WindowBench.h stop the case.
        state.SkipWithError("the application could not open the generated databases");
        return nullptr;
    }
    return app;
}

void reportSweep(benchmark::State& state, std::vector<SweepTime> times) {
    if (times.empty()) {
        return;
    }
    // Each input's time on request, to find where a family loses its time.
    if (!qEnvironmentVariableIsEmpty("GK_BENCH_SWEEP_DETAIL")) {
        for (const SweepTime& t : times) {
            std::fprintf(stderr, "input\t%.1f\t%s\n", t.milliseconds, t.label.c_str());
        }
    }
    // times is a by-value copy, so sorting ascending does not touch the caller's vector, and
    // back() is the slowest input.
    std::sort(times.begin(), times.end(),
              [](const SweepTime& a, const SweepTime& b) { return a.milliseconds < b.milliseconds; });
    const auto rank = [&times](double share) {
        const auto n = static_cast<double>(times.size());
        // Nearest rank: with 20 inputs, 0.95 gives ceil(19) = 19 and index 18, and 0.5 gives index
        // 9; with one input both give index 0. The max keeps the index from wrapping below zero,
        // and the min keeps it inside the vector.
        const auto index = static_cast<std::size_t>(std::max(1.0, std::ceil(share * n))) - 1;
        return times[std::min(index, times.size() - 1)].milliseconds;
    };
    state.counters["p50_ms"] = rank(0.5);
    state.counters["p95_ms"] = rank(0.95);
    state.counters["max_ms"] = times.back().milliseconds;
    state.counters["inputs"] = static_cast<double>(times.size());
    char slowest[64];
    std::snprintf(slowest, sizeof slowest, " (%.0f ms)", times.back().milliseconds);
    state.SetLabel(times.back().label + slowest);
}

bool sweepInputWanted(const std::string& label) {
    const char* only = std::getenv("GK_BENCH_SWEEP_INPUT");
    // When the variable is set, the match is on a substring, so one text can select several
    // inputs.
    return only == nullptr || label.find(only) != std::string::npos;
}

} // namespace bench
