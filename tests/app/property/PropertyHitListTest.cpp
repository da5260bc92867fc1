// The rows of the property search's hit list: made from the hits as returned, in their display
// order, each keeping its place in the returned collection and its key.

#include "PropertyHitList.h"

#include "objects/MaterialItems.h"

#include <algorithm>
#include <cctype>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using property::PropertyHitList;

struct Hit {
    const char* designation;
    std::int32_t order;
};

// Builds a returned collection in the given order: keys count up from 101, so the first hit gets
// "101" and the second "102", and each material number is "1." plus the designation, which the row
// check relies on.
std::shared_ptr<orvik::objects::MaterialItems> itemsOf(const std::vector<Hit>& hits) {
    auto items = std::make_shared<orvik::objects::MaterialItems>();
    int key = 100;
    for (const auto& hit : hits) {
        auto item = std::make_shared<orvik::objects::MaterialItem>();
        item->Designation = hit.designation;
        item->MaterialNo = std::string("1.") + hit.designation;
        item->Order = hit.order;
        item->IdDesigCountry = std::to_string(++key);
        items->Add(std::move(item));
    }
    return items;
}

// The hits as returned, paired with the rows expected in listed order; each place is 1-based in
// the returned collection.
struct Case {
    const char* name;
    std::vector<Hit> returned;
    /// The designations as listed, each with its place in the returned collection.
    std::vector<std::pair<std::string, std::int32_t>> listed;
};

// Test names may hold only letters, digits and underscores, so every other character becomes '_':
// "equal orders keep the returned order" becomes "equal_orders_keep_the_returned_order". The cast
// to unsigned char keeps isalnum defined for negative chars.
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name = info.param.name;
    for (auto& c : name) {
        c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
    }
    return name;
}

class PropertyHitListOrder : public ::testing::TestWithParam<Case> {};

TEST_P(PropertyHitListOrder, ListsByDisplayOrderKeepingPlaceAndKey) {
    const auto items = itemsOf(GetParam().returned);
    const PropertyHitList list(*items);
    std::vector<std::pair<std::string, std::int32_t>> listed;
    for (const auto& row : list.rows()) {
        listed.emplace_back(row.designation, row.position);
        // The place opens the hit, the key reads its details: both name the same hit after the sort.
        const auto byPlace = items->Item(row.position);
        const auto byKey = items->Item(std::string_view(row.key));
        ASSERT_NE(byPlace, nullptr);
        ASSERT_NE(byKey, nullptr);
        EXPECT_EQ(byPlace->Designation, row.designation);
        EXPECT_EQ(byKey->Designation, row.designation);
        EXPECT_EQ(row.materialNo, "1." + row.designation);
    }
    EXPECT_EQ(listed, GetParam().listed);
}

// Example, "equal orders": C has order 1 and comes first, from place 3; B, A and D share order 5
// and keep their returned places 1, 2 and 4. In "negative and large", -3 < 0 < 2147483647 gives B,
// C, A.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyHitListOrder,
    ::testing::Values(Case{"none", {}, {}}, Case{"one", {{"A", 7}}, {{"A", 1}}},
                      Case{"reversed", {{"C", 30}, {"B", 20}, {"A", 10}}, {{"A", 3}, {"B", 2}, {"C", 1}}},
                      Case{"equal orders keep the returned order",
                           {{"B", 5}, {"A", 5}, {"C", 1}, {"D", 5}},
                           {{"C", 3}, {"B", 1}, {"A", 2}, {"D", 4}}},
                      Case{"negative and large orders",
                           {{"A", 2147483647}, {"B", -3}, {"C", 0}},
                           {{"B", 2}, {"C", 3}, {"A", 1}}}),
    caseName);

TEST(PropertyHitList, CellsAreTheTextsTheListShows) {
    // The Row fields are given in this order: designation, material number, position, order and
    // key.
    const PropertyHitList::Row row{"X5CrNi18-10", "1.4301", 12, -4, "483"};
    const std::pair<PropertyHitList::Column, std::string> cells[] = {
        {PropertyHitList::Designation, "X5CrNi18-10"},
        {PropertyHitList::MaterialNo, "1.4301"},
        {PropertyHitList::Position, "12"},
        {PropertyHitList::Order, "-4"},
        {PropertyHitList::Key, "483"},
        {PropertyHitList::Columns, ""}};
    for (const auto& [column, text] : cells) {
        EXPECT_EQ(PropertyHitList::cell(row, column), text) << column;
    }
}

// Many hits in a scrambled order: the same order as a plain stable sort of the returned ones.
TEST(PropertyHitList, ThousandsOfHitsInTheOrderOfAStableSort) {
    // The names are all stored before any c_str() is taken, so no later push_back can move the
    // strings that Hit's pointers point into.
    std::vector<Hit> hits;
    std::vector<std::string> names;
    for (int i = 0; i < 5000; ++i) {
        names.push_back(std::to_string(i));
    }
    for (int i = 0; i < 5000; ++i) {
        // 7919 times i modulo 97 spreads the orders over 0 to 96, so about 51 hits share each
        // order and the stable tie order is exercised. The largest product, about 39.6 million,
        // fits in int.
        hits.push_back({names[static_cast<std::size_t>(i)].c_str(), (i * 7919) % 97});
    }
    auto expected = hits;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Hit& a, const Hit& b) { return a.order < b.order; });
    const PropertyHitList list(*itemsOf(hits));
    ASSERT_EQ(list.rows().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(list.rows()[i].designation, expected[i].designation) << i;
    }
}

} // namespace
