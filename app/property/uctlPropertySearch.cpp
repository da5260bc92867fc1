/*
 * A property search panel: a criteria grid whose cells are edited by hidden combo and number
 * editors laid over the current cell, a country choice, and a result area with the hit list beside
 * the property tables of the current hit. The grid's columns, widths and choices come from the
 * search fields of the property mask, read lazily and kept until Init after a new connection.
 * Search tidies and checks the criteria, builds filters, runs the application's property search
 * under a cancellable progress, keeps the hits in m_details, hands them to the combination builder
 * and fills the hit list; moving in the list shows a hit's tables, and opening one raises
 * MaterialSelected. m_busy keeps enterCell and ShowProperties from running during programmatic
 * grid changes, m_filling keeps editors from writing back text they were given, and m_ready marks
 * the criteria grid as laid out.
 */
#include "uctlPropertySearch.h"

#include "ColumnShares.h"
#include "FocusColour.h"
#include "Grid.h"
#include "KeyCodes.h"
#include "NumEntry.h"
#include "PropertyHitList.h"
#include "StatementProgress.h"
#include "TypeSearch.h"
#include "WaitCursor.h"
#include "common/Helper.h"
#include "common/cls_Language.h"
#include "common/qt/LanguageCaptions.h"
#include "common/qt/QtLanguageForm.h"
#include "objects/Application.h"
#include "objects/CombinationResultBuilder.h"
#include "objects/Connection.h"
#include "objects/List.h"
#include "objects/MaterialItems.h"
#include "objects/PropertyBags.h"
#include "objects/PropertyMaskInit.h"
#include "objects/PropertySearch.h"
#include "objects/PropertySearchFields.h"
#include "platform/CallError.h"
#include "platform/db/JetErrors.h"
#include "platform/qt/MessageBoxes.h"
#include "shell/contract/ErrorWindow.h"
#include "uctlPropertyViewGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cstdint>
#include <vector>

