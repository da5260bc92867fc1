/*
 * Drives orvik::objects::Material through an Application connected to the sample databases, always
 * opening steel 69 by steel id, designation id and occurrence. The tests check the short values
 * read at once and the parts loaded on first call and then kept (the same pointer comes back).
 * They also cover the static JoinText range formatter, error reporting through the Error event,
 * and the supplier export. Each test creates a TestProgram before the application it uses. An
 * ErrorLog only counts errors raised after it subscribes to a material's Error event, so it is
 * built right after the material.
 */
#include "objects/Material.h"

#include "ObjectsTestSupport.h"
#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "objects/ChemicalCompostions.h"
#include "objects/Connection.h"
#include "objects/Designations.h"
#include "objects/ProductShapes.h"
#include "objects/StandardComparisons.h"
#include "objects/Standards.h"
#include "objects/Suppliers.h"
#include "test_support/Files.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using objectstest::ErrorLog;
using objectstest::TestProgram;
using orvik::objects::Material;
using platform::Variant;

namespace {

// Collects the Designation text of each item in iteration order, so a test can compare a whole
// ordered list or look at front().
std::vector<std::string> texts(const orvik::objects::Designations& designations) {
    std::vector<std::string> result;
    for (const auto& d : designations) {
        result.push_back(d->Designation);
    }
    return result;
}

// 1.4301 (steel 69) through its material number in Europe.
TEST(Material, LoadsTheShortTextsAtOnce) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    // Designation 340 with occurrence 482 selects the material number 1.4301 in Europe; the values
    // below are read when the material is opened, not on first access.
    const auto material = app->Material("69", "340", Variant(482));
    ErrorLog errors(material->Error);
    EXPECT_EQ(material->Steel_ID(), "69");
    EXPECT_EQ(material->Designation_ID(), "340");
    // The selected designation's type letter; the same steel seen through trade name 352 gives "F"
    // instead.
    EXPECT_EQ(material->SelectedDesignationType(), "W");
    EXPECT_EQ(material->Steelgroup(), "Austenitische nichtrostende Stähle");
    EXPECT_EQ(material->Country(), "Europa");
    EXPECT_EQ(material->CountryId(), 34);
    EXPECT_EQ(material->MaterialNo(), "1.4301");
    EXPECT_EQ(material->Supplier(), "");
    EXPECT_EQ(errors.count(), 0U);
}

TEST(Material, TheSelectedDesignationComesFirst) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    // Two materials of the same steel differ only in the selected designation: 340 is the material
    // number and 341 the symbol, with their own occurrences 482 and 483.
    const auto byNumber = app->Material("69", "340", Variant(482));
    const auto bySymbol = app->Material("69", "341", Variant(483));
    const auto symbols = byNumber->Symbols();
    ASSERT_NE(symbols, nullptr);
    ASSERT_GT(symbols->Count(), 0);
    // Item is 1-based: the symbol material puts its selected symbol at the head of its own Symbols
    // part.
    EXPECT_EQ(bySymbol->Symbols()->Item(1)->Designation, "X5CrNi18-10");
    // A second call returns the same pointer, so Symbols is loaded once per material and kept.
    EXPECT_EQ(byNumber->Symbols(), symbols); // kept
    EXPECT_EQ(texts(*byNumber->MaterialNumbers()).front(), "1.4301");
}

TEST(Material, TradenamesAreKeptPerSupplier) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto byNumber = app->Material("69", "340", Variant(482));
    // Without an argument only the selected designation's supplier is meant, and a material opened
    // by number has none, so the list is empty.
    EXPECT_EQ(byNumber->Tradenames()->Count(), 0);
    const auto ofFirstSupplier = byNumber->Tradenames(1);
    // Supplier 1 has two trade names, in this order.
    EXPECT_EQ(texts(*ofFirstSupplier), (std::vector<std::string>{"X5CrNi18-10", "SAMPLINOX 18-10"}));
    EXPECT_EQ(byNumber->Tradenames(3)->Count(), 1);
    // Each supplier's list is kept on its own: supplier 1 comes back as the same pointer, and
    // asking for suppliers 1 and 3 leaves the argument-less list empty.
    EXPECT_EQ(byNumber->Tradenames(1), ofFirstSupplier);
    EXPECT_EQ(byNumber->Tradenames()->Count(), 0);

    // Designation 352 with occurrence 497 is a trade name, so the type is "F", a supplier is set
    // and the argument-less Tradenames holds it first.
    const auto byTradename = app->Material("69", "352", Variant(497));
    EXPECT_EQ(byTradename->SelectedDesignationType(), "F");
    EXPECT_FALSE(byTradename->Supplier().empty());
    EXPECT_EQ(texts(*byTradename->Tradenames()).front(), "SAMPLINOX 18-10");
}

