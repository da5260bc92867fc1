// The property search on the sample database: hits that meet every condition, each designation
// occurrence once, and the property tables of a hit reduced to the values that meet a condition.

#include "objects/PropertySearch.h"

#include "ObjectsTestSupport.h"
#include "PrintTestSupport.h"
#include "common/CompositionSearchItems.h"
#include "dataservice/CompositionManager.h"
#include "dataservice/PropertyManager.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/Connection.h"
#include "objects/DaoPropertyBagBuilder.h"
#include "objects/List.h"
#include "objects/MaterialItems.h"
#include "objects/PropertyBag.h"
#include "objects/PropertyBags.h"
#include "objects/PropertyMaskInit.h"
#include "platform/CallError.h"
#include "platform/VbConvert.h"
#include "test_support/FixtureDatabases.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using orvik::objects::PropertySearch;

// Upper yield strength of at least 355 MPa, and an impact energy tested at -20 °C or colder.
const char* const strongYield =
    "tabEigenschaftswerte.ID_Eigenschaft = 2 AND tabEigenschaftswerte.Eigenschaft_min >= 355";
const char* const coldImpact =
    "tabEigenschaftswerte.ID_Eigenschaft = 8 AND tabEigenschaftswerte.Temp_min <= -20";

// Each test gets its own test program and connected application; m_program is declared before
// m_app, so it is constructed first and destroyed last.
class PropertySearchTest : public ::testing::Test {
protected:
    // Builds a fresh search from the application and adds the filters in the given order; an empty
    // list gives a search with no condition, which the test below shows finds nothing.
    std::shared_ptr<PropertySearch> search(const std::vector<std::string>& filters) {
        auto s = m_app->PropertySearch();
        for (const auto& filter : filters) {
            s->addFilter(filter);
        }
        return s;
    }
    // Joins occurrence id and designation, then sorts so that comparisons do not depend on the
    // order of hits; the sort is by text, so "53" sorts before "60", but "100" would sort before
    // "53".
    static std::vector<std::string> occurrences(const orvik::objects::MaterialItems& items) {
        std::vector<std::string> ids;
        for (const auto& item : items) {
            ids.push_back(item->IdDesigCountry + " " + item->Designation);
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    }

    objectstest::TestProgram m_program;
    std::shared_ptr<orvik::objects::Application> m_app = objectstest::connectedApplication();
};

TEST_F(PropertySearchTest, FindsExactlyTheSteelsMeetingBothConditions) {
    // Worked out from the sample rows: yield >= 355 in the matrices of S355JR, S355J0, S355J2 and
    // S355K2; impact at -20 °C in those of S235J2, S275J2, S355J2 and S355K2.
    const auto s = search({strongYield, coldImpact});
    // Country 0 is used here as no restriction to a country, as plainSearch below does by leaving
    // out the Id_Land condition.
    const auto items = s->MaterialItems(0);
    EXPECT_EQ(occurrences(*items), (std::vector<std::string>{"68 S355J2", "76 S355K2"}));
    // The result is looked up by the occurrence id "68", the first part of the hit text above.
    const auto j2 = items->Item("68");
    ASSERT_NE(j2, nullptr);
    EXPECT_EQ(j2->ID_Steel, "9");
    EXPECT_EQ(j2->MaterialNo, "1.0577");
    EXPECT_EQ(j2->IdCountry, 34);
    EXPECT_EQ(j2->DesignationType, "K");

    // The same search restricted to country 30 must come back empty; the count is still taken, so
    // an empty result is a collection and not a null.
    EXPECT_EQ(s->MaterialItems(30)->Count(), 0) << "no such hit in the United States";
    // With only the yield condition, country 34 holds all four S355 matrices named above; adding
    // the impact condition cuts them to two.
    EXPECT_EQ(occurrences(*search({strongYield})->MaterialItems(34)),
              (std::vector<std::string>{"53 S355JR", "60 S355J0", "68 S355J2", "76 S355K2"}));
}

TEST_F(PropertySearchTest, EmptySetOrNoConditionGivesNoHit) {
    // A property id that no sample row has gives an empty set, so the intersection is empty even
    // though strongYield alone finds four hits.
    EXPECT_EQ(search({strongYield, "tabEigenschaftswerte.ID_Eigenschaft = 9999"})->MaterialItems(0)->Count(),
              0);
    // No condition at all finds nothing rather than every steel.
    EXPECT_EQ(search({})->MaterialItems(0)->Count(), 0);
    // The user interface marks its values with "@"; they are dropped.
    EXPECT_EQ(search({"tabEigenschaftswerte.ID_Eigenschaft = @8 AND tabEigenschaftswerte.Temp_min <= @-20"})
                  ->MaterialItems(34)
                  ->Count(),
              4);
}

// After the connection is closed, each call must report through Error and return an empty
// collection instead of failing.
TEST_F(PropertySearchTest, ObjectsOfAClosedConnectionAreUnbound) {
    m_app->CloseConnection();
    const auto s = m_app->PropertySearch();
    s->addFilter(strongYield);
    // The log gathers whatever the search raises through its Error, so it must be attached before
    // the calls that are checked.
    objectstest::ErrorLog log(s->Error);
    EXPECT_EQ(s->MaterialItems(0)->Count(), 0);
    EXPECT_EQ(s->PropertyBags("9", 34)->Count(), 0);
    // One error per call: the item search and the property bags each report once.
    ASSERT_EQ(log.count(), 2U);
    EXPECT_EQ(log.errors()[0].Number(), 91);
    // A mask initialiser created after the close behaves the same way, with one error and no
    // search items.
    const auto mask = m_app->PropertyMaskInit();
    objectstest::ErrorLog maskLog(mask->Error);
    EXPECT_EQ(mask->GetSearchItems("Zustand")->count(), 0);
    EXPECT_EQ(maskLog.count(), 1U);
}

TEST_F(PropertySearchTest, MalformedConditionIsToldOnceAndFindsNothing) {
    // The bad column is tried alone and after a valid condition, so a failure in a later condition
    // is covered as well.
    for (const auto& conditions :
         {std::vector<std::string>{"tabEigenschaftswerte.Gibtsnicht = 1"},
          std::vector<std::string>{strongYield, "tabEigenschaftswerte.Gibtsnicht = 1"}}) {
        const auto s = search(conditions);
        objectstest::ErrorLog log(s->Error);
        std::shared_ptr<orvik::objects::MaterialItems> items;
        // The failure is reported through Error and not thrown, and the result is still a
        // collection with no items.
        EXPECT_NO_THROW(items = s->MaterialItems(0));
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->Count(), 0);
        // Exactly one error in both cases; the condition count streamed here shows which case
        // broke.
        EXPECT_EQ(log.count(), 1U) << conditions.size();
    }
}

