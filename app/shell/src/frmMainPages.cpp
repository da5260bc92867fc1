// Page navigation of the main window: the list bar's pages, their reload rules, the visible panels and
// the steel that every overview page shows.
#include "BusyCursor.h"
#include "ListBar.h"
#include "Pages.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "common/ProgrammSettings.h"
#include "frmMain.h"
#include "objects/Application.h"
#include "objects/Material.h"
#include "platform/CallError.h"
#include "shell/contract/DialogLanguage.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>

namespace shell {

void frmMain::ItemClick(const QString& key) {
    const BusyCursor busy;
    SetStatusRight({});
    if (const Page* page = pageOfKey(key)) {
        // A refused page leaves m_page unchanged, and menuPage relies on that to restore the
        // group. A key that is no page only sets the title.
        if (page->needsSteel && !m_materialSelected) {
            // Refused: the title still names the page the user is on.
            information(text(5, QStringLiteral("Sie haben keinen Werkstoff ausgewählt.")));
        } else {
            m_lblUebersicht->setText(QLatin1Char(' ') + m_listBar->itemText(key));
            openPage(page->number);
        }
    } else {
        m_lblUebersicht->setText(QLatin1Char(' ') + m_listBar->itemText(key));
    }
    // The key is tagged even when its page was refused. openPage ran before this tag was set, so
    // the first opening of an item always reads it as not shown and reloads.
    m_listBar->setItemTag(key, true);
    RefreshPageState();
    QWidget* shown = pagePanel(m_page);
    // Focus goes only to a panel that is both enabled and on screen.
    if (shown != nullptr && shown->isEnabled() && shown->isVisible()) {
        shown->setFocus();
    }
}

// Pages 6, 7 and 8 share one properties view. Any number outside 1–10 has no panel.
QWidget* frmMain::pagePanel(int number) const {
    switch (number) {
    case 1:
        return m_uctlSelection;
    case 2:
        return m_tabCompositionSearch;
    case 3:
        return m_uctlPropertySearch;
    case 4:
        return m_uctlCompositionView;
    case 5:
        return m_uctlSupplier;
    case 6:
    case 7:
    case 8:
        return m_uctlPropertiesView;
    case 9:
        return m_uctlInfo;
    case 10:
        return m_uctlStandardComparison;
    default:
        return nullptr;
    }
}

// Expects a known page number, because the page found is dereferenced without a check. The page
// reloads unless its own item or its favourite twin is tagged as shown. If the twin is not in the
// list bar, only the item's own tag counts. For example, a page first opened through its favourite
// has the twin tagged, so opening it through its item does not reload it.
bool frmMain::needsReload(int number) const {
    const Page* page = pageOfNumber(number);
    const QString key = QLatin1String(page->itemKey);
    const QString twin = QLatin1String(page->favoriteKey);
    const bool pageShown = m_listBar->itemTag(key).toBool();
    if (!m_listBar->findItem(twin)) {
        return !pageShown;
    }
    return !pageShown && !m_listBar->itemTag(twin).toBool();
}

void frmMain::openPage(int number) {
    const Page* page = pageOfNumber(number);
    m_helpContextId = page->helpContextId;
    // Read before m_page changes and before ItemClick tags the key.
    const bool reload = needsReload(number);
    // Set before ShowPanelsOfPage, which picks the visible panel from m_page.
    m_page = number;
    // Qt lays a hidden widget out only when it is shown: the page is shown before it loads, so that it
    // fits its rows and columns to the size the user sees.
    ShowPanelsOfPage();
    const QString right = m_statusBar->PanelText(QStringLiteral("RECHTS"));
    switch (number) {
    case 1:
        m_uctlSelection->setStatusBarText(right);
        break;
    case 2:
        if (reload) {
            m_uctlCompositionSearch->Show();
            m_uctlAdvancedCompositionSearch->Show();
        }
        break;
    case 3:
        m_uctlPropertySearch->setStatusBarText(right);
        break;
    case 4:
        if (reload) {
            m_uctlCompositionView->Show();
        }
        break;
    case 5:
        if (reload) {
            m_uctlSupplier->Show();
        }
        break;
    case 6:
    case 7:
    case 8: {
        // title, first and second property type of the mechanical, physical and heat-treatment pages
        static constexpr int types[3][3] = {{0, 1, 4}, {1, 2, 0}, {2, 3, 5}};
        // Row number − 6 holds the title, the first type and the second type. For example, page 7
        // uses {1, 2, 0}: title 1, first type 2 and second type 0. Pages 6–8 load every time,
        // whatever the reload flag says.
        const auto& type = types[number - 6];
        m_uctlPropertiesView->SetHelpContextId(page->helpContextId);
        m_uctlPropertiesView->setTitle(type[0]);
        m_uctlPropertiesView->setFirstPropertyType(type[1]);
        m_uctlPropertiesView->setSecondPropertyType(type[2]);
        m_uctlPropertiesView->Show();
        break;
    }
    case 9: {
        const QString info = m_material ? QString::fromStdString(m_material->Info()) : QString();
        // A missing or blank info text is replaced by text 15.
        m_uctlInfo->setText(info.trimmed().isEmpty()
                                ? text(15, QStringLiteral("Keine weiteren Informationen vorhanden."))
                                : info);
        break;
    }
    case 10:
        if (reload) {
            // The main window takes no input while the comparison loads.
            setEnabled(false);
            m_uctlStandardComparison->setStatusBarText(right);
            m_uctlStandardComparison->Show();
            setEnabled(true);
        }
        m_helpContextId = page->helpContextId;
        break;
    default:
        break;
    }
}

void frmMain::ResetShownFlags() {
    // Clearing every tag makes each page reload on its next opening.
    for (const QString& key : m_listBar->itemKeys()) {
        m_listBar->setItemTag(key, false);
    }
}

void frmMain::RefreshPageState() {
    EnableByPage();
    ShowPanelsOfPage();
    // The display info goes back to the material for whichever page is now current.
    m_displayInfo->ResetToMaterial();
    if (m_page == 5) {
        m_uctlSupplier->ShowSupplierInfo();
    }
    HideToolTip();
    MarkCurrentPage();
}

void frmMain::MarkCurrentPage() {
    const Page* page = pageOfNumber(m_page);
    m_listBar->markItems(
        page != nullptr ? std::vector<QString>{QLatin1String(page->itemKey), QLatin1String(page->favoriteKey)}
                        : std::vector<QString>{});
}

void frmMain::EnableByPage() {
    // Everything is disabled first, so only the current page's case below enables anything.
    for (const char* key : {"OPEN", "SAVE", "FIND"}) {
        m_toolbar->setButtonEnabled(QLatin1String(key), false);
    }
    for (int index : {3, 0, 1}) {
        menuItem(QStringLiteral("mnuDatei"), index)->setEnabled(false);
    }
    switch (m_page) {
    case 1:
    // Pages 1 and 3 can search but cannot open or save.
    case 3:
        m_toolbar->setButtonEnabled(QStringLiteral("FIND"), true);
        break;
    case 2:
        for (const char* key : {"OPEN", "SAVE", "FIND"}) {
            m_toolbar->setButtonEnabled(QLatin1String(key), true);
        }
        menuItem(QStringLiteral("mnuDatei"), 0)->setEnabled(true);
        menuItem(QStringLiteral("mnuDatei"), 1)->setEnabled(true);
        break;
    case 5:
        menuItem(QStringLiteral("mnuDatei"), 3)->setEnabled(true);
        m_toolbar->setButtonEnabled(QStringLiteral("SAVE"), true);
        break;
    default:
        break;
    }
}

void frmMain::ShowPanelsOfPage() {
    m_uctlSelection->setVisible(m_page == 1);
    m_tabCompositionSearch->setVisible(m_page == 2);
    m_uctlPropertySearch->setVisible(m_page == 3);
    m_uctlCompositionView->setVisible(m_page == 4);
    m_uctlSupplier->setVisible(m_page == 5);
    // For pages 1–10 exactly one page panel is visible. The description is hidden only on pages 2
    // and 3.
    m_uctlPropertiesView->setVisible(m_page >= 6 && m_page <= 8);
    m_uctlInfo->setVisible(m_page == 9);
    m_uctlStandardComparison->setVisible(m_page == 10);
    m_uctlDescription->setVisible(m_page != 2 && m_page != 3);
}

void frmMain::GroupChange(int newGroup, int previousGroup) {
    // Entering the overview group without a chosen steel is refused by switching back to the
    // previous group.
    if (m_listBar->groupKey(newGroup) == QLatin1String("UEBERSICHT") && !m_materialSelected) {
        information(text(5, QStringLiteral("Sie haben keinen Werkstoff ausgewählt.")));
        m_listBar->setCurrentGroup(previousGroup);
    }
}

void frmMain::CompositionTabClick() {
    const bool simple = m_tabCompositionSearch->Tab() == 0;
    m_uctlAdvancedCompositionSearch->setVisible(!simple);
    m_uctlCompositionSearch->setVisible(simple);
}

void frmMain::ActivateMaterial(const contract::ActivatedMaterial& record) {
    const BusyCursor busy;
    // A record that is not a steel, or a missing application, changes nothing, and then the shown
    // flags are not cleared either.
    if (!record.isSteel() || !m_application) {
        return;
    }
    try {
        auto material =
            m_application->Material(record.SteelId.toStdString(), record.DesignationId.toStdString(),
                                    platform::Variant(record.DesignationCountryId.toStdString()));
        if (!material) {
            return; // the object model reported why; the previous steel stays current
        }
        m_uctlCompositionView->Clear();
        m_materialSelected = true;
        // The subscription is made before the material is moved into m_material, and it reports
        // only non-null errors.
        m_materialErrors = material->Error.subscribe([this](const orvik::objects::ErrorPtr& error) {
            if (error) {
                reportError(QString::fromStdString(error->Modul()),
                            QString::fromStdString(error->Procedure()), error->Number(),
                            QString::fromStdString(error->Description()));
            }
        });
        m_material = std::move(material);
        HandMaterialToPanels();
        if (const QString footnote = QString::fromStdString(m_material->Footnote());
            !footnote.trimmed().isEmpty()) {
            // A non-blank footnote is shown to the user once, on every activation.
            information(footnote);
        }
        m_displayInfo->setLanguageClass(m_dialogLanguage->LanguageClass());
        m_displayInfo->setMaterial(m_material);
        m_displayInfo->setLanguage(m_dialogLanguage->Language());
        m_displayInfo->setPage(m_page);
        m_displayInfo->Show();
        m_lblAktuellerStahl->setText(record.Designation + QLatin1Char(' '));
        m_steel.opened(record);
    } catch (const platform::CallError& error) {
        reportError(QStringLiteral("frmMain"), QStringLiteral("ActivateMaterial"), error.number(),
                    QString::fromStdString(error.description()));
    }
    // Reached both after success and after a CallError, so in either case every page reloads on
    // its next opening.
    ResetShownFlags();
}

void frmMain::Reactivate(const contract::ActivatedMaterial& record) {
    ActivateMaterial(record);
    // The overview info text is read only when page 9 opens, so page 9 is opened again to show the
    // new steel's info.
    if (m_page == 9) {
        openPage(9);
    }
}

} // namespace shell
