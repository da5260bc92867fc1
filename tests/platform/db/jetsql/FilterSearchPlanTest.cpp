// The designation search as the material list runs it on the filter database, with the statistics
// the builders write: every filter with every kind of pattern finds exactly the rows of a plain read
// of the table, and the engine reads them from the index that the filters and the pattern's prefix
// narrow most, not from one that costs a table row per entry.

#include "SqliteTestSupport.h"
#include "sql/JetSql.h"
#include "test_support/Files.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ten occurrences per steel, as the materials database has them: the steel group is the steel's,
// the country and the kind each occurrence's own. About as many countries as groups, a country a
// little rarer than a group, as in the large database.
constexpr const char* kRows = R"(
WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 9999),
o AS (SELECT i, i / 10 AS steel, i % 10 AS k,
             CASE i % 4
                 WHEN 0 THEN 'X' || (2 + (i / 10) % 10) || 'Cr' || (10 + (i / 10) % 5) || '-' || (i % 10)
                 WHEN 1 THEN '1.4' || substr('00' || ((i / 10) % 1000), -3)
                 WHEN 2 THEN 'S' || (235 + ((i / 10) % 5) * 40) || 'JR'
                 ELSE 'x5crni' || (18 + (i / 10) % 3) || '-' || (i % 7)
             END AS name
      FROM n)
INSERT INTO tabFilterStahlbez
SELECT i + 1, steel, steel * 5 + k / 2, name, name, CASE i % 3 WHEN 0 THEN 'W' WHEN 1 THEN 'K' ELSE 'F' END,
       (i * 7919) % 10000, CASE (i * 7 + steel * 3) % 12 WHEN 0 THEN 34 WHEN 1 THEN 32 WHEN 2 THEN 18
                                ELSE (i * 7 + steel * 3) % 12 END,
       1 + steel % 10, 10000 + steel % 30, -(i % 7 = 0), -(i % 11 = 0), -(i % 5 = 0)
FROM o;
ANALYZE;
)";

constexpr const char* kColumns = "SELECT Id_Stahl, Id_Stahlbez, Id_StahlbezVorkommen, Bezeichnung, "
                                 "SuchBezeichnung, Kennung, IndexSort, Id_Land";

struct Filter {
    const char* name;
    const char* condition; // as the list writes it, each term followed by AND
};

const Filter kFilters[] = {
    {"none", ""},
    {"group", "(IntGruppe=3) AND "},
    {"detailed group", "(Id_Stahlgruppe=10004) AND "},
    {"country", " (Id_Land = 5)  AND "},
    {"country with 34", "( (Id_Land = 32)  OR (Id_Land = 34)) AND "},
    {"group and country", "(IntGruppe=3) AND  (Id_Land = 5)  AND "},
    {"group and country with 34", "(IntGruppe=3) AND ( (Id_Land = 32)  OR (Id_Land = 34))  AND "},
    {"detailed group and country", "(Id_Stahlgruppe=10004) AND  (Id_Land = 5)  AND "},
};

const char* const kPatterns[] = {"",      "*cr12-*", "*CR1?-*",  "X5Cr*", "x5crni1*",
                                 "1.40*", "S2*",     "*[0-9]-*", "*40*",  "*"};

std::string statement(const Filter& filter, const std::string& pattern) {
    const std::string match = pattern.empty() ? "" : " AND (SuchBezeichnung Like '" + pattern + "') ";
    return std::string(kColumns) + " FROM Stahlbez_Gruppe_Land WHERE " + filter.condition +
           " (SupK=false AND SupW=false) " + match + " ORDER BY IndexSort;";
}

class FilterSearchPlan : public testing::Test {
protected:
    static void SetUpTestSuite() {
        db = std::make_unique<sqlitetest::Connection>(sqlitetest::openWithJetExtensions());
        setUpError =
            sqlitetest::execNative(*db, test_support::readBytes(GK_SCHEMA_SOURCE_DIR "/filter.sql") + kRows);
    }
    static void TearDownTestSuite() { db.reset(); }

