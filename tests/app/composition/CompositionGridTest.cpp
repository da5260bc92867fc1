/*
 * Drives uctlCompositionGrid through keys and focus changes as a user would, over the sample
 * program's list of elements. Each test builds a fresh, shown grid through grid(), opens an editor
 * with editCell and types with QTest. It then reads both the rows model (rows().rows()) and the
 * grid's cursor and focused editor. The DirectElementInput setting chooses between a typed element
 * field (txtElement) and an element list (cboElement); every test that turns it on turns it off
 * again at its end. Messages shown by the program are counted per test.
 */
#include "AnalysisFile.h"
#include "DisplayTestSupport.h"
#include "Grid.h"
#include "NumEntry.h"
#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "objects/List.h"
#include "uctlCompositionGrid.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <utility>

using composition::CriteriaRow;
using composition::uctlCompositionGrid;

class CompositionGridTest : public QObject {
    Q_OBJECT

private:
    // One sample program for the whole run, made in initTestCase and dropped in cleanupTestCase;
    // every grid here shares its language, services and element list.
    std::unique_ptr<displaytest::SampleProgram> m_program;

    // Builds a grid wired to the program's language, services and list, simple or advanced, and
    // shows it at 700 x 300 so that its editors get a place on screen; the returned pointer owns
    // the grid, which goes when the test ends.
    std::unique_ptr<uctlCompositionGrid> grid(bool advanced) {
        auto g = std::make_unique<uctlCompositionGrid>();
        g->setDialogLanguage(&m_program->language());
        g->setServices(m_program->services());
        g->setIsAdvanced(advanced);
        const auto list = m_program->application()->List();
        g->setList(list);
        (void)list->Elements();
        g->resize(700, 300);
        g->show();
        return g;
    }
    // The grid's editors are found through the focus, since Return and Tab hand it from one editor
    // to the next.
    static QWidget* focused() { return QApplication::focusWidget(); }

private slots:
    void initTestCase() {
        // Set before the sample program is made; the expected texts below, such as "16,5" and
        // "0,5" for a typed "0.5", rest on the comma.
        qputenv("GK_DECIMAL_SEPARATOR", ",");
        m_program = std::make_unique<displaytest::SampleProgram>();
    }
    // Cleared before each test so that the message counts checked below cover that test only.
    void init() { m_program->messages.shown.clear(); }
    void cleanupTestCase() { m_program.reset(); }

