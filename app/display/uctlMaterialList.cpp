/*
 * A list control that shows search results in a table view over MaterialListModel and reports the
 * row the user points at or picks. Show hands the model the record set in m_items, with a
 * material-number lookup when the list type is not 0. Search and SelectDesignation turn text into
 * a condition for the model's findFirst, then scroll to the hit and make it current. m_highlight
 * decides whether the current row is drawn selected: a click or a hit turns it on, a miss or a new
 * list type turns it off. A change of current row emits MaterialHighlited; a double click or Enter
 * emits MaterialSelected.
 */
#include "uctlMaterialList.h"

#include "DisplayTexts.h"
#include "MaterialListModel.h"
#include "SearchText.h"
#include "WaitCursor.h"
#include "common/qt/QtLanguageForm.h"
#include "objects/Application.h"

#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>

namespace display {

namespace {

using orvik::common::TextID;

// Converts pixels to twips by the shared factor; the tooltip position sent to the hosts is in
// twips.
constexpr int twips(int pixels) {
    return pixels * orvik::common::qt::TwipsPerPixel;
}

// Integer division truncates, so any value under one pixel's worth of twips gives 0.
constexpr int pixels(int twips) {
    return twips / orvik::common::qt::TwipsPerPixel;
}

} // namespace

uctlMaterialList::uctlMaterialList(QWidget* parent)
    : QWidget(parent), m_grid(new QTableView(this)), m_model(new MaterialListModel(this)) {
    setObjectName(QStringLiteral("uctlMaterialList"));
    m_grid->setObjectName(QStringLiteral("grdMaterials"));
    // Set before the selection model is connected below: setModel gives the view a new selection
    // model, and a later setModel would drop that connection.
    m_grid->setModel(m_model);
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    // Fixed row heights: the view then never asks every row of a long list for its size.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->setWordWrap(false);
    m_grid->setShowGrid(false);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tracking on both the view and its viewport, so moves without a held button reach the filter
    // and mouseMoved.
    m_grid->setMouseTracking(true);
    m_grid->viewport()->setMouseTracking(true);
    // The view gets the key presses and the viewport gets the mouse and resize events; eventFilter
    // tells them apart by the watched object.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    // Only the double click selects: Qt's activated would come from Enter and the double click too.
    connect(m_grid, &QAbstractItemView::doubleClicked, this, [this] { select(); });
    // A single click turns the highlight on, which selects the current row.
    connect(m_grid, &QAbstractItemView::clicked, this, [this] { setHighlight(true); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    connect(m_model, &MaterialListModel::readFailed, this, &uctlMaterialList::ReadFailed);
    // Lays out for the list type set at construction, before the first resize.
    layoutColumns();
}

uctlMaterialList::~uctlMaterialList() = default;

void uctlMaterialList::setApplication(std::shared_ptr<orvik::objects::Application> application) {
    m_application = std::move(application);
}

void uctlMaterialList::setListType(int listType) {
    m_listType = listType;
    layoutColumns();
    // A new layout starts unhighlighted, as before the first click or find.
    setHighlight(false);
}

// The model's row count, which for a long list whose count is still pending covers only the rows
// counted so far.
int uctlMaterialList::Count() const {
    return m_model->rowCount();
}

// -1 when no row is current, as after ClearList or before the first click.
int uctlMaterialList::CurrentPos() const {
    const auto current = m_grid->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Does nothing on an empty list. On a miss the highlight goes off, the current row stays and no
// signal is sent.
void uctlMaterialList::SelectDesignation(const QString& designationCountryId) {
    if (Count() == 0) {
        return;
    }
    // findFirst counts the rest of a long list first when its count is still pending.
    const int row =
        m_model->findFirst(SearchText::occurrenceCondition(designationCountryId.trimmed().toStdString()));
    if (row < 0) {
        setHighlight(false);
        return;
    }
    setHighlight(true);
    moveTo(row);
    emit MaterialHighlited(m_model->activatedMaterial(row));
}

void uctlMaterialList::ClearList() {
    m_model->clear();
}

void uctlMaterialList::Show() {
    const WaitCursor wait;
    ClearList();
    // Left empty for list type 0 or without an application, so the model then fills no material
    // numbers.
    MaterialListModel::MaterialNumberLookup lookup;
    if (m_listType != 0 && m_application != nullptr) {
        // Captures a copy of the shared pointer, so the application lives as long as the model
        // keeps the lookup; each row read makes one call.
        lookup = [app = m_application](const QString& steelId, std::int32_t countryId) {
            return QString::fromStdString(app->GetTop1MaterialNumber(steelId.toStdString(), countryId));
        };
    }
    m_model->setRecords(m_items, std::move(lookup));
}

// Does nothing on an empty list.
void uctlMaterialList::SelectFirstItem() {
    if (Count() == 0) {
        return;
    }
    // Taken before setCurrentIndex, which makes row 0 current either way.
    const bool already = CurrentPos() == 0;
    setHighlight(true);
    m_grid->setCurrentIndex(m_model->index(0, MaterialListModel::Designation));
    // Qt reports no change when row 0 was current already; the hosts still expect the report.
    if (already) {
        emit MaterialHighlited(m_model->activatedMaterial(0));
    }
}

bool uctlMaterialList::Search(const QString& sSearch) {
    // The status bar is cleared first, so a search with an invalid bracket pattern returns false
    // and leaves it empty.
    emit DisplayStatusBarText(QString());
    const auto text = SearchText::removeBlanks(sSearch.toStdString());
    if (!SearchText::IsBracketPatternValid(text)) {
        return false;
    }
    const auto failed = [this] {
        emit DisplayStatusBarText(DisplayTexts::text(m_language, TextID::Suche_erfolglos));
        return false;
    };
    // An empty list fails at once and shows the failure text.
    if (Count() == 0) {
        return failed();
    }
    const int rowsBefore = m_model->rowCount();
    const int row = m_model->findFirst(SearchText::prefixCondition(text));
    if (m_model->rowCount() != rowsBefore) {
        // The search counted the rest of the list: the view takes its rows now, so that it can
        // scroll to a hit among them.
        m_grid->doItemsLayout();
    }
    // A miss turns the highlight off and keeps the current row where it was.
    if (row < 0) {
        setHighlight(false);
        return failed();
    }
    setHighlight(true);
    moveTo(row);
    return true;
}

bool uctlMaterialList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter is consumed here, so the view never sees it; select reports the current row.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            select();
            return true;
        }
        // Typed letters would move the current row by Qt's own keyboard search.
        if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
            return true;
        }
    }
    if (watched == m_grid->viewport()) {
        if (event->type() == QEvent::MouseMove) {
            mouseMoved(static_cast<QMouseEvent*>(event)->position().toPoint().y());
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const int row = m_grid->rowAt(mouse->position().toPoint().y());
            // A middle press also makes the row under the pointer current; rowAt is -1 below the
            // last row, and that press changes nothing. The press is not consumed, so the view
            // handles it too.
            if (mouse->button() == Qt::MiddleButton && row >= 0) {
                m_grid->setCurrentIndex(m_model->index(row, MaterialListModel::Designation));
            }
        } else if (event->type() == QEvent::Resize) {
            // The view sizes its viewport after this list's own resize: the columns follow the viewport.
            layoutColumns();
        }
    }
    // Events not consumed above reach the view unchanged.
    return QWidget::eventFilter(watched, event);
}