namespace property {

namespace {

using orvik::common::TextID;
// Module name the error window shows for errors this panel reports itself.
constexpr auto PanelName = "uctlPropertySearch";
constexpr int RowHeightTwips = 240;
constexpr int Twips = orvik::common::qt::TwipsPerPixel;
// The field whose name matches this, compared without case, is the property field: its combo alone
// gets a first entry that removes the criterion.
const char* const PropertyFieldname = "tabEigenschaftswerte.SId_Eigenschaft";

// Names a new editor and tags it with its index in its array, returning it so creating and tagging
// fit in one expression.
template <typename W> W* indexed(W* widget, const QString& name, int index) {
    widget->setObjectName(name);
    widget->setProperty("index", index);
    return widget;
}

// The row and column of the cell the editor was last opened over, set by enterCell; an editor
// never opened reads 0 and 0.
int tagRow(const QWidget& editor) {
    return editor.property("tagRow").toInt();
}
int tagCol(const QWidget& editor) {
    return editor.property("tagCol").toInt();
}

bool isPropertyField(const orvik::objects::PropertySearchField& field) {
    return QString::fromStdString(field.Fieldname)
               .compare(QLatin1String(PropertyFieldname), Qt::CaseInsensitive) == 0;
}

} // namespace

// Creates the search group (country label and combo, three buttons, criteria grid), one hidden
// combo and number entry per editor slot, and the result group with the hit list and detail grid;
// the grids are set up last, and the criteria grid starts with one input row under its fixed rows.
uctlPropertySearch::uctlPropertySearch(QWidget* parent) : PropertySearchPanel(parent) {
    m_fraMechSuchen = new QGroupBox(QStringLiteral(" Suche "), this);
    m_fraMechSuchen->setObjectName(QStringLiteral("fraMechSuchen"));
    m_lblMechSuchen = new QLabel(QStringLiteral("Land"), m_fraMechSuchen);
    m_lblMechSuchen->setObjectName(QStringLiteral("lblMechSuchen"));
    m_cboMechLand = new QComboBox(m_fraMechSuchen);
    m_cboMechLand->setObjectName(QStringLiteral("cboMechLand"));
    // As wide as its longest country in the current language.
    m_cboMechLand->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cboMechLand->setMinimumWidth(220);
    m_cmdMechSuchen = new QPushButton(QStringLiteral("&Suchen"), m_fraMechSuchen);
    m_cmdMechSuchen->setObjectName(QStringLiteral("cmdMechSuchen"));
    m_cmdMechEintragLoeschen = new QPushButton(QStringLiteral("&Eintrag löschen"), m_fraMechSuchen);
    m_cmdMechEintragLoeschen->setObjectName(QStringLiteral("cmdMechEintragLoeschen"));
    m_cmdMechListeLoeschen = new QPushButton(QStringLiteral("&Liste löschen"), m_fraMechSuchen);
    m_cmdMechListeLoeschen->setObjectName(QStringLiteral("cmdMechListeLoeschen"));
    m_grdMechSuchen = new controls::Grid(m_fraMechSuchen);
    m_grdMechSuchen->setObjectName(QStringLiteral("grdMechSuchen"));
    // The combos are children of the grid so they can lie over its cells; the filter turns their
    // Enter and Tab into moves to the next cell.
    for (int i = 0; i < static_cast<int>(m_cboMechSuchen.size()); ++i) {
        auto* combo = indexed(new QComboBox(m_grdMechSuchen), QStringLiteral("cboMechSuchen"), i);
        combo->hide();
        combo->installEventFilter(this);
        // Lit by its palette: a style sheet set while the click that opens the list is handled pulls the
        // style from under the opening list.
        controls::FocusColour::attach(*combo);
        // A typed name is taken at Enter, Tab or leaving, never at its first letter; typing never
        // reaches the first entry, which removes the criterion.
        controls::TypeSearch::attach(*combo, 1);
        connect(combo, &QComboBox::currentIndexChanged, this, [this, i] { choiceChosen(i); });
        m_cboMechSuchen[static_cast<std::size_t>(i)] = combo;
    }
    // Nine digits on either side of the point, at most 999999999; only the entries with index 2 to
    // 5 take a minus sign. Tab is left to the owner, so it arrives as KeyDown for editorKey.
    for (int i = 0; i < static_cast<int>(m_txtMechSuchen.size()); ++i) {
        auto* entry = indexed(new controls::NumEntry(m_grdMechSuchen), QStringLiteral("txtMechSuchen"), i);
        entry->setFrontNumbers(9);
        entry->setBackNumbers(9);
        entry->setMax(999999999);
        entry->setAlignmentCode(1);
        entry->setFormatEnabled(true);
        entry->setAllowNegative(i >= 2 && i <= 5);
        entry->setOwnerHandlesTab(true);
        entry->hide();
        // Every edit goes straight into the grid cell the entry lies over, except the text
        // enterCell puts in, which m_filling marks.
        connect(entry, &QLineEdit::textChanged, this, [this, i] { writeBackNumber(i); });
        connect(entry, &controls::NumEntry::KeyDown, this,
                [this, entry](int key, int shift) { editorKey(key, shift, *entry); });
        // Lights the entry and, for entries 2, 3, 6 and 7, shows a tendency hint read from the
        // mask for the row's property key: a tendency of 1 on entry 2 shows the positive hint, -1
        // on entry 3 the negative one, and 0 shows none. Without a mask or a property key in the
        // row no hint is shown.
        connect(entry, &controls::NumEntry::GotFocus, this, [this, entry, i] {
            entry->setBackColor(controls::FocusColour::lit());
            const auto key = m_grdMechSuchen->TextMatrix(tagRow(*entry), criteria::PropertyKeyColumn).toInt();
            const auto m = mask();
            if (!m || key <= 0) {
                return;
            }
            const int temperature = (i == 2 || i == 3) ? m->GetTemperatureTendencyByID(key) : 0;
            const int second = (i == 6 || i == 7) ? m->GetDRMTendencyByID(key) : 0;
            if (i == 2 && temperature >= 1) {
                emit DisplayStatusBarText(text(TextID::Tendenz_TempPos));
            } else if (i == 3 && temperature < 0) {
                emit DisplayStatusBarText(text(TextID::Tendenz_TempNeg));
            } else if (i == 6 && second >= 1) {
                emit DisplayStatusBarText(text(TextID::Tendenz_DRMPos));
            } else if (i == 7 && second < 0) {
                emit DisplayStatusBarText(text(TextID::Tendenz_DRMNeg));
            }
        });
        // Leaving an entry takes its highlight and any hint away.
        connect(entry, &controls::NumEntry::LostFocus, this, [this, entry] {
            entry->setBackColor(Qt::white);
            emit DisplayStatusBarText(QString());
        });
        m_txtMechSuchen[static_cast<std::size_t>(i)] = entry;
    }
    m_fraMechErgebnis = new QGroupBox(QStringLiteral(" Ergebnis der Suche "), this);
    m_fraMechErgebnis->setObjectName(QStringLiteral("fraMechErgebnis"));
    m_grdMechTrefferliste = new controls::Grid(m_fraMechErgebnis);
    m_grdMechTrefferliste->setObjectName(QStringLiteral("grdMechTrefferliste"));
    m_grdMechTrefferliste->setSelection(controls::GridSelection::ByRow);
    m_grdResultDetails = new display::uctlPropertyViewGrid(m_fraMechErgebnis);
    m_grdResultDetails->setObjectName(QStringLiteral("grdResultDetails"));

    connect(m_cmdMechSuchen, &QPushButton::clicked, this, &uctlPropertySearch::Search);
    connect(m_cmdMechEintragLoeschen, &QPushButton::clicked, this, &uctlPropertySearch::deleteEntry);
    connect(m_cmdMechListeLoeschen, &QPushButton::clicked, this, &uctlPropertySearch::clearList);
    connect(m_grdMechSuchen, &controls::Grid::EnterCell, this, &uctlPropertySearch::enterCell);
    // A click on the current cell enters no cell: after a message hid the editors, it opens the
    // cell's editor all the same.
    connect(m_grdMechSuchen, &controls::Grid::Click, this, [this] {
        if (!editorShown()) {
            enterCell();
        }
    });
    // Scrolling moves the cells from under an open editor, so every editor is hidden.
    connect(m_grdMechSuchen, &controls::Grid::AfterScroll, this, &uctlPropertySearch::hideEditors);
    // Each change of the current hit shows that hit's tables, unless ShowProperties finds the
    // panel busy.
    connect(m_grdMechTrefferliste, &controls::Grid::RowColChange, this, &uctlPropertySearch::ShowProperties);
    connect(m_grdMechTrefferliste, &controls::Grid::DblClick, this, &uctlPropertySearch::openHit);
    connect(m_grdMechTrefferliste, &controls::Grid::KeyDown, this, [this](int key, int) {
        if (key == controls::KeyCode::Return) {
            openHit();
        }
    });
    connect(m_grdMechTrefferliste, &controls::Grid::MouseMove, this, &uctlPropertySearch::hitMouseMove);
    // The middle button makes the row under the mouse current, in both grids.
    for (auto* grid : {m_grdMechTrefferliste, m_grdMechSuchen}) {
        connect(grid, &controls::Grid::MouseDown, this, [grid](int button, int, int, int) {
            if (button == 4 && grid->MouseRow() >= grid->FixedRows()) {
                grid->setRow(grid->MouseRow());
            }
        });
    }
    connect(m_grdResultDetails, &display::uctlPropertyViewGrid::MouseMove, this, [this] {
        emit HideToolTip();
        emit DisplayStatusBarText(statusBarText());
    });

    // One input row under the fixed rows, so a first criterion can be entered at once.
    InitGrids();
    m_grdMechSuchen->setRows(criteria::FixedRows + 1);
}

uctlPropertySearch::~uctlPropertySearch() = default;

QString uctlPropertySearch::text(TextID id) const {
    const auto* relay = dialogLanguage();
    if (relay == nullptr || !relay->LanguageClass()) {
        return {};
    }
    return QString::fromStdString(relay->LanguageClass()->getTextFromDB(id));
}

// Without a message service nothing is shown; the answer of a question is not used here.
void uctlPropertySearch::message(const QString& text, bool question) {
    if (auto* boxes = services().messageBoxes) {
        (void)boxes->show(this, text, QString::fromLatin1(shell::contract::ProgramTitle),
                          question ? platform::qt::MessageBoxes::Icon::Question
                                   : platform::qt::MessageBoxes::Icon::Exclamation,
                          question ? platform::qt::MessageBoxes::Buttons::YesNo
                                   : platform::qt::MessageBoxes::Buttons::Ok);
    }
}

// No message service counts as No, so nothing is done that needs the answer.
bool uctlPropertySearch::ask(const QString& text) {
    auto* boxes = services().messageBoxes;
    return boxes != nullptr &&
           boxes->show(this, text, QString::fromLatin1(shell::contract::ProgramTitle),
                       platform::qt::MessageBoxes::Icon::Question,
                       platform::qt::MessageBoxes::Buttons::YesNo) == platform::qt::MessageBoxes::Answer::Yes;
}

// Without an error window the error goes unreported.
void uctlPropertySearch::reportError(const char* procedure, int number, const std::string& description) {
    if (auto* window = services().errorWindow) {
        window->ShowErrorForm(this, QString::fromLatin1(PanelName), QString::fromLatin1(procedure), number,
                              QString::fromStdString(description));
    }
}

// Read lazily and only while logged in; a nullptr result is asked for again on the next call, and
// a mask once read is kept until Init.
std::shared_ptr<orvik::objects::PropertyMaskInit> uctlPropertySearch::mask() {
    if (!m_mask && application() && application()->LoggedIn()) {
        m_mask = application()->PropertyMaskInit();
    }
    return m_mask;
}

std::shared_ptr<orvik::objects::PropertySearchFields> uctlPropertySearch::searchFields() {
    // Held until the next connection: a collection that failed to load is not kept by the mask, and
    // the pointers field() hands out must outlive the call that read it.
    if (!m_fields) {
        const auto m = mask();
        m_fields = m ? m->PropertySearchFields() : nullptr;
    }
    return m_fields;
}

// The first field whose Column matches; the pointer lives as long as m_fields holds its
// collection.
const orvik::objects::PropertySearchField* uctlPropertySearch::field(int column) {
    const auto fields = searchFields();
    if (!fields) {
        return nullptr;
    }
    for (const auto& f : *fields) {
        if (f->Column == column) {
            return f.get();
        }
    }
    return nullptr;
}

// Resubscribes to the list's countries; each delivery rebuilds the country combo with a first
// entry of data 0 followed by the countries with their integer keys.
void uctlPropertySearch::setList(std::shared_ptr<orvik::objects::List> list) {
    PropertySearchPanel::setList(list);
    m_countries = {};
    if (!list) {
        return;
    }
    m_countries = list->PropertyCountriesAvailable.subscribe([this](const auto& countries) {
        const int previous = m_cboMechLand->currentData().toInt();
        m_cboMechLand->clear();
        m_cboMechLand->addItem(text(TextID::alle), 0);
        if (countries) {
            for (const auto& entry : *countries) {
                m_cboMechLand->addItem(
                    QString::fromStdString(entry.item),
                    QString::fromStdString(orvik::common::Helper::CVarStr(entry.key)).toInt());
            }
        }
        // The previous choice is kept by its key; a country no longer listed makes findData give
        // -1, which max turns into the first entry.
        m_cboMechLand->setCurrentIndex(std::max(0, m_cboMechLand->findData(previous)));
    });
}

// m_busy is held so the grid changes made here run neither enterCell nor ShowProperties.
void uctlPropertySearch::InitGrids() {
    m_busy = true;
    auto& hits = *m_grdMechTrefferliste;
    hits.setCols(PropertyHitList::Columns);
    hits.setFixedRows(0);
    hits.setFixedCols(0);
    // The material-number column is the sample text's width plus 380 twips; designation takes the
    // grid's width less that and 22 pixels, never below 0, and the columns from Position on are
    // hidden.
    const int materialNoWidth = 380 + fontMetrics().horizontalAdvance(QStringLiteral("X.XXXXXX")) * Twips;
    hits.setColWidth(PropertyHitList::MaterialNo, materialNoWidth);
    hits.setColWidth(PropertyHitList::Designation,
                     std::max(0, hits.width() * Twips - materialNoWidth - 22 * Twips));
    for (int c = PropertyHitList::Position; c < PropertyHitList::Columns; ++c) {
        hits.setColWidth(c, 0);
    }
    hits.setRowHeightMin(fontMetrics().height() * Twips + 20);
    // Designations read from the left, a material number among them too, not right as a number.
    hits.setColAlignment(PropertyHitList::Designation, controls::CellAlign::LeftCenter);

    auto& grid = *m_grdMechSuchen;
    grid.setCols(criteria::Columns);
    grid.setFixedCols(0);
    grid.setFixedRows(criteria::FixedRows);
    QFont font = grid.font();
    font.setPointSize(9);
    grid.setFont(font);
    // Free merging with row 0 merged and row 1 not: equal captions in the top heading row join
    // over neighbouring columns, which neededWidths takes into account.
    grid.setMergeCells(controls::MergeMode::Free);
    grid.setMergeRow(0, true);
    grid.setMergeRow(1, false);
    // Every criteria column starts at width 0; InitSearchGrid widens those the search fields name.
    for (int c = 0; c < criteria::Columns; ++c) {
        grid.setColWidth(c, 0);
        grid.cells().setCellAlignment(0, c, controls::CellAlign::LeftCenter);
    }
    m_busy = false;
}

void uctlPropertySearch::Init() {
    // After a new connection the layout is read again from its database; the hits of the one before
    // go with it, also when there is no connection now.
    dropHits();
    // Mask and fields are dropped so the next use reads them afresh through the new connection.
    m_mask.reset();
    m_fields.reset();
    InitSearchGrid();
}

void uctlPropertySearch::dropHits() {
    m_details.clear();
    // The subscription to the previous search's Error event is emptied with the hits.
    m_searchErrors = {};
    m_grdMechTrefferliste->setRows(0);
    m_grdResultDetails->Init();
}

// Gives each field's column its percentage of the usable width, gives the unit column the
// percentage left over, widens columns whose texts or number entries need more, and sets only the
// columns the layout names. With 6000 usable twips a field of Width 20 gets 1200, and fields
// summing to 90 leave the unit column 600. Without search fields nothing changes and m_ready stays
// as it was.
void uctlPropertySearch::InitSearchGrid() {
    const auto fields = searchFields();
    if (!fields) {
        return;
    }
    auto& grid = *m_grdMechSuchen;
    const int usable = std::max(0, grid.width() - 22) * Twips;
    std::vector<int> wanted(criteria::Columns, -1); // -1: a column the layout leaves alone
    int sum = 0;
    for (const auto& f : *fields) {
        if (f->Column >= 0 && f->Column < criteria::Columns) {
            wanted[static_cast<std::size_t>(f->Column)] = f->Width * usable / 100;
        }
        // The alignment code is clamped into 0 to 9 before it is cast.
        grid.setColAlignment(f->Column, static_cast<controls::CellAlign>(std::clamp(f->Alignment, 0, 9)));
        sum += f->Width;
    }
    // Percentages summing to 100 or more leave the unit column 0.
    wanted[criteria::UnitColumn] = std::max(0, 100 - sum) * usable / 100;
    // The shares are the database's; a caption or a chosen entry longer than its share widens its
    // column at the others' expense, so every text of the grid reads whole.
    std::vector<int> shares(wanted.size());
    std::transform(wanted.begin(), wanted.end(), shares.begin(), [](int w) { return std::max(0, w); });
    auto needed = neededWidths(shares);
    // A number column keeps room for a number of several digits, so that what is typed reads whole
    // however long the property chosen beside it.
    const int numberWidth = grid.textWidth(QStringLiteral("-0000000"));
    // Only number columns that have a share get this minimum; combo columns are sized by their
    // texts alone.
    for (const auto& f : *fields) {
        if (!f->isCombo && f->Column >= 0 && f->Column < criteria::Columns &&
            shares[static_cast<std::size_t>(f->Column)] > 0) {
            auto& least = needed[static_cast<std::size_t>(f->Column)];
            least = std::max(least, numberWidth);
        }
    }
    const auto widths = controls::widenToMinimums(shares, needed);
    for (int c = 0; c < criteria::Columns; ++c) {
        // A column no field names keeps wanted -1 and with it the width it had, 0 after InitGrids.
        if (wanted[static_cast<std::size_t>(c)] >= 0) {
            grid.setColWidth(c, widths[static_cast<std::size_t>(c)]);
        }
    }
    m_ready = true;
}

// For every shown column (share above 0) the widest text from row 1 down is needed; then row 0's
// caption is split evenly, rounded up, over each run of shown columns that share it, hidden
// columns inside a run being passed over.
std::vector<int> uctlPropertySearch::neededWidths(const std::vector<int>& shares) const {
    const auto& grid = *m_grdMechSuchen;
    std::vector<int> needed(shares.size(), 0);
    const auto shown = [&shares](int c) {
        return shares[static_cast<std::size_t>(c)] > 0;
    };
    for (int c = 0; c < criteria::Columns; ++c) {
        if (!shown(c)) {
            continue;
        }
        for (int r = 1; r < grid.Rows(); ++r) {
            needed[static_cast<std::size_t>(c)] =
                std::max(needed[static_cast<std::size_t>(c)], grid.cellTextWidth(r, c));
        }
    }
    // The top heading row merges equal neighbours: their caption is shared by the run of columns.
    for (int c = 0; c < criteria::Columns;) {
        if (!shown(c)) {
            ++c;
            continue;
        }
        int end = c + 1;
        // A hidden column inside a run of equal captions does not end the run.
        while (end < criteria::Columns && (!shown(end) || grid.TextMatrix(0, end) == grid.TextMatrix(0, c))) {
            ++end;
        }
        const auto run = static_cast<int>(
            std::count_if(shares.begin() + c, shares.begin() + end, [](int w) { return w > 0; }));
        // The run counts at least column c, so the division is never by zero: a caption 1000 wide
        // over 3 shown columns needs (1000 + 2) / 3 = 334 in each.
        const int each = (grid.cellTextWidth(0, c) + run - 1) / run;
        for (int i = c; i < end; ++i) {
            if (shown(i)) {
                needed[static_cast<std::size_t>(i)] = std::max(needed[static_cast<std::size_t>(i)], each);
            }
        }
        c = end;
    }
    return needed;
}

// Refills every visible combo editor from the mask: the property field's combo starts with an
// entry of data -1, which removes the row, the others with an empty entry without data, which
// clears the cell; then come the mask's items with their integer keys. m_filling keeps
// choiceChosen from writing these changes into the grid.
void uctlPropertySearch::InitFields() {
    const auto fields = searchFields();
    if (!fields) {
        return;
    }
    m_filling = true;
    for (const auto& f : *fields) {
        if (!f->isCombo || !f->Visible || f->Index < 0 ||
            f->Index >= static_cast<int>(m_cboMechSuchen.size())) {
            continue;
        }
        auto* combo = m_cboMechSuchen[static_cast<std::size_t>(f->Index)];
        combo->clear();
        combo->addItem(isPropertyField(*f) ? text(TextID::entf) : QString(), -1);
        if (!isPropertyField(*f)) {
            combo->setItemData(0, QVariant());
        }
        // m_fields is only ever read through mask(), and Init drops both together, so m_mask is
        // set whenever fields were found.
        if (const auto items = m_mask->GetSearchItems(f->ComboContent)) {
            for (const auto& entry : *items) {
                combo->addItem(QString::fromStdString(entry.item),
                               QString::fromStdString(orvik::common::Helper::CVarStr(entry.key)).toInt());
            }
        }
        combo->setCurrentIndex(0);
    }
    m_filling = false;
}

void uctlPropertySearch::hideEditors() {
    for (auto* combo : m_cboMechSuchen) {
        combo->hide();
    }
    for (auto* entry : m_txtMechSuchen) {
        entry->hide();
    }
}

bool uctlPropertySearch::editorShown() const {
    return std::any_of(m_cboMechSuchen.begin(), m_cboMechSuchen.end(),
                       [](const QWidget* w) { return w->isVisible(); }) ||
           std::any_of(m_txtMechSuchen.begin(), m_txtMechSuchen.end(),
                       [](const QWidget* w) { return w->isVisible(); });
}

// A number entry takes the cell's rectangle. A combo is widened to its widest entry plus the
// style's frame and arrow, never narrower than the cell and never past the viewport's right edge:
// a cell at x 200, 80 wide, under a right edge of 499 has room 300, so a need of 150 gives 150 and
// a need of 400 gives 300.
QRect uctlPropertySearch::editorRect(const QWidget& editor) const {
    QRect rect = m_grdMechSuchen->cellRect();
    const auto* combo = qobject_cast<const QComboBox*>(&editor);
    if (combo == nullptr) {
        return rect;
    }
    // Its entries whole beside the list's arrow, the one chosen and those typing reaches on the way:
    // the list may reach over the next cells, as far as the grid goes.
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i) {
        widest = std::max(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    }
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = false;
    option.frame = true;
    option.currentText = combo->currentText();
    const QSize needed =
        combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, rect.height()), combo);
    const int room = m_grdMechSuchen->viewport()->geometry().right() + 1 - rect.left();
    rect.setWidth(std::max(rect.width(), std::min(needed.width(), room)));
    return rect;
}

