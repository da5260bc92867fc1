// Property bags from XML property matrices: values with their units, ranges and conditions, the
// footnotes of the matrix, filters, and the faults a stored matrix may have.

#include "objects/PropertyBag.h"

#include "PrintTestSupport.h"
#include "common/Helper.h"
#include "objects/PropertyBags.h"
#include "objects/XmlPropertyBagBuilder.h"
#include "platform/CallError.h"
#include "platform/TextCase.h"
#include "platform/VbConvert.h"
#include "test_support/TestEnvironment.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

using orvik::common::Language;
using orvik::objects::Property;
using orvik::objects::PropertyBag;
using orvik::objects::XmlPropertyBagBuilder;
using platform::Variant;

// Builds bags straight from a matrix text with XmlPropertyBagBuilder. Rows from a scratch database
// stand for the property kind and standard rows that a query would give.
class XmlPropertyBagTest : public ::testing::Test {
protected:
    std::shared_ptr<PropertyBag> build(const std::string& matrixText, const std::string& filter = {},
                                       const std::string& standard = visibleStandard) {
        // The kind name carries blanks on both sides, and PropertyTypeName is expected trimmed.
        const auto kind = m_db.rows("SELECT 1 AS id, '  Mechanische Eigenschaften ' AS Kennung");
        const auto row = m_db.rows(standard);
        return XmlPropertyBagBuilder().CreatePropertyBag(Language::German, *kind, *row, matrixText, filter);
    }

    // A visible standard, with NichtAnzeigen 0 and Normtyp Norm, so its name, short name and date
    // all appear in the bag.
    static inline const std::string visibleStandard =
        "SELECT 17 AS ID_Norm, 'M-4711' AS Matrix, 'V-3' AS ID_NormVariante, 0 AS NichtAnzeigen, "
        "'EN 10025-2' AS Name, 'EN 10025' AS NameKurz, 'Warmgewalzte Erzeugnisse' AS Title, "
        "'2019-11' AS Stand, 'Norm' AS Normtyp";

    propstest::ScratchDatabase m_db;
};

// Expects a Double and returns its value. Any other type records a failure and returns -1, which
// none of the expected values here equals.
double number(const Variant& value) {
    EXPECT_EQ(value.type(), Variant::Type::Double);
    return value.type() == Variant::Type::Double ? value.asDouble() : -1.0;
}

