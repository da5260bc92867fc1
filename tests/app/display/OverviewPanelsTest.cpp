/*
 * Exercises the display panels against a sample program with a steel database, built once in
 * initTestCase and shared by most tests. A MaterialDisplayInfo carries a steel's header texts, and
 * the description and supplier panels read them through it. The composition, standard comparison,
 * properties and info panels are driven directly: the test sets the dialog language and the
 * services or application, then the steel, then calls Show, and reads the grids and lists back.
 * Helpers build composition elements and route a steel's errors into the program's error window,
 * whose shown list the tests inspect. Tests that damage the database build their own SampleProgram
 * so the shared one stays intact.
 */
#include "DisplayPanels.h"
#include "DisplayTestSupport.h"
#include "Grid.h"
#include "MaterialDisplayInfo.h"
#include "objects/Application.h"
#include "objects/ChemicalCompostions.h"
#include "objects/Elements.h"
#include "objects/Footnotes.h"
#include "objects/Material.h"
#include "test_support/FixtureDatabases.h"
#include "uctlCompositionView.h"
#include "uctlDescription.h"
#include "uctlInfo.h"
#include "uctlPropertiesView.h"
#include "uctlPropertyViewGrid.h"
#include "uctlStandardComparison.h"
#include "uctlSupplier.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>

using displaytest::SampleProgram;
using orvik::common::Language;

namespace {

// Builds one composition element for showComposition: minimum and maximum are variants, so a null
// variant means no value, and notes are (mark, text) pairs added as footnotes in the given order.
// Backnumbers is 2 for every element, and the expected cells in
// compositionRangesMarksAndOtherTexts carry two decimals, e.g. 0.5 appears as 0.50.
std::shared_ptr<orvik::objects::Element>
element(const std::string& symbol, platform::Variant minimum, platform::Variant maximum,
        const std::string& others = {}, const std::vector<std::pair<std::string, std::string>>& notes = {}) {
    auto e = std::make_shared<orvik::objects::Element>();
    e->Element = symbol;
    e->MinValue = std::move(minimum);
    e->MaxValue = std::move(maximum);
    e->Backnumbers = 2;
    e->Others = others;
    for (const auto& [mark, text] : notes) {
        auto footnote = std::make_shared<orvik::objects::Footnote>();
        footnote->Symbol = mark;
        footnote->Footnote = text;
        e->Footnotes->Add(footnote);
    }
    return e;
}

/// The steel's errors reach the program's error window, as the main window routes them.
platform::Subscription routeErrors(SampleProgram& program, orvik::objects::Material& material) {
    // The lambda holds the program by reference, so the program must outlive the subscription; the
    // tests keep the returned subscription in a local for the whole case, next to the program it
    // reports to.
    return material.Error.subscribe([&program](const orvik::objects::ErrorPtr& error) {
        program.errors.ShowErrorForm(nullptr, QString::fromStdString(error->Modul()),
                                     QString::fromStdString(error->Procedure()), error->Number(),
                                     QString::fromStdString(error->Description()));
    });
}

/// A properties page of the program's steel, shown.
void showPanel(display::uctlPropertiesView& panel, SampleProgram& program,
               const std::shared_ptr<orvik::objects::Material>& material) {
    // Prepares the page only; the caller still picks title and property types and calls Show.
    panel.setDialogLanguage(&program.language());
    panel.setServices(program.services());
    panel.setMaterial(material);
    panel.resize(900, 500);
    panel.show();
}

} // namespace

// Qt Test fixture: QTEST_MAIN runs each private slot as a test in declaration order, with
// initTestCase before all of them, cleanupTestCase after all of them and cleanup after each one.
class OverviewPanelsTest : public QObject {
    Q_OBJECT

private:
    // Owned here, created in initTestCase and deleted in cleanupTestCase. State such as the
    // current language therefore carries from one test to the next.
    SampleProgram* m_program = nullptr;

    // Builds a MaterialDisplayInfo wired to the shared program's error window and language,
    // selects the steel by the given designation (a number such as "1.4301" or a trade name) and
    // page, and calls Show so the header strings are filled on return. The error handler captures
    // this, so the info must not be used after the fixture is gone.
    std::shared_ptr<display::MaterialDisplayInfo> shownInfo(const std::string& designation, int page = 1) {
        auto info = std::make_shared<display::MaterialDisplayInfo>();
        info->setErrorHandler([this](const std::string& modul, const std::string& procedure,
                                     std::int32_t number, const std::string& description) {
            m_program->errors.ShowErrorForm(nullptr, QString::fromStdString(modul),
                                            QString::fromStdString(procedure), number,
                                            QString::fromStdString(description));
        });
        info->setLanguageClass(m_program->application()->LanguageObject());
        info->setMaterial(m_program->material(designation));
        info->setPage(page);
        info->Show();
        return info;
    }

private slots:
    void initTestCase() { m_program = new SampleProgram; }
    void cleanupTestCase() { delete m_program; }
    // Empties the error list after each test so that the next test's "no errors shown" check sees
    // only its own errors.
    void cleanup() { m_program->errors.shown.clear(); }

