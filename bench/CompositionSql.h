#pragma once

// The composition search's statements as the floors run them on SQLite: the data service's
// statement, planned on the same sample of the search table as the service takes.

#include "BenchSupport.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace orvik::common {
class CompositionSearchItems;
}

namespace bench {

/// The first row of `sql` (translated) as whole numbers, Null as 0; empty without a row.
[[nodiscard]] std::vector<std::int64_t> firstRow(NativeDatabase& db, const std::string& sql);

/// The search statement for the criteria over every country, or with `count` the statement that
/// counts its rows; untranslated.
[[nodiscard]] std::string
searchSql(NativeDatabase& db, const std::shared_ptr<const orvik::common::CompositionSearchItems>& criteria,
          bool count);

} // namespace bench
