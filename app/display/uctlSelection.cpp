/*
 * A selection panel with four filter combo boxes and three designation-kind check boxes on the
 * left, and a search line over a material list on the right. ReloadMaterialList and Show read the
 * filters into m_applied and run the List's Materials query with a blank pattern. A search with
 * wildcards or a bracket pattern reruns that query with a pattern condition. Results arriving
 * through the subscribed MaterialsAvailable event go to m_currentDesignationList or
 * m_patternResult by pattern, then feed the list and the combination result builder. Subscriptions
 * are replaced on each setList. Filter choices survive a language change by being saved as stable
 * ids in languageAboutToChange and restored in languageChanged.
 */
#include "uctlSelection.h"

#include "DisplayTexts.h"
#include "MaterialDisplayInfo.h"
#include "SearchText.h"
#include "SpecialCombo.h"
#include "WaitCursor.h"
#include "common/Exception.h"
#include "common/ProgrammSettings.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "platform/db/Dao.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/ErrorWindow.h"
#include "uctlMaterialList.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace display {

namespace {

using orvik::common::TextID;

// A list counts as empty when the recordset is null, closed, or positioned at both BOF and EOF, as
// an open recordset with no rows is.
bool isEmptyList(const std::shared_ptr<platform::db::Recordset>& records) {
    return records == nullptr || !records->isOpen() || (records->bof() && records->eof());
}

// The count is read after moving to the last record, so the recordset's cursor is left there. An
// empty list or a CallError from either call gives 0.
std::int32_t recordCount(const std::shared_ptr<platform::db::Recordset>& records) {
    if (isEmptyList(records)) {
        return 0;
    }
    try {
        records->moveLast();
        return records->recordCount();
    } catch (const platform::CallError&) {
        return 0;
    }
}

} // namespace