void uctlMaterialList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The view fills the whole control.
    m_grid->setGeometry(rect());
    layoutColumns();
}

void uctlMaterialList::layoutColumns() {
    const auto metrics = m_grid->fontMetrics();
    const int width = m_grid->viewport()->width();
    const bool numbered = m_listType != 0;
    // Only the numbered types have a material number column; its width is the advance of the
    // sample text plus pixels(190).
    const int numberWidth =
        numbered ? metrics.horizontalAdvance(QStringLiteral("X.XXXXXX")) + pixels(190) : 0;
    // Example: a font 13 px high in a numbered list gives 13 + pixels(25) + 2.
    const int rowHeight = metrics.height() + pixels(numbered ? 25 : 20) + 2;
    const auto shown = [numbered](int column) {
        return column == MaterialListModel::Designation ||
               (numbered && column == MaterialListModel::MaterialNumber);
    };
    const auto widthOf = [&](int column) {
        // The designation column takes the rest of the viewport, never less than 0: a 400 px
        // viewport with a 90 px number column leaves 310 px.
        return column == MaterialListModel::MaterialNumber ? numberWidth : std::max(0, width - numberWidth);
    };
    // A column matches when its hidden state is the opposite of shown and, if shown, its width is
    // the computed one; the loop stops at the first column that differs.
    bool same = m_grid->verticalHeader()->defaultSectionSize() == rowHeight;
    for (int column = 0; column < MaterialListModel::ColumnCount && same; ++column) {
        same = m_grid->isColumnHidden(column) != shown(column) &&
               (!shown(column) || m_grid->columnWidth(column) == widthOf(column));
    }
    // An unchanged layout returns here without laying out or repainting the view.
    if (same) {
        return;
    }
    {
        // The view would repaint resized columns by a timer, once more after the window has painted
        // them: it hears nothing of them and is laid out and repainted with the window, once.
        const QSignalBlocker quietColumns(m_grid->horizontalHeader());
        const QSignalBlocker quietRows(m_grid->verticalHeader());
        for (int column = 0; column < MaterialListModel::ColumnCount; ++column) {
            m_grid->setColumnHidden(column, !shown(column));
            if (shown(column)) {
                m_grid->setColumnWidth(column, widthOf(column));
            }
        }
        m_grid->verticalHeader()->setDefaultSectionSize(rowHeight);
    }
    // Runs once after the blockers are gone, so the view takes all column and row sizes in one
    // layout.
    m_grid->doItemsLayout();
}

