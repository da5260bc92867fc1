/*
 * Runs the search of steels by their chemical composition. It lays out a row for taking over one
 * of the current steel's analyses, the search group with the country choice, the criteria grid and
 * buttons, and a result area with the hit list beside a comparison grid. A search empties the
 * results, takes the grid's rows, then SearchComposition queries the application under a progress
 * window and gives the recordset to the combination builder and the hit list. Highlighting a hit
 * calls showHit, which reads m_rsHits and m_SearchItems as the last search left them. Each entry
 * point calls relay first, so the grid and list use the current language and services.
 */
#include "uctlCompositionSearch.h"

#include "AnalysisFile.h"
#include "DlgFuzzyPara.h"
#include "Grid.h"
#include "HitComparison.h"
#include "HitComparisonGrid.h"
#include "Placement.h"
#include "StatementProgress.h"
#include "Twips.h"
#include "WaitCursor.h"
#include "common/CompositionSearchItems.h"
#include "common/DataFolder.h"
#include "common/Helper.h"
#include "common/ProgrammSettings.h"
#include "common/TextID.h"
#include "common/cls_Language.h"
#include "common/qt/QtLanguageForm.h"
#include "objects/Application.h"
#include "objects/ChemicalCompostions.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "objects/Material.h"
#include "platform/CallError.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"
#include "platform/db/JetErrors.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/DialogLanguage.h"
#include "shell/contract/ErrorWindow.h"
#include "shell/contract/FileDialogs.h"
#include "uctlCompositionGrid.h"
#include "uctlMaterialList.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <optional>

namespace composition {

namespace {

using orvik::common::TextID;
using Messages = platform::qt::MessageBoxes;

// Passed to the error window as the module, with the procedure name, in error().
const QString moduleName = QStringLiteral("uctlCompositionSearch");
// Shared by the save and load dialogs; both also refuse a name without ".anl" in it.
const QString fileFilter = QStringLiteral("Analysen (*.anl)");

// Converts text from the data layer, which QString::fromStdString reads as UTF-8.
QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// The parent owns the button and deletes it; the object name tells the buttons apart.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

// Both labels share one object name and differ only in the "index" property: 0 for the country, 1
// for the analysis.
QLabel* indexedLabel(QWidget* parent, int index, const QString& caption) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(QStringLiteral("lblAnalyseSuchen"));
    label->setProperty("index", index);
    return label;
}

} // namespace

