#include "Connection.h"

#include "platform/db/JetErrors.h"

namespace platform::db {

sqlite3* Connection::handle(std::string_view source) const {
    if (!m_db) {
        throw jet::makeError(jet::ObjectInvalid, source);
    }
    if (m_asking) {
        // SQLite forbids a watch to use the connection whose statement it watches.
        throw jet::makeError(jet::InvalidOperation, source);
    }
    return m_db.get();
}

namespace {

// Steps of SQLite's machine between two questions: a few microseconds of work, so that a stop is
// felt at once while the question itself costs nothing measurable.
constexpr int stepsPerQuestion = 1000;

/// Whether a statement that writes runs inside a transaction opened on `db`: SQLite answers a stop
/// of it by rolling back the whole transaction, the writes before it too, so it is never stopped.
/// The stop comes at the next read instead; a read stopped undoes nothing.
bool writesInTransaction(sqlite3* db) {
    if (db == nullptr || sqlite3_get_autocommit(db) != 0) {
        return false;
    }
    for (sqlite3_stmt* stmt = sqlite3_next_stmt(db, nullptr); stmt != nullptr;
         stmt = sqlite3_next_stmt(db, stmt)) {
        if (sqlite3_stmt_busy(stmt) != 0 && sqlite3_stmt_readonly(stmt) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int Connection::ask(void* context) noexcept {
    auto& connection = *static_cast<Connection*>(context);
    if (writesInTransaction(connection.m_db.get())) {
        return 0;
    }
    connection.m_asking = true;
    int stop = 1; // nothing may leave through SQLite; a watch that fails stops the statement
    try {
        stop = connection.m_keepGoing() ? 0 : 1;
    } catch (...) {
    }
    connection.m_asking = false;
    return stop;
}

bool Connection::keepGoing() {
    return !m_keepGoing || ask(this) == 0;
}

std::function<bool()> Connection::watch(std::function<bool()> keepGoing) {
    if (m_asking) {
        throw jet::makeError(jet::InvalidOperation, "Database");
    }
    std::function<bool()> previous = std::move(m_keepGoing);
    m_keepGoing = std::move(keepGoing);
    if (m_db) {
        if (m_keepGoing) {
            sqlite3_progress_handler(m_db.get(), stepsPerQuestion, &Connection::ask, this);
        } else {
            sqlite3_progress_handler(m_db.get(), 0, nullptr, nullptr);
        }
    }
    return previous;
}

void Connection::close() noexcept {
    m_prepared.clear();
    m_spareRows.close();
    // Record sets may still hold statements; resetting them ends their reads, so the file is free for
    // other connections although SQLite keeps this one until the last statement is finalised.
    for (sqlite3_stmt* stmt = m_db ? sqlite3_next_stmt(m_db.get(), nullptr) : nullptr; stmt != nullptr;
         stmt = sqlite3_next_stmt(m_db.get(), stmt)) {
        sqlite3_reset(stmt);
    }
    if (m_db && m_transactionDepth > 0) {
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    }
    m_transactionDepth = 0;
    if (m_db) {
        sqlite3_progress_handler(m_db.get(), 0, nullptr, nullptr);
    }
    m_db.reset();
    m_lock.reset();
}

void execNative(sqlite3* db, const char* sql, std::string_view source) {
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        throwSqliteError(db, rc, source, SqlContext::Edit);
    }
}

} // namespace platform::db
