// The combination of search results: which results count, which one drives, the intersection by
// designation occurrence and the list's cursor.

#include "PrintTestSupport.h"
#include "common/Helper.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/MaterialItems.h"
#include "platform/VbConvert.h"
#include "test_support/TestEnvironment.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

using orvik::objects::CombinationResultBuilder;
using orvik::objects::CombinationResultList;
using orvik::objects::MaterialItem;
using orvik::objects::MaterialItems;

// Result rows of three searches: occurrence, steel, designation, text, sort position, country.
const char* const results = R"(
CREATE TABLE tabTreffer (Suche TEXT, Nr INTEGER, Id_StahlbezVorkommen INTEGER, Id_Stahl INTEGER,
                         Id_Stahlbez INTEGER, Bezeichnung TEXT, IndexSort INTEGER, Id_Land INTEGER);
INSERT INTO tabTreffer VALUES
 ('B', 1, 101, 1, 11, '1.0038', 1, 1), ('B', 2, 102, 1, 12, 'S235JR', 2, 1),
 ('B', 3, 201, 2, 21, '1.0570', 1, 1), ('B', 4, 202, 2, 22, 'S355J2', 2, 1),
 ('B', 5, 301, 3, 31, '1.4301', 1, 1), ('B', 6, 302, 3, 32, 'X5CrNi18-10', 2, 1),
 ('B', 7, 303, 3, 33, '304', 1, 4), ('B', 8, 401, 4, 41, '1.7225', 1, 1),
 ('B', 9, 402, 4, 42, '42CrMo4', 2, 1), ('B', 10, 501, 5, 51, '1.0503', 1, 1),
 ('A', 1, 303, 3, 33, '304', 1, 4), ('A', 2, 202, 2, 22, 'S355J2', 2, 1),
 ('A', 3, 999, 9, 91, 'fremd', 1, 1),
 ('C', 1, 202, 2, 22, 'S355J2', 2, 1), ('C', 2, 102, 1, 12, 'S235JR', 2, 1),
 ('C', 3, 303, 3, 33, '304', 1, 4), ('C', 4, 401, 4, 41, '1.7225', 1, 1),
 ('N', 1, NULL, 9, 92, 'ohne', 1, 1), ('N', 2, 202, 2, 22, 'S355J2', 2, 1),
 ('N', 3, 303, 3, 33, '304', 1, 4);
)";

// Fixture over a scratch database holding the tabTreffer rows. search() selects one search's rows
// in Nr order, so every recordset keeps the same columns.
class CombinationTest : public ::testing::Test {
protected:
    CombinationResultBuilder::RecordsetPtr search(const char* which) {
        return m_db.rows(std::string("SELECT * FROM tabTreffer WHERE Suche = '") + which + "' ORDER BY Nr");
    }
    // "leer" matches no Suche value, which gives an empty recordset that still has every column.
    CombinationResultBuilder::RecordsetPtr none() { return search("leer"); }

    // Builds a property result from occurrence ids. Steel is the id divided by 100, order is the
    // remainder, the label is "L" plus the id, the designation is "P" plus the id, and the country
    // is 7: for 303 that gives steel "3", order 3, "L303" and "P303". These values differ from the
    // database rows, so a test can tell which result supplied an item's fields.
    static std::shared_ptr<MaterialItems> propertyHits(const std::vector<int>& occurrences) {
        auto items = std::make_shared<MaterialItems>();
        for (const int occurrence : occurrences) {
            auto item = std::make_shared<MaterialItem>();
            item->IdDesigCountry = std::to_string(occurrence);
            item->ID_Steel = std::to_string(occurrence / 100);
            item->ID_Label = "L" + std::to_string(occurrence);
            item->Designation = "P" + std::to_string(occurrence);
            item->IdCountry = 7;
            item->Order = occurrence % 100;
            items->Add(std::move(item));
        }
        return items;
    }

    // Walks the list from MoveFirst. MoveNext stays on the last item instead of running past it,
    // so the loop stops once the position reaches Count().
    static std::vector<std::string> occurrences(CombinationResultList& list) {
        std::vector<std::string> ids;
        for (list.MoveFirst(); list.Current(); list.MoveNext()) {
            ids.push_back(list.Current()->IdDesigCountry);
            if (list.position() == list.Count()) {
                break;
            }
        }
        return ids;
    }