    // For 1.4301 the trade names and supplier are empty, while the number, symbols, steel group,
    // standard and country come from the steel.
    void displayInfoHoldsTheSteelsHeaderTexts() {
        const auto info = shownInfo("1.4301");
        QVERIFY(m_program->errors.shown.empty());
        QCOMPARE(QString::fromStdString(info->MaterialNumber()), QStringLiteral("1.4301"));
        QCOMPARE(QString::fromStdString(info->Symbols()), QStringLiteral("X5CrNi18-10"));
        QCOMPARE(QString::fromStdString(info->Tradenames()), QString());
        QCOMPARE(QString::fromStdString(info->Steelgroup()),
                 QStringLiteral("Austenitische nichtrostende Stähle"));
        QCOMPARE(QString::fromStdString(info->Standards()), QStringLiteral("Norm EN 10088-2 (2014) gültig"));
        QCOMPARE(QString::fromStdString(info->Country()), QStringLiteral("Europa"));
        QCOMPARE(QString::fromStdString(info->Supplier()), QString());
    }

    // The Change...Display calls only announce a temporary text: the steel's own Tradenames()
    // stays empty. ResetToMaterial announces both again with empty text, so each list ends as
    // {given text, ""}.
    void displayInfoKeepsTheSteelsTextsWhileASupplierIsShown() {
        const auto info = shownInfo("1.4301");
        int infoChanged = 0;
        QStringList suppliers;
        QStringList tradenames;
        // The subscriptions are kept in locals so the counters keep receiving until the test
        // returns.
        const auto a = info->InfoChanged.subscribe([&] { ++infoChanged; });
        const auto b = info->SupplierChanged.subscribe(
            [&](const std::string& text) { suppliers << QString::fromStdString(text); });
        const auto c = info->TradeNamesChanged.subscribe(
            [&](const std::string& text) { tradenames << QString::fromStdString(text); });
        info->ChangeTradeNamesDisplay("SAMPLINOX 18-10");
        info->ChangeSupplierDisplay("Musterstahl");
        QCOMPARE(QString::fromStdString(info->Tradenames()), QString());
        info->ResetToMaterial();
        QCOMPARE(suppliers, (QStringList{"Musterstahl", ""}));
        QCOMPARE(tradenames, (QStringList{"SAMPLINOX 18-10", ""}));
        // Without a steel Show only empties the strings and tells nobody.
        info->setMaterial(nullptr);
        info->Show();
        QCOMPARE(infoChanged, 0);
        QCOMPARE(QString::fromStdString(info->MaterialNumber()), QString());
        // Clear is the call that raises InfoChanged, once.
        info->Clear();
        QCOMPARE(infoChanged, 1);
    }

    // Selected by trade name, the Supplier text carries the company; with ShowSupplier on and a
    // filter address set, the next Show puts the filter address there instead.
    void aTradeNameSelectionShowsItsCompanyAndAFilterShowsTheFilterAddress() {
        auto info = shownInfo("SAMPLINOX 18-10");
        QVERIFY(QString::fromStdString(info->Supplier()).contains(QStringLiteral("sample firm")));
        info->setMaterial(m_program->material("1.4301"));
        info->setShowSupplier(true);
        info->setFilterAddress("Filteradresse");
        info->Show();
        QCOMPARE(QString::fromStdString(info->Supplier()), QStringLiteral("Filteradresse"));
    }

    void theFactoryMakesThePanelsUnderTheirControlNames() {
        shell::contract::PanelFactory factory;
        apptest::FakeErrorWindow errors;
        // The provider lambda hands out the local error window, which lives as long as the factory
        // in this scope.
        display::addDisplayPanels(factory, [&errors] { return &errors; });
        QCOMPARE(factory.selection()->objectName(), QStringLiteral("uctlSelection"));
        QCOMPARE(factory.description()->objectName(), QStringLiteral("uctlDescription"));
        QCOMPARE(factory.compositionView()->objectName(), QStringLiteral("uctlCompositionView"));
        QCOMPARE(factory.supplier()->objectName(), QStringLiteral("uctlSupplier"));
        QCOMPARE(factory.propertiesView()->objectName(), QStringLiteral("uctlPropertiesView"));
        QCOMPARE(factory.info()->objectName(), QStringLiteral("uctlInfo"));
        QCOMPARE(factory.standardComparison()->objectName(), QStringLiteral("uctlStandardComparison"));
        QVERIFY(std::dynamic_pointer_cast<display::MaterialDisplayInfo>(factory.materialDisplayInfo()) !=
                nullptr);
    }