// The children are parented to the frames and groups, so Qt deletes them with the panel.
uctlCompositionSearch::uctlCompositionSearch(const QString& controlName, QWidget* parent)
    : CompositionSearchPanel(controlName, parent) {
    m_fraUebernahme = new QFrame(this);
    m_fraUebernahme->setObjectName(QStringLiteral("fraUebernahme"));
    m_lblAnalyse = indexedLabel(m_fraUebernahme, 1, QStringLiteral("Analyse"));
    m_cboSuchenAnalyse = new QComboBox(m_fraUebernahme);
    m_cboSuchenAnalyse->setObjectName(QStringLiteral("cboSuchenAnalyse"));
    m_cmdAnalyseUebernehmen = button(m_fraUebernahme, "cmdAnalyseUebernehmen", QStringLiteral("&Übernehmen"));
    m_lblSuchenAnalyse = new QLabel(m_fraUebernahme);
    m_lblSuchenAnalyse->setObjectName(QStringLiteral("lblSuchenAnalyse"));
    m_lblSuchenAnalyse->setFrameShape(QFrame::StyledPanel);
    m_lblSuchenAnalyse->hide();

    m_fraAnalyseSuchen = new QGroupBox(QStringLiteral(" Suche "), this);
    m_fraAnalyseSuchen->setObjectName(QStringLiteral("fraAnalyseSuchen"));
    m_lblLand = indexedLabel(m_fraAnalyseSuchen, 0, QStringLiteral("Land"));
    m_cboSuchenLand = new QComboBox(m_fraAnalyseSuchen);
    m_cboSuchenLand->setObjectName(QStringLiteral("cboSuchenLand"));
    m_grid = new uctlCompositionGrid(m_fraAnalyseSuchen);
    m_cmdAnalyseSuchen = button(m_fraAnalyseSuchen, "cmdAnalyseSuchen", QStringLiteral("&Suchen"));
    m_cmdAnalyseFuzzySearch =
        button(m_fraAnalyseSuchen, "cmdAnalyseFuzzySearch", QStringLiteral("&Fuzzy-Search"));
    m_cmdAnalyseEintragLoeschen =
        button(m_fraAnalyseSuchen, "cmdAnalyseEintragLoeschen", QStringLiteral("&Eintrag löschen"));
    m_cmdAnalyseListeLoeschen =
        button(m_fraAnalyseSuchen, "cmdAnalyseListeLoeschen", QStringLiteral("Liste &löschen"));

    m_fraAnalyseErgebnis = new QGroupBox(QStringLiteral(" Ergebnis der Suche "), this);
    m_fraAnalyseErgebnis->setObjectName(QStringLiteral("fraAnalyseErgebnis"));
    m_materialList = new display::uctlMaterialList(m_fraAnalyseErgebnis);
    m_materialList->setObjectName(QStringLiteral("uctlMaterialList"));
    // The hits' columns from the start: a search then lays out no column of the list again.
    m_materialList->setListType(1);
    m_hits = new HitComparisonGrid(m_fraAnalyseErgebnis);

    // Both stay off until Show finds at least one analysis of the shown steel.
    m_cboSuchenAnalyse->setEnabled(false);
    m_cmdAnalyseUebernehmen->setEnabled(false);
    // Mouse tracking lets moves with no button pressed reach eventFilter, which hides the tooltip
    // and puts the status text back.
    for (QWidget* w :
         std::initializer_list<QWidget*>{this, m_fraAnalyseSuchen, m_fraAnalyseErgebnis, m_hits}) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    // The hit grid gets its mouse events through its viewport, so the viewport is watched as well.
    m_hits->viewport()->setMouseTracking(true);
    m_hits->viewport()->installEventFilter(this);

    connect(m_cmdAnalyseUebernehmen, &QPushButton::clicked, this, [this] { CopyComposition(); });
    // The fuzzy parameters are zero here; SearchComposition uses them only when isFuzzy is true.
    connect(m_cmdAnalyseSuchen, &QPushButton::clicked, this, [this] { Search(false, 0, 0); });
    connect(m_cmdAnalyseFuzzySearch, &QPushButton::clicked, this, [this] { FuzzySearch(); });
    connect(m_cmdAnalyseEintragLoeschen, &QPushButton::clicked, this, [this] { m_grid->RemoveActiveRow(); });
    // relay first, so the question is in the current language; without a message box service the
    // grid is cleared without asking.
    connect(m_cmdAnalyseListeLoeschen, &QPushButton::clicked, this, [this] {
        relay();
        if (services().messageBoxes == nullptr ||
            services().messageBoxes->show(this, text(TextID::Analyse_Suchen_Liste_loeschen),
                                          QString::fromLatin1(shell::contract::ProgramTitle),
                                          Messages::Icon::Question,
                                          Messages::Buttons::YesNo) == Messages::Answer::Yes) {
            m_grid->Clear();
        }
    });
    // Any edit of the criteria drops the name of the analysis that was loaded or taken over.
    connect(m_grid, &uctlCompositionGrid::CompositionChanged, this, [this] { m_lblSuchenAnalyse->clear(); });
    // The receivers of a direct connection run before Show, which then lists the analyses of
    // whatever material() returns.
    connect(m_materialList, &display::uctlMaterialList::MaterialSelected, this,
            [this](const shell::contract::ActivatedMaterial& material) {
                emit MaterialSelected(material);
                Show();
            });
    connect(m_materialList, &display::uctlMaterialList::MaterialHighlited, this, [this] { showHit(); });
    connect(m_materialList, &display::uctlMaterialList::DisplayStatusBarText, this,
            [this](const QString& t) { emit DisplayStatusBarText(t); });
    connect(m_materialList, &display::uctlMaterialList::HideToolTip, this, [this] { emit HideToolTip(); });
    // The list's position is shifted by the list's place in the result frame and the frame's place
    // in the panel, both counted in twips, so the host gets it relative to the panel.
    connect(m_materialList, &display::uctlMaterialList::DisplayToolTip, this,
            [this](const QString& t, int position) {
                const int top = controls::pixelsToTwips(m_materialList->y() + m_fraAnalyseErgebnis->y());
                emit DisplayToolTip(t, position + top);
            });
    layoutPanel();
    // Starts at 12000 by 9000 twips; the layouts resize everything from there.
    resize(controls::twipsToPixels(12000), controls::twipsToPixels(9000));
}

