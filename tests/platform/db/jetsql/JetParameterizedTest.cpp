// Ids and texts compared by `=` become parameters of one translation, and the statement with its
// values bound gives exactly the rows of the plain translation.

#include "SqliteTestSupport.h"
#include "dao/PreparedStatements.h"
#include "platform/CallError.h"
#include "platform/db/sqlite/Statement.h"
#include "sql/JetSql.h"
#include "sql/JetStatementCache.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::vector<std::string> rowsWithValues(sqlitetest::Connection& db,
                                        const platform::db::JetStatementCache::Parameterized& p) {
    platform::db::sqlite::Statement stmt(db, p.sql);
    for (std::size_t k = 0; k < p.values.size(); ++k) {
        const int index = static_cast<int>(k) + 1;
        if (p.values[k].type() == platform::Variant::Type::Integer) {
            stmt.bind(index, p.values[k].asInteger());
        } else {
            stmt.bind(index, p.values[k].asText());
        }
    }
    std::vector<std::string> rows;
    while (stmt.step()) {
        rows.push_back(stmt.isNull(0) ? "<null>" : stmt.columnText(0));
    }
    return rows;
}

class JetParameterized : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(
            sqlitetest::execNative(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT COLLATE JETTEXT, "
                                       "code TEXT COLLATE JETTEXT, n NUMERIC);"
                                       "INSERT INTO t VALUES (1, 'Ölfeld', '12', 12), (2, 'it''s', 'x', 1.5),"
                                       " (3, 'b', '0012', NULL), (12, 'zwölf', NULL, 12);"),
            "");
    }
    sqlitetest::Connection db = sqlitetest::openWithJetExtensions();
    platform::db::JetStatementCache cache;
};

TEST_F(JetParameterized, BoundValuesGiveTheRowsOfThePlainStatement) {
    const char* const statements[] = {
        "SELECT id FROM t WHERE id = 2",
        "SELECT id FROM t WHERE (t.id=12) ORDER BY id",
        "SELECT id FROM t WHERE [t].[name] = 'ölfeld'",
        "SELECT id FROM t WHERE name = \"IT'S\"",
        "SELECT id FROM t WHERE code = '12' OR code = '0012' ORDER BY id",
        "SELECT id FROM t WHERE n = 12 AND code = '12'",
        "SELECT id FROM t WHERE n = '12' ORDER BY id",
        "SELECT id FROM t WHERE code = 12 ORDER BY id",
        "SELECT a.id FROM t AS a INNER JOIN t AS b ON a.id = b.id WHERE (b.id = 3)",
        "SELECT id FROM t WHERE id IN (SELECT id FROM t WHERE name = 'b')",
        "SELECT id FROM t WHERE ((((t.id) = 12)) AND (((t.code) = '12')))",
        "SELECT id FROM t WHERE (name) = 'B' AND ((n) = 1.5 OR (id) = 1) ORDER BY id",
    };
    for (const char* jet : statements) {
        const auto lifted = cache.parameterized(jet);
        ASSERT_TRUE(lifted.has_value()) << jet;
        EXPECT_EQ(lifted->sql.find("?1"), lifted->sql.find('?')) << lifted->sql;
        const sqlitetest::RunResult plain = sqlitetest::run(db, platform::db::translateStatement(jet));
        ASSERT_EQ(plain.errorNumber, 0) << jet;
        EXPECT_EQ(rowsWithValues(db, *lifted), plain.rows) << jet << "\n" << lifted->sql;
    }
}

TEST_F(JetParameterized, EveryIdSharesOneTranslation) {
    const auto first = cache.parameterized("SELECT name FROM t WHERE id = 1");
    const std::size_t hits = cache.hits();
    const auto second = cache.parameterized("SELECT name FROM t WHERE id = 12");
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->sql, second->sql);
    EXPECT_EQ(cache.hits(), hits + 1);
    EXPECT_EQ(rowsWithValues(db, *second), std::vector<std::string>{"zwölf"});
}

