// The property search page on the sample data: criteria entered through the grid's editors, the
// steels that meet them with their property tables, refused cell texts, and a language switch.

#include "PropertySearchPanelTest.h"

#include "CutCaptions.h"
#include "CutGridCells.h"
#include "Grid.h"
#include "NumEntry.h"
#include "PropertyTestSupport.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "objects/PropertyMaskInit.h"
#include "objects/PropertySearchFields.h"
#include "uctlPropertySearch.h"
#include "uctlPropertyViewGrid.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QTimer>
#include <tuple>

namespace propertytest {

namespace {

/// One criterion: the property's key in its pick list and the value range as typed.
struct Criterion {
    int property;
    QString min;
    QString max;
};

/// As the main window switches: the running language (which saves it), then the views.
void switchLanguage(Program& program, orvik::common::Language language) {
    program.language().ExecBeforeLanguageChange();
    program.application()->Language().change(static_cast<std::int32_t>(language));
    program.language().ExecAfterLanguageChange();
}

} // namespace

PanelFixture::PanelFixture(const std::string& materialsScript)
    : program(materialsScript), panel(std::make_unique<property::uctlPropertySearch>()) {
    builder = std::make_shared<orvik::objects::CombinationResultBuilder>();
    panel->setServices(program.services());
    panel->setDialogLanguage(&program.language());
    panel->setApplication(program.application());
    panel->setCombinationResultBuilder(builder);
    list = program.application()->List();
    panel->setList(list);
    panel->resize(1100, 720);
    panel->show();
    (void)QTest::qWaitForWindowExposed(panel.get());
    panel->InitGrids();
    panel->Init();
    (void)list->PropertyCountries();
    panel->InitFields();
    program.language().ExecAfterLanguageChange();
}

PanelFixture::~PanelFixture() = default;

controls::Grid& PanelFixture::criteria() const {
    return *panel->findChild<controls::Grid*>(QStringLiteral("grdMechSuchen"));
}

controls::Grid& PanelFixture::hits() const {
    return *panel->findChild<controls::Grid*>(QStringLiteral("grdMechTrefferliste"));
}

controls::Grid& PanelFixture::details() const {
    return panel->findChild<display::uctlPropertyViewGrid*>(QStringLiteral("grdResultDetails"))->grid();
}

QWidget* PanelFixture::editor() const {
    for (auto* w : criteria().findChildren<QWidget*>()) {
        if ((qobject_cast<QComboBox*>(w) != nullptr || qobject_cast<controls::NumEntry*>(w) != nullptr) &&
            w->isVisible() && w->property("index").isValid()) {
            return w;
        }
    }
    return nullptr;
}

void PanelFixture::enter(int row, int col) const {
    auto& grid = criteria();
    grid.setRow(row);
    grid.setCol(col == 1 ? 2 : 1);
    grid.setCol(col);
}

bool PanelFixture::choose(int row, int col, int key) const {
    enter(row, col);
    auto* combo = qobject_cast<QComboBox*>(editor());
    if (combo == nullptr || combo->findData(key) < 0) {
        return false;
    }
    combo->setCurrentIndex(combo->findData(key));
    return true;
}

bool PanelFixture::type(int row, int col, const QString& text) const {
    enter(row, col);
    auto* entry = qobject_cast<controls::NumEntry*>(editor());
    if (entry == nullptr) {
        return false;
    }
    entry->setEntryText(text);
    return true;
}

void PanelFixture::nextRow() const {
    if (auto* entry = qobject_cast<controls::NumEntry*>(editor())) {
        QTest::keyClick(entry, Qt::Key_Return);
    }
}

QStringList PanelFixture::hitDesignations() const {
    QStringList names;
    for (int r = 0; r < hits().Rows(); ++r) {
        names << hits().TextMatrix(r, 0);
    }
    names.sort();
    return names;
}

QString PanelFixture::detailText() const {
    QStringList cells;
    for (int r = 0; r < details().Rows(); ++r) {
        cells << details().TextMatrix(r, 0);
    }
    return cells.join(QLatin1Char('\n'));
}

void PropertySearchPanelTest::initTestCase() {
    QVERIFY(PanelFixture().program.application()->LoggedIn());
}

void PropertySearchPanelTest::findsTheSteelsMeetingBothRanges_data() {
    QTest::addColumn<QList<Criterion>>("criteria");
    QTest::addColumn<QStringList>("expected");
    // Worked out from the sample rows. Upper yield strength of at least 340 MPa: the matrices of
    // S355JR, S355J0, S355J2, S355K2 (345, 355) and C45 (340); a tensile strength row of 450 to
    // 600 MPa is in the four S355 matrices only (C45 has 630-780 and open maxima).
    QTest::newRow("yield >= 340, tensile 450..600")
        << QList<Criterion>{{2, QStringLiteral("340"), {}}, {1, QStringLiteral("450"), QStringLiteral("600")}}
        << QStringList{QStringLiteral("S355J0"), QStringLiteral("S355J2"), QStringLiteral("S355JR"),
                       QStringLiteral("S355K2")};
    // 0.2 % proof strength of at least 220 MPa with a tensile strength row inside 500 to 700 MPa:
    // 1.4307, 1.4306, 1.4401, 1.4404, 1.4541 and 1.4571 in Europe; 1.4301 (520-720, 540-750),
    // 1.4016 (430-630, 450-600) and 1.4462 (640-840, 700-950) miss the tensile range, the American
    // and Japanese tables give only minima.
    QTest::newRow("proof >= 220, tensile 500..700")
        << QList<Criterion>{{4, QStringLiteral("220"), {}}, {1, QStringLiteral("500"), QStringLiteral("700")}}
        << QStringList{QStringLiteral("X2CrNi18-9"),        QStringLiteral("X2CrNi19-11"),
                       QStringLiteral("X2CrNiMo17-12-2"),   QStringLiteral("X5CrNiMo17-12-2"),
                       QStringLiteral("X6CrNiMoTi17-12-2"), QStringLiteral("X6CrNiTi18-10")};
}

void PropertySearchPanelTest::findsTheSteelsMeetingBothRanges() {
    QFETCH(QList<Criterion>, criteria);
    QFETCH(QStringList, expected);
    PanelFixture f;
    QSignalSpy status(f.panel.get(), &shell::contract::Panel::DisplayStatusBarText);
    int row = 2;
    for (const auto& c : criteria) {
        QVERIFY(f.choose(row, 1, c.property));
        QVERIFY(f.type(row, 2, c.min));
        if (!c.max.isEmpty()) {
            QVERIFY(f.type(row, 3, c.max));
        }
        f.nextRow();
        ++row;
    }
    QCOMPARE(f.criteria().TextMatrix(2, 4), QStringLiteral("MPa"));
    f.panel->Search();

    QCOMPARE(f.program.messages.texts(), QStringList());
    QCOMPARE(f.program.errors.texts(), QStringList());
    QCOMPARE(f.hitDesignations(), expected);
    // Listed by their display order, and the first hit's tables show at once.
    for (int r = 1; r < f.hits().Rows(); ++r) {
        QVERIFY(f.hits().TextMatrix(r - 1, 3).toInt() <= f.hits().TextMatrix(r, 3).toInt());
    }
    QCOMPARE(f.hits().Row(), 0);
    QVERIFY2(f.detailText().contains(QStringLiteral("Zugfestigkeit")), qPrintable(f.detailText()));
    QVERIFY(!status.isEmpty());
    QVERIFY(status.last().first().toString().startsWith(QString::number(expected.size()) + QLatin1Char(' ')));
    QVERIFY(f.builder->PropertyCombinationPossible());
    savePicture(*f.panel, QStringLiteral("property-search-%1-hits.png").arg(expected.size()));

    // Another hit shows its own tables, and opening it hands over that steel.
    QSignalSpy opened(f.panel.get(), &shell::contract::Panel::MaterialSelected);
    f.hits().setRow(f.hits().Rows() - 1);
    const QString last = f.hits().TextMatrix(f.hits().Rows() - 1, 0);
    QVERIFY2(f.detailText().contains(QStringLiteral("Zugfestigkeit")), qPrintable(f.detailText()));
    QTest::keyClick(&f.hits(), Qt::Key_Return);
    QCOMPARE(opened.count(), 1);
    const auto chosen = opened.first().first().value<shell::contract::ActivatedMaterial>();
    QCOMPARE(chosen.Designation, last);
    QVERIFY(chosen.isSteel());

    f.panel->SelectDesignation(QStringLiteral("999999"));
    QCOMPARE(f.hits().TextMatrix(f.hits().Row(), 0), last);

    f.panel->Clear();
    QCOMPARE(f.hits().Rows(), 0);
    QCOMPARE(f.detailText(), QString());
}

void PropertySearchPanelTest::noHitsLeaveTheListEmpty() {
    PanelFixture f;
    QSignalSpy status(f.panel.get(), &shell::contract::Panel::DisplayStatusBarText);
    // No sample steel has a tensile strength of 5000 MPa.
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("5000")));
    f.panel->Search();
    QCOMPARE(f.program.messages.texts(), QStringList());
    QCOMPARE(f.hits().Rows(), 0);
    QCOMPARE(f.detailText(), QString());
    QCOMPARE(status.last().first().toString(), QStringLiteral("Suche erfolglos"));
    // Neither Enter nor a double click opens a steel from the empty list.
    QSignalSpy opened(f.panel.get(), &shell::contract::Panel::MaterialSelected);
    QTest::keyClick(&f.hits(), Qt::Key_Return);
    QCOMPARE(opened.count(), 0);
    QTest::mouseDClick(f.hits().viewport(), Qt::LeftButton);
    QCOMPARE(opened.count(), 0);
}

