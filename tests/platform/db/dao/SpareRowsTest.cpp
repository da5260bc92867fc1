// The rows of a small result that a connection keeps for its next record set: taken again they hold
// no row, take the new number of columns and read every new value as fresh rows would; large rows
// are not kept, a few sets of rows are kept at most, and nothing once the connection is closed.

#include "dao/SpareRows.h"

#include "dao/PackedRows.h"
#include "dao/SpareBlocks.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using platform::Date;
using platform::Variant;
using platform::db::PackedRows;
using platform::db::Row;
using platform::db::SpareBlocks;
using platform::db::SpareRows;

namespace {

PackedRows rowsOf(std::size_t count, const Row& row) {
    PackedRows rows(row.size());
    for (std::size_t i = 0; i < count; ++i) {
        rows.append(row);
    }
    return rows;
}

TEST(SpareRows, KeptRowsComeBackEmptyWithTheirNewColumns) {
    SpareBlocks blocks;
    SpareRows spare;
    PackedRows first = rowsOf(5, {Variant(1), Variant("one"), Variant(Date{2020, 1, 2, 0, 0, 0})});
    spare.give(first);
    EXPECT_EQ(first.size(), 0U); // nothing left behind with the giver

    // Rows of another width read through the kept ones: each value where its own columns say.
    struct Case {
        const char* name;
        Row row;
    };
    const Case cases[] = {
        {"narrower", {Variant("a"), Variant(std::int64_t{-300})}},
        {"wider",
         {Variant(2.5), Variant::null(), Variant(true), Variant("text"),
          Variant(Date{1999, 12, 31, 1, 2, 3})}},
        {"one column", {Variant(std::string(2000, 'z'))}},
    };
    for (const Case& c : cases) {
        PackedRows rows = spare.take(c.row.size(), &blocks);
        EXPECT_EQ(rows.size(), 0U) << c.name;
        for (int i = 0; i < 3; ++i) {
            rows.append(c.row);
        }
        for (std::size_t r = 0; r < rows.size(); ++r) {
            EXPECT_EQ(rows.row(r), c.row) << c.name;
            for (std::size_t k = 0; k < c.row.size(); ++k) {
                EXPECT_EQ(rows.value(r, k), c.row[k]) << c.name << " column " << k;
            }
        }
        spare.give(rows);
    }
}

TEST(SpareRows, LargeRowsAreNotKept) {
    PackedRows large = rowsOf(20000, {Variant(7), Variant("a row of some length")});
    EXPECT_FALSE(large.small());
    SpareRows spare;
    spare.give(large);
    EXPECT_EQ(large.size(), 20000U); // left with the giver, to be freed there

    PackedRows few = rowsOf(3, {Variant(7)});
    EXPECT_TRUE(few.small());
    spare.give(few);
    EXPECT_EQ(few.size(), 0U);
}

TEST(SpareRows, AFewSetsKeptAndNoneAfterClose) {
    SpareRows spare;
    std::vector<PackedRows> given;
    for (std::size_t i = 0; i <= SpareRows::kKept; ++i) {
        given.push_back(rowsOf(2, {Variant(static_cast<std::int64_t>(i))}));
        spare.give(given.back());
    }
    for (std::size_t i = 0; i < SpareRows::kKept; ++i) {
        EXPECT_EQ(given[i].size(), 0U) << i;
    }
    EXPECT_EQ(given.back().size(), 2U); // as many kept as there is room for

    // Every kept set is taken once, each empty and of its new width; then fresh ones.
    for (std::size_t i = 0; i <= SpareRows::kKept; ++i) {
        PackedRows rows = spare.take(2, nullptr);
        EXPECT_EQ(rows.size(), 0U);
        rows.append({Variant("taken"), Variant(static_cast<std::int64_t>(i))});
        EXPECT_EQ(rows.row(0), (Row{Variant("taken"), Variant(static_cast<std::int64_t>(i))}));
    }

    PackedRows before = rowsOf(2, {Variant(1)});
    spare.give(before);
    spare.close();
    PackedRows after = rowsOf(2, {Variant(3)});
    spare.give(after);
    EXPECT_EQ(after.size(), 2U);
    PackedRows fresh = spare.take(1, nullptr);
    fresh.append({Variant(4)});
    EXPECT_EQ(fresh.value(0, 0), Variant(std::int64_t{4}));
}

TEST(SpareRows, RowsThatNeverHeldABlockTakeNoPlace) {
    SpareRows spare;
    for (std::size_t i = 0; i < SpareRows::kKept; ++i) {
        PackedRows none(1);
        spare.give(none);
    }
    PackedRows some = rowsOf(2, {Variant(5)});
    spare.give(some);
    EXPECT_EQ(some.size(), 0U); // kept: the empty ones took no place
}

} // namespace
