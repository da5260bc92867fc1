// The data-sheet report: opening the report file with its sub-reports, pointing every table at the
// print database, and the data sheet laid out from the rows there.

#include "objects/Report.h"

#include "DataSheetReport.h"
#include "PrintTestSupport.h"
#include "platform/CallError.h"
#include "test_support/FixtureDatabases.h"
#include "test_support/TestEnvironment.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iostream>
#include <random>

namespace {

using orvik::objects::openDataSheetReport;
using orvik::objects::Report;
using orvik::objects::ReportTable;

// The tables each logon call saw, with where they pointed then.
struct PointedTables {
    // The three vectors are filled in step, so index i of each one describes the same call.
    std::vector<std::string> names;
    std::vector<std::string> locations;
    std::vector<std::string> drivers;
    // Records each table as the callback receives it. Its Location and DllName are pushed into
    // strings at that moment, which keeps what the table pointed at during this call even if it is
    // later repointed.
    void operator()(ReportTable& table) {
        names.push_back(table.Name());
        locations.push_back(table.Location);
        drivers.push_back(table.DllName);
    }
};

// Each test gets its own scratch folder, m_dir, which holds a freshly built print.mdb. The report
// is opened against that folder, so every table it points must end up at that file.
class ReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The print template as the data build makes it, with the rows the program writes for 1.0038.
        const auto schema = test_support::schemaFolder();
        // Builds print.mdb from the two schema scripts and then the fixture rows for 1.0038. The
        // schema scripts come first in the list so the row script has tables to fill.
        test_support::buildScratchDatabase(
            printDb(),
            {schema / "print_org.sql", schema / "print_captions.sql",
             std::filesystem::path(GK_OBJECTS_FIXTURE_DIR) / "print-1.0038.sql"},
            {});
    }
    // The folder itself, taken as m_dir.file with an empty name. It is what openDataSheetReport
    // receives, and the tables are expected to point at print.mdb inside it.
    [[nodiscard]] std::string folder() const { return m_dir.file(""); }
    [[nodiscard]] std::string printDb() const { return m_dir.file("print.mdb"); }
    // Tests use this to change fixture rows in print.mdb before the report is opened.
    void run(const std::string& sql) const { test_support::runScript(printDb(), sql); }
    // Forwards every table that openDataSheetReport hands to its callback into pointed. The lambda
    // captures pointed by reference, so pointed must outlive the call.
    [[nodiscard]] std::shared_ptr<Report> open(PointedTables& pointed) const {
        return openDataSheetReport(GK_REPORT_FILE, folder(), [&pointed](ReportTable& t) { pointed(t); });
    }

    propstest::TempFolder m_dir;
};

TEST_F(ReportTest, EveryTableOfEverySubreportIsPointedAtThePrintDatabase) {
    PointedTables pointed;
    const auto report = open(pointed);
    // tabWerkstoff appears twice in the expected order. A table of the same name in a second
    // report is therefore pointed again, not skipped.
    const std::vector<std::string> expected = {"tabWerkstoff",
                                               "tabAuswahl",
                                               "tabSeitenkopf",
                                               "tabDetails",
                                               "tabNorm",
                                               "tabWerkstoff",
                                               "tabAnalyse",
                                               "tabAnalyseFussnote",
                                               "tabEigenschaftenuebersicht",
                                               "tabEigenschaft",
                                               "tabNormvergleich",
                                               "tabFirma"};
    EXPECT_EQ(pointed.names, expected);
    // Every pointed table must reach the scratch print.mdb through crdb_dao.dll. Locations are
    // compared as std::filesystem::path rather than as raw strings, and each failure names its
    // table.
    for (std::size_t i = 0; i < pointed.names.size(); ++i) {
        EXPECT_EQ(std::filesystem::path(pointed.locations[i]), std::filesystem::path(printDb()))
            << pointed.names[i];
        EXPECT_EQ(pointed.drivers[i], "crdb_dao.dll") << pointed.names[i];
    }
    // Tables of a sub-report are numbered from 1. eigenschaften.rpt holds two, the second being
    // tabEigenschaft, and it shares the location every pointed table has. Asking for table 3 is
    // past the end and throws CallError.
    const auto properties = report->OpenSubreport("eigenschaften.rpt");
    ASSERT_EQ(properties->Database().TablesCount(), 2);
    EXPECT_EQ(properties->Database().Tables(2).Name(), "tabEigenschaft");
    EXPECT_EQ(properties->Database().Tables(2).Location, pointed.locations.back());
    EXPECT_THROW((void)properties->Database().Tables(3), platform::CallError);
}

