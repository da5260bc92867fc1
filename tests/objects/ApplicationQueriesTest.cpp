/*
 * Checks Application's database queries inside a TestProgram. Without an open connection, each
 * query must log exactly one NoConnection error that names the "Application" module and that
 * query, and must return its failure value. On a connected application, the tests check country id
 * and symbol conversion, material-number lookups, reading one chemical composition, and the
 * multi-line standard-information text. Every test watches app->Error through an ErrorLog, so each
 * one also checks how many errors were raised.
 */
#include "ObjectsTestSupport.h"
#include "common/CompositionSearchItems.h"
#include "common/TextID.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/ChemicalCompostions.h"
#include "platform/VbConvert.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using objectstest::ErrorLog;
using objectstest::TestProgram;
using orvik::common::Language;
using orvik::common::TextID;
using orvik::objects::Application;

namespace {

// Without an open connection every query reports the missing connection once, under its own name,
// and returns its failure value.
TEST(ApplicationQueries, WithoutConnectionEachQueryReportsOnceAndReturnsItsFailureValue) {
    const TestProgram program;
    const auto app = Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    const auto items = std::make_shared<orvik::common::CompositionSearchItems>();
    // Pairs the procedure name the error must carry with a lambda that runs the query and reports
    // whether it gave its failure value: an empty string, a vector of empty strings, nullptr or 0.
    struct Case {
        const char* procedure;
        std::function<bool()> returnsFailureValue;
    };
    const Case cases[] = {
        {"GetTop1MaterialNumber",
         [&] {
             return app->GetTop1MaterialNumber("69", 34).empty();
         }},
        {"GetTop1MaterialNumbers",
         [&] {
             // The failure result keeps one entry per requested pair: two requests give a vector
             // of two empty strings, not an empty vector.
             return app->GetTop1MaterialNumbers({{"69", 34}, {"69", 22}}) == std::vector<std::string>(2);
         }},
        {"CompositionSearch",
         [&] {
             return app->CompositionSearch(0, items) == nullptr;
         }},
        {"CompositionFuzzySearch",
         [&] {
             return app->CompositionFuzzySearch(0, items, 5, 10) == nullptr;
         }},
        {"StandardInformations",
         [&] {
             return app->StandardInformations(20).empty();
         }},
        {"countryId",
         [&] {
             return app->countryId("D") == 0;
         }},
        {"CountrySmbol",
         [&] {
             return app->CountrySmbol(32).empty();
         }},
    };
    for (const auto& c : cases) {
        // A fresh ErrorLog for each case means count() covers only this query, and the ASSERT
        // stops the case before errors()[0] is read when nothing was logged.
        ErrorLog errors(app->Error);
        EXPECT_TRUE(c.returnsFailureValue()) << c.procedure;
        ASSERT_EQ(errors.count(), 1U) << c.procedure;
        EXPECT_EQ(errors.errors()[0].Number(), Application::NoConnection) << c.procedure;
        EXPECT_EQ(errors.errors()[0].Modul(), "Application") << c.procedure;
        EXPECT_EQ(errors.errors()[0].Procedure(), c.procedure);
        EXPECT_FALSE(errors.errors()[0].Description().empty()) << c.procedure;
    }
}

TEST(ApplicationQueries, CountryIdAndSymbolConvertBothWays) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    ErrorLog errors(app->Error);
    EXPECT_EQ(app->countryId("D"), 32);
    EXPECT_EQ(app->countryId("usa"), 30);
    // An unknown symbol gives 0, the same value as the failure without a connection, but it logs
    // nothing, as the count check below requires.
    EXPECT_EQ(app->countryId("XX"), 0);
    EXPECT_EQ(app->countryId("D'X"), 0); // a quote in the symbol is text, not SQL
    EXPECT_EQ(app->CountrySmbol(34), "EU");
    // An unknown id gives an empty symbol, again without logging an error.
    EXPECT_EQ(app->CountrySmbol(9999), "");
    EXPECT_EQ(errors.count(), 0U);
    EXPECT_EQ(app->GetTop1MaterialNumber("69", 34), "1.4301");
    EXPECT_EQ(app->GetTop1MaterialNumber("69", 22), "");
    // Each pair is looked up on its own: the result keeps request order and duplicates, with ""
    // where steel 69 has no number for 22.
    EXPECT_EQ(app->GetTop1MaterialNumbers({{"69", 22}, {"69", 34}, {"69", 34}}),
              (std::vector<std::string>{"", "1.4301", "1.4301"}));
    EXPECT_EQ(errors.count(), 0U);
}

