/*
 * Drives ProgressPace through table cases: each case gives an interval, step times counted from
 * one fixed start and the due() answer expected for each step, and may add a quiet start passed to
 * the two-argument constructor. A single parameterized test replays every case, so a new scenario
 * needs only a new PaceCase entry.
 */
#include "common/ProgressPace.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

using orvik::common::ProgressPace;
using std::chrono::milliseconds;

// One scenario; stepsAt and shown are read pairwise by position, so both must have the same
// length.
struct PaceCase {
    const char* name;
    milliseconds interval;
    std::vector<int> stepsAt; // milliseconds after the search started
    std::vector<bool> shown;  // per step
    int quietFor = -1;        // milliseconds without a step shown, none when negative
};

// Lets gtest name a failing case by its name field instead of dumping its bytes.
void PrintTo(const PaceCase& c, std::ostream* os) {
    *os << c.name;
}

class ProgressPaceTest : public ::testing::TestWithParam<PaceCase> {};

TEST_P(ProgressPaceTest, ShowsTheFirstStepAndThenAtMostOnePerInterval) {
    const auto& c = GetParam();
    // Every step time is an offset from this one instant, an hour past the clock's epoch.
    const auto start = ProgressPace::Clock::time_point{} + std::chrono::hours(1);
    // A negative quietFor picks the one-argument constructor; otherwise the quiet start ends
    // quietFor ms after start, e.g. 100 gives start + 100 ms.
    ProgressPace pace = c.quietFor < 0 ? ProgressPace(c.interval)
                                       : ProgressPace(c.interval, start + milliseconds(c.quietFor));
    std::vector<bool> shown;
    for (const int at : c.stepsAt) {
        // due is called once per step and in order, so each answer depends on which earlier steps
        // were shown.
        shown.push_back(pace.due(start + milliseconds(at)));
    }
    EXPECT_EQ(shown, c.shown);
}

// Each case's name becomes its test name. In SkippedStepsDoNotPostponeTheNext, 18 is shown as 18
// ms after 0, and 29 as 11 ms after 18.
INSTANTIATE_TEST_SUITE_P(
    Steps, ProgressPaceTest,
    ::testing::Values(
        PaceCase{"QuickStepsShowOncePerFrame",
                 ProgressPace::Frame,
                 {0, 1, 5, 15, 16, 20, 31, 32, 33},
                 {true, false, false, false, true, false, false, true, false}},
        // The interval counts from the last step shown, not from the last step.
        PaceCase{"SkippedStepsDoNotPostponeTheNext",
                 milliseconds(10),
                 {0, 9, 18, 19, 27, 29},
                 {true, false, true, false, false, true}},
        PaceCase{"SlowStepsAreAllShown", ProgressPace::Frame, {0, 40, 80, 200}, {true, true, true, true}},
        PaceCase{"AStepAtTheSameTimeAsTheFirstWaits", ProgressPace::Frame, {0, 0}, {true, false}},
        PaceCase{"WithoutAnIntervalEveryStepIsShown", milliseconds(0), {0, 0, 1}, {true, true, true}},
        // A quick search shows nothing; a longer one its first step once the quiet start is over.
        PaceCase{"AQuietStartShowsNoStepBeforeItsEnd",
                 ProgressPace::Frame,
                 {0, 1, 50, 99, 100, 101, 115, 116},
                 {false, false, false, false, true, false, false, true},
                 100},
        PaceCase{"AStepLongAfterTheQuietStartIsShown",
                 ProgressPace::Frame,
                 {0, 300, 301},
                 {false, true, false},
                 100}),
    [](const ::testing::TestParamInfo<PaceCase>& step) { return std::string(step.param.name); });

} // namespace