    propstest::ScratchDatabase m_db{results};
};

TEST_F(CombinationTest, DesignationCompositionAndPropertyGiveTheirIntersection) {
    CombinationResultBuilder builder;
    builder.SetDesignationResultSet(search("B"), true);
    builder.SetCompositionResultSet(search("A"), true);
    builder.SetExtendedCompositionResultSet(search("C"), true);
    // Occurrences 402 and 101 are missing from the composition result and 303 and 202 are in all
    // four, so the expected list is 303, 202 in the property result's order.
    builder.SetPropertyResult(propertyHits({402, 303, 202, 101}), true);
    builder.IncludeDesignation(true);
    builder.IncludeComposition(true);
    builder.IncludeProperty(true);
    // The property result drives: its order, its fields.
    const auto list = builder.Build();
    EXPECT_EQ(occurrences(*list), (std::vector<std::string>{"303", "202"}));
    list->MoveFirst();
    EXPECT_EQ(list->Current()->Designation, "P303");
    EXPECT_EQ(list->Current()->idSteel, "3");
    EXPECT_EQ(list->Current()->IdDesignation, "L303");
    EXPECT_EQ(list->Current()->IdCountry, 7);
    // A second Build without any change in between returns the same list object.
    EXPECT_EQ(builder.Build(), list) << "the same list without a change";

    // Without the property result the smallest set (composition, 3 rows) drives.
    builder.IncludeProperty(false);
    // The three record sets now combine: A, with 3 rows, is smaller than C (4) and B (10), and its
    // 999 is in neither of the others.
    builder.IncludeExtComposition(true);
    EXPECT_EQ(occurrences(*builder.Build()), (std::vector<std::string>{"303", "202"}));
    // list is the object the builder refilled, so its first item now carries the composition row's
    // fields: designation id 33, country 4.
    list->MoveFirst();
    EXPECT_EQ(list->Current()->idSteel, "3");
    EXPECT_EQ(list->Current()->IdDesignation, "33");
    EXPECT_EQ(list->Current()->Designation, "304");
    EXPECT_EQ(list->Current()->Order, 1);
    EXPECT_EQ(list->Current()->IdCountry, 4);
}

TEST_F(CombinationTest, SmallerSetDrivesWhicheverWasSetFirst) {
    for (const bool designationFirst : {true, false}) {
        CombinationResultBuilder builder;
        if (designationFirst) {
            builder.SetDesignationResultSet(search("B"), true);
            builder.SetExtendedCompositionResultSet(search("C"), true);
        } else {
            builder.SetExtendedCompositionResultSet(search("C"), true);
            builder.SetDesignationResultSet(search("B"), true);
        }
        builder.IncludeDesignation(true);
        builder.IncludeExtComposition(true);
        // C, with 4 rows, drives against B, with 10, whichever was set first, so the result
        // follows C's order, and every one of its occurrences is in B.
        EXPECT_EQ(occurrences(*builder.Build()), (std::vector<std::string>{"202", "102", "303", "401"}));
    }
}

TEST_F(CombinationTest, FewerThanTwoPossibleResultsOrAnEmptyOneGiveAnEmptyList) {
    struct Case {
        const char* name;
        bool designation, composition, extended;
        bool compositionEmpty;
    };
    // The cases are: one included result, which is nothing to combine; an empty result with one
    // other; and an empty result that drives because it is the smallest of three. Each must give
    // an empty list.
    const Case cases[] = {
        {"one included", true, false, false, false},
        {"empty one with one other", true, true, false, true},
        {"empty one drives two others", true, true, true, true},
    };
    for (const auto& c : cases) {
        CombinationResultBuilder builder;
        builder.SetDesignationResultSet(search("B"), true);
        builder.SetCompositionResultSet(c.compositionEmpty ? none() : search("A"), true);
        builder.SetExtendedCompositionResultSet(search("C"), true);
        builder.IncludeDesignation(c.designation);
        builder.IncludeComposition(c.composition);
        builder.IncludeExtComposition(c.extended);
        EXPECT_EQ(builder.Build()->Count(), 0) << c.name;
    }
}