TEST_F(JetParameterized, LiteralsThatShapeTheStatementStayInIt) {
    for (const char* jet :
         {"SELECT id FROM t WHERE name Like 'b*'", "SELECT id FROM t WHERE id IN (1, 2)",
          "SELECT id FROM t WHERE id = 1 + 1", "SELECT id FROM t WHERE id = -1",
          "SELECT id FROM t WHERE id = 1.5", "SELECT TOP 2 id FROM t ORDER BY 1",
          "SELECT id FROM t WHERE id = 1234567890123456789", "UPDATE t SET n = 5 WHERE id = 1",
          "SELECT id FROM t WHERE Len(name) = 1", "SELECT id FROM t WHERE (id + 1) = 2"}) {
        EXPECT_FALSE(cache.parameterized(jet).has_value()) << jet;
    }
}

TEST_F(JetParameterized, ATextRunAgainKeepsItsOwnValues) {
    const std::string one = "SELECT name FROM t WHERE id = 1";
    const std::string twelve = "SELECT name FROM t WHERE id = 12";
    const std::string sql = cache.select(one).sql;
    EXPECT_EQ(cache.select(twelve).sql, sql);
    const std::size_t hits = cache.hits();
    const auto& again = cache.select(one);
    EXPECT_EQ(cache.hits(), hits + 1);
    EXPECT_EQ(again.sql, sql);
    EXPECT_EQ(rowsWithValues(db, again), std::vector<std::string>{"Ölfeld"});
    EXPECT_EQ(rowsWithValues(db, cache.select(twelve)), std::vector<std::string>{"zwölf"});
}

// A text that differs from one run before only in its numbers is answered from the first one's
// shape: its own values, never a number that the first text left in its statement.
TEST_F(JetParameterized, AnotherIdInAStatementRunBeforeGivesItsOwnRows) {
    const struct {
        const char* first;
        const char* second;
    } pairs[] = {
        {"SELECT name FROM t WHERE id = 1", "SELECT name FROM t WHERE id = 12"},
        {"SELECT id FROM t WHERE ((t.id = 1)) AND (code = '12')",
         "SELECT id FROM t WHERE ((t.id = 12)) AND (code = '12')"},
        {"SELECT id FROM t WHERE code = '12' OR id = 3 ORDER BY id",
         "SELECT id FROM t WHERE code = '0012' OR id = 2 ORDER BY id"},
        {"SELECT TOP 1 id FROM t WHERE n = 12 ORDER BY id",
         "SELECT TOP 2 id FROM t WHERE n = 12 ORDER BY id"},
        {"SELECT id FROM t WHERE id IN (1, 2) AND id = 1",
         "SELECT id FROM t WHERE id IN (3, 12) AND id = 12"},
        {"SELECT id FROM t WHERE name = '1' OR id = 2", "SELECT id FROM t WHERE name = '3' OR id = 2"},
        {"SELECT id FROM t WHERE [t].[id] = 1 OR name = 'it''s 2' OR id = 3 ORDER BY id",
         "SELECT id FROM t WHERE [t].[id] = 12 OR name = 'it''s 2' OR id = 2 ORDER BY id"},
        {"SELECT id FROM t WHERE id = -1 OR id = 2", "SELECT id FROM t WHERE id = -2 OR id = 1"},
        {"SELECT id FROM t WHERE id = 1 OR id = 2 + 1 ORDER BY id",
         "SELECT id FROM t WHERE id = 1 OR id = 2 + 10 ORDER BY id"},
    };
    for (const auto& pair : pairs) {
        (void)cache.select(pair.first);
        const auto& second = cache.select(pair.second);
        const sqlitetest::RunResult plain =
            sqlitetest::run(db, platform::db::translateStatement(pair.second));
        ASSERT_EQ(plain.errorNumber, 0) << pair.second;
        EXPECT_EQ(second.values.empty() ? sqlitetest::run(db, second.sql).rows : rowsWithValues(db, second),
                  plain.rows)
            << pair.second << "\n"
            << second.sql;
        const auto lifted = cache.parameterized(pair.second);
        EXPECT_EQ(second.values.size(), lifted ? lifted->values.size() : 0U) << pair.second;
    }
}

