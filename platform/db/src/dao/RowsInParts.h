#pragma once

// The rows of one search split into parts (statements of one shape over separate ranges of a table),
// each part read on a connection of its own in a thread of its own, and put together as the whole
// statement would give them. A broad search spends its time stepping through joined tables, one row
// after another; in parts it takes a fraction of that on a machine with several cores.

#include "ColumnInfo.h"
#include "Connection.h"
#include "PackedRows.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

/// One part: its statement translated and the values bound to it.
struct PartStatement {
    std::string sql;
    std::vector<Variant> values;
};

/// Rows read and the columns that describe them.
struct ReadRows {
    std::vector<ColumnInfo> columns;
    PackedRows rows;
};

/// The rows of `whole` read in `parts`: statements of its columns, each over another range of the
/// key of the table `whole` reads first, the ranges one after another and together those of `whole`.
/// Nothing, and no part read, unless SQLite reads that table first by a range of its key, in `whole`
/// and in every part alike: then the parts read the rows `whole` reads in the same order. With
/// `orderField`, `whole` ordered by that field alone, each part's rows are put in order by it (a part
/// may leave out `whole`'s ORDER BY, and SQLite's sort with it) and the parts' rows merged by it, equal
/// values in the order read and then in the order of the parts: as `whole` gives them, since SQLite
/// sorts equal values in the order it reads them, and compares numbers by their exact values. Nothing, the
/// parts read, where that field holds anything but numbers and Null: SQLite orders texts by the collation of
/// the order term, which the rows do not carry. Without, each part's rows follow those of the one before.
///
/// The parts run on connections of their own to the file only where no write can come between them:
/// a read-only file, still the one at its path, with a rollback journal (whose readers keep writers
/// out) and no transaction open on `connection`. Otherwise, and for a part whose connection does not
/// open or plans it otherwise, they run on `connection`, one after another. Either way `connection`
/// holds one read open from the first part to the last, so that every part reads the file as it was
/// when the first started, whatever another program commits meanwhile. Meanwhile the connection's
/// watch is asked every few milliseconds; when it says stop, every part stops and the call fails as a
/// stopped statement does. Throws the first failure, in the order of the parts.
[[nodiscard]] std::optional<ReadRows> readInParts(Connection& connection, const PartStatement& whole,
                                                  const std::vector<PartStatement>& parts,
                                                  std::string_view orderField);

/// The rows of every part, each part's after those of the one before, read as readInParts reads
/// them but without a whole statement whose rows they must be: for parts whose rows together give
/// what is wanted in any order, as sums over ranges of a table do. No part fails with 3219.
[[nodiscard]] ReadRows readAllParts(Connection& connection, const std::vector<PartStatement>& parts);

} // namespace platform::db
