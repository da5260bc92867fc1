// Generated rows of every kind of value (Nulls, integers at every width and both ends, doubles at
// their edges, texts short, long and with zero bytes, blobs, booleans and dates, in tables of one to
// many columns) read back through every kind of record set, in any order of fields and rows, as the
// plain rule of the layer says they read: the value each was stored with. The packed rows of a
// snapshot, the values read in place along a table's index and the rows a dynaset changes must all
// give exactly that.

#include "DaoTestSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <sqlite3.h>
#include <sstream>
#include <string>
#include <vector>

using namespace platform::db;
using platform::Date;
using platform::Variant;

namespace {

// How a column's declared type makes its values read (the layer's rule, written out again here).
enum class Kind { Any, Text, Integer, Real, Boolean, Date };

struct ColumnShape {
    Kind kind;
    const char* declared; // the declared type
};

// Declared types whose affinity keeps each value as it is bound, for the values generated for them.
constexpr ColumnShape kShapes[] = {
    {Kind::Any, ""},          {Kind::Text, "TEXT"},       {Kind::Integer, "INTEGER"},
    {Kind::Real, "REAL"},     {Kind::Boolean, "BOOLEAN"}, {Kind::Boolean, "YESNO"},
    {Kind::Date, "DATETIME"}, {Kind::Date, "DATE"},       {Kind::Any, ""},
};

// A value as it is bound: what SQLite keeps.
struct Stored {
    enum class Type { Null, Integer, Real, Text, Blob } type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;
    std::optional<Date> date; // the date the text spells, for a date column
};

std::int64_t anyInteger(std::mt19937_64& random) {
    static const std::int64_t edges[] = {0,
                                         1,
                                         -1,
                                         127,
                                         128,
                                         -128,
                                         -129,
                                         255,
                                         256,
                                         32767,
                                         -32768,
                                         65535,
                                         65536,
                                         (std::int64_t{1} << 23) - 1,
                                         -(std::int64_t{1} << 23),
                                         (std::int64_t{1} << 31) - 1,
                                         -(std::int64_t{1} << 31),
                                         std::int64_t{1} << 31,
                                         (std::int64_t{1} << 39) + 5,
                                         -(std::int64_t{1} << 47),
                                         (std::int64_t{1} << 55) - 1,
                                         -(std::int64_t{1} << 55) - 1,
                                         std::numeric_limits<std::int64_t>::max(),
                                         std::numeric_limits<std::int64_t>::min(),
                                         std::numeric_limits<std::int64_t>::min() + 1};
    switch (random() % 3) {
    case 0:
        return edges[random() % std::size(edges)];
    case 1: // any width
        return static_cast<std::int64_t>(random()) >> (random() % 64);
    default:
        return static_cast<std::int64_t>(random() % 2000) - 1000;
    }
}

double anyReal(std::mt19937_64& random) {
    static const double edges[] = {0.0,
                                   -0.0,
                                   0.5,
                                   -1.25,
                                   3.0,
                                   1e308,
                                   -1e308,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   9007199254740993.0,
                                   1.0 / 3.0};
    if (random() % 2 == 0) {
        return edges[random() % std::size(edges)];
    }
    return std::ldexp(static_cast<double>(random() % 1000000) - 500000.0,
                      static_cast<int>(random() % 200) - 100);
}

std::string anyText(std::mt19937_64& random) {
    static const std::size_t lengths[] = {0,  1,   3,   7,   8,   9,   15,  16,   17,
                                          31, 200, 236, 237, 238, 255, 256, 4000, 70000};
    std::size_t length = random() % 3 == 0 ? lengths[random() % std::size(lengths)] : random() % 40;
    if (length > 1000 && random() % 8 != 0) {
        length = random() % 40; // a few long texts, not megabytes of them
    }
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        switch (random() % 8) {
        case 0:
            text += "\xC3\xBC"; // ü
            break;
        case 1:
            text += '\0';
            break;
        default:
            text += static_cast<char>('a' + random() % 26);
        }
    }
    return text.substr(0, length);
}

/// A text no numeric affinity turns into a number: it starts with a letter.
std::string anyWord(std::mt19937_64& random) {
    return "w" + anyText(random);
}

Stored anyDate(std::mt19937_64& random) {
    Stored s;
    s.type = Stored::Type::Text;
    const Date d{1900 + static_cast<int>(random() % 300), 1 + static_cast<int>(random() % 12),
                 1 + static_cast<int>(random() % 28),     static_cast<int>(random() % 24),
                 static_cast<int>(random() % 60),         static_cast<int>(random() % 60)};
    char text[32];
    switch (random() % 3) {
    case 0:
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
        s.date = Date{d.year, d.month, d.day, 0, 0, 0};
        break;
    case 1:
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                      d.minute, d.second);
        s.date = d;
        break;
    default:
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d", d.year, d.month, d.day, d.hour,
                      d.minute);
        s.date = Date{d.year, d.month, d.day, d.hour, d.minute, 0};
    }
    s.bytes = text;
    return s;
}

