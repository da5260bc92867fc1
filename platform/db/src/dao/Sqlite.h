#pragma once

// RAII owners of SQLite handles and the translation of SQLite failures into the engine's errors.
// Private to the database layer: sqlite3.h goes no further than this folder.

#include "platform/Variant.h"
#include "platform/db/Dao.h"
#include "platform/db/sqlite/Connection.h"
#include "platform/db/sqlite/Statement.h"
#include "sql/JetToken.h"

#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

namespace platform::db {

// The owners of the native interface: one closer and one finaliser for the whole layer.
using ConnectionPtr = sqlite::ConnectionHandle;
using StatementPtr = sqlite::StatementHandle;

/// Resets a statement when it leaves scope, so that no read transaction outlives the call that
/// stepped it.
class StatementReset {
public:
    explicit StatementReset(sqlite3_stmt* stmt) : m_stmt(stmt) {}
    ~StatementReset() {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    StatementReset(const StatementReset&) = delete;
    StatementReset& operator=(const StatementReset&) = delete;

private:
    sqlite3_stmt* m_stmt;
};

/// What a statement was doing when SQLite failed, for choosing the engine's error: reading
/// (Statement, Criteria) or writing (Edit, action statements and transactions included).
enum class SqlContext { Statement, Criteria, Edit };

/// Throws the engine's error for a failed SQLite call on `db`. Its text never quotes the statement,
/// at most the token a syntax error stopped at: the message may reach the user.
[[noreturn]] void throwSqliteError(sqlite3* db, int rc, std::string_view source, SqlContext context);

/// Sets SQLite up for the process, once, before the layer opens its first connection: without its
/// count of the memory in use, which takes one lock of the whole process around every allocation, so
/// that connections in several threads (a search read in parts) don't wait for each other. Refused
/// when SQLite runs already (another part of the process opened a connection first): slower, not wrong.
void setUpEngine() noexcept;

/// Prepares exactly one statement; characters after it (other than blanks and ';') fail with 3142.
[[nodiscard]] StatementPtr prepareOne(sqlite3* db, std::string_view sql, std::string_view source,
                                      SqlContext context);

/// Prepares `sql` with `parameters` bound; nothing when it does not prepare.
[[nodiscard]] StatementPtr prepareBound(sqlite3* db, const std::string& sql,
                                        const std::vector<Variant>& parameters);

/// The steps of SQLite's plan for `sql` on `db` (EXPLAIN QUERY PLAN), with its values bound, since
/// the plan may depend on them; nothing when it does not prepare.
[[nodiscard]] std::optional<std::vector<std::string>> planOf(sqlite3* db, const std::string& sql,
                                                             const std::vector<Variant>& parameters);

/// Binds a variant as the engine stores it: booleans as -1/0, dates as ISO text, Empty as Null.
void bindVariant(sqlite3_stmt* stmt, int index, const Variant& value);

/// How a column's declared type reads back.
enum class ValueKind { Plain, Boolean, Date };
[[nodiscard]] ValueKind kindOfDeclaredType(const char* declaredType);
/// A text as a field of that kind reads it: a Date column's text that is an ISO date as the date.
[[nodiscard]] FieldView textView(std::string_view text, ValueKind kind);

/// A value of a statement's current row as a record set field reads it; a text stays SQLite's
/// (valid until the statement steps, is reset or finalised).
[[nodiscard]] inline FieldView valueView(sqlite3_value* value, ValueKind kind) {
    switch (sqlite3_value_type(value)) {
    case SQLITE_NULL:
        return FieldView::null();
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(value);
        return kind == ValueKind::Boolean ? FieldView(v != 0) : FieldView(v);
    }
    case SQLITE_FLOAT: {
        const double v = sqlite3_value_double(value);
        return kind == ValueKind::Boolean ? FieldView(v != 0.0) : FieldView(v);
    }
    default: {
        // A blob reads as its bytes. Text first, then its length: the order in which SQLite keeps
        // the pointer valid.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
        if (text == nullptr && size > 0) {
            throw std::bad_alloc(); // SQLite had no memory to give the bytes as text
        }
        const std::string_view view(text != nullptr ? text : "", size);
        return kind == ValueKind::Plain ? FieldView(view) : textView(view, kind);
    }
    }
}

/// A column of the statement's current row as a record set field reads it (see valueView). One call
/// into the statement per value: each sqlite3_column_* call enters the connection and checks its
/// state, while the value's own accessors only read it. Record sets use their connection from one
/// thread at a time, as those accessors need.
[[nodiscard]] inline FieldView columnView(sqlite3_stmt* stmt, int column, ValueKind kind) {
    return valueView(sqlite3_column_value(stmt, column), kind);
}
[[nodiscard]] Variant columnVariant(sqlite3_stmt* stmt, int column, ValueKind kind);

/// Any name as an SQLite identifier in double quotes, inner double quotes doubled: for names that come
/// from the schema, whatever characters they hold.
[[nodiscard]] std::string doubleQuotedIdentifier(std::string_view name);

/// ASCII comparison without regard to case (the engine's names are ASCII).
[[nodiscard]] inline bool equalsNoCase(std::string_view a, std::string_view b) noexcept {
    return sql::equalsIgnoringCase(a, b);
}

} // namespace platform::db