uctlSelection::uctlSelection(QWidget* parent)
    : SelectionPanel(parent), m_filterFrame(new QGroupBox(QStringLiteral(" Filter "), this)),
      m_designationFrame(new QGroupBox(QStringLiteral(" Bezeichnungen "), this)) {
    m_filterFrame->setObjectName(QStringLiteral("fraFilter"));
    m_designationFrame->setObjectName(QStringLiteral("fraBezeichnungen"));
    auto* page = new QHBoxLayout(this);
    page->addWidget(m_filterFrame, 1);
    page->addWidget(m_designationFrame, 1);

    auto* filters = new QVBoxLayout(m_filterFrame);
    // Entry i of both arrays belongs to m_filters[i], so their order must match the Filter values
    // that index m_filters elsewhere.
    const std::array<const char*, FilterCount_> names{"cboStahlgruppe", "cboNormen", "cboLieferfirma",
                                                      "cboLand"};
    const std::array<const char*, FilterCount_> captions{"Stahlgruppe", "Norm", "Lieferfirma", "Land"};
    for (int i = 0; i < FilterCount_; ++i) {
        auto* label = new QLabel(QString::fromUtf8(captions[static_cast<std::size_t>(i)]), m_filterFrame);
        label->setObjectName(QStringLiteral("lblAuswahl"));
        label->setProperty("index", i);
        auto* combo = new QComboBox(m_filterFrame);
        combo->setObjectName(QString::fromLatin1(names[static_cast<std::size_t>(i)]));
        // The filter on each combo lets eventFilter show or hide the tooltip when the Standard or
        // Supplier combo gains or loses focus.
        combo->installEventFilter(this);
        label->setBuddy(combo);
        filters->addWidget(label);
        filters->addWidget(combo);
        m_labels[static_cast<std::size_t>(i)] = label;
        m_filters[static_cast<std::size_t>(i)] = combo;
    }
    filters->addStretch(1);
    m_materialNumbers = new QCheckBox(QStringLiteral("Werkstoff-Nr."), m_filterFrame);
    m_materialNumbers->setObjectName(QStringLiteral("chkWerkstoffnr"));
    m_symbols = new QCheckBox(QStringLiteral("Kurznamen"), m_filterFrame);
    m_symbols->setObjectName(QStringLiteral("chkKurznamen"));
    m_tradenames = new QCheckBox(QStringLiteral("Firmenbezeichnungen"), m_filterFrame);
    m_tradenames->setObjectName(QStringLiteral("chkFirmenbezeichnung"));
    m_reset = new QPushButton(QStringLiteral("Filter &zurücksetzen"), m_filterFrame);
    m_reset->setObjectName(QStringLiteral("cmdFilterReset"));
    m_apply = new QPushButton(QStringLiteral("&Aktualisieren"), m_filterFrame);
    m_apply->setObjectName(QStringLiteral("cmdAktualisieren"));
    auto* bottom = new QGridLayout;
    bottom->addWidget(m_materialNumbers, 0, 0);
    bottom->addWidget(m_symbols, 1, 0);
    bottom->addWidget(m_tradenames, 2, 0);
    bottom->addWidget(m_reset, 1, 1, Qt::AlignRight);
    bottom->addWidget(m_apply, 2, 1, Qt::AlignRight);
    filters->addLayout(bottom);

    auto* designations = new QVBoxLayout(m_designationFrame);
    m_search = new QLineEdit(m_designationFrame);
    m_search->setObjectName(QStringLiteral("txtSuchen"));
    m_search->installEventFilter(this);
    m_list = new uctlMaterialList(m_designationFrame);
    m_standardInfo = new QPlainTextEdit(m_designationFrame);
    m_standardInfo->setObjectName(QStringLiteral("txtStandardInfo"));
    m_standardInfo->setReadOnly(true);
    m_standardInfo->hide();
    designations->addWidget(m_search);
    designations->addWidget(m_list, 1);
    designations->addWidget(m_standardInfo, 1);

    // All three kinds start checked, and kindToggled keeps at least one checked.
    for (auto* box : {m_materialNumbers, m_symbols, m_tradenames}) {
        box->setChecked(true);
        connect(box, &QCheckBox::toggled, this, [this, box] { kindToggled(box); });
    }
    connect(m_apply, &QPushButton::clicked, this, &uctlSelection::ReloadMaterialList);
    connect(m_reset, &QPushButton::clicked, this, &uctlSelection::resetFilters);
    connect(m_list, &uctlMaterialList::MaterialSelected, this, &uctlSelection::materialSelected);
    connect(m_list, &uctlMaterialList::DisplayStatusBarText, this, &uctlSelection::DisplayStatusBarText);
    // A list that cannot be read (a damaged filter database) is told, not shown as an empty list.
    connect(m_list, &uctlMaterialList::ReadFailed, this,
            [this](std::int32_t number, const QString& description) {
                // Without an error window the failure is dropped. The wait cursor is restored
                // first so it does not stay over the error form.
                if (services().errorWindow != nullptr) {
                    WaitCursor::restoreAll();
                    services().errorWindow->ShowErrorForm(this, QStringLiteral("uctlMaterialList"),
                                                          QStringLiteral("Show"), number, description);
                }
            });
    // activated fires only on a user pick, not on setCurrentIndex, so refilling or restoring these
    // combos shows no tooltip.
    for (const Filter which : {Standard, Supplier}) {
        connect(m_filters[which], &QComboBox::activated, this, [this, which] { showFilterToolTip(which); });
    }
    // Mouse tracking delivers MouseMove without a pressed button, so hovering the panel restores
    // its status bar text through eventFilter.
    for (auto* widget : std::initializer_list<QWidget*>{this, m_filterFrame, m_designationFrame, m_search}) {
        widget->setMouseTracking(true);
        widget->installEventFilter(this);
    }
}

uctlSelection::~uctlSelection() = default;

// The material list gets the same application, with the dialog language, through syncList.
void uctlSelection::setApplication(std::shared_ptr<orvik::objects::Application> application) {
    SelectionPanel::setApplication(std::move(application));
    syncList();
}

void uctlSelection::setStatusBarText(const QString& text) {
    SelectionPanel::setStatusBarText(text);
    m_list->setStatusBarText(text);
}

