#include "RowsInParts.h"

#include "ConnectionApart.h"
#include "RecordsetImpl.h"
#include "platform/db/JetErrors.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <future>
#include <optional>

namespace platform::db {
namespace {

/// How often the watch is asked while the parts run: as often as a progress window repaints.
constexpr auto kAskEvery = std::chrono::milliseconds(5);
/// Steps of SQLite's machine between two looks at the stop: a few microseconds.
constexpr int kStepsPerLook = 1000;
/// Rows put together between two questions to the watch once the parts are read: about a
/// millisecond. Millions of rows take a good part of a second, which a progress window's painting
/// and its stop button must not sit out.
constexpr std::size_t kRowsPerAsk = 4096;

/// Reads `part` on `db` to its end; throws the engine's error.
ReadRows readPart(sqlite3* db, const PartStatement& part) {
    const StatementPtr stmt = prepareOne(db, part.sql, recordsetSource, SqlContext::Statement);
    for (std::size_t k = 0; k < part.values.size(); ++k) {
        bindVariant(stmt.get(), static_cast<int>(k) + 1, part.values[k]);
    }
    ReadRows read{describeColumns(stmt.get(), 0), PackedRows()};
    read.rows = PackedRows(read.columns.size());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        read.rows.appendFrom(stmt.get(), 0, read.columns);
    }
    if (rc != SQLITE_DONE) {
        throwSqliteError(db, rc, recordsetSource, SqlContext::Statement);
    }
    return read;
}

/// The plan of a statement that reads its first table by a range of its key from some value on, that
/// range left out; nothing for any other plan.
std::optional<std::vector<std::string>> rangePlan(sqlite3* db, const PartStatement& statement) {
    std::optional<std::vector<std::string>> plan = planOf(db, statement.sql, statement.values);
    if (!plan || plan->empty()) {
        return std::nullopt;
    }
    std::string& first = plan->front();
    constexpr std::string_view byKey = " USING INTEGER PRIMARY KEY ";
    const std::size_t at = first.find(byKey);
    if (first.rfind("SEARCH ", 0) != 0 || at == std::string::npos ||
        first.compare(at + byKey.size(), 7, "(rowid>") != 0) {
        return std::nullopt;
    }
    first.erase(at + byKey.size());
    return plan;
}

int stopped(void* stop) noexcept {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

/// `part` read on a connection of its own to `path`, stopping when `stop` is set; nothing when that
/// connection does not open, plans the part other than `plan` (where given) or finds the file locked.
std::optional<ReadRows> readApart(const std::string& path, const FileId& file, const PartStatement& part,
                                  const std::vector<std::string>* plan, const std::atomic<bool>& stop) {
    const ConnectionPtr db = openApart(path, file, true);
    if (!db) {
        return std::nullopt;
    }
    // A writer about to commit keeps new readers out until the first connection's read ends, which
    // waits for this one: that connection reads the part itself instead, at once.
    sqlite3_busy_timeout(db.get(), 0);
    if (plan != nullptr && rangePlan(db.get(), part) != *plan) {
        return std::nullopt;
    }
    sqlite3_progress_handler(db.get(), kStepsPerLook, &stopped,
                             const_cast<void*>(static_cast<const void*>(&stop)));
    try {
        return readPart(db.get(), part);
    } catch (const CallError& e) {
        if (e.number() == jet::ReadLocked) {
            return std::nullopt;
        }
        throw;
    }
}

/// Sets the stop when the call leaves its scope, before the parts' threads are waited for: on an
/// exception the parts still running stop instead of being read to their end.
class StopOnLeaving {
public:
    explicit StopOnLeaving(std::atomic<bool>& stop) : m_stop(stop) {}
    ~StopOnLeaving() { m_stop.store(true, std::memory_order_relaxed); }
    StopOnLeaving(const StopOnLeaving&) = delete;
    StopOnLeaving& operator=(const StopOnLeaving&) = delete;

private:
    std::atomic<bool>& m_stop;
};

/// Whether the parts may run on connections of their own: see readInParts.
std::optional<FileId> fileForOthers(Connection& connection, sqlite3* db, std::size_t parts) {
    if (parts < 2 || !connection.readOnly() || connection.transactionDepth() > 0 || keepsWriteAheadLog(db)) {
        return std::nullopt;
    }
    return openFileAt(db, connection.path());
}

/// A statement stepped on `db` and left open: while it is, every statement of `db` reads within the
/// one read it holds, the file as it was when it started, whatever another program commits
/// meanwhile (with a write-ahead log; with a rollback journal the read keeps writers out).
StatementPtr holdRead(sqlite3* db) {
    StatementPtr hold =
        prepareOne(db, "SELECT Count(*) FROM sqlite_master", recordsetSource, SqlContext::Statement);
    const int rc = sqlite3_step(hold.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) {
        throwSqliteError(db, rc, recordsetSource, SqlContext::Statement);
    }
    return hold;
}

/// Every part's rows, read as readInParts says; `plan`, where given, the plan each part must have.
std::vector<ReadRows> readEach(Connection& connection, const std::vector<PartStatement>& parts,
                               const std::vector<std::string>* plan) {
    sqlite3* db = connection.handle(recordsetSource);
    // Held until every part is read: the parts read one state of the file, as one statement does.
    const StatementPtr hold = holdRead(db);
    const std::optional<FileId> file = fileForOthers(connection, db, parts.size());
    std::vector<ReadRows> read;
    read.reserve(parts.size());
    if (!file) {
        for (const PartStatement& part : parts) {
            read.push_back(readPart(db, part));
        }
        return read;
    }
    // Asked before the parts start as well: a stop before then is no reason to read them.
    if (!connection.keepGoing()) {
        throwSqliteError(db, SQLITE_INTERRUPT, recordsetSource, SqlContext::Statement);
    }
    std::atomic<bool> stop = false;
    std::vector<std::future<std::optional<ReadRows>>> pending;
    const StopOnLeaving stopOnLeaving(stop); // destroyed before `pending` waits for the threads
    pending.reserve(parts.size());
    for (const PartStatement& part : parts) {
        pending.push_back(std::async(std::launch::async, [&connection, &file, &part, &plan, &stop] {
            return readApart(connection.path(), *file, part, plan, stop);
        }));
    }
    for (auto& part : pending) {
        while (part.wait_for(kAskEvery) != std::future_status::ready) {
            if (!stop.load(std::memory_order_relaxed) && !connection.keepGoing()) {
                stop.store(true, std::memory_order_relaxed);
            }
        }
    }
    std::exception_ptr failure;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        try {
            std::optional<ReadRows> rows = pending[p].get();
            read.push_back(rows ? std::move(*rows) : readPart(db, parts[p]));
        } catch (...) {
            failure = failure ? failure : std::current_exception();
        }
    }
    if (stop.load(std::memory_order_relaxed)) {
        throwSqliteError(db, SQLITE_INTERRUPT, recordsetSource, SqlContext::Statement);
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
    return read;
}

/// How SQLite compares a whole number with a fraction: exactly, not by the double nearest the whole
/// number (9007199254740993 is above 9007199254740992.0). Below zero, zero or above zero.
int compareWholeWithFraction(std::int64_t whole, double fraction) {
    constexpr double kBeyondWhole = 9223372036854775808.0; // 2^63
    if (fraction < -kBeyondWhole) {
        return 1;
    }
    if (fraction >= kBeyondWhole) {
        return -1;
    }
    const auto truncated = static_cast<std::int64_t>(fraction);
    if (whole != truncated) {
        return whole < truncated ? -1 : 1;
    }
    const auto near = static_cast<double>(whole);
    return near < fraction ? -1 : (near > fraction ? 1 : 0);
}

/// An order value that is Null or a number, ordered as SQLite orders them: Null first, then the
/// numbers by value.
struct OrderKey {
    bool isNull = true;
    bool isWhole = false;
    std::int64_t whole = 0;
    double number = 0;

    /// Nothing for any other value: SQLite orders a text by the collation of the order term, which the
    /// rows do not carry, and a yes/no or date field reads otherwise than SQLite stores it.
    static std::optional<OrderKey> of(const FieldView& v) {
        switch (v.type()) {
        case FieldView::Type::Empty:
        case FieldView::Type::Null:
            return OrderKey{};
        case FieldView::Type::Integer:
            return OrderKey{false, true, v.asInteger(), 0};
        case FieldView::Type::Double:
            return OrderKey{false, false, 0, v.asDouble()};
        default:
            return std::nullopt;
        }
    }

    [[nodiscard]] bool before(const OrderKey& other) const {
        if (isNull || other.isNull) {
            return isNull && !other.isNull;
        }
        if (isWhole == other.isWhole) {
            return isWhole ? whole < other.whole : number < other.number;
        }
        return isWhole ? compareWholeWithFraction(whole, other.number) < 0
                       : compareWholeWithFraction(other.whole, number) > 0;
    }
};

std::size_t fieldIndex(const std::vector<ColumnInfo>& columns, std::string_view name) {
    const int index = columnIndexOf(columns, name);
    if (index < 0) {
        throw jet::makeError(jet::ItemNotFound, recordsetSource);
    }
    return static_cast<std::size_t>(index);
}

/// Asks the connection's watch at every few thousand rows put together; throws the engine's
/// interruption when it says stop.
class AskWhilePutting {
public:
    explicit AskWhilePutting(Connection& connection) : m_connection(connection) {}

    void row() {
        if (++m_rows % kRowsPerAsk == 0 && !m_connection.keepGoing()) {
            throwSqliteError(m_connection.handle(recordsetSource), SQLITE_INTERRUPT, recordsetSource,
                             SqlContext::Statement);
        }
    }

private:
    Connection& m_connection;
    std::size_t m_rows = 0;
};

/// The parts' rows merged by the field at `column`, equal values in the order of the parts; false, and
/// `into` not complete, at a value that is neither a number nor Null.
bool merge(Connection& connection, const std::vector<ReadRows>& read, std::size_t column, PackedRows& into) {
    AskWhilePutting ask(connection);
    std::vector<std::size_t> next(read.size(), 0);
    std::vector<std::optional<OrderKey>> heads(read.size());
    const auto advance = [&](std::size_t p) {
        heads[p].reset();
        if (next[p] == read[p].rows.size()) {
            return true;
        }
        heads[p] = OrderKey::of(read[p].rows.view(next[p], column));
        return heads[p].has_value();
    };
    for (std::size_t p = 0; p < read.size(); ++p) {
        if (!advance(p)) {
            return false;
        }
    }
    for (;;) {
        std::optional<std::size_t> first;
        for (std::size_t p = 0; p < read.size(); ++p) {
            if (heads[p] && (!first || heads[p]->before(*heads[*first]))) {
                first = p;
            }
        }
        if (!first) {
            return true;
        }
        ask.row();
        into.appendRowOf(read[*first].rows, next[*first]);
        ++next[*first];
        if (!advance(*first)) {
            return false;
        }
    }
}

void requireSameColumns(const std::vector<ReadRows>& read, const std::vector<ColumnInfo>& columns) {
    for (const ReadRows& part : read) {
        if (part.columns.size() != columns.size()) {
            throw jet::makeError(jet::InvalidOperation, recordsetSource);
        }
    }
}

ReadRows oneAfterAnother(Connection& connection, const std::vector<ReadRows>& read) {
    ReadRows all{read.front().columns, PackedRows(read.front().columns.size(), &connection.spareRows())};
    requireSameColumns(read, all.columns);
    AskWhilePutting ask(connection);
    for (const ReadRows& part : read) {
        for (std::size_t i = 0; i < part.rows.size(); ++i) {
            ask.row();
            all.rows.appendRowOf(part.rows, i);
        }
    }
    return all;
}

} // namespace

std::optional<ReadRows> readInParts(Connection& connection, const PartStatement& whole,
                                    const std::vector<PartStatement>& parts, std::string_view orderField) {
    sqlite3* db = connection.handle(recordsetSource);
    const std::optional<std::vector<std::string>> plan = rangePlan(db, whole);
    if (parts.empty() || !plan) {
        return std::nullopt;
    }
    for (const PartStatement& part : parts) {
        if (rangePlan(db, part) != plan) {
            return std::nullopt;
        }
    }
    std::vector<ReadRows> read = readEach(connection, parts, &*plan);
    if (orderField.empty()) {
        return oneAfterAnother(connection, read);
    }
    ReadRows all{read.front().columns, PackedRows(read.front().columns.size(), &connection.spareRows())};
    requireSameColumns(read, all.columns);
    if (!merge(connection, read, fieldIndex(all.columns, orderField), all.rows)) {
        return std::nullopt;
    }
    return all;
}

ReadRows readAllParts(Connection& connection, const std::vector<PartStatement>& parts) {
    if (parts.empty()) {
        throw jet::makeError(jet::InvalidOperation, recordsetSource);
    }
    return oneAfterAnother(connection, readEach(connection, parts, nullptr));
}

} // namespace platform::db
