// How the composition search reads the search table: the choice the builder makes from a sample,
// the sample's counts, and that every way of reading gives the rows of the plain statement in its
// order, on the delivered sample content, whose designations may hold two compositions.

#include "ServiceTestSupport.h"
#include "common/CompositionSearchItems.h"
#include "dataservice/CompSearchSqlBuilder.h"
#include "dataservice/CompositionManager.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace servicetest {
namespace {

using orvik::common::CompositionSearchItems;
using orvik::common::CompositionSearchMethod;
using orvik::dataservice::CompositionManager;
using orvik::dataservice::CompSearchSqlBuilder;
using Counts = std::vector<std::int64_t>;
using Rows = std::vector<std::vector<std::string>>;

// Checks how CompSearchSqlBuilder turns a sample of per-criterion counts into a way of reading the
// search table, and that every such way returns the same rows. The first tests feed hand-made
// counts and read the generated text: whether an element's bound columns sit inside Nz(...),
// whether the statement bounds the id for a pass over the table, and which criterion WHERE tests
// first. The database tests need the delivered sample database. They compare the sample from
// GetSampleSql with hand-written counts. They then run random criteria through the plain
// statement, a pass, parts, each index and CompositionManager, and expect equal row lists every
// time.
constexpr auto Outside = CompositionSearchMethod::Outside;
constexpr auto Inside = CompositionSearchMethod::Inside;

// An element counts as readable by its index when neither of its bound columns appears inside
// Nz(...). SQLite does not look up a column through an index once it is wrapped in a function
// call, so this wrapping is what the plan cases look for.
bool indexable(const std::string& sql, const std::string& element) {
    return sql.find("Nz(" + element + "_min") == std::string::npos &&
           sql.find("Nz(" + element + "_max") == std::string::npos;
}

// The element of the first criterion the statement tests.
std::string firstTested(const std::string& sql) {
    // Finds the first _m (of _min or _max) after WHERE, then takes the text back to the nearest
    // opening parenthesis. Both "WHERE (Nz(Cr_min, ..." and "WHERE (Cr_min >= ..." give Cr,
    // wrapped or not.
    const auto end = sql.find("_m", sql.find(" WHERE "));
    const auto begin = sql.find_last_of('(', end) + 1;
    return sql.substr(begin, end - begin);
}

// Cr outside 10-26, Ni outside 0-30 and no V (each searchable by its index), Mo at most 5 (not:
// the index begins with the lower bound); the sample's counts are: size, then per criterion
// meeting, read.
std::shared_ptr<CompositionSearchItems> fourCriteria() {
    auto items = std::make_shared<CompositionSearchItems>();
    // Arguments of Add: element, minimum, maximum, single value, the two tolerances, method and
    // order.
    items->Add("Cr", "10", "26", "", "", "", Outside, "1");
    items->Add("Ni", "0", "30", "", "", "", Outside, "2");
    items->Add("Mo", "", "5", "", "", "", Outside, "3");
    items->Add("V", "", "", "", "", "", Outside, "4");
    return items;
}

// One sample and what the statement built from it must show. counts follows the sample's layout:
// size, then meeting and read for Cr, Ni, Mo and V in turn, then the rows meeting all four.
struct PlanCase {
    const char* name;
    Counts counts;
    const char* indexed;      ///< the element whose index may be read; "*": any, SQLite chooses
    bool pass;                ///< the statement offers one pass over the table
    const char* firstElement; ///< the criterion tested first, when the builder orders them
};

TEST(CompSearchSqlBuilderPlanTest, TheSampleChoosesTheWayOfReading) {
    // In every case that checks the order, the criterion tested first is the one meeting the
    // fewest sampled rows, the earlier one on a tie. The first case tests Ni (120 of 256) first.
    // The fifth tests Cr first, which ties Mo at 0 but comes before it. The index chosen does not
    // follow reads alone: the sixth and seventh cases swap the counts of Cr and Ni (1 meeting and
    // 30 read, against 3 and 20), and the chosen index swaps with them.
    const std::vector<PlanCase> cases = {
        {"every index fetches more than a pass reads",
         {256, 150, 160, 120, 210, 250, 256, 200, 200, 0},
         "",
         true,
         "Ni"},
        {"one index costs far less than any other",
         {256, 2, 40, 100, 150, 1, 0, 90, 90, 0},
         "Cr",
         false,
         "Mo"},
        {"the other index is the cheap one", {256, 100, 150, 1, 3, 90, 256, 200, 200, 0}, "Ni", false, "Ni"},
        {"the absence of an element is the cheapest, the pass in reserve",
         {256, 100, 150, 50, 60, 90, 256, 0, 0, 0},
         "V",
         true,
         "V"},
        {"a few fetches apart: still the cheaper index, not SQLite's blind choice",
         {256, 0, 10, 3, 20, 0, 0, 9, 9, 0},
         "Cr",
         false,
         "Cr"},
        {"two indexes of about the same cost: the cheaper one",
         {256, 1, 30, 3, 20, 0, 0, 9, 9, 0},
         "Cr",
         false,
         "Mo"},
        {"the cheaper of two close indexes is the later criterion",
         {256, 3, 20, 1, 30, 0, 0, 9, 9, 0},
         "Ni",
         false,
         "Mo"},
        {"a cheap range that finds many, whose order scatters the lookups of their hits",
         {256, 30, 32, 100, 150, 0, 0, 200, 200, 15},
         "",
         true,
         "Mo"},
        {"the absence of an element that finds as many, in the order of the table's key",
         {256, 100, 150, 90, 120, 0, 0, 10, 10, 8},
         "V",
         true,
         "Mo"},
        {"an empty sample", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, "*", false, ""},
        {"counts that do not fit the criteria", {256, 2, 40, 100, 150, 0, 0}, "*", false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CompSearchSqlBuilder builder;
        builder.SetCompositionSearchItems(fourCriteria());
        // The sample covers ids 7 to 1000007. A statement offering a pass bounds the table's id
        // from the sample's first id.
        builder.SetSample(7, 7 + 1000000, c.counts);
        const auto sql = builder.GetSearchSql(0);
        // The text (tabAnalyseSuchen.Id_Analyse >= 7) appears only when a pass is part of the
        // statement.
        EXPECT_EQ(sql.find("(tabAnalyseSuchen.Id_Analyse >= 7)") != std::string::npos, c.pass);
        const std::string any = "*";
        // Only the case's indexed element may be free of Nz. "*" (an empty or ill-fitting sample)
        // expects no wrapping anywhere, the statement as built without a sample. An empty string
        // expects every element wrapped.
        for (const std::string element : {"Cr", "Ni", "Mo", "V"}) {
            EXPECT_EQ(indexable(sql, element), c.indexed == any || c.indexed == element) << element;
        }
        // An empty firstElement skips the order check, for samples that give the builder nothing
        // to order by.
        if (*c.firstElement != '\0') {
            EXPECT_EQ(firstTested(sql), c.firstElement) << sql;
        }
    }
}

// Setting criteria again drops the sample taken for the old ones. With these counts, like those of
// the first plan case, every element would be wrapped, yet after the reset none is.
TEST(CompSearchSqlBuilderPlanTest, NewCriteriaForgetTheSample) {
    CompSearchSqlBuilder builder;
    builder.SetCompositionSearchItems(fourCriteria());
    builder.SetSample(7, 7 + 1000000, {256, 150, 160, 120, 210, 250, 256, 200, 256, 0});
    builder.SetCompositionSearchItems(fourCriteria());
    const auto sql = builder.GetSearchSql(0);
    EXPECT_TRUE(indexable(sql, "Cr") && indexable(sql, "Ni") && indexable(sql, "Mo") && indexable(sql, "V"))
        << sql;
}

// Works on the delivered sample database and skips each test whose SetUp finds the file missing.
class SampleDatabaseSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP inside SetUp ends SetUp and skips the test body, so a skipped test never
        // touches the unopened m_db.
        if (!std::filesystem::exists(GK_SAMPLE_GRAUKANT_MDB)) {
            GTEST_SKIP() << "the sample database is not built";
        }
        m_db = m_opener.open(GK_SAMPLE_GRAUKANT_MDB);
    }

