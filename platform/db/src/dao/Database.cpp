/*
 * Carries out database calls on one Connection that the Database and every record set it opens
 * share. Opening checks and locks the file before SQLite opens it. Text given to a record set is
 * either a statement or a table or view name. A statement is translated through the connection's
 * JetStatementCache and bound on a statement reused from PreparedStatements. A name is read with
 * SELECT *. The calls that reach SQLite first ask the connection for its handle, so a closed
 * database fails alike in each of them, and transactions nest through numbered savepoints on the
 * connection's shared depth.
 */
#include "Connection.h"
#include "DatabaseFileCheck.h"
#include "MappedVfs.h"
#include "Opening.h"
#include "QueryRecordset.h"
#include "RowsInParts.h"
#include "TableRecordset.h"
#include "platform/db/Dao.h"
#include "platform/db/JetErrors.h"
#include "sql/SqliteExtensions.h"

#include <cctype>

namespace platform::db {
namespace {

// Passed as the source of errors from database calls; workspaceSource is used for failures while a
// file is being opened.
constexpr std::string_view source = "DAO.Database";
constexpr std::string_view workspaceSource = "DAO.Workspace";

// Plain loops: a set of characters to skip is looked up by a call for each character, and every
// record set opened trims its text.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Drops leading blanks, and trailing blanks and semicolons, so "  SELECT 1 ;; " gives "SELECT 1";
// a semicolon at the front stays.
std::string_view trim(std::string_view text) {
    std::size_t first = 0;
    while (first < text.size() && isBlank(text[first])) {
        ++first;
    }
    if (first == text.size()) {
        return {};
    }
    std::size_t end = text.size(); // past the last character kept
    while (end > 0 && (isBlank(text[end - 1]) || text[end - 1] == ';')) {
        --end;
    }
    // For " ;", first stops at the semicolon (1) and end walks back to 0, so an empty view is
    // returned instead of a negative-length substring.
    return end <= first ? text.substr(first, 0) : text.substr(first, end - first);
}

// Decides whether trimmed text is SQL or a table or query name: empty text and text opening with
// "(" count as statements, and text opening with "[" is a bracketed name.
bool isStatement(std::string_view text) {
    if (text.empty() || text.front() == '(') {
        return true;
    }
    if (text.front() == '[') {
        return false;
    }
    // The first word's letters, as the keywords are written: ASCII (the locale's letter test, which
    // a record set's every opening asked for each letter, adds nothing here).
    const auto isLetter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    std::size_t end = 0;
    while (end < text.size() && isLetter(text[end])) {
        ++end;
    }
    // The word ends at the first non-letter, so "select* from t" still yields "select" and matches
    // a keyword.
    const std::string_view word = text.substr(0, end);
    for (const std::string_view keyword : {"SELECT", "TRANSFORM", "PARAMETERS", "WITH", "VALUES"}) {
        if (equalsNoCase(word, keyword)) {
            return true;
        }
    }
    // Any other text is a statement only if it holds a blank, so "Customers" is a name, while a
    // name with a blank is read as a name only inside brackets.
    return text.find_first_of(" \t\r\n") != std::string_view::npos;
}

/// 3219 for a text that is no statement: asked once of each marked text, not at every run.
void requireStatement(std::string_view text) {
    // Handed to the translation cache as the check it runs on each new text.
    if (!isStatement(text)) {
        throw jet::makeError(jet::InvalidOperation, source);
    }
}

struct SchemaObject {
    std::string name;
    std::string type;
};

// Matches the name without regard to case and returns the name and type as stored in
// sqlite_master, so later SQL uses the stored spelling. The length is bound explicitly because a
// string_view need not end in a null.
std::optional<SchemaObject> findTableOrView(sqlite3* db, std::string_view name) {
    const StatementPtr stmt =
        prepareOne(db,
                   "SELECT name, type FROM sqlite_master WHERE type IN ('table', 'view') "
                   "AND name = ? COLLATE NOCASE",
                   source, SqlContext::Statement);
    sqlite3_bind_text(stmt.get(), 1, name.data(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        return SchemaObject{reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 0)),
                            reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 1))};
    }
    // Any step result other than a row or done raises the engine's error; done means no table or
    // view has that name.
    if (rc != SQLITE_DONE) {
        throwSqliteError(db, rc, source, SqlContext::Statement);
    }
    return std::nullopt;
}

} // namespace