// Cuts the Lieferfirmen sub-report element out of a copy of the report file. Opening the copy must
// then fail with an error that names it.
TEST_F(ReportTest, ReportFileLackingASubreportFailsAfterTheOnesBeforeWerePointed) {
    auto text = propstest::readBytes(GK_REPORT_FILE);
    const auto start = text.find("<SubReport name=\"Lieferfirmen\"");
    ASSERT_NE(start, std::string::npos);
    // end lies just past the first closing tag after start, so the erase removes the whole
    // element, opening and closing tags included.
    const auto end = text.find("</SubReport>", start) + std::string("</SubReport>").size();
    text.erase(start, end - start);
    const auto file = m_dir.file("Report.rpt");
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is opened.
    std::ofstream(file) << text;

    PointedTables pointed;
    try {
        (void)openDataSheetReport(file, folder(), [&pointed](ReportTable& t) { pointed(t); });
        FAIL() << "a missing sub-report must fail";
    } catch (const platform::CallError& e) {
        EXPECT_NE(e.description().find("Lieferfirmen"), std::string::npos) << e.description();
    }
    // Pointing stops at the missing sub-report. The first 11 expected tables, up to
    // tabNormvergleich, were pointed; tabFirma, which comes after it, was not.
    EXPECT_EQ(pointed.names.back(), "tabNormvergleich");
    EXPECT_EQ(pointed.names.size(), 11U);
}

// A file that does not exist and a file of other content both throw CallError. An empty callback
// is passed because no table should be reached.
TEST_F(ReportTest, MissingOrForeignReportFileFails) {
    EXPECT_THROW((void)openDataSheetReport(m_dir.file("none.rpt"), folder(), {}), platform::CallError);
    const auto foreign = m_dir.file("foreign.rpt");
    std::ofstream(foreign) << "not a report";
    EXPECT_THROW((void)openDataSheetReport(foreign, folder(), {}), platform::CallError);
}

// The whole sheet, rendered as text with the given date, must equal the stored fixture exactly. On
// a mismatch the actual text is printed so the difference can be inspected.
TEST_F(ReportTest, DataSheetWithEverySectionMatchesTheExpectedText) {
    PointedTables pointed;
    const auto text = open(pointed)->Text("10.12.2026");
    const auto expected = propstest::fixture("datasheet-1.0038.txt");
    EXPECT_EQ(text, expected);
    if (text != expected) {
        std::cout << text;
    }
}

// head carries the title and the material, and foot carries the page caption and the date passed
// to Document.
TEST_F(ReportTest, DocumentModelHoldsCaptionsTablesAndFootnotes) {
    PointedTables pointed;
    const auto document = open(pointed)->Document("10.12.2026");
    EXPECT_EQ(document.head.title, "Werkstoffdatenblatt");
    EXPECT_EQ(document.head.material, "1.0038");
    EXPECT_EQ(document.foot.pageCaption, "Seite");
    EXPECT_EQ(document.foot.date, "10.12.2026");
    const auto* composition = document.section("Analyse");
    ASSERT_NE(composition, nullptr);
    EXPECT_EQ(composition->caption, "Chemische Analyse");
    // The table is block 1 of the Analyse section, with block 0 before it. at() throws on a short
    // list instead of reading out of range.
    const auto& table = composition->blocks.at(1).table;
    EXPECT_EQ(table.heads, (std::vector<std::string>{"Element", "C", "Mn", "P", "S", "N", "Cu", "Fe"}));
    // Cell 1 lines up with the head "C" and cell 7 with "Fe". A cell keeps its footnote marker, as
    // in "<=0,17 1)".
    EXPECT_EQ(table.rows.at(0).cells.at(1), "<=0,17 1)");
    EXPECT_EQ(table.rows.at(0).cells.at(7), "Rest");
    const auto* properties = document.section("eigenschaften.rpt");
    ASSERT_NE(properties, nullptr);
    // The footnotes are the last block of the properties sub-report's section. An empty line
    // between two footnotes is kept as "".
    const auto& footnotes = properties->blocks.back();
    EXPECT_EQ(footnotes.kind, orvik::objects::DocumentBlock::Kind::Footnotes);
    EXPECT_EQ(footnotes.lines, (std::vector<std::string>{"1 Anfangsmesslänge L0 = 5,65 · √S0.", "",
                                                         "2 Mittelwert aus drei Proben."}));
}

