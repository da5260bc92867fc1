// The searches' quick paths against the plain ones they replace, on a generated database of a few
// hundred steels and many criteria taken from its own analyses: the same rows, in the same order,
// with every column alike (ties of IndexSort, Nulls and joined designations included).

#ifdef GK_HAVE_GENERATOR

#include "ServiceTestSupport.h"
#include "common/CompositionSearchItems.h"
#include "common/Helper.h"
#include "dataservice/CompSearchSqlBuilder.h"
#include "dataservice/CompositionManager.h"
#include "dataservice/DesignationManager.h"
#include "dataservice/MaterialManager.h"
#include "generator/LargeDatabaseGenerator.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/CombinationResultItem.h"
#include "objects/CombinationResultList.h"
#include "objects/MaterialItems.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"
#include "test_support/FixtureDatabases.h"
#include "test_support/TempFolder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvik::common::CompositionSearchItems;
using orvik::common::CompositionSearchMethod;
using orvik::dataservice::CompositionManager;
using orvik::dataservice::DatabasePtr;
using orvik::dataservice::RecordsetPtr;

class SearchAgreement : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<test_support::TempFolder>();
        generator::GeneratorOptions options;
        options.steelCount = 300;
        options.seed = 43;
        options.outputDir = s_dir->path();
        options.schemaDir = test_support::schemaFolder();
        generator::LargeDatabaseGenerator(options).generate();
        s_opener = std::make_unique<servicetest::Opener>();
        s_db = s_opener->open((s_dir->path() / "Graukant.MDB").string());
        s_filter = s_opener->open((s_dir->path() / "Filter.mdb").string());
    }
    static void TearDownTestSuite() {
        s_filter.reset();
        s_db.reset();
        s_opener.reset();
        s_dir.reset();
    }
    static const DatabasePtr& db() { return s_db; }
    static const DatabasePtr& filter() { return s_filter; }

private:
    static inline std::unique_ptr<test_support::TempFolder> s_dir;
    static inline std::unique_ptr<servicetest::Opener> s_opener;
    static inline DatabasePtr s_db;
    static inline DatabasePtr s_filter;
};