    // Reads a recordset from its current row to its end as text, with nulls as <null>, so that row
    // lists compare with ==. A null recordset gives no rows.
    [[nodiscard]] static Rows rowsIn(const RecordsetPtr& rs) {
        Rows rows;
        for (; rs && !rs->eof(); rs->moveNext()) {
            auto& row = rows.emplace_back();
            for (std::int32_t i = 0; i < rs->fieldCount(); ++i) {
                const auto value = rs->field(i);
                row.push_back(value.isNull() ? "<null>" : platform::CStr(value));
            }
        }
        return rows;
    }

    [[nodiscard]] Rows rowsOf(const std::string& sql) const {
        return rowsIn(m_db->openRecordset(sql, platform::db::RecordsetType::Snapshot));
    }

    // A Count(*) query returns one row even when nothing matches, so front().front() always has a
    // value to read.
    [[nodiscard]] std::int64_t countOf(const std::string& where) const {
        return std::stoll(
            rowsOf("SELECT Count(*) FROM tabAnalyseSuchen WHERE " + where + ";").front().front());
    }

    Opener m_opener;
    DatabasePtr m_db;
};

// A criterion of the sample test, together with the conditions it is checked against. These are
// written by hand, not taken from the builder.
struct SampledCriterion {
    const char* element;
    const char* min;
    const char* max;
    const char* single;
    CompositionSearchMethod method;
    const char* meeting; ///< hand-written: the compositions meeting the criterion
    const char* read;    ///< those the element's index reads for it; empty: the whole table
};

