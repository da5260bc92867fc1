#include "DaoTestSupport.h"

#include <filesystem>
#include <functional>
#include <vector>

using daotest::errorNumber;
using namespace platform::db;
using platform::Variant;

namespace {

class Execute : public daotest::DatabaseFixture {
protected:
    void SetUp() override {
        build("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT COLLATE JETTEXT NOT NULL);"
              "INSERT INTO t VALUES(1, 'a'), (2, 'b');");
        m_db = open();
    }
    int count() {
        const auto rs = m_db->openRecordset("SELECT count(*) AS n FROM t", RecordsetType::Snapshot);
        return static_cast<int>(rs->field("n").asInteger());
    }
    std::shared_ptr<Database> m_db;
};

} // namespace

TEST_F(Execute, ActionStatementsReportTheRowsTheyTouched) {
    m_db->execute("INSERT INTO t (id, name) VALUES (3, 'c');");
    EXPECT_EQ(m_db->recordsAffected(), 1);
    m_db->execute("UPDATE t SET name = 'x' WHERE name = 'B' ;  ");
    EXPECT_EQ(m_db->recordsAffected(), 1);
    m_db->execute("DELETE FROM t WHERE id > 1");
    EXPECT_EQ(m_db->recordsAffected(), 2);
    m_db->execute("CREATE TABLE u(v INTEGER)");
    EXPECT_EQ(count(), 1);
}

TEST_F(Execute, FailuresCarryTheEngineNumbers) {
    struct Case {
        const char* statement;
        int number;
    };
    const Case cases[] = {
        {"SELECT * FROM t", jet::CannotExecuteSelect},
        {"DELETE FROM nosuch", jet::InputTableNotFound},
        {"UPDATE t SET nosuch = 1", jet::TooFewParameters},
        {"DELETE FROM t WHERE", jet::SyntaxErrorInExpression},
        {"INSERT INTO t VALUES(1, 'again')", jet::DuplicateKey},
        {"INSERT INTO t (id) VALUES(7)", jet::FieldRequired},
        {"DELETE FROM t WHERE id = 1; DELETE FROM t", jet::CharactersAfterEnd},
        {"", jet::InvalidSqlStatement},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorNumber([&] { m_db->execute(c.statement); }), c.number) << c.statement;
    }
    EXPECT_EQ(count(), 2); // none of the refused statements was run
    // A missing table names the database it was looked for in, by statement and by table name.
    const auto file = std::filesystem::absolute(m_db->name()).string();
    for (const auto& open : std::vector<std::function<void()>>{
             [&] { m_db->execute("SELECT * FROM missing_table"); },
             [&] {
                 static_cast<void>(m_db->openRecordset("missing_table", RecordsetType::Table));
             }}) {
        try {
            open();
            ADD_FAILURE() << "no error";
        } catch (const platform::CallError& e) {
            EXPECT_EQ(e.number(), jet::InputTableNotFound);
            EXPECT_EQ(e.description(), "The database engine cannot find the input table or query "
                                       "'missing_table' in the database '" +
                                           file +
                                           "'. Make sure it exists and that its name is spelled "
                                           "correctly.");
            EXPECT_EQ(e.source(), "DAO.Database");
        }
    }
    m_db->execute("CREATE TABLE u(id INTEGER, name TEXT)");
    EXPECT_EQ(errorNumber([&] { static_cast<void>(m_db->openRecordset("SELECT name FROM t, u")); }),
              jet::AmbiguousField);
    EXPECT_EQ(errorNumber([&] { static_cast<void>(m_db->openRecordset("SELECT * FROM nosuch")); }),
              jet::InputTableNotFound);
    EXPECT_EQ(
        errorNumber([&] { static_cast<void>(m_db->openRecordset("SELECT * FROM t", RecordsetType::Table)); }),
        jet::InvalidOperation);
}

