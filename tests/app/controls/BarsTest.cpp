/*
 * Qt Test suite that builds the program's own controls (list bar, tab control, toolbar, status
 * bar, progress bar, image combo, number entry) and checks their lookups by key, their signals and
 * their edge cases. Most list-bar tests start from PageBar, a shown window holding a bar with a
 * fixed layout of groups and items, so the numbers each test expects follow from that layout.
 * Other slots check what the language form sees of the bar, tabs and toolbar, the Windows-style
 * key codes and twip placement, and one saves a picture of a sample main window. Each slot builds
 * its own widgets, so no state carries from one test to the next.
 */
#include "ImageCombo.h"
#include "ImageList.h"
#include "KeyCodes.h"
#include "ListBar.h"
#include "NumEntry.h"
#include "Placement.h"
#include "ProgressBar.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "common/qt/QtLanguageForm.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using controls::ListBar;

namespace {

// Builds a square icon of one solid colour; callers pass 32 for the large icon and 16 for the
// small one.
QIcon icon(Qt::GlobalColor color, int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(color);
    return QIcon(pixmap);
}

/// The main window's list bar: two groups of pages and the favourites.
struct PageBar {
    // Groups are numbered 1 to 3 in the order they are added. Group 1 holds AUSWAHL and
    // SUCHEN_ANALYSE, group 2 holds CHEM_ANALYSE and LIEFERFIRMEN, and the favourites start empty.
    // Tests depend on this order. The window is shown so that mouse and key events reach the list
    // widgets.
    PageBar() {
        bar = new ListBar(&window);
        bar->setObjectName("SSListBar1");
        bar->addGroup("SUCHEN", "Suchen");
        bar->addGroup("UEBERSICHT", "Übersicht");
        bar->addGroup("FAVORITEN", "Favoriten");
        bar->addItem(1, "AUSWAHL", "Auswahl", icon(Qt::red, 32), icon(Qt::red, 16));
        bar->addItem(1, "SUCHEN_ANALYSE", "Analyse", icon(Qt::green, 32), icon(Qt::green, 16));
        bar->addItem(2, "CHEM_ANALYSE", "chemische Analyse", icon(Qt::blue, 32), icon(Qt::blue, 16));
        bar->addItem(2, "LIEFERFIRMEN", "Lieferfirmen", icon(Qt::cyan, 32), icon(Qt::cyan, 16));
        window.resize(200, 400);
        bar->resize(200, 400);
        window.show();
    }
    /// The header button of a group, as the user clicks it.
    [[nodiscard]] QToolButton* header(int group) const {
        // Groups are 1-based, hence group - 1; this relies on the bar's tool buttons being found
        // in group order.
        return bar->findChildren<QToolButton*>().at(group - 1);
    }
    // Declared before bar, so the window exists when the bar is created with it as parent.
    QWidget window;
    ListBar* bar = nullptr; // owned by window
};

} // namespace

