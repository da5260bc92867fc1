// The packed rows of query record sets give back every value exactly as it went in: each type, the
// extremes of numbers, texts of every length across block ends, rows replaced and a cleared store.

#include "dao/PackedRows.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using platform::Date;
using platform::Variant;
using platform::db::PackedRows;
using platform::db::Row;

namespace {

const Row kValues = {
    Variant(),
    Variant::null(),
    Variant(std::int64_t{0}),
    Variant(std::int64_t{-1}),
    Variant(std::int64_t{127}),
    Variant(std::int64_t{128}),
    Variant(std::numeric_limits<std::int64_t>::min()),
    Variant(std::numeric_limits<std::int64_t>::max()),
    Variant(0.0),
    Variant(-0.5),
    Variant(1e308),
    Variant(std::numeric_limits<double>::denorm_min()),
    Variant(std::string()),
    Variant("Übernehmen"),
    Variant(std::string("a\0b", 3)),
    Variant(std::string(70000, 'x')), // longer than a block
    Variant(true),
    Variant(false),
    Variant(Date{2024, 2, 29, 23, 59, 58}),
    Variant(Date{}),
};

TEST(PackedRows, EveryValueComesBackAsItWentIn) {
    PackedRows rows(kValues.size());
    for (int i = 0; i < 3; ++i) {
        rows.append(kValues);
    }
    ASSERT_EQ(rows.size(), 3U);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        EXPECT_EQ(rows.row(r), kValues);
        for (std::size_t c = 0; c < kValues.size(); ++c) {
            EXPECT_EQ(rows.value(r, c), kValues[c]) << "row " << r << " column " << c;
        }
    }
}

TEST(PackedRows, ManyRowsAcrossBlocksReplacedAndCleared) {
    PackedRows rows(2);
    for (std::int64_t i = 0; i < 20000; ++i) {
        rows.append({Variant(i), Variant("row " + std::to_string(i))});
    }
    rows.replace(5, {Variant::null(), Variant(std::string(100000, 'y'))});
    EXPECT_EQ(rows.value(4, 1), Variant("row 4"));
    EXPECT_EQ(rows.value(5, 0), Variant::null());
    EXPECT_EQ(rows.value(5, 1).asText().size(), 100000U);
    EXPECT_EQ(rows.value(6, 1), Variant("row 6"));
    EXPECT_EQ(rows.value(19999, 0), Variant(std::int64_t{19999}));
    ASSERT_EQ(rows.size(), 20000U);

    rows.clear();
    EXPECT_EQ(rows.size(), 0U);
    rows.append({Variant(7), Variant("again")});
    EXPECT_EQ(rows.row(0), (Row{Variant(7), Variant("again")}));
}

// Rows of every size, so that a value's place takes one, two or four bytes and the blocks grow past
// several ends; each value read alone must be the one the whole row gives.
TEST(PackedRows, EachValueReadAloneInRowsOfEverySize) {
    struct Shape {
        const char* name;
        std::size_t textSize;
    };
    const Shape shapes[] = {
        {"short", 3}, {"over 255 bytes", 300}, {"over 64 KiB", 70000}, {"empty text", 0}, {"one block", 4096},
    };
    PackedRows rows(4);
    std::vector<Row> expected;
    for (int round = 0; round < 60; ++round) {
        for (const Shape& shape : shapes) {
            const std::string text(shape.textSize, static_cast<char>('a' + round % 26));
            expected.push_back(
                {Variant(std::int64_t{round}), Variant(text), Variant(-0.25 * round),
                 round % 2 == 0 ? Variant::null() : Variant(Date{2000, 1, 1 + round % 28, 0, 0, 0})});
            rows.append(expected.back());
        }
    }
    ASSERT_EQ(rows.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(rows.row(r), expected[r]) << shapes[r % std::size(shapes)].name << " row " << r;
        for (std::size_t c = 0; c < expected[r].size(); ++c) {
            ASSERT_EQ(rows.value(r, c), expected[r][c]) << shapes[r % std::size(shapes)].name << " row " << r;
        }
    }
}

// A record set read forwards only clears its rows before each one; the room kept must serve rows of
// any size after it, a large one first or last, one larger than the largest block among them.
TEST(PackedRows, ClearedRowsTakeRowsOfAnySizeAgain) {
    PackedRows rows(2);
    for (const std::size_t size : {std::size_t{200000}, std::size_t{5}, std::size_t{70000}, std::size_t{0},
                                   std::size_t{3000000}, std::size_t{12}, std::size_t{300000}}) {
        rows.clear();
        const Row row{Variant(static_cast<std::int64_t>(size)), Variant(std::string(size, 'z'))};
        rows.append(row);
        rows.append({Variant(std::int64_t{-1}), Variant("after")});
        ASSERT_EQ(rows.size(), 2U);
        EXPECT_EQ(rows.row(0), row) << size;
        EXPECT_EQ(rows.view(1, 1).asText(), "after") << size;
    }
}

} // namespace