// Each standard takes the lines of the standards text that follow its own name and title; a block
// of another standard lends it none, and the standards after it still find theirs.
TEST_F(ReportTest, EachStandardTakesOnlyItsOwnLinesOfTheStandardsText) {
    using Kind = orvik::objects::DocumentBlock::Kind;
    // Both fixture standards carry this title, so the Text block of each one begins with it.
    const std::string title = "Warmgewalzte Erzeugnisse aus Baustählen – Teil 2: Technische "
                              "Lieferbedingungen für unlegierte Baustähle";
    // changes is SQL run on the fixture's standard rows and standards text; blocks are the Normen
    // section's kind and lines expected afterwards.
    struct Case {
        const char* changes;
        std::vector<std::pair<Kind, std::vector<std::string>>> blocks;
    };
    // The second standard's heading and text as shown while it keeps its name. Every case ends
    // with them, except the one that drops its name, which keeps only the Text block.
    const std::vector<std::pair<Kind, std::vector<std::string>>> second{
        {Kind::Heading, {"BS EN 10025-2"}},
        {Kind::Text, {title, "Internationale Übereinstimmung", "ISO 630-2:2011"}}};
    // In the second case, 'EN 10025-2' is 10 characters and CR LF makes 12, so substr from 13
    // starts the text at the title. The third case starts substr at name length plus title length
    // plus 5, which skips the name, the title and both CR LFs. It reads Titel from row 2, which
    // holds the same title.
    const Case cases[] = {
        {"UPDATE tabNorm SET Norm = 'EN 10025-2 neu' WHERE rowid = 1;",
         {{Kind::Heading, {"EN 10025-2 neu"}}, {Kind::Text, {title}}, second[0], second[1]}},
        {"UPDATE tabNorm SET Norm = '-' WHERE rowid = 1; "
         "UPDATE tabWerkstoff SET Normen = substr(Normen, length('EN 10025-2') + 3);",
         {{Kind::Text, {title, "Vorgängerdokument", "EN 10025-2:2004"}}, second[0], second[1]}},
        // A standard without a title: the text holds an empty line for it, which ends no block.
        {"UPDATE tabNorm SET Titel = NULL WHERE rowid = 1; "
         "UPDATE tabWerkstoff SET Normen = 'EN 10025-2' || char(13) || char(10) || char(13) || char(10) || "
         "substr(Normen, length('EN 10025-2') + length(Titel) + 5) "
         "FROM tabNorm WHERE tabNorm.rowid = 2;",
         {{Kind::Heading, {"EN 10025-2"}},
          {Kind::Text, {"Vorgängerdokument", "EN 10025-2:2004"}},
          second[0],
          second[1]}},
        // A standard with neither name nor title and no lines of its own takes none of the next one's.
        {"UPDATE tabNorm SET Norm = '-', Titel = NULL WHERE rowid = 1; "
         "UPDATE tabWerkstoff SET Normen = substr(Normen, instr(Normen, 'BS EN'));",
         {second[0], second[1]}},
        {"UPDATE tabNorm SET Norm = '-', Titel = NULL WHERE rowid = 1; "
         "UPDATE tabWerkstoff SET Normen = substr(Normen, instr(Normen, 'Vorgänger'));",
         {{Kind::Text, {"Vorgängerdokument", "EN 10025-2:2004"}}, second[0], second[1]}},
        // A standard without a name after a named one stands under no name: an empty heading ends
        // the one before, so that a page break does not continue it under the other's name.
        {"UPDATE tabNorm SET Norm = '-' WHERE rowid = 2; "
         "UPDATE tabWerkstoff SET Normen = replace(Normen, 'BS EN 10025-2' || char(13) || char(10), '');",
         {{Kind::Heading, {"EN 10025-2"}},
          {Kind::Text, {title, "Vorgängerdokument", "EN 10025-2:2004"}},
          {Kind::Heading, {}},
          second[1]}},
        // A block of no standard lends its lines to none and moves none of them to a later standard.
        {"UPDATE tabWerkstoff SET Normen = 'Hinweis' || char(13) || char(10) || char(13) || char(10) || "
         "Normen;",
         {{Kind::Heading, {"EN 10025-2"}},
          {Kind::Text, {title, "Vorgängerdokument", "EN 10025-2:2004"}},
          second[0],
          second[1]}},
    };
    // Deleting print.mdb and calling SetUp again rebuilds it, so each case starts from the fixture
    // rows and no case's changes reach the next. The date is left empty because it is not under
    // test.
    for (const auto& c : cases) {
        // Each case on the print data as written.
        std::filesystem::remove(printDb());
        SetUp();
        run(c.changes);
        PointedTables pointed;
        const auto document = open(pointed)->Document("");
        const auto* standards = document.section("Normen");
        ASSERT_NE(standards, nullptr) << c.changes;
        // Each block is reduced to its kind and lines so that it compares by value with the
        // expected pairs.
        std::vector<std::pair<Kind, std::vector<std::string>>> blocks;
        for (const auto& block : standards->blocks) {
            blocks.emplace_back(block.kind, block.lines);
        }
        EXPECT_EQ(blocks, c.blocks) << c.changes;
    }
}