class BarsTest : public QObject {
    Q_OBJECT

private slots:
    // Group lookups are 1-based and return 0 for an unknown key; the bar opens on group 1.
    void listBarItemsByKeyAcrossGroups() {
        PageBar p;
        ListBar& bar = *p.bar;
        QCOMPARE(bar.groupCount(), 3);
        QCOMPARE(bar.groupByKey("UEBERSICHT"), 2);
        QCOMPARE(bar.groupByKey("NONE"), 0);
        QCOMPARE(bar.CurrentGroup(), 1);
        QVERIFY(!bar.addItem(3, "AUSWAHL", "twice", {}, {})); // keys are unique across groups
        QVERIFY(bar.addItem(3, "FAV_ANALYSE", "chemische Analyse",
                            bar.itemIcon("CHEM_ANALYSE", ListBar::IconSize::Large),
                            bar.itemIcon("CHEM_ANALYSE", ListBar::IconSize::Small)));
        // Positions count through the whole bar: AUSWAHL 1, SUCHEN_ANALYSE 2, CHEM_ANALYSE 3,
        // LIEFERFIRMEN 4, FAV_ANALYSE 5. An unknown key gives 0.
        QCOMPARE(bar.itemPosition("AUSWAHL"), 1);
        QCOMPARE(bar.itemPosition("CHEM_ANALYSE"), 3);
        QCOMPARE(bar.itemPosition("FAV_ANALYSE"), 5);
        QCOMPARE(bar.itemPosition("NONE"), 0);
        // findItem gives the group and the 1-based position within that group; LIEFERFIRMEN is the
        // second item of group 2.
        QCOMPARE(bar.findItem("LIEFERFIRMEN")->group, 2);
        QCOMPARE(bar.findItem("LIEFERFIRMEN")->item, 2);
        QCOMPARE(bar.itemKeys(), (std::vector<QString>{"AUSWAHL", "SUCHEN_ANALYSE", "CHEM_ANALYSE",
                                                       "LIEFERFIRMEN", "FAV_ANALYSE"}));
        QVERIFY(!bar.itemIcon("FAV_ANALYSE", ListBar::IconSize::Small).isNull());
        QVERIFY(!bar.itemTag("CHEM_ANALYSE").isValid());
        bar.setItemTag("CHEM_ANALYSE", true);
        QCOMPARE(bar.itemTag("CHEM_ANALYSE"), QVariant(true));
        // Removing CHEM_ANALYSE moves every later item up, so LIEFERFIRMEN drops from position 4
        // to 3.
        bar.removeItem("CHEM_ANALYSE");
        QVERIFY(!bar.findItem("CHEM_ANALYSE"));
        QCOMPARE(bar.itemPosition("LIEFERFIRMEN"), 3);
        // clearItems empties only the group it names; group 2 keeps its one remaining item.
        bar.clearItems(3);
        QCOMPARE(bar.itemCount(3), 0);
        QCOMPARE(bar.itemCount(2), 1);
    }

    // GroupChange carries (new group, previous group). The handler turns the user back whenever
    // they pick the overview group.
    void userGroupChangeCanBeTurnedBack() {
        PageBar p;
        ListBar& bar = *p.bar;
        QList<std::pair<int, int>> changes;
        connect(&bar, &ListBar::GroupChange, &bar, [&](int now, int previous) {
            changes.append({now, previous});
            if (bar.groupKey(now) == "UEBERSICHT") {
                bar.setCurrentGroup(previous); // no steel chosen yet
            }
        });
        // Clicking header 2 emits (2,1) and the handler sets group 1 again. That setCurrentGroup
        // call emits nothing, otherwise changes would also hold (1,2).
        p.header(2)->click();
        QCOMPARE(bar.CurrentGroup(), 1);
        // Because the earlier change was turned back, the previous group is still 1, so this click
        // records (3,1).
        p.header(3)->click();
        QCOMPARE(bar.CurrentGroup(), 3);
        QCOMPARE(changes, (QList<std::pair<int, int>>{{2, 1}, {3, 1}}));
        // A group change made by code raises no GroupChange, so the list still holds two entries.
        bar.setCurrentGroup(2); // from code: no notification
        QCOMPARE(bar.CurrentGroup(), 2);
        QCOMPARE(changes.size(), 2);
    }

    // ItemClick fires for clickItem from code, for a mouse click and for Return on the current
    // row. An unknown key emits nothing, which gives three signals in all.
    void itemClicksByUserAndCode() {
        PageBar p;
        ListBar& bar = *p.bar;
        QSignalSpy clicks(&bar, &ListBar::ItemClick);
        bar.clickItem("SUCHEN_ANALYSE");
        bar.clickItem("NONE");
        auto* list = bar.findChildren<QListWidget*>().at(0);
        // visualItemRect is only reliable once the window is laid out and exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        // Row 1 of group 1 is SUCHEN_ANALYSE, the key the third signal must carry.
        list->setCurrentRow(1);
        QTest::keyClick(list, Qt::Key_Return);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(clicks.at(0).at(0).toString(), QString("SUCHEN_ANALYSE"));
        QCOMPARE(clicks.at(1).at(0).toString(), QString("AUSWAHL"));
        QCOMPARE(clicks.at(2).at(0).toString(), QString("SUCHEN_ANALYSE"));
    }