TEST_F(Execute, TransactionsCommitRollBackAndNest) {
    m_db->beginTrans();
    m_db->execute("INSERT INTO t VALUES(3, 'c')");
    m_db->rollback();
    EXPECT_EQ(count(), 2);

    m_db->beginTrans();
    m_db->execute("INSERT INTO t VALUES(3, 'c')");
    m_db->beginTrans();
    m_db->execute("INSERT INTO t VALUES(4, 'd')");
    m_db->rollback(); // only the inner level
    m_db->commitTrans();
    EXPECT_EQ(count(), 3);

    EXPECT_EQ(errorNumber([&] { m_db->commitTrans(); }), jet::TransactionNotBegun);
    EXPECT_EQ(errorNumber([&] { m_db->rollback(); }), jet::TransactionNotBegun);

    // Closing with an open transaction rolls it back.
    m_db->beginTrans();
    m_db->execute("DELETE FROM t");
    m_db->close();
    m_db = open();
    EXPECT_EQ(count(), 3);
}

// The same text, and texts that differ only in an id, share a translation and a kept statement;
// each must still give its own rows.
// A scratch database keeps its rollback journal in memory: no journal file beside it while a
// transaction writes, and what was committed or rolled back is as with a journal on disk.
TEST_F(Execute, AScratchDatabaseWritesWithoutAJournalFile) {
    const std::string journal = m_path + "-journal";
    for (const bool scratch : {false, true}) {
        SCOPED_TRACE(scratch);
        m_db.reset();
        build("CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT);");
        m_db = open();
        if (scratch) {
            m_db->skipSync();
        }
        m_db->beginTrans();
        m_db->execute("INSERT INTO t (id, name) VALUES (1, 'kept')");
        EXPECT_EQ(std::filesystem::exists(journal), !scratch);
        m_db->commitTrans();
        m_db->beginTrans();
        m_db->execute("INSERT INTO t (id, name) VALUES (2, 'dropped')");
        m_db->rollback();
        EXPECT_EQ(count(), 1);
    }
    m_db.reset();
    m_db = open();
    EXPECT_EQ(count(), 1);
}

TEST_F(Execute, TextsRunAgainGiveTheirOwnRows) {
    const auto nameOf = [this](const std::string& query) {
        const auto rs = m_db->openRecordset(query, RecordsetType::Snapshot);
        return rs->eof() ? std::string("<none>") : rs->field("name").asText();
    };
    const std::string one = "SELECT name FROM t WHERE id = 1";
    const std::string two = "SELECT name FROM t WHERE id = 2";
    for (int run = 0; run < 2; ++run) {
        EXPECT_EQ(nameOf(one), "a");
        EXPECT_EQ(nameOf(two), "b");
        EXPECT_EQ(nameOf("SELECT name FROM t WHERE name = 'B'"), "b");
        EXPECT_EQ(nameOf("SELECT name FROM t WHERE id = 3"), "<none>");
    }
    m_db->execute("UPDATE t SET name = 'c' WHERE id = 1");
    EXPECT_EQ(nameOf(one), "c");
}

// A statement run again may come from the connection's kept statements: it must still see the
// table as it is after a change of its columns, and two open at once must not share one.
TEST_F(Execute, StatementsRunAgainSeeTheTablesAsTheyAreNow) {
    const auto names = [](Recordset& rs) {
        std::vector<std::string> fields;
        for (std::int32_t i = 0; i < rs.fieldCount(); ++i) {
            fields.push_back(rs.fieldName(i));
        }
        return fields;
    };
    const std::string query = "SELECT * FROM t ORDER BY id";
    {
        const auto first = m_db->openRecordset(query, RecordsetType::ForwardOnly);
        const auto second = m_db->openRecordset(query, RecordsetType::Snapshot);
        first->moveNext();
        EXPECT_EQ(first->field("id"), Variant(2));
        EXPECT_EQ(second->field("id"), Variant(1));
    }
    m_db->execute("ALTER TABLE t ADD COLUMN extra TEXT");
    {
        const auto rs = m_db->openRecordset(query, RecordsetType::Snapshot);
        EXPECT_EQ(names(*rs), (std::vector<std::string>{"id", "name", "extra"}));
    }
    m_db->execute("UPDATE t SET extra = 'x' WHERE id = 2");
    const auto rs = m_db->openRecordset(query, RecordsetType::Snapshot);
    rs->moveLast();
    EXPECT_EQ(rs->field("extra"), Variant("x"));
}

