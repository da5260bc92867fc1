#include "DaoTestSupport.h"

#include <stdexcept>

using daotest::errorNumber;
using namespace platform::db;

namespace {

constexpr int rows = 3000;

class ProgressWatchTest : public daotest::DatabaseFixture {
protected:
    void SetUp() override {
        build("CREATE TABLE t(a INTEGER);"
              "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
              std::to_string(rows) + ") INSERT INTO t SELECT i FROM n;");
        m_db = open(true);
    }
    std::shared_ptr<Database> m_db;
};

// Millions of steps of SQLite's machine before its first row.
const std::string pairs = "SELECT Count(*) AS n FROM t AS x, t AS y WHERE x.a < y.a";
const std::int64_t pairCount = std::int64_t{rows} * (rows - 1) / 2;

} // namespace

TEST_F(ProgressWatchTest, AWatchThatAnswersFalseOrFailsStopsTheStatementAsCancelled) {
    struct Case {
        const char* name;
        std::function<bool(int)> answer; // given how often it was asked before
    };
    const Case cases[] = {
        {"false at once",
         [](int) {
             return false;
         }},
        {"false after some questions",
         [](int asked) {
             return asked < 20;
         }},
        {"throws",
         [](int) -> bool {
             throw std::runtime_error("watch failed");
         }},
        // SQLite forbids it: the connection refuses, and the refusal stops the statement.
        {"reads the database",
         [this](int) {
             static_cast<void>(m_db->openRecordset("SELECT a FROM t", RecordsetType::Snapshot));
             return true;
         }},
        {"replaces the watch",
         [this](int) {
             static_cast<void>(m_db->setProgressWatch([] { return true; }));
             return true;
         }},
    };
    for (const auto& c : cases) {
        int asked = 0;
        const ProgressWatch watch(m_db, [&] { return c.answer(asked++); });
        EXPECT_EQ(
            errorNumber([&] { static_cast<void>(m_db->openRecordset(pairs, RecordsetType::Snapshot)); }),
            jet::Cancelled)
            << c.name;
        EXPECT_GT(asked, 0) << c.name;
    }
}

TEST_F(ProgressWatchTest, AWatchThatAnswersTrueIsAskedAndTheStatementEndsWithAllItsRows) {
    int asked = 0;
    {
        const ProgressWatch watch(m_db, [&] {
            ++asked;
            return true;
        });
        const auto rs = m_db->openRecordset(pairs, RecordsetType::Snapshot);
        EXPECT_EQ(rs->field("n"), platform::Variant(pairCount));
    }
    EXPECT_GT(asked, 100);
    // Gone with its guard: a later statement is not asked about.
    const int before = asked;
    const auto rs = m_db->openRecordset(pairs, RecordsetType::Snapshot);
    EXPECT_EQ(rs->field("n"), platform::Variant(pairCount));
    EXPECT_EQ(asked, before);
}

TEST_F(ProgressWatchTest, AGuardPutsBackTheWatchItReplaced) {
    int outerAsked = 0;
    const ProgressWatch outer(m_db, [&] {
        ++outerAsked;
        return true;
    });
    {
        const ProgressWatch inner(m_db, [] { return false; });
        EXPECT_EQ(
            errorNumber([&] { static_cast<void>(m_db->openRecordset(pairs, RecordsetType::Snapshot)); }),
            jet::Cancelled);
        EXPECT_EQ(outerAsked, 0);
    }
    const auto rs = m_db->openRecordset(pairs, RecordsetType::Snapshot);
    EXPECT_EQ(rs->field("n"), platform::Variant(pairCount));
    EXPECT_GT(outerAsked, 0);
}

TEST_F(ProgressWatchTest, ARecordSetStoppedWhileReadingItsRowsNeverEndsOnThePartOfThemItRead) {
    for (const auto type : {RecordsetType::Snapshot, RecordsetType::ForwardOnly}) {
        const auto rs = m_db->openRecordset("SELECT a FROM t AS x WHERE a > 0", type);
        ASSERT_FALSE(rs->eof());
        const auto readAll = [&] {
            if (type == RecordsetType::ForwardOnly) {
                for (; !rs->eof(); rs->moveNext()) {
                }
            } else {
                rs->moveLast();
            }
        };
        {
            const ProgressWatch watch(m_db, [] { return false; });
            EXPECT_EQ(errorNumber(readAll), jet::Cancelled) << static_cast<int>(type);
        }
        // The watch is gone, but the rows read are not all: every later read fails as the first.
        EXPECT_EQ(errorNumber(readAll), jet::Cancelled) << static_cast<int>(type);
    }
}

// SQLite answers a write it stopped inside an open transaction by rolling back the whole transaction,
// the writes before it too: such a write is not stopped but runs to its end, and the transaction
// keeps every write. A read inside the transaction still stops, undoing nothing, and so does a write
// outside one, which undoes only itself.
TEST_F(ProgressWatchTest, AStopNeverUndoesTheWritesOfAnOpenTransaction) {
    m_db = open(false);
    m_db->execute("CREATE TABLE w(a INTEGER)");
    const auto written = [&] {
        return m_db->openRecordset("SELECT Count(*) FROM w", RecordsetType::Snapshot)->field(0).asInteger();
    };
    // Many thousand steps of SQLite's machine, and as many rows.
    const std::string manyRows =
        "INSERT INTO w SELECT x.a FROM t AS x, t AS y WHERE x.a < y.a AND y.a <= 200";
    const std::int64_t manyCount = std::int64_t{200} * 199 / 2;
    for (const int levels : {1, 2}) {
        SCOPED_TRACE(levels);
        m_db->execute("DELETE FROM w");
        for (int level = 0; level < levels; ++level) {
            m_db->beginTrans();
        }
        m_db->execute("INSERT INTO w VALUES (-1)");
        {
            const ProgressWatch watch(m_db, [] { return false; });
            EXPECT_EQ(
                errorNumber([&] { static_cast<void>(m_db->openRecordset(pairs, RecordsetType::Snapshot)); }),
                jet::Cancelled);
            EXPECT_EQ(errorNumber([&] { m_db->execute(manyRows); }), 0);
        }
        for (int level = 0; level < levels; ++level) {
            EXPECT_EQ(errorNumber([&] { m_db->commitTrans(); }), 0);
        }
        EXPECT_EQ(written(), 1 + manyCount);
    }
    {
        const ProgressWatch watch(m_db, [] { return false; });
        EXPECT_EQ(errorNumber([&] { m_db->execute(manyRows); }), jet::Cancelled);
    }
    EXPECT_EQ(written(), 1 + manyCount);
}
