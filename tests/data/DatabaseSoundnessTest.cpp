// The checks every database of the program's schema must pass: the built databases (whatever the
// sample rows are), the test fixture, and databases written by the large-database generator.

#include "DatabaseChecks.h"
#include "datatools/SqliteConnection.h"
#include "test_support/FixtureDatabases.h"
#include "test_support/TempFolder.h"

#ifdef GK_HAVE_GENERATOR
#include "generator/LargeDatabaseGenerator.h"
#endif

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace datachecks {
namespace {

using test_support::buildFixtureDatabases;
using test_support::DatabasePair;
using test_support::TempFolder;

// Where a pair of databases comes from; no pair means the source is not available here.
struct Source {
    // Used as the test's parameter name through sourceName and in the skip message, so it must
    // keep to the letters, digits and underscores that gtest allows in parameter names.
    std::string name;
    // Called with the test's own temporary folder. Returning no pair makes SetUp skip the test.
    // Built and GeneratedLarge ignore the folder because their files already exist elsewhere.
    std::function<std::optional<DatabasePair>(const std::filesystem::path& dir)> make;
};

// Shown instead of the bytes of the object when a test fails.
void PrintTo(const Source& source, std::ostream* out) {
    *out << source.name;
}

// Puts each problem on its own indented line, so an empty list yields "" and a failed EXPECT_EQ
// against "" prints every problem. For example, {"a", "b"} becomes "\n  a\n  b".
std::string lines(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems) {
        text += "\n  " + p;
    }
    return text;
}

// Each test gets a fresh pair from its Source and opens both files. The materials database is
// attached to the filter connection so that views can be compared across the two.
class DatabaseSoundness : public ::testing::TestWithParam<Source> {
protected:
    void SetUp() override {
        // Fetched in SetUp rather than built once per suite, so a test that changes rows cannot
        // affect the next one.
        std::optional<DatabasePair> pair = GetParam().make(m_dir.path());
        if (!pair) {
            // A skip in SetUp also skips the test body, which leaves both connections empty.
            GTEST_SKIP() << GetParam().name << " is not available";
        }
        // The files are checked before they are opened, so a wrong path fails here and names
        // itself instead of showing up later as odd check results. A fatal failure in SetUp keeps
        // gtest from running the test body.
        ASSERT_TRUE(std::filesystem::is_regular_file(pair->main)) << pair->main;
        ASSERT_TRUE(std::filesystem::is_regular_file(pair->filter)) << pair->filter;
        m_main.emplace(pair->main, false);
        m_filter.emplace(pair->filter, false);
        // "graukant" is the name under which viewsDisagreeingWithMain expects the materials
        // database.
        m_filter->attach(pair->main, "graukant");
    }

    // Used to skip checks that only make sense once steel rows exist.
    [[nodiscard]] bool hasSteels() { return m_main->queryInteger("SELECT COUNT(*) FROM tabStahl") > 0; }

    // Declared before the connections: members are destroyed in reverse order, so both databases
    // are closed before the folder goes away.
    TempFolder m_dir;
    // Optional because they can only be opened in SetUp, once the paths are known.
    std::optional<datatools::SqliteConnection> m_main;
    std::optional<datatools::SqliteConnection> m_filter;
};

TEST_P(DatabaseSoundness, EveryReferenceResolves) {
    EXPECT_EQ(lines(unresolvedReferences(*m_main, mainDatabaseReferences())), "");
    EXPECT_EQ(lines(unresolvedReferences(*m_filter, filterDatabaseReferences())), "");
}

TEST_P(DatabaseSoundness, EveryReferenceIsIndexedOnBothSides) {
    EXPECT_EQ(lines(unindexedReferences(*m_main, mainDatabaseReferences())), "");
    EXPECT_EQ(lines(unindexedReferences(*m_filter, filterDatabaseReferences())), "");
}

TEST_P(DatabaseSoundness, EveryLanguageColumnIsFilled) {
    EXPECT_EQ(lines(emptyLanguageColumns(*m_main)), "");
    EXPECT_EQ(lines(emptyLanguageColumns(*m_filter)), "");
}

TEST_P(DatabaseSoundness, ViewsHaveTheColumnsTheirReadersTake) {
    EXPECT_EQ(lines(unexpectedViewColumns(*m_main, mainDatabaseViews())), "");
    EXPECT_EQ(lines(unexpectedViewColumns(*m_filter, filterDatabaseViews())), "");
}

// Without steels every material-list view is empty, so this check would report all of them.
TEST_P(DatabaseSoundness, EveryViewReturnsRows) {
    if (!hasSteels()) {
        GTEST_SKIP() << "the materials database holds no steels yet";
    }
    EXPECT_EQ(lines(emptyViews(*m_main, mainDatabaseViews())), "");
    EXPECT_EQ(lines(emptyViews(*m_filter, filterDatabaseViews())), "");
}

TEST_P(DatabaseSoundness, FilterDatabaseAnswersLikeTheMaterialsDatabase) {
    // Only the filter connection is passed, because it reaches the materials database through the
    // attachment made in SetUp.
    EXPECT_EQ(lines(viewsDisagreeingWithMain(*m_filter, filterDatabaseViews())), "");
}

TEST_P(DatabaseSoundness, SearchHitsAreTheJoinTheyAreDerivedFrom) {
    EXPECT_EQ(lines(searchHitsDisagreeingWithTheirTables(*m_main)), "");
}

TEST_P(DatabaseSoundness, EveryDesignationHasItsSearchForm) {
    // Checked by a direct count because no check function covers it. Every designation must carry
    // a search form after the build.
    EXPECT_EQ(m_main->queryInteger("SELECT COUNT(*) FROM tabStahlbez WHERE SuchBezeichnung IS NULL"), 0);
}

TEST_P(DatabaseSoundness, EveryElementShowsItsStoredValuesInFull) {
    EXPECT_EQ(lines(elementsShortOfDecimals(*m_main)), "");
}

// What the curated rows keep to and the generator's random rows need not.
class CuratedContent : public DatabaseSoundness {};

// Run only for the built and fixture sources (see the CuratedContent instantiation), because
// random rows are not expected to keep these rules.
TEST_P(CuratedContent, NationalNumbersBesideNationalSymbolsAreHidden) {
    EXPECT_EQ(lines(nationalNumbersNotHidden(*m_main)), "");
}

TEST_P(CuratedContent, DesignationsOfSupersededStandardsAreMarkedWithdrawn) {
    EXPECT_EQ(lines(designationsOfSupersededStandardsShownCurrent(*m_main)), "");
}

TEST_P(CuratedContent, EverySupplierOfAGroupDeliversShapesOfIt) {
    EXPECT_EQ(lines(suppliersWithoutShapes(*m_main)), "");
}

// Paths come from the GK_GRAUKANT_MDB and GK_FILTER_MDB compile definitions, so this source is
// always available.
const Source built{"Built", [](const std::filesystem::path&) {
                       return std::optional<DatabasePair>(DatabasePair{GK_GRAUKANT_MDB, GK_FILTER_MDB});
                   }};

// Written into each test's temporary folder, so changes made by a test stay within that test.
const Source fixture{"Fixture", [](const std::filesystem::path& dir) {
                         return std::optional<DatabasePair>(buildFixtureDatabases(dir));
                     }};

#ifdef GK_HAVE_GENERATOR
// A fixed seed and steel count make a failure reproducible. The paths returned are the file names
// the generator writes into the folder.
const Source generated{
    "Generated", [](const std::filesystem::path& dir) {
        generator::GeneratorOptions options;
        options.steelCount = 200;
        options.seed = 7;
        options.outputDir = dir;
        options.schemaDir = test_support::schemaFolder();
        generator::LargeDatabaseGenerator(options).generate();
        return std::optional<DatabasePair>(DatabasePair{dir / "Graukant.MDB", dir / "Filter.mdb"});
    }};
#endif

// The full-size database of the benchmarks, checked on request (bench target
// check_generated_database), since writing it takes minutes.
const Source generatedLarge{"GeneratedLarge",
                            [](const std::filesystem::path&) -> std::optional<DatabasePair> {
                                // With the variable unset the source is unavailable and every test
                                // of this instantiation is skipped.
                                const char* dir = std::getenv("GK_GENERATED_DB_DIR");
                                if (dir == nullptr) {
                                    return std::nullopt;
                                }
                                const std::filesystem::path path(dir);
                                return DatabasePair{path / "Graukant.MDB", path / "Filter.mdb"};
                            }};

// Gives test names such as Databases/DatabaseSoundness.EveryReferenceResolves/Built.
std::string sourceName(const ::testing::TestParamInfo<Source>& info) {
    return info.param.name;
}

#ifdef GK_HAVE_GENERATOR
// The generated source is listed only when the generator is compiled in.
INSTANTIATE_TEST_SUITE_P(Databases, DatabaseSoundness, ::testing::Values(built, fixture, generated),
                         sourceName);
#else
INSTANTIATE_TEST_SUITE_P(Databases, DatabaseSoundness, ::testing::Values(built, fixture), sourceName);
#endif
// Generated sources are left out here; see CuratedContent.
INSTANTIATE_TEST_SUITE_P(Databases, CuratedContent, ::testing::Values(built, fixture), sourceName);
// Uses its own prefix, so its tests are named apart from the Databases ones.
INSTANTIATE_TEST_SUITE_P(GeneratedLargeDatabase, DatabaseSoundness, ::testing::Values(generatedLarge),
                         sourceName);

} // namespace
} // namespace datachecks
