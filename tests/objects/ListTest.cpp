/*
 * Tests the list service: each list accessor returns a new object and also hands that same object
 * to its event. The tests cover the key and sort rules of countries, steel groups and standards,
 * the GetInfo text of a standard in the running language, and supplier and element lookups.
 * EventOrder records ManagerException and list events in the order they arrive, and take() drains
 * them step by step. This lets the failure tests check that each failure is reported once, always
 * before the list's event, and is named after the list or the failing query.
 */
#include "objects/List.h"

#include "ObjectsTestSupport.h"
#include "common/Exception.h"
#include "common/TextID.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/Connection.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using objectstest::TestProgram;
using orvik::common::Language;
using orvik::objects::List;

namespace {

/// The events of a list in the order they came: "ManagerException <procedure>" or the list's event.
class EventOrder {
public:
    // The handlers capture this, so the recorder must stay at one address while the list can fire;
    // each subscription is held in m_subs for as long as the recorder lives.
    explicit EventOrder(List& list) {
        // A failure is recorded with its procedure name, e.g. "ManagerException GetList", so a
        // test can tell which query reported it.
        m_subs.push_back(list.ManagerException.subscribe(
            [this](const auto& ex) { m_events.push_back("ManagerException " + ex->Procedure()); }));
        m_subs.push_back(
            list.CountriesAvailable.subscribe([this](const auto&) { m_events.emplace_back("Countries"); }));
        m_subs.push_back(list.PropertyCountriesAvailable.subscribe(
            [this](const auto&) { m_events.emplace_back("PropertyCountries"); }));
        m_subs.push_back(
            list.StandardsAvailable.subscribe([this](const auto&) { m_events.emplace_back("Standards"); }));
        m_subs.push_back(
            list.SuppliersAvailable.subscribe([this](const auto&) { m_events.emplace_back("Suppliers"); }));
        m_subs.push_back(list.SteelgroupsAvailable.subscribe(
            [this](const auto&) { m_events.emplace_back("Steelgroups"); }));
        m_subs.push_back(
            list.ElementsAvailable.subscribe([this](const auto&) { m_events.emplace_back("Elements"); }));
        m_subs.push_back(
            list.MaterialsAvailable.subscribe([this](const auto& rs, const std::string& pattern) {
                m_events.push_back("Materials " + std::string(rs ? "rows" : "nothing") + " " + pattern);
            }));
    }
    // Hands back everything recorded since the last call and leaves the record empty, so each test
    // step sees only its own events.
    [[nodiscard]] std::vector<std::string> take() { return std::exchange(m_events, {}); }

private:
    std::vector<std::string> m_events;
    std::vector<platform::Subscription> m_subs;
};

// The event fires while Countries() runs and passes the very pointer that Countries() returns; a
// later call builds a new list with the same contents.
TEST(List, EachListComesWithItsEventAndTheSameObject) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto list = app->List();
    // Set by the handler; checking it right after Countries() returns shows the event has already
    // fired by then.
    std::shared_ptr<List::Countries_t> announced;
    const auto sub =
        list->CountriesAvailable.subscribe([&](const auto& countries) { announced = countries; });

    const auto countries = list->Countries();
    EXPECT_EQ(announced, countries);
    // Country keys are integer Variants: key 32 is found, while the string "32" is not a key.
    ASSERT_TRUE(countries->exists(platform::Variant(32)));
    EXPECT_EQ(countries->item(platform::Variant(32)), "Deutschland (D)");
    EXPECT_FALSE(countries->exists(platform::Variant("32"))); // keyed by the number as read
    // Sorted by name as the user reads it: Österreich comes among the O, not after the Z.
    std::vector<std::string> names;
    // Names are collected in the list's own iteration order, which is the order the user sees.
    for (const auto& entry : *countries) {
        names.push_back(entry.item);
    }
    // Comparing the two find iterators compares the positions of the names in that order.
    EXPECT_LT(std::find(names.begin(), names.end(), "Österreich (A)"),
              std::find(names.begin(), names.end(), "Russland (RUS)"));

    // A second call gives a distinct object, but the count matches.
    const auto again = list->Countries();
    EXPECT_NE(again, countries);
    EXPECT_EQ(again->count(), countries->count());
}

// The list puts the symbol after the name: a name of the delivered data that brings a bracket of
// its own would read as two symbols, "Europa (EN) (EU)".
TEST(List, EachCountryOfTheSampleDataShowsOneSymbol) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto countries = app->List()->Countries();
    // At least two entries, so the bracket check below runs over more than one country.
    ASSERT_GT(countries->count(), 1);
    for (const auto& entry : *countries) {
        // Exactly one opening bracket per entry: the symbol the list appends, and none from the
        // name itself.
        EXPECT_EQ(std::count(entry.item.begin(), entry.item.end(), '('), 1) << entry.item;
    }
    // Key 34 keeps only the appended symbol "(EU)".
    EXPECT_EQ(countries->item(platform::Variant(34)), "Europa (EU)");
}