// The search's statements are watched: the progress window's button stops them, and the stopped
// search lists no hit, with no error; left alone the same search finds its hits.
void PropertySearchPanelTest::theProgressWindowStopsTheSearchWithNoHitShown() {
    for (const bool cancel : {false, true}) {
        PanelFixture f;
        f.panel->setProgressQuietStart(std::chrono::milliseconds(0)); // the sample's search is quick
        QSignalSpy status(f.panel.get(), &shell::contract::Panel::DisplayStatusBarText);
        QVERIFY(f.choose(2, 1, 1));
        QVERIFY(f.type(2, 2, QStringLiteral("1")));
        bool seen = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, f.panel.get(), [&f, &seen, &watch, cancel] {
            auto* progress = f.panel->findChild<QProgressDialog*>();
            if (progress == nullptr) {
                return;
            }
            seen = true;
            if (cancel) {
                progress->cancel();
            }
            watch.stop();
        });
        watch.start(0);
        f.panel->Search();
        QVERIFY2(seen, cancel ? "cancelled" : "left alone");
        QCOMPARE(f.program.errors.texts(), QStringList());
        QCOMPARE(f.hits().Rows() == 0, cancel);
        QCOMPARE(status.last().first().toString() == QStringLiteral("Suche erfolglos"), cancel);
    }
}

