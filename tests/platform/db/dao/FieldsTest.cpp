/*
 * Checks how record sets expose their fields: lookup by position and by name without regard to
 * case, table-qualified names among duplicates, aliases, and values typed by stored type or by
 * declared yes/no and date types. The later tests compare FieldView, an in-place read, with the
 * Variant read of the same field. Each test builds its own database through the fixture's build,
 * then opens it with open, where the flag is the read-only switch. Most tests loop over record set
 * kinds, because Table sets take a bare table name while the others take a SELECT.
 */
#include "DaoTestSupport.h"

#include <optional>

using daotest::errorNumber;
using namespace platform::db;
using platform::Variant;

namespace {

// Adds nothing to the shared fixture: every test supplies its own schema and rows to build before
// calling open.
class Fields : public daotest::DatabaseFixture {};

} // namespace

TEST_F(Fields, ByPositionAndByNameWithoutRegardToCase) {
    build("CREATE TABLE t(ID_Land INTEGER, Land_D TEXT); INSERT INTO t VALUES(7, 'Österreich');");
    const auto db = open(true);
    for (const RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot,
                                     RecordsetType::ForwardOnly}) {
        const auto rs = db->openRecordset(type == RecordsetType::Table ? "t" : "SELECT * FROM t", type);
        ASSERT_EQ(rs->fieldCount(), 2);
        EXPECT_EQ(rs->fieldName(0), "ID_Land");
        EXPECT_EQ(rs->fieldName(1), "Land_D");
        EXPECT_EQ(rs->field(0), Variant(7));
        EXPECT_EQ(rs->field("id_land"), Variant(7));
        EXPECT_EQ(rs->field("LAND_D"), Variant("Österreich"));
        // Valid positions run from 0 to fieldCount minus one, so 2 (one past the last) and -1 both
        // fail. "Land" is only a prefix of "Land_D" and is no match.
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->field(2)); }), jet::ItemNotFound);
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->field(-1)); }), jet::ItemNotFound);
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->field("Land")); }), jet::ItemNotFound);
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldName(2)); }), jet::ItemNotFound);
    }
}

TEST_F(Fields, AliasNamesTheFieldAndTheFirstOfDuplicateNamesWins) {
    build("CREATE TABLE a(id_form TEXT, x INTEGER); CREATE TABLE b(id_form TEXT, y INTEGER);"
          "INSERT INTO a VALUES('A', 1); INSERT INTO b VALUES('B', 2);");
    const auto db = open(true);
    // The join condition a.x + 1 = b.y pairs ('A', 1) with ('B', 2), since 1 + 1 = 2. That gives
    // one row with columns id_form, x, id_form, y.
    const auto rs =
        db->openRecordset("SELECT * FROM a INNER JOIN b ON a.x + 1 = b.y", RecordsetType::Snapshot);
    ASSERT_EQ(rs->fieldCount(), 4);
    EXPECT_EQ(rs->fieldName(2), "id_form");
    // A bare duplicated name resolves to its first occurrence, position 0 with 'A', even though
    // position 2 is also named id_form and holds 'B'.
    EXPECT_EQ(rs->field("ID_FORM"), Variant("A"));
    EXPECT_EQ(rs->field(2), Variant("B"));
    EXPECT_EQ(rs->field("B.ID_FORM"), Variant("B")); // a table's field among fields of the same name
    EXPECT_EQ(rs->field("a.id_form"), Variant("A"));
    // The qualifier is matched case-insensitively like the name. A table that is not in the query
    // gives ItemNotFound rather than a fallback to the bare name.
    EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->field("c.id_form")); }), jet::ItemNotFound);
    const auto aliased = db->openRecordset("SELECT x AS Bezeichnung, y FROM a, b", RecordsetType::Snapshot);
    EXPECT_EQ(aliased->fieldName(0), "Bezeichnung");
    EXPECT_EQ(aliased->field("bezeichnung"), Variant(1));
}