// Opens the editor of the current input cell. A key or later column sends the cursor to the last
// filter column, the unit column to the one after it, and column 0 to the property column; the
// move to the corrected column raises EnterCell again, which then opens the editor.
void uctlPropertySearch::enterCell() {
    auto& grid = *m_grdMechSuchen;
    const int row = grid.Row();
    // Nothing opens while the grid is changed in code, before it is laid out, on a heading row or
    // on a hidden row.
    if (m_busy || !m_ready || row < criteria::FixedRows || grid.RowHidden(row)) {
        return;
    }
    hideEditors();
    int col = grid.Col();
    if (col >= criteria::FirstKeyColumn) {
        col = criteria::FilterColumns;
    }
    if (col == criteria::UnitColumn || col < 1) {
        col = col == criteria::UnitColumn ? criteria::UnitColumn + 1 : criteria::PropertyColumn;
    }
    if (col != grid.Col()) {
        grid.setCol(col);
        return; // the move enters the corrected cell
    }
    const auto* f = field(col);
    if (f == nullptr || !f->Visible) {
        return;
    }
    QWidget* editor = nullptr;
    if (f->isCombo && f->Index >= 0 && f->Index < static_cast<int>(m_cboMechSuchen.size())) {
        auto* combo = m_cboMechSuchen[static_cast<std::size_t>(f->Index)];
        m_filling = true;
        // The combo shows the entry whose text the cell holds, or its first entry when none
        // matches; m_filling keeps choiceChosen from writing this back.
        combo->setCurrentIndex(std::max(0, combo->findText(grid.TextMatrix(row, col))));
        m_filling = false;
        editor = combo;
    } else if (!f->isCombo && f->Index >= 0 && f->Index < static_cast<int>(m_txtMechSuchen.size())) {
        auto* entry = m_txtMechSuchen[static_cast<std::size_t>(f->Index)];
        m_filling = true;
        entry->setEntryText(grid.TextMatrix(row, col));
        m_filling = false;
        entry->selectAll();
        editor = entry;
    }
    if (editor == nullptr) {
        return;
    }
    // The cell the editor belongs to, read back by writeBackNumber, choiceChosen and editorKey.
    editor->setProperty("tagRow", row);
    editor->setProperty("tagCol", col);
    editor->setGeometry(editorRect(*editor));
    editor->show();
    editor->raise();
    editor->setFocus();
}