TEST_F(XmlPropertyBagTest, FixtureGivesHeaderValuesRangesAndUnits) {
    const test_support::ScopedEnv separator("GK_DECIMAL_SEPARATOR", ",");
    const auto bag = build(propstest::fixture("matrix.xml"));
    ASSERT_NE(bag, nullptr);
    EXPECT_EQ(bag->Standard_ID, 17);
    EXPECT_EQ(bag->Matrix, "M-4711");
    EXPECT_EQ(bag->VariantId, "V-3");
    EXPECT_EQ(bag->StandardName, "EN 10025-2");
    EXPECT_EQ(bag->StandardShortName, "EN 10025");
    EXPECT_EQ(bag->StandardTitle, "Warmgewalzte Erzeugnisse");
    EXPECT_EQ(bag->StandardDate, "2019-11");
    EXPECT_EQ(bag->PropertyType, 1);
    EXPECT_EQ(bag->PropertyTypeName, "Mechanische Eigenschaften");

    // Values of every Eigenschaften element in document order; rows the grid merges (same
    // property, state and form) stay values of their own.
    ASSERT_EQ(bag->Properties->Count(), 5);
    const auto first = bag->Properties->Item(1);
    EXPECT_EQ(first->propertyId, 2);
    EXPECT_EQ(first->Name, "Obere Streckgrenze");
    EXPECT_EQ(first->Status, "normalgeglüht (+N)");
    EXPECT_EQ(number(first->StatusTemp_min), 880.0);
    EXPECT_EQ(number(first->StatusTemp_max), 940.0);
    EXPECT_EQ(first->FORM, "Flacherzeugnisse");
    EXPECT_TRUE(first->Metrics_min.isNull());
    EXPECT_EQ(number(first->Metrics_max), 16.0);
    EXPECT_EQ(number(first->Value_min), 355.0);
    EXPECT_TRUE(first->Value_max.isNull());
    EXPECT_EQ(first->unit, "MPa");
    EXPECT_EQ(first->Specimen, "längs");
    EXPECT_EQ(number(first->Temp_min), 20.0);
    EXPECT_EQ(first->Cooling, "Luft");
    EXPECT_EQ(first->Classification, "Normwert");
    EXPECT_EQ(first->Formula_Sign.type(), Variant::Type::Text);
    EXPECT_EQ(first->Footnote_Symbol, "1)");

    // Item also takes the running number as text.
    const auto second = bag->Properties->Item("2");
    EXPECT_EQ(second->Name, first->Name);
    EXPECT_EQ(number(second->Metrics_min), 16.0);
    EXPECT_EQ(number(second->Metrics_max), 40.0);
    // A value with two footnotes joins their symbols with CR LF.
    EXPECT_EQ(second->Footnote_Symbol, "1)\r\n2)");

    // Decimals are written with a point whatever the user's separator is.
    const auto third = bag->Properties->Item(3);
    EXPECT_EQ(third->propertyId, 7);
    EXPECT_EQ(number(third->Value_min), 470.5);
    EXPECT_EQ(number(third->Value_max), 630.0);
    EXPECT_EQ(number(third->Duration_min), 0.5);
    EXPECT_EQ(number(third->Duration_max), 1.5);
    EXPECT_EQ(third->DurationUnit, "h");
    // Attributes the value does not have read as blank.
    EXPECT_TRUE(third->Temp_min.isNull());
    EXPECT_EQ(third->Specimen, "");

    const auto fourth = bag->Properties->Item(4);
    EXPECT_EQ(fourth->propertyId, 0);
    EXPECT_TRUE(fourth->Value_min.isNull()) << "a blank value is null";
    // Null and empty differ: a blank attribute gives Null, while a text that is no number leaves
    // the Variant unset.
    EXPECT_TRUE(fourth->Value_max.isEmpty()) << "a value that is no number leaves the member unset";
    EXPECT_EQ(fourth->unit, "HBW");

    EXPECT_EQ(bag->Properties->Item(5)->Name, "Kerbschlagarbeit");
    EXPECT_EQ(number(bag->Properties->Item(5)->Temp_min), -20.0);
    // Past the last position, or with a key that is no number, Item returns null rather than
    // failing, unlike PropertyBags::Item below.
    EXPECT_EQ(bag->Properties->Item(6), nullptr);
    EXPECT_EQ(bag->Properties->Item("x"), nullptr);
}

// The fixture has footnotes with mark and text, with a mark only, with text only, and one with
// neither. Only the last is dropped, and the rest keep the order listed.
TEST_F(XmlPropertyBagTest, FootnotesAreKeptUnlessTheyHaveNeitherMarkNorText) {
    const auto bag = build(propstest::fixture("matrix.xml"));
    ASSERT_NE(bag, nullptr);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"1)", "Für Dicken über 16 mm gilt der Wert der nächsten Zeile."},
        {"2)", "Nach Vereinbarung bei der Bestellung."},
        {"3)", ""},
        {"", "Ein Text ohne Zeichen."},
    };
    std::vector<std::pair<std::string, std::string>> notes;
    for (const auto& note : *bag->Footnotes) {
        notes.emplace_back(note->Symbol, note->Footnote);
    }
    EXPECT_EQ(notes, expected);
    // The footnotes can also be looked up by the text of their running number.
    EXPECT_EQ(bag->Footnotes->Item("2")->Symbol, "2)");
}

