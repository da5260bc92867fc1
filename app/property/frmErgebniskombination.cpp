/*
 * The window mirrors a shared CombinationResultBuilder into four check boxes, writes the ticked
 * kinds back when Combine is clicked, and has the builder build its list on Combine and on every
 * showing. The grid is not filled ahead: it gets a row count and a row source, and each row is
 * made from the items held in m_shown when the grid reads it. Material numbers are looked up in
 * batches of the rows around the one read and cached per steel and country. The builder's
 * ListReseted empties cache and grid, and its ThrowException opens the error window. A double
 * click or Enter on a row moves the list to that item and raises MaterialSelected.
 */
#include "frmErgebniskombination.h"

#include "Grid.h"
#include "StatusBar.h"
#include "WaitCursor.h"
#include "common/cls_Language.h"
#include "common/qt/QtLanguageForm.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/CombinationResultItem.h"
#include "objects/CombinationResultList.h"
#include "shell/contract/Captions.h"
#include "shell/contract/DialogLanguage.h"
#include "shell/contract/ErrorWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

namespace property {

namespace {

// How long a combination runs before its progress window comes up.
constexpr qint64 kQuietMilliseconds = 300;
// Material numbers looked up at once: a few screenfuls of rows, a few milliseconds.
constexpr std::size_t kNumbersPerLookup = 128;

using orvik::objects::CombinationResultBuilder;
// Grid widths are in twips: every pixel measure is multiplied by this factor before it reaches the
// grid.
constexpr int Twips = orvik::common::qt::TwipsPerPixel;
// Name of the one panel this window adds to its status bar; every status text is written to it.
const char* const StatusPanel = "1";

/// The builder's switch and availability of each check box, by its index.
struct ResultKind {
    // Each name IncludeX is both getter (const, no argument) and setter (bool): the pointer's type
    // picks the overload when the table is built.
    bool (CombinationResultBuilder::*included)() const;
    void (CombinationResultBuilder::*include)(bool);
    bool (CombinationResultBuilder::*possible)() const;
    const char* caption;
};

// A box's index in m_chkResult is its entry's index here; ShowBuilderState, combineClicked and the
// constructor's captions all reach the builder through that index.
constexpr ResultKind kinds[] = {
    {&CombinationResultBuilder::IncludeDesignation, &CombinationResultBuilder::IncludeDesignation,
     &CombinationResultBuilder::DesignationCombinationPossible, "Bezeichnung"},
    {&CombinationResultBuilder::IncludeComposition, &CombinationResultBuilder::IncludeComposition,
     &CombinationResultBuilder::CompositionCombinationPossible, "Standard Suche"},
    {&CombinationResultBuilder::IncludeExtComposition, &CombinationResultBuilder::IncludeExtComposition,
     &CombinationResultBuilder::ExtendedCompositionCombinationPossible, "Erweiterte Suche"},
    {&CombinationResultBuilder::IncludeProperty, &CombinationResultBuilder::IncludeProperty,
     &CombinationResultBuilder::PropertyCombinationPossible, "Eigenschaften"},
};

// Without a relay, or a relay without a language class, the text is empty, so captions and status
// texts then stay blank.
QString text(const shell::contract::DialogLanguage* relay, orvik::common::TextID id) {
    if (relay == nullptr || !relay->LanguageClass()) {
        return {};
    }
    return QString::fromStdString(relay->LanguageClass()->getTextFromDB(id));
}

} // namespace

// Builds the widgets, stacks the selection group, the result group (which takes the spare height)
// and the status bar, and wires the grid's double click, key and mouse events; the grid is set up
// last.
frmErgebniskombination::frmErgebniskombination(QWidget* parent) : CombinationWindow(parent) {
    setWindowTitle(QStringLiteral("Suchergebnisse kombinieren"));
    m_fraCombination = new QGroupBox(QStringLiteral("Suchergebnisse"), this);
    m_fraCombination->setObjectName(QStringLiteral("fraCombination"));
    m_label1 = new QLabel(QStringLiteral("Analyse"), m_fraCombination);
    m_label1->setObjectName(QStringLiteral("Label1"));
    // The label names no control of this window: it stays as a caption the text service may fill.
    m_label1->hide();
    // One box per entry of kinds; each toggle recounts the ticked boxes to enable Combine.
    for (int i = 0; i < static_cast<int>(m_chkResult.size()); ++i) {
        auto* box = new QCheckBox(QString::fromUtf8(kinds[i].caption), m_fraCombination);
        box->setObjectName(QStringLiteral("chkResult"));
        // All four boxes share one object name, so the index property is what tells them apart.
        box->setProperty("index", i);
        connect(box, &QCheckBox::toggled, this, &frmErgebniskombination::updateCombineButton);
        m_chkResult[static_cast<std::size_t>(i)] = box;
    }
    m_cmdCombine = new QPushButton(QStringLiteral("Kombinieren"), m_fraCombination);
    m_cmdCombine->setObjectName(QStringLiteral("cmdCombine"));
    m_fraResult = new QGroupBox(QStringLiteral("Ergebnis der Kombination"), this);
    m_fraResult->setObjectName(QStringLiteral("fraResult"));
    m_grdResult = new controls::Grid(m_fraResult);
    m_grdResult->setObjectName(QStringLiteral("grdResult"));
    m_grdResult->setSelection(controls::GridSelection::ByRow);
    m_statusBar = new controls::StatusBar(this);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->addPanel(QString::fromLatin1(StatusPanel), 1);

    auto* boxes = new QVBoxLayout(m_fraCombination);
    for (auto* box : m_chkResult) {
        boxes->addWidget(box);
    }
    boxes->addWidget(m_cmdCombine);
    auto* result = new QVBoxLayout(m_fraResult);
    result->addWidget(m_grdResult);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_fraCombination);
    layout->addWidget(m_fraResult, 1);
    layout->addWidget(m_statusBar);