// A text as a Jet SQL literal whose line breaks are CR LF.
std::string sqlText(const std::string& text) {
    // Doubles quotes and splices line breaks in as char() calls. For example, "O'Neill" becomes
    // 'O''Neill', and "a\r\nb" becomes 'a' || char(13) || '' || char(10) || 'b'.
    std::string sql = "'";
    for (const char c : text) {
        if (c == '\'') {
            sql += "''";
        } else if (c == '\n') {
            sql += "' || char(10) || '";
        } else if (c == '\r') {
            sql += "' || char(13) || '";
        } else {
            sql += c;
        }
    }
    return sql + "'";
}

// The lines of a text as the sheet shows them: no blank line at either end.
std::vector<std::string> shownLines(const std::string& text) {
    // Splits on LF and trims trailing spaces and CRs from each line. Inner empty lines are kept,
    // then empty lines at either end are dropped. So " " and "" give no lines, and "\r\nTitel mit
    // Umbruch am Anfang" gives just its title.
    std::vector<std::string> lines;
    std::string line;
    // The loop runs to i == size so that a last line without an LF is pushed too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
        } else {
            line += text[i];
        }
    }
    while (!lines.empty() && lines.back().empty()) {
        lines.pop_back();
    }
    while (!lines.empty() && lines.front().empty()) {
        lines.erase(lines.begin());
    }
    return lines;
}