// A sample over fewer ids than it may hold takes each of them: its counts are exact.
TEST_F(SampleDatabaseSearchTest, TheSampleCountsWhatEachCriterionMeetsAndReads) {
    // Outside means the steel's range lies within the searched one (Cr 17-20 gives Cr_min >= 17
    // AND Cr_max <= 20). Inside means the steel's range holds the searched one. A single value
    // must lie within the steel's range, and an empty row asks for the element's absence. The read
    // condition bounds only the index's leading column, so a maximum alone (C) reads the whole
    // range.
    const std::vector<SampledCriterion> criteria = {
        {"Cr", "17", "20", "", Outside, "Cr_min >= 17 AND Cr_max <= 20", "Cr_min >= 17"},
        {"Ni", "8", "9", "", Inside, "Ni_min <= 8 AND Ni_max >= 9", "Ni_min <= 8"},
        {"C", "", "0.2", "", Outside, "C_max <= 0.2", ""},
        {"Mn", "0.5", "", "", Inside, "Mn_min >= 0.5", "Mn_min >= 0.5"},
        {"Mo", "", "", "0.5", Outside, "Mo_min <= 0.5 AND Mo_max >= 0.5", "Mo_min <= 0.5"},
        {"V", "", "", "", Outside, "V_min IS NULL AND V_max IS NULL", "V_min IS NULL AND V_max IS NULL"},
    };
    auto items = std::make_shared<CompositionSearchItems>();
    for (const auto& c : criteria) {
        items->Add(c.element, c.min, c.max, c.single, "", "", c.method, "");
    }
    CompSearchSqlBuilder builder;
    builder.SetCompositionSearchItems(items);
    // The first column of GetIdRangeSql's row is the lowest id. The sample spans that id and the
    // 99 after it, which must hold more than 90 rows.
    const auto first = std::stoll(rowsOf(CompSearchSqlBuilder::GetIdRangeSql()).front()[0]);
    const auto last = first + 99;
    const auto sample = rowsOf(builder.GetSampleSql(first, last)).front();
    // The sample is one row: the size, a meeting and read pair per criterion, and the rows meeting
    // every criterion. That makes 14 columns for six criteria.
    ASSERT_EQ(sample.size(), 2 + 2 * criteria.size());
    const auto within = "Id_Analyse BETWEEN " + std::to_string(first) + " AND " + std::to_string(last);
    const auto all = countOf(within);
    ASSERT_GT(all, 90);
    EXPECT_EQ(std::stoll(sample[0]), all);
    // every gathers all six conditions, whose joint count the sample's last column must give.
    std::string every = within;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        SCOPED_TRACE(criteria[i].element);
        every += std::string(" AND ") + criteria[i].meeting;
        // Column 2i+1 is criterion i's meeting count and 2i+2 its read count. An empty read
        // condition stands for the whole range, so that count equals all.
        EXPECT_EQ(std::stoll(sample[2 * i + 1]), countOf(within + " AND " + criteria[i].meeting));
        EXPECT_EQ(std::stoll(sample[2 * i + 2]),
                  *criteria[i].read == '\0' ? all : countOf(within + " AND " + criteria[i].read));
    }
    EXPECT_EQ(std::stoll(sample.back()), countOf(every));

    // A second criteria set on the same builder. The last column of its sample must count C and V
    // together, checked against a count above zero so that an empty answer cannot pass.
    auto two = std::make_shared<CompositionSearchItems>();
    two->Add("C", "", "0.2", "", "", "", Outside, "");
    two->Add("V", "", "", "", "", "", Outside, "");
    builder.SetCompositionSearchItems(two);
    const auto both = countOf(within + " AND C_max <= 0.2 AND V_min IS NULL AND V_max IS NULL");
    EXPECT_GT(both, 0);
    EXPECT_EQ(std::stoll(rowsOf(builder.GetSampleSql(first, last)).front().back()), both);
}