// The search's own failure reaches the error window with its reason, once.
void PropertySearchPanelTest::aFailedSearchTellsItsReason() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("500")));
    // Still marked as logged in, but the databases are gone.
    f.program.application()->Connection()->Close();
    f.program.application()->Connection()->setLoggedIn(true);
    f.panel->Search();
    QCOMPARE(f.program.errors.texts(),
             QStringList{QStringLiteral(
                 "PropertySearch/MaterialItems/91: The property search has no open connection")});
    QCOMPARE(f.hits().Rows(), 0);
}

void PropertySearchPanelTest::refusesCellsThatAreNoPlainNumbers_data() {
    QTest::addColumn<QString>("cell");
    QTest::newRow("condition") << QStringLiteral("600) or (1=1");
    QTest::newRow("grouped") << QStringLiteral("1.000,5");
    QTest::newRow("exponent") << QStringLiteral("6e2");
    QTest::newRow("statement") << QStringLiteral("600; DELETE FROM tabEigenschaftswerte");
    QTest::newRow("quote") << QStringLiteral("600'");
}

void PropertySearchPanelTest::refusesCellsThatAreNoPlainNumbers() {
    QFETCH(QString, cell);
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    // Pasted past the editor, which would not take it.
    f.criteria().setTextMatrix(2, 3, cell);
    f.panel->Search();
    QCOMPARE(f.program.messages.texts().size(), 1);
    const QString message = f.program.messages.texts().first();
    QVERIFY2(message.contains(QStringLiteral("Zugfestigkeit (1)")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("Wert Max")), qPrintable(message));
    QVERIFY2(message.contains(cell), qPrintable(message));
    QCOMPARE(f.program.errors.texts(), QStringList());
    QCOMPARE(f.hits().Rows(), 0);
    QVERIFY(!f.builder->PropertyCombinationPossible());
}