// The matrix writes decimals with a point, so the values read must not depend on
// GK_DECIMAL_SEPARATOR.
TEST_F(XmlPropertyBagTest, DecimalsReadTheSameUnderEitherSeparator) {
    for (const char* separator : {",", "."}) {
        const test_support::ScopedEnv env("GK_DECIMAL_SEPARATOR", separator);
        const auto bag = build(R"(<Eigenschaften><Wert E="1" n="1.5" x="1.25"/></Eigenschaften>)");
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(number(bag->Properties->Item(1)->Value_min), 1.5) << separator;
        EXPECT_EQ(number(bag->Properties->Item(1)->Value_max), 1.25) << separator;
    }
}

// A value's attributes are read in one pass: in any order, among attributes of other names that
// begin alike, the first of a name counts, as a search by name finds it.
TEST_F(XmlPropertyBagTest, AttributesReadAlikeInAnyOrderAmongLookalikes) {
    struct Attribute {
        std::string name;
        std::string value;
    };
    const std::vector<Attribute> read = {
        {"NE", "Härte"}, {"n", "12.5"}, {"U", "HV"}, {"FZ", "1)"}, {"E", "9"}};
    const std::vector<Attribute> lookalikes = {{"NEx", "a"}, {"nn", "99"},  {"Ux", "b"},  {"FZZ", "c"},
                                               {"EE", "8"},  {"ZTnx", "1"}, {"Neu", "d"}, {"e", "7"}};
    // The fixed seed makes the 200 shuffles the same on every run.
    std::mt19937 random(4711);
    for (int run = 0; run < 200; ++run) {
        std::vector<Attribute> attributes = read;
        attributes.insert(attributes.end(), lookalikes.begin(), lookalikes.end());
        std::shuffle(attributes.begin(), attributes.end(), random);
        // A second attribute of a name read comes after the first; it does not count.
        attributes.push_back({read[random() % read.size()].name, "0"});
        std::string xml = "<Eigenschaften><Wert";
        for (const Attribute& attribute : attributes) {
            xml += " " + attribute.name + "=\"" + attribute.value + "\"";
        }
        xml += "/></Eigenschaften>";
        const auto bag = build(xml);
        ASSERT_NE(bag, nullptr) << xml;
        const auto property = bag->Properties->Item(1);
        EXPECT_EQ(property->Name, "Härte") << xml;
        EXPECT_EQ(number(property->Value_min), 12.5) << xml;
        EXPECT_EQ(property->unit, "HV") << xml;
        EXPECT_EQ(property->Footnote_Symbol, "1)") << xml;
        EXPECT_EQ(property->propertyId, 9) << xml;
        // No attribute named x is present, so Value_max stays null.
        EXPECT_TRUE(property->Value_max.isNull()) << xml;
    }
}