// Earlier subscriptions are dropped from m_listEvents before subscribing to the new list. A null
// list leaves none, so no results or errors reach this panel.
void uctlSelection::setList(std::shared_ptr<orvik::objects::List> list) {
    SelectionPanel::setList(list);
    m_listEvents.clear();
    if (list == nullptr) {
        return;
    }
    m_listEvents.push_back(list->CountriesAvailable.subscribe(
        [this](const auto& countries) { fillFromDictionary(*m_filters[Country], *countries); }));
    m_listEvents.push_back(list->SteelgroupsAvailable.subscribe(
        [this](const auto& groups) { fillFromDictionary(*m_filters[Steelgroup], *groups); }));
    m_listEvents.push_back(list->SuppliersAvailable.subscribe([this](const auto& s) { fillSuppliers(s); }));
    m_listEvents.push_back(list->StandardsAvailable.subscribe([this](const auto& s) { fillStandards(s); }));
    m_listEvents.push_back(list->MaterialsAvailable.subscribe(
        [this](const auto& records, const std::string& pattern) { materialsAvailable(records, pattern); }));
    m_listEvents.push_back(
        list->ManagerException.subscribe([this](const auto& error) { listFailed(error); }));
}

// Each combo gets a SpecialCombo for type-ahead. The check boxes are set again and the list
// synced, so Init can follow setApplication.
void uctlSelection::Init() {
    for (int i = 0; i < FilterCount_; ++i) {
        const auto which = static_cast<Filter>(i);
        auto* typeAhead = new SpecialCombo(*m_filters[which]);
        // An entry chosen by typing is a pick like a click: the lists with a tooltip show it.
        if (which == Standard || which == Supplier) {
            connect(typeAhead, &SpecialCombo::chosen, this, [this, which] { showFilterToolTip(which); });
        }
    }
    for (auto* box : {m_materialNumbers, m_symbols, m_tradenames}) {
        box->setChecked(true);
    }
    syncList();
}

// Count is the row count of the unfiltered result. FilterCount is the row count of the pattern
// result, 0 when no pattern search ran.
int uctlSelection::Count() const {
    return recordCount(m_currentDesignationList);
}

int uctlSelection::FilterCount() const {
    return recordCount(m_patternResult);
}

// Only the shown list and the search text go; the stored recordsets stay.
void uctlSelection::ClearMaterialList() {
    m_list->ClearList();
    m_search->clear(); // what was searched went with the list
}

// Undoes an earlier standard note by showing the list again. A combo with entries but no current
// item is set to its first entry, "all", so readFilters sees -1 rather than an invalid value.
void uctlSelection::ReloadMaterialList() {
    const WaitCursor wait;
    m_list->show();
    m_standardInfo->hide();
    for (auto* combo : m_filters) {
        if (combo->currentIndex() < 0 && combo->count() > 0) {
            combo->setCurrentIndex(0);
        }
    }
    // m_applied is taken even without a list, so materialSelected reports the supplier of this
    // reload.
    m_applied = readFilters();
    if (list() == nullptr) {
        return;
    }
    // The pattern result belonged to the previous filters. The blank pattern makes a reply through
    // materialsAvailable land in m_currentDesignationList.
    m_patternResult = nullptr;
    const auto& a = m_applied;
    m_currentDesignationList = list()->Materials(a.steelgroup, a.standard, a.standardType, a.supplier,
                                                 a.country, a.materialNumbers, a.symbols, a.tradenames, "");
    if (combinationResultBuilder() != nullptr) {
        combinationResultBuilder()->SetDesignationResultSet(m_currentDesignationList, true,
                                                            list()->MembersOf(m_currentDesignationList));
    }
    // Runs after the query so that an empty result for a replaced standard shows the replacement
    // note instead of an empty list.
    showStandardInfo();
    m_search->setFocus();
}

// Unlike ReloadMaterialList, this shows no wait cursor, leaves the combination result builder and
// the standard note alone, and does nothing without a list.
void uctlSelection::Show() {
    if (list() == nullptr) {
        return;
    }
    syncList();
    m_applied = readFilters();
    m_patternResult = nullptr;
    // The whole list comes anew from its top: the text searched in the old one no longer applies.
    m_search->clear();
    const auto& a = m_applied;
    m_currentDesignationList = list()->Materials(a.steelgroup, a.standard, a.standardType, a.supplier,
                                                 a.country, a.materialNumbers, a.symbols, a.tradenames, "");
}

