/*
 * Runs uctlCompositionSearch, simple and advanced, against the sample program's steels and checks
 * what a search finds, shows and paints. Each test builds its own panel through panel(), which
 * routes file dialogs to the fake m_files and wires in the program's language, application and
 * list. Criteria go in through the composition grid's LoadRows, and the hits come back as a
 * recordset that designations() reads. Fuzzy searches get their parameter dialog and progress step
 * replaced by callbacks, and timers act for the user at the progress window. Messages and errors
 * shown by the program are recorded; cleanup fails any test that leaves an error.
 */
#include "AnalysisFile.h"
#include "CompositionPanels.h"
#include "CutCaptions.h"
#include "DisplayTestSupport.h"
#include "DlgFuzzyPara.h"
#include "Grid.h"
#include "HitComparisonGrid.h"
#include "PaintCount.h"
#include "Twips.h"
#include "common/Enums.h"
#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "platform/db/Dao.h"
#include "uctlCompositionGrid.h"
#include "uctlCompositionSearch.h"
#include "uctlMaterialList.h"
#include "uctlSelection.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <fstream>
#include <set>

using composition::AnalysisRow;
using composition::uctlCompositionSearch;
using orvik::common::Language;

// Lets the vector of rows travel as a column of QTest's data tables, as
// aSearchPaintsEachPartOfThePanelOnce_data needs.
Q_DECLARE_METATYPE(std::vector<AnalysisRow>)

namespace {

// The Bezeichnung field of every record, gathered in a set so that order and repeats do not count;
// a null recordset, or one that is at bof and eof at once and so has no record, gives an empty
// set.
std::set<QString> designations(const std::shared_ptr<platform::db::Recordset>& rs) {
    std::set<QString> out;
    if (!rs || (rs->bof() && rs->eof())) {
        return out;
    }
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        out.insert(QString::fromStdString(platform::CStr(rs->field("Bezeichnung"))));
    }
    return out;
}

// Wraps bare rows in an Analysis, the form LoadRows takes.
composition::Analysis analysisOf(std::vector<AnalysisRow> rows) {
    composition::Analysis a;
    a.Rows = std::move(rows);
    return a;
}

} // namespace

class CompositionSearchTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<displaytest::SampleProgram> m_program;
    // Fake file dialogs: answer is the path handed back to any dialog, and asked records each
    // request with its folder; every panel made here uses them.
    apptest::FakeFileDialogs m_files;
    // Id of the EU country, looked up once in initTestCase.
    int m_eu = 0;

    // Names the panel as the factory names its two instances; the mode itself comes from
    // setIsAdvanced.
    std::unique_ptr<uctlCompositionSearch> panel(bool advanced) {
        auto p =
            std::make_unique<uctlCompositionSearch>(advanced ? QStringLiteral("uctlAdvancedCompositionSearch")
                                                             : QStringLiteral("uctlCompositionSearch"));
        // A copy of the program's services with only the file dialogs swapped, so that saving and
        // loading never open a real dialog.
        auto services = m_program->services();
        services.fileDialogs = &m_files;
        p->setServices(services);
        p->setDialogLanguage(&m_program->language());
        p->setIsAdvanced(advanced);
        p->setApplication(m_program->application());
        p->setList(m_program->application()->List());
        // Runs the language's after-change step with the panel already wired in, as a language
        // switch would.
        m_program->language().ExecAfterLanguageChange();
        p->resize(1100, 760);
        return p;
    }
    void selectEu(uctlCompositionSearch& p) {
        // Index 0 is the all-countries entry with data 0, so a real country stands at 1 or later.
        const int index = p.countryList().findData(m_eu);
        QVERIFY(index > 0);
        p.countryList().setCurrentIndex(index);
    }
    QString writeFile(const char* name, const std::string& bytes) {
        const auto path = m_program->folder() / name;
        // Written in binary so that the CRLF line ends and bytes such as \xFC reach the file
        // exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
        return QString::fromStdString(path.string());
    }
    // The element symbols of the criteria in their order, leaving out empty rows such as the one a
    // search adds to go on with.
    static std::vector<std::string> elements(const uctlCompositionSearch& p) {
        std::vector<std::string> out;
        for (const auto& row : p.compositionGrid().rows().rows()) {
            if (!row.Element.empty()) {
                out.push_back(row.Element);
            }
        }
        return out;
    }

