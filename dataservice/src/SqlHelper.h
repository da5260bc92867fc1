#pragma once

#include "dataservice/Types.h"
#include "platform/db/Dao.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace orvik::dataservice::SqlHelper {

/// Opens `sql` on `db` as a record set of `type`. No trap of its own: a failure of the engine, or a
/// missing database, reaches the calling method's trap as a CallError.
[[nodiscard]] RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql,
                                         platform::db::RecordsetType type);

/// Opens the SELECT `sql` with `parameters` at its `?` marks (ids as SqlText::idValue reads them):
/// a text that is the same for every id. Fails as the other does.
[[nodiscard]] RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql,
                                         std::span<const platform::Variant> parameters,
                                         platform::db::RecordsetType type);
[[nodiscard]] RecordsetPtr OpenRecordset(const DatabasePtr& db, std::string_view sql,
                                         std::initializer_list<platform::Variant> parameters,
                                         platform::db::RecordsetType type);

/// The first field of the first row of the SELECT `sql` with `parameters` at its `?` marks, nothing
/// when it has no row: a value looked up by its key, read without a record set. Fails as
/// OpenRecordset does.
[[nodiscard]] std::optional<platform::Variant>
FirstValue(const DatabasePtr& db, std::string_view sql, std::initializer_list<platform::Variant> parameters);

/// True when a record set has a current row: not at its beginning and its end both at once.
[[nodiscard]] bool hasRows(const platform::db::Recordset& rs);

} // namespace orvik::dataservice::SqlHelper