// Focus moves to the list only when the search found an entry, so a failed search leaves the user
// typing in the search line.
void uctlSelection::Search() {
    if (m_list->Search(m_search->text())) {
        m_list->setFocus();
    }
}

void uctlSelection::SelectDesignation(const QString& idDesignationCountry) {
    m_list->SelectDesignation(idDesignationCountry);
}

// Blanks are removed first, so "  " counts as empty and restores the full unfiltered list. Plain
// text positions the list by Search. Text with wildcards or pattern characters reruns the query
// only for a valid bracket pattern over a non-empty current list. Its rows arrive through
// materialsAvailable and go to m_patternResult because the pattern is not blank.
void uctlSelection::searchEntered() {
    emit DisplayStatusBarText(QString());
    const auto text = SearchText::removeBlanks(m_search->text().toStdString());
    if (!SearchText::HasStarWildcard(text) && !SearchText::HasPatternChars(text)) {
        if (text.empty()) {
            m_patternResult = nullptr;
            m_list->setItems(m_currentDesignationList);
            if (combinationResultBuilder() != nullptr) {
                combinationResultBuilder()->SetDesignationResultSet(
                    m_currentDesignationList, true, list()->MembersOf(m_currentDesignationList));
            }
            m_list->Show();
        } else {
            Search();
        }
    } else if (SearchText::IsBracketPatternValid(text) && !isEmptyList(m_currentDesignationList) &&
               list() != nullptr) {
        const auto& a = m_applied;
        m_patternResult =
            list()->Materials(a.steelgroup, a.standard, a.standardType, a.supplier, a.country,
                              a.materialNumbers, a.symbols, a.tradenames, SearchText::patternCondition(text));
    }
    // Checked after every branch, including an invalid pattern that ran nothing.
    reportEmptyList();
}

// Looks at the shown list, not at the stored recordsets.
void uctlSelection::reportEmptyList() {
    if (m_list->Count() == 0) {
        emit DisplayStatusBarText(DisplayTexts::text(dialogLanguage(), TextID::Suche_erfolglos));
    }
}

// Ids, not combo rows, are saved because the combos are refilled in the new language and rows may
// move. For Standard the id is the StandardId of the chosen entry, not the combo's item key.
void uctlSelection::languageAboutToChange() {
    Saved saved;
    for (int i = 0; i < FilterCount_; ++i) {
        saved.ids[static_cast<std::size_t>(i)] = stableId(static_cast<Filter>(i));
    }
    saved.materialNumbers = m_materialNumbers->isChecked();
    saved.symbols = m_symbols->isChecked();
    saved.tradenames = m_tradenames->isChecked();
    m_saved = saved;
}

// The saved state is used once and cleared, so a languageChanged with no preceding
// languageAboutToChange keeps the current choices.
void uctlSelection::languageChanged() {
    if (m_saved) {
        for (int i = 0; i < FilterCount_; ++i) {
            selectStableId(static_cast<Filter>(i), m_saved->ids[static_cast<std::size_t>(i)]);
        }
        m_materialNumbers->setChecked(m_saved->materialNumbers);
        m_symbols->setChecked(m_saved->symbols);
        m_tradenames->setChecked(m_saved->tradenames);
        m_saved.reset();
    }
    syncList();
    DisplayTexts::adjustForm(dialogLanguage(), *this);
}