// Names alike in length and in their first character but for the case bit, which a quick test of the
// first character sets alike: only the whole name decides, and hasField and fieldPosition answer as
// field finds.
TEST_F(Fields, ANameIsFoundByAllItsCharactersAndHasFieldAgreesWithField) {
    // '@' (0x40) and '`' (0x60), '_' (0x5F) and 0x7F, and '1' (0x31) and 0x11 each differ only in
    // the 0x20 bit. Each table name is paired below with such a twin that must not match.
    build("CREATE TABLE t(\"@b\" INTEGER, \"_x\" INTEGER, \"1a\" INTEGER, Name1 TEXT, name2 TEXT, x INTEGER);"
          "INSERT INTO t VALUES(1, 2, 3, 'eins', 'zwei', 7);");
    const auto db = open(true);
    for (const RecordsetType type : {RecordsetType::Table, RecordsetType::Snapshot}) {
        const auto rs = db->openRecordset(type == RecordsetType::Table ? "t" : "SELECT * FROM t", type);
        const struct {
            const char* name;
            std::optional<Variant> value; // nothing: no such field
        } cases[] = {
            {"@b", Variant(1)},
            {"`b", std::nullopt},
            {"@B", Variant(1)},
            {"_x", Variant(2)},
            {"\x7Fx", std::nullopt},
            {"_X", Variant(2)},
            {"1a", Variant(3)},
            {"1A", Variant(3)},
            {"\x11"
             "a",
             std::nullopt},
            {"NAME1", Variant("eins")},
            {"nAME2", Variant("zwei")},
            {"Name3", std::nullopt},
            {"mame1", std::nullopt},
            {"X", Variant(7)},
            {"y", std::nullopt},
            {"", std::nullopt},
        };
        for (const auto& c : cases) {
            // hasField answers with a bool instead of throwing. It must be true exactly when field
            // and fieldPosition succeed and false exactly when they throw ItemNotFound.
            EXPECT_EQ(rs->hasField(c.name), c.value.has_value()) << c.name;
            if (c.value) {
                EXPECT_EQ(rs->field(c.name), *c.value) << c.name;
                EXPECT_EQ(rs->field(rs->fieldPosition(c.name)), *c.value) << c.name;
            } else {
                EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->field(c.name)); }), jet::ItemNotFound)
                    << c.name;
                EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldPosition(c.name)); }),
                          jet::ItemNotFound)
                    << c.name;
            }
        }
        rs->close();
        // After close, hasField throws ObjectInvalid rather than answering false, so a closed set
        // cannot be mistaken for a missing field.
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->hasField("x")); }), jet::ObjectInvalid);
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldPosition("x")); }), jet::ObjectInvalid);
    }
}

TEST_F(Fields, ColumnsOfRightNestedJoinsKeepTheirNames) {
    build("CREATE TABLE a(id INTEGER, Id_Land INTEGER); CREATE TABLE b(id INTEGER, Id_Land INTEGER);"
          "CREATE TABLE c(id INTEGER, Id_Land INTEGER, z TEXT);"
          "INSERT INTO a VALUES(1, 5); INSERT INTO b VALUES(1, 6); INSERT INTO c VALUES(1, 7, 'c');");
    const auto db = open(true);
    // The column read through the inner nested join keeps its bare name Id_Land, not c.Id_Land.
    // The bracketed alias keeps its colon unchanged.
    const auto rs = db->openRecordset("SELECT c.Id_Land, z AS [y:1] FROM a INNER JOIN (b INNER JOIN c ON "
                                      "c.id = b.id) ON a.id = b.id",
                                      RecordsetType::Snapshot);
    EXPECT_EQ(rs->fieldName(0), "Id_Land");
    EXPECT_EQ(rs->field("id_land"), Variant(7));
    EXPECT_EQ(rs->fieldName(1), "y:1"); // an alias is the caller's own name
    // A name several tables share, found by its table as field finds it.
    const auto all =
        db->openRecordset("SELECT a.Id_Land, b.Id_Land, c.Id_Land FROM a INNER JOIN (b INNER JOIN c "
                          "ON c.id = b.id) ON a.id = b.id",
                          RecordsetType::Snapshot);
    for (const char* name : {"Id_Land", "a.Id_Land", "B.id_land", "c.Id_Land"}) {
        // fieldPosition and field must resolve the same entry for each spelling. The bare name
        // takes the first of the three columns, the value from a.
        EXPECT_EQ(all->field(all->fieldPosition(name)), all->field(name)) << name;
    }
    EXPECT_EQ(all->field(all->fieldPosition("b.Id_Land")), Variant(6));
}

