#pragma once

// What the combination sweep takes of the analysis sweep: the criteria of its inputs.

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace orvik::common {
class CompositionSearchItems;
}

namespace bench {

/// The criteria the simple panel hands over for each input of the exact analysis sweep.
[[nodiscard]] const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>&
compositionSweepCriteria(benchmark::State& state);

} // namespace bench