// Enter in the search line runs searchEntered and is consumed so the line edit never gets it.
// Other key presses clear the status text and then report an empty list. Key releases drive the
// direct search. Every event still reaches SelectionPanel::eventFilter except the consumed Enter.
bool uctlSelection::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (watched == m_search) {
        if (type == QEvent::KeyPress) {
            const auto key = static_cast<QKeyEvent*>(event)->key();
            emit DisplayStatusBarText(QString());
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                searchEntered();
                return true;
            }
            reportEmptyList();
        } else if (type == QEvent::KeyRelease) {
            keyReleasedInSearch(static_cast<QKeyEvent*>(event)->key());
        } else if (type == QEvent::FocusOut) {
            emit DisplayStatusBarText(QString());
        }
    }
    if (type == QEvent::MouseMove && (watched == this || watched == m_filterFrame ||
                                      watched == m_designationFrame || watched == m_search)) {
        emit DisplayStatusBarText(statusBarText());
    }
    // Only the Standard and Supplier combos have tooltips: focus in shows one for the chosen
    // entry, focus out hides it.
    const bool tipList = watched == m_filters[Standard] || watched == m_filters[Supplier];
    if (tipList && type == QEvent::FocusIn) {
        showFilterToolTip(watched == m_filters[Standard] ? Standard : Supplier);
    } else if (tipList && type == QEvent::FocusOut) {
        emit HideToolTip();
    }
    return SelectionPanel::eventFilter(watched, event);
}

// Also used for steel groups. The blocker keeps clear, addItem and setCurrentIndex from emitting
// combo signals. Row 0 is "all" with data -1, which itemId passes on as "no filter".
void uctlSelection::fillFromDictionary(QComboBox& combo, const orvik::objects::List::Countries_t& entries) {
    const QSignalBlocker block(combo);
    combo.clear();
    combo.addItem(DisplayTexts::text(dialogLanguage(), TextID::alle), -1);
    for (const auto& entry : entries) {
        combo.addItem(QString::fromStdString(entry.item), platform::CLng(entry.key));
    }
    combo.setCurrentIndex(0);
}

// The collection is kept for chosenSupplier, which maps combo row i to Item(i). Rows are added in
// collection order after the "all" row to keep that mapping, so row 3 is the collection's third
// supplier.
void uctlSelection::fillSuppliers(const std::shared_ptr<orvik::objects::Suppliers>& suppliers) {
    m_supplierList = suppliers;
    auto& combo = *m_filters[Supplier];
    const QSignalBlocker block(combo);
    combo.clear();
    combo.addItem(DisplayTexts::text(dialogLanguage(), TextID::alle), -1);
    if (suppliers != nullptr) {
        for (const auto& supplier : *suppliers) {
            combo.addItem(QString::fromStdString(supplier->Name), supplier->Supplier_ID);
        }
    }
    combo.setCurrentIndex(0);
}

// InitializeStep fires at entries 0, 50, 100 and so on, so 120 standards give three steps. The
// collection is kept for chosenStandard and selectStableId, which look entries up by the combo's
// item key.
void uctlSelection::fillStandards(const std::shared_ptr<orvik::objects::List::Standards_t>& standards) {
    m_standards = standards;
    auto& combo = *m_filters[Standard];
    const QSignalBlocker block(combo);
    combo.clear();
    combo.addItem(DisplayTexts::text(dialogLanguage(), TextID::alle), -1);
    if (standards != nullptr) {
        int i = 0;
        for (const auto& entry : *standards) {
            combo.addItem(QString::fromStdString(entry.item->Name), platform::CLng(entry.key));
            if (i % 50 == 0) {
                emit InitializeStep();
            }
            ++i;
        }
    }
    combo.setCurrentIndex(0);
}

// The failure flag is taken and reset first, so a failed query suppresses the "nothing found"
// message only for the next result. A pattern that trims to blank marks an unfiltered result, and
// anything else marks a pattern result.
void uctlSelection::materialsAvailable(const std::shared_ptr<platform::db::Recordset>& records,
                                       const std::string& pattern) {
    const bool failed = m_queryFailed;
    m_queryFailed = false;
    if (QString::fromStdString(pattern).trimmed().isEmpty()) {
        m_currentDesignationList = records;
    } else {
        m_patternResult = records;
    }
    if (combinationResultBuilder() != nullptr) {
        combinationResultBuilder()->SetDesignationResultSet(
            records, true,
            list() != nullptr ? list()->MembersOf(records)
                              : orvik::objects::CombinationResultBuilder::Members());
    }
    m_list->setListType(0);
    m_list->setItems(records);
    m_list->Show();
    // A failed search was shown in the error window; only a search that ran finds nothing.
    if (isEmptyList(records) && !failed) {
        message(TextID::Keinen_passenden_Werkstoff_gefunden);
    }
}