TEST(Material, CompositionsAreAnnouncedOnceWhenLoaded) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto material = app->Material("69", "340", Variant(482));
    int announced = 0;
    // The event fires only while sub is alive, and each firing adds one.
    const auto sub = material->ChemicalCompositionsAvailable.subscribe([&](const auto&) { ++announced; });
    const auto compositions = material->ChemicalCompositions();
    ASSERT_NE(compositions, nullptr);
    ASSERT_GT(compositions->Count(), 0);
    // The elements of a composition are keyed by their place, as every part is.
    EXPECT_EQ(compositions->Item(1)->Elements->Item("7")->Element, "Cr");
    // The second call returns the kept collection without firing ChemicalCompositionsAvailable
    // again, so announced stays at 1.
    EXPECT_EQ(material->ChemicalCompositions(), compositions);
    EXPECT_EQ(announced, 1);
    // With the argument 5 the call returns nullptr rather than an empty collection.
    EXPECT_EQ(material->ChemicalCompositions(5), nullptr);

    // The analysis of the designation the steel is seen through comes first.
    for (const auto& [designation, first] : {std::pair{"340", "1.4301"}, std::pair{"341", "X5CrNi18-10"}}) {
        // The occurrence stays 483 for both: only the designation decides which of the two
        // analyses is Item(1).
        const auto seen = app->Material("69", designation, Variant(483));
        ASSERT_EQ(seen->ChemicalCompositions()->Count(), 2) << designation;
        EXPECT_EQ(seen->ChemicalCompositions()->Item(1)->CompositonDesignation, first) << designation;
    }
}

TEST(Material, ProductShapesOnlyWithASupplierForTheSteel) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto material = app->Material("69", "340", Variant(482));
    const auto shapes = material->ProductShapes();
    ASSERT_NE(shapes, nullptr);
    ASSERT_GT(shapes->Count(), 0);
    // Every shape returned carries at least one supplier and a non-empty name.
    for (const auto& shape : *shapes) {
        EXPECT_GT(shape->Suppliers->Count(), 0) << shape->Shape;
        EXPECT_FALSE(shape->Shape.empty());
    }
}

TEST(Material, TheComparisonLeavesOutTheSteelInItsOwnCountry) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto material = app->Material("69", "340", Variant(482));
    const auto comparisons = material->StandardComparisons();
    ASSERT_NE(comparisons, nullptr);
    ASSERT_GT(comparisons->Count(), 0);
    for (const auto& c : *comparisons) {
        // A row fails only when it is both steel 69 and in the material's own country (Europa);
        // other steels in Europe and steel 69 elsewhere may appear.
        EXPECT_FALSE(c->Steel_ID == "69" && c->Country == material->Country()) << c->Designation;
    }
}

TEST(Material, JoinTextWritesTheRangeOfOneValue) {
    // One call of JoinText: the lower and upper bound, the unit text appended after the value,
    // whether to wrap the result in parentheses, and the expected text.
    struct Case {
        Variant min;
        Variant max;
        const char* text;
        bool bracket;
        const char* expected;
    };
    // Traced through the cases: 0 to 100 (as numbers or as "0.00"/"100.00") gives "". Two nulls
    // give "", even with a bracket. Equal bounds give "~ 0.2 %". A lower bound alone gives ">=1
    // %", and an upper bound alone gives "<=0.07 %". Both bounds give "17.5 - 19.5 %", bracketed
    // here. A lower bound of 0 counts as absent, so 0 to 0.5 with no unit gives "(<=0.5)".
    const Case cases[] = {
        {Variant(0), Variant(100), "%", false, ""},
        {Variant::null(), Variant::null(), "%", true, ""},
        {Variant("0.2"), Variant("0.2"), " % ", false, "~ 0.2 %"},
        {Variant(1), Variant::null(), "%", false, ">=1 %"},
        {Variant::null(), Variant("0.07"), "%", false, "<=0.07 %"},
        {Variant("17.5"), Variant("19.5"), "%", true, "(17.5 - 19.5 %)"},
        {Variant(0), Variant("0.5"), "", true, "(<=0.5)"},
        {Variant("0.00"), Variant("100.00"), "%", false, ""},
    };
    // The decimal point and locale are set only for this scope, so texts such as "0.2" and "17.5"
    // are read and written with a point.
    const test_support::ScopedLocale locale(".", "en_US.UTF-8");
    for (const auto& c : cases) {
        EXPECT_EQ(Material::JoinText(c.min, c.max, c.text, c.bracket), c.expected) << c.expected;
    }
}