    void typedEntriesFillTheRowAndMoveOn() {
        // Turns the element cell's editor into the typed field txtElement instead of the
        // cboElement list.
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(true);
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        QVERIFY(!g->elements().empty());
        QSignalSpy changed(g.get(), &uctlCompositionGrid::CompositionChanged);
        // Grid row 1 is the model's first row, rows().front(): grid rows count from 1, model rows
        // from 0.
        g->editCell(1, uctlCompositionGrid::ColElement);
        auto* element = qobject_cast<QLineEdit*>(focused());
        QVERIFY(element != nullptr && element->objectName() == QStringLiteral("txtElement"));
        // The blanks and the lower case are left to the grid, which must store " cr " as "Cr".
        QTest::keyClicks(element, QStringLiteral(" cr "));
        QTest::keyClick(element, Qt::Key_Return);
        auto* min = qobject_cast<controls::NumEntry*>(focused());
        // The NumEntry editors tell their column by the index property: 0 for the minimum, 1 for
        // the maximum, 2 for the single value.
        QVERIFY(min != nullptr && min->property("index").toInt() == 0);
        QTest::keyClicks(min, QStringLiteral("16,5"));
        QTest::keyClick(min, Qt::Key_Return);
        auto* max = qobject_cast<controls::NumEntry*>(focused());
        QVERIFY(max != nullptr && max->property("index").toInt() == 1);
        QTest::keyClicks(max, QStringLiteral("18"));
        QTest::keyClick(max, Qt::Key_Tab);
        // A reference into the rows vector, read again after the Shift+Tab below; no row is added
        // before its last use.
        const auto& row = g->rows().rows().front();
        QCOMPARE(row.Element, std::string("Cr"));
        // The grid fills in the element's order by itself; for Cr it is "9".
        QCOMPARE(row.Order, std::string("9"));
        QCOMPARE(row.MinValue, std::string("16,5"));
        QCOMPARE(row.MaxValue, std::string("18"));
        QCOMPARE(g->grid().TextMatrix(1, uctlCompositionGrid::ColMin), QStringLiteral("16,5"));
        QVERIFY(!changed.isEmpty());
        // Tab went on to the single value, where the next digits land; Shift+Tab goes back.
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColSingle});
        auto* single = qobject_cast<controls::NumEntry*>(focused());
        QVERIFY(single != nullptr && single->property("index").toInt() == 2 && single->isVisible());
        // A single value and a minimum exclude each other: the 17 typed here as single value
        // empties the 16,5 minimum from before.
        QTest::keyClicks(focused(), QStringLiteral("17"));
        QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(row.SingleValue, std::string("17"));
        QCOMPARE(row.MinValue, std::string());
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColMax});
        // Shift+Tab lands on the same NumEntry object that took the maximum, so the column editors
        // are reused rather than made anew.
        QCOMPARE(focused(), static_cast<QWidget*>(max));

        // A second row for the same element is refused with the message, and an unknown one too.
        g->AddEmptyRow();
        // "CR" repeats row 1's Cr in other case and "Xy" is no element; for each, the cell stays
        // empty, the field is cleared and one message is shown, two in all.
        for (const auto* typed : {"CR", "Xy"}) {
            g->editCell(2, uctlCompositionGrid::ColElement);
            auto* second = qobject_cast<QLineEdit*>(focused());
            QVERIFY(second != nullptr);
            QTest::keyClicks(second, QString::fromLatin1(typed));
            QTest::keyClick(second, Qt::Key_Return);
            QCOMPARE(g->rows().rows()[1].Element, std::string());
            QCOMPARE(second->text(), QString());
        }
        QCOMPARE(m_program->messages.shown.size(), std::size_t{2});
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
    }

    // Leaving the element field commits it as Enter does, with the same check; a refused element
    // keeps the focus in the field.
    void leavingTheElementFieldCommitsIt() {
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(true);
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        // The window is made active so that handing the focus to the grid takes it away from the
        // field, which is what commits it here.
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.get()));
        g->AddEmptyRow();
        g->editCell(1, uctlCompositionGrid::ColElement);
        // Typing alone commits nothing; only the focus moving to the grid does.
        QTest::keyClicks(focused(), QStringLiteral("ni"));
        g->grid().setFocus();
        QCOMPARE(g->rows().rows()[0].Element, std::string("Ni"));
        QCOMPARE(m_program->messages.shown.size(), std::size_t{0});
        // Row 2 gets the same element in capitals: refused on leaving, with one message.
        g->editCell(2, uctlCompositionGrid::ColElement);
        auto* element = focused();
        QTest::keyClicks(element, QStringLiteral("NI"));
        g->grid().setFocus();
        QCOMPARE(g->rows().rows()[1].Element, std::string());
        QCOMPARE(m_program->messages.shown.size(), std::size_t{1});
        // QTRY_COMPARE polls, so the focus may come back to the field after the message rather
        // than at once.
        QTRY_COMPARE(focused(), element);
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
    }

    // Every editor is light yellow while it has the focus, the element list also while it is open,
    // and white again once left.
    void theEditorsAreLitWhileTheyHaveTheFocus() {
        // Full red and green with blue at 192.
        const QColor lit(255, 255, 192);
        // Both kinds of element editor, the typed field and the list, with the minimum's NumEntry
        // tested alongside each.
        for (const bool typed : {true, false}) {
            orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
                .DirectElementInput(typed);
            auto g = grid(false);
            QVERIFY(QTest::qWaitForWindowExposed(g.get()));
            g->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(g.get()));
            for (const int col : {int{uctlCompositionGrid::ColElement}, int{uctlCompositionGrid::ColMin}}) {
                g->editCell(1, col);
                auto* editor = focused();
                QVERIFY(editor != nullptr);
                QCOMPARE(editor->palette().color(QPalette::Base), lit);
                // A list paints its closed box with the Button role, so that role must be lit too,
                // while the popup is open as well as when it is shut.
                if (auto* list = qobject_cast<QComboBox*>(editor)) {
                    QCOMPARE(list->palette().color(QPalette::Button), lit);
                    list->showPopup();
                    QTRY_VERIFY(list->view()->isVisible());
                    QCOMPARE(list->palette().color(QPalette::Button), lit);
                    list->hidePopup();
                }
                g->grid().setFocus();
                // The focus leaves through the event loop, so the test waits for that before
                // checking that the colour is white again.
                QTRY_VERIFY(!editor->hasFocus());
                QCOMPARE(editor->palette().color(QPalette::Base), QColor(Qt::white));
            }
        }
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
    }

    // An editor stands over its cell only: it keeps the cell's width when the grid is resized, and
    // when the grid scrolls it is closed, its value kept.
    void anOpenEditorDoesNotStayBehindWhenTheGridScrolls() {
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(g.get()));
        g->editCell(1, uctlCompositionGrid::ColMin);
        // Widening the grid with the editor open: the editor must take the column's new width and
        // place, within 2 px.
        g->resize(1000, 300);
        QVERIFY(std::abs(focused()->width() - g->grid().columnWidth(uctlCompositionGrid::ColMin)) <= 2);
        // The editor's x counts from the grid, the column's from the viewport, hence the
        // viewport's own x added.
        QVERIFY(std::abs(focused()->x() - g->grid().columnViewportPosition(uctlCompositionGrid::ColMin) -
                         g->grid().viewport()->x()) <= 2);
        // Thirty more rows are more than the 300 px high grid shows, so it can scroll.
        for (int i = 0; i < 30; ++i) {
            g->AddEmptyRow();
        }
        g->editCell(2, uctlCompositionGrid::ColMin);
        auto* editor = qobject_cast<controls::NumEntry*>(focused());
        QVERIFY(editor != nullptr && editor->isVisible());
        QTest::keyClicks(editor, QStringLiteral("3"));
        // Scrolling row 2 out of sight closes its editor, and the 3 typed into it is stored in the
        // row.
        g->grid().setTopRow(12);
        QVERIFY(!editor->isVisible());
        QCOMPARE(g->rows().rows()[1].MinValue, std::string("3"));
        // Moving on below the last row scrolls the grid to the new row, whose editor is open.
        const int last = g->rows().count();
        g->editCell(last, uctlCompositionGrid::ColTolMin);
        // Return in the last row's tolerance minimum moves on to a new row, last + 1, at its
        // element column; the grid scrolls there with that row's editor shown.
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(g->grid().Row(), last + 1);
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColElement});
        QVERIFY(focused() != nullptr && focused()->isVisible() && focused() != &g->grid());
    }

    // Elements delivered again while the list is open (as for another country) leave it on its
    // row's element, not on the remove entry.
    void theOpenElementListKeepsShowingItsRowsElement() {
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        const auto elements = m_program->application()->List()->Elements();
        QVERIFY(elements != nullptr);
        g->AddEmptyRow();
        g->editCell(2, uctlCompositionGrid::ColElement);
        auto* list = g->findChild<QComboBox*>(QStringLiteral("cboElement"));
        QVERIFY(list != nullptr && list->isVisible());
        // Delivering the elements again refills the open list; the still empty row 2 must show
        // nothing rather than entry 0.
        g->setElements(*elements);
        QCOMPARE(list->currentText(), QString());
        list->setCurrentIndex(list->findText(QStringLiteral("Mo")));
        // Emitting activated as a user pick would commits Mo to row 2.
        emit list->activated(list->currentIndex());
        g->editCell(2, uctlCompositionGrid::ColElement);
        g->setElements(*elements);
        QCOMPARE(list->currentText(), QStringLiteral("Mo"));
    }

    // Typing in the element list reaches the element whose symbol begins with all the letters
    // typed ("Cr", not C), taken at Enter and not at the first letter; typing never reaches the
    // entry that removes the row.
    void typingInTheElementListReachesTheElementOfAllItsLetters() {
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->editCell(1, uctlCompositionGrid::ColElement);
        auto* list = qobject_cast<QComboBox*>(focused());
        QVERIFY(list != nullptr && list->objectName() == QStringLiteral("cboElement"));
        // Both C and Cr stand in the list past entry 0, so stopping at the first letter would land
        // on C.
        QVERIFY(list->findText(QStringLiteral("C")) > 0 && list->findText(QStringLiteral("Cr")) > 0);
        QTest::keyClicks(list, QStringLiteral("Cr"));
        QCOMPARE(list->currentText(), QStringLiteral("Cr"));
        // Moving through the list commits nothing; the row stays empty until Return.
        QCOMPARE(g->rows().rows().front().Element, std::string());
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(g->rows().rows().front().Element, std::string("Cr"));
        // After the commit the cursor goes on to the minimum, as in the typed field.
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColMin});

        g->editCell(1, uctlCompositionGrid::ColElement);
        list = qobject_cast<QComboBox*>(focused());
        QVERIFY(list != nullptr);
        // Entry 0's whole text is typed and Return pressed: the single row neither goes nor loses
        // its Cr.
        QTest::keyClicks(list, list->itemText(0));
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(g->rows().count(), 1);
        QCOMPARE(g->rows().rows().front().Element, std::string("Cr"));
    }

    void theElementListOffersTheElementsAndRemovesRows() {
        orvik::common::ProgrammSettings(orvik::common::ProgrammSettings::LastStartedProgram())
            .DirectElementInput(false);
        auto g = grid(true);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        g->editCell(1, uctlCompositionGrid::ColElement);
        auto* list = qobject_cast<QComboBox*>(focused());
        QVERIFY(list != nullptr && list->objectName() == QStringLiteral("cboElement"));
        const int ni = list->findText(QStringLiteral("Ni"));
        QVERIFY(ni > 0);
        // Entry 0 carries the data 9999, unlike the elements; activating it further down removes
        // the row.
        QCOMPARE(list->itemData(0).toInt(), 9999);
        list->setCurrentIndex(ni);
        emit list->activated(ni);
        QCOMPARE(g->rows().rows().front().Element, std::string("Ni"));
        // The cursor went on to the minimum; in the advanced grid the single value is skipped.
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColMin});
        // The cursor is set straight onto row 1's maximum; Return from there in the advanced grid
        // lands on the tolerance minimum.
        g->grid().setRow(1);
        g->grid().setCol(uctlCompositionGrid::ColMax);
        QTest::keyClick(focused(), Qt::Key_Return);
        QCOMPARE(g->grid().Col(), int{uctlCompositionGrid::ColTolMin});
        g->editCell(1, uctlCompositionGrid::ColElement);
        list = qobject_cast<QComboBox*>(focused());
        QVERIFY(list != nullptr);
        list->setCurrentIndex(0);
        emit list->activated(0);
        QCOMPARE(g->rows().count(), 1);
        // Removing the only row leaves the grid with one default CriteriaRow rather than none.
        QCOMPARE(g->rows().rows().front(), CriteriaRow{});
    }

    // Analysis limits typed with either separator are the numbers meant: "0.5" on a system that
    // writes "0,5" stays a half, below a maximum of 1, and the row passes its check with no message.
    void aLimitTypedWithTheOtherSeparatorIsTheNumberMeant() {
        auto g = grid(false);
        QVERIFY(QTest::qWaitForWindowExposed(g.get()));
        composition::Analysis analysis;
        // Fields in order: element, minimum, maximum, single value, two left empty here, and the
        // search method.
        analysis.Rows = {{"Cr", "", "", "", "", "", "outside"}};
        g->LoadRows(analysis);
        // Each limit is typed into its own editor and left with Tab, which commits it.
        for (const auto& [col, typed] : {std::pair{int{uctlCompositionGrid::ColMin}, QStringLiteral("0.5")},
                                         std::pair{int{uctlCompositionGrid::ColMax}, QStringLiteral("1")}}) {
            g->editCell(1, col);
            auto* entry = qobject_cast<controls::NumEntry*>(focused());
            QVERIFY(entry != nullptr);
            QTest::keyClicks(entry, typed);
            QTest::keyClick(entry, Qt::Key_Tab);
        }
        // The typed dot is stored with the comma set in initTestCase.
        QCOMPARE(g->rows().rows().front().MinValue, std::string("0,5"));
        QVERIFY(g->isValid());
        QCOMPARE(m_program->messages.shown.size(), std::size_t{0});
    }
};

QTEST_MAIN(CompositionGridTest)
#include "CompositionGridTest.moc"
