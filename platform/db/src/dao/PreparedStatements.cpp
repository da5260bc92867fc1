/*
 * Keeps finished statements in a list ordered most recently used first, found through a hash map
 * whose keys view each entry's own text. take moves the entry to the front and lends out its
 * statement, leaving the text behind; give refills that entry or adds one, finalising the least
 * recently used beyond capacity.
 */
#include "PreparedStatements.h"

namespace platform::db {

PreparedStatements::Kept PreparedStatements::take(std::string_view sql, std::size_t hash) {
    const auto found = m_index.find(Key{sql, hash});
    // An entry whose statement is out with a record set counts as none kept.
    if (found == m_index.end() || !found->second->kept.stmt) {
        return {};
    }
    const auto entry = found->second;
    m_entries.splice(m_entries.begin(), m_entries, entry);
    // The entry keeps its text with no statement, so giving it back allocates nothing.
    return std::move(entry->kept);
}

int PreparedStatements::timesPrepared(sqlite3_stmt* stmt) {
    return sqlite3_stmt_status(stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
}

void PreparedStatements::give(std::string_view sql, std::size_t hash, StatementPtr stmt,
                              std::vector<ColumnInfo> columns, int prepared) noexcept {
    give(sql, hash, Kept{std::move(stmt), std::move(columns)}, prepared);
}

void PreparedStatements::give(std::string_view sql, std::size_t hash, Kept kept, int prepared) noexcept {
    StatementPtr stmt = std::move(kept.stmt);
    if (!stmt || m_capacity == 0) {
        return;
    }
    sqlite3_reset(stmt.get());
    sqlite3_clear_bindings(stmt.get());
    std::optional<std::vector<ColumnInfo>> described;
    // A different count means SQLite re-prepared it after a schema change, so the old description
    // is dropped.
    if (timesPrepared(stmt.get()) == prepared) {
        described = std::move(kept.columns);
    }
    if (const auto found = m_index.find(Key{sql, hash}); found != m_index.end()) {
        Entry& entry = *found->second;
        if (entry.kept.stmt) {
            return; // one kept per text is enough; this one is finalised
        }
        entry.kept = Kept{std::move(stmt), std::move(described)};
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return;
    }
    try {
        m_entries.push_front(Entry{std::string(sql), Kept{std::move(stmt), std::move(described)}});
        // The key views the string inside the list node, which a std::list never moves.
        m_index.emplace(Key{m_entries.front().sql, hash}, m_entries.begin());
        if (m_entries.size() > m_capacity) {
            // Erased before pop_back, since the key views the text of the entry being removed.
            m_index.erase(Key{m_entries.back().sql, hashOf(m_entries.back().sql)});
            m_entries.pop_back();
        }
    } catch (...) {
        // Out of memory: the statement is simply finalised.
    }
}

void PreparedStatements::clear() noexcept {
    m_index.clear();
    m_entries.clear();
}

} // namespace platform::db
