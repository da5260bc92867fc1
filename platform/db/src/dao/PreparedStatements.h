#pragma once

// The prepared statements of one connection that record sets have finished with, by their SQLite
// text, so that a query run again is not parsed and planned again nor its columns described again.
// Holds a bounded number of texts and finalises the least recently used; a statement being used is
// never here, but its text stays, so that taking and giving back a statement allocates nothing. Not
// for use from several threads at once.

#include "ColumnInfo.h"
#include "Sqlite.h"

#include <cstddef>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform::db {

class PreparedStatements {
public:
    explicit PreparedStatements(std::size_t capacity = 64) : m_capacity(capacity) {}

    /// A kept statement with the description of its columns made when it was prepared.
    struct Kept {
        StatementPtr stmt;
        std::optional<std::vector<ColumnInfo>> columns; // nothing: describe the statement again
    };

    /// The hash under which a text is kept: whoever keeps a text computes it once with the text, so
    /// that a long statement is not hashed again at every take and give.
    [[nodiscard]] static std::size_t hashOf(std::string_view sql) noexcept {
        return std::hash<std::string_view>{}(sql);
    }

    /// A statement of exactly this text, reset and without bindings; nullptr when none is kept.
    /// `hash`: hashOf(sql).
    [[nodiscard]] Kept take(std::string_view sql, std::size_t hash);
    [[nodiscard]] Kept take(std::string_view sql) { return take(sql, hashOf(sql)); }
    /// Keeps a statement for the next take of its text; it is reset here. `columns` describe it as
    /// it was when SQLite had prepared it `prepared` times (SQLITE_STMTSTATUS_REPREPARE): prepared
    /// again since, after a change of the schema, it is described again at its next use.
    /// `hash`: hashOf(sql).
    void give(std::string_view sql, std::size_t hash, StatementPtr stmt, std::vector<ColumnInfo> columns,
              int prepared) noexcept;
    /// Keeps a statement taken (or prepared) with the description it came with, as the other give().
    void give(std::string_view sql, std::size_t hash, Kept kept, int prepared) noexcept;
    void give(std::string_view sql, StatementPtr stmt, std::vector<ColumnInfo> columns,
              int prepared) noexcept {
        give(sql, hashOf(sql), std::move(stmt), std::move(columns), prepared);
    }
    /// How many times SQLite has prepared `stmt`, counting the automatic re-preparations.
    [[nodiscard]] static int timesPrepared(sqlite3_stmt* stmt);
    /// Finalises every statement (before the schema changes or the connection closes).
    void clear() noexcept;

private:
    struct Entry {
        std::string sql;
        Kept kept; // no statement while a record set uses it
    };
    /// A text with its hashOf.
    struct Key {
        std::string_view sql;
        std::size_t hash;
        bool operator==(const Key& other) const noexcept { return sql == other.sql; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept { return key.hash; }
    };
    std::size_t m_capacity;
    std::list<Entry> m_entries;                                           // most recently used first
    std::unordered_map<Key, std::list<Entry>::iterator, KeyHash> m_index; // views into Entry::sql
};

} // namespace platform::db