TEST_F(Fields, ValuesFollowTheStoredTypeAndTheDeclaredYesNoAndDateTypes) {
    // Row 1 covers the usual forms: -1 and 1 read as true and 0 as false in the yes/no columns.
    // Row 2 covers edge cases: 1e300, an empty text, a NULL bit, a DATE holding text that is not a
    // date, and a DATETIME using the 'T' separator.
    build(
        "CREATE TABLE t(k INTEGER, i INTEGER, r REAL, s TEXT, n TEXT, b BOOLEAN, yn YESNO, bit BIT, d DATE, "
        "dt DATETIME);"
        "INSERT INTO t VALUES(1, 42, 2.5, 'text', NULL, -1, 0, 1, '2007-03-04', '2007-03-04 05:06:07');"
        "INSERT INTO t VALUES(2, -5, 1e300, '', NULL, 0, -1, NULL, 'not a date', '2007-12-31T23:59:58');");
    const auto db = open(true);
    struct Case {
        std::int64_t key;
        const char* column;
        Variant expected;
    };
    const Case cases[] = {
        {1, "i", Variant(42)},
        {1, "r", Variant(2.5)},
        {1, "s", Variant("text")},
        {1, "n", Variant::null()},
        {1, "b", Variant(true)},
        {1, "yn", Variant(false)},
        {1, "bit", Variant(true)},
        {1, "d", Variant(platform::Date{2007, 3, 4, 0, 0, 0})},
        {1, "dt", Variant(platform::Date{2007, 3, 4, 5, 6, 7})},
        {2, "i", Variant(-5)},
        {2, "r", Variant(1e300)},
        {2, "s", Variant("")},
        {2, "b", Variant(false)},
        {2, "yn", Variant(true)},
        {2, "bit", Variant::null()},
        {2, "d", Variant("not a date")},
        {2, "dt", Variant(platform::Date{2007, 12, 31, 23, 59, 58})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " of row " + std::to_string(c.key));
        // A fresh Snapshot is opened per case, filtered on k, so each case reads its row's first
        // and only record.
        const auto rs =
            db->openRecordset("SELECT * FROM t WHERE k = " + std::to_string(c.key), RecordsetType::Snapshot);
        EXPECT_EQ(rs->field(c.column), c.expected);
    }
    // An expression has no declared type: its value is as SQLite computed it.
    const auto expr = db->openRecordset("SELECT count(*) AS c, 1.5 * 2 AS d FROM t", RecordsetType::Snapshot);
    EXPECT_EQ(expr->field("c"), Variant(2));
    // count(*) comes back as the integer 2, while 1.5 * 2 stays a double 3.0 even though its value
    // is whole.
    EXPECT_EQ(expr->field("d"), Variant(3.0));
}

namespace {

// The four record set kinds every view test runs over.
const RecordsetType kAllTypes[] = {RecordsetType::Table, RecordsetType::Dynaset, RecordsetType::Snapshot,
                                   RecordsetType::ForwardOnly};

std::string sourceFor(RecordsetType type) {
    // Table sets need the bare table name. The others order by k so rows arrive in key order,
    // which AViewStaysValidUntilTheNextMove relies on when it compares each row with its counter.
    return type == RecordsetType::Table ? "t" : "SELECT * FROM t ORDER BY k";
}

} // namespace