void uctlPropertySearch::writeBackNumber(int index) {
    if (m_filling) {
        return;
    }
    const auto& entry = *m_txtMechSuchen[static_cast<std::size_t>(index)];
    m_grdMechSuchen->setTextMatrix(tagRow(entry), tagCol(entry), entry.text().trimmed());
}

// Writes a combo's choice into its cell and key column. On the property column, the entry with
// data -1 deletes the row, and a property already chosen in another row is refused: choosing key
// 17 while another row holds 17 in its key column shows the once-only message and sets the combo
// back to the cell's text. Choosing the property also writes its unit.
void uctlPropertySearch::choiceChosen(int index) {
    if (m_filling) {
        return;
    }
    auto& combo = *m_cboMechSuchen[static_cast<std::size_t>(index)];
    auto& grid = *m_grdMechSuchen;
    const int row = tagRow(combo);
    const int col = tagCol(combo);
    // The stored row may have gone with a deleted row; then the choice is dropped.
    if (row < criteria::FixedRows || row >= grid.Rows()) {
        return;
    }
    const QVariant chosenData = combo.currentData();
    const int keyCol = criteria::keyColumnOf(col);
    if (col == criteria::PropertyColumn) {
        if (chosenData.isValid() && chosenData.toInt() == -1) {
            grid.setRow(row);
            deleteEntry();
            return;
        }
        for (int r = criteria::FixedRows; r < grid.Rows(); ++r) {
            if (r != row && chosenData.isValid() &&
                grid.TextMatrix(r, keyCol) == QString::number(chosenData.toInt())) {
                message(text(TextID::Die_Eigenschaft_darf_nur_einmal_vorhanden_sein));
                m_filling = true;
                combo.setCurrentIndex(std::max(0, combo.findText(grid.TextMatrix(row, col))));
                m_filling = false;
                return;
            }
        }
    }
    // The empty entry, without data, and the -1 entry both clear the cell and its key.
    const bool chosen = chosenData.isValid() && chosenData.toInt() != -1;
    grid.setTextMatrix(row, col, chosen ? combo.currentText() : QString());
    if (keyCol >= 0) {
        grid.setTextMatrix(row, keyCol, chosen ? QString::number(chosenData.toInt()) : QString());
    }
    if (col == criteria::PropertyColumn) {
        const auto m = mask();
        grid.setTextMatrix(row, criteria::UnitColumn,
                           chosen && m ? QString::fromStdString(m->GetPropteryUnitByID(chosenData.toInt()))
                                       : QString());
    }
    // A property chosen in the last row opens the next one, so that a further criterion can be
    // added before the first search.
    if (col == criteria::PropertyColumn && chosen && row == grid.Rows() - 1) {
        appendEmptyCriterion();
    }
    // The entry may need a wider column; the editor stays over its cell.
    InitSearchGrid();
    if (combo.isVisible() && grid.Row() == row && grid.Col() == col) {
        combo.setGeometry(editorRect(combo));
    }
}