// Wherever a number stands in a text, after whatever passes before it (blanks of every length, quoted texts
// and bracketed names holding digits, dates, characters beyond ASCII, digits within names), a text of a shape
// seen before takes exactly its own numbers, as lifting it on its own does.
TEST_F(JetParameterized, NumbersAreFoundWhereverTheyStandInTheText) {
    struct Case {
        const char* before; // what stands between WHERE and the compared column
        const char* column;
    };
    const Case cases[] = {
        {"", "id"},
        {"[t].[id1] = 4 AND ", "id"},
        {"code = '1 2' AND ", "id"},
        {"n = 12 AND ", "id"},
        {"code = '\xC3\xA4"
         "9\xC3\xB6' AND ",
         "id"},
        {"#2001-02-03# < #2001-02-04# AND ", "id"},
        {"name2 = 'b' AND ", "[a 7]"},
        {"", "x9"},
    };
    for (std::size_t blanks = 0; blanks < 65; ++blanks) {
        for (const Case& c : cases) {
            const std::string head =
                "SELECT id FROM t WHERE " + std::string(blanks, ' ') + c.before + c.column + " = ";
            (void)cache.select(head + "1 OR id = 2");
            const std::string text = head + "31 OR id = 12345678901";
            const auto& answered = cache.select(text);
            const auto lifted = cache.parameterized(text);
            ASSERT_TRUE(lifted.has_value()) << text;
            EXPECT_EQ(answered.sql, lifted->sql) << text;
            EXPECT_EQ(answered.values, lifted->values) << text;
        }
    }
}

// A steel read once gives its statements once: they are not kept for it, nor do they push out the
// translations that every steel shares.
TEST_F(JetParameterized, IdsSeenOnceAreNotKept) {
    (void)cache.select("SELECT name FROM t WHERE id = 1 AND code = 'x'");
    const std::size_t kept = cache.size();
    for (int id = 2; id < 600; ++id) {
        const auto& select =
            cache.select("SELECT name FROM t WHERE id = " + std::to_string(id) + " AND code = 'x'");
        ASSERT_EQ(select.values.size(), 2U);
        EXPECT_EQ(select.values[0].asInteger(), id);
        EXPECT_EQ(select.values[1].asText(), "x");
    }
    EXPECT_EQ(cache.size(), kept);
}

TEST_F(JetParameterized, ATextWithoutLiftedLiteralsRunsAsTranslated) {
    for (const char* jet : {"SELECT id FROM t WHERE name Like 'b*'", "SELECT id FROM t ORDER BY id"}) {
        for (int run = 0; run < 2; ++run) {
            const auto& select = cache.select(jet);
            EXPECT_EQ(select.sql, platform::db::translateStatement(jet)) << jet;
            EXPECT_TRUE(select.values.empty()) << jet;
        }
    }
}

TEST_F(JetParameterized, ABadTextFailsEveryTime) {
    for (int run = 0; run < 2; ++run) {
        try {
            (void)cache.select("SELECT id FROM t WHERE id = = 1");
            ADD_FAILURE() << "no error";
        } catch (const platform::CallError& e) {
            EXPECT_EQ(e.number(), 3075);
        }
    }
    EXPECT_EQ(cache.size(), 0U);
}

// The prepared statements are kept under the hash that an answer carries: an answer without it, or
// with another, is never found among them and is prepared again at every run.
TEST_F(JetParameterized, EveryAnswerCarriesTheHashOfItsText) {
    const std::string texts[] = {
        "SELECT name FROM t WHERE id = 1",                // new
        "SELECT name FROM t WHERE id = 2",                // from the shape of the first
        "SELECT name FROM t WHERE id = 1",                // again
        "SELECT name FROM t WHERE code = 'x'",            // a text lifted
        "SELECT name FROM t WHERE code = 'y'",            // another text of that statement
        "SELECT name FROM t WHERE name Like 'b*'",        // nothing lifted
        "SELECT name FROM t WHERE name Like 'b*'",        // again
        "SELECT name FROM t WHERE id = 3 AND code = 'x'", // both
        "SELECT name FROM t WHERE id = 4 AND code = 'x'",
    };
    for (const std::string& text : texts) {
        const auto& select = cache.select(text);
        EXPECT_EQ(select.sqlHash, platform::db::PreparedStatements::hashOf(select.sql)) << text;
    }
}