// Standards made up at random, written as the standards text writes them (name and title, then
// conformity, predecessor and successor each under its caption, two line breaks after each):
// whatever their names and titles, each standard shows its own title and lines and no other's.
TEST_F(ReportTest, GeneratedStandardsEachShowTheirOwnLines) {
    using Kind = orvik::objects::DocumentBlock::Kind;
    // "-", " - " and "" count as unnamed names. The titles cover blank ones, CR LF at either end
    // or inside, an empty inner line, and a quote for sqlText. documents holds "" twice, so a
    // caption is left out in 2 of 5 draws.
    const std::vector<std::string> names{"EN 10088-2", "EN 10088-3", "BS EN 10088-2", "-", " - ", ""};
    const std::vector<std::string> titles{"",
                                          " ",
                                          "Nichtrostende Stähle – Teil 2",
                                          "Nichtrostende Stähle – Teil 3",
                                          "Titel mit Umbruch am Ende\r\n",
                                          "\r\nTitel mit Umbruch am Anfang",
                                          "Titel über\r\nzwei Zeilen",
                                          "Titel mit\r\n\r\nLeerzeile",
                                          "O'Neill"};
    const std::vector<std::string> documents{"", "", "EN 10088-2:2005", "ISO 15510:2014",
                                             "EN 10088-2:1995\r\nEN 10088-2:2005"};
    const char* const captions[] = {"Internationale Übereinstimmung", "Vorgängerdokument",
                                    "Nachfolgedokument"};
    // A fixed seed means every run draws the same 80 rounds, so a failure repeats.
    std::mt19937 random(20261211);
    const auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random)];
    };
    for (int round = 0; round < 80; ++round) {
        // Each round replaces every tabNorm row with 1 to 5 drawn standards and writes a matching
        // standards text into tabWerkstoff.
        const auto count = std::uniform_int_distribution<int>(1, 5)(random);
        std::string sql = "DELETE FROM tabNorm; ";
        std::string standardsText;
        std::vector<std::pair<Kind, std::vector<std::string>>> expected;
        bool unknown = false;
        bool underName = false;
        for (int i = 0; i < count; ++i) {
            const auto name = pick(names);
            const auto title = pick(titles);
            // A name counts as named when it is not empty, not all spaces, and does not start with
            // '-' after leading spaces.
            const bool named = !name.empty() && name.find_first_not_of(' ') != std::string::npos &&
                               name.substr(name.find_first_not_of(' '), 1) != "-";
            // Of standards known by no line (no name, a blank title) one a sheet at most: two of
            // them cannot be told apart in the text.
            const bool blankTitle = shownLines(title).empty();
            // Once a round holds one unnamed standard with a blank title, any further one is
            // redrawn: --i repeats the slot.
            if (!named && blankTitle && unknown) {
                --i;
                continue;
            }
            unknown = unknown || (!named && blankTitle);
            sql += "INSERT INTO tabNorm VALUES (1, " + sqlText(name) + ", " + sqlText(title) + "); ";
            // A dash name contributes only the title. An empty name still writes its CR LF, so the
            // text then starts with an empty line.
            standardsText += (name == "-" || name == " - ") ? title : name + "\r\n" + title;
            // The expected lines are the title's shown lines, then, for each caption whose drawn
            // document is not empty, the caption and the document's lines.
            auto lines = shownLines(title);
            for (const auto* caption : captions) {
                const auto document = pick(documents);
                if (document.empty()) {
                    continue;
                }
                standardsText += std::string("\r\n") + caption + "\r\n" + document;
                lines.push_back(caption);
                const auto more = shownLines(document);
                lines.insert(lines.end(), more.begin(), more.end());
            }
            standardsText += "\r\n\r\n";
            // A named standard opens a heading with its name. An unnamed one directly after a
            // named one opens an empty heading that closes it; after another unnamed one it opens
            // none. A Text block is expected only when there are lines. For example, named,
            // unnamed, unnamed gives Heading, Text, empty Heading, Text, Text.
            if (named) {
                expected.emplace_back(Kind::Heading, shownLines(name));
            } else if (underName) {
                expected.emplace_back(Kind::Heading, std::vector<std::string>{});
            }
            underName = named;
            if (!lines.empty()) {
                expected.emplace_back(Kind::Text, lines);
            }
        }
        run(sql + "UPDATE tabWerkstoff SET Normen = " + sqlText(standardsText) + ";");
        PointedTables pointed;
        const auto document = open(pointed)->Document("");
        const auto* standards = document.section("Normen");
        ASSERT_NE(standards, nullptr) << sql;
        std::vector<std::pair<Kind, std::vector<std::string>>> blocks;
        for (const auto& block : standards->blocks) {
            blocks.emplace_back(block.kind, block.lines);
        }
        EXPECT_EQ(blocks, expected) << sql;
    }
}

