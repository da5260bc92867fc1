#include "DaoTestSupport.h"
#include "dao/Connection.h"
#include "dao/RowsInParts.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <thread>
#include <utility>
#include <vector>

using daotest::errorNumber;
using namespace platform::db;

namespace {

using Rows = std::vector<std::vector<platform::Variant>>;

constexpr int kOuterRows = 4000;

// Rows of `b` hang off rows of `a`, three each, with few distinct order values: many rows share one,
// in every part. Some order values are Null or fractions, some names longer than a short text.
const std::string kSchema =
    "CREATE TABLE a(id INTEGER PRIMARY KEY, v INTEGER);"
    "CREATE TABLE b(id INTEGER PRIMARY KEY, a_id INTEGER, k, name TEXT, g INTEGER);"
    "CREATE INDEX b_a ON b(a_id);"
    "CREATE INDEX b_g ON b(g);"
    "CREATE TABLE big(v INTEGER);"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
    std::to_string(kOuterRows) +
    ") INSERT INTO a SELECT i, i % 7 FROM n;"
    "INSERT INTO b(a_id, k, name, g) SELECT a.id, CASE WHEN (a.id * 7 + j) % 41 = 0 THEN NULL "
    "WHEN (a.id + j) % 53 = 0 THEN ((a.id * 13 + j) % 17) + 0.5 ELSE (a.id * 13 + j * 5) % 17 END, "
    "CASE WHEN a.id % 97 = 0 THEN printf('%.300c', 'x') ELSE 'n' || a.id || '-' || j END, (a.id + j) % 10 "
    "FROM a, (SELECT 1 AS j UNION ALL SELECT 2 UNION ALL SELECT 3) ORDER BY random();"
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300) "
    "INSERT INTO big SELECT i FROM n;"
    "ANALYZE;";

class SnapshotInPartsTest : public daotest::DatabaseFixture {
protected:
    void SetUp() override { build(kSchema); }
};

Rows rowsOf(const std::shared_ptr<Recordset>& rs) {
    Rows rows;
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<platform::Variant> row;
        for (std::int32_t c = 0; c < rs->fieldCount(); ++c) {
            row.push_back(rs->field(c));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

/// `statement` with `{range}` as the whole range from 1 on, and its parts over `bounds`.
struct Split {
    std::string whole;
    std::vector<std::string> parts;
};

Split split(const std::string& statement, const std::string& key, const std::vector<int>& bounds) {
    const auto with = [&](const std::string& range) {
        std::string sql = statement;
        sql.replace(sql.find("{range}"), 7, range);
        return sql;
    };
    Split s{with(key + " >= 1"), {}};
    for (std::size_t p = 0; p < bounds.size(); ++p) {
        const std::string from = key + " >= " + std::to_string(p == 0 ? 1 : bounds[p - 1]);
        s.parts.push_back(with(from + " AND " + key + " < " + std::to_string(bounds[p])));
    }
    s.parts.push_back(with(key + " >= " + std::to_string(bounds.back())));
    return s;
}

const std::vector<int> kBounds{700, 1500, 1501, 2900};

const std::string kJoin = "SELECT a.id AS aid, b.id AS bid, b.k AS k, b.name AS name FROM a INNER JOIN b ON "
                          "a.id = b.a_id WHERE {range} AND a.v >= 0";

/// `rows` ordered by the field at `k` alone, equal values as they stand: the rows of parts put one
/// after another, merged.
Rows mergedByKey(Rows rows, std::size_t k) {
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& x, const auto& y) {
        if (x[k].isNull() || y[k].isNull()) {
            return x[k].isNull() && !y[k].isNull();
        }
        return platform::CDbl(x[k]) < platform::CDbl(y[k]);
    });
    return rows;
}

/// The rows of each part, one part after another.
Rows rowsOfEach(Database& db, const std::vector<std::string>& parts) {
    Rows rows;
    for (const std::string& part : parts) {
        const Rows some = rowsOf(db.openRecordset(part, RecordsetType::Snapshot));
        rows.insert(rows.end(), some.begin(), some.end());
    }
    return rows;
}

} // namespace

