#include "RowsInParts.h"

#include "ConnectionApart.h"
#include "RecordsetImpl.h"
#include "platform/db/JetErrors.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <future>
#include <limits>
#include <numeric>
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

/// A part's rows, and where an order field is given, each row's value of it and the rows' order by
/// it, equal values in the order read.
struct PartRows {
    ReadRows read;
    std::vector<OrderKey> keys;
    std::vector<std::uint32_t> order;
    bool orderable = true; ///< false where a value is neither a number nor Null
};

/// Puts the rows in the order of the field named `orderField`, in the part's own thread: sorting
/// them here costs a fraction of SQLite's sort of the same rows, which writes each whole row to its
/// sorter and reads it back.
void order(PartRows& part, std::string_view orderField) {
    const std::size_t rows = part.read.rows.size();
    if (orderField.empty()) {
        return;
    }
    if (rows > std::numeric_limits<std::uint32_t>::max()) {
        part.orderable = false;
        return;
    }
    const std::size_t column = fieldIndex(part.read.columns, orderField);
    part.keys.reserve(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const std::optional<OrderKey> key = OrderKey::of(part.read.rows.view(i, column));
        if (!key) {
            part.orderable = false;
            return;
        }
        part.keys.push_back(*key);
    }
    part.order.resize(rows);
    std::iota(part.order.begin(), part.order.end(), std::uint32_t{0});
    const auto before = [&](std::uint32_t a, std::uint32_t b) {
        return part.keys[a].before(part.keys[b]);
    };
    if (!std::is_sorted(part.order.begin(), part.order.end(), before)) {
        std::stable_sort(part.order.begin(), part.order.end(), before);
    }
}

/// Reads `part` on `db` to its end, then orders its rows by `orderField` where given; throws the
/// engine's error.
PartRows readPart(sqlite3* db, const PartStatement& part, std::string_view orderField) {
    StatementPtr stmt = prepareOne(db, part.sql, recordsetSource, SqlContext::Statement);
    for (std::size_t k = 0; k < part.values.size(); ++k) {
        bindVariant(stmt.get(), static_cast<int>(k) + 1, part.values[k]);
    }
    PartRows read;
    read.read.columns = describeColumns(stmt.get(), 0);
    read.read.rows = PackedRows(read.read.columns.size());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        read.read.rows.appendFrom(stmt.get(), 0, read.read.columns);
    }
    if (rc != SQLITE_DONE) {
        throwSqliteError(db, rc, recordsetSource, SqlContext::Statement);
    }
    stmt.reset();
    order(read, orderField);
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

/// The plan of `statement` as the parts' plans are compared with the whole's: with `orderField`,
/// without SQLite's sort by it, which the parts may leave out since their rows are put in order here.
std::optional<std::vector<std::string>> partPlan(sqlite3* db, const PartStatement& statement,
                                                 std::string_view orderField) {
    std::optional<std::vector<std::string>> plan = rangePlan(db, statement);
    if (plan && !orderField.empty() && plan->back() == "USE TEMP B-TREE FOR ORDER BY") {
        plan->pop_back();
    }
    return plan;
}

int stopped(void* stop) noexcept {
    return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed) ? 1 : 0;
}