TEST_F(CombinationTest, PropertyResultDrivesAgainstOneRecordSet) {
    CombinationResultBuilder builder;
    builder.SetCompositionResultSet(search("A"), true);
    // The order is the property result's; 102 is not in the composition result.
    builder.SetPropertyResult(propertyHits({999, 303, 202, 102}), true);
    builder.IncludeComposition(true);
    builder.IncludeProperty(true);
    // With a single record set, the property result still drives: 999 is kept because A holds it.
    EXPECT_EQ(occurrences(*builder.Build()), (std::vector<std::string>{"999", "303", "202"}));
}

TEST_F(CombinationTest, NewResultsSwitchEverythingOffAndResetKeepsTheDesignationResult) {
    CombinationResultBuilder builder;
    int resets = 0;
    // ListReseted is counted to show that each new result and each Reset clears the list.
    const auto subscription = builder.ListReseted.subscribe([&] { ++resets; });
    builder.SetDesignationResultSet(search("B"), true);
    EXPECT_EQ(resets, 1);
    builder.IncludeDesignation(true);
    builder.SetPropertyResult(propertyHits({303}), true);
    EXPECT_EQ(resets, 2);
    // Setting a new result switched the earlier inclusion off.
    EXPECT_FALSE(builder.IncludeDesignation());

    builder.Reset();
    EXPECT_EQ(resets, 3);
    // Reset keeps the designation result but drops the property result, so only the designation
    // can still be combined until a new property result is set.
    EXPECT_TRUE(builder.DesignationCombinationPossible());
    EXPECT_FALSE(builder.PropertyCombinationPossible());
    builder.SetPropertyResult(propertyHits({303, 501}), true);
    builder.IncludeDesignation(true);
    builder.IncludeProperty(true);
    // Both 303 and 501 are in the designation result, so both remain, in the property result's
    // order.
    EXPECT_EQ(occurrences(*builder.Build()), (std::vector<std::string>{"303", "501"}));
}

TEST_F(CombinationTest, FailingBuildRaisesOnceAndReturnsAnEmptyList) {
    // A result without the occurrence column cannot be searched.
    propstest::ScratchDatabase other("CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1), (2);");
    CombinationResultBuilder builder;
    std::vector<std::shared_ptr<const orvik::common::Exception>> errors;
    const auto subscription =
        builder.ThrowException.subscribe([&](const auto& error) { errors.push_back(error); });
    builder.SetDesignationResultSet(search("B"), true);
    builder.SetCompositionResultSet(other.rows("SELECT * FROM t"), true);
    builder.IncludeDesignation(true);
    builder.IncludeComposition(true);
    const auto list = builder.Build();
    // The failure is reported through ThrowException exactly once, and Build still returns a list,
    // which is empty instead of null.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Count(), 0);
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_EQ(errors[0]->Modul(), "CombinationResultBuilder");
    EXPECT_EQ(errors[0]->Procedure(), "Build");
}

TEST(CombinationResultListTest, CursorStaysWithinTheList) {
    CombinationResultList list;
    // A null item is ignored and not counted.
    list.add(nullptr);
    EXPECT_EQ(list.Count(), 0);
    for (const char* id : {"1", "2", "3"}) {
        auto item = std::make_shared<orvik::objects::CombinationResultItem>();
        item->IdDesigCountry = id;
        list.add(item);
    }
    EXPECT_EQ(list.Current(), nullptr);
    // The first MoveNext only reaches position 0, which holds no item, and the second reaches the
    // first item.
    list.MoveNext();
    EXPECT_EQ(list.position(), 0);
    EXPECT_EQ(list.Current(), nullptr);
    list.MoveNext();
    EXPECT_EQ(list.Current()->IdDesigCountry, "1");
    list.Move(0);
    // Positions outside 1 to Count(), here 0 and 4, leave the cursor where it was.
    list.Move(4);
    EXPECT_EQ(list.position(), 1);
    list.MoveLast();
    // MoveNext on the last item and MovePrevious on the first both keep the cursor in place.
    list.MoveNext();
    EXPECT_EQ(list.Current()->IdDesigCountry, "3");
    list.MovePrevious();
    EXPECT_EQ(list.Current()->IdDesigCountry, "2");
    list.MoveFirst();
    list.MovePrevious();
    EXPECT_EQ(list.position(), 1);
    list.Clear();
    // After Clear the position is -1, and MoveFirst on the empty list keeps it there.
    EXPECT_EQ(list.position(), -1);
    list.MoveFirst();
    EXPECT_EQ(list.position(), -1);
}