// Record sets receive the same shared Connection, so it can outlive this Impl; recordsAffected
// changes only in execute.
class Database::Impl {
public:
    Impl(std::shared_ptr<Workspace> owner, std::shared_ptr<Connection> shared)
        : workspace(std::move(owner)), connection(std::move(shared)) {}

    std::shared_ptr<Workspace> workspace; // keeps the workspace alive while the database lives
    std::shared_ptr<Connection> connection;
    std::int32_t recordsAffected = 0;
};

// The lock is taken before SQLite opens the file, so a file in use fails with FileInUse without
// being opened. The database counts as read-only when asked for, or when SQLite itself opened the
// file read-only.
std::shared_ptr<Database> openDatabaseFile(std::shared_ptr<Workspace> workspace, const std::string& path,
                                           bool exclusive, bool readOnly) {
    checkDatabaseFile(path, workspaceSource);
    std::optional<FileLock> lock = FileLock::tryAcquire(path, exclusive);
    if (!lock) {
        throw jet::makeError(jet::FileInUse, workspaceSource, path);
    }
    setUpEngine();
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &raw, connectionOpenFlags(readOnly), connectionVfs());
    ConnectionPtr db(raw);
    if (rc != SQLITE_OK) {
        // Extended result codes keep the primary code in their low byte, so masking with 0xff lets
        // an extended not-a-database code still map to UnrecognizedFormat.
        throw jet::makeError((rc & 0xff) == SQLITE_NOTADB ? jet::UnrecognizedFormat : jet::CannotOpenFile,
                             workspaceSource, path);
    }
    registerJetExtensions(db.get());
    checkSchemaReadable(db.get(), path, workspaceSource);
    const bool actuallyReadOnly = readOnly || sqlite3_db_readonly(db.get(), "main") == 1;
    applyConnectionSettings(db.get(), actuallyReadOnly);
    auto connection =
        std::make_shared<Connection>(std::move(db), std::move(lock), path, actuallyReadOnly, exclusive);
    return std::make_shared<Database>(
        std::make_unique<Database::Impl>(std::move(workspace), std::move(connection)));
}

