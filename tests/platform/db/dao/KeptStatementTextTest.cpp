// A record set done with its statement gives it back to the connection under the text it was opened
// with, whether SQLite's own copy of the text is that text or lacks a tail of blanks and ';': the next
// record set of the same text takes the same statement again, and its rows come out as before.

#include "dao/Connection.h"
#include "dao/PreparedStatements.h"
#include "dao/QueryRecordset.h"
#include "dao/Sqlite.h"

#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>
#include <string>

using platform::db::Connection;
using platform::db::ConnectionPtr;
using platform::db::PreparedStatements;
using platform::db::QueryRecordset;
using platform::db::RecordsetType;
using platform::db::SqlContext;

namespace {

std::shared_ptr<Connection> memoryConnection() {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE t(a INTEGER); INSERT INTO t VALUES (7), (8);", nullptr, nullptr,
                           nullptr),
              SQLITE_OK);
    return std::make_shared<Connection>(ConnectionPtr(db), std::nullopt, ":memory:", false, false);
}

TEST(KeptStatementText, TheNextRecordSetOfTheTextTakesTheStatementAgain) {
    for (const std::string sql : {"SELECT a FROM t ORDER BY a", "SELECT a FROM t ORDER BY a ;  "}) {
        const auto connection = memoryConnection();
        sqlite3* const db = connection->handle("test");
        const std::size_t hash = PreparedStatements::hashOf(sql);
        for (int run = 0; run < 3; ++run) {
            PreparedStatements::Kept kept = connection->prepared().take(sql, hash);
            if (run > 0) {
                ASSERT_NE(kept.stmt, nullptr) << "run " << run << " of '" << sql << "'";
            }
            auto stmt = kept.stmt ? std::move(kept.stmt)
                                  : platform::db::prepareOne(db, sql, "test", SqlContext::Statement);
            QueryRecordset rs(nullptr, connection, RecordsetType::Snapshot, std::move(stmt), false, sql, hash,
                              std::move(kept.columns));
            ASSERT_FALSE(rs.eof());
            EXPECT_EQ(rs.field(0).asInteger(), 7);
            rs.moveNext();
            EXPECT_EQ(rs.field(0).asInteger(), 8);
        }
    }
}

} // namespace