    // The window names the page the user is on; in each group its item (or the twin) is marked and
    // nothing else, also while favourites come and go.
    void marksFollowTheKeysTheWindowNames() {
        PageBar p;
        ListBar& bar = *p.bar;
        bar.addItem(3, "FAV_AUSWAHL", "Auswahl", {}, {});
        bar.addItem(3, "FAV_ANALYSE", "chemische Analyse", {}, {});
        bar.addItem(3, "FAV_LIEFERFIRMEN", "Lieferfirmen", {}, {});
        const auto marks = [&bar] {
            return QStringList{bar.markedItem(1), bar.markedItem(2), bar.markedItem(3)};
        };
        // No item is marked until the window names its page.
        QCOMPARE(marks(), (QStringList{"", "", ""}));
        // markItems marks each named key in the group that holds it. Group 1 holds neither key, so
        // its mark stays empty.
        bar.markItems({"CHEM_ANALYSE", "FAV_ANALYSE"});
        QCOMPARE(marks(), (QStringList{"", "CHEM_ANALYSE", "FAV_ANALYSE"}));
        // The user's click marks where he clicked, until the window names its page again.
        auto* favourites = bar.findChildren<QListWidget*>().at(2);
        bar.setCurrentGroup(3);
        QVERIFY(QTest::qWaitForWindowExposed(&p.window));
        QTest::mouseClick(favourites->viewport(), Qt::LeftButton, {},
                          favourites->visualItemRect(favourites->item(0)).center());
        // A user click moves the mark in that group to the clicked item, here the first favourite.
        QCOMPARE(bar.markedItem(3), QString("FAV_AUSWAHL"));
        bar.markItems({"CHEM_ANALYSE", "FAV_ANALYSE"});
        QCOMPARE(marks(), (QStringList{"", "CHEM_ANALYSE", "FAV_ANALYSE"}));
        // The shown page leaves the favourites: no other page takes its mark.
        bar.removeItem("FAV_ANALYSE");
        // The named key is gone, so group 3 has no mark and no other item takes it over.
        QCOMPARE(marks(), (QStringList{"", "CHEM_ANALYSE", ""}));
        // It comes back, and so does its mark; a reload of the group keeps it too.
        bar.addItem(3, "FAV_ANALYSE", "chemische Analyse", {}, {});
        // The bar keeps the keys last given to markItems, so an item re-added under a named key is
        // marked at once.
        QCOMPARE(bar.markedItem(3), QString("FAV_ANALYSE"));
        bar.clearItems(3);
        // Clearing the group leaves it with nothing marked.
        QCOMPARE(bar.markedItem(3), QString());
        bar.addItem(3, "FAV_LIEFERFIRMEN", "Lieferfirmen", {}, {});
        bar.addItem(3, "FAV_ANALYSE", "chemische Analyse", {}, {});
        // The mark follows the key, not the position: FAV_ANALYSE is now second in the group and
        // is still marked.
        QCOMPARE(bar.markedItem(3), QString("FAV_ANALYSE"));
        // An empty list removes the marks from every group.
        bar.markItems({});
        QCOMPARE(marks(), (QStringList{"", "", ""}));
    }

    // Icon size is set per group and shows on that group's list widget: Small gives 16x16, and the
    // untouched default Large gives 32x32.
    void iconSizePerGroup() {
        PageBar p;
        ListBar& bar = *p.bar;
        bar.setGroupIconSize(1, ListBar::IconSize::Small);
        QCOMPARE(bar.groupIconSize(1), ListBar::IconSize::Small);
        QCOMPARE(bar.groupIconSize(2), ListBar::IconSize::Large);
        auto lists = bar.findChildren<QListWidget*>();
        QCOMPARE(lists.at(0)->iconSize(), QSize(16, 16));
        QCOMPARE(lists.at(1)->iconSize(), QSize(32, 32));
    }