    connect(m_cmdCombine, &QPushButton::clicked, this, &frmErgebniskombination::combineClicked);
    connect(m_grdResult, &controls::Grid::DblClick, this, &frmErgebniskombination::SelectCurrentResult);
    connect(m_grdResult, &controls::Grid::KeyDown, this, [this](int key, int) {
        if (key == 13) {
            SelectCurrentResult();
        }
    });
    // The double-click hint shows only while the grid has rows; entering either group box clears
    // it again through eventFilter.
    connect(m_grdResult, &controls::Grid::MouseMove, this, [this] {
        if (m_grdResult->Rows() > 0) {
            m_statusBar->setPanelText(QString::fromLatin1(StatusPanel),
                                      text(m_relay, orvik::common::TextID::Doppeklick_selektiert_Werkstoff));
        }
    });
    // The group-box filters clear the status text when the mouse enters them; the viewport filter
    // refits the designation column whenever the viewport is resized.
    m_fraCombination->installEventFilter(this);
    m_fraResult->installEventFilter(this);
    m_grdResult->viewport()->installEventFilter(this);
    resize(420, 480);
    InitResultGrid();
}

frmErgebniskombination::~frmErgebniskombination() = default;

// The cached material numbers were read through the previous application, so they are dropped with
// it.
void frmErgebniskombination::setApplication(std::shared_ptr<orvik::objects::Application> application) {
    m_application = std::move(application);
    m_materialNumbers.clear();
}

// Both subscriptions are emptied before the builder is replaced; with nullptr no builder is held,
// and the next ShowBuilderState leaves every box unticked and disabled.
void frmErgebniskombination::setCombinationResultBuilder(std::shared_ptr<CombinationResultBuilder> builder) {
    m_reseted = {};
    m_thrown = {};
    m_builder = std::move(builder);
    if (!m_builder) {
        return;
    }
    // A reset of the builder's list drops cached numbers and rows, then rereads which kinds are
    // included and possible.
    m_reseted = m_builder->ListReseted.subscribe([this] {
        m_materialNumbers.clear();
        clearGrid();
        ShowBuilderState();
    });
    m_thrown = m_builder->ThrowException.subscribe([this](const auto& error) {
        if (error && m_services.errorWindow != nullptr) {
            // The wait cursors are taken down first, so the error form is not shown under a busy
            // cursor.
            display::WaitCursor::restoreAll();
            m_services.errorWindow->ShowErrorForm(this, QString::fromStdString(error->Modul()),
                                                  QString::fromStdString(error->Procedure()), error->Number(),
                                                  QString::fromStdString(error->Description()));
        }
    });
}