/// Every row of the set from where it stands, each column as text (Null marked).
std::vector<std::vector<std::string>> rowsOf(const RecordsetPtr& rs) {
    std::vector<std::vector<std::string>> rows;
    for (; rs && !rs->eof(); rs->moveNext()) {
        std::vector<std::string> row;
        for (std::int32_t c = 0; c < rs->fieldCount(); ++c) {
            const auto value = rs->field(c);
            row.push_back(value.isNull() ? "<null>" : platform::CStr(value));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string number(double value) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out << value;
    return out.str();
}

struct Value {
    std::string element;
    std::string min;
    std::string max;
};

/// The element values of compositions drawn at random, in the order of the elements.
std::vector<std::vector<Value>> drawnAnalyses(const DatabasePtr& db, std::size_t count) {
    const auto ids = db->openRecordset("SELECT Id_Analyse FROM tabAnalyse ORDER BY Id_Analyse",
                                       platform::db::RecordsetType::Snapshot);
    std::vector<std::int64_t> all;
    for (; !ids->eof(); ids->moveNext()) {
        all.push_back(ids->field(0).asInteger());
    }
    std::mt19937 random(43);
    std::shuffle(all.begin(), all.end(), random);
    std::vector<std::vector<Value>> analyses;
    for (std::size_t i = 0; i < all.size() && analyses.size() < count; ++i) {
        const auto values =
            db->openRecordset("SELECT w.ID_Element, w.MinWert, w.MaxWert FROM tabAnalyseWert AS w INNER JOIN "
                              "tabElemente AS e ON "
                              "w.ID_Element = e.ID_Element WHERE w.Id_Analyse = " +
                                  std::to_string(all[i]) + " AND e.Anzahl_NK > 0 ORDER BY e.Sortierung",
                              platform::db::RecordsetType::Snapshot);
        std::vector<Value> analysis;
        for (; !values->eof(); values->moveNext()) {
            const auto element = platform::CStr(values->field(0));
            if (element.find('-') != std::string::npos) {
                continue;
            }
            const auto min = values->field(1);
            const auto max = values->field(2);
            analysis.push_back({element, min.isNull() ? "" : number(platform::CDbl(min)),
                                max.isNull() ? "" : number(platform::CDbl(max))});
        }
        if (!analysis.empty()) {
            analyses.push_back(std::move(analysis));
        }
    }
    return analyses;
}

std::shared_ptr<CompositionSearchItems> criteriaOf(const std::vector<Value>& analysis, std::size_t elements,
                                                   CompositionSearchMethod method) {
    auto items = std::make_shared<CompositionSearchItems>();
    for (std::size_t i = 0; i < analysis.size() && i < elements; ++i) {
        items->Add(analysis[i].element, analysis[i].min, analysis[i].max, "", "", "", method,
                   std::to_string(i + 1));
    }
    return items;
}

std::int32_t halfEven(double x) {
    return static_cast<std::int32_t>(std::nearbyint(x));
}

/// The narrowing as it was first written: each round's rows read to their end to count them.
RecordsetPtr plainFuzzy(CompositionManager& manager, const DatabasePtr& db,
                        const std::shared_ptr<CompositionSearchItems>& items, std::int32_t wanted,
                        std::int32_t maxTolerance, std::int32_t country = 0, std::int32_t* chosen = nullptr) {
    const auto run = [&](std::int32_t tolerance) {
        if (chosen != nullptr) {
            *chosen = tolerance;
        }
        auto copy = items->Copy();
        for (std::int32_t p = 1; p <= copy->Count(); ++p) {
            const auto item = copy->item(p);
            if (item->ToleranceMin().empty()) {
                item->ToleranceMin(std::to_string(tolerance));
            }
            if (item->ToleranceMax().empty()) {
                item->ToleranceMax(std::to_string(tolerance));
            }
        }
        return manager.SearchCompositions(db, country, copy);
    };
    std::int32_t tol = maxTolerance;
    std::int32_t upper = maxTolerance;
    std::int64_t bestDiff = -1;
    std::int32_t bestTol = 0;
    std::int32_t lastTol = 0;
    std::int64_t count = 0;
    RecordsetPtr rs;
    for (;;) {
        rs = run(tol);
        if (!rs->eof()) {
            rs->moveLast();
            count = rs->recordCount();
            const std::int64_t diff = std::llabs(wanted - count);
            if (bestDiff < 0 || diff < bestDiff) {
                bestDiff = diff;
                bestTol = tol;
            }
            if (count == wanted) {
                bestDiff = 0;
                break;
            }
            if (count > wanted) {
                upper = tol;
                tol -= halfEven(tol / 2.0);
            } else if (tol == maxTolerance) {
                break;
            } else {
                tol += halfEven((upper - tol) / 2.0);
            }
        } else {
            count = 0;
            if (tol == maxTolerance) {
                break;
            }
            tol += halfEven((upper - tol) / 2.0);
        }
        if (tol == lastTol) {
            break;
        }
        lastTol = tol;
        if (tol >= maxTolerance) {
            break;
        }
    }
    if (std::llabs(wanted - count) >= bestDiff || count == 0) {
        rs = run(bestTol);
    }
    if (!rs->eof()) {
        rs->moveFirst();
    }
    return rs;
}

/// The symbols of every element, as the service knows them.
std::vector<std::string> elementSymbols(const DatabasePtr& db) {
    const auto symbols =
        db->openRecordset("SELECT ID_Element FROM tabElemente", platform::db::RecordsetType::Snapshot);
    std::vector<std::string> elements;
    for (; !symbols->eof(); symbols->moveNext()) {
        elements.push_back(platform::CStr(symbols->field(0)));
    }
    return elements;
}

/// `search` (a statement of the composition search) over the tables its hits are derived from, as the
/// search read them before: its criteria and country on the join of the link, designation,
/// occurrence and country tables.
std::string overTheJoinedTables(const std::string& search) {
    const std::string where = " WHERE ";
    const auto at = search.find(where);
    EXPECT_NE(at, std::string::npos) << search;
    std::string criteria = search.substr(at + where.size());
    for (const std::string column : {"Id_Land", "IndexSort"}) {
        const std::string hits = "tabAnalyseSuchenBez." + column;
        for (auto found = criteria.find(hits); found != std::string::npos; found = criteria.find(hits)) {
            criteria.replace(found, hits.size(), "tabStahlbezVorkommen." + column);
        }
    }
    return "SELECT DISTINCT tabAnalyseSuchen.Id_Analyse, tabStahlbez.Id_Stahlbez, tabStahlbez.Id_Stahl AS "
           "Id_Stahl, "
           "tabStahlbezVorkommen.Id_StahlbezVorkommen, tabStahlbez.Bezeichnung+' "
           "('+tabLand.Landeskuerzel+')' AS "
           "Bezeichnung, tabStahlbez.Kennung, tabStahlbezVorkommen.Id_Land AS Id_Land, "
           "tabStahlbezVorkommen.IndexSort "
           "FROM (tabStahlbez INNER JOIN (tabLand INNER JOIN tabStahlbezVorkommen ON tabLand.ID_Land = "
           "tabStahlbezVorkommen.Id_Land) ON tabStahlbez.Id_Stahlbez = tabStahlbezVorkommen.Id_Stahlbez) "
           "INNER JOIN "
           "(tabAnalyseSuchen INNER JOIN zuoStahlbez_Analyse ON tabAnalyseSuchen.Id_Analyse = "
           "zuoStahlbez_Analyse.Id_Analyse) ON tabStahlbez.Id_Stahlbez = zuoStahlbez_Analyse.Id_Stahlbez "
           "WHERE " +
           criteria;
}

template <typename Rows> Rows sorted(Rows rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

// The search reads its join without DISTINCT, as its keys make every row one of its own: the rows and
// their order (ties of IndexSort included) are those of the statement with DISTINCT, unplanned, for
// criteria taken from many analyses, both methods, a few and all elements, all and single countries;
// and its count agrees, up to a limit too.
TEST_F(SearchAgreement, ExactSearchGivesTheRowsOfTheStatementWithDistinct) {
    using orvik::dataservice::CompSearchSqlBuilder;
    const auto elements = elementSymbols(db());
    const auto analyses = drawnAnalyses(db(), 40);
    ASSERT_GE(analyses.size(), 30U);
    CompositionManager manager;
    std::size_t nonEmpty = 0;
    for (std::size_t a = 0; a < analyses.size(); ++a) {
        const auto method = a % 2 == 0 ? CompositionSearchMethod::Inside : CompositionSearchMethod::Outside;
        for (const std::size_t count : {std::size_t{2}, std::size_t{99}}) {
            const auto items = criteriaOf(analyses[a], count, method);
            CompSearchSqlBuilder plain;
            plain.SetCompositionSearchItems(items);
            plain.SetKnownElements(elements);
            for (const std::int32_t country : {0, 34}) {
                SCOPED_TRACE("analysis " + std::to_string(a) + ", elements " + std::to_string(count) +
                             ", country " + std::to_string(country));
                auto sql = plain.GetSearchSql(country);
                ASSERT_EQ(sql.rfind("SELECT ", 0), 0U);
                sql.insert(std::string("SELECT ").size(), "DISTINCT ");
                const auto expected = rowsOf(db()->openRecordset(sql, platform::db::RecordsetType::Snapshot));
                // The hits derived by the build are the rows of the tables they come from.
                EXPECT_EQ(sorted(rowsOf(db()->openRecordset(overTheJoinedTables(sql),
                                                            platform::db::RecordsetType::Snapshot))),
                          sorted(expected));
                // Read at once and in parts at the same time, as over a large search table.
                for (const std::int32_t parts : {1, 4}) {
                    manager.ReadInPartsFrom(1, parts);
                    EXPECT_EQ(rowsOf(manager.SearchCompositions(db(), country, items)), expected)
                        << parts << " parts";
                }
                const auto counted =
                    db()->openRecordset(plain.GetCountSql(country), platform::db::RecordsetType::Snapshot);
                EXPECT_EQ(counted->field(0).asInteger(), static_cast<std::int64_t>(expected.size()));
                const auto capped =
                    db()->openRecordset(plain.GetCountSql(country, 3), platform::db::RecordsetType::Snapshot);
                EXPECT_EQ(capped->field(0).asInteger(), std::min<std::int64_t>(3, expected.size()));
                nonEmpty += expected.size() > 1 ? 1 : 0;
            }
        }
    }
    // The criteria must reach rows, or the comparison shows nothing.
    EXPECT_GT(nonEmpty, analyses.size());
}

// The fuzzy search counts its rounds without reading their rows; it must still choose the round the
// plain narrowing chose and give its rows as they were.
TEST_F(SearchAgreement, FuzzySearchGivesTheRowsOfThePlainNarrowing) {
    const auto analyses = drawnAnalyses(db(), 40);
    ASSERT_GE(analyses.size(), 40U);
    struct Shape {
        std::size_t elements;
        std::int32_t wanted;
        std::int32_t maxTolerance;
        CompositionSearchMethod method;
    };
    const Shape shapes[] = {
        {3, 1, 10, CompositionSearchMethod::Outside},   {99, 20, 50, CompositionSearchMethod::Outside},
        {3, 100, 50, CompositionSearchMethod::Outside}, {99, 1, 50, CompositionSearchMethod::Inside},
        {3, 20, 10, CompositionSearchMethod::Inside},   {2, 5, 50, CompositionSearchMethod::Outside},
        {1, 300, 50, CompositionSearchMethod::Outside}};
    std::size_t nonEmpty = 0;
    for (std::size_t i = 0; i < analyses.size(); ++i) {
        for (const Shape& shape : shapes) {
            SCOPED_TRACE("analysis " + std::to_string(i) + ", " + std::to_string(shape.elements) +
                         " elements, " + std::to_string(shape.wanted) + " wanted, tolerance " +
                         std::to_string(shape.maxTolerance));
            const auto items = criteriaOf(analyses[i], shape.elements, shape.method);
            CompositionManager manager;
            servicetest::EventLog log(manager);
            const auto plain = rowsOf(plainFuzzy(manager, db(), items, shape.wanted, shape.maxTolerance));
            const auto quick =
                rowsOf(manager.FuzzySearchCompositions(db(), 0, items, shape.wanted, shape.maxTolerance));
            EXPECT_EQ(quick, plain);
            // Every round it must count exactly counted in one statement.
            manager.CountRoundsTogetherFrom(0);
            const auto together =
                rowsOf(manager.FuzzySearchCompositions(db(), 0, items, shape.wanted, shape.maxTolerance));
            EXPECT_EQ(together, plain);
            EXPECT_EQ(log.count(), 0U);
            nonEmpty += plain.empty() ? 0 : 1;
        }
    }
    // The inputs must reach rows, or the comparison shows nothing.
    EXPECT_GT(nonEmpty, analyses.size());
}

/// Rounds of the criteria under several tolerances compared in one statement: each round's number
/// there is its own count less one number shared by all, the rows every round finds (at most the
/// fewest of a round). Returns that shared number.
std::int64_t expectRoundsComparedTogetherAsCountedApart(const DatabasePtr& db,
                                                        const std::shared_ptr<CompositionSearchItems>& items,
                                                        std::int32_t country) {
    using orvik::dataservice::CompSearchSqlBuilder;
    const auto elements = elementSymbols(db);
    std::vector<std::shared_ptr<const CompositionSearchItems>> rounds;
    for (const std::int32_t tolerance : {1, 7, 25, 50}) {
        auto copy = items->Copy();
        for (std::int32_t p = 1; p <= copy->Count(); ++p) {
            copy->item(p)->ToleranceMin(std::to_string(tolerance));
            copy->item(p)->ToleranceMax(std::to_string(tolerance));
        }
        rounds.push_back(std::move(copy));
    }
    const auto together =
        db->openRecordset(CompSearchSqlBuilder::GetRoundDifferencesSql(country, rounds, elements),
                          platform::db::RecordsetType::Snapshot);
    EXPECT_FALSE(together->eof());
    // In parts over ranges of the compositions, read at the same time, their rows add up to it.
    const auto range =
        db->openRecordset(CompSearchSqlBuilder::GetIdRangeSql(), platform::db::RecordsetType::Snapshot);
    const auto parts = CompSearchSqlBuilder::GetRoundDifferencesSqlInParts(
        country, rounds, elements, range->field(0).asInteger(), range->field(1).asInteger(), 5);
    EXPECT_EQ(parts.size(), 5U);
    std::vector<std::int64_t> summed(rounds.size(), 0);
    for (const auto rows = db->openSnapshotOfParts(parts); !rows->eof(); rows->moveNext()) {
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            const auto value = rows->field(static_cast<std::int32_t>(k));
            summed[k] += value.isNull() ? 0 : value.asInteger();
        }
    }
    std::optional<std::int64_t> shared;
    std::int64_t fewest = -1;
    for (std::size_t k = 0; k < rounds.size() && !together->eof(); ++k) {
        CompSearchSqlBuilder apart;
        apart.SetCompositionSearchItems(rounds[k]);
        apart.SetKnownElements(elements);
        const auto one = db->openRecordset(apart.GetCountSql(country), platform::db::RecordsetType::Snapshot);
        const auto value = together->field(static_cast<std::int32_t>(k));
        const auto count = one->field(0).asInteger();
        const auto less = count - (value.isNull() ? 0 : value.asInteger());
        EXPECT_EQ(summed[k], value.isNull() ? 0 : value.asInteger()) << "round " << k << " in parts";
        EXPECT_EQ(less, shared.value_or(less)) << "round " << k;
        shared = less;
        fewest = fewest < 0 ? count : std::min(fewest, count);
    }
    EXPECT_GE(shared.value_or(0), 0);
    EXPECT_LE(shared.value_or(0), fewest);
    return shared.value_or(0);
}

// Broad criteria, where every round finds more than twice the wanted number and the rounds are then
// counted exactly one by one, or compared all in one statement without the rows they share: the round the
// plain narrowing chose, its rows in their order, for every country and single ones, with elements asked to
// be absent and with rounds that do not hold one another.
TEST_F(SearchAgreement, FuzzySearchOfBroadCriteriaGivesTheRowsOfThePlainNarrowing) {
    struct Criterion {
        const char* element;
        const char* min;
        const char* max;
    };
    const std::vector<std::vector<Criterion>> broad = {
        {{"C", "0", "1"}, {"Si", "0", "2"}, {"Mn", "0", "3"}},
        {{"C", "0", "0.5"}},
        {{"Mn", "0.2", ""}},
        {{"C", "", "0.6"}, {"Si", "", ""}},
        {{"C", "0.05", "0.9"}, {"Mn", "0.1", "2"}, {"Cr", "", ""}},
        // A lower bound alone narrows as the tolerance grows, a range widens: rounds that do not hold
        // one another, whose fewest need not be the smallest tolerance.
        {{"C", "0.1", "0.8"}, {"Mn", "0.3", ""}},
        {{"Si", "0", "1"}, {"C", "0.15", ""}, {"Mn", "", "1.5"}},
    };
    std::size_t nonEmpty = 0;
    std::size_t sharedRows = 0;
    for (std::size_t b = 0; b < broad.size(); ++b) {
        for (const auto method : {CompositionSearchMethod::Inside, CompositionSearchMethod::Outside}) {
            auto items = std::make_shared<CompositionSearchItems>();
            for (std::size_t i = 0; i < broad[b].size(); ++i) {
                items->Add(broad[b][i].element, broad[b][i].min, broad[b][i].max, "", "", "", method,
                           std::to_string(i + 1));
            }
            for (const std::int32_t country : {0, 34, 30, 5}) {
                sharedRows += expectRoundsComparedTogetherAsCountedApart(db(), items, country) > 0 ? 1 : 0;
                for (const std::int32_t wanted : {1, 20, 100}) {
                    for (const std::int32_t maxTolerance : {10, 50}) {
                        SCOPED_TRACE("criteria " + std::to_string(b) + ", country " +
                                     std::to_string(country) + ", " + std::to_string(wanted) +
                                     " wanted, tolerance " + std::to_string(maxTolerance));
                        CompositionManager manager;
                        servicetest::EventLog log(manager);
                        std::int32_t plainTolerance = -1;
                        const auto plain = rowsOf(
                            plainFuzzy(manager, db(), items, wanted, maxTolerance, country, &plainTolerance));
                        // Rounds counted one by one or together, each read at once or in parts
                        // over ranges of the search table at the same time.
                        const std::pair<std::int64_t, std::int32_t> ways[] = {
                            {0, 1}, {1, 3}, {50, 1}, {50, 3}};
                        for (const auto& [from, parts] : ways) {
                            manager.CountRoundsTogetherFrom(from);
                            manager.ReadInPartsFrom(1, parts);
                            // The tolerance told last is the one chosen, shown to the user: the
                            // earliest of rounds that give as many rows, not only their rows.
                            std::int32_t told = -1;
                            const auto tell = [&](std::int32_t, std::int32_t tolerance) {
                                told = tolerance;
                                return true;
                            };
                            EXPECT_EQ(rowsOf(manager.FuzzySearchCompositions(db(), country, items, wanted,
                                                                             maxTolerance, tell)),
                                      plain)
                                << "counted together from " << from << ", in " << parts << " parts";
                            EXPECT_EQ(told, plainTolerance)
                                << "counted together from " << from << ", in " << parts << " parts";
                        }
                        EXPECT_EQ(log.count(), 0U);
                        nonEmpty += plain.size() > 3 * static_cast<std::size_t>(wanted) ? 1 : 0;
                    }
                }
            }
        }
    }
    // Many inputs must find far more than wanted, or the rounds are never counted exactly; and rounds
    // must share rows, or leaving them out is never tried.
    EXPECT_GT(nonEmpty, 40U);
    EXPECT_GT(sharedRows, 20U);
}

/// The occurrences of the filter database in a random order.
std::vector<std::int64_t> shuffledOccurrences(const DatabasePtr& filter, unsigned seed) {
    const auto all = filter->openRecordset("SELECT Id_StahlbezVorkommen FROM Stahlbez_Gruppe_Land",
                                           platform::db::RecordsetType::Snapshot);
    std::vector<std::int64_t> ids;
    for (; !all->eof(); all->moveNext()) {
        ids.push_back(all->field(0).asInteger());
    }
    std::mt19937 random(seed);
    std::shuffle(ids.begin(), ids.end(), random);
    return ids;
}

/// A search result over the given occurrences, with the columns and order the searches give (ties of
/// IndexSort included); ids the database lacks find nothing.
RecordsetPtr resultOf(const DatabasePtr& filter, const std::vector<std::int64_t>& ids) {
    std::string list;
    for (const auto id : ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return filter->openRecordset(
        "SELECT Id_StahlbezVorkommen, Id_Stahl, Id_Stahlbez, Bezeichnung, IndexSort, Id_Land "
        "FROM Stahlbez_Gruppe_Land WHERE Id_StahlbezVorkommen IN (" +
            (list.empty() ? std::string("-1") : list) + ") ORDER BY IndexSort",
        platform::db::RecordsetType::Snapshot);
}

std::shared_ptr<orvik::objects::MaterialItems> itemsOf(const RecordsetPtr& rs) {
    auto items = std::make_shared<orvik::objects::MaterialItems>();
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        auto item = std::make_shared<orvik::objects::MaterialItem>();
        item->IdDesigCountry = platform::CStr(rs->field("Id_StahlbezVorkommen"));
        item->ID_Steel = platform::CStr(rs->field("Id_Stahl"));
        item->ID_Label = platform::CStr(rs->field("Id_Stahlbez"));
        item->Designation = platform::CStr(rs->field("Bezeichnung"));
        item->Order = platform::CLng(rs->field("IndexSort"));
        item->IdCountry = platform::CLng(rs->field("Id_Land"));
        items->Add(std::move(item));
    }
    return items;
}

std::vector<std::string> combined(orvik::objects::CombinationResultBuilder& builder) {
    builder.IncludeDesignation(true);
    builder.IncludeComposition(true);
    builder.IncludeProperty(true);
    const auto list = builder.Build();
    std::vector<std::string> rows;
    for (int position = 1; list && position <= list->Count(); ++position) {
        list->Move(position);
        const auto item = list->Current();
        rows.push_back(item->IdDesigCountry + "|" + item->idSteel + "|" + item->IdDesignation + "|" +
                       item->Designation + "|" + std::to_string(item->Order) + "|" +
                       std::to_string(item->IdCountry));
    }
    return rows;
}

// A designation list asked which occurrences it holds, instead of read to its end, must combine into
// the rows the reading gives: lists of every country and of one, against results that hold ids the
// list lacks, that drive by themselves or as a property result.
TEST_F(SearchAgreement, DesignationListAskedCombinesAsRead) {
    const auto occurrences = shuffledOccurrences(filter(), 43);
    ASSERT_GT(occurrences.size(), 2000U);
    std::mt19937 random(44);
    std::size_t asked = 0;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Every country, then countries of their own and 34, whose list takes in 32 and 18.
        const std::int32_t country = std::array{-1, 34, 60, 5}[static_cast<std::size_t>(round % 4)];
        orvik::dataservice::MaterialManager manager([] { return false; });
        orvik::dataservice::ListMembers members;
        const auto list =
            manager.GetMaterialList(filter(), -1, -1, -1, -1, country, true, true, true, "", &members);
        ASSERT_TRUE(list);
        ASSERT_TRUE(members);
        // Two results of up to forty occurrences each, one with an id beyond the database's.
        std::uniform_int_distribution<std::size_t> size(1, 40);
        std::uniform_int_distribution<std::size_t> from(0, occurrences.size() - 401);
        const auto start1 = from(random);
        const auto start2 = from(random);
        std::vector<std::int64_t> ids1(occurrences.begin() + static_cast<std::ptrdiff_t>(start1),
                                       occurrences.begin() +
                                           static_cast<std::ptrdiff_t>(start1 + size(random)));
        std::vector<std::int64_t> ids2(occurrences.begin() + static_cast<std::ptrdiff_t>(start2),
                                       occurrences.begin() +
                                           static_cast<std::ptrdiff_t>(start2 + size(random)));
        ids1.push_back(99999999);
        const bool byProperty = round % 2 == 1;
        const auto build = [&](bool ask) {
            orvik::objects::CombinationResultBuilder builder;
            builder.SetDesignationResultSet(list, true,
                                            ask ? orvik::objects::CombinationResultBuilder::Members(
                                                      [&](const std::vector<std::int64_t>& ids) {
                                                          ++asked;
                                                          return members(ids);
                                                      })
                                                : orvik::objects::CombinationResultBuilder::Members());
            builder.SetCompositionResultSet(resultOf(filter(), ids1), true);
            if (byProperty) {
                builder.SetPropertyResult(itemsOf(resultOf(filter(), ids2)), true);
            }
            return combined(builder);
        };
        const auto read = build(false);
        EXPECT_EQ(build(true), read);
    }
    // The lists must have been asked, or the comparison shows nothing.
    EXPECT_GT(asked, 30U);
}

/// A result over the given occurrences with its columns in another order and in other case, a
/// designation Null in every fifth row and IndexSort cut to few values (ties), as a search may give
/// them.
RecordsetPtr reshapedResultOf(const DatabasePtr& filter, const std::vector<std::int64_t>& ids) {
    std::string list;
    for (const auto id : ids) {
        list += (list.empty() ? "" : ", ") + std::to_string(id);
    }
    return filter->openRecordset(
        "SELECT id_land, IndexSort \\ 1000 AS INDEXSORT, IIf(Id_StahlbezVorkommen Mod 5 = 0, Null, "
        "Bezeichnung) AS bezeichnung, Id_Stahlbez, ID_STAHL, id_stahlbezvorkommen "
        "FROM Stahlbez_Gruppe_Land WHERE Id_StahlbezVorkommen IN (" +
            (list.empty() ? std::string("-1") : list) + ") ORDER BY IndexSort \\ 1000",
        platform::db::RecordsetType::Snapshot);
}

/// The plain combination: the rows of the driving result (the smallest, the earlier of equal ones)
/// whose occurrence every other result holds, in its order, each read by name.
std::vector<std::string> plainCombination(const std::vector<RecordsetPtr>& results) {
    std::size_t driving = 0;
    std::vector<std::vector<std::int64_t>> held(results.size());
    for (std::size_t i = 0; i < results.size(); ++i) {
        for (results[i]->moveFirst(); !results[i]->eof(); results[i]->moveNext()) {
            held[i].push_back(results[i]->field("Id_StahlbezVorkommen").asInteger());
        }
        if (held[i].size() < held[driving].size()) {
            driving = i;
        }
    }
    std::vector<std::string> rows;
    auto& set = *results[driving];
    for (set.moveFirst(); !set.eof(); set.moveNext()) {
        const auto occurrence = set.field("Id_StahlbezVorkommen").asInteger();
        bool inAll = true;
        for (std::size_t i = 0; i < held.size(); ++i) {
            inAll = inAll && std::find(held[i].begin(), held[i].end(), occurrence) != held[i].end();
        }
        if (inAll) {
            rows.push_back(std::to_string(occurrence) + "|" + platform::CStr(set.field("Id_Stahl")) + "|" +
                           platform::CStr(set.field("Id_Stahlbez")) + "|" +
                           orvik::common::Helper::CVarStr(set.field("Bezeichnung")) + "|" +
                           std::to_string(platform::CLng(set.field("IndexSort"))) + "|" +
                           std::to_string(platform::CLng(set.field("Id_Land"))));
        }
    }
    return rows;
}

// Results whose fields come in another order and case, with Null designations and ties of IndexSort,
// combine into the rows a plain reading by name gives: two and three results of random overlapping
// occurrences, each of them driving in turn.
TEST_F(SearchAgreement, CombinationReadsResultsOfAnyShapeAsByName) {
    const auto occurrences = shuffledOccurrences(filter(), 45);
    ASSERT_GT(occurrences.size(), 2000U);
    std::mt19937 random(46);
    std::size_t combinedRows = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Each result a window of the shuffled occurrences, the windows overlapping.
        std::uniform_int_distribution<std::size_t> size(1, 300);
        std::uniform_int_distribution<std::size_t> from(0, 400);
        const std::size_t results = round % 2 == 0 ? 2 : 3;
        std::vector<RecordsetPtr> sets;
        for (std::size_t i = 0; i < results; ++i) {
            const auto start = occurrences.begin() + static_cast<std::ptrdiff_t>(from(random));
            std::vector<std::int64_t> ids(start, start + static_cast<std::ptrdiff_t>(size(random)));
            sets.push_back(i % 2 == 0 ? reshapedResultOf(filter(), ids) : resultOf(filter(), ids));
        }
        // In the builder's order of results: analysis, extended analysis, designations.
        const auto expected = plainCombination(results == 3 ? std::vector{sets[0], sets[2], sets[1]} : sets);
        combinedRows += expected.size();
        orvik::objects::CombinationResultBuilder builder;
        builder.SetCompositionResultSet(sets[0], true);
        builder.SetDesignationResultSet(sets[1], true);
        if (results == 3) {
            builder.SetExtendedCompositionResultSet(sets[2], true);
            builder.IncludeExtComposition(true);
        }
        EXPECT_EQ(combined(builder), expected);
    }
    // Rows must have been combined, or the comparison shows nothing.
    EXPECT_GT(combinedRows, 100U);
}

