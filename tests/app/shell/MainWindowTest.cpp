/*
 * Drives the main window on the sample data with fake services and with panels that only count
 * what reaches them, and checks what the user would see: the page and panel shown, the list bar's
 * marks and open group, captions after a language switch, the favourites store, logout and login,
 * shortcuts, help topics, tooltip placement and the options dialog. Loaded builds a program
 * folder, points the last-started settings at it, then builds, loads and shows the window. Each
 * test acts through the list bar, menus, toolbar or panel signals and reads the result back from
 * the window, the PanelLog and the fakes.
 */
#include "ListBar.h"
#include "MessageBoxNotifier.h"
#include "ShellFakes.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/GlobalFunctions.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "platform/UserNotifier.h"
#include "platform/UserSettings.h"
#include "platform/db/Dao.h"
#include "shell/contract/DialogLanguage.h"
#include "test_support/TestEnvironment.h"

#include <QDate>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <set>

using orvik::common::ProgrammSettings;
using shell::contract::ActivatedMaterial;
using shelltest::ProgramFolder;

namespace {

/// What the fake panels saw: Show calls and caption reloads by control name.
struct PanelLog {
    // Count of Show calls per panel object name; a page that reloads its panel on each visit
    // raises this each time.
    std::map<QString, int> shows;
    // Count of languageChanged calls per panel, compared before and after a switch to prove each
    // panel is recaptioned exactly once.
    std::map<QString, int> recaptions;
    // Each entry is "objectName:id" in call order, so the order in which the window hands a
    // designation to the search panels can be compared.
    std::vector<QString> selections;
    // Keeps only the last shift value per panel; the key tests check only whether a panel got one
    // at all.
    std::map<QString, int> shifts;
    // Filled only by CountingSelection, the one panel type here that overrides ClearMaterialList.
    std::map<QString, int> listClears;
};

// Wraps any panel contract type so its work is replaced by entries in the shared log; extra
// constructor arguments, such as a panel's name, are forwarded to the base.
template <typename Base> class CountingPanel : public Base {
public:
    template <typename... Args>
    explicit CountingPanel(PanelLog& log, Args&&... args) : Base(std::forward<Args>(args)...), m_log(log) {}
    void Show() override { ++m_log.shows[this->objectName()]; }
    void SelectDesignation(const QString& id) override {
        m_log.selections.push_back(this->objectName() + u':' + id);
    }
    void setShift(int shift) override { m_log.shifts[this->objectName()] = shift; }

protected:
    void languageChanged() override { ++m_log.recaptions[this->objectName()]; }

    // Refers to a log owned elsewhere, which must outlive the panel; in Loaded the log is declared
    // before the window and so is destroyed after it.
    PanelLog& m_log;
};

class CountingSelection : public CountingPanel<shell::contract::SelectionPanel> {
public:
    using CountingPanel::CountingPanel;
    void ClearMaterialList() override { ++m_log.listClears[objectName()]; }
};

// Every entry captures the log by reference, so panels built from the returned factory must not
// outlive that log.
shell::contract::PanelFactory countingPanels(PanelLog& log) {
    using namespace shell::contract;
    PanelFactory factory;
    factory.selection = [&log] {
        return std::make_unique<CountingSelection>(log);
    };
    // Takes a name, so the same maker can build both composition search panels the tests look up,
    // uctlCompositionSearch and uctlAdvancedCompositionSearch.
    factory.compositionSearch = [&log](const QString& name) {
        return std::make_unique<CountingPanel<CompositionSearchPanel>>(log, name);
    };
    factory.propertySearch = [&log] {
        return std::make_unique<CountingPanel<PropertySearchPanel>>(log);
    };
    // Returns one maker per name for the three panel slots that need nothing but a name; the name
    // is copied into the inner lambda so each maker keeps its own.
    const auto plain = [&log](const char* name) {
        return [&log, name] {
            return std::make_unique<CountingPanel<Panel>>(log, QLatin1String(name));
        };
    };
    factory.description = plain("uctlDescription");
    factory.compositionView = plain("uctlCompositionView");
    factory.standardComparison = plain("uctlStandardComparison");
    factory.supplier = [&log] {
        return std::make_unique<CountingPanel<SupplierPanel>>(log);
    };
    factory.propertiesView = [&log] {
        return std::make_unique<CountingPanel<PropertiesViewPanel>>(log);
    };
    factory.info = [&log] {
        return std::make_unique<CountingPanel<InfoPanel>>(log);
    };
    return factory;
}

/// The first steel of the sample data whose designation begins with that material number.
ActivatedMaterial steelNumbered(orvik::objects::Application& application, const std::string& number) {
    // The number goes straight into the filter text with a trailing wildcard, so it must be a
    // plain material number without quotes.
    const auto list = application.List();
    const auto rows =
        list->Materials(-1, -1, -1, -1, -1, true, false, false, "SuchBezeichnung Like '" + number + "*'");
    ActivatedMaterial record;
    // An empty record when nothing matches; callers check isSteel before relying on it.
    if (!rows || rows->eof()) {
        return record;
    }
    using orvik::objects::GlobalFunctions;
    // Each column is turned into text through CVarStr before it becomes a QString, so every id in
    // the record is a string.
    record.SteelId = QString::fromStdString(GlobalFunctions::CVarStr(rows->field("Id_Stahl")));
    record.DesignationId = QString::fromStdString(GlobalFunctions::CVarStr(rows->field("Id_Stahlbez")));
    record.DesignationCountryId =
        QString::fromStdString(GlobalFunctions::CVarStr(rows->field("Id_StahlbezVorkommen")));
    record.Designation = QString::fromStdString(GlobalFunctions::CVarStr(rows->field("Bezeichnung")));
    record.DesignationType = QString::fromStdString(GlobalFunctions::CVarStr(rows->field("Kennung")));
    return record;
}

ActivatedMaterial steel14301(orvik::objects::Application& application) {
    return steelNumbered(application, "1.4301");
}

/// The program folder and the per-user store both read-only while it lives.
struct NothingKeepsSettings {
    // Members are built in declaration order, so store is set before readOnlyStore reads its
    // parent folder; value() throws when the platform gives no store path.
    explicit NothingKeepsSettings(const std::filesystem::path& program)
        : store(platform::userSettingsFile("Graukant2007").value()), readOnlyProgram(program),
          readOnlyStore(store.parent_path()) {}
    // False when either folder could not be made read-only; the tests that use this skip instead
    // of failing.
    [[nodiscard]] bool effective() const { return readOnlyProgram.effective() && readOnlyStore.effective(); }