// A decimal is read as Str2Dbl reads the text with the user's separator in place of the point,
// whatever the text (plain decimals are read straight, every other text through Str2Dbl).
TEST_F(XmlPropertyBagTest, DecimalsReadAsStr2DblReadsThem) {
    std::vector<std::string> texts = {"0",
                                      "-0",
                                      "-0.0",
                                      "007.50",
                                      "470.5",
                                      "1.25",
                                      "-20",
                                      "5.",
                                      ".5",
                                      "+5",
                                      "1e3",
                                      "1,5",
                                      "1.2.3",
                                      "--1",
                                      "-",
                                      "abc",
                                      " 7 ",
                                      "0.1",
                                      "123456789012345678901234567890.5",
                                      "1e400",
                                      "4.9e-324"};
    std::mt19937 random(11);
    // Adds 300 random decimals with 1 to 12 digits before the point and, about half the time, 1 to
    // 12 after it. About a third of them are negative.
    for (int k = 0; k < 300; ++k) {
        const auto digits = [&](int most) {
            std::string text;
            for (int d = 1 + static_cast<int>(random() % static_cast<unsigned>(most)); d > 0; --d) {
                text += static_cast<char>('0' + random() % 10);
            }
            return text;
        };
        texts.push_back((random() % 3 == 0 ? "-" : "") + digits(12) +
                        (random() % 2 == 0 ? "." + digits(12) : ""));
    }
    for (const char* separator : {",", "."}) {
        const test_support::ScopedEnv env("GK_DECIMAL_SEPARATOR", separator);
        for (const std::string& text : texts) {
            const auto bag = build(R"(<Eigenschaften><Wert E="1" n=")" + text + R"("/></Eigenschaften>)");
            ASSERT_NE(bag, nullptr) << text;
            std::string local = text;
            // The expected value comes from Str2Dbl on the trimmed text, with the point replaced
            // by the separator. A text that Str2Dbl rejects leaves expected unset, and the value
            // read must then be unset too.
            std::replace(local.begin(), local.end(), '.', separator[0]);
            Variant expected;
            try {
                expected = Variant(
                    orvik::common::Helper::Str2Dbl(std::string(platform::trimBlanks(local)), separator));
            } catch (const platform::CallError&) {
            }
            const Variant& read = bag->Properties->Item(1)->Value_min;
            ASSERT_EQ(read.type(), expected.type()) << text << " under " << separator;
            if (expected.type() == Variant::Type::Double) {
                // signbit tells -0 from 0, which compare equal.
                EXPECT_EQ(std::signbit(read.asDouble()), std::signbit(expected.asDouble())) << text;
                EXPECT_EQ(read.asDouble(), expected.asDouble()) << text << " under " << separator;
            }
        }
    }
}

// An id written as plain digits is read without the locale; every other text as CLng reads it, an
// id that CLng cannot read left at 0.
TEST_F(XmlPropertyBagTest, IdsReadAsCLngReadsThem) {
    for (const char* separator : {",", "."}) {
        const test_support::ScopedEnv env("GK_DECIMAL_SEPARATOR", separator);
        // Covers leading zeros, blanks, signs, decimals under both separators, exponents, hex,
        // trailing letters and values past the 32-bit range. Whatever CLng makes of each, the
        // builder must match.
        for (const char* id : {"7", "007", " 12 ", "0", "2147483647", "2147483648", "99999999999999999999",
                               "-3", "+4", "3.6", "3,6", "2.5", "1e3", "&H10", "12a", "1 2", "", "   "}) {
            const auto bag =
                build(std::string(R"(<Eigenschaften><Wert E=")") + id + R"("/></Eigenschaften>)");
            ASSERT_NE(bag, nullptr) << id;
            std::int32_t expected = 0;
            const std::string trimmed(platform::trimBlanks(id));
            // A blank id is expected to give 0 without calling CLng. A CLng that throws also
            // leaves 0.
            if (!trimmed.empty()) {
                try {
                    expected = platform::CLng(Variant(trimmed));
                } catch (const platform::CallError&) {
                }
            }
            EXPECT_EQ(bag->Properties->Item(1)->propertyId, expected) << id << " under " << separator;
        }
    }
}

// Filters are XPath-style predicates on the value attributes. The second case keeps both Obere
// Streckgrenze rows, each matched separately, and every case keeps all four footnotes.
TEST_F(XmlPropertyBagTest, FilterKeepsMatchingValuesAndEveryFootnote) {
    struct Case {
        const char* filter;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"(@E='2' and @n>=350)", {"Obere Streckgrenze"}},
        {"(@E='2') or (@U='J')", {"Obere Streckgrenze", "Obere Streckgrenze", "Kerbschlagarbeit"}},
        {"(@x>=600)", {"Zugfestigkeit"}},
    };
    for (const auto& c : cases) {
        const auto bag = build(propstest::fixture("matrix.xml"), c.filter);
        ASSERT_NE(bag, nullptr) << c.filter;
        std::vector<std::string> names;
        for (const auto& property : *bag->Properties) {
            names.push_back(property->Name);
        }
        EXPECT_EQ(names, c.names) << c.filter;
        EXPECT_EQ(bag->Footnotes->Count(), 4) << c.filter;
    }
}