    // The language form must find the bar, tabs and toolbar by object name and expose them through
    // its own 0-based indices.
    void textServiceCaptionsOfListBarTabsAndToolbar() {
        QWidget window;
        window.setObjectName("frmMain");
        PageBar p;
        // Reparenting puts the bar under the named form window the language form walks.
        p.bar->setParent(&window);
        auto* tabs = new controls::TabControl(&window);
        tabs->setObjectName("tabCompositionSearch");
        tabs->addTab(new QWidget, "Einfach");
        tabs->addTab(new QWidget, "Erweitert");
        auto* toolbar = new controls::ToolBar(&window);
        toolbar->setObjectName("Toolbar1");
        toolbar->addButton("NEW", "Neu");
        toolbar->addButtonMenu("NEW", "NEW_LIST", "Liste");
        orvik::common::qt::QtLanguageForm form(window);
        const auto found = form.controls();
        orvik::common::ListBarControl* bar = nullptr;
        orvik::common::TabsControl* tab = nullptr;
        orvik::common::ToolbarControl* tool = nullptr;
        // A found control of the wrong type gives nullptr from dynamic_cast, so the check below
        // fails for a wrong type as well as for a missing control.
        for (auto* control : found) {
            if (control->name() == "SSListBar1") {
                bar = dynamic_cast<orvik::common::ListBarControl*>(control);
            } else if (control->name() == "tabCompositionSearch") {
                tab = dynamic_cast<orvik::common::TabsControl*>(control);
            } else if (control->name() == "Toolbar1") {
                tool = dynamic_cast<orvik::common::ToolbarControl*>(control);
            }
        }
        QVERIFY(bar != nullptr && tab != nullptr && tool != nullptr);
        QCOMPARE(bar->groupCount(), 3);
        // The form's index 1 is the bar's group 2, because form indices are 0-based and the bar's
        // groups are 1-based.
        QCOMPARE(bar->groupIndex(1), 2);
        // Items are numbered through the whole bar, as the text database keys them
        // (SSListBar1_Group2_ListItem4 is the first item of the second group after three).
        QCOMPARE(bar->itemIndex(1, 1), p.bar->itemCount(1) + 2);
        // Form group 1, item 1 is the bar's group 2, second item, so the captions land on the
        // overview group and on LIEFERFIRMEN.
        bar->setGroupCaption(1, "Overview");
        bar->setItemText(1, 1, "Suppliers");
        QCOMPARE(p.bar->groupCaption(2), QString("Overview"));
        QCOMPARE(p.bar->itemText("LIEFERFIRMEN"), QString("Suppliers"));
        // Tab index 1 is the "Erweitert" tab; the caption set through the form must show on the
        // TabControl.
        tab->setTabCaption(1, "Advanced");
        QCOMPARE(tabs->TabCaption(1), QString("Advanced"));
        // Button 0 is NEW, and menu entry 0 under it is NEW_LIST, in the order they were added.
        QCOMPARE(tool->buttonKey(0), std::string("NEW"));
        QCOMPARE(tool->menuKey(0, 0), std::string("NEW_LIST"));
        tool->setButtonCaption(0, "New");
        QCOMPARE(toolbar->Button("NEW")->text(), QString("New"));
    }

