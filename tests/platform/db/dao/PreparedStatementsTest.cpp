// The statements a connection keeps for record sets that run a text again: one per text, handed to
// one user at a time, the least recently used texts forgotten beyond the capacity, and a statement
// prepared again since its columns were described coming back without them.

#include "dao/PreparedStatements.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <string>
#include <vector>

using platform::db::ColumnInfo;
using platform::db::PreparedStatements;
using platform::db::StatementPtr;

namespace {

class KeptStatements : public ::testing::Test {
protected:
    KeptStatements() {
        sqlite3_open(":memory:", &m_db);
        sqlite3_exec(m_db, "CREATE TABLE t(a INTEGER)", nullptr, nullptr, nullptr);
    }
    ~KeptStatements() override {
        m_kept.clear();
        sqlite3_close(m_db);
    }
    KeptStatements(const KeptStatements&) = delete;
    KeptStatements& operator=(const KeptStatements&) = delete;

    StatementPtr prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql;
        return StatementPtr(stmt);
    }
    static std::vector<ColumnInfo> described(const std::string& name) {
        ColumnInfo column;
        column.name = name;
        return {column};
    }
    void give(const std::string& sql, StatementPtr stmt, const std::string& column = "a") {
        const int prepared = PreparedStatements::timesPrepared(stmt.get());
        m_kept.give(sql, std::move(stmt), described(column), prepared);
    }

    sqlite3* m_db = nullptr;
    PreparedStatements m_kept{3};
};

TEST_F(KeptStatements, OneStatementPerTextForOneUserAtATime) {
    const std::string sql = "SELECT a FROM t";
    EXPECT_EQ(m_kept.take(sql).stmt, nullptr);
    StatementPtr first = prepare(sql);
    sqlite3_stmt* const firstHandle = first.get();
    give(sql, std::move(first), "first");

    PreparedStatements::Kept taken = m_kept.take(sql);
    ASSERT_EQ(taken.stmt.get(), firstHandle);
    ASSERT_TRUE(taken.columns.has_value());
    EXPECT_EQ(taken.columns->front().name, "first");
    EXPECT_EQ(m_kept.take(sql).stmt, nullptr) << "a statement in use was handed out again";

    // Two users of one text give theirs back: one is kept, with the columns it came back with.
    give(sql, prepare(sql), "second");
    give(sql, std::move(taken.stmt), "third");
    PreparedStatements::Kept again = m_kept.take(sql);
    ASSERT_NE(again.stmt, nullptr);
    EXPECT_EQ(again.columns->front().name, "second");
    EXPECT_EQ(m_kept.take(sql).stmt, nullptr);
}

TEST_F(KeptStatements, TheLeastRecentlyUsedTextsGoBeyondTheCapacity) {
    const std::vector<std::string> texts = {"SELECT a FROM t WHERE a = 1", "SELECT a FROM t WHERE a = 2",
                                            "SELECT a FROM t WHERE a = 3", "SELECT a FROM t WHERE a = 4"};
    for (std::size_t i = 0; i < 3; ++i) {
        give(texts[i], prepare(texts[i]));
    }
    // The first is used again (taken and given back), the second is out when the fourth comes.
    give(texts[0], m_kept.take(texts[0]).stmt);
    PreparedStatements::Kept second = m_kept.take(texts[1]);
    ASSERT_NE(second.stmt, nullptr);
    give(texts[3], prepare(texts[3]));
    EXPECT_NE(m_kept.take(texts[0]).stmt, nullptr);
    EXPECT_EQ(m_kept.take(texts[2]).stmt, nullptr) << "the least recently used text stayed";
    EXPECT_NE(m_kept.take(texts[3]).stmt, nullptr);
    // A text counts as used when its statement was taken: the second's waits for it.
    give(texts[1], std::move(second.stmt));
    EXPECT_NE(m_kept.take(texts[1]).stmt, nullptr);
}

TEST_F(KeptStatements, AStatementPreparedAgainComesBackWithoutItsColumns) {
    const std::string sql = "SELECT * FROM t";
    StatementPtr stmt = prepare(sql);
    const int prepared = PreparedStatements::timesPrepared(stmt.get());
    sqlite3_exec(m_db, "ALTER TABLE t ADD COLUMN b TEXT", nullptr, nullptr, nullptr);
    ASSERT_EQ(sqlite3_step(stmt.get()), SQLITE_DONE); // SQLite prepares it again for the new schema
    m_kept.give(sql, std::move(stmt), described("a"), prepared);
    const PreparedStatements::Kept kept = m_kept.take(sql);
    ASSERT_NE(kept.stmt, nullptr);
    EXPECT_FALSE(kept.columns.has_value());
}

} // namespace