// The old relay's connection is dropped before the new relay is stored, so only the current
// relay's language changes recaption this window; nullptr leaves the captions as they are.
void frmErgebniskombination::setDialogLanguage(shell::contract::DialogLanguage* relay) {
    disconnect(m_afterChange);
    m_relay = relay;
    if (relay != nullptr) {
        m_afterChange = connect(relay, &shell::contract::DialogLanguage::AfterLanguageChange, this,
                                &frmErgebniskombination::adjustCaptions);
        adjustCaptions();
    }
}

void frmErgebniskombination::CloseDialog() {
    close();
}

void frmErgebniskombination::adjustCaptions() {
    if (m_relay != nullptr) {
        shell::contract::adjustCaptions(m_relay->LanguageClass().get(), *this);
    }
}

// The grid has no fixed rows or columns. The material-number column is as wide as the sample text
// plus 80 twips: a 50-pixel sample at 15 twips per pixel gives 830. Designation takes the rest,
// and every column from ColEmpty1 on is set to width 0, which hides the empty, key and order
// columns.
void frmErgebniskombination::InitResultGrid() {
    auto& grid = *m_grdResult;
    grid.setRows(0);
    grid.setCols(ColumnCount);
    grid.setFixedRows(0);
    grid.setFixedCols(0);
    const int numberWidth = fontMetrics().horizontalAdvance(QStringLiteral("X.XXXXXX")) * Twips + 80;
    grid.setColWidth(ColMaterialNo, numberWidth);
    // Must follow the material-number width, which fitColumns subtracts.
    fitColumns();
    for (int c = ColEmpty1; c < ColumnCount; ++c) {
        grid.setColWidth(c, 0);
    }
    grid.setColAlignment(ColDesignation, controls::CellAlign::LeftCenter);
    grid.setColAlignment(ColMaterialNo, controls::CellAlign::LeftCenter);
    grid.setRowHeightMin(fontMetrics().height() * Twips + 20);
    // Sorting compares the hidden order column as numbers, so rows sort by the builder's order and
    // not by the texts shown; the grid is read when a comparison runs, not when the comparer is
    // set.
    grid.setCompare([&grid](int a, int b) {
        const int x = grid.TextMatrix(a, ColOrder).toInt();
        const int y = grid.TextMatrix(b, ColOrder).toInt();
        return x < y ? -1 : (x > y ? 1 : 0);
    });
}

// Designation takes the viewport width in twips less the material-number column, never below 600:
// a 300-pixel viewport at 15 twips per pixel with a 980-twip number column gives 4500 - 980 =
// 3520.
void frmErgebniskombination::fitColumns() {
    const int numberWidth = m_grdResult->ColWidth(ColMaterialNo);
    m_grdResult->setColWidth(ColDesignation,
                             std::max(600, m_grdResult->viewport()->width() * Twips - numberWidth));
}

void frmErgebniskombination::showEvent(QShowEvent* event) {
    CombinationWindow::showEvent(event);
    // Read afresh each time: the searches may have run while the window was hidden.
    ShowBuilderState();
    BuildAndShow();
}

bool frmErgebniskombination::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == m_grdResult->viewport()) {
        fitColumns();
    }
    if (event->type() == QEvent::Enter && (watched == m_fraCombination || watched == m_fraResult)) {
        m_statusBar->setPanelText(QString::fromLatin1(StatusPanel), QString());
    }
    // Neither case consumes the event; it always passes on to the base class.
    return CombinationWindow::eventFilter(watched, event);
}

// Each box's signals are blocked while it is set, so mirroring the builder writes nothing back and
// updateCombineButton runs once at the end instead of once per box. Without a builder every box
// ends unticked and disabled.
void frmErgebniskombination::ShowBuilderState() {
    for (std::size_t i = 0; i < m_chkResult.size(); ++i) {
        auto* box = m_chkResult[i];
        const QSignalBlocker quiet(box);
        box->setChecked(m_builder && ((*m_builder).*kinds[i].included)());
        box->setEnabled(m_builder && ((*m_builder).*kinds[i].possible)());
    }
    updateCombineButton();
}