// A supplier: its name as heading, its second name line, then each part on, as a block of its own
// that its caption opens, so that a page break keeps the caption with its lines.
TEST_F(ReportTest, EachPartOfASupplierIsABlockUnderItsCaption) {
    using Kind = orvik::objects::DocumentBlock::Kind;
    // Fills the supplier's second name, delivery form and a two-line company designation, and
    // switches both of those parts on with -1.
    run("UPDATE tabFirma SET Name2 = 'Nichtrostende Stähle', Lieferform = 'Bleche', "
        "Firmenbezeichnung = 'EXEMPEL 235' || char(13) || char(10) || 'EXEMPEL 235 W'; "
        "UPDATE tabAuswahl SET Firmenbezeichnung = -1, Lieferform = -1;");
    PointedTables pointed;
    const auto document = open(pointed)->Document("");
    const auto* suppliers = document.section("Lieferfirmen");
    ASSERT_NE(suppliers, nullptr);
    std::vector<std::pair<Kind, std::vector<std::string>>> blocks;
    for (const auto& block : suppliers->blocks) {
        blocks.emplace_back(block.kind, block.lines);
    }
    // The CR LF in Firmenbezeichnung becomes two lines under the caption. The address comes from
    // fixture rows left as they are.
    const std::vector<std::pair<Kind, std::vector<std::string>>> expected{
        {Kind::Heading, {"Exempelstål AB (sample firm)"}},
        {Kind::Text, {"Nichtrostende Stähle"}},
        {Kind::Text,
         {"Anschrift:", "Exempelstål AB (sample firm), Exempelgatan 1, 000 01 Exempelstad, Schweden"}},
        {Kind::Text, {"Firmenbezeichnung:", "EXEMPEL 235", "EXEMPEL 235 W"}},
        {Kind::Text, {"Lieferform:", "Bleche"}}};
    EXPECT_EQ(blocks, expected);
}

// Flag names differ from section names for ANALYSE and for Eigenschaften, whose section is named
// after the sub-report file.
TEST_F(ReportTest, SectionsSwitchedOffAreLeftOut) {
    struct Case {
        const char* flag;
        const char* section;
    };
    const Case cases[] = {{"Normen", "Normen"},
                          {"Stahlgruppe", "Stahlgruppe"},
                          {"Verwendungszweck", "Verwendungszweck"},
                          {"ANALYSE", "Analyse"},
                          {"Eigenschaften", "eigenschaften.rpt"},
                          {"Normenvergleich", "Normenvergleich"},
                          {"Info", "Info"},
                          {"Lieferfirmen", "Lieferfirmen"}};
    // The database is not rebuilt between cases, so each flag stays at 0 after its case. Later
    // cases run with the earlier sections already off, and Identification must survive all of
    // them.
    for (const auto& c : cases) {
        run("UPDATE tabAuswahl SET " + std::string(c.flag) + " = -1;");
        PointedTables pointed;
        ASSERT_NE(open(pointed)->Document("").section(c.section), nullptr) << c.flag;
        run("UPDATE tabAuswahl SET " + std::string(c.flag) + " = 0;");
        const auto document = open(pointed)->Document("");
        EXPECT_EQ(document.section(c.section), nullptr) << c.flag;
        EXPECT_NE(document.section("Identification"), nullptr) << c.flag;
    }
    // A supplier's address is shown only with its switch on.
    PointedTables pointed;
    // Lieferfirmen is back on with Anschrift off, so the street from the address must appear
    // nowhere in the text.
    run("UPDATE tabAuswahl SET Lieferfirmen = -1, Anschrift = 0;");
    EXPECT_EQ(open(pointed)->Text("").find("Exempelgatan"), std::string::npos);
}

// Emptying tabNormvergleich drops the Normenvergleich section. A report opened straight through
// ReportApplication, with no tables pointed, throws CallError when its document is built.
TEST_F(ReportTest, SectionWithoutRowsIsLeftOutAndAnUnpointedReportCannotBeRead) {
    run("DELETE FROM tabNormvergleich;");
    PointedTables pointed;
    EXPECT_EQ(open(pointed)->Document("").section("Normenvergleich"), nullptr);
    const auto unpointed = orvik::objects::ReportApplication().OpenReport(GK_REPORT_FILE);
    EXPECT_THROW((void)unpointed->Document(""), platform::CallError);
}

} // namespace