void uctlCompositionSearch::layoutPanel() {
    // Laid out by Qt's layouts: labels and buttons take the width of their text in every language.
    const auto px = controls::twipsToPixels;
    m_cboSuchenLand->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The country box grows with its longest name but never gets narrower than 3000 twips.
    m_cboSuchenLand->setMinimumWidth(px(3000));
    m_cboSuchenAnalyse->setMinimumWidth(px(1500));
    m_cmdAnalyseUebernehmen->setMinimumWidth(px(1800));

    auto* takeOver = new QHBoxLayout(m_fraUebernahme);
    takeOver->setContentsMargins(px(60), px(60), px(60), px(60));
    takeOver->addWidget(m_lblAnalyse);
    // The name of a loaded analysis stands in the list's place while the list is hidden.
    takeOver->addWidget(m_cboSuchenAnalyse, 1);
    takeOver->addWidget(m_lblSuchenAnalyse, 1);
    takeOver->addWidget(m_cmdAnalyseUebernehmen);

    auto* country = new QHBoxLayout;
    country->addWidget(m_lblLand);
    country->addWidget(m_cboSuchenLand);
    country->addStretch(1);
    // The four action buttons stand in one column with the same minimum width; the stretch keeps
    // them at the top.
    auto* buttons = new QVBoxLayout;
    for (auto* b : {m_cmdAnalyseSuchen, m_cmdAnalyseFuzzySearch, m_cmdAnalyseEintragLoeschen,
                    m_cmdAnalyseListeLoeschen}) {
        b->setMinimumWidth(px(1800));
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    auto* criteria = new QHBoxLayout;
    criteria->addWidget(m_grid, 1);
    criteria->addLayout(buttons);
    auto* search = new QVBoxLayout(m_fraAnalyseSuchen);
    search->addLayout(country);
    search->addLayout(criteria, 1);

    auto* result = new QHBoxLayout(m_fraAnalyseErgebnis);
    // The hit list takes 35 parts of the width and the comparison 65; the search group and the
    // results split the height 53 to 47.
    result->addWidget(m_materialList, 35);
    result->addWidget(m_hits, 65);

    auto* panel = new QVBoxLayout(this);
    panel->setContentsMargins(px(60), 0, px(60), px(30));
    panel->addWidget(m_fraUebernahme);
    panel->addWidget(m_fraAnalyseSuchen, 53);
    panel->addWidget(m_fraAnalyseErgebnis, 47);
}

uctlCompositionSearch::~uctlCompositionSearch() = default;

// The base, the grid and the comparison grid all switch together, so the grid's columns and the
// hit comparison match the same mode.
void uctlCompositionSearch::setIsAdvanced(bool advanced) {
    CompositionSearchPanel::setIsAdvanced(advanced);
    m_grid->setIsAdvanced(advanced);
    m_hits->setAdvanced(advanced);
}

void uctlCompositionSearch::setStatusBarText(const QString& textShown) {
    CompositionSearchPanel::setStatusBarText(textShown);
    m_materialList->setStatusBarText(textShown);
}

// The list gets its own copy of the pointer before it is moved into the base.
void uctlCompositionSearch::setApplication(std::shared_ptr<orvik::objects::Application> app) {
    m_materialList->setApplication(app);
    CompositionSearchPanel::setApplication(std::move(app));
}

// relay runs before the grid gets the list, so the grid has its language and services when it
// fills its element choice.
void uctlCompositionSearch::setList(std::shared_ptr<orvik::objects::List> newList) {
    CompositionSearchPanel::setList(newList);
    relay();
    // Dropping the old subscription keeps a replaced list from refilling this panel's countries.
    m_countriesAvailable.reset();
    m_grid->setList(newList);
    if (!newList) {
        return;
    }
    m_countriesAvailable = newList->CountriesAvailable.subscribe(
        [this](const std::shared_ptr<orvik::objects::List::Countries_t>& countries) {
            if (countries) {
                fillCountries(*countries);
            }
        });
    (void)newList->Countries();
    (void)newList->Elements();
}

void uctlCompositionSearch::setShift(int shift) {
    m_grid->setShift(shift);
}

void uctlCompositionSearch::SelectDesignation(const QString& idDesignationCountry) {
    m_materialList->SelectDesignation(idDesignationCountry);
}

// Empty text when there is no language relay or it has no language class yet.
QString uctlCompositionSearch::text(TextID id) const {
    if (dialogLanguage() == nullptr || !dialogLanguage()->LanguageClass()) {
        return {};
    }
    return qs(dialogLanguage()->LanguageClass()->getTextFromDB(id));
}

// Language and services can change after construction, so they are handed down again each time,
// not only once.
void uctlCompositionSearch::relay() {
    m_grid->setDialogLanguage(dialogLanguage());
    m_grid->setServices(services());
    m_materialList->setDialogLanguage(dialogLanguage());
}

// Without an error window service the error is not shown at all.
void uctlCompositionSearch::error(const QString& procedure, int number, const QString& description) {
    if (services().errorWindow != nullptr) {
        services().errorWindow->ShowErrorForm(this, moduleName, procedure, number, description);
    }
}

void uctlCompositionSearch::information(const QString& textShown) {
    if (services().messageBoxes != nullptr) {
        services().messageBoxes->show(this, textShown, QString::fromLatin1(shell::contract::ProgramTitle),
                                      Messages::Icon::Information, Messages::Buttons::Ok);
    }
}

// Entry 0 is "all" with data 0. A key that CLng cannot convert is skipped. If the old id is gone,
// findData gives -1 and std::max picks entry 0: with 7 chosen before and no 7 in the new list,
// "all" is chosen.
void uctlCompositionSearch::fillCountries(const platform::Dictionary<std::string>& countries) {
    // The list is refilled in the order of the current language's names: the choice is kept by id.
    const int previous = selectedCountry();
    m_cboSuchenLand->clear();
    m_cboSuchenLand->addItem(text(TextID::alle), 0);
    const auto keys = countries.keys();
    for (const auto& key : keys) {
        try {
            m_cboSuchenLand->addItem(qs(countries.item(key)), static_cast<int>(platform::CLng(key)));
        } catch (const platform::CallError&) {
            continue; // a key that is no number names no country
        }
    }
    m_cboSuchenLand->setCurrentIndex(std::max(0, m_cboSuchenLand->findData(previous)));
}

// Negative ids are ignored, 0 picks the "all" entry, and an id not in the list leaves the choice
// as it was.
void uctlCompositionSearch::selectCountry(int countryId) {
    if (countryId <= 0 && countryId != 0) {
        return;
    }
    const int index = m_cboSuchenLand->findData(countryId);
    if (index >= 0) {
        m_cboSuchenLand->setCurrentIndex(index);
    }
}

// With nothing chosen this gives 0, the same value as "all".
int uctlCompositionSearch::selectedCountry() const {
    return m_cboSuchenLand->currentIndex() < 0 ? 0 : m_cboSuchenLand->currentData().toInt();
}

void uctlCompositionSearch::setControlsEnabled(bool enabled) {
    // A search switches off once it processes events, and perhaps not at all: only switching off
    // tells what the analysis list was, and only what was switched off is switched on again.
    if (enabled == m_controlsEnabled) {
        return;
    }
    if (!enabled) {
        // With no analyses, Show leaves the list off. A search then records false here, so
        // switching back on keeps the list and the take-over button off.
        m_analysisListEnabled = m_cboSuchenAnalyse->isEnabled();
    }
    m_controlsEnabled = enabled;
    m_grid->setEnabled(enabled);
    for (auto* b : {m_cmdAnalyseUebernehmen, m_cmdAnalyseSuchen, m_cmdAnalyseFuzzySearch,
                    m_cmdAnalyseEintragLoeschen, m_cmdAnalyseListeLoeschen}) {
        b->setEnabled(enabled);
    }
    m_cboSuchenLand->setEnabled(enabled);
    m_cboSuchenAnalyse->setEnabled(enabled && m_analysisListEnabled);
    if (enabled) {
        m_cmdAnalyseUebernehmen->setEnabled(m_analysisListEnabled);
    }
    m_hits->setEnabled(enabled);
}

// The steel is keyed by steel id and designation id together; with no material the key is empty.
void uctlCompositionSearch::Show() {
    // A newly opened steel offers its analyses again in place of the name of a loaded file.
    const std::string shown = material() ? material()->Steel_ID() + '|' + material()->Designation_ID() : "";
    if (shown != m_shownSteel) {
        m_shownSteel = shown;
        m_lblSuchenAnalyse->hide();
        m_cboSuchenAnalyse->show();
    }
    // The combo box is refilled every time, even for the same steel.
    m_cboSuchenAnalyse->clear();
    try {
        // The analyses are read from the open database; after a logout there is none to read.
        if (material() && application() && application()->LoggedIn()) {
            if (const auto compositions = material()->ChemicalCompositions(0)) {
                for (const auto& composition : *compositions) {
                    m_cboSuchenAnalyse->addItem(qs(composition->CompositonDesignation));
                }
            }
        }
    } catch (const platform::CallError& e) {
        error(QStringLiteral("Show"), e.number(), qs(e.description()));
    }
    // The recorded flag follows the combo box, so setControlsEnabled later restores the same
    // state.
    const bool any = m_cboSuchenAnalyse->count() > 0;
    m_cmdAnalyseUebernehmen->setEnabled(any);
    m_cboSuchenAnalyse->setEnabled(any);
    m_analysisListEnabled = any;
    if (any) {
        m_cboSuchenAnalyse->setCurrentIndex(0);
    }
}

void uctlCompositionSearch::CopyComposition() {
    relay();
    try {
        if (!material()) {
            return;
        }
        const auto compositions = material()->ChemicalCompositions(0);
        if (!compositions || compositions->Count() == 0) {
            return;
        }
        // The item is asked for one above the combo index: the first entry, index 0, asks for
        // Item(1).
        const auto composition = compositions->Item(m_cboSuchenAnalyse->currentIndex() + 1);
        if (!composition) {
            return;
        }
        // The name goes to the hidden label; SaveComposition writes that label's text as the
        // second head value.
        showAnalysisName(m_cboSuchenAnalyse->currentText());
        m_cboSuchenAnalyse->show();
        m_lblSuchenAnalyse->hide();
        // The steel's country by its id: the names of the list hold the symbols of other countries too.
        if (material()->CountryId() > 0) {
            selectCountry(material()->CountryId());
        }
        m_grid->ShowComposition(*composition);
    } catch (const platform::CallError& e) {
        error(QStringLiteral("CopyComposition"), e.number(), qs(e.description()));
    }
}

void uctlCompositionSearch::showAnalysisName(const QString& name) {
    m_lblSuchenAnalyse->setText(name);
}

// The results are emptied before the grid is checked, so refused criteria leave an empty result.
// The controls are switched on in every case; setControlsEnabled does nothing if they were never
// switched off.
void uctlCompositionSearch::Search(bool isFuzzy, int reqCompositions, int maxTolerance) {
    relay();
    const display::WaitCursor wait;
    m_hits->Reset();
    m_materialList->ClearList();
    // The emptied list has no count; a search that runs tells its own.
    clearStatus();
    // When the criteria are refused no query runs; TakeForSearch shows its own message.
    if (m_grid->TakeForSearch()) {
        SearchComposition(isFuzzy, reqCompositions, maxTolerance);
    }
    setControlsEnabled(true);
    m_materialList->setFocus();
    // Laid out now, not by the views' timers after the window has painted: it paints once.
    m_grid->grid().layOutNow();
    m_hits->layOutNow();
    m_materialList->grid()->doItemsLayout();
    QApplication::processEvents();
}

void uctlCompositionSearch::SearchComposition(bool isFuzzy, int reqCompositions, int maxTolerance) {
    // The old hits are dropped first, so an early return leaves showHit nothing stale to read.
    m_rsHits.reset();
    if (!application()) {
        return;
    }
    // One statement of a broad search may run for seconds: the progress window's button stops it.
    const auto& connection = application()->Connection();
    display::StatementProgress watched(this, text(TextID::Suche_laeuft), text(TextID::Suche_abbrechen),
                                       connection ? connection->Database() : nullptr, m_progressQuietStart);
    watched.whenEventsStart([this] { setControlsEnabled(false); });
    try {
        m_SearchItems = m_grid->GetCompositionSearchItems();
        const int country = selectedCountry();
        if (isFuzzy) {
            // An m_fuzzyProgress that is set replaces the default reporter. The default shows the
            // tolerance in percent, e.g. step 3 at 20 as "… (20 %)", and returns keepGoing so the
            // query can stop.
            FuzzyProgress steps = m_fuzzyProgress;
            if (!steps) {
                steps = [&watched, this](int step, int tolerance) {
                    watched.showStep(
                        QStringLiteral("%1 (%2 %)").arg(text(TextID::Suche_laeuft)).arg(tolerance), step);
                    return watched.keepGoing();
                };
            }
            m_rsHits = application()->CompositionFuzzySearch(
                country, m_SearchItems, reqCompositions, maxTolerance,
                [&steps](std::int32_t step, std::int32_t tolerance) { return steps(step, tolerance); });
        } else {
            m_rsHits = application()->CompositionSearch(country, m_SearchItems);
        }
        if (watched.stopped()) {
            m_rsHits.reset(); // a stopped search has no hits, never a part of them
        }
        // The builder gets the result, or null, before the empty check, so a search with no hits
        // also replaces what it had.
        offerToCombination();
        // A recordset at both bof and eof has no rows.
        if (!m_rsHits || (m_rsHits->bof() && m_rsHits->eof())) {
            tellStatus(TextID::Suche_erfolglos);
            return;
        }
        m_rsHits->moveLast(); // reads every row, under the watch
        watched.release();
        // After moveLast the record count covers every row.
        tellStatus(TextID::Analysen_gefunden, m_rsHits->recordCount());
        m_materialList->setListType(1);
        m_materialList->setItems(m_rsHits);
        m_materialList->Show();
        // Back at the first row; showHit moves to the highlighted position itself anyway.
        m_rsHits->moveFirst();
        m_materialList->SelectFirstItem();
    } catch (const platform::CallError& e) {
        // Any error other than the cancelled code is reported and the method ends.
        if (e.number() != platform::db::jet::Cancelled) {
            error(QStringLiteral("SearchComposition"), e.number(), qs(e.description()));
            return;
        }
        // Stopped while its rows were read: none of them is offered, shown or counted.
        m_rsHits.reset();
        offerToCombination();
        m_materialList->ClearList();
        tellStatus(TextID::Suche_erfolglos);
    }
}

// The text id and count are stored, not the text, so languageChanged can build the message again
// in the new language.
void uctlCompositionSearch::tellStatus(TextID id, std::optional<std::int32_t> count) {
    m_searchStatus = SearchStatus{id, count};
    setStatusBarText(searchStatusText());
    emit DisplayStatusBarText(statusBarText());
}

// With a count of 12 the message is "12" and a space before the text; without a count it is the
// text alone.
QString uctlCompositionSearch::searchStatusText() const {
    if (!m_searchStatus) {
        return {};
    }
    const QString said = text(m_searchStatus->id);
    return m_searchStatus->count ? QString::number(*m_searchStatus->count) + QStringLiteral(" ") + said
                                 : said;
}

void uctlCompositionSearch::clearStatus() {
    m_searchStatus.reset();
    setStatusBarText(QString());
    emit DisplayStatusBarText(statusBarText());
}

// The advanced grid's hits go to the extended result set and the simple grid's to the plain one;
// null clears the builder's set.
void uctlCompositionSearch::offerToCombination() {
    if (const auto& builder = combinationResultBuilder()) {
        if (IsAdvanced()) {
            builder->SetExtendedCompositionResultSet(m_rsHits, true);
        } else {
            builder->SetCompositionResultSet(m_rsHits, true);
        }
    }
}

// The list's position is a row index into the recordset, which is moved to its first row and then
// to that absolute position.
void uctlCompositionSearch::showHit() {
    const int position = m_materialList->CurrentPos();
    if (!m_rsHits || position < 0 || !application() || !m_SearchItems) {
        return;
    }
    try {
        if (m_rsHits->bof() && m_rsHits->eof()) {
            return;
        }
        m_rsHits->moveFirst();
        m_rsHits->setAbsolutePosition(position);
        const auto id = orvik::common::Helper::CVarStr(m_rsHits->field("ID_Analyse"));
        // The analysis is loaded by the hit's ID_Analyse field, read as a string.
        const auto analysis = application()->ChemicalComposition(id);
        if (!analysis) {
            return;
        }
        bool hasOthers = false;
        // It is compared with the items of the last search, not the grid's current rows, so later
        // edits of the grid do not change the comparison.
        m_hits->ShowRows(
            HitComparison::Build(*analysis, *m_SearchItems, text(TextID::Rest).toStdString(), hasOthers),
            hasOthers);
    } catch (const platform::CallError& e) {
        error(QStringLiteral("MaterialHighlited"), e.number(), qs(e.description()));
    }
}

void uctlCompositionSearch::FuzzySearch() {
    relay();
    bool confirmed = false;
    {
        // The dialog lives in its own block, so it is gone before the search runs. m_runDialog,
        // when set, runs it in place of exec.
        DlgFuzzyPara dialog(dialogLanguage(), this);
        dialog.setCountText(m_FuzzyCount);
        dialog.setMaxToleranceText(m_FuzzyMaxTolerance);
        if (m_runDialog) {
            m_runDialog(dialog);
        } else {
            dialog.exec();
        }
        confirmed = dialog.Confirmed;
        // Only confirmed values are kept, so the next dialog shows the last confirmed ones.
        if (confirmed) {
            m_FuzzyCount = dialog.countText();
            m_FuzzyMaxTolerance = dialog.maxToleranceText();
        }
    }
    // What the dialog covered is painted by the search's first events, once its quiet start is
    // over, or when it ends: a quick search paints its switched-off controls never.
    if (confirmed) {
        // Whitespace is trimmed before the conversion: " 5 " gives 5, while "5a" or an empty text
        // gives 0 and leads to the message.
        const auto whole = [](const QString& t) {
            bool ok = false;
            const int value = t.trimmed().toInt(&ok);
            return ok ? value : 0;
        };
        const int count = whole(m_FuzzyCount);
        const int tolerance = whole(m_FuzzyMaxTolerance);
        if (count < 1 || tolerance < 1) {
            if (services().messageBoxes != nullptr) {
                services().messageBoxes->show(this, text(TextID::Ungueltige_Argumente_Fuzzy_Suche),
                                              QString::fromLatin1(shell::contract::ProgramTitle),
                                              Messages::Icon::Exclamation, Messages::Buttons::Ok);
            }
        } else {
            Search(true, count, tolerance);
        }
    }
    // Also runs after a cancelled dialog or refused values, where it changes nothing unless the
    // controls were off.
    setControlsEnabled(true);
}

// The root comes from DataFolder::WritableRoot with the program path, empty when there is no
// application. Creating the folder uses an error code, so a failure throws nothing and the path is
// returned anyway.
QString uctlCompositionSearch::ExportFolder() const {
    const auto app = application();
    const auto program = app ? app->Settings().ApplicationPath() : std::string();
    const std::filesystem::path folder =
        std::filesystem::path(orvik::common::DataFolder::WritableRoot(program, "export")) / "export";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return QString::fromStdString(folder.string());
}

void uctlCompositionSearch::SaveComposition() {
    relay();
    if (services().fileDialogs == nullptr) {
        return;
    }
    const auto file = services().fileDialogs->saveFileName(this, QStringLiteral("Analyse speichern"),
                                                           ExportFolder(), fileFilter, QStringLiteral("anl"));
    if (file.trimmed().isEmpty()) {
        return;
    }
    // The test is "contains", not "ends with": "a.anl.txt" passes.
    if (!file.contains(QStringLiteral(".anl"))) {
        information(text(TextID::Analyse_Speichern_falsche_Dateiendung));
        return;
    }
    // The three head values are the chosen country's symbol, the name of the analysis taken over
    // or loaded, and the material number.
    const QString country = application() ? qs(application()->CountrySmbol(selectedCountry())) : QString();
    const QString materialNo = material() ? qs(material()->MaterialNo()) : QString();
    // The result is not used here; WriteFile reports a file it could not write.
    m_grid->WriteFile(file, country, m_lblSuchenAnalyse->text(), materialNo);
}

// A given name skips the open dialog.
void uctlCompositionSearch::LoadComposition(const QString& given) {
    relay();
    QString file = given;
    if (file.trimmed().isEmpty()) {
        if (services().fileDialogs == nullptr) {
            return;
        }
        file = services().fileDialogs->openFileName(this, QStringLiteral("Analyse laden"), ExportFolder(),
                                                    fileFilter);
    }
    if (file.trimmed().isEmpty()) {
        return;
    }
    if (!file.contains(QStringLiteral(".anl"))) {
        information(text(TextID::Analyse_Speichern_falsche_Dateiendung));
        return;
    }
    Analysis analysis;
    const auto status =
        AnalysisFile::Read(file.toStdString(), orvik::common::Helper::GetDecimalString(), analysis);
    // A damaged file and a file that is not an analysis at all get different messages.
    if (status != AnalysisFile::Status::Loaded) {
        information(text(status == AnalysisFile::Status::Damaged
                             ? TextID::Fehlerhafter_Aufbau_einer_gespeicherten_Analysedatei
                             : TextID::Dies_ist_keine_Graukant_Analyse_oder_die_Datei_ist_beschaedigt));
        return;
    }
    // When the simple grid cannot hold the analysis, nothing is loaded here. A yes hands the file
    // to the host through the signal.
    if (!IsAdvanced() && !AnalysisFile::FitsSimpleGrid(analysis)) {
        if (services().messageBoxes != nullptr &&
            services().messageBoxes->show(this, text(TextID::Keine_Standard_Analyse_Suche),
                                          QString::fromLatin1(shell::contract::ProgramTitle),
                                          Messages::Icon::Question,
                                          Messages::Buttons::YesNo) == Messages::Answer::Yes) {
            emit UnableToLoadStandardComparisonFromDisk(file);
        }
        return;
    }
    try {
        // The country symbol of the file reaches the query only quoted by the data service.
        if (application() && !analysis.Country.empty()) {
            // Only a positive id changes the country choice.
            const auto id = application()->countryId(analysis.Country);
            if (id > 0) {
                selectCountry(id);
            }
        }
        // The label replaces the combo box until Show meets another steel or ResetControl runs.
        showAnalysisName(qs(analysis.Designation));
        m_lblSuchenAnalyse->show();
        m_cboSuchenAnalyse->hide();
        m_grid->LoadRows(analysis);
    } catch (const platform::CallError& e) {
        error(QStringLiteral("loadAnalyse"), e.number(), qs(e.description()));
    }
}

void uctlCompositionSearch::ChangeElementEntry() {
    m_grid->ChangeElementEntry();
}

// Back to the state after construction; clearing m_shownSteel makes the next Show bring the combo
// box back.
void uctlCompositionSearch::ResetControl() {
    m_grid->Clear();
    m_materialList->ClearList();
    m_hits->Reset();
    if (m_cboSuchenLand->count() > 0) {
        m_cboSuchenLand->setCurrentIndex(0);
    }
    m_cboSuchenAnalyse->clear();
    m_cboSuchenAnalyse->show();
    m_cboSuchenAnalyse->setEnabled(false);
    m_cmdAnalyseUebernehmen->setEnabled(false);
    m_analysisListEnabled = false;
    m_lblSuchenAnalyse->hide();
    m_shownSteel.clear();
}

void uctlCompositionSearch::languageAboutToChange() {
    // Saved before the switch, because the country list is refilled in the new language's order.
    m_savedCountryId = selectedCountry();
}

void uctlCompositionSearch::languageChanged() {
    relay();
    // The main window has refilled the shared list's countries for every panel already; asking the
    // list again would set every other panel's country list back to its first entry.
    if (m_grid->isEnabled() && m_savedCountryId) {
        Show();
        selectCountry(*m_savedCountryId);
    }
    m_savedCountryId.reset();
    if (dialogLanguage() != nullptr && dialogLanguage()->LanguageClass()) {
        // The language class adjusts the panel's captions through the form wrapper.
        orvik::common::qt::QtLanguageForm form(*this);
        dialogLanguage()->LanguageClass()->adjustForm(form);
    }
    m_grid->applyCaptions();
    m_hits->layoutColumns();
    if (m_cboSuchenLand->count() > 0) {
        // Entry 0 is the "all" entry that fillCountries adds first.
        m_cboSuchenLand->setItemText(0, text(TextID::alle));
    }
    // The switch empties the status bar; the page shown tells its search again, in the new language.
    if (m_searchStatus) {
        setStatusBarText(searchStatusText());
        if (isVisible()) {
            emit DisplayStatusBarText(statusBarText());
        }
    }
}

void uctlCompositionSearch::showEvent(QShowEvent* event) {
    CompositionSearchPanel::showEvent(event);
    // The host may have set the language or services since the last call.
    relay();
    // The list sizes its columns by its view, which has its final width only once it is shown.
    // Only the columns: the hit the user went to stays marked.
    QTimer::singleShot(0, m_materialList, &display::uctlMaterialList::layoutColumns);
}

// Every mouse move restores the status text. The event is passed on to the base, so it is not
// consumed here.
bool uctlCompositionSearch::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        emit HideToolTip();
        emit DisplayStatusBarText(statusBarText());
    }
    return CompositionSearchPanel::eventFilter(watched, event);
}

} // namespace composition