// Combining needs at least two ticked kinds; with fewer the button is disabled.
void frmErgebniskombination::updateCombineButton() {
    const auto ticked = std::count_if(m_chkResult.begin(), m_chkResult.end(),
                                      [](const QCheckBox* box) { return box->isChecked(); });
    m_cmdCombine->setEnabled(ticked >= 2);
}

void frmErgebniskombination::combineClicked() {
    if (!m_builder) {
        return;
    }
    // The switches are written in the fixed index order 1, 2, 0, 3 of kinds, not in the boxes'
    // order.
    for (const std::size_t i : {1U, 2U, 0U, 3U}) {
        ((*m_builder).*kinds[i].include)(m_chkResult[i]->isChecked());
    }
    // Numbers cached for the previous combination are dropped before the new one is built.
    m_materialNumbers.clear();
    BuildAndShow();
}

void frmErgebniskombination::clearGrid() {
    m_grdResult->Clear();
    m_grdResult->setRows(0);
    // The items read their rows from the results they came from: without rows to show, those go.
    m_shown.reset();
}

// Clears the grid, has the builder build under a progress callback, then sizes the grid to every
// item and hands it the row source. The status line reports that nothing was found only when two
// or more kinds are ticked, no row came back and the build was not stopped.
void frmErgebniskombination::BuildAndShow() {
    const display::WaitCursor wait;
    clearGrid();
    std::unique_ptr<QProgressDialog> window;
    bool stopped = false;
    QElapsedTimer clock;
    clock.start();
    // Returns false to stop the build. An injected m_progress takes over entirely; otherwise the
    // first call after 300 ms makes a window-modal progress dialog, which stays until Build
    // returns.
    const auto progress = [this, &window, &stopped, &clock](std::int64_t done, std::int64_t total) {
        if (m_progress) {
            stopped = !m_progress(done, total);
            return !stopped;
        }
        // A combination over in a blink makes no window at all.
        if (!window && clock.elapsed() < kQuietMilliseconds) {
            return true;
        }
        if (!window) {
            window = std::make_unique<QProgressDialog>(text(m_relay, orvik::common::TextID::Suche_laeuft),
                                                       text(m_relay, orvik::common::TextID::Suche_abbrechen),
                                                       0, 100, this);
            window->setWindowModality(Qt::WindowModal);
            window->setMinimumDuration(0);
        }
        // In per cent: the counts may pass what a progress window takes.
        window->setValue(total > 0 ? static_cast<int>(done * 100 / total) : 0);
        // Build runs on this thread, so events are processed here for the dialog to repaint and
        // its cancel button to be clicked.
        QApplication::processEvents();
        stopped = window->wasCanceled();
        return !stopped;
    };
    // Without a builder the list is nullptr and the grid gets no rows.
    m_list = m_builder ? m_builder->Build(progress) : nullptr;
    // The progress dialog goes before any row is shown.
    window.reset();
    // The items are kept as they are now, so the rows read later come from this list even if the
    // builder moves on.
    m_shown = m_list ? m_list->items() : nullptr;
    const int count = m_shown ? static_cast<int>(m_shown->size()) : 0;
    // Every row, not a first page: the grid shows long lists at once, each row made when it is read.
    auto& grid = *m_grdResult;
    grid.setRows(count);
    grid.cells().setRowSource(0, [this](int source, std::vector<QString>& cells) { fillRow(source, cells); });
    // The ticks are counted as the boxes stand now, which after showEvent matches the builder.
    const bool combined = std::count_if(m_chkResult.begin(), m_chkResult.end(),
                                        [](const QCheckBox* box) { return box->isChecked(); }) >= 2;
    m_statusBar->setPanelText(QString::fromLatin1(StatusPanel),
                              combined && count == 0 && !stopped
                                  ? text(m_relay, orvik::common::TextID::Keinen_passenden_Werkstoff_gefunden)
                                  : QString());
}