// Generated property values over a copy of the sample database: matrices of their own, each held by
// a few occurrences (some shared between matrices) and holding values of three properties, written in
// a shuffled order so that a set read in table order is in no order of its ids.
class GeneratedPropertySearch : public ::testing::Test {
protected:
    // The generated matrix ids run from kFirstMatrix to kFirstMatrix + kMatrices - 1, that is
    // 70001 to 70080.
    static constexpr int kMatrices = 80;
    static constexpr int kFirstMatrix = 70001;
    // The generated values use SID_Eigenschaft 901, 902 and 903 only.
    static constexpr int kFirstProperty = 901;

    GeneratedPropertySearch() {
        // A fixed seed makes every run build the same rows, so a failing run can be repeated.
        std::mt19937 random(7);
        std::string script = "BEGIN;";
        std::vector<std::string> values;
        for (int m = 0; m < kMatrices; ++m) {
            const std::string matrix = std::to_string(kFirstMatrix + m);
            // Zero to three rows per matrix, each a copy of the table's first row pointed at this
            // matrix and at one of the first twelve occurrences. So a matrix may have no
            // occurrence, and an occurrence may be held by several matrices or twice by one.
            for (int copy = static_cast<int>(random() % 4); copy > 0; --copy) {
                script +=
                    "INSERT INTO zuoStahl_Eigenschaftsmatrix SELECT z.ID_Stahl, z.Id_Land, "
                    "z.ID_NormVariante, " +
                    matrix +
                    ", o.Id_StahlbezVorkommen, z.Bezeichnung, z.Werkstoffnummer FROM "
                    "zuoStahl_Eigenschaftsmatrix AS z, tabStahlbezVorkommen AS o WHERE z.rowid = (SELECT "
                    "min(rowid) FROM zuoStahl_Eigenschaftsmatrix) AND o.Id_StahlbezVorkommen = (SELECT "
                    "Id_StahlbezVorkommen FROM tabStahlbezVorkommen ORDER BY Id_StahlbezVorkommen LIMIT 1 "
                    "OFFSET " +
                    std::to_string(random() % 12) + ");";
            }
            // Zero to four values per matrix. Each has the smallest existing ID_Eigenschaft, one
            // of the three generated SIDs and a minimum from 0 to 99.
            for (int v = static_cast<int>(random() % 5); v > 0; --v) {
                values.push_back(
                    "INSERT INTO tabEigenschaftswerte (ID_Eigenschaftswertmatrix, ID_Eigenschaft, "
                    "SID_Eigenschaft, Eigenschaft_min) VALUES (" +
                    matrix + ", (SELECT min(ID_Eigenschaft) FROM tabEigenschaft), " +
                    std::to_string(kFirstProperty + static_cast<int>(random() % 3)) + ", " +
                    std::to_string(random() % 100) + ");");
            }
        }
        // The value inserts are shuffled after all occurrence rows, so the rowid order of
        // tabEigenschaftswerte is not grouped by matrix.
        std::shuffle(values.begin(), values.end(), random);
        for (const auto& value : values) {
            script += value;
        }
        // The whole script runs as one transaction on the test program's copy of Graukant.MDB.
        test_support::runScript(m_program.databaseFolder() / "Graukant.MDB", script + "COMMIT;");
    }