// Enter moves one row down, adding a row past the last, or with Shift one up, never above the
// first input row. Tab moves right, with Shift left, over columns 1 to the last filter column,
// passing the unit column and missing or hidden fields; at either end the column stays. Other keys
// change nothing.
void uctlPropertySearch::editorKey(int keyCode, int shift, const QWidget& editor) {
    auto& grid = *m_grdMechSuchen;
    int row = tagRow(editor);
    int col = tagCol(editor);
    const bool back = (shift & 1) != 0;
    if (keyCode == controls::KeyCode::Return) {
        row = back ? std::max(criteria::FixedRows, row - 1) : row + 1;
        if (row >= grid.Rows()) {
            appendEmptyCriterion();
        }
    } else if (keyCode == controls::KeyCode::Tab) {
        int next = col;
        do {
            next += back ? -1 : 1;
        } while (next >= 1 && next <= criteria::FilterColumns &&
                 (next == criteria::UnitColumn || field(next) == nullptr || !field(next)->Visible));
        if (next >= 1 && next <= criteria::FilterColumns) {
            col = next;
        }
    } else {
        return;
    }
    grid.setFocus();
    grid.setRow(row);
    grid.setCol(col);
    enterCell();
}

// Only a shown combo's key presses are taken; everything else passes on to the base class.
bool uctlPropertySearch::eventFilter(QObject* watched, QEvent* event) {
    auto* combo = qobject_cast<QComboBox*>(watched);
    if (combo != nullptr && combo->isVisible()) {
        if (event->type() == QEvent::KeyPress) {
            // Enter and Tab move on to the next cell, as in the number editors.
            const auto* key = static_cast<QKeyEvent*>(event);
            const int shift = (key->modifiers() & Qt::ShiftModifier) != 0 ? 1 : 0;
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                editorKey(controls::KeyCode::Return, shift, *combo);
                return true;
            }
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                // Qt reports Shift+Tab as Backtab, which therefore always moves back.
                editorKey(controls::KeyCode::Tab, key->key() == Qt::Key_Backtab ? 1 : shift, *combo);
                return true;
            }
        }
    }
    return PropertySearchPanel::eventFilter(watched, event);
}

void uctlPropertySearch::appendEmptyCriterion() {
    m_grdMechSuchen->setRows(m_grdMechSuchen->Rows() + 1);
}

// Removes the current input row, or empties it when it is the last one, so one input row always
// remains. The cursor then goes to the same row, clamped into the input rows, at column 0; m_busy
// keeps that move from opening an editor.
void uctlPropertySearch::deleteEntry() {
    hideEditors();
    auto& grid = *m_grdMechSuchen;
    const int row = grid.Row();
    if (row >= criteria::FixedRows && row < grid.Rows()) {
        if (grid.Rows() > criteria::FixedRows + 1) {
            grid.RemoveItem(row);
        } else {
            for (int c = 0; c < criteria::Columns; ++c) {
                grid.setTextMatrix(row, c, QString());
            }
        }
    }
    m_busy = true;
    grid.setRow(std::clamp(row, criteria::FixedRows, grid.Rows() - 1));
    grid.setCol(0);
    m_busy = false;
    grid.setFocus();
}