// An unknown source, an empty item list, a null item or too few cells leave the cells as given.
void frmErgebniskombination::fillRow(int source, std::vector<QString>& cells) {
    if (!m_shown || source < 0 || static_cast<std::size_t>(source) >= m_shown->size() ||
        cells.size() < static_cast<std::size_t>(ColumnCount)) {
        return;
    }
    const auto item = (*m_shown)[static_cast<std::size_t>(source)];
    if (!item) {
        return;
    }
    cells[ColKey] = QString::fromStdString(item->IdDesigCountry);
    cells[ColDesignation] = QString::fromStdString(item->Designation);
    cells[ColMaterialNo] = materialNumber(*item, source);
    cells[ColOrder] = QString::number(item->Order);
}

// Answers from the cache when the item's steel and country were looked up before; otherwise looks
// up the whole batch of rows around it in one call and caches every answer.
QString frmErgebniskombination::materialNumber(const orvik::objects::CombinationResultItem& item,
                                               int source) {
    const auto& items = *m_shown;
    if (const auto known = m_materialNumbers.find({item.idSteel, item.IdCountry});
        known != m_materialNumbers.end()) {
        return known->second;
    }
    // The rows about it come into sight with it: one lookup for them all.
    const std::size_t first = static_cast<std::size_t>(source) / kNumbersPerLookup * kNumbersPerLookup;
    const std::size_t last = std::min(items.size(), first + kNumbersPerLookup);
    std::vector<orvik::dataservice::SteelInCountry> missing;
    std::vector<QString*> missingNumbers;
    for (std::size_t i = first; i < last; ++i) {
        const auto near = items[i];
        if (!near) {
            continue;
        }
        // Each pair not yet cached gets an empty entry now, so a pair that occurs twice in the
        // batch is asked once; the pointer kept to the entry is filled after the lookup.
        const auto [entry, added] = m_materialNumbers.try_emplace({near->idSteel, near->IdCountry});
        // An element of a hashed map stays where it is while others are added.
        if (added) {
            missing.push_back({near->idSteel, near->IdCountry});
            missingNumbers.push_back(&entry->second);
        }
    }
    std::vector<std::string> numbers;
    try {
        // An injected source is asked first, then the application; with neither the batch's
        // entries stay empty.
        if (m_materialNumberSource) {
            numbers = m_materialNumberSource(missing);
        } else if (m_application) {
            numbers = m_application->GetTop1MaterialNumbers(missing);
        }
    } catch (...) {
        // Not kept as empty numbers: the lookup failed (a long search holds the database), and the
        // rows are read again.
        for (const auto& pair : missing) {
            m_materialNumbers.erase({pair.idSteel, pair.idCountry});
        }
        // The exception is passed on to whoever is reading the row.
        throw;
    }
    // Numbers are matched to pairs by position; when fewer come back, the remaining entries stay
    // empty and are not looked up again while cached.
    for (std::size_t i = 0; i < missing.size() && i < numbers.size(); ++i) {
        *missingNumbers[i] = QString::fromStdString(numbers[i]);
    }
    // The item's own pair lies in the batch just read or was cached before, so this finds its
    // entry.
    return m_materialNumbers[{item.idSteel, item.IdCountry}];
}

// Finds the item by the hidden key column, moves the list to it and, when the list then has a
// current item, raises MaterialSelected with its ids and designation.
void frmErgebniskombination::SelectCurrentResult() {
    const auto& grid = *m_grdResult;
    if (grid.Rows() == 0 || grid.Row() < 0 || !m_list) {
        return;
    }
    // The row's key names the item, whatever order the grid shows.
    const auto position = m_list->items()->find(grid.TextMatrix(grid.Row(), ColKey).toStdString());
    if (!position) {
        return;
    }
    // find gives a place counted from 0; Move takes one counted from 1.
    m_list->Move(static_cast<std::int32_t>(*position) + 1);
    if (const auto item = m_list->Current()) {
        shell::contract::ActivatedMaterial chosen;
        chosen.SteelId = QString::fromStdString(item->idSteel);
        chosen.DesignationId = QString::fromStdString(item->IdDesignation);
        chosen.DesignationCountryId = QString::fromStdString(item->IdDesigCountry);
        chosen.Designation = QString::fromStdString(item->Designation);
        emit MaterialSelected(chosen);
    }
}

} // namespace property