    std::filesystem::path store;
    test_support::ScopedReadOnlyFolder readOnlyProgram;
    test_support::ScopedReadOnlyFolder readOnlyStore;
};

/// A main window loaded on the sample data in a program folder of its own.
struct Loaded {
    // The last-started settings must point at this folder before the window is built; extraIni is
    // passed to the folder's ini, as closingAsksOnlyWhenTheSettingSaysSo does with ExitQuery=1.
    explicit Loaded(const QString& extraIni = {}) : folder(ProgramFolder::Ini::WithDatabase, extraIni) {
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).ApplicationPath(folder.program().string());
        window = std::make_unique<shell::frmMain>(fakes.services(), countingPanels(log),
                                                  shell::ProgramFiles(folder.program()));
        window->Load();
        window->show();
    }
    ProgramFolder folder;
    shelltest::Services fakes;
    PanelLog log;
    // Declared last so it is destroyed first, before the log, fakes and folder it uses.
    std::unique_ptr<shell::frmMain> window;
};

// The entries come from the object model in its running language, so the names show which language
// the model follows.
QStringList countryNames(orvik::objects::Application& application) {
    QStringList names;
    const auto countries = application.List()->Countries();
    for (const auto& entry : *countries) {
        names << QString::fromStdString(entry.item);
    }
    return names;
}

/// Clicks the item as the user does: the head of its group when that is not open, then the item.
void userClicks(controls::ListBar& bar, const QString& key) {
    // findItem gives group and item counted from 1, hence the minus one when picking the group
    // button and list widget.
    const auto place = bar.findItem(key);
    QVERIFY2(place.has_value(), qPrintable(key));
    if (bar.CurrentGroup() != place->group) {
        bar.findChildren<QToolButton*>().at(place->group - 1)->click();
    }
    auto* list = bar.findChildren<QListWidget*>().at(place->group - 1);
    // Lays the items out first so visualItemRect gives a real position when the group was opened
    // just before.
    list->doItemsLayout();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(place->item - 1)).center());
}

/// The marked item of each group: search, overview, favourites.
QStringList marks(const controls::ListBar& bar) {
    // An empty string stands for a group with no marked item.
    return {bar.markedItem(1), bar.markedItem(2), bar.markedItem(3)};
}