// A window shows the items it was handed while the builder clears and refills the list.
TEST(CombinationResultListTest, HandedItemsStayWhenTheListClearsOrGrows) {
    CombinationResultList list;
    const auto add = [&list](const char* id) {
        auto item = std::make_shared<orvik::objects::CombinationResultItem>();
        item->IdDesigCountry = id;
        list.add(item);
    };
    add("1");
    add("2");
    // items() hands out a snapshot: later adds and Clear change the list but not a vector handed
    // out before.
    const auto shown = list.items();
    ASSERT_EQ(shown->size(), 2U);
    add("3");
    EXPECT_EQ(shown->size(), 2U);
    EXPECT_EQ(list.Count(), 3);
    const auto grown = list.items();
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(grown->size(), 3U);
    EXPECT_EQ((*grown)[2]->IdDesigCountry, "3");
    add("4");
    EXPECT_EQ(grown->size(), 3U);
    EXPECT_EQ(list.items()->size(), 1U);
    list.MoveFirst();
    EXPECT_EQ(list.Current()->IdDesigCountry, "4");
}

TEST(MaterialItemsTest, OneHitPerDesignationOccurrence) {
    MaterialItems items;
    for (const char* designation : {"first", "second"}) {
        auto item = std::make_shared<MaterialItem>();
        item->IdDesigCountry = "42";
        item->Designation = designation;
        items.Add(item);
    }
    // Items are keyed by IdDesigCountry: the second item with key "42" is dropped and the first
    // one stays.
    EXPECT_EQ(items.Count(), 1);
    EXPECT_EQ(items.Item("42")->Designation, "first");
    EXPECT_EQ(items.Item(2), nullptr);
    EXPECT_TRUE(items.Exists("42"));
}

TEST_F(CombinationTest, AResultRowWithoutOccurrenceMatchesNothing) {
    CombinationResultBuilder builder;
    builder.SetDesignationResultSet(search("B"), true);
    // Row 1 of search N has a Null occurrence, so it matches nothing, while 303 and 202 are in B,
    // N and the property result.
    builder.SetCompositionResultSet(search("N"), true);
    builder.SetPropertyResult(propertyHits({101, 303, 202, 999}), true);
    builder.IncludeDesignation(true);
    builder.IncludeComposition(true);
    builder.IncludeProperty(true);
    EXPECT_EQ(occurrences(*builder.Build()), (std::vector<std::string>{"303", "202"}));
}

} // namespace

namespace {

// A long combination tells its progress; a stop leaves the list empty without a report, and the next
// build combines in full.
TEST_F(CombinationTest, AStoppedBuildLeavesTheListEmptyAndTheNextOneCombines) {
    // The stop is tested both ways, because the property result and a record set drive the
    // combination through different paths.
    for (const bool byProperty : {false, true}) {
        SCOPED_TRACE(byProperty ? "property result drives" : "a record set drives");
        CombinationResultBuilder builder;
        int reports = 0;
        const auto subscription = builder.ThrowException.subscribe([&](const auto&) { ++reports; });
        builder.SetDesignationResultSet(search("B"), true);
        builder.SetCompositionResultSet(search("A"), true);
        if (byProperty) {
            builder.SetPropertyResult(propertyHits({402, 303, 202, 101}), true);
            builder.IncludeProperty(true);
        }
        builder.IncludeDesignation(true);
        builder.IncludeComposition(true);
        std::vector<std::pair<std::int64_t, std::int64_t>> told;
        const auto stopped = builder.Build([&](std::int64_t done, std::int64_t total) {
            told.emplace_back(done, total);
            // Returning false stops the build after the first report: exactly one call, with 0
            // done out of a positive total, an empty list and no exception.
            return false;
        });
        ASSERT_TRUE(stopped);
        EXPECT_EQ(stopped->Count(), 0);
        ASSERT_EQ(told.size(), 1U);
        EXPECT_EQ(told.front().first, 0);
        EXPECT_GT(told.front().second, 0);
        EXPECT_EQ(reports, 0);
        std::int64_t last = -1;
        // The next build runs to its end. The reported progress never goes back and never exceeds
        // the total, and the result is the full intersection.
        const auto full = builder.Build([&](std::int64_t done, std::int64_t total) {
            EXPECT_LE(done, total);
            EXPECT_GE(done, last);
            last = done;
            return true;
        });
        EXPECT_EQ(occurrences(*full), (std::vector<std::string>{"303", "202"}));
        EXPECT_EQ(reports, 0);
    }
}

} // namespace

