// Read-only connections read a file in place through one map of the whole file, whatever its size
// and however many connections read it; a file changed by a writer is read as it is now.

#include "DaoTestSupport.h"
#include "dao/ConnectionApart.h"

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <vector>

using namespace platform::db;

namespace {

// Rows enough for a file of a few hundred pages.
const std::string kSchema = "CREATE TABLE t(id INTEGER PRIMARY KEY, v TEXT);"
                            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                            "INSERT INTO t SELECT i, printf('%.200c', 'v') FROM n;";

/// The lines of /proc/self/maps that map `path`.
std::vector<std::string> mappingsOf(const std::string& path) {
    // Keeps each line of the map listing whose end is exactly `path`, so every mapping of the file
    // is counted, one line per mapped range.
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> found;
    for (std::string line; std::getline(maps, line);) {
        // The size check comes first so that `compare` never starts before the line's beginning
        // when the line is shorter than the path.
        if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0) {
            found.push_back(line);
        }
    }
    return found;
}

// The device and inode pair from `stat` picks out the file that `openApart` is to open.
FileId fileAt(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0);
    return FileId{info.st_dev, info.st_ino};
}

/// The first value of the first row of `sql` on a native connection.
std::int64_t scalar(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // -1 stands for a query that gives no row, so an empty result fails the comparisons below
    // rather than reading a column.
    std::int64_t value = -1;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
        value = sqlite3_column_int64(stmt, 0);
    }
    sqlite3_finalize(stmt);
    return value;
}

// Reads through the library's own record set, with the same -1 for an empty result as the native
// form above.
std::int64_t scalar(Database& db, const std::string& sql) {
    const auto rs = db.openRecordset(sql, RecordsetType::Snapshot);
    return rs->eof() ? -1 : rs->field(0).asInteger();
}

class MappedFileTest : public daotest::DatabaseFixture {
protected:
    void SetUp() override { build(kSchema); }
};

TEST_F(MappedFileTest, ConnectionsToOneFileShareOneMap) {
    const auto db = open(true);
    // 3000 rows of 200 characters each give 600000.
    ASSERT_EQ(scalar(*db, "SELECT Sum(Len(v)) FROM t"), 3000 * 200);
    std::vector<ConnectionPtr> apart;
    for (int k = 0; k < 3; ++k) {
        apart.push_back(openApart(m_path, fileAt(m_path), true));
        ASSERT_TRUE(apart.back());
        EXPECT_EQ(scalar(apart.back().get(), "SELECT sum(length(v)) FROM t"), 3000 * 200);
    }
    // The first connection and the three opened apart have all read the whole file by now, so one
    // line here means one map shared by all four.
    const auto maps = mappingsOf(m_path);
    EXPECT_EQ(maps.size(), 1U) << (maps.empty() ? "not mapped" : maps.front());
}

TEST_F(MappedFileTest, ReadsInPlaceBeyondTwoGigabytes) {
    const ConnectionPtr db = openApart(m_path, fileAt(m_path), true);
    ASSERT_TRUE(db);
    // Above 2^32 bytes, so a file past two gigabytes can still be read in place.
    EXPECT_GT(scalar(db.get(), "PRAGMA mmap_size"), std::int64_t{1} << 32);
}

TEST_F(MappedFileTest, FileGrownOrShrunkByAWriterIsReadAsItIsNow) {
    const auto first = open(true);
    const ConnectionPtr second = openApart(m_path, fileAt(m_path), true);
    ASSERT_TRUE(second);
    ASSERT_EQ(scalar(*first, "SELECT Count(*) FROM t"), 3000);
    ASSERT_EQ(scalar(second.get(), "SELECT count(*) FROM t WHERE length(v) = 200"), 3000);
    // Ids stay 1..n after each change: 3000 doubled to 6000, cut to 100 and shrunk by VACUUM, then
    // doubled to 200, so `max(id)` equals the count.
    const struct Change {
        const char* sql;
        std::int64_t rows;
    } changes[] = {
        {"INSERT INTO t SELECT id + 3000, printf('%.500c', 'w') FROM t;", 6000},
        {"DELETE FROM t WHERE id > 100; VACUUM;", 100},
        {"INSERT INTO t SELECT id + 100, printf('%.900c', 'x') FROM t;", 200},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.sql);
        add(change.sql);
        EXPECT_EQ(scalar(*first, "SELECT Count(*) FROM t"), change.rows);
        // `length(v)` makes the second connection read every row's text, on pages added or freed
        // by the writer.
        EXPECT_EQ(scalar(second.get(), "SELECT count(*) FROM t WHERE length(v) > 0"), change.rows);
        EXPECT_EQ(scalar(second.get(), "SELECT max(id) FROM t"), change.rows);
    }
}

} // namespace