Database::Database(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Closing here marks the record sets that share the connection closed as well.
Database::~Database() {
    m_impl->connection->close();
}

namespace {

/// The statement of a translated SELECT with its values bound: the one kept for its text, with the
/// description kept with it, or one prepared now. 3219 for a statement that reads no columns.
PreparedStatements::Kept boundStatement(Connection& connection, const JetStatementCache::Select& select) {
    // take gives an empty statement when none is kept for this text and hash, and one is then
    // prepared.
    PreparedStatements::Kept kept = connection.prepared().take(select.sql, select.sqlHash);
    if (!kept.stmt) {
        kept.stmt = prepareOne(connection.handle(source), select.sql, source, SqlContext::Statement);
    }
    // A statement that reads no columns, such as an action query given as a record set's source,
    // is refused with InvalidOperation.
    if (sqlite3_column_count(kept.stmt.get()) == 0) {
        throw jet::makeError(jet::InvalidOperation, source);
    }
    // Values bind to parameters 1, 2, … in the order of select.values, and each of these indexes
    // is rebound on a kept statement.
    for (std::size_t k = 0; k < select.values.size(); ++k) {
        bindVariant(kept.stmt.get(), static_cast<int>(k) + 1, select.values[k]);
    }
    return kept;
}

/// The record set of a translated SELECT.
std::shared_ptr<Recordset> openSelect(Database& database, const std::shared_ptr<Connection>& connection,
                                      const JetStatementCache::Select& select, RecordsetType type) {
    // Only a Snapshot receives the bound values; other types get an empty vector.
    PreparedStatements::Kept kept = boundStatement(*connection, select);
    return std::make_shared<Recordset>(std::make_unique<QueryRecordset>(
        database.shared_from_this(), connection, type, std::move(kept.stmt), false, select.sql,
        select.sqlHash, std::move(kept.columns),
        type == RecordsetType::Snapshot ? select.values : std::vector<Variant>()));
}

} // namespace

// Returns column 0 of the first row, or nothing when there is no row. The statement goes back to
// prepared() on return or throw, through GiveBack's destructor.
std::optional<Variant> Database::firstValue(std::string_view statement, std::span<const Variant> parameters) {
    Connection& connection = *m_impl->connection;
    sqlite3* db = connection.handle(source);
    const JetStatementCache::Select& select =
        connection.translations().bound(trim(statement), parameters, requireStatement);
    PreparedStatements::Kept kept = boundStatement(connection, select);
    sqlite3_stmt* stmt = kept.stmt.get();
    // Given back however the read ends, with the description it came with while SQLite did not
    // prepare it again.
    const int prepared = PreparedStatements::timesPrepared(stmt);
    struct GiveBack {
        PreparedStatements& statements;
        const JetStatementCache::Select& select;
        PreparedStatements::Kept& kept;
        int prepared;
        ~GiveBack() { statements.give(select.sql, select.sqlHash, std::move(kept), prepared); }
    } giveBack{connection.prepared(), select, kept, prepared};
    const int rc = sqlite3_step(stmt);
    if (rc == SQLITE_DONE) {
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        throwSqliteError(db, rc, recordsetSource, SqlContext::Statement);
    }
    // Column 0's kind is read from the description, which is built only when none was kept or the
    // statement was prepared again.
    if (!kept.columns || PreparedStatements::timesPrepared(stmt) != prepared) {
        kept.columns = describeColumns(stmt, 0);
    }
    return columnVariant(stmt, 0, kept.columns->front().kind);
}

std::shared_ptr<Recordset> Database::openRecordset(std::string_view statement,
                                                   std::span<const Variant> parameters, RecordsetType type) {
    // The handle is fetched only for the error it raises on a closed database.
    static_cast<void>(m_impl->connection->handle(source)); // fails as every call on a closed database
    // A Table record set needs a table name, so statement text cannot open one.
    if (type == RecordsetType::Table) {
        throw jet::makeError(jet::InvalidOperation, source);
    }
    return openSelect(*this, m_impl->connection,
                      m_impl->connection->translations().bound(trim(statement), parameters, requireStatement),
                      type);
}

std::shared_ptr<Recordset> Database::openRecordset(std::string_view sourceText, RecordsetType type) {
    sqlite3* db = m_impl->connection->handle(source);
    const std::string_view text = trim(sourceText);
    if (isStatement(text)) {
        if (type == RecordsetType::Table) {
            throw jet::makeError(jet::InvalidOperation, source);
        }
        // Ids written into the text become parameters: the statement of every id is the same.
        return openSelect(*this, m_impl->connection, m_impl->connection->translations().select(text), type);
    }
    std::string_view name = text;
    // Brackets around the whole text are stripped: "[Order Details]" looks up "Order Details".
    if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
        name = name.substr(1, name.size() - 2);
    }
    const std::optional<SchemaObject> object = findTableOrView(db, name);
    if (!object) {
        // A null filename becomes empty text, and makeMissingTableError then leaves the file out
        // of its message.
        const char* file = sqlite3_db_filename(db, "main");
        throw jet::makeMissingTableError(source, name, file != nullptr ? file : "");
    }
    // A Table record set opens only on a real table; a view gives InvalidOperation.
    if (type == RecordsetType::Table) {
        if (object->type != "table") {
            throw jet::makeError(jet::InvalidOperation, source);
        }
        return std::make_shared<Recordset>(
            std::make_unique<TableRecordset>(shared_from_this(), m_impl->connection, object->name));
    }
    const std::string all = " * FROM " + doubleQuotedIdentifier(object->name);
    bool rowidFirst = false;
    StatementPtr stmt;
    // On a table, rowid is read as column 0 first; a table without rowid fails to prepare that
    // statement, the candidate releases it, and the plain SELECT follows with rowidFirst left
    // false.
    if (object->type == "table") {
        sqlite3_stmt* raw = nullptr;
        const std::string withRowid = "SELECT rowid," + all;
        const int rc = sqlite3_prepare_v2(db, withRowid.c_str(), -1, &raw, nullptr);
        StatementPtr candidate(raw);
        if (rc == SQLITE_OK) { // else a table without rowid
            stmt = std::move(candidate);
            rowidFirst = true;
        }
    }
    if (!stmt) {
        stmt = prepareOne(db, "SELECT" + all, source, SqlContext::Statement);
    }
    // Unlike openSelect, this passes an empty text and hash 0, because the statement was not built
    // through the translation cache.
    return std::make_shared<Recordset>(std::make_unique<QueryRecordset>(
        shared_from_this(), m_impl->connection, type, std::move(stmt), rowidFirst, std::string(), 0));
}