// Without a confirmed answer nothing is cleared; setCriteria with no rows leaves one empty input
// row.
void uctlPropertySearch::clearList() {
    if (!ask(text(TextID::Eigenschaftensuche_Liste_loeschen))) {
        return;
    }
    hideEditors();
    setCriteria({});
}

// Every input row with all its columns, trimmed, in grid order.
std::vector<CriterionRow> uctlPropertySearch::criterionRows() const {
    std::vector<CriterionRow> rows;
    const auto& grid = *m_grdMechSuchen;
    for (int r = criteria::FixedRows; r < grid.Rows(); ++r) {
        CriterionRow row;
        for (int c = 0; c < criteria::Columns; ++c) {
            row.push_back(grid.TextMatrix(r, c).trimmed().toStdString());
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Shrinking to the fixed rows first drops every old input row, so no old text survives; then at
// least one input row is added. A row shorter than the grid leaves its further cells empty.
void uctlPropertySearch::setCriteria(const std::vector<CriterionRow>& rows) {
    auto& grid = *m_grdMechSuchen;
    m_busy = true;
    grid.setRows(criteria::FixedRows);
    grid.setRows(criteria::FixedRows + static_cast<int>(std::max<std::size_t>(rows.size(), 1)));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            grid.setTextMatrix(criteria::FixedRows + static_cast<int>(r), static_cast<int>(c),
                               QString::fromStdString(rows[r][c]));
        }
    }
    grid.setRow(criteria::FixedRows);
    m_busy = false;
}

// A row whose columns 2 and 3 are both empty loses its property, key and unit, and rows without a
// property are dropped; if that drops all, the first row stays so the grid keeps an input row.
void uctlPropertySearch::removeEmptyRows() {
    auto rows = criterionRows();
    for (auto& row : rows) {
        if (row[2].empty() && row[3].empty()) {
            row[criteria::PropertyColumn].clear();
            row[criteria::PropertyKeyColumn].clear();
            row[criteria::UnitColumn].clear();
        }
    }
    std::vector<CriterionRow> kept;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(kept),
                 [](const CriterionRow& row) { return !row[criteria::PropertyColumn].empty(); });
    if (kept.empty() && !rows.empty()) {
        kept.push_back(rows.front());
    }
    // Criteria in the order of their property keys; rows without a numeric key keep their place.
    std::stable_sort(kept.begin(), kept.end(), [](const CriterionRow& a, const CriterionRow& b) {
        const auto& x = a[criteria::PropertyKeyColumn];
        const auto& y = b[criteria::PropertyKeyColumn];
        if (!PropertySearchFilters::isWholeNumber(x) || !PropertySearchFilters::isWholeNumber(y)) {
            return false;
        }
        return std::stol(x) < std::stol(y);
    });
    setCriteria(kept);
}

// The two heading rows joined: A over B gives "A B"; an empty second row, or one equal to A, gives
// "A".
QString uctlPropertySearch::columnHeading(int column) const {
    const QString top = m_grdMechSuchen->TextMatrix(0, column).trimmed();
    const QString second = m_grdMechSuchen->TextMatrix(1, column).trimmed();
    return second.isEmpty() || second == top ? top : top + QLatin1Char(' ') + second;
}

// For every input row, each pair of a column and the next, when its field is visible, not a combo
// and both texts are present, must not have a first value above the second; the first breach shows
// its message after the row's property and fails the check. A row without a property fails as
// well.
bool uctlPropertySearch::checkData() {
    const auto& grid = *m_grdMechSuchen;
    struct Pair {
        int column;
        TextID text;
    };
    static constexpr Pair pairs[] = {{2, TextID::Eigenschaft_Min_hoeher_Max},
                                     {5, TextID::Dauer_Min_hoeher_Max},
                                     {9, TextID::Abmass_Min_hoeher_Max},
                                     {13, TextID::Temp_Min_hoeher_Max},
                                     {16, TextID::ZustandTemp_Min_hoeher_Max}};
    for (int r = criteria::FixedRows; r < grid.Rows(); ++r) {
        for (const auto& pair : pairs) {
            const auto* f = field(pair.column);
            const QString min = grid.TextMatrix(r, pair.column).trimmed();
            const QString max = grid.TextMatrix(r, pair.column + 1).trimmed();
            if (f == nullptr || !f->Visible || f->isCombo || min.isEmpty() || max.isEmpty()) {
                continue;
            }
            if (orvik::common::Helper::Str2Dbl(min.toStdString()) >
                orvik::common::Helper::Str2Dbl(max.toStdString())) {
                message(grid.TextMatrix(r, criteria::PropertyColumn) + QStringLiteral(":\n") +
                        text(pair.text));
                return false;
            }
        }
        if (grid.TextMatrix(r, criteria::PropertyColumn).trimmed().isEmpty()) {
            message(text(TextID::Eigenschaft_fehlt));
            return false;
        }
    }
    return true;
}

void uctlPropertySearch::enableSearch(bool enabled) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_grdMechSuchen, m_cboMechLand, m_cmdMechSuchen,
                                                      m_grdMechTrefferliste, m_grdResultDetails}) {
        w->setEnabled(enabled);
    }
}

// Drops the old hits, disables the panel and hides editors, then tidies, checks and runs the
// search. Call errors are reported with their own number, other standard exceptions under number
// 5. The panel is then enabled again, a new empty criterion row added, and with hits the list gets
// focus and its first row.
void uctlPropertySearch::Search() {
    const display::WaitCursor wait;
    emit DisplayStatusBarText(text(TextID::Suche_laeuft));
    dropHits();
    enableSearch(false);
    hideEditors();
    try {
        removeEmptyRows();
        if (checkData() && m_grdMechSuchen->Rows() > criteria::FixedRows) {
            runSearch();
        } else {
            emit DisplayStatusBarText(QString());
        }
    } catch (const platform::CallError& e) {
        reportError("Search", e.number(), e.description());
    } catch (const std::exception& e) {
        reportError("Search", 5, e.what());
    }
    enableSearch(true);
    appendEmptyCriterion();
    // Shown once the list is enabled again, so the first hit's tables appear with the hits.
    if (m_grdMechTrefferliste->Rows() > 0) {
        m_grdMechTrefferliste->setFocus();
        // Row 0 is selected across every column up to Order.
        m_grdMechTrefferliste->Select(0, 0, 0, PropertyHitList::Order);
        ShowProperties();
    }
}