// The parts, read on connections of their own or one after another, give the whole statement's rows in
// its order: ties of the order field in the order SQLite read them, across the parts too, whether the
// parts are ordered as the whole is or left unordered.
TEST_F(SnapshotInPartsTest, PartsGiveTheRowsOfTheWholeStatementInItsOrder) {
    struct Case {
        const char* name;
        bool readOnly;
        bool ordered;
        std::vector<int> bounds;
        bool partsOrdered = true;
    };
    const Case cases[] = {
        {"read-only file, merged", true, true, kBounds},
        {"read-only file, one after another", true, false, kBounds},
        {"file open for writing, merged", false, true, kBounds},
        {"two parts", true, true, {2000}},
        {"parts past the last id", true, true, {3999, 5000, 9000}},
        {"read-only file, the parts unordered", true, true, kBounds, false},
        {"file open for writing, the parts unordered", false, true, kBounds, false},
        {"one part and the rest, unordered", true, true, {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto db = open(c.readOnly);
        const std::string orderBy = " ORDER BY b.k";
        const Split s = split(kJoin + (c.ordered ? orderBy : ""), "a.id", c.bounds);
        std::vector<std::string> parts = s.parts;
        if (!c.partsOrdered) {
            parts = split(kJoin, "a.id", c.bounds).parts;
            ASSERT_NE(rowsOfEach(*db, parts), rowsOfEach(*db, s.parts)) << "the parts must come unordered";
            // Read, not passed over for the whole statement: without the last part its rows are missing.
            const std::vector<std::string> fewer(parts.begin(), parts.end() - 1);
            EXPECT_LT(rowsOf(db->openSnapshotInParts(s.whole, fewer, "k")).size(), 3U * kOuterRows);
        }
        const Rows whole = rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot));
        ASSERT_EQ(whole.size(), 3U * kOuterRows);
        const auto rs = db->openSnapshotInParts(s.whole, parts, c.ordered ? "K" : "");
        EXPECT_EQ(rowsOf(rs), whole);
        // A snapshot as any other: back to the start and counted.
        rs->moveFirst();
        EXPECT_EQ(rs->recordCount(), static_cast<std::int32_t>(whole.size()));
        if (c.ordered) {
            // Equal values do not come as the parts' own order would have them: a merge that took them
            // by part or by position would show.
            Rows byRow = whole;
            std::stable_sort(byRow.begin(), byRow.end(), [](const auto& x, const auto& y) {
                return platform::CDbl(x[1]) < platform::CDbl(y[1]);
            });
            EXPECT_NE(mergedByKey(byRow, 2), whole);
        }
    }
}

// Where SQLite reads the whole statement another way (here from the other table's index, whose rows
// lie in another order), its rows come as it reads them, not merged from the parts.
TEST_F(SnapshotInPartsTest, AWholeStatementReadOtherwiseIsReadAsItIs) {
    const auto db = open(true);
    const Split s = split(kJoin + " AND b.g = 3 ORDER BY b.k", "a.id", kBounds);
    const Rows whole = rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot));
    ASSERT_FALSE(whole.empty());
    ASSERT_NE(mergedByKey(rowsOfEach(*db, s.parts), 2), whole) << "the parts merged must differ";
    EXPECT_EQ(rowsOf(db->openSnapshotInParts(s.whole, s.parts, "k")), whole);
}

TEST_F(SnapshotInPartsTest, AStopOfTheWatchStopsEveryPartAndTheDatabaseReadsOn) {
    const auto db = open(true);
    // Long enough per part for the watch to be asked while the parts run.
    const Split s = split("SELECT a.id AS id, Count(*) AS n FROM a, big, big AS big2 WHERE {range} AND "
                          "big.v + big2.v > a.v GROUP BY a.id ORDER BY n",
                          "a.id", kBounds);
    for (const int stopAfter : {0, 2}) {
        SCOPED_TRACE(stopAfter);
        int asked = 0;
        {
            const ProgressWatch watch(db, [&] { return asked++ < stopAfter; });
            EXPECT_EQ(errorNumber([&] { static_cast<void>(db->openSnapshotInParts(s.whole, s.parts, "n")); }),
                      jet::Cancelled);
        }
        EXPECT_GT(asked, stopAfter);
        EXPECT_EQ(db->openRecordset("SELECT Count(*) FROM a", RecordsetType::Snapshot)->field(0),
                  platform::Variant(std::int64_t{kOuterRows}));
    }
}