// Rows are found by positions kept in pieces that grow as rows come: every row must be found at its
// index on either side of each piece's end, after rows were replaced and after the store was
// cleared and filled again to another length.
TEST(PackedRows, EveryRowFoundAtItsIndexAsTheRowsGrow) {
    PackedRows rows(2);
    for (const std::size_t count : {std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{48},
                                    std::size_t{49}, std::size_t{5000}, std::size_t{15}, std::size_t{113}}) {
        rows.clear();
        for (std::size_t i = 0; i < count; ++i) {
            rows.append({Variant(static_cast<std::int64_t>(i)), Variant("r" + std::to_string(i))});
        }
        for (std::size_t i = 0; i < count; i += 7) {
            rows.replace(i,
                         {Variant(static_cast<std::int64_t>(i) * -3), Variant("new " + std::to_string(i))});
        }
        ASSERT_EQ(rows.size(), count);
        for (std::size_t i = 0; i < count; ++i) {
            const bool replaced = i % 7 == 0;
            const Row expected{Variant(static_cast<std::int64_t>(i) * (replaced ? -3 : 1)),
                               Variant((replaced ? "new " : "r") + std::to_string(i))};
            ASSERT_EQ(rows.row(i), expected) << count << " rows, row " << i;
            ASSERT_EQ(rows.view(i, 1).asText(), expected[1].asText()) << count << " rows, row " << i;
        }
    }
}

namespace {

using platform::db::SpareBlocks;
constexpr std::size_t kBlock = SpareBlocks::kBlockBytes;

/// Rows of every kind of value, `round` in each, texts long enough that `count` of them fill blocks
/// of kBlock bytes; kValues' row among them now and then.
std::vector<Row> roundRows(int round, std::size_t count) {
    std::vector<Row> rows;
    for (std::size_t i = 0; i < count; ++i) {
        if (i % 97 == 0) {
            Row values = kValues;
            values.resize(4);
            rows.push_back(values);
            continue;
        }
        const auto n = static_cast<std::int64_t>(i);
        rows.push_back(
            {Variant(n * round), Variant(std::string(1000 + i % 7, static_cast<char>('a' + round))),
             i % 3 == 0 ? Variant::null() : Variant(Date{2020, 1 + round, 1 + int(i % 28), 0, 0, 0}),
             Variant(std::numeric_limits<std::int64_t>::max() - n)});
    }
    return rows;
}

void expectRows(const PackedRows& packed, const std::vector<Row>& expected) {
    ASSERT_EQ(packed.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        ASSERT_EQ(packed.row(r), expected[r]) << "row " << r;
    }
}

} // namespace

// The whole blocks of finished rows serve the next rows of the same connection: what the next rows
// hold is theirs alone, whether they come after rows that went, after a clear or beside a text
// larger than a block, and no more than the limit is kept.
TEST(PackedRows, BlocksOfFinishedRowsServeTheNextRowsWithTheirOwnValues) {
    SpareBlocks spare(4 * kBlock);
    const std::vector<Row> first = roundRows(1, 8000); // some four blocks of kBlock
    {
        PackedRows rows(4, &spare);
        for (const Row& row : first) {
            rows.append(row);
        }
        expectRows(rows, first);
        EXPECT_EQ(spare.bytes(), 0U);
    }
    const std::size_t kept = spare.bytes();
    EXPECT_GE(kept, 2 * kBlock); // the blocks of that size, the smaller first ones freed
    EXPECT_LE(kept, 4 * kBlock);

    PackedRows next(4, &spare);
    const std::vector<Row> second = roundRows(2, 6000); // past the smaller first blocks
    for (const Row& row : second) {
        next.append(row);
    }
    expectRows(next, second);
    EXPECT_LT(spare.bytes(), kept); // taken, not allocated

    // Cleared, the rows keep their largest block and leave the others for the next rows.
    next.clear();
    const std::vector<Row> third = roundRows(3, 6000);
    for (const Row& row : third) {
        next.append(row);
    }
    next.append({Variant(1), Variant(std::string(kBlock + 10, 'h')), Variant::null(), Variant(2)});
    expectRows(next, [&] {
        std::vector<Row> all = third;
        all.push_back({Variant(1), Variant(std::string(kBlock + 10, 'h')), Variant::null(), Variant(2)});
        return all;
    }());

    // More blocks than the limit: the rest are freed.
    {
        PackedRows many(4, &spare);
        for (const Row& row : roundRows(4, 20000)) {
            many.append(row);
        }
    }
    EXPECT_EQ(spare.bytes(), 4 * kBlock);

    // Closed, nothing is kept any more.
    spare.close();
    EXPECT_EQ(spare.bytes(), 0U);
    {
        PackedRows after(4, &spare);
        const std::vector<Row> fifth = roundRows(5, 5000);
        for (const Row& row : fifth) {
            after.append(row);
        }
        expectRows(after, fifth);
    }
    EXPECT_EQ(spare.bytes(), 0U);
}