namespace {

// The intersection on generated results, against the plain rule: the rows of the smaller result, in
// its order, whose occurrences the other holds. Occurrences close together, spread over a wide range
// (negative too) and repeated, so that every way of holding them is taken.
TEST(CombinationOfGeneratedResults, AreTheRowsOfTheSmallerHeldByTheOther) {
    struct Shape {
        const char* name;
        std::int64_t low;
        std::int64_t spread;
    };
    // The wide range goes far beyond 32-bit values, to show that ids are compared as 64-bit
    // numbers.
    const Shape shapes[] = {{"close together", 1000, 3000},
                            {"wide apart", -4'000'000'000'000, 9'000'000'000'000},
                            {"a handful", 5, 40}};
    // A fixed seed makes every run generate the same results.
    std::mt19937_64 random(43);
    for (const Shape& shape : shapes) {
        for (int round = 0; round < 4; ++round) {
            SCOPED_TRACE(std::string(shape.name) + ", round " + std::to_string(round));
            std::uniform_int_distribution<std::int64_t> draw(shape.low, shape.low + shape.spread);
            // Pools of 60, 100, 140 and 180 ids. Both results draw from the same pool, so they
            // share many occurrences and repeat some.
            std::vector<std::int64_t> pool(60 + round * 40);
            for (auto& id : pool) {
                id = draw(random);
            }
            std::string script =
                "CREATE TABLE tabTreffer (Suche TEXT, Nr INTEGER, Id_StahlbezVorkommen "
                "INTEGER, Id_Stahl INTEGER, Id_Stahlbez INTEGER, Bezeichnung TEXT, IndexSort "
                "INTEGER, Id_Land INTEGER);\n";
            std::map<std::string, std::vector<std::int64_t>> rows;
            for (const char* which : {"A", "B"}) {
                // A is about a third of the pool plus the round, and B is the pool minus the
                // round, so A is always the smaller result and drives: in round 0, 20 rows against
                // 60.
                const std::size_t count = which[0] == 'A' ? pool.size() / 3 + round : pool.size() - round;
                for (std::size_t i = 0; i < count; ++i) {
                    const auto id = pool[random() % pool.size()];
                    rows[which].push_back(id);
                    // The designation is "D" plus the occurrence, which lets each listed item be
                    // tied back to its id below.
                    script += "INSERT INTO tabTreffer VALUES ('" + std::string(which) + "', " +
                              std::to_string(i) + ", " + std::to_string(id) + ", " + std::to_string(i % 7) +
                              ", " + std::to_string(i) + ", 'D" + std::to_string(id) + "', " +
                              std::to_string(i % 5) + ", 1);\n";
                }
            }
            propstest::ScratchDatabase db(script);
            CombinationResultBuilder builder;
            builder.SetDesignationResultSet(db.rows("SELECT * FROM tabTreffer WHERE Suche = 'B' ORDER BY Nr"),
                                            true);
            builder.SetCompositionResultSet(db.rows("SELECT * FROM tabTreffer WHERE Suche = 'A' ORDER BY Nr"),
                                            true);
            builder.IncludeDesignation(true);
            builder.IncludeComposition(true);
            std::vector<std::string> expected;
            const auto& held = rows["B"];
            // Expected: A's rows in A's order whose occurrence B holds anywhere, keeping repeats
            // within A.
            for (const auto id : rows["A"]) {
                if (std::find(held.begin(), held.end(), id) != held.end()) {
                    expected.push_back(std::to_string(id));
                }
            }
            const auto list = builder.Build();
            std::vector<std::string> combined;
            for (const auto& item : *list->items()) {
                combined.push_back(item->IdDesigCountry);
                EXPECT_EQ(item->Designation, "D" + item->IdDesigCountry);
            }
            EXPECT_EQ(combined, expected);
        }
    }
}

} // namespace