namespace {

/// Whether another connection could take the file for writing now: no read of it is held.
bool heldByNoReader(const std::string& path) {
    sqlite3* raw = nullptr;
    const bool opened = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    const bool free = opened && sqlite3_exec(raw, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) == SQLITE_OK;
    if (free) {
        sqlite3_exec(raw, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    sqlite3_close(raw);
    return free;
}

} // namespace

// Once the parts are read, putting their rows together still asks the watch, and a stop then is the
// search's stop: a progress window is not left unanswered while millions of rows are merged.
TEST_F(SnapshotInPartsTest, AStopWhileThePartsRowsArePutTogetherStopsTheSearch) {
    struct Case {
        const char* name;
        bool readOnly;
        const char* orderField; // empty: parts only
    };
    const Case cases[] = {
        {"read-only file, merged", true, "k"},
        {"read-only file, one after another", true, ""},
        {"file open for writing, merged", false, "k"},
        {"parts only", true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto db = open(c.readOnly);
        const Split s = split(kJoin + (c.orderField != nullptr && *c.orderField != 0 ? " ORDER BY b.k" : ""),
                              "a.id", kBounds);
        int askedAfterTheRead = 0;
        {
            const ProgressWatch watch(db, [&] {
                if (!heldByNoReader(m_path)) {
                    return true;
                }
                ++askedAfterTheRead;
                return false;
            });
            EXPECT_EQ(errorNumber([&] {
                          static_cast<void>(c.orderField != nullptr
                                                ? db->openSnapshotInParts(s.whole, s.parts, c.orderField)
                                                : db->openSnapshotOfParts(s.parts));
                      }),
                      jet::Cancelled);
        }
        EXPECT_EQ(askedAfterTheRead, 1);
        EXPECT_EQ(rowsOf(db->openSnapshotInParts(s.whole, s.parts, "k")).size(), 3U * kOuterRows);
    }
}

TEST_F(SnapshotInPartsTest, AFailureOfAPartIsTheWholeStatementsFailure) {
    const auto db = open(true);
    // Only rows of the third part fail.
    const Split s = split("SELECT a.id AS id, IIf(a.id = 1600, CLng('x'), a.id) AS v FROM a WHERE {range} "
                          "ORDER BY a.v",
                          "a.id", kBounds);
    const std::int32_t expected =
        errorNumber([&] { rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot)); });
    ASSERT_NE(expected, 0);
    EXPECT_EQ(errorNumber([&] { rowsOf(db->openSnapshotInParts(s.whole, s.parts, "v")); }), expected);
    const Split join = split(kJoin + " ORDER BY b.k", "a.id", kBounds);
    EXPECT_EQ(
        errorNumber([&] { static_cast<void>(db->openSnapshotInParts(join.whole, join.parts, "missing")); }),
        jet::ItemNotFound);
}

// A writer that starts to commit while the search holds its read keeps new readers out until the read
// ends: the parts that cannot start then are read on the search's own connection, which reads on,
// instead of waiting for a writer that waits for the search.
TEST_F(SnapshotInPartsTest, PartsKeptOutByAWriterWaitingToCommitAreReadOnTheSearchsConnection) {
    const auto db = open(true);
    const Split s = split(kJoin + " ORDER BY b.k", "a.id", kBounds);
    const Rows whole = rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot));
    // A read of the search's connection left open, as a record set between its rows leaves it.
    const auto holder = db->openRecordset("SELECT id FROM a", RecordsetType::Snapshot);
    ASSERT_FALSE(holder->eof());

    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    const std::unique_ptr<sqlite3, decltype(&sqlite3_close)> writer(raw, &sqlite3_close);
    sqlite3_busy_timeout(writer.get(), 60000);
    ASSERT_EQ(
        sqlite3_exec(writer.get(), "BEGIN IMMEDIATE; INSERT INTO big VALUES (1)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    std::atomic<int> committed = -1;
    std::thread commit([&] { committed = sqlite3_exec(writer.get(), "COMMIT", nullptr, nullptr, nullptr); });
    // The commit now holds the lock that keeps new readers out, waiting for the open read to end.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(committed.load(), -1);

    const auto started = std::chrono::steady_clock::now();
    Rows read;
    const std::int32_t failure =
        errorNumber([&] { read = rowsOf(db->openSnapshotInParts(s.whole, s.parts, "k")); });
    const auto waited = std::chrono::steady_clock::now() - started;
    holder->close();
    commit.join();
    EXPECT_EQ(failure, 0);
    EXPECT_EQ(read, whole);
    // Not after a reader's wait for the lock has run out.
    EXPECT_LT(waited, std::chrono::seconds(4));
    EXPECT_EQ(committed.load(), SQLITE_OK);
}

namespace {

/// Another program's connection that writes to the file: it opens a transaction and changes rows
/// at once, and commits when told to, waiting as long as readers keep it out.
class OtherWriter {
public:
    OtherWriter(const std::string& path, const std::string& change) {
        sqlite3* raw = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        m_db.reset(raw);
        sqlite3_busy_handler(m_db.get(), &OtherWriter::waited, this);
        EXPECT_EQ(sqlite3_exec(m_db.get(), ("BEGIN IMMEDIATE; " + change).c_str(), nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    OtherWriter(const OtherWriter&) = delete;
    OtherWriter& operator=(const OtherWriter&) = delete;
    ~OtherWriter() {
        if (m_commit.joinable()) {
            m_commit.join();
        }
    }

    /// Starts the commit and returns once it is done or waits for the readers to end.
    void commit() {
        m_commit = std::thread(
            [this] { m_committed = sqlite3_exec(m_db.get(), "COMMIT", nullptr, nullptr, nullptr); });
        while (m_committed.load() == -1 && !m_waiting.load()) {
            std::this_thread::yield();
        }
    }
    /// SQLite's answer to the commit, once it has one.
    int committed() {
        m_commit.join();
        return m_committed.load();
    }

private:
    static int waited(void* self, int /*times*/) {
        static_cast<OtherWriter*>(self)->m_waiting = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return 1;
    }

    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> m_db{nullptr, &sqlite3_close};
    std::thread m_commit;
    std::atomic<int> m_committed = -1;
    std::atomic<bool> m_waiting = false;
};

} // namespace

// Another program commits while a search is read in parts, its change reaching the rows of the first
// part and of the last: the parts give the rows of the file as it was before the commit or after
// it, never the first part's rows from before and the last part's from after, whichever way the
// file keeps its journal, the connection is open and the parts are put together.
TEST_F(SnapshotInPartsTest, PartsReadOneStateOfTheFileWhileAnotherProgramCommits) {
    struct Case {
        const char* name;
        bool writeAheadLog;
        bool readOnly;
        bool whole; // openSnapshotInParts, else openSnapshotOfParts
        bool inTransaction = false;
    };
    const Case cases[] = {
        {"write-ahead log, open for writing", true, false, true},
        {"write-ahead log, read-only", true, true, true},
        {"rollback journal, open for writing", false, false, true},
        {"rollback journal, read-only", false, true, true},
        {"write-ahead log, open for writing, parts only", true, false, false},
        {"rollback journal, open for writing, parts only", false, false, false},
        {"write-ahead log, in a transaction", true, false, true, true},
        {"rollback journal, in a transaction", false, false, true, true},
    };
    const Split s = split(kJoin + " ORDER BY b.k", "a.id", kBounds);
    const std::string change = "UPDATE b SET name = name || '+' WHERE a_id < 100 OR a_id > 3900";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* left : {"-wal", "-shm"}) { // by the case before
            std::filesystem::remove(m_path + left);
        }
        build(kSchema);
        if (c.writeAheadLog) {
            add("PRAGMA journal_mode = WAL");
        }
        const auto db = open(c.readOnly);
        const auto read = [&] {
            return c.whole ? rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot))
                           : rowsOfEach(*db, s.parts);
        };
        const Rows before = read();
        OtherWriter writer(m_path, change);
        Rows inParts;
        if (c.inTransaction) {
            db->beginTrans();
        }
        {
            bool asked = false;
            const ProgressWatch watch(db, [&] {
                if (!std::exchange(asked, true)) {
                    writer.commit();
                }
                return true;
            });
            inParts = rowsOf(c.whole ? db->openSnapshotInParts(s.whole, s.parts, "k")
                                     : db->openSnapshotOfParts(s.parts));
            ASSERT_TRUE(asked) << "the commit must start while the parts are read";
        }
        if (c.inTransaction) {
            db->commitTrans();
        }
        EXPECT_EQ(writer.committed(), SQLITE_OK);
        const Rows after = read();
        ASSERT_NE(after, before);
        EXPECT_TRUE(inParts == before || inParts == after) << "rows of neither state";
    }
}