namespace {

/// A SELECT statement of parts read at once, translated; 3219 for anything else.
PartStatement translatedPart(Connection& connection, std::string_view statement) {
    // Each part goes through select(text), so ids written in the text become parameters, and the
    // values come back with the SQL.
    const std::string_view text = trim(statement);
    if (!isStatement(text)) {
        throw jet::makeError(jet::InvalidOperation, source);
    }
    const JetStatementCache::Select& select = connection.translations().select(text);
    return PartStatement{select.sql, select.values};
}

// Parts keep their order, and the first part that is not a statement throws before anything is
// read.
std::vector<PartStatement> translatedParts(Connection& connection, const std::vector<std::string>& parts) {
    std::vector<PartStatement> statements;
    for (const std::string& part : parts) {
        statements.push_back(translatedPart(connection, part));
    }
    return statements;
}

} // namespace

// The whole text and every part are translated and checked before reading. When readInParts gives
// nothing, the whole text is opened as an ordinary snapshot, which translates it again through
// openRecordset.
std::shared_ptr<Recordset> Database::openSnapshotInParts(std::string_view whole,
                                                         const std::vector<std::string>& parts,
                                                         std::string_view orderField) {
    static_cast<void>(m_impl->connection->handle(source));
    Connection& connection = *m_impl->connection;
    std::optional<ReadRows> read = readInParts(connection, translatedPart(connection, whole),
                                               translatedParts(connection, parts), orderField);
    if (!read) {
        return openRecordset(whole, RecordsetType::Snapshot);
    }
    return std::make_shared<Recordset>(std::make_unique<QueryRecordset>(
        shared_from_this(), m_impl->connection, std::move(read->columns), std::move(read->rows)));
}

std::shared_ptr<Recordset> Database::openSnapshotOfParts(const std::vector<std::string>& parts) {
    static_cast<void>(m_impl->connection->handle(source));
    ReadRows read = readAllParts(*m_impl->connection, translatedParts(*m_impl->connection, parts));
    return std::make_shared<Recordset>(std::make_unique<QueryRecordset>(
        shared_from_this(), m_impl->connection, std::move(read.columns), std::move(read.rows)));
}

// A read-only statement that returns columns is refused with CannotExecuteSelect. A writing
// statement that returns rows runs, and its rows are stepped past and discarded.
void Database::execute(std::string_view statement) {
    sqlite3* db = m_impl->connection->handle(source);
    const std::string_view text = trim(statement);
    const std::string sql = m_impl->connection->translations().statement(text);
    const StatementPtr stmt = prepareOne(db, sql, source, SqlContext::Statement);
    if (sqlite3_column_count(stmt.get()) > 0 && sqlite3_stmt_readonly(stmt.get())) {
        throw jet::makeError(jet::CannotExecuteSelect, source);
    }
    if (!sqlite3_stmt_readonly(stmt.get())) {
        // A kept statement must not outlive a change of the tables it reads (SELECT * would keep
        // the old columns); a write of rows changes nothing for them, but telling the two apart
        // is not worth it.
        m_impl->connection->prepared().clear();
    }
    int rc = sqlite3_step(stmt.get());
    while (rc == SQLITE_ROW) {
        rc = sqlite3_step(stmt.get());
    }
    if (rc != SQLITE_DONE) {
        // Failures are reported with SqlContext::Edit, unlike the read paths.
        throwSqliteError(db, rc, source, SqlContext::Edit);
    }
    // sqlite3_changes counts the rows changed by the last INSERT, UPDATE or DELETE; the count is
    // set only after success, so a failing statement leaves the previous count in place.
    m_impl->recordsAffected = sqlite3_changes(db);
}