namespace {

// The fields of a listed row read in place as they read by name through a Variant, whatever the type
// the result gives them: texts with blanks, numbers as texts, reals, Null.
TEST(CombinationOfGeneratedResults, ListedRowsReadAsTheirFieldsByName) {
    // Values of mixed kinds in the same column: texts with blanks, numbers as texts, reals, Null,
    // an id past 32 bits, and a text where a number belongs.
    propstest::ScratchDatabase db(R"(
CREATE TABLE tabTreffer (Suche, Nr, Id_StahlbezVorkommen, Id_Stahl, Id_Stahlbez, Bezeichnung, IndexSort, Id_Land);
INSERT INTO tabTreffer VALUES
 ('A', 1, 11, ' 12 ', 3.5, '  X5CrNi18-10 ', '7', 4.0), ('A', 2, 12, 5, 'L5', NULL, 2.5, '34'),
 ('A', 3, 13, 99999999999, -1, 'S235', -3, 2147483647), ('A', 4, 14, 'x', 'y', 'z', 1, 1),
 ('B', 1, 11, 0, 0, '', 0, 0), ('B', 2, 12, 0, 0, '', 0, 0), ('B', 3, 13, 0, 0, '', 0, 0),
 ('B', 4, 99, 0, 0, '', 0, 0), ('B', 5, 98, 0, 0, '', 0, 0);
)");
    const auto select = [&db](const char* which) {
        return db.rows(std::string("SELECT * FROM tabTreffer WHERE Suche = '") + which + "' ORDER BY Nr");
    };
    CombinationResultBuilder builder;
    builder.SetCompositionResultSet(select("A"), true);
    builder.SetDesignationResultSet(select("B"), true);
    builder.IncludeComposition(true);
    builder.IncludeDesignation(true);
    std::vector<std::string> expected;
    const auto plain = select("A");
    for (; !plain->eof(); plain->moveNext()) {
        // Occurrence 14 is skipped because B does not hold it, which leaves exactly the
        // intersection; A, with 4 rows, drives against B's 5.
        if (platform::CLng(plain->field("Id_StahlbezVorkommen")) == 14) {
            continue;
        }
        // Each field is read by name with the conversion the builder's fields need: CStr for the
        // ids, Helper::CVarStr (trimmed, Null as "") for the designation, and CLng for order and
        // country.
        expected.push_back(platform::CStr(plain->field("Id_StahlbezVorkommen")) + "|" +
                           platform::CStr(plain->field("Id_Stahl")) + "|" +
                           platform::CStr(plain->field("Id_Stahlbez")) + "|" +
                           orvik::common::Helper::CVarStr(plain->field("Bezeichnung")) + "|" +
                           std::to_string(platform::CLng(plain->field("IndexSort"))) + "|" +
                           std::to_string(platform::CLng(plain->field("Id_Land"))));
    }
    std::vector<std::string> combined;
    for (const auto& item : *builder.Build()->items()) {
        combined.push_back(item->IdDesigCountry + "|" + item->idSteel + "|" + item->IdDesignation + "|" +
                           item->Designation + "|" + std::to_string(item->Order) + "|" +
                           std::to_string(item->IdCountry));
    }
    EXPECT_EQ(combined, expected);
    EXPECT_EQ(combined.size(), 3U);
}

} // namespace