    // The plain search: each condition's matrices as texts, those of the smallest set (the first of
    // equal size) that every set holds in that set's order, and each one's occurrences in the order of
    // the table, every occurrence once, the first found kept.
    std::vector<std::string> plainSearch(const std::vector<std::string>& conditions, int country) const {
        // At least one condition is required, since sets[drive] is read; the test always passes
        // one to three.
        const auto& db = m_app->Connection()->Database();
        std::vector<std::vector<std::string>> sets;
        for (const auto& condition : conditions) {
            // There is no ORDER BY, so each set keeps the order in which the database returns its
            // rows; that order depends on how the condition is read, which is what the cases in
            // the test vary.
            const auto rs = db->openRecordset("SELECT DISTINCT ID_Eigenschaftswertmatrix FROM "
                                              "tabEigenschaftswerte WHERE " +
                                                  condition,
                                              platform::db::RecordsetType::Snapshot);
            sets.emplace_back();
            for (; !rs->eof(); rs->moveNext()) {
                sets.back().push_back(platform::CStr(rs->field(0)));
            }
        }
        // The strict < keeps the first of several sets of equal size. For example, with sizes 5,
        // 3, 3 the second set drives.
        std::size_t drive = 0;
        for (std::size_t i = 0; i < sets.size(); ++i) {
            if (sets[i].size() < sets[drive].size()) {
                drive = i;
            }
        }
        std::vector<std::string> hits;
        for (const auto& matrix : sets[drive]) {
            // A matrix of the driving set is a hit only when every set holds it; the driving set
            // holds it trivially.
            if (!std::all_of(sets.begin(), sets.end(), [&](const auto& set) {
                    return std::find(set.begin(), set.end(), matrix) != set.end();
                })) {
                continue;
            }
            // ORDER BY rowid gives the occurrences in table order. The inner join drops rows whose
            // occurrence is missing from tabStahlbezVorkommen, and country 0 adds no Id_Land
            // condition.
            const auto rs = db->openRecordset(
                "SELECT z.Id_StahlbezVorkommen, z.Bezeichnung FROM zuoStahl_Eigenschaftsmatrix AS z INNER "
                "JOIN "
                "tabStahlbezVorkommen AS o ON z.Id_StahlbezVorkommen = o.Id_StahlbezVorkommen WHERE "
                "z.ID_Eigenschaftswertmatrix = " +
                    matrix + (country != 0 ? " AND z.Id_Land = " + std::to_string(country) : "") +
                    " ORDER BY z.rowid",
                platform::db::RecordsetType::Snapshot);
            for (; !rs->eof(); rs->moveNext()) {
                const std::string hit = platform::CStr(rs->field(0)) + " " + platform::CStr(rs->field(1));
                // Duplicates are found by the occurrence id, the text before the first space. So
                // "53 S355JR", met again through a later matrix, is not added twice, and the first
                // entry found stays in its place.
                const bool known = std::any_of(hits.begin(), hits.end(), [&](const std::string& h) {
                    return h.substr(0, h.find(' ')) == hit.substr(0, hit.find(' '));
                });
                if (!known) {
                    hits.push_back(hit);
                }
            }
        }
        return hits;
    }

