/*
 * Tests the property view grid with QtTest in two parts. First, a data-driven check of the value
 * and range texts that ValueRangeText builds. Then whole bags are shown in a Grid and read back
 * cell by cell. One SampleProgram is made in initTestCase and deleted in cleanupTestCase, and each
 * test builds its own Grid with the program's dialog language. Init, which empties the grid (as
 * the empty-grid test shows), comes before ShowProperties. sheetBag supplies a hand-made bag whose
 * row layout the layout test spells out row by row, and the last test loads the real bags of a
 * sample steel through PropertySearch.
 */
#include "DisplayTestSupport.h"
#include "Grid.h"
#include "Twips.h"
#include "ValueRangeText.h"
#include "objects/Application.h"
#include "objects/Material.h"
#include "objects/PropertyBag.h"
#include "objects/PropertyBags.h"
#include "objects/PropertySearch.h"
#include "uctlPropertyViewGrid.h"

#include <QSignalSpy>
#include <QTest>

using displaytest::SampleProgram;
using orvik::objects::FootnoteReference;
using orvik::objects::Property;
using orvik::objects::PropertyBag;
using platform::Variant;
using Grid = display::uctlPropertyViewGrid;

namespace {

// Null variant for a bound that is not given; the range texts treat it as a missing minimum or
// maximum, e.g. minimum 200 with a null maximum reads ">=200".
Variant none() {
    return Variant::null();
}

// Sets only form, status, name, bounds and unit; the grid groups rows by the first three, so equal
// strings put properties under one set of group rows, as the first two in sheetBag show.
std::shared_ptr<Property> property(const std::string& form, const std::string& status,
                                   const std::string& name, Variant valueMin, Variant valueMax,
                                   const std::string& unit) {
    auto p = std::make_shared<Property>();
    p->FORM = form;
    p->Status = status;
    p->Name = name;
    p->Value_min = std::move(valueMin);
    p->Value_max = std::move(valueMax);
    p->unit = unit;
    return p;
}

/// Two product forms, a status with and one without temperatures, repeated names, footnote marks by
/// reference and as text.
PropertyBag sheetBag() {
    PropertyBag bag;
    bag.PropertyTypeName = "Mechanische Eigenschaften";
    bag.StandardName = "EN 10088-2";
    bag.StandardTitle = "Nichtrostende Stähle - Blech und Band";
    // First and second share form, status and name, so they fall under the same group rows; their
    // dimension cells come from Metrics_min and Metrics_max in mm: a maximum of 8 alone gives "<=8
    // mm", 8 and 75 give "8 - 75 mm".
    auto first = property("Blech", "lösungsgeglüht", "Zugfestigkeit Rm", 520, 720, "MPa");
    first->Metrics_max = 8;
    auto second = property("Blech", "lösungsgeglüht", "Zugfestigkeit Rm", 500, none(), "MPa");
    second->Metrics_min = 8;
    second->Metrics_max = 75;
    // Three references on one property are joined one per line in the footnote cell as
    // "1)\n2)\n3)", which makes that row taller than a one-line row.
    for (const auto* symbol : {"1)", "2)", "3)"}) {
        auto reference = std::make_shared<FootnoteReference>();
        reference->Symbol = symbol;
        second->FootnoteReferences->Add(reference);
    }
    // An empty status gives no status row, so the name row "Bruchdehnung A" follows the Blech rows
    // directly; equal bounds 45 and 45 read "~ 45", and the CRLF-separated marks come out as
    // "a)\nb)".
    auto third = property("Blech", "", "Bruchdehnung A", 45, 45, "%");
    third->Footnote_Symbol = "a)\r\nb)";
    // Status temperatures are added to the status row as "geglüht bei 1000 - 1100 °C"; Temp_min
    // alone fills the temperature cell with ">=20 °C".
    auto fourth = property("Band", "geglüht", "Zugfestigkeit Rm", none(), 700, "MPa");
    fourth->StatusTemp_min = 1000;
    fourth->StatusTemp_max = 1100;
    fourth->Temp_min = 20;
    for (auto& p : {first, second, third, fourth}) {
        bag.Properties->Add(p);
    }
    // Only mark 1) has a text; it is shown below the values as "1) gilt für Dicken bis 8 mm".
    auto footnote = std::make_shared<orvik::objects::Footnote>();
    footnote->Symbol = "1)";
    footnote->Footnote = "gilt für Dicken bis 8 mm";
    bag.Footnotes->Add(footnote);
    return bag;
}

} // namespace

class PropertyViewGridTest : public QObject {
    Q_OBJECT

private:
    // Created once for all tests; it supplies the dialog language, the sample database and the
    // error window.
    SampleProgram* m_program = nullptr;

private slots:
    void initTestCase() { m_program = new SampleProgram; }
    void cleanupTestCase() { delete m_program; }