// A filter that selects nothing, an empty or blank text, or a matrix without values gives null,
// even when footnotes exist.
TEST_F(XmlPropertyBagTest, NoSelectedValueGivesNoBag) {
    EXPECT_EQ(build(propstest::fixture("matrix.xml"), "@E='999'"), nullptr) << "footnotes alone make no bag";
    EXPECT_EQ(build(""), nullptr);
    EXPECT_EQ(build("   "), nullptr);
    EXPECT_EQ(build("<Eigenschaften/>"), nullptr);
}

// Both a malformed matrix and a filter cut off after "and" must throw CallError. The description
// must name the matrix M-4711 from the standard row.
TEST_F(XmlPropertyBagTest, MalformedMatrixOrFilterFailsNamingTheMatrix) {
    for (const auto& [text, filter] :
         {std::pair<std::string, std::string>{propstest::fixture("matrix-malformed.xml"), ""},
          {propstest::fixture("matrix.xml"), "@E='2' and"}}) {
        try {
            (void)build(text, filter);
            ADD_FAILURE() << "no error for filter " << filter;
        } catch (const platform::CallError& e) {
            EXPECT_NE(e.description().find("M-4711"), std::string::npos) << e.description();
        }
    }
}

// Pseudo in any letter case, or NichtAnzeigen of -1 or Null, blanks the name, short name and date
// while the title stays. Only 0 together with Norm shows them all.
TEST_F(XmlPropertyBagTest, HiddenAndPseudoStandardsShowTheirTitleOnly) {
    struct Case {
        const char* notShown;
        const char* type;
        bool nameShown;
    };
    const Case cases[] = {{"0", "Pseudo", false},
                          {"0", "PSEUDO", false},
                          {"-1", "Norm", false},
                          {"Null", "Norm", false},
                          {"0", "Norm", true}};
    for (const auto& c : cases) {
        const std::string standard =
            std::string("SELECT 5 AS ID_Norm, 'M' AS Matrix, 'V' AS ID_NormVariante, ") + c.notShown +
            " AS NichtAnzeigen, 'N' AS Name, 'NK' AS NameKurz, " + "'T' AS Title, 'S' AS Stand, '" + c.type +
            "' AS Normtyp";
        const auto bag = build(R"(<Eigenschaften><Wert E="1"/></Eigenschaften>)", "", standard);
        ASSERT_NE(bag, nullptr);
        EXPECT_EQ(bag->StandardTitle, "T") << c.notShown << c.type;
        EXPECT_EQ(bag->StandardName, c.nameShown ? "N" : "") << c.notShown << c.type;
        EXPECT_EQ(bag->StandardShortName, c.nameShown ? "NK" : "") << c.notShown << c.type;
        EXPECT_EQ(bag->StandardDate, c.nameShown ? "S" : "") << c.notShown << c.type;
    }
}

// PropertyBags keys its members by running number from 1. A number or its text finds the same
// member, and an unknown number throws CallError instead of returning null.
TEST(PropertyBagsTest, MembersAreKeyedByRunningNumberAndUnknownOnesFail) {
    orvik::objects::PropertyBags bags;
    for (const char* name : {"A", "B"}) {
        auto bag = std::make_shared<PropertyBag>();
        bag->StandardName = name;
        bags.Add(bag);
    }
    EXPECT_EQ(bags.Count(), 2);
    EXPECT_EQ(bags.Item(Variant(2))->StandardName, "B");
    EXPECT_EQ(bags.Item(Variant(std::string("1")))->StandardName, "A");
    EXPECT_THROW((void)bags.Item(Variant(3)), platform::CallError);
    EXPECT_THROW((void)bags.Item(Variant(std::string("3"))), platform::CallError);
}

} // namespace