Stored anyValue(Kind kind, std::mt19937_64& random) {
    Stored s;
    if (random() % 6 == 0) {
        return s; // Null
    }
    const auto integer = [&] {
        s.type = Stored::Type::Integer;
        s.integer = anyInteger(random);
    };
    const auto real = [&] {
        s.type = Stored::Type::Real;
        s.real = anyReal(random);
    };
    const auto text = [&](std::string bytes) {
        s.type = Stored::Type::Text;
        s.bytes = std::move(bytes);
    };
    const auto blob = [&] {
        s.type = Stored::Type::Blob;
        s.bytes = anyText(random);
    };
    switch (kind) {
    case Kind::Any: {
        const auto pick = random() % 4;
        pick == 0 ? integer() : pick == 1 ? real() : pick == 2 ? text(anyText(random)) : blob();
        break;
    }
    case Kind::Text:
        random() % 4 == 0 ? blob() : text(anyText(random));
        break;
    case Kind::Integer:
        integer();
        break;
    case Kind::Real:
        s.type = Stored::Type::Real;
        s.real = anyReal(random);
        if (std::isinf(s.real) || std::abs(s.real) > 1e300) {
            s.real = 2.5; // a REAL column keeps these too, but not every SQLite build prints them back
        }
        break;
    case Kind::Boolean: {
        const auto pick = random() % 4;
        if (pick == 0) {
            text(anyWord(random));
        } else if (pick == 1) {
            s.type = Stored::Type::Real;
            s.real = 0.25 * static_cast<double>(random() % 9) + 0.125; // not whole: stays a real
        } else {
            s.type = Stored::Type::Integer;
            s.integer = pick == 2 ? -static_cast<std::int64_t>(random() % 2) : anyInteger(random);
        }
        break;
    }
    case Kind::Date: {
        const auto pick = random() % 4;
        if (pick < 2) {
            s = anyDate(random);
        } else if (pick == 2) {
            text(anyWord(random));
        } else {
            integer();
        }
        break;
    }
    }
    return s;
}

/// What a field reads for the value, by the layer's rule: SQLite's type, a boolean column's number
/// as True or False, a date column's ISO text as the date, a blob as its bytes.
Variant expected(const Stored& s, Kind kind) {
    switch (s.type) {
    case Stored::Type::Null:
        return Variant::null();
    case Stored::Type::Integer:
        return kind == Kind::Boolean ? Variant(s.integer != 0) : Variant(s.integer);
    case Stored::Type::Real:
        return kind == Kind::Boolean ? Variant(s.real != 0.0) : Variant(s.real);
    case Stored::Type::Text:
    case Stored::Type::Blob:
        return s.date ? Variant(*s.date) : Variant(s.bytes);
    }
    return Variant();
}

void bind(sqlite3_stmt* stmt, int index, const Stored& s) {
    switch (s.type) {
    case Stored::Type::Null:
        sqlite3_bind_null(stmt, index);
        return;
    case Stored::Type::Integer:
        sqlite3_bind_int64(stmt, index, s.integer);
        return;
    case Stored::Type::Real:
        sqlite3_bind_double(stmt, index, s.real);
        return;
    case Stored::Type::Text:
        sqlite3_bind_text(stmt, index, s.bytes.data(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT);
        return;
    case Stored::Type::Blob:
        sqlite3_bind_blob(stmt, index, s.bytes.data(), static_cast<int>(s.bytes.size()), SQLITE_TRANSIENT);
        return;
    }
}

struct Table {
    std::vector<ColumnShape> columns;       // after the key k
    std::vector<std::vector<Variant>> rows; // expected, k first, in key order
};

/// A table t(k INTEGER PRIMARY KEY, c0, c1 ...) of generated columns and rows, written to `path`.
Table generate(const std::string& path, std::size_t columnCount, std::size_t rowCount,
               std::mt19937_64& random, std::optional<ColumnShape> first = std::nullopt) {
    Table table;
    std::string create = "CREATE TABLE t(k INTEGER PRIMARY KEY";
    std::string insert = "INSERT INTO t VALUES(?";
    for (std::size_t c = 0; c < columnCount; ++c) {
        table.columns.push_back(c == 0 && first ? *first : kShapes[random() % std::size(kShapes)]);
        create += ", c" + std::to_string(c) + " " + table.columns.back().declared;
        insert += ", ?";
    }
    test_support::buildScratchDatabase(path, {create + ")"});
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, (insert + ")").c_str(), -1, &stmt, nullptr), SQLITE_OK);
    for (std::size_t r = 0; r < rowCount; ++r) {
        std::vector<Variant> row{Variant(static_cast<std::int64_t>(r * 3 + 1))};
        sqlite3_bind_int64(stmt, 1, row.front().asInteger());
        for (std::size_t c = 0; c < columnCount; ++c) {
            const Stored value = anyValue(table.columns[c].kind, random);
            bind(stmt, static_cast<int>(c) + 2, value);
            row.push_back(expected(value, table.columns[c].kind));
        }
        EXPECT_EQ(sqlite3_step(stmt), SQLITE_DONE) << sqlite3_errmsg(db);
        sqlite3_reset(stmt);
        table.rows.push_back(std::move(row));
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return table;
}

