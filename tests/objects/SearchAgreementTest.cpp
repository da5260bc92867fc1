// The searches' quick paths against the plain ones they replace, on a generated database of a few
// hundred steels and many criteria taken from its own analyses: the same rows, in the same order,
// with every column alike (ties of IndexSort, Nulls and joined designations included).

#ifdef GK_HAVE_GENERATOR

#include "ServiceTestSupport.h"
#include "common/CompositionSearchItems.h"
#include "dataservice/CompositionManager.h"
#include "generator/LargeDatabaseGenerator.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"
#include "test_support/FixtureDatabases.h"
#include "test_support/TempFolder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>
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
    }
    static void TearDownTestSuite() {
        s_db.reset();
        s_opener.reset();
        s_dir.reset();
    }
    static const DatabasePtr& db() { return s_db; }

private:
    static inline std::unique_ptr<test_support::TempFolder> s_dir;
    static inline std::unique_ptr<servicetest::Opener> s_opener;
    static inline DatabasePtr s_db;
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
                        std::int32_t maxTolerance) {
    const auto run = [&](std::int32_t tolerance) {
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
        return manager.SearchCompositions(db, 0, copy);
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
            EXPECT_EQ(log.count(), 0U);
            nonEmpty += plain.empty() ? 0 : 1;
        }
    }
    // The inputs must reach rows, or the comparison shows nothing.
    EXPECT_GT(nonEmpty, analyses.size());
}

} // namespace

#endif