// Builds the filters from the rows through the fields and the mask's search ids, then runs the
// application's property search for the chosen country, 0 being the first entry of the country
// combo. The hits go to the details, to the combination builder and into the hit list.
void uctlPropertySearch::runSearch() {
    const auto m = mask();
    if (!m || !application()) {
        return;
    }
    const PropertySearchFilters filters(
        [this](int column) { return field(column); },
        [m](const std::string& kind, std::int32_t key) { return m->GetSearchId(kind, key); });
    const auto outcome = filters.build(criterionRows());
    // A refused entry is reported with its property, its row counted from 1, its column heading
    // and its text: the row at index 1 of the criteria shows as (2).
    if (outcome.refusal) {
        const int row = criteria::FixedRows + static_cast<int>(outcome.refusal->row);
        message(m_grdMechSuchen->TextMatrix(row, criteria::PropertyColumn) + QStringLiteral(" (") +
                QString::number(row - criteria::FixedRows + 1) + QStringLiteral("), ") +
                columnHeading(outcome.refusal->column) + QStringLiteral(": \"") +
                QString::fromStdString(outcome.refusal->text) + QLatin1Char('"'));
        emit DisplayStatusBarText(QString());
        return;
    }
    if (outcome.filters.empty()) {
        message(text(TextID::Eigenschaft_fehlt));
        emit DisplayStatusBarText(QString());
        return;
    }
    // Its statements may run for seconds on a large database: the progress window's button stops them.
    const auto& connection = application()->Connection();
    display::StatementProgress watched(this, text(TextID::Suche_laeuft), text(TextID::Suche_abbrechen),
                                       connection ? connection->Database() : nullptr, m_progressQuietStart);
    const auto search = application()->PropertySearch();
    // Errors of this search, other than a stop by the user, open the error window.
    m_searchErrors = search->Error.subscribe([this](const orvik::objects::ErrorPtr& error) {
        if (error->Number() == platform::db::jet::Cancelled) {
            return; // stopped by the user, who then sees no hit
        }
        if (auto* window = services().errorWindow) {
            window->ShowErrorForm(this, QString::fromStdString(error->Modul()),
                                  QString::fromStdString(error->Procedure()), error->Number(),
                                  QString::fromStdString(error->Description()));
        }
    });
    for (const auto& filter : outcome.filters) {
        search->addFilter(filter.sql);
        search->AddXmlFilter(filter.xml);
    }
    auto items = search->MaterialItems(m_cboMechLand->currentData().toInt());
    watched.release();
    // A stopped search keeps an empty collection, so fillHits then takes its no-hit branch.
    if (watched.stopped()) {
        items = std::make_shared<orvik::objects::MaterialItems>(); // never a part of the hits
    }
    m_details.setSearch(search, std::move(items));
    if (const auto& builder = combinationResultBuilder()) {
        builder->SetPropertyResult(m_details.items(), true);
    }
    fillHits();
}

// Rows come from PropertyHitList in display order. m_busy holds ShowProperties off while the hit
// grid is refilled and its row set, so Search shows the first hit's tables once afterwards. The
// status then gives the count, e.g. 42 followed by the found text.
void uctlPropertySearch::fillHits() {
    if (!m_details.hasHits()) {
        emit DisplayStatusBarText(text(TextID::Suche_erfolglos));
        return;
    }
    const PropertyHitList list(*m_details.items());
    const auto& rows = list.rows();
    auto& hits = *m_grdMechTrefferliste;
    m_busy = true;
    hits.setRows(static_cast<int>(rows.size()));
    // Thousands of hits, already in their order, written as one change.
    hits.cells().fillCells([&] {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < PropertyHitList::Columns; ++c) {
                hits.setTextMatrix(static_cast<int>(r), c,
                                   QString::fromStdString(PropertyHitList::cell(
                                       rows[r], static_cast<PropertyHitList::Column>(c))));
            }
        }
    });
    hits.setRow(0);
    m_busy = false;
    emit DisplayStatusBarText(QString::number(rows.size()) + QLatin1Char(' ') +
                              text(TextID::Anzahl_Eigenschaften_Gefunden));
}

// Shows the tables of the current hit; nothing happens while busy, disabled, without hits or
// without a current row.
void uctlPropertySearch::ShowProperties() {
    const auto& hits = *m_grdMechTrefferliste;
    if (m_busy || !hits.isEnabled() || hits.Rows() == 0 || !m_details.hasHits() || hits.Row() < 0) {
        return;
    }
    // The tables are read from the open database; after a logout there is none.
    if (!application() || !application()->LoggedIn()) {
        return;
    }
    const display::WaitCursor wait;
    // Emptied first: a hit without tables must not show the previous steel's.
    m_grdResultDetails->setDialogLanguage(dialogLanguage());
    m_grdResultDetails->setErrorWindow(services().errorWindow);
    m_grdResultDetails->Init();
    try {
        // The hidden key column names the hit whatever order the rows are in; a key that is none
        // of the hits shows nothing.
        const auto bags = m_details.bagsOf(hits.TextMatrix(hits.Row(), PropertyHitList::Key).toStdString());
        if (!bags) {
            return;
        }
        for (const auto& bag : *bags) {
            m_grdResultDetails->ShowProperties(*bag);
        }
        m_grdResultDetails->ShowScrollBar();
    } catch (const platform::CallError& e) {
        reportError("ShowProperties", e.number(), e.description());
    }
}

// The hidden position column holds the hit's place from 1 in the returned collection; a blank or
// unreadable cell reads 0, for which hitAt gives nullptr.
void uctlPropertySearch::openHit() {
    const auto& hits = *m_grdMechTrefferliste;
    if (hits.Rows() == 0 || hits.Row() < 0) {
        return;
    }
    const auto item = m_details.hitAt(hits.TextMatrix(hits.Row(), PropertyHitList::Position).toInt());
    if (!item) {
        return;
    }
    shell::contract::ActivatedMaterial chosen;
    chosen.SteelId = QString::fromStdString(item->ID_Steel);
    chosen.DesignationId = QString::fromStdString(item->ID_Label);
    chosen.DesignationCountryId = QString::fromStdString(item->IdDesigCountry);
    chosen.Designation = QString::fromStdString(item->Designation);
    chosen.DesignationType = QString::fromStdString(item->DesignationType);
    emit MaterialSelected(chosen);
}

