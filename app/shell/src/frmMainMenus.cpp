// Menus and toolbar of the main window: the file actions, the page choice, the language with the
// user-defined texts, the options, favourites and help, and the connection refresh after connecting or
// disconnecting.
#include "BusyCursor.h"
#include "ListBar.h"
#include "MissingDatabase.h"
#include "Pages.h"
#include "PrinterSetupDialog.h"
#include "StatusBar.h"
#include "TabControl.h"
#include "ToolBar.h"
#include "common/ProgrammSettings.h"
#include "common/cls_Language.h"
#include "frmMain.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/List.h"
#include "shell/contract/Captions.h"
#include "shell/contract/DialogLanguage.h"
#include "shell/contract/FileDialogs.h"
#include "shell/contract/HelpViewer.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPrinter>
#include <QScopeGuard>

namespace shell {

// Brings menus, toolbar and panels in line with whether the application is logged in. Each stage
// ends with step(). EnableByPage runs last, so the page rules for File items 0, 1 and 3 override
// the connection choice made for them above.
void frmMain::ConnectionRefresh() {
    // False both when there is no application object and when it is not logged in.
    const bool connected = m_application && m_application->LoggedIn();
    m_uctlPropertySearch->Init();
    step();
    for (int index = 0; index <= 4; ++index) {
        // In mnuZeile only items 1 and 3 follow the connection; items 0, 2 and 4 are always
        // enabled here.
        menuItem(QStringLiteral("mnuZeile"), index)->setEnabled(index == 1 || index == 3 ? connected : true);
    }
    step();
    // Items 8, 9 and 11 are enabled whatever the state, and every other non-separator item follows
    // the connection. Items 8 and 9 are set again below, one against the other.
    for (int index = 0; index <= 11; ++index) {
        QAction* item = menuItem(QStringLiteral("mnuDatei"), index);
        if (item != nullptr && !item->isSeparator()) {
            item->setEnabled(index == 8 || index == 9 || index == 11 ? true : connected);
        }
    }
    step();
    // Returns the list bar to the selection page. If that page is refused, menuPage puts the group
    // back.
    menuPage(QStringLiteral("SUCHEN"), QStringLiteral("AUSWAHL"));
    step();
    menuItem(QStringLiteral("mnuOptionen"), 0)->setEnabled(connected);
    m_toolbar->setEnabled(connected);
    m_listBar->setEnabled(connected);
    m_uctlSelection->setEnabled(connected);
    SetStatusRight({});
    step();
    if (connected) {
        // Passing false lets the selection panel show itself once the lists are loaded.
        LoadSelectionLists(false);
        // A steel remembered for the login is opened again, and the overview page is refreshed if
        // it is current.
        if (const auto remembered = m_steel.atLogin()) {
            Reactivate(*remembered);
        }
        // Once connected, item 8 is off and item 9 is on. When disconnected it is the other way
        // round.
        menuItem(QStringLiteral("mnuDatei"), 8)->setEnabled(false);
        menuItem(QStringLiteral("mnuDatei"), 9)->setEnabled(true);
    } else {
        m_displayInfo->Clear();
        menuItem(QStringLiteral("mnuDatei"), 8)->setEnabled(true);
        menuItem(QStringLiteral("mnuDatei"), 9)->setEnabled(false);
    }
    ShowConnectionState();
    step();
    EnableByPage();
}

void frmMain::LoadSelectionLists(bool leaveSelectionAlone) {
    // The list is handed to all four panels before any request below, so that every panel is
    // already bound when the lists arrive. The request results themselves are discarded.
    m_list = m_application->List();
    for (contract::Panel* page :
         std::initializer_list<contract::Panel*>{m_uctlSelection, m_uctlPropertySearch,
                                                 m_uctlCompositionSearch, m_uctlAdvancedCompositionSearch}) {
        page->setList(m_list);
    }
    // The panels bound to the list take its lists from its events; each request is one start-up step.
    (void)m_list->Steelgroups();
    step();
    (void)m_list->Countries();
    step();
    (void)m_list->Standards();
    step();
    (void)m_list->PropertyCountries();
    step();
    (void)m_list->Suppliers();
    step();
    // True keeps the selection panel as it is, for example a list the user already has on screen.
    if (!leaveSelectionAlone) {
        m_uctlSelection->Show();
    }
    m_uctlPropertySearch->InitFields();
}

// Switches the list bar to a group and clicks one of its items, then detects a refused page. For
// example, on page 1, clicking a page that needs a steel when none is chosen leaves m_page at 1
// while the target is another page, so the old group comes back. A key that is no page, or a page
// that is already current, never restores the group.
void frmMain::menuPage(const QString& groupKey, const QString& itemKey) {
    const int before = m_listBar->CurrentGroup();
    const int pageBefore = m_page;
    m_listBar->setCurrentGroup(m_listBar->groupByKey(groupKey));
    m_listBar->clickItem(itemKey);
    const Page* page = pageOfKey(itemKey);
    if (page != nullptr && page->number != m_page && m_page == pageBefore) {
        m_listBar->setCurrentGroup(before); // the page was refused: the list bar stays where the user was
    }
    RefreshPageState();
}

void frmMain::Connect() {
    // The busy cursor lasts for the whole connect, and is undone when the scope ends.
    const BusyCursor busy;
    m_connection.connect(*m_application);
}

void frmMain::Disconnect() {
    const BusyCursor busy;
    m_connection.disconnect(*m_application);
}

void frmMain::loggedIn() {
    // Captions are applied again after login, then focus goes to the selection panel only if it is
    // on screen.
    contract::adjustCaptions(languageClass(), *this);
    if (m_uctlSelection->isVisible()) {
        m_uctlSelection->setFocus();
    }
}

void frmMain::loadFavourites() {
    m_favorites.LoadFavorites(*m_listBar);
}

void frmMain::forgetResults() {
    m_builder->Reset();
    m_uctlSelection->ClearMaterialList();
}

void frmMain::tellMissingDatabase() {
    information(
        MissingDatabaseText(m_application->Language().value(), m_files.settings()).section(u'\n', 0, 2));
}

void frmMain::NewSearch() {
    // The remembered steel is dropped first, so that a later ConnectionRefresh will not reopen it.
    m_steel.forget();
    ForgetMaterial();
}

void frmMain::ForgetMaterial() {
    // First the error subscription made in ActivateMaterial is dropped, then the material.
    // Clearing the shown flags makes every page reload on its next opening, and the panels then
    // receive the empty material.
    m_materialErrors.reset();
    m_material.reset();
    ResetShownFlags();
    ResetMaterialDisplay();
    RefreshPageState();
    HandMaterialToPanels();
}

contract::CompositionSearchPanel* frmMain::visibleCompositionPanel() const {
    // Tab 0 is the simple composition search, and any other tab is the advanced one, the same rule
    // CompositionTabClick uses.
    return m_tabCompositionSearch->Tab() == 0 ? m_uctlCompositionSearch : m_uctlAdvancedCompositionSearch;
}

// Each key acts only on the pages that EnableByPage enables it for. FIND works on pages 1–3, SAVE
// on pages 2 and 5, and OPEN on page 2. Any other combination does nothing.
void frmMain::ToolbarClick(const QString& key) {
    if (key == QLatin1String("NEW")) {
        NewSearch();
    } else if (key == QLatin1String("FIND")) {
        if (m_page == 1) {
            m_uctlSelection->Search();
        } else if (m_page == 2) {
            visibleCompositionPanel()->Search();
        } else if (m_page == 3) {
            m_uctlPropertySearch->Search();
        }
    } else if (key == QLatin1String("SAVE")) {
        if (m_page == 2) {
            SaveAnalysis();
        } else if (m_page == 5) {
            ExportSuppliers();
        }
    } else if (key == QLatin1String("OPEN")) {
        if (m_page == 2) {
            LoadAnalysis();
        }
    } else if (key == QLatin1String("PRINT")) {
        PrintMaterial();
    }
}

void frmMain::LoadAnalysis() {
    visibleCompositionPanel()->LoadComposition();
}

void frmMain::SaveAnalysis() {
    visibleCompositionPanel()->SaveComposition();
}

void frmMain::ExportSuppliers() {
    // Without both services nothing happens.
    if (m_services.fileDialogs == nullptr || m_services.dialogs == nullptr) {
        return;
    }
    QString title;
    QString filter;
    // Languages 0 and 1 get their own title and filter, and any other number gets the English
    // ones.
    switch (m_dialogLanguage->Language()) {
    case 0:
        title = QStringLiteral("Steuerdatei festlegen");
        filter = QStringLiteral("Textdateien (*.txt);;Alle Dateien (*)");
        break;
    case 1:
        title = QStringLiteral("fixer le fichier de commands");
        filter = QStringLiteral("fichier de texte (*.txt);;tous fichiers (*)");
        break;
    default:
        title = QStringLiteral("set delimited data file");
        filter = QStringLiteral("text files (*.txt);;all files (*)");
        break;
    }
    const QString file = m_services.fileDialogs->saveFileName(
        this, title, QString::fromStdString(m_files.exportFolder().string()), filter, QStringLiteral("txt"));
    // An empty or blank name means the dialog was cancelled, so no export is shown.
    if (file.trimmed().isEmpty()) {
        return;
    }
    m_services.dialogs->showSupplierExport(dialogContext(), file);
}

void frmMain::PrinterSetup() {
    // The choice (printer, paper, orientation) is the program's own and goes to its printer object; the
    // system's default printer stays as it is. Nothing is printed here.
    shell::print::PrinterSetupDialog dialog(
        *m_printer, this, menuItem(QStringLiteral("mnuDatei"), 5)->text().remove(QLatin1Char('&')));
    dialog.exec();
}

void frmMain::PrintMaterial() {
    // Both the flag and the object are needed. Text 5 falls back to the German sentence.
    if (!m_materialSelected || !m_material) {
        information(text(5, QStringLiteral("Sie haben keinen Werkstoff ausgewählt.")));
        return;
    }
    if (m_services.dialogs != nullptr) {
        m_services.dialogs->showPrintSettings(dialogContext());
    }
    BusyCursor::restoreAll();
}

void frmMain::ChangeLanguage(int language) {
    const BusyCursor busy;
    m_languageSwitch.change(*m_application, language);
}

void frmMain::beforeChange() {
    m_dialogLanguage->ExecBeforeLanguageChange();
}

void frmMain::afterChange() {
    ShowConnectionState();
    SetStatusRight({});
    contract::adjustCaptions(languageClass(), *this);
    m_dialogLanguage->ExecAfterLanguageChange();
    m_favorites.LoadFavorites(*m_listBar);
    // Favourites are reloaded so that their texts are in the new language.
    layoutFrame(); // the list bar fits its longest text in the new language
    if (const Page* page = pageOfNumber(m_page)) {
        // The title is given the current page's item text in the new language, with the same
        // leading space that ItemClick uses.
        m_lblUebersicht->setText(QLatin1Char(' ') + m_listBar->itemText(QLatin1String(page->itemKey)));
    }
}

void frmMain::SelfDefinedTexts(bool on) {
    m_languageSwitch.useSelfDefined(*m_application, on);
}

void frmMain::selfDefinedChanged(bool on) {
    contract::adjustCaptions(languageClass(), *this);
    m_dialogLanguage->ExecAfterLanguageChange();
    m_favorites.LoadFavorites(*m_listBar);
    // Items 1 and 2 are enabled opposite to each other: with self-defined texts on, item 1 is off
    // and item 2 is on.
    menuItem(QStringLiteral("mnuEigeneSprache"), 1)->setEnabled(!on);
    menuItem(QStringLiteral("mnuEigeneSprache"), 2)->setEnabled(on);
}

void frmMain::EditSelfDefinedTexts() {
    orvik::common::cls_Language* language = languageClass();
    // The help file of the current language is set before the dialog opens, so the dialog's help
    // matches that language.
    language->setHelpFile(m_files.HelpFile(language->Language()).string());
    language->showSettingsDialog();
    // Edits are applied at once only when self-defined texts are in use.
    if (language->UseSelfDefined()) {
        contract::adjustCaptions(language, *this);
        m_dialogLanguage->ExecAfterLanguageChange();
    }
}

void frmMain::ShowOptions() {
    if (m_services.dialogs == nullptr) {
        return;
    }
    const auto outcome = m_services.dialogs->showOptions(dialogContext());
    if (outcome.elementInputVariantChanged) {
        // Both composition panels switch their element entry, including the one not on screen.
        m_uctlAdvancedCompositionSearch->ChangeElementEntry();
        m_uctlCompositionSearch->ChangeElementEntry();
    }
    if (outcome.databasePathChanged) {
        // Connect to the new folder at once; if it holds no database either, say again what was looked for.
        const BusyCursor busy;
        m_connection.connectToNewFolder(*m_application);
        // The early return skips the material list reload below, even if enSuppressChanged was set
        // too.
        return;
    }
    // The list is reloaded only while logged in.
    if (m_application->LoggedIn() && outcome.enSuppressChanged) {
        m_uctlSelection->ReloadMaterialList();
    }
}

void frmMain::ShowHelp(int contextId) {
    // Without a help service the request is ignored.
    if (m_services.help != nullptr) {
        m_services.help->showHelp(contextId);
    }
}

} // namespace shell