    // Each row gives the bounds and unit with the expected bare value text and full range text;
    // e.g. " MPa " with 200 and no maximum gives ">=200 MPa", so the unit is trimmed and joined
    // with one space, and an empty unit adds nothing.
    void valueRangesReadAsTheTablesShowThem_data() {
        QTest::addColumn<Variant>("minimum");
        QTest::addColumn<Variant>("maximum");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("range");
        QTest::newRow("minimum only") << Variant(200) << none() << " MPa "
                                      << ">=200"
                                      << ">=200 MPa";
        QTest::newRow("maximum only") << none() << Variant(8) << "mm"
                                      << "<=8"
                                      << "<=8 mm";
        QTest::newRow("equal") << Variant(5) << Variant(5) << "%"
                               << "~ 5"
                               << "~ 5 %";
        QTest::newRow("range") << Variant(520) << Variant(720) << "MPa"
                               << "520 - 720"
                               << "520 - 720 MPa";
        // Null and default-constructed bounds must both give empty text, never the unit alone.
        QTest::newRow("none") << none() << none() << "MPa"
                              << ""
                              << "";
        QTest::newRow("empty bounds") << Variant() << Variant() << "MPa"
                                      << ""
                                      << "";
        QTest::newRow("no unit") << Variant(1) << Variant(2) << ""
                                 << "1 - 2"
                                 << "1 - 2";
    }
    void valueRangesReadAsTheTablesShowThem() {
        QFETCH(Variant, minimum);
        QFETCH(Variant, maximum);
        QFETCH(QString, unit);
        QFETCH(QString, value);
        QFETCH(QString, range);
        QCOMPARE(QString::fromStdString(display::ValueRangeText::valueText(minimum, maximum)), value);
        QCOMPARE(QString::fromStdString(
                     display::ValueRangeText::FormatValueRange(minimum, maximum, unit.toStdString())),
                 range);
    }

    void aBagShowsTitlesHeadingsGroupsAndValuesInOrder() {
        Grid view;
        view.setDialogLanguage(&m_program->language());
        view.resize(900, 500);
        view.Init();
        view.ShowProperties(sheetBag());
        view.ShowScrollBar();
        const auto& grid = view.grid();
        // The Dimension column, one entry per row: three title lines and a blank, the heading row
        // 4 with "Abmessung", a blank, then per form its status and name group rows with one row
        // per property, and at the end the footnote text and two blank rows; rows 9, 10, 12 and 17
        // are the four properties' value rows.
        const QStringList expected{"Mechanische Eigenschaften",
                                   "EN 10088-2",
                                   "Nichtrostende Stähle - Blech und Band",
                                   "",
                                   "Abmessung",
                                   "",
                                   "Blech",
                                   "lösungsgeglüht",
                                   "Zugfestigkeit Rm",
                                   "<=8 mm",
                                   "8 - 75 mm",
                                   "Bruchdehnung A",
                                   "",
                                   "",
                                   "Band",
                                   "geglüht bei 1000 - 1100 °C",
                                   "Zugfestigkeit Rm",
                                   "",
                                   "",
                                   "1) gilt für Dicken bis 8 mm",
                                   "",
                                   ""};
        QCOMPARE(displaytest::gridColumn(grid, Grid::Dimension), expected);
        // Row 4 is the heading row; its Specimen heading stays empty.
        QCOMPARE(grid.TextMatrix(4, Grid::Value), QStringLiteral("Wert"));
        QCOMPARE(grid.TextMatrix(4, Grid::Temperature), QStringLiteral("bei Temperatur"));
        QCOMPARE(grid.TextMatrix(4, Grid::Specimen), QString());
        // In property order: 520 and 720 give a range, 500 with a null maximum a minimum, 45 and
        // 45 the tilde form, and a null minimum with 700 a maximum.
        const QStringList values{"520 - 720", ">=500", "~ 45", "<=700"};
        QCOMPARE((QStringList{grid.TextMatrix(9, Grid::Value), grid.TextMatrix(10, Grid::Value),
                              grid.TextMatrix(12, Grid::Value), grid.TextMatrix(17, Grid::Value)}),
                 values);
        QCOMPARE(grid.TextMatrix(12, Grid::Unit), QStringLiteral("%"));
        QCOMPARE(grid.TextMatrix(17, Grid::Temperature), QStringLiteral(">=20 °C"));
        QCOMPARE(grid.TextMatrix(10, Grid::Footnotes), QStringLiteral("1)\n2)\n3)"));
        QCOMPARE(grid.TextMatrix(12, Grid::Footnotes), QStringLiteral("a)\nb)"));
        // Title and group rows span the row; value and heading rows leave the spare and filler empty.
        for (const int row : {0, 1, 6, 7, 8, 19}) {
            QCOMPARE(view.grid().ColSpan(row, 0), int(Grid::ColumnCount));
        }
        for (const int row : {4, 9, 10, 12, 17}) {
            QVERIFY(!grid.MergeRow(row));
            QCOMPARE(grid.TextMatrix(row, Grid::Spare), QString());
            QCOMPARE(grid.TextMatrix(row, Grid::Filler), QString());
        }
        // Three marks make the row taller than one.
        QVERIFY(grid.RowHeight(10) > grid.RowHeight(9));
        QVERIFY(grid.RowHeight(12) > grid.RowHeight(9));
        displaytest::savePicture(view, QStringLiteral("property-view-grid"));
    }