    // Unlike occurrences() above, the hits are left unsorted, because their order is part of what
    // is compared.
    std::vector<std::string> search(const std::vector<std::string>& conditions, int country) const {
        auto s = m_app->PropertySearch();
        for (const auto& condition : conditions) {
            s->addFilter(condition);
        }
        const auto items = s->MaterialItems(country);
        std::vector<std::string> hits;
        for (const auto& item : *items) {
            hits.push_back(item->IdDesigCountry + " " + item->Designation);
        }
        return hits;
    }

    objectstest::TestProgram m_program;
    std::shared_ptr<orvik::objects::Application> m_app = objectstest::connectedApplication();
};

TEST_F(GeneratedPropertySearch, HitsAreThoseOfThePlainSearchInItsOrder) {
    std::mt19937 random(11);
    // The bound is drawn before the case, so both come from the same generator in a fixed order
    // for every run.
    const auto condition = [&] {
        const std::string bound = std::to_string(random() % 100);
        switch (random() % 4) {
        case 0: // read in the order of the property's index
            // The property is one of the three generated SIDs, chosen per call.
            return "tabEigenschaftswerte.SID_Eigenschaft = " + std::to_string(kFirstProperty + random() % 3) +
                   " AND tabEigenschaftswerte.Eigenschaft_min >= " + bound;
        case 1: // read in the order of the matrices
            return "tabEigenschaftswerte.Eigenschaft_min <= " + bound;
        case 2: // read property by property, in no order of the matrices
            return "tabEigenschaftswerte.SID_Eigenschaft IN (" + std::to_string(kFirstProperty + 2) + ", " +
                   std::to_string(kFirstProperty) + ") AND tabEigenschaftswerte.Eigenschaft_min >= " + bound;
        default:
            return "tabEigenschaftswerte.SID_Eigenschaft >= " + std::to_string(kFirstProperty) +
                   " AND tabEigenschaftswerte.Eigenschaft_min >= " + bound;
        }
    };
    // Counts the runs whose expected result is not empty.
    int nonEmpty = 0;
    for (int run = 0; run < 60; ++run) {
        std::vector<std::string> conditions;
        // Each run combines one to three random conditions.
        for (int c = 1 + static_cast<int>(random() % 3); c > 0; --c) {
            conditions.push_back(condition());
        }
        // About one run in four restricts the hits to country 34; the rest use 0.
        const int country = random() % 4 == 0 ? 34 : 0;
        const auto expected = plainSearch(conditions, country);
        nonEmpty += expected.empty() ? 0 : 1;
        EXPECT_EQ(search(conditions, country), expected)
            << "run " << run << ": " << conditions.front() << " (" << conditions.size() << ")";
    }
    // Guards against the comparison passing only because most runs expect nothing.
    EXPECT_GT(nonEmpty, 30) << "the generated values find too little to compare";
}

TEST(PropertySearchFailureTest, AFailedQueryOfTheTablesIsToldOnce) {
    objectstest::TestProgram program;
    // Without tabEigenschaftskennung the query of the property tables fails, while the connection
    // itself still opens.
    test_support::runScript(program.databaseFolder() / "Graukant.MDB", "DROP TABLE tabEigenschaftskennung;");
    const auto app = objectstest::connectedApplication();
    // The search is set up directly on the connection here instead of through the application.
    PropertySearch s;
    s.Init(app->Connection());
    objectstest::ErrorLog log(s.Error);
    // The failed query gives an empty collection and exactly one error, not one per table or
    // value.
    EXPECT_EQ(s.PropertyBags("9", 34)->Count(), 0);
    EXPECT_EQ(log.count(), 1U);
}