// Another connection may change a table's columns while this one keeps a statement over it: the
// kept statement is prepared again, and its columns must be read again with it.
TEST_F(Execute, KeptStatementsSeeColumnsAnotherConnectionAdded) {
    const std::string query = "SELECT * FROM t WHERE id = 2";
    for (const RecordsetType type :
         {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        const auto other = open();
        m_db->openRecordset(query, type)->close();
        const std::string column = "c" + std::to_string(static_cast<int>(type));
        other->execute("ALTER TABLE t ADD COLUMN " + column + " TEXT DEFAULT 'new'");
        const auto rs = m_db->openRecordset(query, type);
        EXPECT_EQ(rs->field("name"), Variant("b"));
        EXPECT_EQ(rs->field(column), Variant("new")) << column;
        EXPECT_EQ(rs->field(rs->fieldCount() - 1), Variant("new")) << column;
    }
}

TEST_F(Execute, FunctionFailuresReachTheCallerWithTheirNumberAndText) {
    struct Case {
        const char* statement;
        int number;
        const char* description;
    };
    const Case cases[] = {
        {"SELECT name + 1 AS x FROM t", jet::TypeMismatchInCriteria,
         "Data type mismatch in criteria expression."},
        {"SELECT Left(name, Null) AS x FROM t", platform::err::InvalidUseOfNull, "Invalid use of Null"},
        {"SELECT Mid(name, 0) AS x FROM t", platform::err::InvalidProcedureCall,
         "Invalid procedure call or argument"},
        {"SELECT CLng(3000000000) AS x FROM t", platform::err::Overflow, "Overflow"},
        {"SELECT 5 \\ 0 AS x FROM t", platform::err::DivisionByZero, "Division by zero"},
        {"SELECT id FROM t WHERE name Like '[a-'", platform::err::InvalidPatternString,
         "Invalid pattern string"},
    };
    for (const Case& c : cases) {
        try {
            const auto rs = m_db->openRecordset(c.statement, RecordsetType::Snapshot);
            while (!rs->eof()) {
                rs->moveNext();
            }
            ADD_FAILURE() << "no error for " << c.statement;
        } catch (const platform::CallError& e) {
            EXPECT_EQ(e.number(), c.number) << c.statement;
            EXPECT_EQ(e.description(), c.description) << c.statement;
            EXPECT_EQ(e.source(), "DAO.Recordset") << c.statement;
        }
    }
}

TEST_F(Execute, ASyntaxErrorOnlyTheEngineFindsQuotesNoStatementText) {
    // The message may reach the user: at most the token the engine stopped at, never the statement.
    struct Case {
        const char* statement;
        const char* description;
    };
    const Case cases[] = {
        {"CREATE TABLE u(v INTEGER", "Syntax error (missing operator) in query expression ''."},
        {"CREATE TABLE u(v INTEGER,, w)", "Syntax error (missing operator) in query expression ','."},
    };
    for (const Case& c : cases) {
        const platform::CallError e = test_support::raisedError([&] { m_db->execute(c.statement); });
        EXPECT_EQ(e.number(), jet::SyntaxErrorInExpression) << c.statement;
        EXPECT_EQ(e.description(), c.description) << c.statement;
    }
}

// The text of a record set with blanks, line ends and semicolons around it, in any case, opens the
// same rows; a name alone, bracketed or not, opens its table; and nothing but blanks and semicolons
// is no statement.
TEST_F(Execute, TextsAroundAStatementOrANameOpenTheSameRows) {
    const char* const texts[] = {
        "SELECT name FROM t ORDER BY id",
        " \t\r\nSELECT name FROM t ORDER BY id",
        "SELECT name FROM t ORDER BY id;",
        "select name FROM t ORDER BY id ; ;\n ",

        "t",
        "[t]",
        "  t ; ",
    };
    for (const char* text : texts) {
        const auto rs = m_db->openRecordset(text, RecordsetType::Snapshot);
        std::vector<std::string> names;
        for (; !rs->eof(); rs->moveNext()) {
            names.push_back(rs->field("name").asText());
        }
        EXPECT_EQ(names, (std::vector<std::string>{"a", "b"})) << text;
    }
    for (const char* nothing : {"", "  ", " ; ;", ";"}) {
        EXPECT_NE(errorNumber([&] { (void)m_db->openRecordset(nothing, RecordsetType::Snapshot); }), 0)
            << "'" << nothing << "'";
    }
}

// A statement with marks reads as its text with the values written in would; what is no SELECT, or
// values that do not fit its marks, fail as the engine's errors do, before anything is read.
TEST_F(Execute, MarkedStatementsTakeTheirValuesOrFail) {
    const std::vector<Variant> two{Variant(2)};
    for (const auto type : {RecordsetType::Snapshot, RecordsetType::Dynaset, RecordsetType::ForwardOnly}) {
        const auto rs = m_db->openRecordset(" SELECT name FROM t WHERE (id=?) ", two, type);
        ASSERT_FALSE(rs->eof());
        EXPECT_EQ(rs->field("name").asText(), "b");
    }
    const std::vector<Variant> name{Variant("A")};
    EXPECT_EQ(m_db->openRecordset("SELECT id FROM t WHERE name = ?", name, RecordsetType::Snapshot)
                  ->field("id")
                  .asInteger(),
              1);
    struct Case {
        const char* statement;
        std::vector<Variant> values;
        RecordsetType type;
        int number;
    };
    const Case cases[] = {
        {"SELECT name FROM t WHERE id = ?", two, RecordsetType::Table, jet::InvalidOperation},
        {"t", {}, RecordsetType::Snapshot, jet::InvalidOperation},
        {"DELETE FROM t WHERE id = ?", two, RecordsetType::Snapshot, jet::InvalidOperation},
        {"SELECT name FROM t WHERE id = ?", {}, RecordsetType::Snapshot, jet::InvalidArgument},
        {"SELECT name FROM t WHERE id = ?", {Variant(0.5)}, RecordsetType::Snapshot, jet::InvalidArgument},
        {"SELECT name FROM nosuch WHERE id = ?", two, RecordsetType::Snapshot, jet::InputTableNotFound},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(errorNumber([&] { static_cast<void>(m_db->openRecordset(c.statement, c.values, c.type)); }),
                  c.number)
            << c.statement;
    }
    EXPECT_EQ(count(), 2);
}

// The first value of a statement is what its record set reads in the first field of the first row,
// for every kind of column, whether the statement was kept by a record set before or keeps it for
// one after; nothing for no row; the failures of opening it.
TEST_F(Execute, AFirstValueIsTheFirstFieldOfTheRecordSet) {
    m_db->execute("CREATE TABLE k(id INTEGER PRIMARY KEY, name TEXT COLLATE JETTEXT, flag BOOLEAN, "
                  "d DATETIME, x REAL)");
    m_db->execute("INSERT INTO k VALUES (1, 'Ölfeld', -1, '2003-12-24 14:05:09', 0.5)");
    m_db->execute("INSERT INTO k VALUES (2, NULL, 0, NULL, NULL)");
    for (const char* column : {"id", "name", "flag", "d", "x", "name & '-' AS joined", "count(*) AS n"}) {
        for (const std::int64_t id : {1, 2}) {
            const std::string statement = std::string("SELECT ") + column + " FROM k WHERE id = ?";
            const std::vector<Variant> key{Variant(id)};
            for (int round = 0; round < 2; ++round) { // the second from the statements kept
                const auto value = m_db->firstValue(statement, key);
                const auto rs = m_db->openRecordset(statement, key, RecordsetType::ForwardOnly);
                ASSERT_TRUE(value.has_value()) << statement;
                EXPECT_EQ(*value, rs->field(0)) << statement << " of " << id;
            }
        }
    }
    EXPECT_FALSE(m_db->firstValue("SELECT name FROM k WHERE id = ?", std::vector<Variant>{Variant(3)}));
    const std::vector<Variant> two{Variant(2)};
    EXPECT_EQ(errorNumber([&] { static_cast<void>(m_db->firstValue("DELETE FROM k WHERE id = ?", two)); }),
              jet::InvalidOperation);
    EXPECT_EQ(
        errorNumber([&] { static_cast<void>(m_db->firstValue("SELECT name FROM k WHERE id = ?", {})); }),
        jet::InvalidArgument);
    EXPECT_EQ(
        errorNumber([&] { static_cast<void>(m_db->firstValue("SELECT x FROM nosuch WHERE id = ?", two)); }),
        jet::InputTableNotFound);
    EXPECT_EQ(
        m_db->openRecordset("SELECT count(*) AS n FROM k", RecordsetType::Snapshot)->field("n").asInteger(),
        2);
}

// A kept statement that another connection's change made SQLite prepare again reads its first value
// as the column is now; a failure of a function in the row reaches the caller as a record set's does.
TEST_F(Execute, AFirstValueSeesTheTableAsItIsNow) {
    const std::string query = "SELECT d FROM k WHERE id = ?";
    const std::vector<Variant> one{Variant(1)};
    m_db->execute("CREATE TABLE k(id INTEGER PRIMARY KEY, d DATETIME)");
    m_db->execute("INSERT INTO k VALUES (1, '2003-12-24 14:05:09')");
    ASSERT_EQ(m_db->firstValue(query, one)->type(), Variant::Type::Date);
    const auto other = open();
    other->execute("DROP TABLE k");
    other->execute("CREATE TABLE k(id INTEGER PRIMARY KEY, d TEXT)");
    other->execute("INSERT INTO k VALUES (1, '2003-12-24 14:05:09')");
    EXPECT_EQ(m_db->firstValue(query, one), Variant("2003-12-24 14:05:09"));
    EXPECT_EQ(m_db->openRecordset(query, one, RecordsetType::Snapshot)->field(0),
              Variant("2003-12-24 14:05:09"));
    EXPECT_EQ(errorNumber([&] {
                  static_cast<void>(m_db->firstValue("SELECT name + 1 AS x FROM t WHERE id = ?", one));
              }),
              jet::TypeMismatchInCriteria);
}

// A failure quotes the statement as its caller wrote it: the ids and texts a statement shares its
// translation by are the caller's values in the message, whether the text was run before or not.
TEST_F(Execute, AFailureQuotesTheStatementAsWritten) {
    struct Case {
        std::string statement;
        std::vector<Variant> values;
        std::string quoted; // what the description must hold
    };
    const Case cases[] = {
        {"SELECT id FROM t WHERE (name = 'abc') AND", {}, "(name = 'abc') AND"},
        {"SELECT name FROM t WHERE (id = 5) AND", {}, "(id = 5) AND"},
        {"SELECT name FROM t WHERE (id = ?) AND", {Variant(5)}, "(id = 5) AND"},
        {"SELECT id FROM t WHERE (name = ?) AND", {Variant("abc")}, "(name = 'abc') AND"},
    };
    for (const Case& c : cases) {
        for (int run = 0; run < 2; ++run) {
            const platform::CallError e = test_support::raisedError([&] {
                static_cast<void>(c.values.empty()
                                      ? m_db->openRecordset(c.statement, RecordsetType::Snapshot)
                                      : m_db->openRecordset(c.statement, c.values, RecordsetType::Snapshot));
            });
            EXPECT_NE(e.description().find(c.quoted), std::string::npos)
                << c.statement << " run " << run << ": " << e.description();
        }
    }
}