QStringList favouriteKeys(const controls::ListBar& bar) {
    QStringList keys;
    const int group = bar.groupByKey(u"FAVORITEN"_qs);
    for (int item = 1; item <= bar.itemCount(group); ++item) {
        keys << bar.itemKey(group, item);
    }
    return keys;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    // With no steel chosen, an overview page is refused: the window stays on page 1, one message
    // is shown with the normal arrow cursor, and no busy cursor is left behind.
    void overviewPagesNeedASteel() {
        Loaded main;
        auto& bar = main.window->listBar();
        bar.clickItem(u"CHEM_ANALYSE"_qs);
        QCOMPARE(main.window->currentPage(), 1);
        QCOMPARE(main.fakes.messageBoxes.shown.size(), std::size_t{1});
        QCOMPARE(main.fakes.messageBoxes.shown.back().text, u"Sie haben keinen Werkstoff ausgewählt."_qs);
        QCOMPARE(main.fakes.messageBoxes.shown.back().pointer, Qt::ArrowCursor);
        QVERIFY(QApplication::overrideCursor() == nullptr);
        // Search pages need no steel: page 2 shows the composition tabs instead of the description
        // panel and leaves the toolbar and file menu usable.
        bar.clickItem(u"SUCHEN_ANALYSE"_qs);
        QCOMPARE(main.window->currentPage(), 2);
        QVERIFY(main.window->compositionTabs().isVisible());
        QVERIFY(!main.window->panel(u"uctlDescription"_qs)->isVisible());
        QVERIFY(main.window->toolBar().buttonEnabled(u"OPEN"_qs));
        QVERIFY(main.window->menuItem(u"mnuDatei"_qs, 0)->isEnabled());
    }

    // Covers both ways of asking for an overview page without a steel, the list bar and the
    // overview menu; each refusal adds one message and leaves title, page and open group
    // unchanged.
    void aRefusedOverviewPageLeavesTitleAndGroupAsTheyWere() {
        Loaded main;
        auto& bar = main.window->listBar();
        bar.clickItem(u"SUCHEN_ANALYSE"_qs);
        const QString title = main.window->pageTitle().text();
        QCOMPARE(title, u" Analyse"_qs);
        bar.clickItem(u"CHEM_ANALYSE"_qs);
        QCOMPARE(main.window->pageTitle().text(), title);
        bar.setCurrentGroup(bar.groupByKey(u"SUCHEN"_qs));
        main.window->menuItem(u"mnuUebersicht"_qs, 0)->trigger();
        QCOMPARE(main.fakes.messageBoxes.shown.size(), std::size_t{2});
        QCOMPARE(main.window->pageTitle().text(), title);
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"SUCHEN"_qs));
        QCOMPARE(main.window->currentPage(), 2);
        // Once a steel is active, the same menu item opens the page and switches the list bar to
        // the overview group.
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        main.window->menuItem(u"mnuUebersicht"_qs, 0)->trigger();
        QCOMPARE(main.window->pageTitle().text(), u" chemische Analyse"_qs);
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"UEBERSICHT"_qs));
    }

    void listBarShowsTheGroupOfThePageAtStartAndAfterALanguageSwitch() {
        // No favourites stored: every page is one, the selection page among them, so the favourites are
        // the group open at start; a language switch keeps the open group.
        Loaded main;
        auto& bar = main.window->listBar();
        // Ten favourites with nothing stored, so every page counts as one.
        QCOMPARE(bar.itemCount(bar.groupByKey(u"FAVORITEN"_qs)), 10);
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"FAVORITEN"_qs));
        main.window->ChangeLanguage(2);
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"FAVORITEN"_qs));
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        // Item 1 of the overview menu leads to page 5, which the table in
        // tenPagesShowTheirPanelAndReloadByTheirRule gives as the supplier page.
        main.window->menuItem(u"mnuUebersicht"_qs, 1)->trigger();
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"UEBERSICHT"_qs));
        main.window->ChangeLanguage(1);
        QCOMPARE(bar.CurrentGroup(), bar.groupByKey(u"UEBERSICHT"_qs));
        QCOMPARE(main.window->currentPage(), 5);
    }

    // The tooltip must fit each text anew: a 60-word text makes it taller, and the short text
    // afterwards brings back the first size rather than keeping the grown one.
    void tooltipTakesTheSizeOfItsOwnText() {
        Loaded main;
        auto* selection = main.window->panel(u"uctlSelection"_qs);
        const QFrame& tip = main.window->toolTipPanel();
        emit selection->DisplayToolTip(u"short"_qs, 1500);
        const QSize alone = tip.size();
        QStringList words;
        for (int i = 0; i < 60; ++i) {
            words << u"Werkstoff"_qs;
        }
        emit selection->DisplayToolTip(words.join(u' '), 1500);
        QVERIFY(tip.height() > alone.height());
        emit selection->DisplayToolTip(u"short"_qs, 1500);
        QCOMPARE(tip.size(), alone);
    }

    void qtsOwnTextsFollowTheLanguage_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QStringList>("buttons");
        QTest::newRow("German") << 0 << QStringList{u"&Ja"_qs, u"&Nein"_qs};
        QTest::newRow("French") << 1 << QStringList{u"&Oui"_qs, u"&Non"_qs};
        QTest::newRow("English") << 2 << QStringList{u"&Yes"_qs, u"&No"_qs};
    }

    void qtsOwnTextsFollowTheLanguage() {
        QFETCH(int, language);
        QFETCH(QStringList, buttons);
        Loaded main;
        // Switches away first, because asking for the running language again changes nothing but
        // the check mark, so the switch to the row's language must be a real one.
        main.window->ChangeLanguage(language == 0 ? 2 : 0);
        main.window->ChangeLanguage(language);
        QStringList seen;
        // Runs once the message box's own event loop is going, reads the Yes and No captions and
        // answers No so show returns; with no modal box, seen stays empty and the comparison
        // fails.
        QTimer::singleShot(0, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) {
                return;
            }
            for (const QMessageBox::StandardButton kind : {QMessageBox::Yes, QMessageBox::No}) {
                seen << box->button(kind)->text();
            }
            box->button(QMessageBox::No)->click();
        });
        shell::QtMessageBoxes boxes;
        const auto answer =
            boxes.show(main.window.get(), u"?"_qs, u"Graukant 2007"_qs, shell::MessageBoxes::Icon::Question,
                       shell::MessageBoxes::Buttons::YesNo);
        QCOMPARE(answer, shell::MessageBoxes::Answer::No);
        QCOMPARE(seen, buttons);
    }

    // Walks every page with a steel active and checks page number, the one visible panel, the
    // description panel and the title, then checks which pages reload their panel on each visit.
    void tenPagesShowTheirPanelAndReloadByTheirRule() {
        Loaded main;
        const ActivatedMaterial steel = steel14301(*main.window->Application());
        QVERIFY2(steel.isSteel(), "1.4301 is in the sample data");
        main.window->ActivateMaterial(steel);
        QVERIFY(main.window->materialSelected());
        QVERIFY(main.window->currentMaterial() != nullptr);
        // The steel label carries the designation followed by one space.
        QCOMPARE(main.window->currentSteel().text(), steel.Designation + u' ');
        // Activating a steel also stores its id in the last-started settings, for the next start.
        QCOMPARE(QString::fromStdString(ProgrammSettings(ProgrammSettings::LastStartedProgram()).ID_Stahl()),
                 steel.SteelId);

        struct Case {
            const char* key;
            int page;
            const char* panel;
            bool description;
        };
        const Case cases[] = {
            {"AUSWAHL", 1, "uctlSelection", true},
            {"SUCHEN_ANALYSE", 2, "uctlCompositionSearch", false},
            {"SUCHEN_MECH_EIGENSCHAFTEN", 3, "uctlPropertySearch", false},
            {"CHEM_ANALYSE", 4, "uctlCompositionView", true},
            {"LIEFERFIRMEN", 5, "uctlSupplier", true},
            {"MECH_EIGENSCHAFTEN", 6, "uctlPropertiesView", true},
            {"PHYS_EIGENSCHAFTEN", 7, "uctlPropertiesView", true},
            {"WBH_EIGENSCHAFTEN", 8, "uctlPropertiesView", true},
            {"INFO", 9, "uctlInfo", true},
            {"NORMENVERGLEICH", 10, "uctlStandardComparison", true},
        };
        // The composition search panel is left out here; page 2 is checked through the composition
        // tabs instead.
        const QStringList all{u"uctlSelection"_qs,         u"uctlPropertySearch"_qs,
                              u"uctlCompositionView"_qs,   u"uctlSupplier"_qs,
                              u"uctlPropertiesView"_qs,    u"uctlInfo"_qs,
                              u"uctlStandardComparison"_qs};
        for (const Case& c : cases) {
            main.window->listBar().clickItem(QLatin1String(c.key));
            QCOMPARE(main.window->currentPage(), c.page);
            for (const QString& name : all) {
                QCOMPARE(main.window->panel(name)->isVisible(), name == QLatin1String(c.panel));
            }
            QCOMPARE(main.window->compositionTabs().isVisible(), c.page == 2);
            QCOMPARE(main.window->panel(u"uctlDescription"_qs)->isVisible(), c.description);
            // The title is the list bar item's text with one leading space.
            QCOMPARE(main.window->pageTitle().text(),
                     u' ' + main.window->listBar().itemText(QLatin1String(c.key)));
        }
        // Walking the pages may show information messages, but nothing stronger.
        QVERIFY(main.fakes.messageBoxes.shown.empty() ||
                main.fakes.messageBoxes.shown.back().icon == shell::MessageBoxes::Icon::Information);

        // Once per steel for the composition view, every time for the properties view; the favourite twin
        // counts as the same page.
        const int compositions = main.log.shows[u"uctlCompositionView"_qs];
        QCOMPARE(compositions, 1);
        main.window->listBar().clickItem(u"CHEM_ANALYSE"_qs);
        main.window->listBar().clickItem(u"FAV_ANALYSE"_qs);
        QCOMPARE(main.log.shows[u"uctlCompositionView"_qs], 1);
        const int properties = main.log.shows[u"uctlPropertiesView"_qs];
        main.window->listBar().clickItem(u"MECH_EIGENSCHAFTEN"_qs);
        main.window->listBar().clickItem(u"MECH_EIGENSCHAFTEN"_qs);
        QCOMPARE(main.log.shows[u"uctlPropertiesView"_qs], properties + 2);
        // Activating the same steel again counts as a new steel, so the composition view is shown
        // once more, 1 becoming 2.
        main.window->ActivateMaterial(steel);
        main.window->listBar().clickItem(u"FAV_ANALYSE"_qs);
        QCOMPARE(main.log.shows[u"uctlCompositionView"_qs], 2);
        QVERIFY(main.fakes.errorWindow.shown.empty());
        QVERIFY(QApplication::overrideCursor() == nullptr);
    }

    // A record whose ids are zero or empty is ignored: no steel becomes active and the steel label
    // stays empty.
    void idsZeroOrEmptyChooseNoSteel() {
        Loaded main;
        main.window->ActivateMaterial({u"0"_qs, u"0"_qs, {}, u"x"_qs, u"W"_qs});
        main.window->ActivateMaterial({{}, u"12"_qs, {}, u"x"_qs, u"W"_qs});
        QVERIFY(!main.window->materialSelected());
        QVERIFY(main.window->currentMaterial() == nullptr);
        QVERIFY(main.window->currentSteel().text().isEmpty());
    }

    void newSearchForgetsTheSteel() {
        Loaded main;
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        main.window->listBar().clickItem(u"INFO"_qs);
        // NEW drops the steel, goes back to page 1 and clears the stored steel id, so PRINT
        // afterwards finds nothing to print and the print count stays 0.
        main.window->ToolbarClick(u"NEW"_qs);
        QVERIFY(!main.window->materialSelected());
        QVERIFY(main.window->currentMaterial() == nullptr);
        QCOMPARE(main.window->currentPage(), 1);
        QVERIFY(ProgrammSettings(ProgrammSettings::LastStartedProgram()).ID_Stahl().empty());
        main.window->ToolbarClick(u"PRINT"_qs);
        QCOMPARE(main.fakes.dialogs.prints, 0);
    }

    // Item 1 of the own-texts menu loads them and item 2 unloads them; each is enabled only when
    // it would change something, and the setting is kept in the last-started settings.
    void theUsersOwnTextsAreLoadedAndUnloadedFromTheMenu() {
        Loaded main;
        for (const bool on : {true, false}) {
            main.window->menuItem(u"mnuEigeneSprache"_qs, on ? 1 : 2)->trigger();
            QCOMPARE(ProgrammSettings(ProgrammSettings::LastStartedProgram()).SelfDefined(), on);
            QCOMPARE(main.window->languageClass()->UseSelfDefined(), on);
            QCOMPARE(main.window->menuItem(u"mnuEigeneSprache"_qs, 1)->isEnabled(), !on);
            QCOMPARE(main.window->menuItem(u"mnuEigeneSprache"_qs, 2)->isEnabled(), on);
        }
    }

    void disconnectTurnsTheWindowOffUntilConnected() {
        Loaded main;
        // After a disconnect only the list bar, toolbar and the menu items that need a connection
        // go off; item 8 of the file menu stays usable while item 9 does not.
        main.window->Disconnect();
        QVERIFY(!main.window->listBar().isEnabled());
        QVERIFY(!main.window->toolBar().isEnabled());
        QVERIFY(!main.window->menuItem(u"mnuZeile"_qs, 1)->isEnabled());
        QVERIFY(main.window->menuItem(u"mnuDatei"_qs, 8)->isEnabled());
        QVERIFY(!main.window->menuItem(u"mnuDatei"_qs, 9)->isEnabled());
        QCOMPARE(main.window->statusBar().PanelText(u"LINKS"_qs), u"Abgemeldet"_qs);
        main.window->Connect();
        QVERIFY(main.window->listBar().isEnabled());
        QCOMPARE(main.window->statusBar().PanelText(u"LINKS"_qs), u"Angemeldet"_qs);
    }

    // After a logout no page, title or label goes on showing the steel of the closed connection; a
    // login brings back the remembered steel only when the settings say so, and then on every page.
    void afterLogoutAndLoginEveryPageShowsOneSteel_data() {
        QTest::addColumn<int>("activate");
        QTest::newRow("remembered steel activated") << 1;
        QTest::newRow("remembered steel not activated") << 0;
    }
    void afterLogoutAndLoginEveryPageShowsOneSteel() {
        QFETCH(int, activate);
        Loaded main;
        // userClicks needs real item positions, so the window must be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
        // The setting is stored as a 16-bit number; 1 brings the remembered steel back at login, 0
        // does not.
        main.window->Application()->Settings().StahlAktivieren(static_cast<std::int16_t>(activate));
        auto& bar = main.window->listBar();
        const ActivatedMaterial steel = steel14301(*main.window->Application());
        main.window->ActivateMaterial(steel);
        userClicks(bar, u"MECH_EIGENSCHAFTEN"_qs);
        QCOMPARE(main.window->currentPage(), 6);

        main.window->Disconnect();
        // The logout drops the steel and returns to the selection page, marked in the search and
        // favourites groups.
        QCOMPARE(main.window->currentPage(), 1);
        QCOMPARE(main.window->pageTitle().text(), u" Auswahl"_qs);
        QVERIFY(main.window->currentSteel().text().isEmpty());
        QVERIFY(!main.window->materialSelected());
        QVERIFY(main.window->currentMaterial() == nullptr);
        QCOMPARE(marks(bar), (QStringList{u"AUSWAHL"_qs, {}, u"FAV_AUSWAHL"_qs}));

        // The login keeps the selection page either way; only the steel label and the current
        // material depend on the setting.
        main.window->Connect();
        const bool back = activate == 1;
        QCOMPARE(main.window->materialSelected(), back);
        QCOMPARE(main.window->currentMaterial() != nullptr, back);
        QCOMPARE(main.window->currentSteel().text(), back ? steel.Designation + u' ' : QString());
        QCOMPARE(main.window->pageTitle().text(), u" Auswahl"_qs);
        QCOMPARE(marks(bar), (QStringList{u"AUSWAHL"_qs, {}, u"FAV_AUSWAHL"_qs}));
        const std::size_t told = main.fakes.messageBoxes.shown.size();
        // With the steel back, the composition page opens as page 4; without it, the page is
        // refused and exactly one more message is shown.
        main.window->listBar().clickItem(u"CHEM_ANALYSE"_qs);
        QCOMPARE(main.window->currentPage(), back ? 4 : 1);
        QCOMPARE(main.fakes.messageBoxes.shown.size(), told + (back ? 0 : 1));
    }

    // The list bar marks the page shown, in each group its item or twin and nothing else: after a
    // click, after the shown page leaves or rejoins the favourites, after a language switch.
    void theListBarMarksThePageShown() {
        Loaded main; // no favourites stored: every page is one
        QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
        auto& bar = main.window->listBar();
        QCOMPARE(marks(bar), (QStringList{u"AUSWAHL"_qs, {}, u"FAV_AUSWAHL"_qs}));
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        userClicks(bar, u"FAV_INFO"_qs);
        QCOMPARE(main.window->currentPage(), 9);
        QCOMPARE(marks(bar), (QStringList{{}, u"INFO"_qs, u"FAV_INFO"_qs}));
        // Item 1 of the favourites menu removes the page shown from the favourites, so its
        // favourites mark goes while page and title stay; item 0 adds it back with its mark.
        main.window->menuItem(u"mnuFavoriten"_qs, 1)->trigger();
        QCOMPARE(marks(bar), (QStringList{{}, u"INFO"_qs, {}}));
        QCOMPARE(main.window->currentPage(), 9);
        QCOMPARE(main.window->pageTitle().text(), u" Info"_qs);
        main.window->menuItem(u"mnuFavoriten"_qs, 0)->trigger();
        QCOMPARE(marks(bar), (QStringList{{}, u"INFO"_qs, u"FAV_INFO"_qs}));
        main.window->ChangeLanguage(2);
        QCOMPARE(marks(bar), (QStringList{{}, u"INFO"_qs, u"FAV_INFO"_qs}));
        // A refused page leaves the mark on the page shown.
        main.window->ToolbarClick(u"NEW"_qs);
        QCOMPARE(marks(bar), (QStringList{u"AUSWAHL"_qs, {}, u"FAV_AUSWAHL"_qs}));
        // Without a steel the analysis favourite is refused, so page 1 and its marks stay.
        userClicks(bar, u"FAV_ANALYSE"_qs);
        QCOMPARE(main.window->currentPage(), 1);
        QCOMPARE(marks(bar), (QStringList{u"AUSWAHL"_qs, {}, u"FAV_AUSWAHL"_qs}));
    }

    // With the per-user store read-only, removing a favourite and then closing the window both
    // fail to save, yet exactly one message is expected, in French because of the switch to 1,
    // naming the store file.
    void favouritesTheStoreCannotTakeAreToldOnceNamingItsFileInTheProgramsLanguage() {
        ProgramFolder folder;
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).ApplicationPath(folder.program().string());
        const auto store = platform::userSettingsFile("Graukant2007");
        QVERIFY(store.has_value());
        // Kept read-only for the whole test, including the window's close at the end of the inner
        // scope.
        const test_support::ScopedReadOnlyFolder readOnly(store->parent_path());
        if (!readOnly.effective()) {
            QSKIP("the folder cannot be made read-only here");
        }
        shelltest::Services fakes;
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&fakes.messageBoxes));
        PanelLog log;
        {
            shell::frmMain window(fakes.services(), countingPanels(log),
                                  shell::ProgramFiles(folder.program()));
            window.Load();
            window.ChangeLanguage(1);
            window.listBar().clickItem(u"AUSWAHL"_qs);
            window.menuItem(u"mnuFavoriten"_qs, 1)->trigger();
            window.close();
        }
        QCOMPARE(
            fakes.messageBoxes.texts(),
            QStringList{
                u"Le paramètre n'a pas pu être enregistré dans '"_qs +
                QString::fromStdString(store->string()) +
                u"' : cet utilisateur n'a pas le droit d'y écrire. Il ne vaut que jusqu'à la fin du programme."_qs});
        QCOMPARE(fakes.messageBoxes.shown.front().icon, shell::MessageBoxes::Icon::Exclamation);
    }

    void favouritesComeFromAndGoToThePerUserStore() {
        ProgramFolder folder;
        // Seeds two slots before the window loads: slot 3 holds 0 and slot 5 a value that is not a
        // number, and both load as no favourite, leaving 8 of 10.
        platform::SaveSetting("Graukant2007", "Favorites", "Fav03", "0");
        platform::SaveSetting("Graukant2007", "Favorites", "Fav05", "kaputt");
        ProgrammSettings(ProgrammSettings::LastStartedProgram()).ApplicationPath(folder.program().string());
        shelltest::Services fakes;
        PanelLog log;
        {
            shell::frmMain window(fakes.services(), countingPanels(log),
                                  shell::ProgramFiles(folder.program()));
            window.Load();
            const QStringList loaded = favouriteKeys(window.listBar());
            QVERIFY(!loaded.contains(u"FAV_SUCHEN_EIGENSCHAFTEN"_qs));
            QVERIFY(!loaded.contains(u"FAV_LIEFERFIRMEN"_qs));
            QCOMPARE(loaded.size(), 8);
            // A favourite twin shows the same text as its item in the overview group.
            QCOMPARE(window.listBar().itemText(u"FAV_ANALYSE"_qs),
                     window.listBar().itemText(u"CHEM_ANALYSE"_qs));
            // The selection page is a favourite: the favourites are the group open at start.
            QCOMPARE(window.listBar().CurrentGroup(), window.listBar().groupByKey(u"FAVORITEN"_qs));
            window.listBar().clickItem(u"SUCHEN_MECH_EIGENSCHAFTEN"_qs);
            // Adding the same page twice and removing the selection page twice must leave one
            // entry and no entry, with no duplicate and no error.
            window.menuItem(u"mnuFavoriten"_qs, 0)->trigger();
            window.menuItem(u"mnuFavoriten"_qs, 0)->trigger();
            window.listBar().clickItem(u"AUSWAHL"_qs);
            window.menuItem(u"mnuFavoriten"_qs, 1)->trigger();
            window.menuItem(u"mnuFavoriten"_qs, 1)->trigger();
            QCOMPARE(favouriteKeys(window.listBar()).count(u"FAV_SUCHEN_EIGENSCHAFTEN"_qs), 1);
            QVERIFY(!favouriteKeys(window.listBar()).contains(u"FAV_AUSWAHL"_qs));
            window.close();
        }
        // After the close, each slot holds its own number when its page is a favourite and 0 when
        // not: slot 1 was removed, slot 3 added, slot 5 rewritten as 0.
        QCOMPARE(QString::fromStdString(platform::GetSetting("Graukant2007", "Favorites", "Fav01")), u"0"_qs);
        QCOMPARE(QString::fromStdString(platform::GetSetting("Graukant2007", "Favorites", "Fav03")), u"3"_qs);
        QCOMPARE(QString::fromStdString(platform::GetSetting("Graukant2007", "Favorites", "Fav05")), u"0"_qs);
        QCOMPARE(QString::fromStdString(platform::GetSetting("Graukant2007", "Favorites", "Fav10")),
                 u"10"_qs);
        // A second window on the same store must load what the first saved.
        shell::frmMain again(fakes.services(), countingPanels(log), shell::ProgramFiles(folder.program()));
        again.Load();
        // The selection page is no favourite now: the search group is open at start.
        QCOMPARE(again.listBar().CurrentGroup(), again.listBar().groupByKey(u"SUCHEN"_qs));
        QStringList expected{u"FAV_SUCHEN_ANALYSE"_qs,     u"FAV_ANALYSE"_qs,
                             u"FAV_MECH_EIGENSCHAFTEN"_qs, u"FAV_PHYS_EIGENSCHAFTEN"_qs,
                             u"FAV_WBH_EIGENSCHAFTEN"_qs,  u"FAV_INFO"_qs,
                             u"FAV_NORMENVERGLEICH"_qs,    u"FAV_SUCHEN_EIGENSCHAFTEN"_qs};
        QStringList reloaded = favouriteKeys(again.listBar());
        // Only the set of favourites is compared, not their order.
        std::sort(expected.begin(), expected.end());
        std::sort(reloaded.begin(), reloaded.end());
        QCOMPARE(reloaded, expected);
    }

    void languageSwitchRecaptionsEveryOpenWindow_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("fileMenu");
        QTest::addColumn<QString>("searchGroup");
        QTest::addColumn<QString>("physicalItem");
        QTest::addColumn<QString>("newButton");
        QTest::addColumn<QString>("advancedTab");
        QTest::addColumn<QString>("connected");
        QTest::newRow("English") << 2 << u"&File"_qs << u"Search"_qs << u"Physical properties"_qs
                                 << u"New search"_qs << u"Advanced composition search"_qs << u"Logged in"_qs;
        QTest::newRow("French") << 1 << u"&Fichier"_qs << u"Recherche"_qs << u"Propriétés physiques"_qs
                                << u"Nouvelle recherche"_qs << u"Recherche par analyse avancée"_qs
                                << QString();
    }

    // Switches from German and checks menus, list bar groups and items, favourite twins, toolbar,
    // tabs, status bar, title, language menu check, stored language and dialog language, then that
    // each panel was recaptioned exactly once.
    void languageSwitchRecaptionsEveryOpenWindow() {
        QFETCH(int, language);
        QFETCH(QString, fileMenu);
        QFETCH(QString, searchGroup);
        QFETCH(QString, physicalItem);
        QFETCH(QString, newButton);
        QFETCH(QString, advancedTab);
        QFETCH(QString, connected);
        Loaded main;
        auto& window = *main.window;
        QCOMPARE(window.menuItem(u"mnuZeile"_qs, 0)->text(), u"&Datei"_qs);
        window.listBar().clickItem(u"AUSWAHL"_qs);
        // Copied after the page click, so recaptions caused by loading and the click itself are
        // not counted.
        const std::map<QString, int> before = main.log.recaptions;
        window.ChangeLanguage(language);
        QCOMPARE(window.menuItem(u"mnuZeile"_qs, 0)->text(), fileMenu);
        QCOMPARE(window.listBar().groupCaption(1), searchGroup);
        QCOMPARE(window.listBar().itemText(u"PHYS_EIGENSCHAFTEN"_qs), physicalItem);
        QCOMPARE(window.listBar().itemText(u"FAV_PHYS_EIGENSCHAFTEN"_qs), physicalItem);
        QCOMPARE(window.toolBar().Button(u"NEW"_qs)->text(), newButton);
        QCOMPARE(window.compositionTabs().TabCaption(1), advancedTab);
        // The French row leaves this empty, so its status text is not checked.
        if (!connected.isEmpty()) {
            QCOMPARE(window.statusBar().PanelText(u"LINKS"_qs), connected);
        }
        QCOMPARE(window.pageTitle().text(), u' ' + window.listBar().itemText(u"AUSWAHL"_qs));
        // The language menu's item index equals the language number, 0 for German.
        QVERIFY(window.menuItem(u"mnuSprache"_qs, language)->isChecked());
        QVERIFY(!window.menuItem(u"mnuSprache"_qs, 0)->isChecked());
        QCOMPARE(static_cast<int>(ProgrammSettings(ProgrammSettings::LastStartedProgram()).CurrentLanguage()),
                 language);
        QCOMPARE(window.dialogLanguage().Language(), language);
        for (const QString& panel :
             {u"uctlSelection"_qs, u"uctlCompositionSearch"_qs, u"uctlAdvancedCompositionSearch"_qs,
              u"uctlPropertySearch"_qs, u"uctlDescription"_qs, u"uctlCompositionView"_qs, u"uctlSupplier"_qs,
              u"uctlPropertiesView"_qs, u"uctlStandardComparison"_qs}) {
            const auto was = before.find(panel);
            // A panel missing from the earlier map had no recaption yet, so it must now have
            // exactly 1.
            QCOMPARE(main.log.recaptions[panel], (was == before.end() ? 0 : was->second) + 1);
        }
        // The same language again changes nothing but the check mark.
        const auto recaptioned = main.log.recaptions;
        window.ChangeLanguage(language);
        QCOMPARE(main.log.recaptions, recaptioned);
        QVERIFY(window.menuItem(u"mnuSprache"_qs, language)->isChecked());
    }

    // The program folder installed read-only and a per-user store that takes nothing either: the
    // object model and Qt still follow the language the windows switch to.
    void aSwitchNoSettingsFileKeepsReachesTheObjectModelAndQt() {
        Loaded main;
        const NothingKeepsSettings readOnly(main.folder.program());
        if (!readOnly.effective()) {
            QSKIP("the folders cannot be made read-only here");
        }
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&main.fakes.messageBoxes));
        auto& window = *main.window;
        window.ChangeLanguage(1);
        // Neither folder took the new language, so the stored language is still 0 while the
        // windows already show French.
        QCOMPARE(static_cast<int>(ProgrammSettings(ProgrammSettings::LastStartedProgram()).CurrentLanguage()),
                 0);
        QCOMPARE(window.menuItem(u"mnuZeile"_qs, 0)->text(), u"&Fichier"_qs);
        const auto steel = steel14301(*window.Application());
        // Read fresh from the object model after the switch, so its steel group and country texts
        // show that the model runs in French too.
        const auto material =
            window.Application()->Material(steel.SteelId.toStdString(), steel.DesignationId.toStdString(),
                                           platform::Variant(steel.DesignationCountryId.toStdString()));
        QVERIFY(material != nullptr);
        QCOMPARE(QString::fromStdString(material->Steelgroup()), u"Aciers inoxydables austénitiques"_qs);
        QCOMPARE(QString::fromStdString(material->Country()), u"Europe"_qs);
        QVERIFY(countryNames(*window.Application()).contains(u"Allemagne (D)"_qs));
        QCOMPARE(QLocale().language(), QLocale::French);
        window.ChangeLanguage(0);
        // Switching back to 0 brings the German names and the German default locale back.
        QVERIFY(countryNames(*window.Application()).contains(u"Deutschland (D)"_qs));
        QCOMPARE(QLocale().language(), QLocale::German);
    }

    // The settings keep the steel for the next start; a switch reopens the steel open now, even where
    // neither the program folder nor the per-user store took the later one.
    void aSwitchKeepsTheOpenSteelWhateverTheSettingsKept() {
        Loaded main;
        auto& window = *main.window;
        // Activated before the folders are locked, so the settings still hold this first steel.
        window.ActivateMaterial(steel14301(*window.Application()));
        const NothingKeepsSettings readOnly(main.folder.program());
        if (!readOnly.effective()) {
            QSKIP("the folders cannot be made read-only here");
        }
        const platform::ScopedUserNotifier notifier(
            std::make_shared<shell::MessageBoxNotifier>(&main.fakes.messageBoxes));
        const ActivatedMaterial later = steelNumbered(*window.Application(), "1.0038");
        QVERIFY2(later.isSteel(), "1.0038 is in the sample data");
        // The later steel cannot be stored; the switch must reopen this one, the steel open now,
        // not the one the settings kept.
        window.ActivateMaterial(later);
        QCOMPARE(window.currentSteel().text(), later.Designation + u' ');
        window.ChangeLanguage(1);
        QCOMPARE(window.currentSteel().text(), later.Designation + u' ');
        QCOMPARE(QString::fromStdString(window.currentMaterial()->Steel_ID()), later.SteelId);
    }

    void qtsDefaultLocaleFollowsTheLanguage() {
        Loaded main;
        // Only the month name is compared, so just the locale's language matters.
        const QDate date(2026, 12, 11);
        QCOMPARE(QLocale().language(), QLocale::German);
        QCOMPARE(QLocale().toString(date, u"MMMM"_qs), u"Dezember"_qs);
        main.window->ChangeLanguage(1);
        QCOMPARE(QLocale().toString(date, u"MMMM"_qs), u"décembre"_qs);
        main.window->ChangeLanguage(2);
        QCOMPARE(QLocale().toString(date, u"MMMM"_qs), u"December"_qs);
    }

    void secondCompositionPanelTakesTheCaptionsOfItsType() {
        Loaded main;
        auto* advanced = main.window->panel(u"uctlAdvancedCompositionSearch"_qs);
        // A button added after load, named as on the composition search panel, gets that panel's
        // caption on adjustCaptions although the panel keeps its own object name.
        auto* take = new QPushButton(u"x"_qs, advanced);
        take->setObjectName(u"cmdAnalyseUebernehmen"_qs);
        advanced->adjustCaptions();
        QCOMPARE(take->text(), u"&Übernehmen"_qs);
        QCOMPARE(advanced->objectName(), u"uctlAdvancedCompositionSearch"_qs);
        main.window->ChangeLanguage(2);
        advanced->adjustCaptions();
        QCOMPARE(take->text(), u"&Take over"_qs);
    }

    // Designation, advanced composition and property searches are included and plain composition
    // is not, so the designation goes to exactly three panels in the order expected.
    void combinedDesignationGoesToTheIncludedSearchesInOrder() {
        Loaded main;
        auto& builder = *main.window->combinationResultBuilder();
        builder.IncludeDesignation(true);
        builder.IncludeComposition(false);
        builder.IncludeExtComposition(true);
        builder.IncludeProperty(true);
        main.window->CombinationMaterialSelected(u"77"_qs);
        const std::vector<QString> expected{u"uctlAdvancedCompositionSearch:77"_qs, u"uctlSelection:77"_qs,
                                            u"uctlPropertySearch:77"_qs};
        QCOMPARE(main.log.selections, expected);
    }

    void keysReachTheVisibleSearchPanelsAndCountThePage() {
        Loaded main;
        main.window->listBar().clickItem(u"SUCHEN_MECH_EIGENSCHAFTEN"_qs);
        // Only the property search is visible on this page, so only it gets a shift value.
        QTest::keyClick(main.window.get(), Qt::Key_Shift, Qt::ShiftModifier);
        QVERIFY(main.log.shifts.count(u"uctlPropertySearch"_qs) == 1);
        QVERIFY(main.log.shifts.count(u"uctlCompositionSearch"_qs) == 0);
        main.window->listBar().clickItem(u"AUSWAHL"_qs);
        QTest::keyClick(main.window.get(), Qt::Key_I, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(main.window->statusBar().PanelText(u"RECHTS"_qs), u"Anzahl der Bezeichnungen = 0"_qs);
        main.window->listBar().clickItem(u"SUCHEN_ANALYSE"_qs);
        main.window->statusBar().setPanelText(u"RECHTS"_qs, u"alt"_qs);
        QTest::keyClick(main.window.get(), Qt::Key_I, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(main.window->statusBar().PanelText(u"RECHTS"_qs), QString());
    }

    void combinationWindowOpensByShortcutAndHandsBackAChoice() {
        Loaded main;
        auto& combination = main.window->combinationWindow();
        QVERIFY(!combination.isVisible());
        // Ctrl+Shift+S opens the combination window; a choice it emits reaches the selection panel
        // once the designation search is included.
        QTest::keyClick(main.window.get(), Qt::Key_S, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(combination.isVisible());
        main.window->combinationResultBuilder()->IncludeDesignation(true);
        emit combination.MaterialSelected({u"1"_qs, u"2"_qs, u"33"_qs, u"1.4301"_qs, u"W"_qs});
        QVERIFY(std::find(main.log.selections.begin(), main.log.selections.end(), u"uctlSelection:33"_qs) !=
                main.log.selections.end());
        // Closing the main window also hides the combination window.
        main.window->close();
        QVERIFY(!combination.isVisible());
    }

    void closingAsksOnlyWhenTheSettingSaysSo() {
        Loaded main(u"ExitQuery=1\n"_qs);
        // With ExitQuery=1 the first close asks and the queued No keeps both the window and the
        // connection; the second close, with no answer queued, goes through and logs out.
        main.fakes.messageBoxes.answers = {shell::MessageBoxes::Answer::No};
        main.window->close();
        QVERIFY(main.window->isVisible());
        QVERIFY(main.window->Application()->LoggedIn());
        main.window->close();
        QVERIFY(!main.window->isVisible());
        QVERIFY(!main.window->Application()->LoggedIn());
    }

    void f1OnAnOpenMenusItemOpensTheItemsTopic() {
        Loaded main;
        std::set<int> reached;
        for (QMenu* menu : main.window->findChildren<QMenu*>()) {
            menu->popup(QPoint(0, 0));
            for (QAction* item : menu->actions()) {
                if (item->isSeparator()) {
                    continue;
                }
                // Enabled first so disabled items are asked for their topic too.
                item->setEnabled(true); // a disabled item has its topic as well
                main.fakes.help.shown.clear();
                menu->setActiveAction(item);
                QTest::keyClick(menu, Qt::Key_F1);
                // One F1 press opens at most one topic; the collected set must match the expected
                // set exactly.
                QVERIFY(main.fakes.help.shown.size() <= 1);
                if (!main.fakes.help.shown.empty()) {
                    reached.insert(main.fakes.help.shown.front());
                }
                if (item == main.window->menuItem(u"mnuDatei"_qs, 9)) {
                    QCOMPARE(main.fakes.help.shown, std::vector<int>{31});
                }
            }
            menu->hide();
        }
        const std::set<int> expected{12, 13, 14, 15, 26, 27, 28, 29, 30, 31, 32, 33, 34, 36, 100, 110};
        QCOMPARE(reached, expected);
        QVERIFY(main.window->Application()->LoggedIn()); // F1 chose no item
    }

    // Three items of the help menu opened on the property search page must give these topics in
    // this order.
    void helpOpensAtTheContextOfThePage() {
        Loaded main;
        main.window->listBar().clickItem(u"SUCHEN_MECH_EIGENSCHAFTEN"_qs);
        main.window->menuItem(u"mnuHilfe"_qs, 3)->trigger();
        main.window->menuItem(u"mnuHilfe"_qs, 4)->trigger();
        main.window->menuItem(u"mnuHilfe"_qs, 6)->trigger();
        const std::vector<int> expected{18, 0, 110};
        QCOMPARE(main.fakes.help.shown, expected);
    }

    void tooltipOfAPanelAndTheStatusText() {
        Loaded main;
        auto* selection = main.window->panel(u"uctlSelection"_qs);
        emit selection->DisplayToolTip(u"1.4301 X5CrNi18-10"_qs, 1500);
        QVERIFY(main.window->toolTipPanel().isVisible());
        // The number passed with the text, divided by 15, places the tooltip: 1500 / 15 = 100 and
        // 120 / 15 = 8, so its bottom sits 92 below the panel's top.
        QCOMPARE(main.window->toolTipPanel().y() + main.window->toolTipPanel().height() + 120 / 15,
                 selection->y() + 1500 / 15);
        // An empty text with 0 hides the tooltip.
        emit selection->DisplayToolTip(QString(), 0);
        QVERIFY(!main.window->toolTipPanel().isVisible());
        emit selection->DisplayStatusBarText(u"12 Bezeichnungen"_qs);
        QCOMPARE(main.window->statusBar().PanelText(u"RECHTS"_qs), u"12 Bezeichnungen"_qs);
    }

    void saveOnTheSupplierPageExportsAndOnTheCompositionPageSavesTheAnalysis() {
        Loaded main;
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        main.window->listBar().clickItem(u"LIEFERFIRMEN"_qs);
        QVERIFY(main.window->menuItem(u"mnuDatei"_qs, 3)->isEnabled());
        // The file dialog fake answers this path; SAVE on the supplier page then asks once with
        // this title and exports to it.
        main.fakes.fileDialogs.answer = u"/tmp/lieferanten.txt"_qs;
        main.window->ToolbarClick(u"SAVE"_qs);
        QCOMPARE(main.fakes.fileDialogs.titles(), std::vector<QString>{u"Steuerdatei festlegen"_qs});
        QCOMPARE(main.fakes.dialogs.exports, std::vector<QString>{u"/tmp/lieferanten.txt"_qs});
        // An empty answer, as from a cancelled dialog, exports nothing more.
        main.fakes.fileDialogs.answer.clear();
        main.window->ToolbarClick(u"SAVE"_qs);
        QCOMPARE(main.fakes.dialogs.exports.size(), std::size_t{1});
        main.window->listBar().clickItem(u"INFO"_qs);
        QVERIFY(!main.window->menuItem(u"mnuDatei"_qs, 3)->isEnabled());
        QVERIFY(!main.window->toolBar().buttonEnabled(u"SAVE"_qs));
        // PRINT still works on the info page, where SAVE is off.
        main.window->ToolbarClick(u"PRINT"_qs);
        QCOMPARE(main.fakes.dialogs.prints, 1);
    }

    void tooltipOfACompositionPanelSitsOverTheTabs() {
        Loaded main;
        main.window->listBar().clickItem(u"SUCHEN_ANALYSE"_qs);
        auto* simple = main.window->panel(u"uctlCompositionSearch"_qs);
        emit simple->DisplayToolTip(u"C 0,07"_qs, 3000);
        const QWidget& tabs = main.window->compositionTabs();
        const QFrame& tip = main.window->toolTipPanel();
        QVERIFY(tip.isVisible());
        // Placed against the tabs, not the panel: 3000 / 15 = 200 minus 120 / 15 = 8 puts the
        // tip's bottom 192 below the tabs' top, and its left edge at the panel's place inside the
        // tabs.
        QCOMPARE(tip.y() + tip.height() + 120 / 15, tabs.y() + 3000 / 15);
        QCOMPARE(tip.x(), tabs.x() + simple->x());
        const QString wide(400, u'x');
        emit simple->DisplayToolTip(wide, 3000);
        // A very wide text must still end inside the central widget.
        QVERIFY(tip.x() + tip.width() <= main.window->centralWidget()->width());
    }

    void aDatabaseFolderChangedInTheOptionsIsUsedAtOnce() {
        Loaded main;
        QTemporaryDir empty;
        // Points both database paths at an empty folder and reports the change, as the options
        // dialog would.
        main.fakes.dialogs.onOptions = [&empty] {
            ProgrammSettings settings(ProgrammSettings::LastStartedProgram());
            settings.Datenbankpfad((empty.path() + u'/').toStdString());
            settings.FilterDbPath((empty.path() + u'/').toStdString());
            shell::contract::ShellDialogs::OptionsOutcome outcome;
            outcome.databasePathChanged = true;
            return outcome;
        };
        auto& builder = *main.window->combinationResultBuilder();
        int resets = 0;
        // The subscription is held in counted so it stays active for the rest of the test.
        const auto counted = builder.ListReseted.subscribe([&resets] { ++resets; });
        const int clearsBefore = main.log.listClears[u"uctlSelection"_qs];
        main.window->ShowOptions();
        // The results of the old folder's database go, as at a logout.
        QCOMPARE(resets, 1);
        QCOMPARE(main.log.listClears[u"uctlSelection"_qs], clearsBefore + 1);
        QVERIFY(!main.window->Application()->LoggedIn());
        // The message must name the missing database file and the empty folder.
        QVERIFY(!main.fakes.messageBoxes.shown.empty());
        const QString told = main.fakes.messageBoxes.shown.back().text;
        QVERIFY2(told.contains(u"Graukant.MDB"_qs) && told.contains(empty.path()), qPrintable(told));
        // Logged out, so the list bar is off while item 8 of the file menu stays usable.
        QVERIFY(main.window->menuItem(u"mnuDatei"_qs, 8)->isEnabled());
        QVERIFY(!main.window->listBar().isEnabled());
        // Pointing the paths back at the sample data makes the window log in again at once.
        main.fakes.dialogs.onOptions = [&main] {
            ProgrammSettings settings(ProgrammSettings::LastStartedProgram());
            settings.Datenbankpfad((main.folder.databases() + u'/').toStdString());
            settings.FilterDbPath((main.folder.databases() + u'/').toStdString());
            shell::contract::ShellDialogs::OptionsOutcome outcome;
            outcome.databasePathChanged = true;
            return outcome;
        };
        main.window->ShowOptions();
        QVERIFY(main.window->Application()->LoggedIn());
        QVERIFY(main.window->listBar().isEnabled());
        QCOMPARE(main.window->statusBar().PanelText(u"LINKS"_qs), u"Angemeldet"_qs);
    }

    void screenshotOfTheMainWindowOnTheSampleData() {
        Loaded main;
        main.window->resize(1100, 720);
        main.window->ActivateMaterial(steel14301(*main.window->Application()));
        // Lets the window paint the steel's pages before the grab; the images go into the build
        // folder.
        QApplication::processEvents();
        const QString file = QStringLiteral(GK_BUILD_DIR "/main-window.png");
        QVERIFY(main.window->grab().save(file));
        QVERIFY(QFileInfo(file).size() > 0);
        main.window->ChangeLanguage(2);
        main.window->listBar().clickItem(u"SUCHEN_ANALYSE"_qs);
        QApplication::processEvents();
        QVERIFY(main.window->grab().save(QStringLiteral(GK_BUILD_DIR "/main-window-english.png")));
    }
};

#include "MainWindowTest.moc"
#include "TestMain.h"
GK_SHELL_TEST(MainWindowTest)