// A text compared by `=` is a slot of the shape as a number is: another text in a statement run
// before is answered from the shape, with exactly the values that lifting it on its own gives
// (doubled quotes, either quote, digits, blanks and `=` within the text); a text compared otherwise
// stays in the shape.
TEST_F(JetParameterized, TextsComparedByEqualsAreTakenFromTheShape) {
    const std::string texts[] = {"x", "it''s", "1.0401", "a = b", " 12 ", "", "\"", "K", "\xC3\xA4"};
    const std::string heads[] = {
        "SELECT name FROM t WHERE (code='",
        "SELECT name FROM t WHERE id = 3 AND (code = '",
        "SELECT name FROM t WHERE name Like 'b*' AND (code='",
    };
    for (const std::string& head : heads) {
        (void)cache.select(head + "first')");
        for (const std::string& text : texts) {
            const std::string jet = head + text + "')";
            const std::size_t kept = cache.size();
            const auto& answered = cache.select(jet);
            EXPECT_EQ(cache.size(), kept) << jet << ": kept, not answered from the shape";
            const auto lifted = cache.parameterized(jet);
            ASSERT_TRUE(lifted.has_value()) << jet;
            EXPECT_EQ(answered.sql, lifted->sql) << jet;
            EXPECT_EQ(answered.values, lifted->values) << jet;
        }
    }
    // Double quotes, and keys of a statement that compares a text other than by `=`.
    (void)cache.select("SELECT name FROM t WHERE code=\"a\" AND name >= 'b'");
    const auto& answered = cache.select("SELECT name FROM t WHERE code=\"c\"\"d\" AND name >= 'e'");
    const auto lifted = cache.parameterized("SELECT name FROM t WHERE code=\"c\"\"d\" AND name >= 'e'");
    ASSERT_TRUE(lifted.has_value());
    EXPECT_EQ(answered.sql, lifted->sql);
    EXPECT_EQ(answered.values, lifted->values);
    // A text compared within a call is no slot: the statement's ids are still taken from its shape.
    (void)cache.select("SELECT IIf(code='-', 'a', 'b') AS c FROM t WHERE id = 1");
    const std::size_t kept = cache.size();
    const auto& call = cache.select("SELECT IIf(code='-', 'a', 'b') AS c FROM t WHERE id = 2");
    EXPECT_EQ(cache.size(), kept) << "kept, not answered from the shape";
    EXPECT_EQ(call.values,
              cache.parameterized("SELECT IIf(code='-', 'a', 'b') AS c FROM t WHERE id = 2")->values);
    EXPECT_EQ(rowsWithValues(db, cache.select("SELECT name FROM t WHERE (code='12')")),
              std::vector<std::string>{"Ölfeld"});
    EXPECT_EQ(rowsWithValues(db, cache.select("SELECT name FROM t WHERE (code='x')")),
              std::vector<std::string>{"it's"});
}

// Long statements of one length that differ in a single name, wherever it stands: each keeps its
// own translation, also where the lookup's hash reads none of the characters that differ.
TEST_F(JetParameterized, LongTextsDifferingInOneNameKeepTheirOwnTranslations) {
    for (int before = 0; before < 48; ++before) {
        std::string head = "SELECT name FROM t WHERE ";
        for (int k = 0; k < before; ++k) {
            head += "(n IS NULL OR name <> code) AND ";
        }
        std::string tail;
        for (int k = before; k < 48; ++k) {
            tail += " AND (n IS NULL OR name <> code)";
        }
        const std::string byName = head + "(name = 'b')" + tail; // the row of id 3
        const std::string byCode = head + "(code = 'b')" + tail; // none
        ASSERT_EQ(byName.size(), byCode.size());
        for (int round = 0; round < 2; ++round) { // the second answered from the shapes kept
            EXPECT_EQ(rowsWithValues(db, cache.select(byName)), std::vector<std::string>{"b"}) << before;
            EXPECT_EQ(rowsWithValues(db, cache.select(byCode)), std::vector<std::string>{}) << before;
        }
    }
}