void PropertySearchPanelTest::aLayoutThatFailsToLoadServesTheWholeSearch() {
    // The layout's last row comes twice, so reading it fails after all the others were read: the page
    // works with what was read.
    PanelFixture f("ALTER TABLE tabEigenschaftssuche RENAME TO tabEigenschaftssucheZeilen;"
                   "CREATE VIEW tabEigenschaftssuche AS SELECT * FROM tabEigenschaftssucheZeilen UNION ALL "
                   "SELECT * FROM tabEigenschaftssucheZeilen WHERE Spalte = "
                   "(SELECT MAX(Spalte) FROM tabEigenschaftssucheZeilen);");
    const auto mask = f.program.application()->PropertyMaskInit();
    QVERIFY(mask->PropertySearchFields()->Count() > 3);
    QVERIFY(mask->LastError() != nullptr);
    QCOMPARE(mask->LastError()->Number(), 457);
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("300")));
    QVERIFY(f.type(2, 3, QStringLiteral("200")));
    f.panel->Search();
    QCOMPARE(f.program.messages.texts().size(), 1);
    QVERIFY(f.program.messages.texts().first().startsWith(QStringLiteral("Zugfestigkeit:\n")));
}

void PropertySearchPanelTest::aClickOpensTheChoiceListLitWhileItHasTheFocus() {
    PanelFixture f;
    f.panel->activateWindow();
    f.enter(2, 1);
    auto* combo = qobject_cast<QComboBox*>(f.editor());
    QVERIFY(combo != nullptr);
    const QColor plain = f.criteria().palette().color(QPalette::Button);
    f.criteria().setFocus();
    QTest::mouseClick(combo, Qt::LeftButton);
    QTRY_VERIFY(combo->view()->isVisible());
    combo->hidePopup();
    QTRY_VERIFY(combo->hasFocus());
    QCOMPARE(combo->palette().color(QPalette::Button), QColor(255, 255, 192));
    f.criteria().setFocus();
    QTRY_VERIFY(!combo->hasFocus());
    QCOMPARE(combo->palette().color(QPalette::Button), plain);
}

// The property's name stands whole in its list while the list is open over the cell, in every
// language, also while a name is typed: the list may reach over the next cells.
void PropertySearchPanelTest::theOpenPropertyListShowsTheWholeName_data() {
    QTest::addColumn<int>("language");
    QTest::addRow("German") << 0;
    QTest::addRow("French") << 1;
    QTest::addRow("English") << 2;
}
void PropertySearchPanelTest::theOpenPropertyListShowsTheWholeName() {
    QFETCH(int, language);
    PanelFixture f;
    switchLanguage(f.program, static_cast<orvik::common::Language>(language));
    QVERIFY(f.choose(2, 1, 1));
    f.enter(2, 1);
    auto* combo = qobject_cast<QComboBox*>(f.editor());
    QVERIFY(combo != nullptr);
    QVERIFY(!combo->currentText().isEmpty());
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.rect = combo->rect();
    option.editable = false;
    option.frame = true;
    option.currentText = combo->currentText();
    const QRect field =
        combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    // The chosen name, and every name typing may reach while the list stays where it is.
    for (int i = 0; i < combo->count(); ++i) {
        const int needed = combo->fontMetrics().horizontalAdvance(combo->itemText(i));
        QVERIFY2(field.width() >= needed, qPrintable(QStringLiteral("\"%1\" needs %2 px, its field has %3")
                                                         .arg(combo->itemText(i))
                                                         .arg(needed)
                                                         .arg(field.width())));
    }
    // It still covers its cell, from the cell's left edge.
    const QRect cell = f.criteria().cellRect();
    QCOMPARE(combo->geometry().left(), cell.left());
    QVERIFY(combo->geometry().width() >= cell.width());
}

