// The details of a hit of the property search on the sample databases: a hit's tables hold the
// values that meet the search; an unknown key or place, or no search, gives nothing.

#include "PropertyHitDetails.h"

#include "ObjectsTestSupport.h"
#include "objects/MaterialItems.h"
#include "objects/Property.h"
#include "objects/PropertyBag.h"
#include "objects/PropertyBags.h"
#include "objects/PropertySearch.h"
#include "platform/VbConvert.h"

#include <gtest/gtest.h>

namespace {

using property::PropertyHitDetails;

class PropertyHitDetailsTest : public ::testing::Test {
protected:
    // Tensile strength (search id 1001) of at least 600 MPa, as the search page writes it.
    void search() {
        const auto s = m_app->PropertySearch();
        s->addFilter(
            "(tabEigenschaftswerte.SId_Eigenschaft=1001) and (tabEigenschaftswerte.Eigenschaft_min>=600)");
        s->AddXmlFilter("(@SE=1001) and (@n>=600)");
        m_details.setSearch(s, s->MaterialItems(0));
    }

    objectstest::TestProgram m_program;
    std::shared_ptr<orvik::objects::Application> m_app = objectstest::connectedApplication();
    PropertyHitDetails m_details;
};

TEST_F(PropertyHitDetailsTest, EachHitShowsTheValuesThatMeetTheSearch) {
    search();
    ASSERT_TRUE(m_details.hasHits());
    for (const auto& hit : *m_details.items()) {
        const auto bags = m_details.bagsOf(hit->IdDesigCountry);
        ASSERT_NE(bags, nullptr) << hit->Designation;
        ASSERT_GT(bags->Count(), 0) << hit->Designation;
        for (const auto& bag : *bags) {
            for (const auto& value : *bag->Properties) {
                EXPECT_GE(platform::CDbl(value->Value_min), 600.0) << hit->Designation << " " << value->Name;
            }
        }
    }
}

TEST_F(PropertyHitDetailsTest, HitsByKeyAndByPlace) {
    search();
    ASSERT_TRUE(m_details.hasHits());
    const auto first = m_details.items()->Item(1);
    EXPECT_EQ(m_details.hitAt(1), first);
    EXPECT_EQ(m_details.hitOf(first->IdDesigCountry), first);
    const std::int32_t count = m_details.items()->Count();
    EXPECT_NE(m_details.hitAt(count), nullptr);
    // Outside the hits: nothing, never an error.
    for (const std::int32_t place : {0, -1, count + 1}) {
        EXPECT_EQ(m_details.hitAt(place), nullptr) << place;
    }
    for (const char* key : {"", "999999", "abc"}) {
        EXPECT_EQ(m_details.hitOf(key), nullptr) << key;
        EXPECT_EQ(m_details.bagsOf(key), nullptr) << key;
    }
}

TEST_F(PropertyHitDetailsTest, WithoutASearchThereIsNothingToShow) {
    EXPECT_FALSE(m_details.hasHits());
    EXPECT_EQ(m_details.hitAt(1), nullptr);
    search();
    const auto key = m_details.items()->Item(1)->IdDesigCountry;
    m_details.clear();
    EXPECT_FALSE(m_details.hasHits());
    EXPECT_EQ(m_details.bagsOf(key), nullptr);
    EXPECT_EQ(m_details.hitOf(key), nullptr);
    // A search without hits holds none.
    m_details.setSearch(m_app->PropertySearch(), std::make_shared<orvik::objects::MaterialItems>());
    EXPECT_FALSE(m_details.hasHits());
}

} // namespace