    /// The translated statement's one read of the table.
    static std::string read(const std::string& sql) {
        for (const std::string& line : sqlitetest::queryPlan(*db, sql)) {
            if (line.rfind("SEARCH ", 0) == 0 || line.rfind("SCAN ", 0) == 0) {
                return line;
            }
        }
        return {};
    }

    static std::unique_ptr<sqlitetest::Connection> db;
    static std::string setUpError;
};

std::unique_ptr<sqlitetest::Connection> FilterSearchPlan::db;
std::string FilterSearchPlan::setUpError;

TEST_F(FilterSearchPlan, EveryFilterAndPatternFindsTheRowsOfAPlainRead) {
    ASSERT_EQ(setUpError, "");
    std::size_t found = 0;
    for (const Filter& filter : kFilters) {
        for (const std::string pattern : kPatterns) {
            const std::string sql = platform::db::translateStatement(statement(filter, pattern));
            // The table row by row, the pattern decided by the matcher alone.
            const std::string plain =
                std::string(kColumns) + " FROM tabFilterStahlbez NOT INDEXED WHERE " +
                platform::db::translateCriteria(std::string(filter.condition) +
                                                "(SupK=false AND SupW=false)") +
                (pattern.empty() ? "" : " AND jet_like(SuchBezeichnung, '" + pattern + "')") +
                " ORDER BY IndexSort";
            const sqlitetest::RunResult rows = sqlitetest::run(*db, sql);
            ASSERT_EQ(rows.errorText, "") << sql;
            EXPECT_EQ(rows.rows, sqlitetest::run(*db, plain).rows) << filter.name << " " << pattern << "\n"
                                                                   << sql;
            found += rows.rows.size();
        }
    }
    EXPECT_GT(found, 0u);
}

TEST_F(FilterSearchPlan, TheFiltersAndThePrefixNarrowTheIndexRead) {
    ASSERT_EQ(setUpError, "");
    struct Case {
        const char* filter;
        const char* pattern;
        std::vector<std::string> read; // parts of the plan's read of the table
    };
    const std::string prefixRange = "SuchBezeichnung>? AND SuchBezeichnung<?)";
    const std::string countryIndex = "USING COVERING INDEX idxFilterStahlbez_Land (Id_Land=?";
    const std::string countryAndGroup = countryIndex + " AND IntGruppe=?";
    const Case cases[] = {
        // Without a prefix the entries of the country and the group alone are read, not a
        // country's entries each with its table row, nor the whole list in its order.
        {"group and country", "*cr12-*", {countryAndGroup}},
        {"group and country", "*[0-9]-*", {countryAndGroup}},
        {"group and country", "", {countryAndGroup}},
        {"group and country with 34", "*cr12-*", {countryAndGroup}},
        {"country", "*cr12-*", {countryIndex + ")"}},
        {"country", "", {countryIndex + ")"}},
        // A prefix is a range of an index that holds every column of the list, within the
        // filters where the index has them first.
        {"group and country", "X5Cr*", {countryAndGroup + " AND " + prefixRange}},
        {"group and country with 34", "S2*", {countryAndGroup + " AND " + prefixRange}},
        {"group", "X5Cr*", {"USING COVERING INDEX", prefixRange}},
        {"country", "X5Cr*", {"USING COVERING INDEX", prefixRange}},
        {"detailed group and country", "x5crni1*", {"USING COVERING INDEX", prefixRange}},
        {"none", "X5Cr*", {"USING COVERING INDEX idxFilterStahlbez_SuchBezeichnung (" + prefixRange}},
    };
    for (const Case& c : cases) {
        const Filter* filter = nullptr;
        for (const Filter& f : kFilters) {
            filter = std::string(f.name) == c.filter ? &f : filter;
        }
        ASSERT_NE(filter, nullptr) << c.filter;
        const std::string sql = platform::db::translateStatement(statement(*filter, c.pattern));
        const std::string line = read(sql);
        for (const std::string& part : c.read) {
            EXPECT_NE(line.find(part), std::string::npos)
                << c.filter << " " << c.pattern << ": " << line << "\nwants: " << part << "\n"
                << sql;
        }
    }
}

} // namespace