// A text that holds a character the shapes use as their markers, wherever it stands, is answered as
// a cache that never saw a shape answers it: never from the shape of a text whose id stood there.
TEST_F(JetParameterized, ATextHoldingAShapeMarkerHasNoShape) {
    const auto answer = [](platform::db::JetStatementCache& c, const std::string& text) {
        try {
            const auto& select = c.select(text);
            return std::make_pair(select.sql, select.values);
        } catch (const platform::CallError&) {
            return std::make_pair(std::string("error"), std::vector<platform::Variant>());
        }
    };
    for (std::size_t blanks = 0; blanks < 70; ++blanks) {
        for (const char marker : {'\x1E', '\x1D'}) {
            const std::string head = "SELECT id FROM t WHERE " + std::string(blanks, ' ') + "n = ";
            (void)cache.select(head + "5 AND code = 'x'");
            (void)cache.select(head + "6 AND code = 'x'"); // the shape is known now
            const std::string text = head + std::string(1, marker) + " AND code = 'x'";
            platform::db::JetStatementCache fresh;
            EXPECT_EQ(answer(cache, text), answer(fresh, text)) << blanks;
        }
    }
}

// A statement with `?` marks gives the rows of its text with the values written in, whatever a mark
// stands for: an id or a text compared by `=` (bound), one beside literals kept in the statement, a
// mark that is not lifted (run as written), a `?` in quotes or brackets (no mark), a value of
// another kind than the one seen first, marks in their order. Each statement runs twice, the second time from
// what the first left; a marked text that is lifted keeps nothing new then.
TEST_F(JetParameterized, MarkedValuesGiveTheRowsOfTheTextWithThemWrittenIn) {
    using platform::Variant;
    struct Run {
        std::vector<Variant> values;
        const char* written;
    };
    struct Case {
        const char* jet;
        Run first;
        Run second;
        bool lifted;
    };
    const Case cases[] = {
        {"SELECT name FROM t WHERE id = ?",
         {{1}, "SELECT name FROM t WHERE id = 1"},
         {{12}, "SELECT name FROM t WHERE id = 12"},
         true},
        {"SELECT id FROM t WHERE ((t.id=?)) AND (code = '12')",
         {{1}, "SELECT id FROM t WHERE ((t.id=1)) AND (code = '12')"},
         {{3}, "SELECT id FROM t WHERE ((t.id=3)) AND (code = '12')"},
         true},
        {"SELECT id FROM t WHERE (id=? or id = 3 or id = 12) ORDER BY id",
         {{1}, "SELECT id FROM t WHERE (id=1 or id = 3 or id = 12) ORDER BY id"},
         {{2}, "SELECT id FROM t WHERE (id=2 or id = 3 or id = 12) ORDER BY id"},
         true},
        {"SELECT id FROM t WHERE name = ? OR id = 2 ORDER BY id",
         {{"it's"}, "SELECT id FROM t WHERE name = 'it''s' OR id = 2 ORDER BY id"},
         {{"\xC3\x96LFELD"}, "SELECT id FROM t WHERE name = '\xC3\x96LFELD' OR id = 2 ORDER BY id"},
         true},
        {"SELECT id FROM t WHERE code = ? AND n = ? ORDER BY id",
         {{"12", 12}, "SELECT id FROM t WHERE code = '12' AND n = 12 ORDER BY id"},
         {{"x", 2}, "SELECT id FROM t WHERE code = 'x' AND n = 2 ORDER BY id"},
         true},
        {"SELECT id FROM t WHERE id = ? OR id = 12 ORDER BY id",
         {{-5}, "SELECT id FROM t WHERE id = -5 OR id = 12 ORDER BY id"},
         {{3}, "SELECT id FROM t WHERE id = 3 OR id = 12 ORDER BY id"},
         true},
        {"SELECT id FROM t WHERE name = '?' OR id = ?",
         {{3}, "SELECT id FROM t WHERE name = '?' OR id = 3"},
         {{2}, "SELECT id FROM t WHERE name = '?' OR id = 2"},
         true},
        {"SELECT [t].[id] AS [?] FROM t WHERE [t].[id] = ?",
         {{2}, "SELECT [t].[id] AS [?] FROM t WHERE [t].[id] = 2"},
         {{12}, "SELECT [t].[id] AS [?] FROM t WHERE [t].[id] = 12"},
         true},
        {"SELECT id FROM t WHERE name Like ? ORDER BY id",
         {{"b*"}, "SELECT id FROM t WHERE name Like 'b*' ORDER BY id"},
         {{"*f*"}, "SELECT id FROM t WHERE name Like '*f*' ORDER BY id"},
         false},
        {"SELECT id FROM t WHERE id > ? ORDER BY id",
         {{1}, "SELECT id FROM t WHERE id > 1 ORDER BY id"},
         {{3}, "SELECT id FROM t WHERE id > 3 ORDER BY id"},
         false},
        {"SELECT id FROM t WHERE code = ? ORDER BY id",
         {{"0012"}, "SELECT id FROM t WHERE code = '0012' ORDER BY id"},
         {{12}, "SELECT id FROM t WHERE code = 12 ORDER BY id"},
         true},
        {"SELECT id FROM t WHERE id = ? OR (id = ?) ORDER BY id",
         {{1, 12}, "SELECT id FROM t WHERE id = 1 OR (id = 12) ORDER BY id"},
         {{3, 2}, "SELECT id FROM t WHERE id = 3 OR (id = 2) ORDER BY id"},
         true},
    };
    const auto rowsOf = [&](const platform::db::JetStatementCache::Select& select) {
        return select.values.empty() ? sqlitetest::run(db, select.sql).rows : rowsWithValues(db, select);
    };
    for (const Case& c : cases) {
        for (const Run* run : {&c.first, &c.second}) {
            const std::size_t kept = cache.size();
            const std::vector<std::string> rows = rowsOf(cache.bound(c.jet, run->values));
            if (run == &c.second && c.lifted) {
                EXPECT_EQ(cache.size(), kept) << c.jet << ": kept a text of its values";
            }
            const sqlitetest::RunResult plain =
                sqlitetest::run(db, platform::db::translateStatement(run->written));
            ASSERT_EQ(plain.errorNumber, 0) << run->written;
            EXPECT_EQ(rows, plain.rows) << c.jet << " as " << run->written;
        }
    }
}

// Values that the marks cannot take fail the call before anything runs, when the statement is new
// and when it was run before.
TEST_F(JetParameterized, MarksAndValuesMustAgree) {
    using platform::Variant;
    const std::string jet = "SELECT name FROM t WHERE id = ?";
    const std::vector<Variant> wrong[] = {{}, {1, 2}, {1.5}, {Variant::null()}, {true}};
    for (int run = 0; run < 2; ++run) {
        for (const auto& values : wrong) {
            try {
                (void)cache.bound(jet, values);
                ADD_FAILURE() << "no error, run " << run << " with " << values.size() << " values";
            } catch (const platform::CallError& e) {
                EXPECT_EQ(e.number(), 3001);
            }
        }
        EXPECT_EQ(rowsWithValues(db, cache.bound(jet, std::vector<Variant>{12})),
                  std::vector<std::string>{"zwölf"});
    }
    EXPECT_THROW((void)cache.bound("SELECT name FROM t WHERE id = 1", std::vector<Variant>{1}),
                 platform::CallError);
}

} // namespace