// Returns the watch it replaces, so a caller can put it back.
std::function<bool()> Database::setProgressWatch(std::function<bool()> keepGoing) {
    return m_impl->connection->watch(std::move(keepGoing));
}

bool Database::busy() const {
    return m_impl->connection->asking();
}

// Installs the watch for its own lifetime and restores the one it replaced on destruction; with a
// null database it does nothing. Nested watches unwind correctly when destroyed in reverse order.
ProgressWatch::ProgressWatch(std::shared_ptr<Database> database, std::function<bool()> keepGoing)
    : m_database(std::move(database)) {
    if (m_database) {
        m_previous = m_database->setProgressWatch(std::move(keepGoing));
    }
}

ProgressWatch::~ProgressWatch() {
    if (m_database) {
        m_database->setProgressWatch(std::move(m_previous));
    }
}

std::int32_t Database::recordsAffected() const {
    return m_impl->recordsAffected;
}

// Depth 0 opens the transaction with BEGIN; depth n opens SAVEPOINT gk_level n. Three calls give
// BEGIN, then gk_level1, then gk_level2, leaving depth 3. The depth grows only after execNative
// succeeds.
void Database::beginTrans() {
    sqlite3* db = m_impl->connection->handle(source);
    int& depth = m_impl->connection->transactionDepth();
    const std::string sql = depth == 0 ? "BEGIN" : "SAVEPOINT gk_level" + std::to_string(depth);
    execNative(db, sql.c_str(), source);
    ++depth;
}

void Database::commitTrans() {
    sqlite3* db = m_impl->connection->handle(source);
    int& depth = m_impl->connection->transactionDepth();
    if (depth == 0) {
        throw jet::makeError(jet::TransactionNotBegun, source);
    }
    // Each level releases the savepoint opened when the depth was one lower: at depth 3 this
    // releases gk_level2, and at depth 1 it commits.
    const std::string sql = depth == 1 ? "COMMIT" : "RELEASE gk_level" + std::to_string(depth - 1);
    execNative(db, sql.c_str(), source);
    --depth;
}

void Database::rollback() {
    sqlite3* db = m_impl->connection->handle(source);
    int& depth = m_impl->connection->transactionDepth();
    if (depth == 0) {
        throw jet::makeError(jet::TransactionNotBegun, source);
    }
    const std::string level = "gk_level" + std::to_string(depth - 1);
    // ROLLBACK TO leaves the savepoint open in SQLite, so it is released afterwards; at depth 2
    // this runs "ROLLBACK TO gk_level1; RELEASE gk_level1".
    const std::string sql = depth == 1 ? "ROLLBACK" : "ROLLBACK TO " + level + "; RELEASE " + level;
    execNative(db, sql.c_str(), source);
    --depth;
}

// journal_mode MEMORY keeps the rollback journal in memory instead of in a file beside the
// database.
void Database::skipSync() {
    sqlite3* db = m_impl->connection->handle(source);
    // Refused (a database locked by another writer), the writes are only slower.
    sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY", nullptr, nullptr, nullptr);
}

// Returns the path as given at open.
const std::string& Database::name() const {
    return m_impl->connection->path();
}

bool Database::readOnly() const {
    return m_impl->connection->readOnly();
}

bool Database::exclusive() const {
    return m_impl->connection->exclusive();
}

void Database::close() {
    // Closing a database that is already closed fails like any other call, through handle.
    static_cast<void>(m_impl->connection->handle(source));
    m_impl->connection->close();
}

bool Database::isOpen() const {
    return m_impl->connection->isOpen();
}

} // namespace platform::db