namespace {

// A long combination keeps the rows of the driving result it lists and reads each when it is shown:
// the items must read as at the build whatever moved the result since, in any order, and a row that
// reads only by a conversion still fails the build, as when every item was made at once.
TEST(CombinationOfGeneratedResults, ListedRowsReadWhenShownAsAtTheBuild) {
    propstest::ScratchDatabase db(R"(
CREATE TABLE tabTreffer (Suche, Nr, Id_StahlbezVorkommen, Id_Stahl, Id_Stahlbez, Bezeichnung, IndexSort, Id_Land);
INSERT INTO tabTreffer VALUES
 ('A', 1, 11, 1, 101, ' S235JR ', 3, 1), ('A', 2, 12, '2', 102, NULL, 1, 4),
 ('A', 3, 13, 3, 103, '1.4301', 2, 1), ('A', 4, 14, 4, 104, 'X', 1, 1), ('A', 5, 15, 5, 105, '42CrMo4', 9, 60),
 ('B', 1, 15, 0, 0, '', 0, 0), ('B', 2, 13, 0, 0, '', 0, 0), ('B', 3, 12, 0, 0, '', 0, 0),
 ('B', 4, 11, 0, 0, '', 0, 0), ('B', 5, 77, 0, 0, '', 0, 0), ('B', 6, 78, 0, 0, '', 0, 0),
 ('N', 1, 11, NULL, 101, 'ohne Stahl', 1, 1), ('N', 2, 13, 3, 103, '1.4301', 2, 1);
)");
    const auto select = [&db](const char* which) {
        return db.rows(std::string("SELECT * FROM tabTreffer WHERE Suche = '") + which + "' ORDER BY Nr");
    };
    CombinationResultBuilder builder;
    // driving is kept so that its cursor can be moved and the recordset closed after the build.
    const auto driving = select("A");
    builder.SetCompositionResultSet(driving, true);
    builder.SetDesignationResultSet(select("B"), true);
    builder.IncludeComposition(true);
    builder.IncludeDesignation(true);
    const auto items = builder.Build()->items();
    // B holds 15, 13, 12 and 11 but not 14, so four of A's five rows are listed, in A's order,
    // with the designation trimmed and Null read as "".
    const std::vector<std::string> expected = {"11|1|101|S235JR|3|1", "12|2|102||1|4", "13|3|103|1.4301|2|1",
                                               "15|5|105|42CrMo4|9|60"};
    ASSERT_EQ(items->size(), expected.size());
    const auto text = [](const orvik::objects::CombinationResultItem& item) {
        return item.IdDesigCountry + "|" + item.idSteel + "|" + item.IdDesignation + "|" + item.Designation +
               "|" + std::to_string(item.Order) + "|" + std::to_string(item.IdCountry);
    };
    // The items are read twice, last to first. On the second pass the driving recordset is moved
    // to row 14 before each read, so an item must not depend on where the cursor stands.
    for (const bool moveAway : {false, true}) {
        for (std::size_t i = expected.size(); i-- > 0;) {
            if (moveAway) {
                driving->moveFirst();
                driving->findFirst("Id_StahlbezVorkommen = 14");
            }
            const auto item = (*items)[i];
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(text(*item), expected[i]);
        }
    }
    // The position past the last item gives nullptr.
    EXPECT_EQ((*items)[expected.size()], nullptr);
    // A row is found by its occurrence as its item's text reads, without making the items before it.
    EXPECT_EQ(items->find("13"), 2U);
    EXPECT_EQ(items->find("15"), 3U);
    for (const char* none : {"14", "013", "13 ", "", "x"}) {
        EXPECT_EQ(items->find(none), std::nullopt) << none;
    }
    // A result closed since gives no items, and nothing is found in it.
    const auto kept = builder.Build()->items();
    // After the driving recordset is closed, the items kept from a build read as nullptr and find
    // gives nothing.
    driving->close();
    EXPECT_EQ((*kept)[0], nullptr);
    EXPECT_EQ(kept->find("11"), std::nullopt);

    // A steel of Null cannot be read as an id: the build fails with it, however the row is kept.
    CombinationResultBuilder failing;
    std::vector<std::shared_ptr<const orvik::common::Exception>> errors;
    const auto subscription =
        failing.ThrowException.subscribe([&](const auto& error) { errors.push_back(error); });
    failing.SetCompositionResultSet(select("N"), true);
    failing.SetDesignationResultSet(select("B"), true);
    failing.IncludeComposition(true);
    failing.IncludeDesignation(true);
    // Row 11 of N has a Null steel id. Although rows are read only when shown, the build still
    // fails with one reported error and an empty list.
    EXPECT_EQ(failing.Build()->Count(), 0);
    EXPECT_EQ(errors.size(), 1U);
}

} // namespace