// Random criteria over the elements and values of the sample content, each searched the plain way
// (the statement as it was, SQLite choosing), in one pass over the table, through
// each criterion's index, and as the service chooses: the same rows in the same order every time.
TEST_F(SampleDatabaseSearchTest, EveryWayOfReadingFindsTheRowsOfThePlainStatementInItsOrder) {
    std::vector<std::string> elements = {"C", "Si", "Mn", "P", "S", "Cr", "Ni", "Mo", "V", "Ti", "Nb", "N"};
    const std::vector<std::string> values = {"0",   "0.02", "0.05", "0.1", "0.17", "0.2", "0.3", "0.5",
                                             "0.8", "1",    "1.5",  "2",   "5",    "10",  "17",  "18.5"};
    // The two empty entries leave half the tolerances unset.
    const std::vector<std::string> tolerances = {"", "", "10", "50"};
    // Two countries from the sample, used alternately on every third round.
    const auto countries =
        rowsOf("SELECT TOP 2 Id_Land FROM tabStahlbezVorkommen ORDER BY Id_StahlbezVorkommen;");
    // A fixed seed gives the same 300 rounds on every run.
    std::mt19937 random(5);
    const auto pick = [&](const auto& list) {
        return list[random() % list.size()];
    };
    const auto range = rowsOf(CompSearchSqlBuilder::GetIdRangeSql()).front();
    const auto first = std::stoll(range[0]);
    const auto last = std::stoll(range[1]);
    std::size_t found = 0;
    std::size_t ties = 0;
    for (int round = 0; round < 300; ++round) {
        auto items = std::make_shared<CompositionSearchItems>();
        const auto criteria = 1 + random() % 3;
        // Shuffled each round so that the first one to three elements give distinct criteria.
        std::shuffle(elements.begin(), elements.end(), random);
        for (std::size_t i = 0; i < criteria; ++i) {
            const auto shape = random() % 5; // none, minimum, maximum, both, single value
            std::string low = pick(values);
            std::string high = pick(values);
            // Swapped so that a range never has its minimum above its maximum. Every listed value
            // is written with a point, which stod reads.
            if (std::stod(high) < std::stod(low)) {
                std::swap(low, high);
            }
            // Shapes 1 and 3 fill the minimum, 2 and 3 the maximum, and 4 the single value. Shape
            // 0 leaves a row asking for the element's absence.
            items->Add(elements[i], shape == 1 || shape == 3 ? low : "", shape == 2 || shape == 3 ? high : "",
                       shape == 4 ? low : "", pick(tolerances), pick(tolerances),
                       random() % 2 ? Inside : Outside, "");
        }
        // Rounds 0, 3, 6 and so on search in the first, second, first country in turn. Other
        // rounds pass 0, as the unfiltered searches in these tests do.
        const auto country =
            round % 3 == 0 ? std::stoi(countries[static_cast<std::size_t>(round / 3) % 2][0]) : 0;
        CompSearchSqlBuilder builder;
        builder.SetCompositionSearchItems(items);
        // Without a sample the builder gives the plain statement, whose rows and order are the
        // reference for every other way of reading.
        const auto plain = builder.GetSearchSql(country);
        const auto expected = rowsOf(plain);
        found += expected.size();
        // Column 7 is IndexSort in the search's column list. Equal neighbours are compositions of
        // one occurrence, whose order relative to each other the comparisons then check too.
        for (std::size_t row = 1; row < expected.size(); ++row) {
            ties += expected[row][7] == expected[row - 1][7] ? 1 : 0; // IndexSort
        }
        SCOPED_TRACE(plain);

        // A sample of size 1 in which every criterion meets and reads 200 gives the "one pass"
        // way. The final 0 is the count meeting all criteria.
        Counts pass(2 + 2 * criteria, 200);
        pass[0] = 1;
        pass.back() = 0;
        builder.SetSample(first, last, pass);
        EXPECT_EQ(rowsOf(builder.GetSearchSql(country)), expected) << "one pass";
        // A pass over the table by its key reads in parts over ranges of it alike.
        // One part per id now and then: two compositions of one occurrence, whose rows tie, then lie in
        // two parts.
        const auto perId = static_cast<std::int32_t>(round % 10 == 1 ? last - first + 1 : 5);
        // Each split must give exactly as many parts as asked for. Their rows, read by
        // openSnapshotInParts with the whole statement and the column name IndexSort, must equal
        // the plain list.
        for (const std::int32_t parts : {2, perId}) {
            const auto inParts = builder.GetSearchSqlInParts(country, parts, 1);
            EXPECT_EQ(inParts.size(), static_cast<std::size_t>(parts));
            EXPECT_EQ(rowsIn(m_db->openSnapshotInParts(builder.GetSearchSql(country), inParts, "IndexSort")),
                      expected)
                << "one pass in " << parts << " parts";
        }
        // A third argument one more than the number of ids in the range asks for more ids than
        // there are, and the builder then returns no parts.
        EXPECT_TRUE(builder.GetSearchSqlInParts(country, 4, last - first + 2).empty())
            << "fewer ids than asked";
        for (std::size_t indexed = 0; indexed < criteria; ++indexed) {
            // Zero meeting and read for criterion indexed alone, with 200 for the rest and for the
            // size, tries that criterion's index. Each criterion's index is thus tried once per
            // round.
            Counts cheap(2 + 2 * criteria, 200);
            cheap[2 * indexed + 1] = 0;
            cheap[2 * indexed + 2] = 0;
            cheap.back() = 0;
            builder.SetSample(first, last, cheap);
            EXPECT_EQ(rowsOf(builder.GetSearchSql(country)), expected)
                << "the index of criterion " << indexed + 1;
        }
        // A fresh manager with no sample. After ReadInPartsFrom(1, 4) the same search must still
        // give the plain rows.
        CompositionManager manager;
        EXPECT_EQ(rowsIn(manager.SearchCompositions(m_db, country, items)), expected) << "the service";
        manager.ReadInPartsFrom(1, 4);
        EXPECT_EQ(rowsIn(manager.SearchCompositions(m_db, country, items)), expected)
            << "the service in parts";
    }
    // Checks that the fixed seed still yields enough rows and enough ties for the comparisons to
    // mean something.
    EXPECT_GT(found, 1000U) << "the random criteria find too little to compare";
    EXPECT_GT(ties, 10U) << "no occurrence found with two compositions, whose order is compared";
}

} // namespace
} // namespace servicetest