    // Lays out a sample main window with every control and saves a picture of it to
    // GK_TEST_OUTPUT_DIR, a path the build supplies. A failed save fails the test.
    void pictureOfAMainWindowFrameSavedToTheBuildFolder() {
        QMainWindow window;
        window.resize(720, 420);
        auto* toolbar = new controls::ToolBar(&window);
        toolbar->addButton("NEW", "Neu", icon(Qt::darkGreen, 16));
        toolbar->addButton("FIND", "Suchen", icon(Qt::darkBlue, 16));
        toolbar->addButton("PRINT", "Drucken", icon(Qt::darkGray, 16));
        toolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        window.addToolBar(toolbar);
        auto* status = new controls::StatusBar(&window);
        status->addPanel("LINKS");
        status->addPanel("RECHTS", 1);
        status->setPanelText("LINKS", "Angemeldet");
        status->setPanelText("RECHTS", "Doppelklick übernimmt Werkstoff");
        window.setStatusBar(status);
        auto* central = new QWidget(&window);
        auto* layout = new QHBoxLayout(central);
        PageBar p;
        // After reparenting, the bar is deleted with the main window's central widget, not with
        // p's own window.
        p.bar->setParent(central);
        p.bar->setFixedWidth(170);
        p.bar->setGroupIconSize(1, ListBar::IconSize::Small);
        layout->addWidget(p.bar);
        auto* tabs = new controls::TabControl(central);
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        auto* entry = new controls::NumEntry(page);
        // Two decimal places with a comma as separator, so "0,25" is a well-formed entry.
        entry->setBackNumbers(2);
        entry->setDecimalSeparator(",");
        entry->setEntryText("0,25");
        entry->setBackColor(QColor(255, 255, 192));
        form->addRow("Toleranz", entry);
        auto* combo = new controls::ImageCombo(page);
        combo->addKeyedItem("inside", "innerhalb", icon(Qt::green, 16));
        combo->addKeyedItem("outside", "außerhalb", icon(Qt::red, 16));
        combo->setSelectedKey("outside");
        form->addRow("Suchmethode", combo);
        auto* progress = new controls::ProgressBar(page);
        progress->setMax(155);
        // Shows the bar at 100 of 155.
        progress->setValueInRange(100);
        form->addRow("Laden", progress);
        tabs->addTab(page, "Einfach");
        tabs->addTab(new QWidget, "Erweitert");
        layout->addWidget(tabs, 1);
        window.setCentralWidget(central);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.grab().save(QStringLiteral(GK_TEST_OUTPUT_DIR "/controls.png")));
    }

    // Click carries the tab that was current before the change. setTab to the tab already shown
    // emits nothing: 0 to 1 gives Click(0), 1 to 1 gives nothing, and 1 to 0 gives Click(1).
    void tabClickTellsThePreviousTab() {
        controls::TabControl tabs;
        tabs.addTab(new QWidget, "0");
        tabs.addTab(new QWidget, "1");
        QSignalSpy clicks(&tabs, &controls::TabControl::Click);
        tabs.setTab(1);
        tabs.setTab(1);
        tabs.setTab(0);
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(clicks.at(0).at(0).toInt(), 0);
        QCOMPARE(clicks.at(1).at(0).toInt(), 1);
        QCOMPARE(tabs.Tab(), 0);
    }

    // A duplicate key and a menu under an unknown button both return nullptr. Triggering a
    // button's action emits ButtonClick with its key.
    void toolbarButtonsByKey() {
        controls::ToolBar toolbar;
        QVERIFY(toolbar.addButton("PRINT", "Drucken") != nullptr);
        QVERIFY(toolbar.addButton("PRINT", "again") == nullptr);
        QVERIFY(toolbar.addButtonMenu("NONE", "x", "x") == nullptr);
        QSignalSpy clicks(&toolbar, &controls::ToolBar::ButtonClick);
        toolbar.Button("PRINT")->trigger();
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toString(), QString("PRINT"));
        toolbar.setButtonEnabled("PRINT", false);
        QVERIFY(!toolbar.buttonEnabled("PRINT"));
        // An unknown key reads as disabled rather than failing.
        QVERIFY(!toolbar.buttonEnabled("NONE"));
        QVERIFY(toolbar.Button("NONE") == nullptr);
    }

    // A duplicate panel key is refused. Text for an unknown key is dropped, and an unset or
    // unknown panel reads as an empty string.
    void statusBarPanelsByKey() {
        controls::StatusBar status;
        QVERIFY(status.addPanel("LINKS"));
        QVERIFY(status.addPanel("RECHTS", 1));
        QVERIFY(!status.addPanel("LINKS"));
        status.setPanelText("RECHTS", "Suche läuft");
        status.setPanelText("NONE", "ignored");
        QCOMPARE(status.PanelText("RECHTS"), QString("Suche läuft"));
        QCOMPARE(status.PanelText("LINKS"), QString());
        QCOMPARE(status.PanelText("NONE"), QString());
    }

    // 160 steps past a maximum of 155 leave the value at 155.
    void progressBarStaysFullBeyondItsMaximum() {
        controls::ProgressBar progress;
        progress.setMin(0);
        progress.setMax(155);
        for (int i = 0; i < 160; ++i) {
            progress.step();
        }
        QCOMPARE(progress.Value(), 155);
        // A value below the minimum leaves the value at 155; it is not clamped to 0.
        progress.setValueInRange(-3);
        QCOMPARE(progress.Value(), 155);
    }

    // ImageList returns a null pixmap for an unknown key. ImageCombo refuses duplicate keys and
    // maps a chosen index back to its key.
    void imageComboByKey() {
        controls::ImageList pictures;
        QPixmap inside(16, 16);
        inside.fill(Qt::green);
        pictures.add("inside", inside);
        pictures.add("outside", QPixmap(16, 16));
        QCOMPARE(pictures.count(), 2);
        QVERIFY(pictures.picture("none").isNull());
        controls::ImageCombo combo;
        QVERIFY(combo.addKeyedItem("inside", "", QIcon(pictures.picture("inside"))));
        QVERIFY(combo.addKeyedItem("outside", "", QIcon(pictures.picture("outside"))));
        QVERIFY(!combo.addKeyedItem("inside", "", {}));
        combo.setSelectedKey("outside");
        QCOMPARE(combo.selectedKey(), QString("outside"));
        QCOMPARE(combo.currentIndex(), 1);
        // Selecting an unknown key leaves nothing selected, so both the key and the icon read
        // empty.
        combo.setSelectedKey("none");
        QCOMPARE(combo.selectedKey(), QString());
        QVERIFY(combo.selectedIcon().isNull());
        QSignalSpy chosen(&combo, &controls::ImageCombo::ItemChosen);
        // Emitting activated directly stands for the user's choice; the combo turns index 0 into
        // ItemChosen("inside").
        emit combo.activated(0);
        QCOMPARE(chosen.at(0).at(0).toString(), QString("inside"));
    }

    // Each row gives a Qt key with modifiers, the expected key code and the expected shift state.
    // In these rows Shift gives 1, Ctrl+Shift gives 3 and Alt gives 4, while the keypad modifier
    // adds nothing. Digits and letters map to their character codes, for example Key_7 gives 55
    // and Key_I gives 73.
    void keyCodesAsTheWindowsCompareThem_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("shift");
        QTest::newRow("Enter") << int(Qt::Key_Return) << 0 << 13 << 0;
        QTest::newRow("Enter of the number pad") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 13 << 0;
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 9 << 1;
        QTest::newRow("Ctrl+Shift+I")
            << int(Qt::Key_I) << int(Qt::ShiftModifier | Qt::ControlModifier) << 73 << 3;
        QTest::newRow("Alt+F4") << int(Qt::Key_F4) << int(Qt::AltModifier) << 115 << 4;
        QTest::newRow("F1") << int(Qt::Key_F1) << 0 << 112 << 0;
        QTest::newRow("digit") << int(Qt::Key_7) << 0 << 55 << 0;
        QTest::newRow("Delete") << int(Qt::Key_Delete) << 0 << 46 << 0;
        QTest::newRow("arrow down") << int(Qt::Key_Down) << 0 << 40 << 0;
        // A key with no mapped code gives 0.
        QTest::newRow("a key without a code") << int(Qt::Key_Launch0) << 0 << 0 << 0;
    }
    void keyCodesAsTheWindowsCompareThem() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, code);
        QFETCH(int, shift);
        // The event is only constructed, never sent; the two functions read its key and its
        // modifiers.
        const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
        QCOMPARE(controls::keyCodeOf(event), code);
        QCOMPARE(controls::shiftStateOf(event.modifiers()), shift);
    }

    // In these values one pixel is 15 twips: 150, 300, 1500 and 450 twips become 10, 20, 100 and
    // 30 pixels, and geometryTwips converts back exactly.
    void placementInTwipsWithTagAndHelp() {
        QWidget parent;
        QWidget child(&parent);
        controls::moveTwips(child, 150, 300, 1500, 450);
        QCOMPARE(child.geometry(), QRect(10, 20, 100, 30));
        QCOMPARE(controls::geometryTwips(child), QRect(150, 300, 1500, 450));
        controls::setTag(child, "3|2");
        controls::setHelpContextId(child, 19);
        QCOMPARE(controls::tag(child), QString("3|2"));
        QCOMPARE(controls::helpContextId(child), 19);
        // A widget that was never given a help context id reads 0.
        QCOMPARE(controls::helpContextId(parent), 0);
    }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because BarsTest is declared in this .cpp.
QTEST_MAIN(BarsTest)
#include "BarsTest.moc"