// After the message that a criterion lacks its property, a click on the current cell opens its
// editor, without a click on another cell first.
void PropertySearchPanelTest::aClickOnTheCurrentCellOpensItsEditorAfterAMessage() {
    PanelFixture f;
    f.enter(2, 1);
    QVERIFY(f.editor() != nullptr);
    f.panel->Search();
    QCOMPARE(f.program.messages.texts().size(), 1);
    QVERIFY(f.editor() == nullptr);
    auto& grid = f.criteria();
    const int row = grid.Row();
    QVERIFY(row >= 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      grid.viewport()->mapFrom(&grid, grid.cellRect().center()));
    QTRY_VERIFY(f.editor() != nullptr);
    QCOMPARE(f.editor()->property("tagRow").toInt(), row);
}

// Typing in the property list reaches the property whose name begins with all the letters typed and
// takes it at Enter, never at a letter on the way; typing never reaches the entry that removes the
// criterion, so typing its text leaves the criterion as it was.
void PropertySearchPanelTest::typingInThePropertyListTakesThePropertyOfAllItsLetters() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    const QString first = f.criteria().TextMatrix(2, 1);
    QVERIFY(!first.isEmpty());
    f.enter(2, 1);
    auto* combo = qobject_cast<QComboBox*>(f.editor());
    QVERIFY(combo != nullptr);
    f.panel->activateWindow();
    combo->setFocus();
    QTest::keyClicks(combo, combo->itemText(0));
    QCOMPARE(f.criteria().TextMatrix(2, 1), first);
    QCOMPARE(f.criteria().Rows(), 4);
    QVERIFY(combo->currentIndex() > 0);
    // A pause starts a new search.
    QTest::qWait(QApplication::keyboardInputInterval() + 100);

    const QString other = combo->itemText(combo->findData(2));
    QVERIFY(!other.isEmpty() && other != first);
    QTest::keyClicks(combo, other);
    QCOMPARE(combo->currentText(), other);
    QCOMPARE(f.criteria().TextMatrix(2, 1), first);
    QTest::keyClick(combo, Qt::Key_Return);
    QCOMPARE(f.criteria().TextMatrix(2, 1), other);
    QCOMPARE(f.program.messages.texts(), QStringList());
}

// A designation that is a number (a material number, as in the large database) stands at the left
// of the hit list as the others do, not at the right as a number would.
void PropertySearchPanelTest::designationsInTheHitListReadFromTheLeft() {
    PanelFixture f;
    auto& hits = f.hits();
    hits.setRows(2);
    hits.setTextMatrix(0, 0, QStringLiteral("1.4301"));
    hits.setTextMatrix(1, 0, QStringLiteral("X5CrNi18-10"));
    for (int row = 0; row < 2; ++row) {
        const auto alignment = hits.model()->index(row, 0).data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        QVERIFY2((alignment & Qt::AlignHorizontal_Mask) == Qt::AlignLeft,
                 qPrintable(hits.TextMatrix(row, 0)));
    }
}