// The flag is set even when there is no error window or no error object, so the following empty
// result still shows no message.
void uctlSelection::listFailed(const std::shared_ptr<const orvik::common::Exception>& error) {
    m_queryFailed = true;
    if (error == nullptr || services().errorWindow == nullptr) {
        return;
    }
    WaitCursor::restoreAll();
    services().errorWindow->ShowErrorForm(this, QString::fromStdString(error->Modul()),
                                          QString::fromStdString(error->Procedure()), error->Number(),
                                          QString::fromStdString(error->Description()));
}

// Standard id and type come from the chosen list entry and are both -1 when none is chosen. The
// supplier object is kept beside its id so materialSelected can use its address and id.
uctlSelection::Applied uctlSelection::readFilters() const {
    Applied applied;
    applied.steelgroup = itemId(Steelgroup);
    applied.supplierEntry = chosenSupplier();
    if (const auto* standard = chosenStandard()) {
        applied.standard = standard->StandardId;
        applied.standardType = standard->StandardType;
    } else {
        applied.standard = -1;
        applied.standardType = -1;
    }
    applied.supplier = itemId(Supplier);
    applied.country = itemId(Country);
    applied.tradenames = m_tradenames->isChecked();
    applied.symbols = m_symbols->isChecked();
    applied.materialNumbers = m_materialNumbers->isChecked();
    return applied;
}

// With no current item currentData is invalid and gives -1, the same value the "all" row stores.
std::int32_t uctlSelection::itemId(Filter which) const {
    const auto chosen = m_filters[which]->currentData();
    return chosen.isValid() ? chosen.toInt() : -1;
}

// Row 0 is "all" and rows past the collection's count have no supplier; both give null.
std::shared_ptr<orvik::objects::Supplier> uctlSelection::chosenSupplier() const {
    const int index = m_filters[Supplier]->currentIndex();
    if (index < 1 || m_supplierList == nullptr || index > m_supplierList->Count()) {
        return nullptr;
    }
    return m_supplierList->Item(index);
}

// The combo's item data is the key into m_standards, not the StandardId.
const orvik::objects::StandardListEntry* uctlSelection::chosenStandard() const {
    if (m_standards == nullptr || m_filters[Standard]->currentIndex() < 1) {
        return nullptr;
    }
    const auto* entry = m_standards->find(platform::Variant(itemId(Standard)));
    return entry != nullptr ? entry->get() : nullptr;
}

// nullopt stands for "all" or no current item. Standard uses StandardId because the item keys may
// differ between languages.
std::optional<std::int32_t> uctlSelection::stableId(Filter which) const {
    if (m_filters[which]->currentIndex() < 1) {
        return std::nullopt;
    }
    if (which == Standard) {
        const auto* standard = chosenStandard();
        return standard != nullptr ? std::optional<std::int32_t>(standard->StandardId) : std::nullopt;
    }
    return itemId(which);
}

// Without an id, or when no row matches, row 0 ("all") is chosen. The blocker keeps the restore
// from firing combo signals, and an empty combo is left as it is.
void uctlSelection::selectStableId(Filter which, std::optional<std::int32_t> id) {
    auto& combo = *m_filters[which];
    const QSignalBlocker block(combo);
    int index = 0;
    if (id) {
        for (int i = 1; i < combo.count(); ++i) {
            const auto value = combo.itemData(i).toInt();
            if (which == Standard) {
                const auto* entry =
                    m_standards != nullptr ? m_standards->find(platform::Variant(value)) : nullptr;
                if (entry != nullptr && (*entry)->StandardId == *id) {
                    index = i;
                    break;
                }
            } else if (value == *id) {
                index = i;
                break;
            }
        }
    }
    if (combo.count() > 0) {
        combo.setCurrentIndex(index);
    }
}

// Every combo goes back to "all", every kind is checked, and the list is queried again with those
// filters.
void uctlSelection::resetFilters() {
    for (auto* combo : m_filters) {
        if (combo->count() > 0) {
            combo->setCurrentIndex(0);
        }
    }
    for (auto* box : {m_materialNumbers, m_symbols, m_tradenames}) {
        box->setChecked(true);
    }
    ReloadMaterialList();
}