TEST(ApplicationQueries, ChemicalCompositionReadsOneAnalysisWithItsElements) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    ErrorLog errors(app->Error);
    const auto composition = app->ChemicalComposition("80");
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->ID_Composition, "80");
    std::vector<std::string> symbols;
    // Elements are read in their stored order, which the expected symbol list fixes at nine
    // entries.
    for (const auto& element : *composition->Elements) {
        symbols.push_back(element->Element);
    }
    EXPECT_EQ(symbols, (std::vector<std::string>{"C", "Si", "Mn", "P", "S", "N", "Cr", "Ni", "Fe"}));
    // Item takes a 1-based position here: 7 is "Cr" in the list above, 1 is "C" (no minimum), and
    // 9 is "Fe", the element flagged Rest.
    const auto& chromium = *composition->Elements->Item(7);
    EXPECT_DOUBLE_EQ(platform::CDbl(chromium.MinValue), 17.5);
    EXPECT_DOUBLE_EQ(platform::CDbl(chromium.MaxValue), 19.5);
    EXPECT_TRUE(composition->Elements->Item(1)->MinValue.isNull());
    EXPECT_TRUE(composition->Elements->Item(9)->Rest);
    // An unknown analysis id gives nullptr and raises no error.
    EXPECT_EQ(app->ChemicalComposition("999999"), nullptr);
    EXPECT_EQ(errors.count(), 0U);
}

TEST(ApplicationQueries, StandardInformationsBuildsTheLinesAndCaptionBlocks) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    ErrorLog errors(app->Error);
    // The captions come from the active language's texts, so the expected strings are built the
    // same way instead of being hard-coded.
    const auto successor = app->LanguageObject()->getTextFromDB(TextID::Nachfolgedokument);
    const auto conformity = app->LanguageObject()->getTextFromDB(TextID::InternationaleUebereinstimmung);
    ASSERT_FALSE(successor.empty());
    ASSERT_FALSE(conformity.empty());

    // Only a successor document: three lines, an empty line, the caption and the document.
    const auto din = app->StandardInformations(20);
    EXPECT_TRUE(din.ends_with("\r\n\r\n" + successor + "\r\nDIN EN 10025")) << din;
    // With the default language, the country line comes first and reads "Deutschland".
    EXPECT_EQ(din.find("Deutschland\r\n"), 0U) << din;
    EXPECT_NE(din.find("Allgemeine Baustähle; Gütenorm\r\n"), std::string::npos) << din;

    // Conformity follows the title line directly, its value on the next line.
    const auto iso = app->StandardInformations(7);
    EXPECT_NE(iso.find("Werkzeugstähle\r\n" + conformity + "\r\nISO 4957:2018"), std::string::npos) << iso;

    // Country, name and title only: three lines, the last without its line break.
    const auto plain = app->StandardInformations(11);
    // Two line breaks mean exactly three lines.
    EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 2) << plain;
    EXPECT_FALSE(plain.ends_with("\r\n"));

    // An unknown standard gives an empty string without an error.
    EXPECT_EQ(app->StandardInformations(999999), "");
    EXPECT_EQ(errors.count(), 0U);

    // The text follows the language that is current when it is requested: after the switch, the
    // same standard's first line reads "Germany".
    app->Language().change(static_cast<std::int32_t>(Language::English)); // as the program switches
    EXPECT_EQ(app->StandardInformations(20).find("Germany\r\n"), 0U);
}

} // namespace