std::string describe(const Variant& v) {
    std::ostringstream out;
    platform::PrintTo(v, &out);
    const std::string text = out.str();
    return text.size() > 80 ? text.substr(0, 80) + "..." : text;
}

/// Every field of the current row, read in a random order (some twice, some in place and some as
/// variants), against the expected row.
void checkCurrent(Recordset& rs, const std::vector<Variant>& expectedRow, std::mt19937_64& random,
                  const std::string& where) {
    std::vector<std::int32_t> order(expectedRow.size());
    std::iota(order.begin(), order.end(), 0);
    if (random() % 2 == 0) {
        std::shuffle(order.begin(), order.end(), random);
    }
    order.push_back(static_cast<std::int32_t>(random() % expectedRow.size()));
    for (const std::int32_t f : order) {
        const Variant got = random() % 2 == 0 ? rs.field(f) : rs.fieldView(f).toVariant();
        ASSERT_EQ(got, expectedRow[static_cast<std::size_t>(f)])
            << where << " field " << f << ": " << describe(got) << " instead of "
            << describe(expectedRow[static_cast<std::size_t>(f)]);
    }
}

class RowValues : public daotest::DatabaseFixture {};

TEST_F(RowValues, GeneratedRowsReadBackThroughEveryRecordsetAsStored) {
    struct Case {
        std::size_t columns;
        std::size_t rows;
    };
    const Case cases[] = {{1, 40}, {3, 300}, {8, 500}, {13, 200}, {40, 60}, {2, 5000}};
    std::mt19937_64 random(20260412);
    for (const Case& shape : cases) {
        const Table table = generate(m_path, shape.columns, shape.rows, random);
        for (const bool readOnly : {true, false}) {
            const auto db = open(readOnly);
            for (const RecordsetType type : {RecordsetType::Snapshot, RecordsetType::Dynaset,
                                             RecordsetType::ForwardOnly, RecordsetType::Table}) {
                const std::string where = std::to_string(shape.columns) + " columns, " +
                                          (readOnly ? "read-only" : "writable") + ", type " +
                                          std::to_string(static_cast<int>(type));
                SCOPED_TRACE(where);
                const auto rs = type == RecordsetType::Table
                                    ? db->openRecordset("t", type)
                                    : db->openRecordset("SELECT * FROM t ORDER BY k", type);
                if (type == RecordsetType::Table) {
                    rs->setIndex("PrimaryKey");
                }
                ASSERT_EQ(rs->fieldCount(), static_cast<std::int32_t>(shape.columns + 1));
                // In order, every field of every row.
                std::size_t r = 0;
                for (; !rs->eof(); rs->moveNext(), ++r) {
                    ASSERT_LT(r, table.rows.size());
                    checkCurrent(*rs, table.rows[r], random, "row " + std::to_string(r));
                    if (HasFatalFailure()) {
                        return;
                    }
                }
                ASSERT_EQ(r, table.rows.size());
                if (type == RecordsetType::ForwardOnly) {
                    continue;
                }
                // Back and forth: by position, to the last and the first, and one row back.
                rs->moveLast();
                checkCurrent(*rs, table.rows.back(), random, "last row");
                for (int jump = 0; jump < 30 && !HasFatalFailure(); ++jump) {
                    const std::size_t to = random() % table.rows.size();
                    rs->setAbsolutePosition(static_cast<std::int32_t>(to));
                    checkCurrent(*rs, table.rows[to], random, "row " + std::to_string(to) + " by position");
                    if (to > 0 && !HasFatalFailure()) {
                        rs->movePrevious();
                        checkCurrent(*rs, table.rows[to - 1], random,
                                     "row " + std::to_string(to - 1) + " back");
                    }
                }
                rs->moveFirst();
                checkCurrent(*rs, table.rows.front(), random, "first row");
            }
        }
    }
}