void PropertySearchPanelTest::entryRules() {
    PanelFixture f;
    // A search with only the empty row stops at the missing property.
    f.panel->Search();
    QCOMPARE(f.program.messages.texts().size(), 1);
    QCOMPARE(f.criteria().Rows(), 4);

    // Minimum above maximum: the property's name, a colon and the pair's text on the next line.
    PanelFixture g;
    QVERIFY(g.choose(2, 1, 1));
    // Tab in the choice list moves on to the minimum of the value.
    QTest::keyClick(g.editor(), Qt::Key_Tab);
    QCOMPARE(g.criteria().Col(), 2);
    QVERIFY(qobject_cast<controls::NumEntry*>(g.editor()) != nullptr);
    QVERIFY(g.type(2, 2, QStringLiteral("300")));
    QVERIFY(g.type(2, 3, QStringLiteral("200")));
    g.panel->Search();
    QCOMPARE(g.program.messages.texts().size(), 1);
    QVERIFY(g.program.messages.texts().first().startsWith(QStringLiteral("Zugfestigkeit:\n")));
    QCOMPARE(g.hits().Rows(), 0);

    // The same property in a second row is refused and the choice undone.
    g.program.messages.shown.clear();
    g.nextRow();
    QVERIFY(g.choose(3, 1, 1));
    QCOMPARE(g.program.messages.texts().size(), 1);
    QCOMPARE(g.criteria().TextMatrix(3, 1), QString());

    // Emptying another choice only empties its cell; the property list's remove entry deletes the row.
    QVERIFY(g.choose(3, 1, 2));
    QVERIFY(g.choose(3, 18, 3));
    QVERIFY(!g.criteria().TextMatrix(3, 18).isEmpty());
    auto* state = qobject_cast<QComboBox*>(g.editor());
    state->setCurrentIndex(0);
    QCOMPARE(g.criteria().TextMatrix(3, 18), QString());
    QCOMPARE(g.criteria().TextMatrix(3, 1), QStringLiteral("Obere Streckgrenze"));
    const int rows = g.criteria().Rows();
    // Choosing a property another row holds leaves the row's own property in place.
    g.program.messages.shown.clear();
    QVERIFY(g.choose(3, 1, 1));
    QCOMPARE(g.program.messages.texts().size(), 1);
    QCOMPARE(g.criteria().TextMatrix(3, 1), QStringLiteral("Obere Streckgrenze"));
    enterAndRemove(g, 3);
    QCOMPARE(g.criteria().Rows(), rows - 1);
    QCOMPARE(g.criteria().TextMatrix(2, 1), QStringLiteral("Zugfestigkeit"));
}

void PropertySearchPanelTest::enterAndRemove(PanelFixture& f, int row) {
    f.enter(row, 1);
    auto* combo = qobject_cast<QComboBox*>(f.editor());
    QVERIFY(combo != nullptr);
    QCOMPARE(combo->itemData(0).toInt(), -1);
    combo->setCurrentIndex(0);
}

void PropertySearchPanelTest::languageSwitchKeepsTheCriteria() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("450")));
    auto* country = f.panel->findChild<QComboBox*>(QStringLiteral("cboMechLand"));
    QVERIFY(country->count() > 1);
    country->setCurrentIndex(country->count() - 1);
    const QString chosenCountry = country->currentData().toString();

    switchLanguage(f.program, orvik::common::Language::English);

    QCOMPARE(f.criteria().TextMatrix(2, 1), QStringLiteral("Tensile strength"));
    QCOMPARE(f.criteria().TextMatrix(2, 2), QStringLiteral("450"));
    QCOMPARE(f.criteria().TextMatrix(0, 1), QStringLiteral("Property"));
    QCOMPARE(country->currentData().toString(), chosenCountry);
    QCOMPARE(f.panel->findChild<QPushButton*>(QStringLiteral("cmdMechSuchen"))->text(),
             QStringLiteral("&Search"));
}

void PropertySearchPanelTest::theHitsTablesFollowALanguageSwitch() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("450")));
    f.panel->Search();
    QVERIFY(f.hits().Rows() > 0);
    QVERIFY2(f.detailText().contains(QStringLiteral("Zugfestigkeit")), qPrintable(f.detailText()));
    for (const auto& [language, shown, gone] :
         {std::tuple{orvik::common::Language::English, QStringLiteral("Tensile strength"),
                     QStringLiteral("Zugfestigkeit")},
          std::tuple{orvik::common::Language::German, QStringLiteral("Zugfestigkeit"),
                     QStringLiteral("Tensile strength")}}) {
        switchLanguage(f.program, language);
        QVERIFY2(f.detailText().contains(shown), qPrintable(f.detailText()));
        QVERIFY2(!f.detailText().contains(gone), qPrintable(f.detailText()));
    }
}