    void aBagWithoutStandardOrValuesKeepsItsFrame() {
        Grid view;
        view.setDialogLanguage(&m_program->language());
        // A bag with only a type name and a footnote, with no standard lines and no properties.
        PropertyBag bag;
        bag.PropertyTypeName = "Physikalische Eigenschaften";
        auto footnote = std::make_shared<orvik::objects::Footnote>();
        footnote->Symbol = "a)";
        footnote->Footnote = "Richtwerte";
        bag.Footnotes->Add(footnote);
        view.Init();
        view.ShowProperties(bag);
        // Column 0 keeps the title, blank rows where the standard, its title and the headings
        // would stand, the footnote and the two closing blank rows; row 2 is empty in every
        // column, so no heading text is written without values.
        QCOMPARE(displaytest::gridColumn(view.grid(), 0),
                 (QStringList{"Physikalische Eigenschaften", "", "", "", "a) Richtwerte", "", ""}));
        for (int col = 0; col < Grid::ColumnCount; ++col) {
            QCOMPARE(view.grid().TextMatrix(2, col), QString());
        }
    }

    void bagsFollowEachOther() {
        Grid view;
        view.setDialogLanguage(&m_program->language());
        view.Init();
        view.ShowProperties(sheetBag());
        // The second bag starts on the first bag's last row, so for a first bag of 22 rows the
        // second title lands on row 21 and the grid ends with 43 rows.
        const int first = view.grid().Rows();
        view.ShowProperties(sheetBag());
        QCOMPARE(view.grid().TextMatrix(first - 1, 0), QStringLiteral("Mechanische Eigenschaften"));
        QCOMPARE(view.grid().Rows(), 2 * first - 1);
    }

    // An emptied grid, new or after a steel's tables, is one blank row across its width: no empty
    // value columns show as a strip of stubs.
    void theEmptyGridShowsNoColumnStubs_data() {
        QTest::addColumn<bool>("filledBefore");
        QTest::newRow("new") << false;
        QTest::newRow("after a table") << true;
    }
    void theEmptyGridShowsNoColumnStubs() {
        // Runs both on a new grid and after a filled one, since Init must also undo the column
        // widths a bag left behind.
        QFETCH(bool, filledBefore);
        Grid view;
        view.setDialogLanguage(&m_program->language());
        view.resize(600, 300);
        // Shown and exposed so the viewport has its real width for the last check.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        if (filledBefore) {
            view.Init();
            view.ShowProperties(sheetBag());
            view.ShowScrollBar();
        }
        // Init alone must bring the grid back to a single row.
        view.Init();
        const auto& grid = view.grid();
        QCOMPARE(grid.Rows(), 1);
        QStringList stubs;
        // Every column but the last must be hidden or zero wide; the failure message lists the
        // columns that still show.
        for (int col = 0; col < Grid::ColumnCount - 1; ++col) {
            if (!grid.ColHidden(col) && grid.ColWidth(col) > 0) {
                stubs << QString::number(col);
            }
        }
        QVERIFY2(stubs.isEmpty(),
                 qPrintable(QStringLiteral("columns shown: ") + stubs.join(QLatin1Char(' '))));
        // Column widths are in twips, so the last column is converted to pixels and must span the
        // viewport, with one pixel allowed for rounding.
        QVERIFY(controls::twipsToPixels(grid.ColWidth(Grid::ColumnCount - 1)) >=
                grid.viewport()->width() - 1);
    }

    void theSampleSteelShowsItsPropertyTables() {
        // The sample steel of the test database; its property bags are read through PropertySearch
        // on the application's connection.
        const auto material = m_program->material("1.4301");
        QVERIFY(material != nullptr);
        orvik::objects::PropertySearch search;
        search.Init(m_program->application()->Connection());
        const auto bags = search.PropertyBags(material->Steel_ID(), material->CountryId());
        QVERIFY(bags != nullptr && bags->Count() > 0);
        Grid view;
        view.setDialogLanguage(&m_program->language());
        // With the error window set, any error raised while filling lands in errors.shown, which
        // must stay empty.
        view.setErrorWindow(&m_program->errors);
        view.resize(900, 600);
        view.show();
        view.Init();
        // All bags go one after another into the same grid, as bagsFollowEachOther checks for two.
        for (const auto& bag : *bags) {
            view.ShowProperties(*bag);
        }
        view.ShowScrollBar();
        QVERIFY(m_program->errors.shown.empty());
        const auto texts = displaytest::gridColumn(view.grid(), 0);
        QVERIFY(texts.contains(QString::fromStdString(bags->Item(1)->PropertyTypeName)));
        QVERIFY(view.grid().Rows() > 8);
        // After all bags and the scroll bar are shown, the view must still start at the top row.
        QCOMPARE(view.grid().TopRow(), 0);
        displaytest::savePicture(view, QStringLiteral("property-view-grid-1.4301"));
    }
};

QTEST_MAIN(PropertyViewGridTest)
#include "PropertyViewGridTest.moc"