/// `part` read on a connection of its own to `path`, stopping when `stop` is set; nothing when that
/// connection does not open, plans the part other than `plan` (where given) or finds the file locked.
std::optional<PartRows> readApart(const std::string& path, const FileId& file, const PartStatement& part,
                                  const std::vector<std::string>* plan, std::string_view orderField,
                                  const std::atomic<bool>& stop) {
    const ConnectionPtr db = openApart(path, file, true);
    if (!db) {
        return std::nullopt;
    }
    // A writer about to commit keeps new readers out until the first connection's read ends, which
    // waits for this one: that connection reads the part itself instead, at once.
    sqlite3_busy_timeout(db.get(), 0);
    if (plan != nullptr && partPlan(db.get(), part, orderField) != *plan) {
        return std::nullopt;
    }
    sqlite3_progress_handler(db.get(), kStepsPerLook, &stopped,
                             const_cast<void*>(static_cast<const void*>(&stop)));
    try {
        return readPart(db.get(), part, orderField);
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
std::vector<PartRows> readEach(Connection& connection, const std::vector<PartStatement>& parts,
                               const std::vector<std::string>* plan, std::string_view orderField) {
    sqlite3* db = connection.handle(recordsetSource);
    // Held until every part is read: the parts read one state of the file, as one statement does.
    const StatementPtr hold = holdRead(db);
    const std::optional<FileId> file = fileForOthers(connection, db, parts.size());
    std::vector<PartRows> read;
    read.reserve(parts.size());
    if (!file) {
        for (const PartStatement& part : parts) {
            read.push_back(readPart(db, part, orderField));
        }
        return read;
    }
    // Asked before the parts start as well: a stop before then is no reason to read them.
    if (!connection.keepGoing()) {
        throwSqliteError(db, SQLITE_INTERRUPT, recordsetSource, SqlContext::Statement);
    }
    std::atomic<bool> stop = false;
    std::vector<std::future<std::optional<PartRows>>> pending;
    const StopOnLeaving stopOnLeaving(stop); // destroyed before `pending` waits for the threads
    pending.reserve(parts.size());
    for (const PartStatement& part : parts) {
        pending.push_back(
            std::async(std::launch::async, [&connection, &file, &part, &plan, orderField, &stop] {
                return readApart(connection.path(), *file, part, plan, orderField, stop);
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
            std::optional<PartRows> rows = pending[p].get();
            read.push_back(rows ? std::move(*rows) : readPart(db, parts[p], orderField));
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

/// The parts' rows in the order of their keys, equal keys in the order of the parts; nothing where a
/// part holds a value that is neither a number nor Null.
std::optional<std::vector<PackedRows::RowOf>> merged(Connection& connection,
                                                     const std::vector<PartRows>& read) {
    std::size_t total = 0;
    for (const PartRows& part : read) {
        if (!part.orderable) {
            return std::nullopt;
        }
        total += part.order.size();
    }
    AskWhilePutting ask(connection);
    std::vector<PackedRows::RowOf> rows;
    rows.reserve(total);
    std::vector<std::size_t> next(read.size(), 0);
    for (;;) {
        std::optional<std::size_t> first;
        for (std::size_t p = 0; p < read.size(); ++p) {
            if (next[p] == read[p].order.size()) {
                continue;
            }
            if (!first || read[p].keys[read[p].order[next[p]]].before(
                              read[*first].keys[read[*first].order[next[*first]]])) {
                first = p;
            }
        }
        if (!first) {
            return rows;
        }
        ask.row();
        rows.push_back({static_cast<std::uint32_t>(*first), read[*first].order[next[*first]]});
        ++next[*first];
    }
}

void requireSameColumns(const std::vector<PartRows>& read, const std::vector<ColumnInfo>& columns) {
    for (const PartRows& part : read) {
        if (part.read.columns.size() != columns.size()) {
            throw jet::makeError(jet::InvalidOperation, recordsetSource);
        }
    }
}

/// The rows `order` names, taken over from the parts.
ReadRows together(Connection& connection, std::vector<PartRows>& read,
                  const std::vector<PackedRows::RowOf>& order) {
    ReadRows all{read.front().read.columns,
                 PackedRows(read.front().read.columns.size(), &connection.spareRows())};
    requireSameColumns(read, all.columns);
    std::vector<PackedRows*> parts;
    parts.reserve(read.size());
    for (PartRows& part : read) {
        parts.push_back(&part.read.rows);
    }
    all.rows.appendTaken(parts, order);
    return all;
}

ReadRows oneAfterAnother(Connection& connection, std::vector<PartRows>& read) {
    AskWhilePutting ask(connection);
    std::vector<PackedRows::RowOf> order;
    for (std::size_t p = 0; p < read.size(); ++p) {
        for (std::size_t i = 0; i < read[p].read.rows.size(); ++i) {
            ask.row();
            order.push_back({static_cast<std::uint32_t>(p), static_cast<std::uint32_t>(i)});
        }
    }
    return together(connection, read, order);
}

} // namespace

std::optional<ReadRows> readInParts(Connection& connection, const PartStatement& whole,
                                    const std::vector<PartStatement>& parts, std::string_view orderField) {
    sqlite3* db = connection.handle(recordsetSource);
    const std::optional<std::vector<std::string>> plan = partPlan(db, whole, orderField);
    if (parts.empty() || !plan) {
        return std::nullopt;
    }
    for (const PartStatement& part : parts) {
        if (partPlan(db, part, orderField) != plan) {
            return std::nullopt;
        }
    }
    std::vector<PartRows> read = readEach(connection, parts, &*plan, orderField);
    if (orderField.empty()) {
        return oneAfterAnother(connection, read);
    }
    const std::optional<std::vector<PackedRows::RowOf>> order = merged(connection, read);
    if (!order) {
        return std::nullopt;
    }
    return together(connection, read, *order);
}

ReadRows readAllParts(Connection& connection, const std::vector<PartStatement>& parts) {
    if (parts.empty()) {
        throw jet::makeError(jet::InvalidOperation, recordsetSource);
    }
    std::vector<PartRows> read = readEach(connection, parts, nullptr, {});
    return oneAfterAnother(connection, read);
}

} // namespace platform::db
