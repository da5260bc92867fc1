#pragma once

// What a record set knows of each column of its statement: its name and where its values come from.

#include "Sqlite.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

struct ColumnInfo {
    std::string name;         // as the statement reports it (alias or column name)
    std::string originTable;  // the table the value comes from, empty for an expression
    std::string originColumn; // its column there
    ValueKind kind = ValueKind::Plain;
};

/// The position of the field `name` among `columns` as a record set finds it (regardless of case, or as
/// "table.field"); -1 for none.
[[nodiscard]] int columnIndexOf(const std::vector<ColumnInfo>& columns, std::string_view name);

/// Column descriptions of a prepared statement, from `firstColumn` on.
[[nodiscard]] std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, int firstColumn);

} // namespace platform::db