// Reading in place gives every field exactly as the Variant read does, on every kind of record set
// and on read-only (a table walked by one open statement) as on writable databases.
TEST_F(Fields, ViewsReadTheSameAsVariants) {
    // Row 3 adds the largest 64-bit integer, a negative real and a boolean stored as 2, on top of
    // the rows used in the Variant typing test.
    build("CREATE TABLE t(k INTEGER PRIMARY KEY, i INTEGER, r REAL, s TEXT, n TEXT, b BOOLEAN, yn YESNO, "
          "bit BIT, d DATE, dt DATETIME);"
          "INSERT INTO t VALUES(1, 42, 2.5, 'Übernehmen', NULL, -1, 0, 1, '2007-03-04', "
          "'2007-03-04 05:06:07');"
          "INSERT INTO t VALUES(2, -5, 1e300, '', NULL, 0, -1, NULL, 'not a date', '2007-12-31T23:59:58');"
          "INSERT INTO t VALUES(3, 9223372036854775807, -0.5, 'x', 'y', 2, 0, 0, NULL, NULL);");
    for (const bool readOnly : {true, false}) {
        const auto db = open(readOnly);
        for (const RecordsetType type : kAllTypes) {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + (readOnly ? " read-only" : ""));
            const auto rs = db->openRecordset(sourceFor(type), type);
            int rows = 0;
            for (; !rs->eof(); rs->moveNext(), ++rows) {
                for (std::int32_t f = 0; f < rs->fieldCount(); ++f) {
                    const Variant value = rs->field(f);
                    const FieldView view = rs->fieldView(f);
                    // Type, converted value, equality with a view built from the Variant, and the
                    // view looked up by name must all agree with the Variant read.
                    EXPECT_EQ(view.type(), value.type()) << rs->fieldName(f);
                    EXPECT_EQ(view.toVariant(), value) << rs->fieldName(f);
                    EXPECT_EQ(view, FieldView(value)) << rs->fieldName(f);
                    EXPECT_EQ(rs->fieldView(rs->fieldName(f)), view);
                }
            }
            // Every kind must walk all three rows, so no row is skipped or repeated.
            EXPECT_EQ(rows, 3);
        }
    }
}

TEST_F(Fields, ViewsHoldTheirTypesAndValues) {
    build("CREATE TABLE t(k INTEGER PRIMARY KEY, s TEXT, n TEXT, b BOOLEAN, d DATE, r REAL);"
          "INSERT INTO t VALUES(1, 'X5CrNi18-10', NULL, -1, '2007-03-04 05:06:07', 1.5);");
    const auto db = open(true);
    for (const RecordsetType type : kAllTypes) {
        const auto rs = db->openRecordset(sourceFor(type), type);
        EXPECT_EQ(rs->fieldView("k").asInteger(), 1);
        EXPECT_EQ(rs->fieldView("s").asText(), "X5CrNi18-10");
        EXPECT_TRUE(rs->fieldView("n").isNull());
        EXPECT_TRUE(rs->fieldView("b").asBoolean());
        EXPECT_EQ(rs->fieldView("d").asDate(), (platform::Date{2007, 3, 4, 5, 6, 7}));
        EXPECT_EQ(rs->fieldView("r").asDouble(), 1.5);
        EXPECT_THROW(static_cast<void>(rs->fieldView("s").asInteger()), std::bad_variant_access);
    }
}