// The hint is shown whenever the list has rows. A tooltip appears only while the mouse is over the
// current row, with a dash for an empty material number; its top is in twips: a frame at y 300 and
// a list at y 20, at 15 twips per pixel, with the row at 480 gives 4800 + 480 + 100 = 5380.
void uctlPropertySearch::hitMouseMove() {
    const auto& hits = *m_grdMechTrefferliste;
    if (hits.Rows() > 0) {
        emit DisplayStatusBarText(text(TextID::Doppelklick_uebernimmt_Werkstoff));
    }
    if (hits.Row() < 0 || hits.MouseRow() != hits.Row()) {
        emit HideToolTip();
        return;
    }
    const QString number = hits.TextMatrix(hits.Row(), PropertyHitList::MaterialNo);
    const QString tip = text(TextID::Werkstoff_Nr) + QStringLiteral(": ") +
                        (number.isEmpty() ? QStringLiteral("-") : number) + QStringLiteral("\r\n") +
                        text(TextID::Kurzname) + QStringLiteral(": ") +
                        hits.TextMatrix(hits.Row(), PropertyHitList::Designation);
    const int top = (m_fraMechErgebnis->y() + hits.y()) * Twips + hits.RowPos(hits.Row()) + 100;
    emit DisplayToolTip(tip, top);
}

// Only an exact match of the key scrolls that row to the top and makes it current; otherwise the
// list stays as it is.
void uctlPropertySearch::SelectDesignation(const QString& idDesignationCountry) {
    auto& hits = *m_grdMechTrefferliste;
    const int row = hits.FindRow(idDesignationCountry, -1, PropertyHitList::Key, true);
    if (row < 0 || hits.TextMatrix(row, PropertyHitList::Key) != idDesignationCountry) {
        return;
    }
    hits.setTopRow(row);
    hits.setRow(row);
}

// Trims the criteria grid to at most one input row and empties hit list and tables; the hits held
// in m_details stay.
void uctlPropertySearch::Clear() {
    hideEditors();
    auto& grid = *m_grdMechSuchen;
    m_busy = true;
    grid.setRows(std::min(grid.Rows(), criteria::FixedRows + 1));
    m_busy = false;
    m_grdMechTrefferliste->setRows(0);
    m_grdResultDetails->Init();
}

// Rewrites every combo column's text from its stored key in the mask's current items, with the
// property's unit; a key no longer found leaves the text empty.
void uctlPropertySearch::showChoiceTexts() {
    const auto m = mask();
    if (!m) {
        return;
    }
    auto& grid = *m_grdMechSuchen;
    for (int c = 1; c <= criteria::FilterColumns; ++c) {
        const auto* f = field(c);
        const int keyCol = criteria::keyColumnOf(c);
        if (f == nullptr || !f->isCombo || keyCol < 0) {
            continue;
        }
        const auto items = m->GetSearchItems(f->ComboContent);
        for (int r = criteria::FixedRows; r < grid.Rows(); ++r) {
            const QString key = grid.TextMatrix(r, keyCol);
            const auto* entry =
                items && !key.isEmpty() ? items->find(platform::Variant(key.toStdString())) : nullptr;
            grid.setTextMatrix(r, c, entry != nullptr ? QString::fromStdString(*entry) : QString());
            if (c == criteria::PropertyColumn && entry != nullptr) {
                grid.setTextMatrix(r, criteria::UnitColumn,
                                   QString::fromStdString(m->GetPropteryUnitByID(key.toInt())));
            }
        }
    }
}

// Criteria and country are kept by their texts and key before the language changes.
void uctlPropertySearch::languageAboutToChange() {
    hideEditors();
    m_savedCriteria = criterionRows();
    m_savedCountry = m_cboMechLand->currentData().toInt();
}

// Captions first, then the layout for their widths, then the saved criteria, refilled combos and
// choice texts in the new language, the layout once more, and the country by its key.
void uctlPropertySearch::languageChanged() {
    adjustCaptions();
    // The captions have their new widths.
    ManualResize();
    if (!m_savedCriteria.empty()) {
        setCriteria(m_savedCriteria);
        m_savedCriteria.clear();
    }
    InitFields();
    showChoiceTexts();
    // The entries now read in the new language.
    if (m_ready) {
        InitSearchGrid();
    }
    if (m_cboMechLand->count() > 0) {
        m_cboMechLand->setItemText(0, text(TextID::alle));
    }
    // Found by its key, as its text changed with the language; a country no longer listed falls
    // back to the first entry.
    m_cboMechLand->setCurrentIndex(std::max(0, m_cboMechLand->findData(m_savedCountry)));
    // The current hit's tables were read in the old language.
    ShowProperties();
}

void uctlPropertySearch::resizeEvent(QResizeEvent* event) {
    PropertySearchPanel::resizeEvent(event);
    ManualResize();
}

// The search group takes 45 per cent of the height, at least 120 pixels, the result group the
// rest, and the hit list 35 per cent of the inner width, the tables the remainder: 800 by 600
// gives a search group 270 high, an inner width of 784, a hit list 274 wide and tables at x 286,
// 506 wide.
void uctlPropertySearch::ManualResize() {
    const int margin = 4; // 60 twips
    const int gap = 8;    // 120 twips
    const int w = width();
    const int h = height();
    const int searchHeight = std::max(120, h * 45 / 100);
    m_fraMechSuchen->setGeometry(0, 0, w, searchHeight);
    const int line = std::max(m_cboMechLand->sizeHint().height(), m_cmdMechSuchen->sizeHint().height());
    const int top = 20;
    m_lblMechSuchen->setGeometry(gap, top, m_lblMechSuchen->sizeHint().width(), line);
    m_cboMechLand->setGeometry(m_lblMechSuchen->geometry().right() + gap, top,
                               m_cboMechLand->sizeHint().width(), line);
    int right = w - gap;
    // Buttons are placed from the right edge leftwards, each at least 100 pixels wide, the search
    // button rightmost.
    for (auto* button : {m_cmdMechSuchen, m_cmdMechListeLoeschen, m_cmdMechEintragLoeschen}) {
        const int bw = std::max(100, button->sizeHint().width());
        button->setGeometry(right - bw, top, bw, line);
        right -= bw + margin;
    }
    const int gridTop = top + line + gap;
    m_grdMechSuchen->setGeometry(gap, gridTop, w - 2 * gap, std::max(0, searchHeight - gridTop - gap));
    m_fraMechErgebnis->setGeometry(0, searchHeight + margin, w, std::max(0, h - searchHeight - margin));
    const int inner = m_fraMechErgebnis->width() - 2 * gap;
    const int resultHeight = std::max(0, m_fraMechErgebnis->height() - top - gap);
    const int hitWidth = inner * 35 / 100;
    m_grdMechTrefferliste->setGeometry(gap, top, hitWidth, resultHeight);
    m_grdResultDetails->setGeometry(gap + hitWidth + margin, top, inner - hitWidth - margin, resultHeight);
    // The hit list's new width changes its designation column; the criteria grid is laid out again
    // only once it has been laid out at all.
    InitGrids();
    if (m_ready) {
        InitSearchGrid();
    }
    // The cells moved from under any open editor, so every editor is hidden.
    hideEditors();
}

} // namespace property