namespace {

// Values whose order SQLite gives otherwise than their bytes or their nearest doubles do, one in each
// part: texts in another case (a column without collation is ordered by JETTEXT too once computed), a
// whole number just above or below a fraction that is the same double, yes (-1) before no.
const std::string kOrderSchema =
    "CREATE TABLE m(id INTEGER PRIMARY KEY, t TEXT COLLATE JETTEXT, u TEXT, n, f BOOLEAN);"
    "WITH RECURSIVE i(id) AS (SELECT 1 UNION ALL SELECT id + 1 FROM i WHERE id < 2000) "
    "INSERT INTO m SELECT id, CASE WHEN id < 1000 THEN 'a' ELSE 'B' END || (id % 5), "
    "CASE WHEN id < 1000 THEN 'a' ELSE 'B' END || (id % 5), CASE id WHEN 10 THEN 9007199254740993 "
    "WHEN 1500 THEN 9007199254740992.0 WHEN 20 THEN -9007199254740992.0 WHEN 1600 THEN -9007199254740993 "
    "ELSE id % 7 END, CASE WHEN id < 1000 THEN 0 ELSE -1 END FROM i;"
    "ANALYZE;";

} // namespace

// The parts' rows come in the order of the whole statement, whatever SQLite orders them by.
TEST_F(SnapshotInPartsTest, PartsComeInTheOrderSQLiteGivesTheirValues) {
    add(kOrderSchema);
    const auto db = open(true);
    for (const std::string order : {"m.t", "m.u & ''", "m.n", "m.f"}) {
        SCOPED_TRACE(order);
        const Split s = split("SELECT m.id AS id, " + order + " AS v FROM m WHERE {range} ORDER BY " + order,
                              "m.id", {1000});
        const Rows whole = rowsOf(db->openRecordset(s.whole, RecordsetType::Snapshot));
        ASSERT_EQ(whole.size(), 2000U);
        ASSERT_NE(whole.front()[0], platform::Variant(std::int64_t{1})) << "the parts must interleave";
        Rows inParts;
        EXPECT_EQ(errorNumber([&] { inParts = rowsOf(db->openSnapshotInParts(s.whole, s.parts, "v")); }), 0);
        EXPECT_EQ(inParts, whole);
    }
}