// Off means no selection mode and nothing selected; on means single selection with the current row
// selected again, if there is one.
void uctlMaterialList::setHighlight(bool on) {
    m_highlight = on;
    m_grid->setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    if (!on) {
        m_grid->clearSelection();
        return;
    }
    const auto current = m_grid->currentIndex();
    if (current.isValid()) {
        m_grid->selectionModel()->select(current,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

void uctlMaterialList::moveTo(int row) {
    const auto index = m_model->index(row, MaterialListModel::Designation);
    // Scrolled before it is made current, so the hit ends up at the top of the view and not at its
    // nearest edge.
    m_grid->scrollTo(index, QAbstractItemView::PositionAtTop);
    // A change of row here reaches currentRowChanged and with it MaterialHighlited.
    m_grid->setCurrentIndex(index);
    // Drawn selected only while the highlight is on; without it the row is current but looks
    // unselected.
    if (m_highlight) {
        m_grid->selectionModel()->select(index,
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
}

// Nothing is reported on an empty list or without a current row.
void uctlMaterialList::select() {
    if (Count() == 0 || CurrentPos() < 0) {
        return;
    }
    emit MaterialSelected(m_model->activatedMaterial(CurrentPos()));
}

void uctlMaterialList::currentRowChanged() {
    if (Count() == 0 || CurrentPos() < 0) {
        return;
    }
    emit MaterialHighlited(m_model->activatedMaterial(CurrentPos()));
}

void uctlMaterialList::mouseMoved(int y) {
    // The hint text goes to the status bar at each move, whatever the list type.
    emit DisplayStatusBarText(DisplayTexts::text(m_language, TextID::Doppelklick_uebernimmt_Werkstoff));
    if (m_listType != 1) {
        return;
    }
    const int current = CurrentPos();
    // For list type 1 the tooltip is only shown while the pointer is over the current row;
    // anywhere else it is hidden.
    if (current < 0 || m_grid->rowAt(y) != current) {
        emit HideToolTip();
        return;
    }
    auto number = m_model->text(current, MaterialListModel::MaterialNumber);
    if (number.isEmpty()) {
        // An empty material number shows as "-".
        number = QStringLiteral("-");
    }
    const auto text = DisplayTexts::text(m_language, TextID::Werkstoff_Nr) + QStringLiteral(": ") + number +
                      QStringLiteral("\n") + DisplayTexts::text(m_language, TextID::Kurzname) +
                      QStringLiteral(": ") + m_model->text(current, MaterialListModel::Designation);
    // Vertical position in twips: the view's top in this control plus the row's top in the
    // viewport, converted, plus 500.
    emit DisplayToolTip(text, twips(m_grid->y() + m_grid->rowViewportPosition(current)) + 500);
}

} // namespace display