// A view read before a move still shows its row's value up to that move, and the next row's view
// shows the next row.
TEST_F(Fields, AViewStaysValidUntilTheNextMove) {
    std::string sql = "CREATE TABLE t(k INTEGER PRIMARY KEY, s TEXT);";
    // Row k holds k letters, so texts grow from 1 to 300 characters and later rows hold longer
    // values than the first ones.
    for (int k = 1; k <= 300; ++k) {
        sql += "INSERT INTO t VALUES(" + std::to_string(k) + ", '" +
               std::string(static_cast<std::size_t>(k), 'a') + "');";
    }
    build(sql);
    for (const bool readOnly : {true, false}) {
        const auto db = open(readOnly);
        for (const RecordsetType type : kAllTypes) {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)));
            const auto rs = db->openRecordset(sourceFor(type), type);
            for (std::size_t k = 1; !rs->eof(); rs->moveNext(), ++k) {
                // The text view is taken first, then the key view and further reads of the same
                // row. The later checks show that reads in between do not disturb an earlier view.
                const FieldView text = rs->fieldView(1);
                const FieldView key = rs->fieldView(0);
                static_cast<void>(rs->field(1)); // other reads of the same row leave the view alone
                static_cast<void>(rs->fieldView(0));
                // ASSERT stops at the first stale view, so one fault does not report hundreds of
                // failures.
                ASSERT_EQ(text.asText(), std::string(k, 'a'));
                ASSERT_EQ(key.asInteger(), static_cast<std::int64_t>(k));
            }
        }
    }
}

TEST_F(Fields, ViewsFailAsVariantReadsDo) {
    build("CREATE TABLE t(k INTEGER PRIMARY KEY, s TEXT); INSERT INTO t VALUES(1, 'a');");
    for (const bool readOnly : {true, false}) {
        const auto db = open(readOnly);
        for (const RecordsetType type : kAllTypes) {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)));
            const auto rs = db->openRecordset(sourceFor(type), type);
            EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView(2)); }), jet::ItemNotFound);
            EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView(-1)); }), jet::ItemNotFound);
            EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView("nope")); }), jet::ItemNotFound);
            // The only row is left, so eof holds and there is no current record for either kind of
            // read.
            rs->moveNext(); // past the end
            ASSERT_TRUE(rs->eof());
            const int variantError = errorNumber([&] { static_cast<void>(rs->field(0)); });
            EXPECT_EQ(variantError, jet::NoCurrentRecord);
            // The view read must fail with the very number the Variant read gave, NoCurrentRecord
            // here.
            EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView(0)); }), variantError);
            // A further move past the end also fails with NoCurrentRecord rather than being
            // ignored.
            EXPECT_EQ(errorNumber([&] { rs->moveNext(); }), jet::NoCurrentRecord);
            rs->close();
            // Once closed, the view read reports ObjectInvalid, as hasField and fieldPosition do
            // in the name test.
            EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView(0)); }), jet::ObjectInvalid);
        }
    }
}

// The edit buffer reads in place too, and a deleted record fails as its Variant read does.
TEST_F(Fields, ViewsOfTheEditBufferAndOfADeletedRecord) {
    build("CREATE TABLE t(k INTEGER PRIMARY KEY, s TEXT); INSERT INTO t VALUES(1, 'a'); "
          "INSERT INTO t VALUES(2, 'b');");
    const auto db = open(false);
    // Only Table and Dynaset sets are edited here, and the database is opened writable for them.
    for (const RecordsetType type : {RecordsetType::Table, RecordsetType::Dynaset}) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)));
        const auto rs = db->openRecordset(sourceFor(type), type);
        rs->edit();
        rs->setField("s", Variant("edited"));
        // Between edit and cancelUpdate the view reads the edit buffer, so it shows the value just
        // set rather than the stored one.
        EXPECT_EQ(rs->fieldView("s").asText(), "edited");
        rs->cancelUpdate();
        // cancelUpdate discards the buffer, and the view again shows the stored 'a' of row 1.
        EXPECT_EQ(rs->fieldView("s").asText(), "a");
        rs->deleteCurrent();
        const int variantError = errorNumber([&] { static_cast<void>(rs->field("s")); });
        EXPECT_NE(variantError, 0);
        // The failure for the deleted record is not fixed here, only required to be nonzero and
        // identical for both reads.
        EXPECT_EQ(errorNumber([&] { static_cast<void>(rs->fieldView("s")); }), variantError);
        // Puts row 1 back so the next kind in the loop starts from the same two rows.
        db->execute("INSERT INTO t VALUES(1, 'a')");
    }
}