void PropertySearchPanelTest::everyCaptionFitsInEveryLanguage() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    QVERIFY(f.type(2, 2, QStringLiteral("450")));
    f.panel->Search();
    QVERIFY(f.hits().Rows() > 0);
    QVERIFY(f.details().Rows() > 10);
    // A second criterion with the longest property name and a classification, not searched.
    const int row = f.criteria().Rows() - 1;
    QVERIFY(f.choose(row, 1, 4));
    f.enter(row, 8);
    auto* classification = qobject_cast<QComboBox*>(f.editor());
    QVERIFY(classification != nullptr && classification->count() > 1);
    classification->setCurrentIndex(1);
    for (const auto language : {orvik::common::Language::German, orvik::common::Language::English,
                                orvik::common::Language::French}) {
        switchLanguage(f.program, language);
        // From the width of the page in the main window at its first size to wider ones.
        for (const int width : {870, 940, 1010, 1080, 1150, 1220, 1290, 1360}) {
            f.panel->resize(width, 650);
            const auto where =
                QStringLiteral("language %1, %2 pixels: ").arg(static_cast<int>(language)).arg(width);
            for (const auto& cut : {apptest::cutCaptions(*f.panel), apptest::cutCells(f.criteria()),
                                    apptest::cutCells(f.details()), apptest::cutCells(f.hits())}) {
                QVERIFY2(cut.isEmpty(), qPrintable(where + cut));
            }
        }
        f.panel->resize(870, 650);
        savePicture(*f.panel,
                    QStringLiteral("property-search-captions-%1.png").arg(static_cast<int>(language)));
    }
    QVERIFY2(f.criteria().TextMatrix(row, 1).startsWith(QStringLiteral("Limite conventionnelle")),
             qPrintable(f.criteria().TextMatrix(row, 1)));
    QVERIFY(!f.criteria().TextMatrix(row, 8).isEmpty());
}

void PropertySearchPanelTest::aChosenPropertyLeavesRoomForItsNumbersAndOpensTheNextRow_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("property");
    // The page at the main window's first size and wider, with the longest property name and a short
    // one.
    for (const int width : {870, 1100}) {
        for (const int property : {4, 1}) {
            QTest::addRow("%d pixels, property %d", width, property) << width << property;
        }
    }
}

// As a newcomer goes about it, before any search: a property, its minimum, then a second criterion
// in the row that the first choice opened. Every number typed reads whole.
void PropertySearchPanelTest::aChosenPropertyLeavesRoomForItsNumbersAndOpensTheNextRow() {
    QFETCH(int, width);
    QFETCH(int, property);
    PanelFixture f;
    f.panel->resize(width, 650);
    QCOMPARE(f.criteria().Rows(), 3);
    QVERIFY(f.choose(2, 1, property));
    QCOMPARE(f.criteria().Rows(), 4);
    QVERIFY(f.type(2, 2, QStringLiteral("500")));
    QVERIFY(f.type(2, 3, QStringLiteral("1250,5")));
    QVERIFY2(apptest::cutCells(f.criteria()).isEmpty(), qPrintable(apptest::cutCells(f.criteria())));
    const int second = property == 1 ? 2 : 1;
    QVERIFY(f.choose(3, 1, second));
    QCOMPARE(f.criteria().Rows(), 5);
    QVERIFY(f.type(3, 2, QStringLiteral("300")));
    // A choice in a row above the last opens no further row.
    QVERIFY(f.choose(2, 1, 3));
    QCOMPARE(f.criteria().Rows(), 5);
    QVERIFY2(apptest::cutCells(f.criteria()).isEmpty(), qPrintable(apptest::cutCells(f.criteria())));
    savePicture(*f.panel, QStringLiteral("property-search-newcomer-%1-%2.png").arg(width).arg(property));
    // Both criteria are searched: the opened row was no hindrance.
    f.panel->Search();
    QCOMPARE(f.program.messages.texts(), QStringList());
    QCOMPARE(f.criteria().TextMatrix(3, 1).isEmpty(), false);
}

void PropertySearchPanelTest::clearingTheListAsksAboutTheCriteriaOfThisPage() {
    PanelFixture f;
    QVERIFY(f.choose(2, 1, 1));
    f.panel->findChild<QPushButton*>(QStringLiteral("cmdMechListeLoeschen"))->click();
    QCOMPARE(f.program.messages.texts(),
             QStringList{QStringLiteral("Möchten Sie die Liste der Eigenschaftensuche löschen?")});
}

} // namespace propertytest