// A toggle that would leave no kind checked is reversed on the same box, so unchecking the last
// one re-checks it. That re-check toggles again but finds a box checked and stops.
void uctlSelection::kindToggled(QCheckBox* box) {
    if (!m_materialNumbers->isChecked() && !m_symbols->isChecked() && !m_tradenames->isChecked()) {
        box->setChecked(true);
    }
}

// The note needs a chosen standard, an empty result and a non-empty ReplacedBy text. It then
// replaces the list in the designation frame until the next ReloadMaterialList shows the list
// again.
void uctlSelection::showStandardInfo() {
    if (m_filters[Standard]->currentIndex() < 1 || !isEmptyList(m_currentDesignationList)) {
        return;
    }
    const auto* standard = chosenStandard();
    if (standard == nullptr || standard->ReplacedBy.empty()) {
        return;
    }
    const auto* relay = dialogLanguage();
    m_standardInfo->setPlainText(DisplayTexts::text(relay, TextID::Siehe_Unter) + QStringLiteral("\n\n") +
                                 DisplayTexts::text(relay, TextID::Nachfolgedokument) + QStringLiteral("\n") +
                                 QString::fromStdString(standard->ReplacedBy));
    m_list->hide();
    m_standardInfo->show();
}

// The text stays empty when nothing is chosen or a CallError is raised, and even empty text is
// emitted. The position passed is the combo's vertical offset within the panel multiplied by 15.
void uctlSelection::showFilterToolTip(Filter which) {
    QString text;
    try {
        if (which == Supplier) {
            if (const auto supplier = chosenSupplier()) {
                text = QString::fromStdString(supplier->Address);
            }
        } else if (const auto* standard = chosenStandard(); standard != nullptr && application() != nullptr) {
            text = QString::fromStdString(standard->GetInfo(*application()));
        }
    } catch (const platform::CallError&) {
        text.clear();
    }
    emit DisplayToolTip(text, m_filters[which]->mapTo(this, QPoint(0, 0)).y() * 15);
}

// A MaterialDisplayInfo is given the supplier from m_applied, or no supplier when none was
// applied. Any other display info only has its supplier hidden and its address cleared.
void uctlSelection::materialSelected(const shell::contract::ActivatedMaterial& material) {
    if (auto info = std::dynamic_pointer_cast<MaterialDisplayInfo>(materialDisplayInfo())) {
        // The supplier whose designations the list shows, not the one the filter list shows now.
        if (const auto& supplier = m_applied.supplierEntry) {
            info->setFilterAddress(supplier->Address);
            info->setShowSupplier(true);
            info->setCompanyId(supplier->Supplier_ID);
        } else {
            info->setFilterAddress({});
            info->setShowSupplier(false);
            info->setCompanyId(0);
        }
    } else if (materialDisplayInfo() != nullptr) {
        materialDisplayInfo()->setShowSupplier(false);
        materialDisplayInfo()->setFilterAddress({});
    }
    emit MaterialSelected(material);
}

// Enter is skipped because the key press already ran the search. Typing moves the list only when
// the DirektSuche setting is 1.
void uctlSelection::keyReleasedInSearch(int key) {
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        return;
    }
    if (const auto app = application(); app && app->Settings().DirektSuche() == 1) {
        m_list->Search(m_search->text());
    }
}

// Without a message box service the message is dropped.
void uctlSelection::message(TextID id) {
    if (services().messageBoxes == nullptr) {
        return;
    }
    services().messageBoxes->show(
        this, DisplayTexts::text(dialogLanguage(), id), QString::fromLatin1(shell::contract::ProgramTitle),
        platform::qt::MessageBoxes::Icon::Information, platform::qt::MessageBoxes::Buttons::Ok);
}

// Keeps the material list on the panel's dialog language and application. Called after each change
// of either.
void uctlSelection::syncList() {
    m_list->setDialogLanguage(dialogLanguage());
    m_list->setApplication(application());
}

} // namespace display