// Whether a statement may be split is read from the words of SQLite's plan: those of the SQLite built
// in must be understood, else every search would quietly be read whole. Parts ordered by numbers are
// merged; ordered by a text, they are left to the whole statement.
TEST_F(SnapshotInPartsTest, ThePlanOfTheBuiltInSQLiteLetsAStatementBeSplit) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open_v2(m_path.c_str(), &raw, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    Connection connection(ConnectionPtr(raw), std::nullopt, m_path, true, false);
    for (const std::string order : {"k", "name"}) {
        SCOPED_TRACE(order);
        const auto statement = [&](const std::string& range) {
            return PartStatement{"SELECT a.id AS aid, b.k AS k, b.name AS name FROM a INNER JOIN b ON a.id = "
                                 "b.a_id WHERE " +
                                     range + " AND a.v >= 0 ORDER BY b." + order,
                                 {}};
        };
        const std::optional<ReadRows> read =
            readInParts(connection, statement("a.id >= 1"),
                        {statement("a.id >= 1 AND a.id < 2000"), statement("a.id >= 2000")}, order);
        if (order == "k") {
            ASSERT_TRUE(read.has_value());
            EXPECT_EQ(read->rows.size(), 3U * kOuterRows);
        } else {
            EXPECT_FALSE(read.has_value());
        }
    }
}