private slots:
    void initTestCase() {
        qputenv("GK_DECIMAL_SEPARATOR", ",");
        m_program = std::make_unique<displaytest::SampleProgram>();
        // The tests below search the European steels; without an EU country they cannot run.
        m_eu = m_program->application()->countryId("EU");
        QVERIFY(m_eu > 0);
    }
    void init() {
        m_program->messages.shown.clear();
        m_program->errors.shown.clear();
    }
    // Every test must end with no error shown; a test that provokes one clears the record itself.
    void cleanup() { QCOMPARE(m_program->errors.texts(), QStringList()); }
    void cleanupTestCase() { m_program.reset(); }

    // Mo 2,00-2,50 and Ni 10,0-13,0 within the given ranges: of the European steels only 1.4401 and
    // 1.4404; 1.4571 has Ni up to 13,5 and 1.4521 Mo from 1,80.
    void simpleSearchFindsTheSteelsWhoseRangesLieWithin() {
        auto p = panel(false);
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf(
            {{"Mo", "2", "2,5", "", "", "", "outside"}, {"Ni", "10", "13", "", "", "", "outside"}}));
        QSignalSpy status(p.get(), &uctlCompositionSearch::DisplayStatusBarText);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->Search();
        const std::set<QString> expected = {"1.4401 (EU)", "X5CrNiMo17-12-2 (EU)", "1.4404 (EU)",
                                            "X2CrNiMo17-12-2 (EU)"};
        QCOMPARE(designations(p->hits()), expected);
        QVERIFY(!status.isEmpty());
        // The status text begins with the hit count, 4, which is also the count of the material
        // list.
        QVERIFY(status.last().at(0).toString().startsWith(QStringLiteral("4 ")));
        QCOMPARE(p->materialList().Count(), 4);
        // Controls on again, and an empty row to go on with.
        QVERIFY(p->compositionGrid().isEnabled());
        // The search appends an empty row to the criteria, so the last row has no element.
        QCOMPARE(p->compositionGrid().rows().rows().back().Element, std::string());
        // The first hit's analysis stands beside the criteria.
        QVERIFY(p->hitGrid().Rows() > 2);
        // The comparison grid has more than two rows and finds Mo at row 2 or below.
        QVERIFY(p->hitGrid().FindRow(QStringLiteral("Mo"), 2, 1, true) >= 2);
        QTest::qWait(50);
        // The screenshot is written through the display test support and its path returned; an
        // empty path would mean none was saved.
        const auto picture = displaytest::savePicture(*p, QStringLiteral("composition_search"));
        QVERIFY(!picture.isEmpty());
    }

    // Mo 2,6-2,9 inside (the steel's range holds it) and Ni 13 as a single value, which the advanced
    // grid turns into 13-13 inside: 1.4432 (Ni 10,5-13,0), 1.4435 (12,5-15,0), 1.4436 (10,5-13,0);
    // 1.4462 has Mo 2,5-3,5 but Ni 4,5-6,5.
    void advancedSearchFindsTheSteelsWhoseRangesHoldTheGivenOnes() {
        auto p = panel(true);
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf(
            {{"Mo", "2,6", "2,9", "", "", "", "inside"}, {"Ni", "", "", "13", "", "", "outside"}}));
        const auto& rows = p->compositionGrid().rows().rows();
        QCOMPARE(rows.size(), std::size_t{2});
        // Loaded into the advanced grid, the single value 13 is moved into the minimum with the
        // method inside, leaving the single value empty.
        QCOMPARE(rows[1].SingleValue, std::string());
        QCOMPARE(rows[1].MinValue, std::string("13"));
        QCOMPARE(rows[1].SearchMethod, std::string("inside"));
        p->Search();
        const std::set<QString> expected = {"1.4432 (EU)", "X2CrNiMo17-12-3 (EU)",
                                            "1.4435 (EU)", "X2CrNiMo18-14-3 (EU)",
                                            "1.4436 (EU)", "X3CrNiMo17-13-3 (EU)"};
        QCOMPARE(designations(p->hits()), expected);
        // The single-value columns of both the hit grid and the criteria grid are hidden at width
        // 0 in the advanced panel.
        QCOMPARE(p->hitGrid().ColWidth(composition::HitRow::CritSingle), 0);
        QCOMPARE(p->compositionGrid().grid().ColWidth(composition::uctlCompositionGrid::ColSingle), 0);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        QTest::qWait(50);
        QVERIFY(!displaytest::savePicture(*p, QStringLiteral("composition_search_advanced")).isEmpty());
    }

    // A search settles in one pass: the hit list, the first hit's comparison and the rest of the
    // panel paint once each, on the first search of a new panel and on every one after it, also when
    // the hits need the list's scroll bar; the criteria, which a search leaves as they were (but for
    // the empty row it adds to go on with), are not painted again.
    void aSearchPaintsEachPartOfThePanelOnce_data() {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<std::vector<AnalysisRow>>("criteria");
        QTest::addColumn<int>("searches");
        QTest::addColumn<bool>("scrolls");
        const std::vector<AnalysisRow> fewHits = {{"Mo", "2,6", "2,9", "", "", "", "inside"},
                                                  {"Ni", "13", "13", "", "", "", "inside"}};
        // C from 0 to 100 is wide enough that the hits overflow the list, which then shows its
        // scroll bar.
        const std::vector<AnalysisRow> manyHits = {{"C", "0", "100", "", "", "", "outside"}};
        QTest::addRow("first search") << true << fewHits << 1 << false;
        QTest::addRow("search again") << true << fewHits << 2 << false;
        QTest::addRow("more hits than the list shows") << false << manyHits << 1 << true;
        QTest::addRow("more hits than the list shows, again") << false << manyHits << 2 << true;
    }
    void aSearchPaintsEachPartOfThePanelOnce() {
        QFETCH(bool, advanced);
        QFETCH(std::vector<AnalysisRow>, criteria);
        QFETCH(int, searches);
        QFETCH(bool, scrolls);
        auto p = panel(advanced);
        // Painted only once it is over, however slowly this build searches.
        p->setProgressQuietStart(std::chrono::hours(1));
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf(criteria));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        // Three rounds of sending posted events and processing, so that events posted while others
        // are handled are delivered as well.
        const auto settle = [] {
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        // The country list fits itself to its names a while after it was filled.
        QTest::qWait(100);
        settle();
        // All searches but the last run before the paints are counted; with searches set to 2 the
        // counted search is a repeated one.
        for (int search = 1; search < searches; ++search) {
            p->Search();
            settle();
        }
        // Counts paints from here on, so only the last search and what follows it count.
        apptest::PaintCount paints;
        p->Search();
        settle();
        auto& list = *p->materialList().grid();
        QVERIFY(p->materialList().Count() > 0);
        // Whether the list scrolls is part of each case, making sure the case tests what it names.
        QCOMPARE(list.verticalScrollBar()->isVisible(), scrolls);
        QVERIFY(p->hitGrid().Rows() > 2);
        const QString repeated = paints.repeated(*p);
        QVERIFY2(repeated.isEmpty(), qPrintable(repeated));
        QCOMPARE(paints.of(list.viewport()), 1);
        QCOMPARE(paints.of(p->hitGrid().viewport()), 1);
        // The criteria grid paints once on a new panel's first search and not at all on a later
        // one.
        QCOMPARE(paints.of(p->compositionGrid().grid().viewport()), searches == 1 ? 1 : 0);
    }

    // Leaving the page and coming back, or the other tab and back, shows the panel again: the hit the
    // user went to stays marked.
    void theCurrentHitStaysMarkedWhenThePanelIsShownAgain() {
        auto p = panel(false);
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf(
            {{"Mo", "2", "2,5", "", "", "", "outside"}, {"Ni", "10", "13", "", "", "", "outside"}}));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->Search();
        auto& list = p->materialList();
        QVERIFY(list.Count() > 2);
        // Two Down keys from the first hit, at position 0, move to position 2.
        QTest::keyClick(list.grid(), Qt::Key_Down);
        QTest::keyClick(list.grid(), Qt::Key_Down);
        QCOMPARE(list.CurrentPos(), 2);
        // A hit counts as marked when exactly one row is selected, that row is the current one and
        // the list reports itself highlighted.
        const auto marked = [&list] {
            const auto rows = list.grid()->selectionModel()->selectedRows();
            return rows.size() == 1 && rows.front().row() == list.CurrentPos() && list.highlighted();
        };
        QVERIFY(marked());
        // Hidden and shown twice, so a second return to the panel is checked too.
        for (int again = 0; again < 2; ++again) {
            p->hide();
            p->show();
            QVERIFY(QTest::qWaitForWindowExposed(p.get()));
            // A short wait lets the events that follow showing run before the marking is checked.
            QTest::qWait(20);
            QCOMPARE(list.CurrentPos(), 2);
            QVERIFY(marked());
        }
    }

    // The grid opens its editor over the element cell while the panel is still hidden behind the
    // other tab, before the columns have their widths: shown, the editor covers its cell whole.
    void theEditorOpenedBehindTheOtherTabCoversItsCellWhenShown_data() {
        QTest::addColumn<bool>("advanced");
        QTest::addRow("simple") << false;
        QTest::addRow("advanced") << true;
    }
    void theEditorOpenedBehindTheOtherTabCoversItsCellWhenShown() {
        QFETCH(bool, advanced);
        // Stands for the tab widget holding the panel; the panel hidden inside it is the page
        // behind the other tab.
        QWidget tabs;
        tabs.resize(1100, 760);
        auto p = panel(advanced);
        p->setParent(&tabs);
        p->hide();
        auto& criteria = p->compositionGrid();
        // The grid's editors are its children carrying a tag property; isVisibleTo judges
        // visibility against the grid alone, which works while the panel is still hidden.
        const auto editor = [&criteria]() -> QWidget* {
            for (auto* w : criteria.findChildren<QWidget*>()) {
                if (w->property("tag").isValid() && w->isVisibleTo(&criteria)) {
                    return w;
                }
            }
            return nullptr;
        };
        // Opened while the panel is hidden, before its columns have been laid out.
        criteria.editCell(1, composition::uctlCompositionGrid::ColElement);
        QVERIFY(editor() != nullptr);
        tabs.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tabs));
        p->show();
        QTest::qWait(20);
        QVERIFY(editor() != nullptr && editor()->isVisible());
        // cellRect is in the grid's coordinates and is moved into the criteria panel's by the
        // grid's position; a width above 40 shows that the columns had real widths by then.
        const QRect cell = criteria.grid().cellRect().translated(criteria.grid().pos());
        QVERIFY(cell.width() > 40);
        QCOMPARE(editor()->geometry(), cell);
    }

    // Mo 2,00-2,50, six rows wanted: at 50 % and 25 % too many, at 13 % also 1.4521, at 7 % just
    // 1.4401, 1.4404 and 1.4571 with their two designations each.
    void fuzzySearchNarrowsToTheWantedCount() {
        auto p = panel(false);
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf({{"Mo", "2", "2,5", "", "", "", "outside"}}));
        // Replaces the modal dialog: the runner checks the offered defaults, sets the wanted count
        // and confirms, all without a window.
        p->setDialogRunner([](composition::DlgFuzzyPara& dialog) {
            QCOMPARE(dialog.countText(), QStringLiteral("1"));
            QCOMPARE(dialog.maxToleranceText(), QStringLiteral("50"));
            dialog.setCountText(QStringLiteral("6"));
            dialog.Confirmed = true;
        });
        std::vector<int> tolerances;
        // Called with the step and its tolerance for each run; returning true lets the search go
        // on.
        p->setFuzzyProgress([&](int, int tolerance) {
            tolerances.push_back(tolerance);
            return true;
        });
        p->FuzzySearch();
        const std::set<QString> expected = {"1.4401 (EU)", "X5CrNiMo17-12-2 (EU)",
                                            "1.4404 (EU)", "X2CrNiMo17-12-2 (EU)",
                                            "1.4571 (EU)", "X6CrNiMoTi17-12-2 (EU)"};
        QCOMPARE(designations(p->hits()), expected);
        // At least three runs, the first at the 50 offered and the next below it.
        QVERIFY(tolerances.size() >= 3);
        QCOMPARE(tolerances.front(), 50);
        QVERIFY(tolerances[1] < 50);
        // The count typed in the dialog is kept for the next fuzzy search.
        QCOMPARE(p->fuzzyCount(), QStringLiteral("6"));
        QCOMPARE(m_program->messages.texts(), QStringList());

        // Stopped at its second run: no hits, the search reported unsuccessful, the controls back.
        tolerances.clear();
        // Confirmed with the count left as offered.
        p->setDialogRunner([](composition::DlgFuzzyPara& dialog) { dialog.Confirmed = true; });
        // Steps count from 1: step 1 returns true and step 2 false, which stops the search after
        // exactly two runs.
        p->setFuzzyProgress([&](int step, int tolerance) {
            tolerances.push_back(tolerance);
            return step < 2;
        });
        QSignalSpy status(p.get(), &uctlCompositionSearch::DisplayStatusBarText);
        p->FuzzySearch();
        QCOMPARE(tolerances.size(), std::size_t{2});
        QVERIFY(designations(p->hits()).empty());
        QCOMPARE(p->materialList().Count(), 0);
        QVERIFY(!status.isEmpty());
        // The stopped search still reports, with a non-empty status text.
        QVERIFY(!status.last().at(0).toString().isEmpty());
        QVERIFY(p->compositionGrid().isEnabled());
    }

    void fuzzyParametersBelowOneAreRefused() {
        auto p = panel(false);
        p->compositionGrid().LoadRows(analysisOf({{"Mo", "2", "2,5", "", "", "", "outside"}}));
        bool searched = false;
        p->setFuzzyProgress([&](int, int) {
            searched = true;
            return true;
        });
        p->setDialogRunner([](composition::DlgFuzzyPara& dialog) {
            // A count of 0 is below one and confirmed anyway.
            dialog.setCountText(QStringLiteral("0"));
            dialog.Confirmed = true;
        });
        p->FuzzySearch();
        QVERIFY(!searched);
        // The refusal shows one message and the progress callback is never reached.
        QCOMPARE(m_program->messages.shown.size(), std::size_t{1});
        // The text is kept and offered again; a cancel keeps it too.
        p->setDialogRunner([](composition::DlgFuzzyPara& dialog) {
            QCOMPARE(dialog.countText(), QStringLiteral("0"));
            dialog.setCountText(QStringLiteral("7"));
        });
        p->FuzzySearch();
        // The 7 typed into the cancelled dialog is dropped; the count stays 0.
        QCOMPARE(p->fuzzyCount(), QStringLiteral("0"));
    }

    void takingOverAnAnalysisTwiceLeavesOneRowPerElement() {
        auto p = panel(false);
        const auto steel = m_program->material("1.4401");
        QVERIFY(steel != nullptr);
        p->setMaterial(steel);
        // Show fills the analysis list from the steel set just before.
        p->Show();
        QVERIFY(p->analysisList().count() > 0);
        // A Cr row already in the criteria, which the taken-over analysis also holds.
        p->compositionGrid().LoadRows(analysisOf({{"Cr", "1", "2", "", "", "", "outside"}}));
        auto* takeOver = p->findChild<QPushButton*>(QStringLiteral("cmdAnalyseUebernehmen"));
        QVERIFY(takeOver != nullptr && takeOver->isEnabled());
        // Taking over twice must merge with the Cr row there and with its own first take-over,
        // leaving one row per element.
        takeOver->click();
        takeOver->click();
        const auto symbols = elements(*p);
        const std::set<std::string> unique(symbols.begin(), symbols.end());
        QCOMPARE(unique.size(), symbols.size());
        QVERIFY(unique.count("Mo") == 1 && unique.count("Cr") == 1 && unique.count("Ni") == 1);
        // The label shows the analysis taken over, by the list's current text.
        QCOMPARE(p->analysisLabel().text(), p->analysisList().currentText());
        // The steel's own country is chosen, so the search finds its analyses in that country only.
        QVERIFY(steel->CountryId() > 0);
        QCOMPARE(p->countryList().currentData().toInt(), steel->CountryId());
        // The criteria search without complaint.
        p->Search();
        QVERIFY(!designations(p->hits()).empty());
    }

    void anAnalysisSavedAndLoadedBackIsEqual() {
        for (const bool advanced : {false, true}) {
            auto p = panel(advanced);
            selectEu(*p);
            // Criteria with an open lower limit, a value in the fifth field and a single value
            // searched inside, so the file carries more than plain ranges.
            p->compositionGrid().LoadRows(analysisOf({{"C", "", "0,07", "", "", "", "outside"},
                                                      {"Cr", "17,5", "19,5", "", "5", "", "outside"},
                                                      {"Ni", "", "", "9", "", "", "inside"}}));
            // The grid's rows as written to a file, kept to compare with after loading.
            const auto before = p->compositionGrid().rows().FileRows();
            m_files.answer = QString::fromStdString((m_program->folder() / "saved.anl").string());
            p->SaveComposition();
            QVERIFY(!m_files.asked.empty());
            // The save dialog opens in the export folder under the program's application path.
            QCOMPARE(m_files.asked.back().folder,
                     QString::fromStdString(
                         (std::filesystem::path(orvik::common::ProgrammSettings(
                                                    orvik::common::ProgrammSettings::LastStartedProgram())
                                                    .ApplicationPath()) /
                          "export")
                             .string()));
            composition::Analysis saved;
            // Read back directly with the comma as separator, independent of the panel.
            QCOMPARE(composition::AnalysisFile::Read(m_files.answer.toStdString(), ",", saved),
                     composition::AnalysisFile::Status::Loaded);
            QCOMPARE(saved.Country, std::string("EU"));
            // ResetControl sets the country back to the all entry, so the load below must restore
            // EU itself.
            p->ResetControl();
            QCOMPARE(p->countryList().currentData().toInt(), 0);
            p->LoadComposition(m_files.answer);
            // Loading gives the same file rows and the EU country again, with no message.
            QCOMPARE(p->compositionGrid().rows().FileRows(), before);
            QCOMPARE(p->countryList().currentData().toInt(), m_eu);
            QCOMPARE(m_program->messages.texts(), QStringList());
        }
    }

    void hostileFilesGiveTheirMessageOrLoadWhatIsSound() {
        struct Case {
            const char* name;
            std::string bytes;
            QString message; // part of the one message shown; empty: none
            std::vector<std::string> elements;
            QString label;
        };
        // 4000 bytes from a fixed formula, the same on every run and not an analysis file.
        std::string garbage;
        for (int i = 0; i < 4000; ++i) {
            garbage += static_cast<char>((i * 131 + 7) % 256);
        }
        // Files are CRLF lines: Analyse, the country code, the label, an empty line, then one
        // criteria row per line with its fields split by ';'. An unknown element is named in the
        // message while C still loads; quotes in the country load the row silently; a 50000-digit
        // limit and the binary bytes each give one message and load nothing; a Windows-1252 ü
        // comes out in the label as ü.
        const std::vector<Case> cases = {
            {"unknown element",
             "Analyse\r\nEU\r\nx\r\n\r\nXx;1;2;;;;outside\r\nC;0,1;0,2;;;;outside\r\n",
             "Xx",
             {"C"},
             "x"},
            {"quote in the country",
             "Analyse\r\nE'U\"; --\r\nq\r\n\r\nMn;1;2;;;;outside\r\n",
             "",
             {"Mn"},
             "q"},
            {"binary garbage", garbage, "Graukant", {}, ""},
            {"huge line",
             "Analyse\r\nEU\r\n\r\n\r\nC;" + std::string(50000, '9') + ";;;;;\r\n",
             "Analysedatei",
             {},
             ""},
            {"Windows-1252 text",
             "Analyse\r\nEU\r\nStahl f\xFCr Federn\r\n\r\nSi;0,4;;;;;outside\r\n",
             "",
             {"Si"},
             "Stahl für Federn"},
        };
        // A fresh panel for every case; the messages are cleared so that each case counts only its
        // own.
        for (const auto& c : cases) {
            auto p = panel(false);
            m_program->messages.shown.clear();
            // The country choice before loading, compared afterwards in the quoted-country case.
            const int country = p->countryList().currentIndex();
            p->LoadComposition(writeFile("hostile.anl", c.bytes));
            if (c.message.isEmpty()) {
                QVERIFY2(m_program->messages.shown.empty(), c.name);
            } else {
                QVERIFY2(m_program->messages.shown.size() == 1, c.name);
                QVERIFY2(m_program->messages.shown.front().text.contains(c.message), c.name);
            }
            QVERIFY2(elements(*p) == c.elements, c.name);
            if (!c.label.isEmpty()) {
                QCOMPARE(p->analysisLabel().text(), c.label);
            }
            // The quoted country leaves the country choice where it was.
            if (std::string(c.name) == "quote in the country") {
                QCOMPARE(p->countryList().currentIndex(), country);
            }
        }
    }

    void theSimplePanelHandsAnInsideRangeToTheAdvancedOne() {
        auto p = panel(false);
        // Message boxes that answer Yes to every question and record each one shown.
        apptest::FakeMessageBoxes yes(apptest::FakeMessageBoxes::Answer::Yes);
        auto services = p->services();
        services.messageBoxes = &yes;
        p->setServices(services);
        // A Mo range searched inside, which the simple panel cannot take.
        const auto file = writeFile("range.anl", "Analyse\r\nEU\r\n\r\n\r\nMo;2;3;;;;inside\r\n");
        QSignalSpy handOver(p.get(), &uctlCompositionSearch::UnableToLoadStandardComparisonFromDisk);
        // The simple panel asks once and, on Yes, emits the hand-over signal with the file's path
        // and loads nothing itself.
        p->LoadComposition(file);
        QCOMPARE(handOver.size(), 1);
        QCOMPARE(handOver.front().at(0).toString(), file);
        QCOMPARE(yes.shown.size(), std::size_t{1});
        QVERIFY(elements(*p).empty());
        // Answered No: nothing handed over, nothing loaded, the rows there stay.
        auto declined = panel(false);
        declined->compositionGrid().LoadRows(analysisOf({{"C", "0,1", "0,2", "", "", "", "outside"}}));
        QSignalSpy declinedHandOver(declined.get(),
                                    &uctlCompositionSearch::UnableToLoadStandardComparisonFromDisk);
        declined->LoadComposition(file);
        QCOMPARE(declinedHandOver.size(), 0);
        QCOMPARE(elements(*declined), std::vector<std::string>{"C"});
        QCOMPARE(m_program->messages.shown.size(), std::size_t{1});
        // The advanced panel takes the inside range itself and loads Mo.
        auto advanced = panel(true);
        advanced->LoadComposition(file);
        QCOMPARE(elements(*advanced), std::vector<std::string>{"Mo"});
    }

    void theCountryChoiceSurvivesALanguageChange() {
        auto p = panel(false);
        selectEu(*p);
        m_program->switchLanguage(orvik::common::Language::English);
        QCOMPARE(p->countryList().currentData().toInt(), m_eu);
        // The all entry keeps the data 0 in the new language.
        QCOMPARE(p->countryList().itemData(0).toInt(), 0);
        auto* search = p->findChild<QPushButton*>(QStringLiteral("cmdAnalyseSuchen"));
        QVERIFY(search != nullptr);
        // The captions follow the switch as well as the list.
        QCOMPARE(search->text(), QStringLiteral("&Search"));
        m_program->switchLanguage(orvik::common::Language::German);
        QCOMPARE(p->countryList().currentData().toInt(), m_eu);
        QCOMPARE(search->text(), QStringLiteral("&Suchen"));
    }

    // Two panels and the selection page on the one list the main window hands to all: each keeps its
    // own country by its id, while the list comes back sorted by the names of the new language, in
    // which Germany and Sweden stand at other places.
    void eachPanelKeepsItsCountryOverALanguageSwitch() {
        const auto& app = m_program->application();
        auto list = app->List();
        display::uctlSelection selection;
        selection.setDialogLanguage(&m_program->language());
        selection.setServices(m_program->services());
        selection.setApplication(app);
        selection.setList(list);
        selection.Init();
        auto simple = panel(false);
        auto advanced = panel(true);
        (void)list->Countries();
        const int germany = app->countryId("D");
        const int sweden = app->countryId("S");
        QVERIFY(germany > 0 && sweden > 0);
        auto& selectionCountry = selection.filter(display::uctlSelection::Country);
        // Chooses by country id, not by text or position, since both change with the language.
        const auto choose = [](QComboBox& combo, int id) {
            combo.setCurrentIndex(combo.findData(id));
        };
        choose(simple->countryList(), germany);
        choose(advanced->countryList(), sweden);
        choose(selectionCountry, germany);
        // Positions in German, compared in English to show the sort order changed.
        const int germanyAt = simple->countryList().currentIndex();
        const int swedenAt = advanced->countryList().currentIndex();
        for (const auto language : {Language::English, Language::French, Language::German}) {
            // As the main window switches: a list in the new language for every page, asked for its
            // countries, between the two notifications.
            m_program->switchLanguage(language, [&] {
                list = app->List();
                selection.setList(list);
                simple->setList(list);
                advanced->setList(list);
                (void)list->Countries();
            });
            QCOMPARE(simple->countryList().currentData().toInt(), germany);
            QCOMPARE(advanced->countryList().currentData().toInt(), sweden);
            QCOMPARE(selectionCountry.currentData().toInt(), germany);
            if (language == Language::English) {
                // In English both countries stand at other places, yet each panel still shows its
                // own.
                QVERIFY(simple->countryList().currentIndex() != germanyAt);
                QVERIFY(advanced->countryList().currentIndex() != swedenAt);
                QCOMPARE(simple->countryList().itemText(0), QStringLiteral("all"));
            }
        }
    }

    // The status text of the search shown is the panel's own: a language switch, which empties the
    // status bar, has the panel tell it again in the new language, count and all.
    void theSearchStatusStaysInTheNewLanguage_data() {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("german");
        QTest::addColumn<QString>("english");
        QTest::newRow("hits") << "Ni"
                              << "4 Analysen gefunden"
                              << "4 compositions found";
        // C between 10 and 13 together with Mo finds nothing, so the status is the no-match text.
        QTest::newRow("none") << "C"
                              << "Suche erfolglos"
                              << "No matches found";
    }
    void theSearchStatusStaysInTheNewLanguage() {
        QFETCH(QString, element);
        QFETCH(QString, german);
        QFETCH(QString, english);
        auto p = panel(false);
        selectEu(*p);
        p->compositionGrid().LoadRows(
            analysisOf({{"Mo", "2", "2,5", "", "", "", "outside"},
                        {element.toStdString(), "10", "13", "", "", "", "outside"}}));
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->Search();
        QCOMPARE(p->statusBarText(), german);
        // Listens only from the switch on, so the signal checked comes from the language change.
        QSignalSpy status(p.get(), &uctlCompositionSearch::DisplayStatusBarText);
        m_program->switchLanguage(Language::English);
        QCOMPARE(p->statusBarText(), english);
        QVERIFY(!status.isEmpty());
        // The panel emits the translated status itself, count included.
        QCOMPARE(status.last().at(0).toString(), english);
        m_program->switchLanguage(Language::German);
        QCOMPARE(status.last().at(0).toString(), german);
    }

    // The fuzzy search switches the controls off around the search, which switches them off again:
    // the analyses of the open steel stay offered afterwards, and stay off without a steel.
    void aFuzzySearchLeavesTheTakeOverAsItFoundIt() {
        auto p = panel(false);
        auto* takeOver = p->findChild<QPushButton*>(QStringLiteral("cmdAnalyseUebernehmen"));
        QVERIFY(takeOver != nullptr);
        // Every fuzzy search here confirms the defaults and runs to its end.
        p->setDialogRunner([](composition::DlgFuzzyPara& dialog) { dialog.Confirmed = true; });
        p->setFuzzyProgress([](int, int) { return true; });
        for (const bool withSteel : {true, false}) {
            // The same panel once with the steel 1.4401 open and once with none.
            p->setMaterial(withSteel ? m_program->material("1.4401") : nullptr);
            p->Show();
            p->compositionGrid().LoadRows(analysisOf({{"Mo", "2", "2,5", "", "", "", "outside"}}));
            p->FuzzySearch();
            QVERIFY(!designations(p->hits()).empty());
            // Take-over and analysis list end as Show left them: enabled with a steel, disabled
            // without.
            QCOMPARE(takeOver->isEnabled(), withSteel);
            QCOMPARE(p->analysisList().isEnabled(), withSteel);
        }
    }

    // A loaded file's name stands in place of the analysis list until another steel is opened; a
    // language switch, which opens the same steel again, leaves it.
    void aNewlyOpenedSteelOffersItsAnalysesAgainAfterALoadedFile() {
        auto p = panel(false);
        p->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.get()));
        p->setMaterial(m_program->material("1.4401"));
        p->Show();
        // Loading a file puts its label "Federstahl" where the analysis list stood.
        p->LoadComposition(
            writeFile("shown.anl", "Analyse\r\nEU\r\nFederstahl\r\n\r\nC;0,1;0,2;;;;outside\r\n"));
        QVERIFY(p->analysisLabel().isVisible());
        QVERIFY(!p->analysisList().isVisible());
        // The switch and the same steel opened again keep the loaded file's label.
        m_program->switchLanguage(Language::English);
        p->setMaterial(m_program->material("1.4401"));
        p->Show();
        QVERIFY(p->analysisLabel().isVisible());
        m_program->switchLanguage(Language::German);
        // Another steel brings the analysis list back with its analyses.
        p->setMaterial(m_program->material("1.4571"));
        p->Show();
        QVERIFY(p->analysisList().isVisible());
        QVERIFY(!p->analysisLabel().isVisible());
        QVERIFY(p->analysisList().count() > 0);
    }

    // The progress window's button stops the search in each language's word for it.
    void theFuzzyProgressWindowCancelsInTheCurrentLanguage() {
        const std::vector<std::pair<Language, QString>> cases = {
            {Language::German, QStringLiteral("Abbrechen")},
            {Language::English, QStringLiteral("Cancel")},
            {Language::French, QStringLiteral("Annuler")}};
        for (const auto& [language, caption] : cases) {
            m_program->switchLanguage(language);
            auto p = panel(false);
            p->setProgressQuietStart(std::chrono::milliseconds(0)); // the sample's search is quick
            p->compositionGrid().LoadRows(analysisOf({{"Mo", "2", "2,5", "", "", "", "outside"}}));
            p->setDialogRunner([](composition::DlgFuzzyPara& dialog) {
                dialog.setCountText(QStringLiteral("1"));
                dialog.Confirmed = true;
            });
            QStringList buttons;
            // Looks for the window while the search runs, and stops the search by its button.
            QTimer watch;
            // Runs each time the search lets events through; it does nothing until the progress
            // window exists, then records and clicks each of its buttons and stops itself.
            connect(&watch, &QTimer::timeout, p.get(), [&p, &buttons, &watch] {
                auto* progress = p->findChild<QProgressDialog*>();
                if (progress == nullptr) {
                    return;
                }
                for (auto* b : progress->findChildren<QPushButton*>()) {
                    buttons << b->text();
                    b->click();
                }
                watch.stop();
            });
            // An interval of 0 fires at every chance the event loop gets, including while the
            // search runs.
            watch.start(0);
            p->FuzzySearch();
            // Exactly one button, with the current language's caption.
            QCOMPARE(buttons, QStringList{caption});
            QVERIFY(designations(p->hits()).empty());
        }
        m_program->switchLanguage(Language::German);
    }

    // The simple search's statement is watched: the progress window's button stops it, and the
    // stopped search shows, counts and offers no hit, with no error; left alone it finds them all.
    void theProgressWindowStopsTheSimpleSearchWithNoHitShown() {
        for (const bool cancel : {false, true}) {
            auto p = panel(false);
            p->setProgressQuietStart(std::chrono::milliseconds(0)); // the sample's search is quick
            p->compositionGrid().LoadRows(analysisOf({{"C", "0", "100", "", "", "", "outside"}}));
            QSignalSpy status(p.get(), &uctlCompositionSearch::DisplayStatusBarText);
            bool seen = false;
            // Stays true unless the check inside the timer finds both the grid and the search
            // button off.
            bool gridOpen = true;
            QTimer watch;
            connect(&watch, &QTimer::timeout, p.get(), [&p, &seen, &gridOpen, &watch, cancel] {
                auto* progress = p->findChild<QProgressDialog*>();
                if (progress == nullptr) {
                    return;
                }
                seen = true;
                // Once the search takes events, nothing may start another or change its criteria.
                gridOpen = p->compositionGrid().isEnabled() ||
                           p->findChild<QPushButton*>(QStringLiteral("cmdAnalyseSuchen"))->isEnabled();
                if (cancel) {
                    // Cancelling through the dialog's own slot, as its button would.
                    progress->cancel();
                }
                watch.stop();
            });
            watch.start(0);
            p->Search();
            QVERIFY2(seen, cancel ? "cancelled" : "left alone");
            // While the progress window was up, the grid or the search button was not enabled.
            QVERIFY(!gridOpen);
            // After the search, stopped or not, the grid is enabled again.
            QVERIFY(p->compositionGrid().isEnabled());
            QCOMPARE(designations(p->hits()).empty(), cancel);
            QCOMPARE(p->materialList().Count() == 0, cancel);
            QVERIFY(!status.isEmpty());
            // Only a finished search reports its count, which in German ends with "gefunden".
            QCOMPARE(status.last().at(0).toString().endsWith(QStringLiteral("gefunden")), !cancel);
        }
    }

    // A search over in a blink processes no event on its way: it repaints nothing in between, not
    // even its controls switched off and on again.
    void aQuickSearchProcessesNoEventOnItsWay() {
        auto p = panel(false);
        p->compositionGrid().LoadRows(analysisOf({{"C", "0", "100", "", "", "", "outside"}}));
        bool during = false;
        bool after = false;
        QTimer watch;
        watch.setSingleShot(true);
        // Records whether the timer met a progress window when it fired.
        connect(&watch, &QTimer::timeout, p.get(), [&p, &during, &after] {
            (p->findChild<QProgressDialog*>() != nullptr ? during : after) = true;
        });
        watch.start(0);
        p->Search();
        // The timer never found a progress window, so none was shown during the search.
        QVERIFY(!during);
        QVERIFY(after);
        QVERIFY(!designations(p->hits()).empty());
    }

    // A file that cannot be written is reported in the current language.
    void anAnalysisThatCannotBeWrittenIsReportedInTheCurrentLanguage() {
        m_program->switchLanguage(Language::English);
        auto p = panel(false);
        p->compositionGrid().LoadRows(analysisOf({{"C", "0,1", "0,2", "", "", "", "outside"}}));
        // The folder "missing" does not exist, so the file cannot be created.
        const auto file = QString::fromStdString((m_program->folder() / "missing" / "x.anl").string());
        QVERIFY(!p->compositionGrid().WriteFile(file, QStringLiteral("EU"), QString(), QString()));
        // The error was recorded in English; switching back to German does not change the recorded
        // text.
        m_program->switchLanguage(Language::German);
        QCOMPARE(m_program->errors.shown.size(), std::size_t{1});
        QCOMPARE(m_program->errors.shown.front().description,
                 QStringLiteral("The file '%1' cannot be written.").arg(file));
        // Cleared so that cleanup finds no error left.
        m_program->errors.shown.clear();
    }

    // Labels and buttons of both panels and of the fuzzy dialog take the width of their text in
    // every language ("Composition" in English, "Recherche approximative" in French).
    void everyCaptionFitsInEveryLanguage() {
        for (const auto language : {Language::German, Language::English, Language::French}) {
            m_program->switchLanguage(language);
            for (const bool advanced : {false, true}) {
                auto p = panel(advanced);
                p->show();
                QVERIFY(QTest::qWaitForWindowExposed(p.get()));
                // An empty text from cutCaptions means no caption was cut.
                QCOMPARE(apptest::cutCaptions(*p), QString());
                // The fuzzy dialog on its own, parented to the panel, in the same language.
                composition::DlgFuzzyPara dialog(&m_program->language(), p.get());
                dialog.show();
                QVERIFY(QTest::qWaitForWindowExposed(&dialog));
                QCOMPARE(apptest::cutCaptions(dialog), QString());
            }
        }
        m_program->switchLanguage(Language::German);
    }

    // The shared heading of the two deviation columns shows whole in every language wherever the
    // hit grid has room right of its columns, as on a 1024 x 768 screen; on a wide screen the
    // columns keep their shares of the width.
    void theDeviationHeadingFitsWhereTheGridHasRoom() {
        using composition::HitRow;
        // Three languages, both panels and three widths: 18 panels in all.
        for (const auto language : {Language::German, Language::English, Language::French}) {
            m_program->switchLanguage(language);
            for (const bool advanced : {false, true}) {
                for (const int width : {800, 1000, 1600}) {
                    auto p = panel(advanced);
                    p->resize(width, 700);
                    p->show();
                    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
                    const auto& grid = p->hitGrid();
                    // Column widths are kept in twips and compared here in pixels.
                    const auto pixels = [&grid](int col) {
                        return controls::twipsToPixels(grid.ColWidth(col));
                    };
                    int used = 0;
                    for (int col = 0; col < HitRow::Count; ++col) {
                        used += pixels(col);
                    }
                    const auto heading = grid.TextMatrix(0, HitRow::DevLower);
                    // The heading's text width plus an 8 px margin.
                    const int needed = grid.fontMetrics().horizontalAdvance(heading) + 8;
                    const int shown = pixels(HitRow::DevLower) + pixels(HitRow::DevUpper);
                    // Either the two columns together hold the heading, or all columns already
                    // fill the viewport to within 2 px and no room is left.
                    QVERIFY2(shown >= needed || used >= grid.viewport()->width() - 2,
                             qPrintable(QStringLiteral("%1 at %2 px: %3 of %4 px, columns %5 of %6 px")
                                            .arg(heading)
                                            .arg(width)
                                            .arg(shown)
                                            .arg(needed)
                                            .arg(used)
                                            .arg(grid.viewport()->width())));
                    // The columns together never grow beyond the viewport.
                    QVERIFY(used <= grid.viewport()->width());
                    // Where their shares hold the heading with room to spare, they keep them.
                    const int share = static_cast<int>(0.11 * controls::pixelsToTwips(grid.width()));
                    // The share is demanded exactly only where two of them exceed the heading by a
                    // further 8 px.
                    if (2 * share >= controls::pixelsToTwips(needed + 8)) {
                        QVERIFY2(pixels(HitRow::DevLower) == controls::twipsToPixels(share),
                                 qPrintable(QStringLiteral("%1 at %2 px: %3 twips, not %4")
                                                .arg(heading)
                                                .arg(width)
                                                .arg(grid.ColWidth(HitRow::DevLower))
                                                .arg(share)));
                    }
                }
            }
        }
        m_program->switchLanguage(Language::German);
    }

    void withoutASteelNothingCanBeTakenOverAndANameWithoutAnlIsRefused() {
        auto p = panel(false);
        // No steel open: nothing to offer or take over.
        p->setMaterial(nullptr);
        p->Show();
        QCOMPARE(p->analysisList().count(), 0);
        QVERIFY(!p->analysisList().isEnabled());
        QVERIFY(!p->findChild<QPushButton*>(QStringLiteral("cmdAnalyseUebernehmen"))->isEnabled());
        p->compositionGrid().LoadRows(analysisOf({{"C", "0,1", "0,2", "", "", "", "outside"}}));
        // A name without the .anl ending, which saving refuses.
        const auto file = m_program->folder() / "saved.txt";
        m_files.answer = QString::fromStdString(file.string());
        p->SaveComposition();
        QCOMPARE(m_program->messages.shown.size(), std::size_t{1});
        // The refusal writes no file at all.
        QVERIFY(!std::filesystem::exists(file));
        p->LoadComposition(m_files.answer);
        QCOMPARE(m_program->messages.shown.size(), std::size_t{2});
        // Loading the same name is refused with the very same message.
        QCOMPARE(m_program->messages.shown[0].text, m_program->messages.shown[1].text);
    }

    void theFactoryMakesBothInstancesUnderTheirNames() {
        shell::contract::PanelFactory factory;
        // Registers the composition panels, which sets the factory's compositionSearch function.
        composition::addCompositionPanels(factory);
        QVERIFY(factory.compositionSearch);
        for (const auto& name :
             {QStringLiteral("uctlCompositionSearch"), QStringLiteral("uctlAdvancedCompositionSearch")}) {
            const auto made = factory.compositionSearch(name);
            QVERIFY(dynamic_cast<uctlCompositionSearch*>(made.get()) != nullptr);
            QCOMPARE(made->objectName(), name);
            // Both instances report the same control name, whichever object name they carry.
            QCOMPARE(made->UserControlName(), QStringLiteral("uctlCompositionSearch"));
        }
    }

    void minimumAboveMaximumIsReportedAndNothingSearched() {
        auto p = panel(false);
        // A minimum of 3 above a maximum of 2.
        p->compositionGrid().LoadRows(analysisOf({{"Cr", "3", "2", "", "", "", "outside"}}));
        p->Search();
        QCOMPARE(
            m_program->messages.texts(),
            QStringList{QStringLiteral("Bei Element 'Cr' übersteigt der Minimal-Wert den Maximal-Wert!")});
        // No recordset means no search was run.
        QVERIFY(p->hits() == nullptr);
        // The refused search leaves the grid enabled for correcting the row.
        QVERIFY(p->compositionGrid().isEnabled());
    }

    // A refused search empties the list: the count of the search before no longer stands in the
    // status bar, neither at once nor when the mouse passes over the panel.
    void aRefusedSearchLeavesNoCountOfTheSearchBefore() {
        auto p = panel(false);
        selectEu(*p);
        p->compositionGrid().LoadRows(analysisOf(
            {{"Mo", "2", "2,5", "", "", "", "outside"}, {"Ni", "10", "13", "", "", "", "outside"}}));
        p->Search();
        // The first search sets a status beginning with its count.
        QVERIFY(p->statusBarText().startsWith(QStringLiteral("4 ")));
        p->compositionGrid().LoadRows(analysisOf({{"Cr", "3", "2", "", "", "", "outside"}}));
        QSignalSpy status(p.get(), &uctlCompositionSearch::DisplayStatusBarText);
        p->Search();
        // One message for the refused criteria, cleared so that it is not counted elsewhere.
        QCOMPARE(m_program->messages.shown.size(), std::size_t{1});
        m_program->messages.shown.clear();
        QCOMPARE(p->materialList().Count(), 0);
        QCOMPARE(p->statusBarText(), QString());
        QVERIFY(!status.isEmpty());
        // The empty status is emitted too, so the bar is emptied and not just the panel's text.
        QCOMPARE(status.last().at(0).toString(), QString());
    }
};

QTEST_MAIN(CompositionSearchTest)
#include "CompositionSearchTest.moc"