// The material numbers of many steels read at once must be those each steel's own lookup gives: steels
// of the database in a random order and repeated, ones it lacks, malformed ids, countries with and
// without a number, over more steels than one statement takes.
TEST_F(SearchAgreement, MaterialNumbersReadAtOnceAreThoseReadOneByOne) {
    orvik::dataservice::DesignationManager manager;
    std::mt19937 random(47);
    std::uniform_int_distribution<int> steel(-5, 700);
    const std::array<std::int32_t, 6> countries = {34, 22, 1, 60, 5, 0};
    std::vector<orvik::dataservice::SteelInCountry> pairs;
    for (int i = 0; i < 3000; ++i) {
        const int id = steel(random);
        const std::string text = i % 97 == 0 ? "x" + std::to_string(id) : std::to_string(id);
        pairs.push_back({text, countries[static_cast<std::size_t>(random() % countries.size())]});
    }
    std::vector<std::string> oneByOne;
    std::size_t found = 0;
    for (const auto& pair : pairs) {
        oneByOne.push_back(manager.GetTop1MaterialNumber(db(), pair.idSteel, pair.idCountry));
        found += oneByOne.back().empty() ? 0 : 1;
    }
    EXPECT_EQ(manager.GetTop1MaterialNumbers(db(), pairs), oneByOne);
    // Numbers must have been found, or the comparison shows little.
    EXPECT_GT(found, 100U);
}

} // namespace

#endif