TEST_F(PropertySearchTest, PropertyBagsOfAHitKeepTheValuesMeetingAnXmlCondition) {
    const auto s = search({strongYield, coldImpact});
    // The XML condition works on the values inside a hit's property tables; the hits themselves
    // still come from the two filters above.
    s->AddXmlFilter("@E='8' and @Tn<=-20");
    objectstest::ErrorLog log(s->Error);
    // Steel "9" in country 34 is the S355J2 hit of the first test.
    const auto bags = s->PropertyBags("9", 34);
    EXPECT_EQ(log.count(), 0U);
    ASSERT_EQ(bags->Count(), 1);
    const auto& bag = bags->Item(1);
    // Only the table of type 1 has a value that meets the XML condition, and only one value of it
    // is left, the impact energy of 27.
    EXPECT_EQ(bag->PropertyType, 1);
    ASSERT_EQ(bag->Properties->Count(), 1);
    EXPECT_EQ(bag->Properties->Item(1)->Name, "Kerbschlagarbeit (Charpy-V)");
    EXPECT_EQ(bag->Properties->Item(1)->Value_min.asDouble(), 27.0);
    // Footnotes are not reduced with the values; the bag keeps all of the matrix's footnotes.
    EXPECT_EQ(bag->Footnotes->Count(), 2) << "every footnote of the matrix";

    // Without an XML condition every value of every table.
    const auto all = search({strongYield})->PropertyBags("9", 34);
    ASSERT_EQ(all->Count(), 1);
    // Without an XML condition the same table keeps more than the single impact value.
    EXPECT_GT(all->Item(1)->Properties->Count(), 1);
    // Steel 9 has no property tables in country 30.
    EXPECT_EQ(search({strongYield})->PropertyBags("9", 30)->Count(), 0);
}

TEST(PropertySearchMatrixTest, UnreadableMatrixCostsOnlyItsOwnTable) {
    // C45 (steel 17) has a mechanical and a heat-treatment table in matrix 11.
    objectstest::TestProgram program;
    // The Eigenschaft_D text is cut off in the middle of a tag, so only the table of matrix 11
    // with Id_Eigenschaftskennung 1 cannot be read.
    test_support::runScript(program.databaseFolder() / "Graukant.MDB",
                            "UPDATE tabEigenschaftsMatrix SET Eigenschaft_D = '<Eigenschaften><Wert E=\"1\"' "
                            "WHERE Id_Eigenschaftsmatrix = 11 AND Id_Eigenschaftskennung = 1;");
    const auto app = objectstest::connectedApplication();
    PropertySearch s;
    s.Init(app->Connection());
    objectstest::ErrorLog log(s.Error);
    const auto bags = s.PropertyBags("17", 34);
    // One error names both the matrix and the steel, and reading goes on with the other tables.
    ASSERT_EQ(log.count(), 1U);
    EXPECT_NE(log.errors()[0].Description().find("matrix 11"), std::string::npos)
        << log.errors()[0].Description();
    EXPECT_NE(log.errors()[0].Description().find("steel 17"), std::string::npos)
        << log.errors()[0].Description();
    ASSERT_EQ(bags->Count(), 1);
    // What remains is the table of type 3, the heat-treatment one.
    EXPECT_EQ(bags->Item(1)->PropertyType, 3);
}

} // namespace

namespace {

TEST(DaoPropertyBagBuilderTest, ValuesFromRowsWithTheirRemarksAsFootnotes) {
    objectstest::TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto& db = app->Connection()->Database();
    orvik::dataservice::PropertyManager manager;
    // The property kinds, and the standards of steel "1" in country 34, must both be present
    // before a bag can be built.
    const auto kinds = manager.GetPropertyTypeList(db, 0);
    const auto standards = manager.GetPropertyStandardBySteelId(db, "1", 34, 0);
    ASSERT_TRUE(kinds && standards && !standards->eof());
    orvik::objects::DaoPropertyBagBuilder builder;
    // The builder is initialised with the connection before any bag is created.
    builder.Initialize(app->Connection());

    // The mechanical values of 1.0038 in matrix 1: eighteen, of which the five elongations carry
    // remark 1 and the impact energy remark 3 (from the sample rows).
    const auto bag =
        builder.CreatePropertyBag(orvik::common::Language::German, *kinds, *standards,
                                  manager.GetPropertyValuesBySearchResult(db, "1", 34, "1", 1, 0));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->PropertyType, 1);
    EXPECT_EQ(bag->Properties->Count(), 18);
    // Five elongations share remark 1 and the impact energy has remark 3, so two footnotes in all.
    ASSERT_EQ(bag->Footnotes->Count(), 2) << "a remark of several values is held once";
    EXPECT_EQ(bag->Footnotes->Item(1)->Footnote, "Anfangsmesslänge L0 = 5,65 · √S0.");
    int elongations = 0;
    for (const auto& value : *bag->Properties) {
        if (value->propertyId == 6) {
            ++elongations;
            ASSERT_EQ(value->FootnoteReferences->Count(), 1);
            EXPECT_EQ(value->FootnoteReferences->Item(1)->ID_Footnote, 1);
            // A value's reference carries the same symbol as the footnote it points to in the bag.
            EXPECT_EQ(value->FootnoteReferences->Item(1)->Symbol, bag->Footnotes->Item(1)->Symbol);
            EXPECT_EQ(value->Specimen, "längs");
        } else if (value->propertyId == 8) {
            EXPECT_EQ(value->FootnoteReferences->Item(1)->ID_Footnote, 3);
            EXPECT_EQ(value->Value_min.asDouble(), 27.0);
        } else {
            EXPECT_EQ(value->FootnoteReferences->Count(), 0);
        }
    }
    EXPECT_EQ(elongations, 5);