    void descriptionShowsTheRowsInOrder() {
        display::uctlDescription panel;
        panel.setDialogLanguage(&m_program->language());
        // Run after the language is set so that the captions are filled in German before they are
        // read.
        m_program->language().ExecAfterLanguageChange();
        const auto info = shownInfo("1.4301");
        panel.setMaterialDisplayInfo(info);
        info->Show();
        QStringList captions;
        QStringList rows;
        // The rows are read by index from 0 to RowCount-1; the expected lists fix their order:
        // number, symbols, trade names, steel group, supplier, standards, country.
        for (int row = 0; row < display::uctlDescription::RowCount; ++row) {
            captions << panel.caption(row);
            rows << panel.rowText(row);
        }
        QCOMPARE(captions, (QStringList{"Werkstoff Nr.", "Kurzname", "Firmenbez.", "Stahlgruppe",
                                        "Lieferfirma", "Normen", "Land"}));
        QCOMPARE(rows, (QStringList{"1.4301", "X5CrNi18-10", "", "Austenitische nichtrostende Stähle", "",
                                    "Norm EN 10088-2 (2014) gültig", "Europa"}));
        panel.resize(900, 200);
        panel.show();
        displaytest::savePicture(panel, QStringLiteral("description-1.4301"));

        // The symbols label explains the brackets; moving over a text box clears status and tooltip.
        QSignalSpy tips(&panel, &shell::contract::Panel::DisplayToolTip);
        QSignalSpy hides(&panel, &shell::contract::Panel::HideToolTip);
        QSignalSpy status(&panel, &shell::contract::Panel::DisplayStatusBarText);
        // Sends a synthetic mouse move at (2, 2) straight to the widget with sendEvent, so the
        // panel handles it before the spies are read, without an event loop.
        const auto move = [](QWidget* target) {
            QMouseEvent event(QEvent::MouseMove, QPointF(2, 2), target->mapToGlobal(QPointF(2, 2)),
                              Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(target, &event);
        };
        const auto labels = panel.findChildren<QLabel*>(QStringLiteral("lblBeschreibung"));
        for (auto* label : labels) {
            move(label);
        }
        // Across all labels of that name, exactly one tooltip is raised, with 0 as its second
        // argument, and nothing is hidden yet.
        QCOMPARE(tips.count(), 1);
        QCOMPARE(tips.at(0).at(0).toString(),
                 QStringLiteral("Hinter einer Bezeichnung steht in Klammern ihr Status in der Norm."));
        QCOMPARE(tips.at(0).at(1).toInt(), 0);
        QCOMPARE(hides.count(), 0);
        // A QPlainTextEdit receives its mouse events on its viewport, so the move goes there; it
        // hides the tooltip once and sets an empty status text.
        move(panel.findChild<QPlainTextEdit*>(QStringLiteral("txtStahlinfo"))->viewport());
        QCOMPARE(hides.count(), 1);
        QCOMPARE(status.last().at(0).toString(), QString());
        // A supplier shown for a while, then the steel's own texts again.
        info->ChangeSupplierDisplay("Musterstahl");
        // Only the Supplier row takes the temporary text; the other rows keep the steel's values.
        QCOMPARE(panel.rowText(display::uctlDescription::Supplier), QStringLiteral("Musterstahl"));
        QCOMPARE(panel.rowText(display::uctlDescription::MaterialNumber), QStringLiteral("1.4301"));
        info->ResetToMaterial();
        QCOMPARE(panel.rowText(display::uctlDescription::Supplier), QString());
    }

    void compositionViewShowsTheElementsInOrder() {
        display::uctlCompositionView panel;
        panel.setDialogLanguage(&m_program->language());
        panel.setServices(m_program->services());
        m_program->language().ExecAfterLanguageChange();
        panel.setMaterial(m_program->material("1.4301"));
        panel.resize(800, 420);
        panel.show();
        panel.Show();
        // Row 0 is the header with six columns; the element rows follow from row 1 in the steel's
        // order.
        const auto& grid = panel.grid();
        QCOMPARE(displaytest::gridRow(grid, 0, 6),
                 (QStringList{"Element", "Min", "Max", " ", "Sonstige", "Fußnote"}));
        QStringList symbols;
        for (int row = 1; row < grid.Rows(); ++row) {
            symbols << grid.TextMatrix(row, 0);
        }
        QCOMPARE(symbols, (QStringList{"C", "Si", "Mn", "P", "S", "N", "Cr", "Ni", "Fe"}));
        // Row 5 is S (C=1, Si=2, Mn=3, P=4, S=5): no minimum, a maximum of 0.015 and the footnote
        // mark "1) " in the sixth column.
        QCOMPARE(displaytest::gridRow(grid, 5, 6), (QStringList{"S", "", "0.015", "", "", "1) "}));
        QCOMPARE(displaytest::gridRow(grid, 7, 3), (QStringList{"Cr", "17.50", "19.50"}));
        // The element marked as the rest shows "Rest" in the Min column and leaves Max empty.
        QCOMPARE(displaytest::gridRow(grid, 9, 3), (QStringList{"Fe", "Rest", ""}));
        QCOMPARE(panel.footnotes(), QStringLiteral("1) Für zu bearbeitende Erzeugnisse wird ein geregelter "
                                                   "Schwefelgehalt von 0,015 % bis 0,030 % empfohlen und ist "
                                                   "zulässig."));
        // The analysis chooser offers two entries for this steel and is enabled.
        QCOMPARE(panel.analyses().count(), 2);
        QVERIFY(panel.analyses().isEnabled());
        QVERIFY(m_program->errors.shown.empty());
        displaytest::savePicture(panel, QStringLiteral("composition-1.4301"));
    }

    void compositionRangesMarksAndOtherTexts() {
        display::uctlCompositionView panel;
        panel.setDialogLanguage(&m_program->language());
        panel.resize(600, 400);
        panel.show();
        orvik::objects::ChemicalCompostion composition;
        const std::string longText =
            "Cu + Mo + W zusammen höchstens 0,50 % nach Vereinbarung bei der Bestellung "
            "für Erzeugnisse mit besonderen Anforderungen";
        const auto add = [&](std::shared_ptr<orvik::objects::Element> e) {
            composition.Elements->append(std::move(e));
        };
        // C and Mo both carry footnote "1"; it is expected once in the footnote text.
        add(element("C", 0, 0.5, "", {{"1", "erste"}}));
        add(element("Cr", 12, 100));
        auto optional = element("Mo", 0.2, 0.6, longText, {{"1", "erste"}, {"10", "zehnte"}});
        optional->OptionalValue = true;
        add(optional);
        // Optional with only a maximum: expected as "(0.10)" in the Max column and nothing in Min.
        auto onlyMaximum = element("V", platform::Variant::null(), 0.1);
        onlyMaximum->OptionalValue = true;
        add(onlyMaximum);
        // An element marked OnlySearch is expected to be left out: six elements are added, but the
        // grid has 6 rows, the header plus five.
        auto searchOnly = element("B", 0, 0.01);
        searchOnly->OnlySearch = true;
        add(searchOnly);
        auto rest = element("Fe", platform::Variant::null(), 100);
        rest->Rest = true;
        add(rest);
        panel.showComposition(composition);
        const auto& grid = panel.grid();
        // Worked through the rows: C with minimum 0 shows an empty Min, Cr with maximum 100 shows
        // an empty Max, optional Mo is bracketed across both cells as "(0.20" and "0.60)", and B
        // is missing.
        QCOMPARE(grid.Rows(), 6);
        QCOMPARE(displaytest::gridRow(grid, 1, 3), (QStringList{"C", "", "0.50"}));
        QCOMPARE(displaytest::gridRow(grid, 2, 3), (QStringList{"Cr", "12.00", ""}));
        QCOMPARE(displaytest::gridRow(grid, 3, 3), (QStringList{"Mo", "(0.20", "0.60)"}));
        QCOMPARE(displaytest::gridRow(grid, 4, 3), (QStringList{"V", "", "(0.10)"}));
        QCOMPARE(displaytest::gridRow(grid, 5, 3), (QStringList{"Fe", "Rest", ""}));
        QCOMPARE(grid.TextMatrix(3, display::uctlCompositionView::Marks), QStringLiteral("1) 10) "));
        // Symbols are matched exactly: "1" and "10" are two footnotes, "1" is listed once.
        QCOMPARE(panel.footnotes(), QStringLiteral("1) erste\n\n10) zehnte"));
        // The long Others text is wrapped to the column width; turning each line break back into a
        // space gives the given text, so the breaks only replace spaces.
        const QString wrapped = grid.TextMatrix(3, display::uctlCompositionView::Others);
        QVERIFY(wrapped.contains(u'\n'));
        QCOMPARE(QString(wrapped).replace(u'\n', u' '), QString::fromStdString(longText));
        // A wider column takes the words back from the text as given.
        panel.resize(3000, 400);
        // Lets the resize be handled before the cell is read again.
        QApplication::processEvents();
        QCOMPARE(grid.TextMatrix(3, display::uctlCompositionView::Others), QString::fromStdString(longText));
    }

    void panelsWithoutASteelShowTheirEmptyState() {
        display::uctlCompositionView composition;
        display::uctlStandardComparison comparison;
        display::uctlSupplier supplier;
        display::uctlPropertiesView properties;
        // The same setup goes through the Panel base for each panel, with no steel.
        for (shell::contract::Panel* panel : std::initializer_list<shell::contract::Panel*>{
                 &composition, &comparison, &supplier, &properties}) {
            panel->setDialogLanguage(&m_program->language());
            panel->setServices(m_program->services());
            panel->setMaterial(nullptr);
            panel->Show();
        }
        QCOMPARE(composition.grid().TextMatrix(1, 0), QStringLiteral("Keine Analyse vorhanden"));
        QVERIFY(!composition.grid().isEnabled());
        QVERIFY(!composition.analyses().isEnabled());
        QCOMPARE(comparison.grid().TextMatrix(1, display::uctlStandardComparison::Country),
                 QStringLiteral("Kein Normenvergleich vorhanden"));
        QVERIFY(!comparison.grid().isEnabled());
        QSignalSpy selected(&comparison, &shell::contract::Panel::MaterialSelected);
        // A double click on the placeholder row must not select a steel.
        comparison.grid().setRow(1);
        emit comparison.grid().DblClick();
        QCOMPARE(selected.count(), 0);
        QCOMPARE(supplier.suppliers().count(), 0);
        QCOMPARE(properties.tables().grid().TextMatrix(0, 0),
                 QStringLiteral("Keine mechanischen Eigenschaften vorhanden"));
        // Without a steel the standards chooser still holds one entry.
        QCOMPARE(properties.standards().count(), 1);
        QVERIFY(m_program->errors.shown.empty());
    }

    void standardComparisonListsTheComparableSteels() {
        display::uctlStandardComparison panel;
        panel.setDialogLanguage(&m_program->language());
        panel.setApplication(m_program->application());
        m_program->language().ExecAfterLanguageChange();
        panel.setMaterial(m_program->material("1.4301"));
        panel.resize(800, 300);
        panel.show();
        panel.Show();
        const auto& grid = panel.grid();
        using C = display::uctlStandardComparison;
        // Reads columns 0 to Filler-1 of the header and keeps those from Country on, which are the
        // four visible captions.
        QCOMPARE(displaytest::gridRow(grid, 0, C::Filler).mid(C::Country),
                 (QStringList{"Land", "Bezeichnung", "Norm", "Werkstoff-Nr."}));
        QStringList countries;
        for (int row = 1; row < grid.Rows(); ++row) {
            countries << grid.TextMatrix(row, C::Country);
        }
        // The expected countries run alphabetically, a country repeating once for each comparable
        // steel it has.
        QCOMPARE(countries, (QStringList{"China", "Großbritannien", "Großbritannien", "Italien", "Japan",
                                         "Russland", "USA"}));
        QCOMPARE(displaytest::gridRow(grid, 1, C::Filler).mid(C::Country),
                 (QStringList{"China", "06Cr19Ni10", "GB/T 20878 (2007) gültig (CN)", "1.4301"}));
        // The id columns from SteelId to StandardId are present but hidden with a width of 0.
        for (int col = C::SteelId; col <= C::StandardId; ++col) {
            QCOMPARE(panel.grid().ColWidth(col), 0);
        }
        QSignalSpy selected(&panel, &shell::contract::Panel::MaterialSelected);
        QSignalSpy tips(&panel, &shell::contract::Panel::DisplayToolTip);
        panel.grid().setRow(1);
        // A single click on a row raises a tooltip naming that row's standard.
        emit panel.grid().Click();
        QCOMPARE(tips.count(), 1);
        QVERIFY(tips.at(0).at(0).toString().contains(QStringLiteral("20878")));
        emit panel.grid().DblClick();
        QCOMPARE(selected.count(), 1);
        // The double click selects the comparable steel of row 1, carried as a five-field
        // ActivatedMaterial.
        QCOMPARE(selected.at(0).at(0).value<shell::contract::ActivatedMaterial>(),
                 (shell::contract::ActivatedMaterial{"69", "345", "489", "06Cr19Ni10", "K"}));
        // Rebuilt once the double click has been handled, not inside it.
        QCOMPARE(panel.grid().Rows(), 8);
        QTRY_COMPARE(panel.grid().Row(), 0);
        QCOMPARE(selected.count(), 1);
        displaytest::savePicture(panel, QStringLiteral("standard-comparison-1.4301"));
    }

    void supplierPanelListsShapesSuppliersAndAddress() {
        display::uctlSupplier panel;
        display::uctlDescription description;
        const auto info = shownInfo("1.4301");
        panel.setDialogLanguage(&m_program->language());
        panel.setServices(m_program->services());
        // Both panels share one MaterialDisplayInfo, so a supplier picked in the supplier panel
        // appears in the description's Supplier row.
        panel.setMaterialDisplayInfo(info);
        description.setMaterialDisplayInfo(info);
        info->Show();
        m_program->language().ExecAfterLanguageChange();
        panel.setMaterial(m_program->material("1.4301"));
        panel.resize(800, 360);
        panel.show();
        panel.Show();
        QStringList shapes;
        for (int i = 0; i < panel.shapes().count(); ++i) {
            shapes << panel.shapes().itemText(i);
        }
        // The shapes start with "alle" and then list the steel's shapes alphabetically.
        QCOMPARE(shapes, (QStringList{"alle", "Bänder", "Blankstahl", "Bleche", "Rohre", "Rundstäbe"}));
        QStringList suppliers;
        for (int i = 0; i < panel.suppliers().count(); ++i) {
            suppliers << panel.suppliers().item(i)->text();
        }
        QCOMPARE(suppliers, (QStringList{"(F) Aciers Exemple SA (sample firm)",
                                         "(A) Edelstahlhandel Exempel GmbH (sample firm)",
                                         "(D) Musterstahl Beispiel GmbH (sample firm)"}));
        // Picking a supplier fills its address and its shapes, each shape followed by "\n".
        panel.pickSupplier(0);
        QVERIFY(panel.address().startsWith(
            QStringLiteral("Aciers Exemple SA (sample firm), Aciers inoxydables")));
        QCOMPARE(panel.supplierShapes(), QStringLiteral("Bänder\nBleche\nRohre\n"));
        QCOMPARE(description.rowText(display::uctlDescription::Supplier), panel.address());
        displaytest::savePicture(panel, QStringLiteral("supplier-1.4301"));
        // After ResetToMaterial, ShowSupplierInfo empties the address and the description's
        // Supplier row, while the steel's symbols remain.
        info->ResetToMaterial();
        panel.ShowSupplierInfo();
        QCOMPARE(description.rowText(display::uctlDescription::Supplier), QString());
        QCOMPARE(description.rowText(display::uctlDescription::Symbols), QStringLiteral("X5CrNi18-10"));
        QVERIFY(panel.address().isEmpty());

        // The arrow keys pick as the mouse does.
        panel.suppliers().setFocus();
        // The supplier's name is the item text after the first ") ", e.g. "(F) Name (sample firm)"
        // gives "Name (sample firm)".
        const auto pickedName = [&panel] {
            return panel.suppliers().currentItem()->text().section(QStringLiteral(") "), 1);
        };
        QTest::keyClick(&panel.suppliers(), Qt::Key_Down);
        // Checked as at least 1, since the row that is current before the key press is not fixed
        // by the test.
        QVERIFY(panel.suppliers().currentRow() >= 1);
        QVERIFY2(panel.address().startsWith(pickedName()), qPrintable(panel.address()));
        QCOMPARE(description.rowText(display::uctlDescription::Supplier), panel.address());
        QTest::keyClick(&panel.suppliers(), Qt::Key_Up);
        QVERIFY2(panel.address().startsWith(pickedName()), qPrintable(panel.address()));
        QTest::keyClick(&panel.suppliers(), Qt::Key_Home);
        QCOMPARE(panel.suppliers().currentRow(), 0);
        QVERIFY(panel.address().startsWith(QStringLiteral("Aciers Exemple SA (sample firm)")));
        QCOMPARE(panel.supplierShapes(), QStringLiteral("Bänder\nBleche\nRohre\n"));
        // A shape chosen anew lists its suppliers with none picked.
        panel.shapes().setCurrentIndex(1);
        emit panel.shapes().activated(1);
        QCOMPARE(panel.suppliers().currentRow(), -1);
        QVERIFY(panel.address().isEmpty());
    }

    void propertiesViewShowsTheStandardsAndTheirTables() {
        display::uctlPropertiesView panel;
        panel.setDialogLanguage(&m_program->language());
        panel.setServices(m_program->services());
        m_program->language().ExecAfterLanguageChange();
        panel.setMaterial(m_program->material("1.4301"));
        // Title 0 with property types 1 and 4 gives the mechanical page; title 1 with 2 and 0
        // gives the physical page further down.
        panel.setTitle(0);
        panel.setFirstPropertyType(1);
        panel.setSecondPropertyType(4);
        panel.resize(900, 500);
        panel.show();
        panel.Show();
        // The standards chooser holds "alle" plus the steel's one standard.
        QCOMPARE(panel.standards().count(), 2);
        QCOMPARE(panel.standards().itemText(0), QStringLiteral("alle"));
        QVERIFY(panel.standards().itemText(1).startsWith(
            QStringLiteral("Norm EN 10088-2: Nichtrostende Stähle")));
        auto& grid = panel.tables().grid();
        // Row 0 holds the page title, row 1 the standard, and column 0 the property names further
        // down.
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Mechanische Eigenschaften"));
        QCOMPARE(grid.TextMatrix(1, 0), QStringLiteral("Norm EN 10088-2 (2014) gültig"));
        QVERIFY(displaytest::gridColumn(grid, 0).contains(QStringLiteral("Zugfestigkeit")));
        QVERIFY(m_program->errors.shown.empty());
        displaytest::savePicture(panel, QStringLiteral("properties-1.4301"));

        panel.setTitle(1);
        panel.setFirstPropertyType(2);
        panel.setSecondPropertyType(0);
        panel.Show();
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Physikalische Eigenschaften"));
    }

    // Damaged matrices of 1.4301 in Europe (33): the page shows the tables that could be read and each
    // damaged one reaches the error window once, through the steel as the main window routes it.
    void propertiesViewShowsWhatCouldBeReadAndTellsWhatCouldNot() {
        // kinds goes into the SQL IN list of property kinds to damage, told is the number of
        // errors expected, and first is the title expected after both pages have been shown.
        struct Case {
            const char* kinds;
            int told;
            QString first;
        };
        const Case cases[] = {
            {"1", 1, QStringLiteral("Physikalische Eigenschaften")},
            {"1, 2, 3", 3, QStringLiteral("Diese Tabelle konnte nicht gelesen werden.")},
        };
        for (const auto& c : cases) {
            // A fresh program for each case keeps the damage away from the shared program and from
            // the next case.
            SampleProgram damaged;
            // Overwrites the chosen property kinds of matrix 33 with an unterminated XML fragment,
            // so they can no longer be parsed.
            test_support::runScript(
                damaged.folder() / "Datenbank" / "Graukant.MDB",
                std::string("UPDATE tabEigenschaftsMatrix SET Eigenschaft_D = '<Eigenschaften><Wert' "
                            "WHERE Id_Eigenschaftsmatrix = 33 AND Id_Eigenschaftskennung IN (") +
                    c.kinds + ");");
            const auto material = damaged.material("1.4301");
            QVERIFY(material != nullptr);
            const auto routed = routeErrors(damaged, *material);
            display::uctlPropertiesView panel;
            showPanel(panel, damaged, material);
            // Shows the mechanical page and then the physical page, each also with the first
            // standard selected; the last page shown decides the title cell.
            for (const auto& [first, second] : {std::pair{1, 4}, std::pair{2, 0}}) {
                panel.setTitle(first == 1 ? 0 : 1);
                panel.setFirstPropertyType(first);
                panel.setSecondPropertyType(second);
                panel.Show();
                panel.ShowSelectedStandard(0);
            }
            // With only kind 1 damaged, the physical page shown last still reads; with 1, 2 and 3
            // damaged it shows the unreadable notice instead.
            QCOMPARE(panel.tables().grid().TextMatrix(0, 0), c.first);
            // Each damaged matrix is reported once, even though both pages have been shown and
            // selected.
            QCOMPARE(static_cast<int>(damaged.errors.shown.size()), c.told);
            displaytest::savePicture(panel, QStringLiteral("properties-1.4301-unreadable-%1").arg(c.told));
            for (const auto& shown : damaged.errors.shown) {
                QVERIFY2(shown.description.contains(QStringLiteral("matrix 33 ")),
                         qPrintable(shown.description));
            }
            // The mechanical page of a steel whose mechanical tables could not be read says so: they
            // are there, not missing.
            panel.setTitle(0);
            panel.setFirstPropertyType(1);
            panel.setSecondPropertyType(4);
            panel.Show();
            QCOMPARE(panel.tables().grid().TextMatrix(0, 0),
                     QStringLiteral("Diese Tabelle konnte nicht gelesen werden."));
            // Showing the mechanical page again adds no new error.
            QCOMPARE(static_cast<int>(damaged.errors.shown.size()), c.told);
        }
    }

    // A query that fails leaves the steel without tables: each page says in its language that they
    // could not be read, and the failure reaches the error window once, however often pages show.
    void propertiesViewOfAFailedQueryTellsOnceAndSaysSo() {
        // Dropping the property-kind table makes the properties query itself fail for this steel.
        SampleProgram damaged;
        test_support::runScript(damaged.folder() / "Datenbank" / "Graukant.MDB",
                                "DROP TABLE tabEigenschaftskennung;");
        const auto material = damaged.material("1.4301");
        QVERIFY(material != nullptr);
        const auto routed = routeErrors(damaged, *material);
        display::uctlPropertiesView panel;
        showPanel(panel, damaged, material);
        const std::pair<Language, QString> languages[] = {
            {Language::German, QStringLiteral("Diese Tabelle konnte nicht gelesen werden.")},
            {Language::French, QStringLiteral("Ce tableau n'a pas pu être lu.")},
            {Language::English, QStringLiteral("This table could not be read.")},
        };
        for (const auto& [language, notice] : languages) {
            damaged.switchLanguage(language);
            for (const auto& [first, second] : {std::pair{1, 4}, std::pair{2, 0}, std::pair{3, 5}}) {
                // Titles 0, 1 and 2 go with property types 1, 2 and 3, so three pages are shown in
                // each language.
                panel.setTitle(first - 1);
                panel.setFirstPropertyType(first);
                panel.setSecondPropertyType(second);
                panel.Show();
                // The notice follows the current language without another setDialogLanguage.
                QCOMPARE(panel.tables().grid().TextMatrix(0, 0), notice);
            }
        }
        // Nine page shows across three languages still produce a single error, which names the
        // dropped table.
        QCOMPARE(static_cast<int>(damaged.errors.shown.size()), 1);
        QVERIFY2(damaged.errors.shown.front().description.contains(QStringLiteral("tabEigenschaftskennung")),
                 qPrintable(damaged.errors.shown.front().description));
    }

    void infoPanelShowsTheText() {
        display::uctlInfo panel;
        const auto material = m_program->material("1.4301");
        // The info panel shows the steel's Info text as given, starting with the material numbers
        // and the steel group.
        panel.setText(QString::fromStdString(material->Info()));
        QVERIFY(panel.shownText().startsWith(QStringLiteral("Werkstoffnummern\n1.4301\n\nStahlgruppe\n")));
        panel.resize(600, 300);
        panel.show();
        displaytest::savePicture(panel, QStringLiteral("info-1.4301"));
        // An empty text leaves the panel showing nothing.
        panel.setText(QString());
        QCOMPARE(panel.shownText(), QString());
    }

    void aLanguageSwitchRecaptionsThePanels() {
        display::uctlStandardComparison comparison;
        display::uctlDescription description;
        comparison.setDialogLanguage(&m_program->language());
        description.setDialogLanguage(&m_program->language());
        // The comparison panel is shown without a steel so that its placeholder row can be checked
        // in each language.
        comparison.setMaterial(nullptr);
        comparison.Show();
        // The switch recaptions both panels by itself, with no further Show.
        m_program->switchLanguage(Language::English);
        QCOMPARE(description.caption(display::uctlDescription::Standards), QStringLiteral("Standards"));
        QCOMPARE(comparison.grid().TextMatrix(0, display::uctlStandardComparison::Country),
                 QStringLiteral("Country"));
        QCOMPARE(comparison.grid().TextMatrix(1, display::uctlStandardComparison::Country),
                 QStringLiteral("No standard comparison available"));
        m_program->switchLanguage(Language::French);
        QCOMPARE(comparison.grid().TextMatrix(1, display::uctlStandardComparison::Country),
                 QStringLiteral("Aucune comparaison de normes disponible"));
        // Returns the shared program to German, the language the other tests expect.
        m_program->switchLanguage(Language::German);
        QCOMPARE(description.caption(display::uctlDescription::Standards), QStringLiteral("Normen"));
    }
};

// QTEST_MAIN creates the application object and runs the test slots; the moc include supplies the
// meta code for this Q_OBJECT class defined in a .cpp.
QTEST_MAIN(OverviewPanelsTest)
#include "OverviewPanelsTest.moc"