TEST(List, SteelGroupsAndCountriesFollowTheirKeyRules) {
    const TestProgram program;
    // The database copy is changed before the application connects, so the lists read the inserted
    // groups and the country without symbol.
    objectstest::changeDatabase(
        program.databaseFolder() / "Graukant.MDB",
        {"INSERT INTO tabStahlgruppe (ID_Stahlgruppe, IntGruppe, Sichtbar, Gruppe_D) VALUES (12000, 9, -1, "
         "'Sonderstähle')",
         "INSERT INTO tabStahlgruppe (ID_Stahlgruppe, IntGruppe, Sichtbar, Gruppe_D) VALUES (11500, 4, -1, "
         "'Zweite 4')",
         "INSERT INTO tabStahlgruppe (ID_Stahlgruppe, IntGruppe, Sichtbar, Gruppe_D) VALUES (10999, 4, -1, "
         "'Knapp D')",
         "INSERT INTO tabLand (ID_Land, Landeskuerzel, Land_D, Land_F, Land_E, EuLand, Filter) "
         "VALUES (77, Null, 'Ohnekürzel', 'Sans', 'Without', 0, -1)"});
    const auto app = objectstest::connectedApplication();
    const auto list = app->List();
    const auto groups = list->Steelgroups();
    struct Case {
        const char* key;
        const char* text;
    };
    // The cases show the key rule: 10999 and 10090 keep their own ids with "(D)", 12000 keeps its
    // id with the bare name, and groups 11004 and 11500 appear only under their IntGruppe key "4"
    // with "(Int)". Here the keys are looked up as strings.
    const Case cases[] = {
        {"12000", "Sonderstähle"},
        {"10999", "Knapp D (D)"},
        {"10090", "Austenitische nichtrostende Stähle (D)"},
        {"4", "Nichtrostende Stähle (Int)"}, // 11004 and 11500 share IntGruppe 4: the first stays
        {"1", "Baustähle (Int)"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(groups->exists(platform::Variant(c.key))) << c.key;
        EXPECT_EQ(groups->item(platform::Variant(c.key)), c.text) << c.key;
    }
    // Ids folded into an IntGruppe key are not keys of their own.
    EXPECT_FALSE(groups->exists(platform::Variant("11004")));
    EXPECT_FALSE(groups->exists(platform::Variant("11500")));

    const auto countries = list->Countries();
    // With Landeskuerzel Null, the country shows its name with no bracket.
    EXPECT_EQ(countries->item(platform::Variant(77)), "Ohnekürzel");
}

TEST(List, StandardsAreNumberedFromZeroAndTheStandardOfNoStandardIsNamed) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto list = app->List();
    // UserDefined is checked against the English name of the pseudo standard, because the test
    // uses the German text only for German.
    for (const auto language : {Language::German, Language::English, Language::UserDefined}) {
        app->Language().change(static_cast<std::int32_t>(language)); // as the program switches
        const auto standards = list->Standards();
        ASSERT_GT(standards->count(), 0);
        // Keys run 0, 1, 2, … in iteration order.
        std::int32_t expectedKey = 0;
        bool sawPseudo = false;
        for (const auto& entry : *standards) {
            EXPECT_EQ(entry.key, platform::Variant(expectedKey));
            ++expectedKey;
            // No name contains a double space.
            EXPECT_EQ(entry.item->Name.find("  "), std::string::npos) << entry.item->Name;
            // The pseudo standard for unstandardized steels carries a bracketed part, and its
            // Dokument equals its Name.
            if (entry.item->Name.starts_with(language == Language::German ? "Nicht genormte Stähle"
                                                                          : "Non standardized steels")) {
                sawPseudo = true;
                EXPECT_NE(entry.item->Name.find(" ("), std::string::npos) << entry.item->Name;
                EXPECT_EQ(entry.item->Dokument, entry.item->Name);
            }
        }
        EXPECT_TRUE(sawPseudo) << static_cast<int>(language);
    }
    app->Language().change(static_cast<std::int32_t>(Language::German));
    const auto standards = list->Standards();
    // A raw pointer into the list; it stays valid because standards keeps that list alive until
    // the test ends.
    const orvik::objects::StandardListEntry* din17100 = nullptr;
    for (const auto& entry : *standards) {
        if (entry.item->StandardId == 20) {
            din17100 = entry.item.get();
        }
    }
    ASSERT_NE(din17100, nullptr);
    EXPECT_EQ(din17100->ReplacedBy, "DIN EN 10025");
    // The German text is country, document and title on CRLF lines, then a blank line, the
    // successor-document label from the database and the successor.
    const auto info = din17100->GetInfo(*app);
    EXPECT_EQ(info, din17100->CountryDe + "\r\n" + din17100->Dokument + "\r\n" + din17100->TitleDe +
                        "\r\n\r\n" +
                        app->LanguageObject()->getTextFromDB(orvik::common::TextID::Nachfolgedokument) +
                        "\r\nDIN EN 10025");
    // The same entry object now answers with CountryEn, so GetInfo reads the application's
    // language at each call and not when the list was built.
    app->Language().change(static_cast<std::int32_t>(Language::UserDefined));
    EXPECT_TRUE(din17100->GetInfo(*app).starts_with(din17100->CountryEn + "\r\n"));
}