// A dynaset keeps the rows it changes among the rows it read: each edit gives its row new values that
// read back, the rows around it unchanged, whatever the sizes of the old and the new values.
TEST_F(RowValues, RowsChangedInADynasetReadBackWithTheirNeighbours) {
    std::mt19937_64 random(7);
    Table table = generate(m_path, 6, 120, random, ColumnShape{Kind::Any, ""});
    const auto db = open(false);
    const auto rs = db->openRecordset("SELECT * FROM t ORDER BY k", RecordsetType::Dynaset);
    for (int edit = 0; edit < 60 && !HasFatalFailure(); ++edit) {
        const std::size_t r = random() % table.rows.size();
        const std::size_t c = 1; // c0, untyped: it keeps any value as it is
        const Stored stored = anyValue(Kind::Any, random);
        const Variant value =
            stored.type == Stored::Type::Blob ? Variant(stored.bytes) : expected(stored, Kind::Any);
        rs->setAbsolutePosition(static_cast<std::int32_t>(r));
        rs->edit();
        rs->setField("c" + std::to_string(c - 1), value);
        rs->update();
        table.rows[r][c] = value;
        checkCurrent(*rs, table.rows[r], random, "edited row " + std::to_string(r));
        const std::size_t other = random() % table.rows.size();
        rs->setAbsolutePosition(static_cast<std::int32_t>(other));
        checkCurrent(*rs, table.rows[other], random, "row " + std::to_string(other) + " after an edit");
    }
}

// A large result leaves its blocks to the connection when it closes; the next results, read in another
// order, forwards only or over other columns, must hold their own values in them, and a closed
// database must still close cleanly with record sets holding such blocks.
TEST_F(RowValues, ResultsReadAfterALargeOneOnTheSameConnectionHoldTheirOwnValues) {
    std::string sql = "CREATE TABLE big(id INTEGER PRIMARY KEY, t TEXT, n INTEGER, d REAL);"
                      "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 9000) "
                      "INSERT INTO big SELECT i, printf('%.*c', 900 + i % 200, char(97 + i % 26)), "
                      "CASE WHEN i % 5 = 0 THEN NULL ELSE 9223372036854775807 - i END, i * 0.5 FROM c;";
    build(sql);
    const auto text = [](std::int64_t i) {
        return std::string(900 + i % 200, static_cast<char>('a' + i % 26));
    };
    const auto expectRow = [&](const Recordset& rs, std::int64_t i) {
        ASSERT_EQ(rs.field("id"), Variant(i));
        ASSERT_EQ(rs.field("t"), Variant(text(i))) << i;
        ASSERT_EQ(rs.field("n"),
                  i % 5 == 0 ? Variant::null() : Variant(std::numeric_limits<std::int64_t>::max() - i));
        ASSERT_EQ(rs.field("d"), Variant(static_cast<double>(i) * 0.5));
    };
    const auto db = open(true);
    const struct {
        const char* sql;
        RecordsetType type;
        bool descending;
    } reads[] = {
        {"SELECT id, t, n, d FROM big ORDER BY id", RecordsetType::Snapshot, false},
        {"SELECT id, t, n, d FROM big ORDER BY id DESC", RecordsetType::Snapshot, true},
        {"SELECT d, n, t, id FROM big ORDER BY id", RecordsetType::ForwardOnly, false},
        {"SELECT id, t, n, d FROM big ORDER BY id DESC", RecordsetType::Dynaset, true},
    };
    for (const auto& read : reads) {
        const auto rs = db->openRecordset(read.sql, read.type);
        std::int64_t seen = 0;
        for (; !rs->eof(); rs->moveNext()) {
            expectRow(*rs, read.descending ? 9000 - seen : seen + 1);
            ++seen;
        }
        EXPECT_EQ(seen, 9000) << read.sql;
        if (read.type != RecordsetType::ForwardOnly) {
            rs->moveFirst();
            expectRow(*rs, read.descending ? 9000 : 1);
        }
    }
    const auto open1 = db->openRecordset("SELECT id, t, n, d FROM big ORDER BY id", RecordsetType::Snapshot);
    const auto open2 =
        db->openRecordset("SELECT id, t, n, d FROM big ORDER BY id DESC", RecordsetType::Snapshot);
    open1->moveLast();
    open2->moveLast();
    expectRow(*open1, 9000);
    expectRow(*open2, 1);
    db->close();
}

} // namespace
