// The designations of a steel.

#include "ServiceTestSupport.h"
#include "dataservice/DesignationManager.h"
#include "test_support/FixtureDatabases.h"

#include <algorithm>
#include <array>
#include <random>

namespace servicetest {
namespace {

using orvik::dataservice::DesignationManager;
using Ids = std::vector<std::int64_t>;
using Texts = std::vector<std::string>;

// Checks DesignationManager's lookups against the shared fixture: a steel's material numbers,
// symbols, designations at a supplier, first material number in a country, and a designation's
// kind and status. Each test uses one manager whose event log must stay empty unless a malformed
// id is reported. ManyMaterialNumbers builds its own database once per suite from generated rows.
// It checks that the batch lookup GetTop1MaterialNumbers answers every steel-country pair, repeats
// included, exactly as GetTop1MaterialNumber answers it alone, and that a tie on priority goes to
// the lower designation id.
class DesignationTest : public FixtureTest {
protected:
    DesignationManager manager;
    EventLog log{manager};
};

TEST_F(DesignationTest, MaterialNumbersOfTheComparisonGroups) {
    // Steel 1's material number comes back twice; steel 5 has none.
    EXPECT_EQ(texts(manager.GetMaterialNumbersForSteel(db(), "1"), "Bezeichnung"),
              (Texts{"1.4301", "1.4301"}));
    EXPECT_EQ(texts(manager.GetMaterialNumbersForSteel(db(), "5"), "Bezeichnung"), Texts{});
}

TEST_F(DesignationTest, DesignationsAtASupplierOfAnyKindByPriority) {
    // Supplier 1 gives two designations, 12 before 14 by priority; supplier 3 gives only 13.
    EXPECT_EQ(integers(manager.GetTradenamesForSteelAndSupplier(db(), "1", 1), "Id_Stahlbez"), (Ids{12, 14}));
    EXPECT_EQ(integers(manager.GetTradenamesForSteelAndSupplier(db(), "1", 3), "Id_Stahlbez"), Ids{13});
}

TEST_F(DesignationTest, FirstMaterialNumberInACountry) {
    // Country 18 has no material number for steel 1, which gives an empty text rather than an
    // event.
    EXPECT_EQ(manager.GetTop1MaterialNumber(db(), "1", 5), "1.4301");
    EXPECT_EQ(manager.GetTop1MaterialNumber(db(), "1", 30), "S30400");
    EXPECT_EQ(manager.GetTop1MaterialNumber(db(), "1", 18), "");
    // All at once, in the order asked, repeats and a malformed id included.
    using orvik::dataservice::SteelInCountry;
    // The batch keeps the order and repeats of the request. " 1 " answers as "1" does. "1 OR 1=1"
    // gets an empty text and, unlike GetDesignationTypeById below, logs no event.
    EXPECT_EQ(
        manager.GetTop1MaterialNumbers(db(), {{"1", 30}, {"1", 5}, {"1", 18}, {" 1 ", 5}, {"1 OR 1=1", 5}}),
        (Texts{"S30400", "1.4301", "", "1.4301", ""}));
    EXPECT_EQ(manager.GetTop1MaterialNumbers(db(), {}), Texts{});
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(DesignationTest, SymbolsUndecorated) {
    const auto rs = manager.GetSymbolsForSteel(db(), "1");
    ASSERT_TRUE(rs);
    // Without a country, the designations come without any status decoration.
    EXPECT_EQ(texts(rs, "Bezeichnung"), (Texts{"X5CrNi18-10", "X5CrNi 18 10"}));
}

TEST_F(DesignationTest, SymbolsOfACountryWithTheirStatusTexts) {
    struct Case {
        std::int32_t country;
        Texts designations;
    };
    const Case cases[] = {
        {34, {"X5CrNi18-10", "X5CrNi18-10"}}, // 34 takes 32 and 18; one row per occurrence
        {32, {"X5CrNi18-10"}},
        {5, {"(X5CrNi 18 10)"}},
        {18, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.country);
        EXPECT_EQ(texts(manager.GetSymbolsForSteelAndCountry(db(), "1", c.country), "Bezeichnung"),
                  c.designations);
    }
}

TEST_F(DesignationTest, MaterialNumbersOfACountryOnly) {
    // Material numbers only: country 34 has 1.4301, while country 32 has none, though the symbol
    // lookup finds a designation there.
    EXPECT_EQ(texts(manager.GetRealMaterialNumbersForSteelAndCountry(db(), "1", 34), "Bezeichnung"),
              Texts{"1.4301"});
    EXPECT_EQ(texts(manager.GetRealMaterialNumbersForSteelAndCountry(db(), "1", 32), "Bezeichnung"), Texts{});
    EXPECT_EQ(integers(manager.GetRealMaterialNumbersForSteelAndCountry(db(), "1", 30), "Id_Stahlbez"),
              Ids{15});
}

TEST_F(DesignationTest, KindAndStatusOfOneDesignation) {
    // An unknown id gives an empty text and no event. Designation 13 has a status text, 12 has
    // none.
    EXPECT_EQ(manager.GetDesignationTypeById(db(), "14"), "F");
    EXPECT_EQ(manager.GetDesignationTypeById(db(), "999"), "");
    EXPECT_EQ(manager.GetStatusForDesignation(db(), "13"), "zurückgezogen");
    EXPECT_EQ(manager.GetStatusForDesignation(db(), "12"), "");
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(DesignationTest, AMalformedIdIsReportedWithTheMethodsName) {
    // A malformed id gives an empty text and exactly one event, naming the manager and the method.
    EXPECT_EQ(manager.GetDesignationTypeById(db(), "14 OR 1=1"), "");
    ASSERT_EQ(log.count(), 1u);
    EXPECT_EQ(log.events().front()->Modul(), "DesignationManager");
    EXPECT_EQ(log.events().front()->Procedure(), "GetDesignationTypeById");
}

// Many steels with several material numbers each, of tied and untied priorities, in overlapping
// countries, besides symbols of a lower priority and steels without any material number: the lookup
// of many pairs at once must answer each exactly as the lookup of the one pair does.
class ManyMaterialNumbers : public ::testing::Test {
protected:
    static constexpr int firstSteel = 1001;
    static constexpr int steelCount = 1200; // more than one statement's share of steels
    // The generated designations occur only in these eight countries; the batch test adds 99 as a
    // country without any.
    static constexpr std::array<std::int32_t, 8> countries{5, 16, 18, 30, 32, 34, 52, 53};

    // Built once for the suite: a temporary folder, the fixture databases in it with the generated
    // rows, and the main database opened from them.
    static void SetUpTestSuite() {
        s_dir = std::make_unique<TempFolder>();
        const auto pair = test_support::buildFixtureDatabases(s_dir->path(), generatedRows());
        s_opener = std::make_unique<Opener>();
        s_db = s_opener->open(pair.main.string());
    }
    // Released in reverse of the order SetUpTestSuite made them: the database first, the folder
    // last.
    static void TearDownTestSuite() {
        s_db.reset();
        s_opener.reset();
        s_dir.reset();
    }

    /// Ids handed out in a shuffled order, so that a tie's lower id is as often written last as first.
    static std::string generatedRows() {
        // Seeded so every run generates the same rows; below(n) lies in 0..n-1.
        std::mt19937 random(7);
        const auto below = [&random](int n) {
            return static_cast<int>(random() % static_cast<unsigned>(n));
        };
        // Five ids per steel are enough: a steel takes at most four material numbers and one
        // symbol.
        std::vector<int> designationIds(steelCount * 5);
        for (std::size_t i = 0; i < designationIds.size(); ++i) {
            designationIds[i] = 100000 + static_cast<int>(i);
        }
        std::shuffle(designationIds.begin(), designationIds.end(), random);
        std::string steels = "INSERT INTO tabStahl (ID_Stahl, ID_Land, ID_Stahlgruppe) VALUES ";
        std::string designations;
        std::string occurrences;
        std::size_t nextDesignation = 0;
        int nextOccurrence = 1000000;
        for (int steel = firstSteel; steel < firstSteel + steelCount; ++steel) {
            steels += (steel == firstSteel ? "(" : ", (") + std::to_string(steel) + ", 5, 1)";
            // 0 to 4 material numbers; a steel drawing 0 gets only its symbol.
            const int numbers = below(5); // none for a fifth of the steels
            for (int d = 0; d <= numbers; ++d) {
                const int id = designationIds[nextDesignation++];
                // A steel's last designation is its symbol, kind K with priority -1. The others
                // are material numbers, kind W, with priority 0 to 2, so two of one steel often
                // tie.
                const bool symbol = d == numbers;
                const int priority = symbol ? -1 : below(3);
                designations += "(" + std::to_string(id) + ", " + std::to_string(steel) + ", '" +
                                (symbol ? "K-" : "W-") + std::to_string(id) + "', '" + (symbol ? "K" : "W") +
                                "', " + std::to_string(priority) + ", 1),";
                // Each designation occurs in one to three consecutive countries of the list, from
                // a random start and wrapping around. Start 7 with three countries gives 53, 5 and
                // 16.
                const int shift = below(static_cast<int>(countries.size()));
                for (int c = 0, in = 1 + below(3); c < in; ++c) {
                    const auto country = countries[static_cast<std::size_t>(shift + c) % countries.size()];
                    // The occurrence id and IndexSort take the same running number.
                    occurrences += "(" + std::to_string(nextOccurrence) + ", " + std::to_string(id) + ", " +
                                   std::to_string(country) + ", " + std::to_string(nextOccurrence) +
                                   ", 0, 0, 0),";
                    ++nextOccurrence;
                }
            }
        }
        // Each value list ends in a comma, which the semicolon replaces. Neither list is empty,
        // since every steel gets a symbol occurring in at least one country.
        designations.back() = ';';
        occurrences.back() = ';';
        return steels +
               ";\n"
               "INSERT INTO tabStahlbez (Id_Stahlbez, ID_Stahl, Bezeichnung, Kennung, Prioritaet, "
               "ID_BezeichnungStatus) VALUES " +
               designations +
               "\nINSERT INTO tabStahlbezVorkommen (Id_StahlbezVorkommen, Id_Stahlbez, Id_Land, IndexSort, "
               "SupW, "
               "SupK, SupEur) VALUES " +
               occurrences + "\n";
    }

    [[nodiscard]] static const DatabasePtr& db() { return s_db; }

    DesignationManager manager;
    EventLog log{manager};

private:
    static inline std::unique_ptr<TempFolder> s_dir;
    static inline std::unique_ptr<Opener> s_opener;
    static inline DatabasePtr s_db;
};

TEST_F(ManyMaterialNumbers, AllAtOnceAnswerAsEachAlone) {
    using orvik::dataservice::SteelInCountry;
    std::vector<SteelInCountry> pairs;
    // Steels past the generated ones and a country without designations find nothing.
    for (int steel = firstSteel - 2; steel < firstSteel + steelCount + 2; ++steel) {
        for (const auto country : countries) {
            pairs.push_back({std::to_string(steel), country});
        }
        pairs.push_back({std::to_string(steel), 99});
    }
    std::mt19937 random(11);
    std::shuffle(pairs.begin(), pairs.end(), random);
    // The first 50 shuffled pairs are appended again, so the batch meets repeats far apart.
    pairs.insert(pairs.end(), pairs.begin(), pairs.begin() + 50); // asked twice
    Texts alone;
    std::size_t found = 0;
    for (const auto& pair : pairs) {
        alone.push_back(manager.GetTop1MaterialNumber(db(), pair.idSteel, pair.idCountry));
        found += alone.back().empty() ? 0 : 1;
    }
    // Between a third and two thirds of the pairs must find a number, so that both empty and
    // filled answers are well represented.
    ASSERT_GT(found, pairs.size() / 3); // the fixture has what it is meant to have
    ASSERT_LT(found, pairs.size() * 2 / 3);
    EXPECT_EQ(manager.GetTop1MaterialNumbers(db(), pairs), alone);
    // Parts of the list on their own, each a different mix of steels.
    for (std::size_t first = 0; first < pairs.size(); first += 997) {
        const auto last = std::min(pairs.size(), first + 997);
        const std::vector<SteelInCountry> part(pairs.begin() + static_cast<std::ptrdiff_t>(first),
                                               pairs.begin() + static_cast<std::ptrdiff_t>(last));
        EXPECT_EQ(manager.GetTop1MaterialNumbers(db(), part),
                  Texts(alone.begin() + static_cast<std::ptrdiff_t>(first),
                        alone.begin() + static_cast<std::ptrdiff_t>(last)))
            << "from " << first;
    }
    EXPECT_EQ(log.count(), 0u);
}

TEST_F(ManyMaterialNumbers, ATieOnPriorityGoesToTheLowerDesignationId) {
    // Found in the generated rows: material numbers of one steel at its lowest priority in one
    // country, so that this case does not hang on which ids the shuffle gave out.
    const auto rs = db()->openRecordset(
        "SELECT TOP 1 b.ID_Stahl, v.Id_Land, MIN(b.Id_Stahlbez) AS low FROM tabStahlbez AS b "
        "INNER JOIN tabStahlbezVorkommen AS v ON b.Id_Stahlbez = v.Id_Stahlbez "
        "WHERE b.Kennung = 'W' AND b.Prioritaet = 0 GROUP BY b.ID_Stahl, v.Id_Land HAVING COUNT(*) > 1 "
        "ORDER BY b.ID_Stahl",
        platform::db::RecordsetType::Snapshot);
    ASSERT_FALSE(rs->eof());
    const auto steel = std::to_string(rs->field("ID_Stahl").asInteger());
    const auto country = static_cast<std::int32_t>(rs->field("Id_Land").asInteger());
    const auto expected = "W-" + std::to_string(rs->field("low").asInteger());
    // The single and the batch lookup must both settle the tie on the lower id.
    EXPECT_EQ(manager.GetTop1MaterialNumber(db(), steel, country), expected);
    EXPECT_EQ(manager.GetTop1MaterialNumbers(db(), {{steel, country}}), Texts{expected});
}

} // namespace
} // namespace servicetest