TEST(List, SuppliersAndElements) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto list = app->List();
    const auto suppliers = list->Suppliers();
    // The sample data has six suppliers; this container counts with Count(), the keyed lists with
    // count().
    ASSERT_EQ(suppliers->Count(), 6);
    for (const auto& supplier : *suppliers) {
        EXPECT_GT(supplier->Supplier_ID, 0);
        EXPECT_FALSE(supplier->Name.empty());
        EXPECT_FALSE(supplier->Address.empty());
        EXPECT_EQ(supplier->Number, 0);
    }
    // The string key "2" and the integer key 2 find the same supplier.
    EXPECT_EQ(suppliers->Item("2"), suppliers->Item(2));

    const auto elements = list->Elements();
    ASSERT_GT(elements->Count(), 0);
    // Element lookup ignores case: "cr" finds "Cr".
    EXPECT_EQ(elements->Item("cr")->Element, "Cr");
    EXPECT_EQ(elements->Item("C")->Element, "C");
}

TEST(List, WithoutConnectionEveryListReportsOnceThenAnnouncesItsEmptyList) {
    const TestProgram program;
    // Created but never connected, unlike connectedApplication().
    const auto app =
        orvik::objects::Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    const auto list = app->List();
    // Subscribed before any accessor runs, so every event of the loop is recorded.
    EventOrder order(*list);
    struct Case {
        const char* name;
        std::function<bool()> emptyResult;
    };
    const Case cases[] = {
        {"Countries",
         [&] {
             return list->Countries()->count() == 0;
         }},
        {"PropertyCountries",
         [&] {
             return list->PropertyCountries()->count() == 0;
         }},
        {"Standards",
         [&] {
             return list->Standards()->count() == 0;
         }},
        {"Suppliers",
         [&] {
             return list->Suppliers()->Count() == 0;
         }},
        {"Steelgroups",
         [&] {
             return list->Steelgroups()->count() == 0;
         }},
        {"Elements",
         [&] {
             return list->Elements()->Count() == 0;
         }},
    };
    // Each accessor records exactly two events: its ManagerException named after the list, then
    // its event with the empty list. take() after each accessor keeps the accessors apart.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.emptyResult()) << c.name;
        EXPECT_EQ(order.take(),
                  (std::vector<std::string>{std::string("ManagerException ") + c.name, c.name}));
    }
    // Materials returns nullptr rather than an empty list, and its event passes null rows with the
    // pattern.
    EXPECT_EQ(list->Materials(-1, -1, -1, -1, -1, true, true, true, "SuchBezeichnung Like '1.4301*'"),
              nullptr);
    EXPECT_EQ(order.take(), (std::vector<std::string>{"ManagerException GetMaterialList",
                                                      "Materials nothing SuchBezeichnung Like '1.4301*'"}));
}

TEST(List, AFailingQueryIsReportedBeforeTheListsEvent) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto list = app->List();
    EventOrder order(*list);
    // A language with no columns makes every language-dependent query fail. The running language takes
    // no such number: it is given to the connection itself.
    app->Connection()->SetLanguage(4);
    EXPECT_EQ(list->Countries()->count(), 0);
    EXPECT_EQ(order.take(), (std::vector<std::string>{"ManagerException GetList", "Countries"}));
    // An invalid filter makes GetMaterialList fail; this is reported before the null materials
    // event.
    EXPECT_EQ(list->Materials(-1, -1, -1, -1, -1, true, true, true, "Nonsense Like"), nullptr);
    EXPECT_EQ(order.take(), (std::vector<std::string>{"ManagerException GetMaterialList",
                                                      "Materials nothing Nonsense Like"}));
}

} // namespace