    // The same call with 2 in place of 1 yields no value rows for this steel.
    const auto none =
        builder.CreatePropertyBag(orvik::common::Language::German, *kinds, *standards,
                                  manager.GetPropertyValuesBySearchResult(db, "1", 34, "1", 2, 0));
    ASSERT_NE(none, nullptr) << "empty value rows still give a bag";
    EXPECT_EQ(none->Properties->Count(), 0);
    // Missing value rows (a null) give no bag, unlike empty value rows, which give an empty bag.
    EXPECT_EQ(builder.CreatePropertyBag(orvik::common::Language::German, *kinds, *standards, nullptr),
              nullptr);
}

} // namespace

namespace {

TEST(CombinationOfSearchesTest, DesignationCompositionAndPropertyResultsIntersect) {
    objectstest::TestProgram program;
    const auto app = objectstest::connectedApplication();
    // Worked out from the sample rows: the symbols S355J* are S355JR, S355J0 and S355J2 (Europe 53,
    // 60, 68; United Kingdom 55, 62, 70); a carbon maximum of at most 0.20 % holds for the thin
    // analyses of S355J0, S355J2 and S355K2 (in Europe 60, 68, 76); the property search finds
    // S355J2 and S355K2 (68, 76). Only S355J2 in Europe is in all three.
    const auto designations =
        app->List()->Materials(-1, -1, -1, -1, -1, true, true, true, "SuchBezeichnung Like 'S355J*'");
    ASSERT_NE(designations, nullptr);
    orvik::dataservice::CompositionManager compositionManager;
    auto criteria = std::make_shared<orvik::common::CompositionSearchItems>();
    // A single carbon criterion with 0.2 as its upper bound, searched in country 34.
    criteria->Add("C", "", "0.2", "", "", "", orvik::common::CompositionSearchMethod::Outside, "1");
    const auto compositions =
        compositionManager.SearchCompositions(app->Connection()->Database(), 34, criteria);
    ASSERT_NE(compositions, nullptr);
    PropertySearch search;
    search.Init(app->Connection());
    search.addFilter(strongYield);
    search.addFilter(coldImpact);

    orvik::objects::CombinationResultBuilder builder;
    // Each result set is registered with true, and each Include call below puts it into the
    // intersection that Build computes.
    builder.SetDesignationResultSet(designations, true);
    builder.SetCompositionResultSet(compositions, true);
    builder.SetPropertyResult(search.MaterialItems(0), true);
    builder.IncludeDesignation(true);
    builder.IncludeComposition(true);
    builder.IncludeProperty(true);
    const auto list = builder.Build();
    // Only occurrence 68, S355J2 of steel 9, is in all three results.
    ASSERT_EQ(list->Count(), 1);
    list->MoveFirst();
    EXPECT_EQ(list->Current()->IdDesigCountry, "68");
    EXPECT_EQ(list->Current()->Designation, "S355J2");
    EXPECT_EQ(list->Current()->idSteel, "9");

    // Without the property result the designation and composition results alone meet in S355J0
    // and S355J2, each in Europe.
    builder.IncludeProperty(false);
    std::vector<std::string> both;
    const auto pair = builder.Build();
    // The loop stops at the last position as well as on a null current entry, so it cannot run
    // past the end.
    for (pair->MoveFirst(); pair->Current(); pair->MoveNext()) {
        both.push_back(pair->Current()->IdDesigCountry);
        if (pair->position() == pair->Count()) {
            break;
        }
    }
    // Sorting and removing duplicates lets an occurrence listed more than once count only once in
    // the comparison.
    std::sort(both.begin(), both.end());
    both.erase(std::unique(both.begin(), both.end()), both.end());
    EXPECT_EQ(both, (std::vector<std::string>{"60", "68"}));
}

} // namespace