TEST(Material, AnUnboundOrClosedMaterialReportsEachQueryOnce) {
    const TestProgram program;
    // The application is created but OpenConnection is never called, so the material has no
    // connection.
    const auto app =
        orvik::objects::Application::create(orvik::common::ProgrammSettings::LastStartedProgram());
    const auto unbound = app->Material("69", "340", Variant(482));
    ErrorLog errors(unbound->Error);
    // Steel_ID returns "" without reporting, since the first error recorded comes from Symbols.
    EXPECT_EQ(unbound->Steel_ID(), "");
    // Symbols gives nullptr here, whereas Standards and Tradenames give empty collections.
    EXPECT_EQ(unbound->Symbols(), nullptr);
    ASSERT_NE(unbound->Standards(), nullptr);
    EXPECT_EQ(unbound->Standards()->Count(), 0);
    EXPECT_EQ(unbound->Tradenames(1)->Count(), 0);
    EXPECT_EQ(unbound->Info(), "");
    ASSERT_EQ(errors.count(), 5U);
    EXPECT_EQ(errors.errors()[0].Procedure(), "Symbols");
    EXPECT_EQ(errors.errors()[0].Modul(), "Material");
    EXPECT_EQ(errors.errors()[0].Number(), Material::NoConnection);
    EXPECT_EQ(errors.errors()[4].Procedure(), "Info");
}

// A manager that fails while a part loads is reported with its own values; the part is not kept,
// so the call after the database is back loads it.
TEST(Material, AFailedLoadIsReportedOnceAndTriedAgain) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto material = app->Material("69", "340", Variant(482));
    ErrorLog errors(material->Error);
    // After Close, setting the logged-in flag by hand lets the material run its queries against no
    // database. The failure then comes from the manager that loads the part, not from Material.
    app->Connection()->Close();
    app->Connection()->setLoggedIn(true); // logged in, yet no database: every query fails
    const auto failed = material->Standards();
    ASSERT_NE(failed, nullptr);
    // A failed load still returns an empty, non-null collection.
    EXPECT_EQ(failed->Count(), 0);
    ASSERT_EQ(errors.count(), 1U);
    EXPECT_EQ(errors.errors()[0].Modul(), "StandardManager");
    EXPECT_EQ(errors.errors()[0].Procedure(), "GetForSteelAndCountry");

    // The flag is cleared before OpenConnection, and LoggedIn is then required to come back true
    // from the reopened connection.
    app->Connection()->setLoggedIn(false);
    app->OpenConnection();
    ASSERT_TRUE(app->LoggedIn());
    const auto loaded = material->Standards();
    EXPECT_GT(loaded->Count(), 0);
    // Because the failed result was not kept, this call loads the standards; from then on the
    // loaded collection is kept and no further error is raised.
    EXPECT_EQ(material->Standards(), loaded);
    EXPECT_EQ(errors.count(), 1U);
}

TEST(Material, ExportsTheSupplierAddresses) {
    const TestProgram program;
    const auto app = objectstest::connectedApplication();
    const auto material = app->Material("69", "340", Variant(482));
    ErrorLog errors(material->Error);
    // The file lies in the folder of this test's TestProgram.
    const auto file = program.file("suppliers.txt");
    // With the header flag set, the first line names the columns, starting
    // "Code;Name1;Name2;Strasse;" and without LfdNr. Each line ends in CRLF with no separator
    // before it.
    material->ExportSuppliers(file.string(), ";", true);
    ASSERT_EQ(errors.count(), 0U);
    const auto content = test_support::readBytes(file);
    ASSERT_TRUE(content.starts_with("Code;Name1;Name2;Strasse;")) << content;
    EXPECT_EQ(content.find("LfdNr"), std::string::npos);
    EXPECT_TRUE(content.ends_with("\r\n"));
    EXPECT_EQ(content.find(";\r\n"), std::string::npos) << "no separator at the end of a line";
    EXPECT_NE(content.find("Musterstahl Beispiel GmbH (sample firm)"), std::string::npos);

    // A second export to the same file replaces its content: no header line this time and
    // tab-separated fields.
    material->ExportSuppliers(file.string(), "\t", false);
    const auto plain = test_support::readBytes(file);
    EXPECT_FALSE(plain.starts_with("Code"));
    EXPECT_NE(plain.find("\t"), std::string::npos);

    // A folder that does not exist: reported, and nothing is written.
    material->ExportSuppliers(program.file("missing/suppliers.txt").string(), ";", true);
    // The total is 1 because the two exports before this one raised nothing; the description names
    // the path that failed.
    ASSERT_EQ(errors.count(), 1U);
    EXPECT_EQ(errors.errors()[0].Procedure(), "ExportSuppliers");
    EXPECT_NE(errors.errors()[0].Description().find("missing/suppliers.txt"), std::string::npos);
}

} // namespace
