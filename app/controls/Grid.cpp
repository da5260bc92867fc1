/*
 * Wraps a table view in a grid whose row and column sizes and positions are given in twips, with
 * fixed heading rows and merged cells. A second view shares the model and delegate and shows the
 * fixed rows in the band the main view's horizontal header reserves. That header's height is the
 * sum of the fixed rows' heights, and the same rows are hidden in the main view. Column widths and
 * horizontal scrolling are copied from the main view to the fixed view. Merged spans are rebuilt
 * on a zero-delay timer, or at once when a method needs them. The current cell lives in
 * m_row/m_col, and m_syncing marks the selection changes the grid makes itself.
 */
#include "Grid.h"

#include "KeyCodes.h"
#include "Twips.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>
#include <algorithm>
#include <set>

namespace controls {

namespace {

// Added to the widest text in AutoSize, cellTextWidth and textWidth, and taken off the cell width
// when cellTextCut wraps text.
constexpr int CellPadding = 8; // pixels beside the widest text when fitting a column

/// The view of the fixed rows, which lays out at once what it would lay out after the events.
class FixedRowsView : public QTableView {
public:
    using QTableView::executeDelayedItemsLayout;
    using QTableView::QTableView;
};

// Both views get the same settings so their columns line up. A minimum section of 1 pixel allows
// very narrow columns, and per-pixel horizontal scrolling lets the fixed view copy the main view's
// scroll value exactly.
void prepareView(QTableView& view) {
    view.horizontalHeader()->hide();
    view.verticalHeader()->hide();
    view.horizontalHeader()->setMinimumSectionSize(1);
    view.horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setWordWrap(false);
    view.setCornerButtonEnabled(false);
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

// Splits on line feeds and drops carriage returns, so CRLF text measures like LF text. It picks
// the widest line by pixels, not by length, and keeps the first of equally wide lines.
QString longestLine(const QString& text, const QFontMetrics& metrics) {
    QString widest;
    int best = -1;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = QString(line).remove(QLatin1Char('\r'));
        const int w = metrics.horizontalAdvance(trimmed);
        if (w > best) {
            best = w;
            widest = trimmed;
        }
    }
    return widest;
}

// Pixels of the text's longest line.
int textPixels(const QString& text, const QFontMetrics& metrics) {
    // Empty text is 0 without measuring; longestLine would give an empty line anyway.
    return text.isEmpty() ? 0 : metrics.horizontalAdvance(longestLine(text, metrics));
}

} // namespace

Grid::Grid(QWidget* parent) : QTableView(parent) {
    prepareView(*this);
    setModel(&m_model);
    m_delegate = new GridDelegate(this);
    setItemDelegate(m_delegate);
    setMouseTracking(true);
    setTabKeyNavigation(false); // Tab leaves the grid, as with the other controls of a window

    // The fixed view is a child of the grid and takes no focus, selection or scroll bars, because
    // the main view drives it; updateGeometries places it and shows it.
    m_fixed = new FixedRowsView(this);
    prepareView(*m_fixed);
    m_fixed->setModel(&m_model);
    m_fixed->setItemDelegate(m_delegate);
    m_fixed->setFocusPolicy(Qt::NoFocus);
    m_fixed->setSelectionMode(QAbstractItemView::NoSelection);
    m_fixed->setFrameShape(QFrame::NoFrame);
    m_fixed->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed->setMouseTracking(true);
    // Its mouse and tooltip events pass through eventFilter so they are reported as the grid's
    // own.
    m_fixed->viewport()->installEventFilter(this);
    m_fixed->hide();

    // Copying runs one way only, because the fixed view has no visible header to resize from.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int col, int, int size) { m_fixed->setColumnWidth(col, size); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_fixed->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &Grid::scrolled);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, &Grid::scrolled);
    // Span changes are batched through scheduleSpans; structural changes re-hide the fixed rows
    // and clamp the current cell.
    connect(&m_model, &GridModel::spansChanged, this, &Grid::scheduleSpans);
    connect(&m_model, &QAbstractItemModel::rowsInserted, this, &Grid::structureChanged);
    connect(&m_model, &QAbstractItemModel::rowsRemoved, this, &Grid::structureChanged);
    connect(&m_model, &QAbstractItemModel::columnsInserted, this, &Grid::structureChanged);
    connect(&m_model, &QAbstractItemModel::columnsRemoved, this, &Grid::structureChanged);
    // A layout change such as a sort keeps the row count, so only the current cell is checked
    // again.
    connect(&m_model, &QAbstractItemModel::layoutChanged, this, &Grid::syncCurrent);

    // updateRowSizes also calls syncFixedRows, so the header band is set up before the first
    // layout.
    updateRowSizes();
    setSelection(GridSelection::Free);
}

Grid::~Grid() {
    // The views must let go of the model before it goes, as it is a member destroyed before them.
    m_fixed->setModel(nullptr);
    setModel(nullptr);
}

void Grid::setRows(int rows) {
    m_model.setRows(rows);
}

void Grid::setCols(int cols) {
    m_model.setCols(cols);
}

void Grid::setFixedRows(int rows) {
    m_model.setFixedRows(rows);
    // Fixed rows are hidden in the main view and the header band resized to hold them.
    syncFixedRows();
}

void Grid::setFixedCols(int cols) {
    m_model.setFixedCols(cols);
    // The current cell is checked again because a cell in a fixed column is never made the
    // selection model's current index.
    syncCurrent();
}

void Grid::AddItem(const QString& text, int beforeRow) {
    m_model.addItem(text, beforeRow);
}

void Grid::RemoveItem(int row) {
    m_model.removeItem(row);
}

void Grid::Clear() {
    m_model.clear();
}

void Grid::setRow(int row) {
    // changeCurrent clamps the row and keeps the column; a negative row clears the current cell.
    changeCurrent(row, m_col);
}

void Grid::setCol(int col) {
    changeCurrent(m_row, col);
}

int Grid::ColWidth(int col) const {
    // Out-of-range and hidden columns both read as 0 twips, matching setColWidth, which hides a
    // column given 0.
    if (col < 0 || col >= Cols() || isColumnHidden(col)) {
        return 0;
    }
    return pixelsToTwips(columnWidth(col));
}

void Grid::setColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) {
        return;
    }
    // A width of 0 or less hides the column and keeps its old pixel width for when it is shown
    // again. A positive width is at least 1 pixel.
    const bool hide = twips <= 0;
    if (!hide) {
        setColumnWidth(col, std::max(1, twipsToPixels(twips)));
    }
    setColHidden(col, hide);
}

bool Grid::ColHidden(int col) const {
    return col >= 0 && col < Cols() && isColumnHidden(col);
}

void Grid::setColHidden(int col, bool hidden) {
    if (col < 0 || col >= Cols() || isColumnHidden(col) == hidden) {
        return;
    }
    // Both views hide the column so the fixed rows stay aligned. Spans are rebuilt because merged
    // spans only count shown columns.
    setColumnHidden(col, hidden);
    m_fixed->setColumnHidden(col, hidden);
    scheduleSpans();
}

int Grid::RowHeight(int row) const {
    if (row < 0 || row >= Rows()) {
        return 0;
    }
    // Fixed rows are hidden in the main view, so their height is read from the fixed view.
    return pixelsToTwips(row < FixedRows() ? m_fixed->rowHeight(row) : rowHeight(row));
}

void Grid::setRowHeight(int row, int twips) {
    if (row < 0 || row >= Rows()) {
        return;
    }
    // A request below the minimum row height is raised to it. For example, 10 pixels with a
    // 20-pixel minimum gives 20. The fixed view takes every row's height, so it mirrors the main
    // view.
    const int pixels = std::max(twipsToPixels(twips), twipsToPixels(m_rowHeightMin));
    m_fixed->setRowHeight(row, pixels);
    if (row < FixedRows()) {
        // The header band is resized when a fixed row's height changes.
        syncFixedRows(); // the heading area follows the heights of the fixed rows
    } else {
        QTableView::setRowHeight(row, pixels);
    }
}

void Grid::setRowHeightMin(int twips) {
    // A negative minimum counts as 0; updateRowSizes then applies it to both views.
    m_rowHeightMin = std::max(0, twips);
    updateRowSizes();
}

void Grid::AutoSize(int col1, int col2) {
    // Cells inside a merged span are skipped, because their text belongs to several columns and
    // would widen this one too much.
    const auto spans = m_model.mergedSpans([this](int c) { return !isColumnHidden(c); });
    std::set<std::pair<int, int>> merged;
    for (const auto& span : spans) {
        for (int c = span.col; c < span.col + span.cols; ++c) {
            merged.emplace(span.row, c);
        }
    }
    QFont bold = font();
    bold.setBold(true);
    const QFontMetrics plainMetrics(font());
    const QFontMetrics boldMetrics(bold);
    // The range is clamped to existing columns; if col2 is below col1, nothing changes. Fixed rows
    // are measured too.
    for (int col = std::max(0, col1); col <= std::min(col2, Cols() - 1); ++col) {
        if (isColumnHidden(col)) {
            continue;
        }
        int widest = 0;
        for (int row = 0; row < Rows(); ++row) {
            if (merged.count({row, col}) != 0) {
                continue;
            }
            const QFontMetrics& metrics = m_model.cellBold(row, col) ? boldMetrics : plainMetrics;
            int width = textPixels(m_model.text(row, col), metrics);
            const QPixmap picture = m_model.cellPicture(row, col);
            // A picture wider than the text sets the width.
            width = std::max(width, static_cast<int>(picture.deviceIndependentSize().width()));
            widest = std::max(widest, width);
        }
        // The width is set in pixels directly, as the widest line or picture plus the padding.
        setColumnWidth(col, widest + CellPadding);
    }
}

int Grid::cellTextWidth(int row, int col) const {
    // The result is in twips and includes the padding; it is 0 for an empty or out-of-range cell.
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || m_model.text(row, col).isEmpty()) {
        return 0;
    }
    QFont cellFont = font();
    cellFont.setBold(m_model.cellBold(row, col));
    return pixelsToTwips(textPixels(m_model.text(row, col), QFontMetrics(cellFont)) + CellPadding);
}

int Grid::textWidth(const QString& text) const {
    // Measured in the grid's plain font, not bold.
    return text.isEmpty() ? 0 : pixelsToTwips(textPixels(text, fontMetrics()) + CellPadding);
}

bool Grid::cellTextCut(int row, int col) {
    // Pending spans are applied first, because a merged cell's rectangle depends on them.
    if (m_spansDirty) {
        applySpans();
    }
    if (row < 0 || row >= Rows() || col < 0 || col >= Cols() || m_model.text(row, col).isEmpty()) {
        return false;
    }
    const QTableView& view = row < FixedRows() ? *m_fixed : static_cast<const QTableView&>(*this);
    QRect cell = view.visualRect(m_model.index(row, col));
    if (cell.isEmpty()) {
        return false; // a hidden row or column shows nothing to cut
    }
    if (view.showGrid()) {
        cell.adjust(0, 0, 1, 1); // the cell's own grid line belongs to it, as with the column width
    }
    // Both sides are in pixels; the twips width is converted back, and the padding is included.
    const bool oneLineFits = cell.width() >= twipsToPixels(cellTextWidth(row, col));
    if (!oneLineFits && !view.wordWrap()) {
        return true;
    }
    // The lines the cell paints: its own line breaks, and with word wrap those its width makes.
    const bool wraps = !oneLineFits;
    // Without wrapping, a huge width means only the text's own line breaks make lines. With
    // wrapping, text is wrapped to the cell width minus the padding.
    const int wrapWidth = wraps ? std::max(1, cell.width() - CellPadding) : 1 << 20;
    QFont cellFont = font();
    cellFont.setBold(m_model.cellBold(row, col));
    const QRect lines = QFontMetrics(cellFont).boundingRect(
        QRect(0, 0, wrapWidth, 1 << 20), wraps ? Qt::TextWordWrap : 0, m_model.text(row, col));
    // The text is cut if its lines are taller than the cell, or if one word is too wide to wrap.
    // For example, a 40-pixel cell wraps at 32 pixels, and a 50-pixel word still overflows.
    return cell.height() < lines.height() || (wraps && wrapWidth < lines.width());
}

int Grid::RowPos(int row) const {
    if (row < 0 || row >= Rows()) {
        return 0;
    }
    if (row < FixedRows()) {
        // Fixed rows are measured from the fixed view's top and data rows from the viewport's top,
        // both in grid coordinates, so a row scrolled out of view above gives a position above the
        // data area.
        return pixelsToTwips(m_fixed->geometry().y() + m_fixed->rowViewportPosition(row));
    }
    return pixelsToTwips(viewport()->geometry().y() + rowViewportPosition(row));
}

bool Grid::RowHidden(int row) const {
    // Fixed rows are hidden in the main view to make room for the band, yet they never count as
    // hidden rows, and setRowHidden leaves them alone.
    return row >= FixedRows() && row < Rows() && isRowHidden(row);
}

void Grid::setRowHidden(int row, bool hidden) {
    if (row >= FixedRows() && row < Rows()) {
        QTableView::setRowHidden(row, hidden);
    }
}

// True only for a data row that is wholly inside the viewport; a fixed row is visible whenever the
// fixed view is shown.
bool Grid::RowIsVisible(int row) const {
    if (row < 0 || row >= Rows()) {
        return false;
    }
    if (row < FixedRows()) {
        return m_fixed->isVisible();
    }
    if (isRowHidden(row)) {
        return false;
    }
    const int top = rowViewportPosition(row);
    return top >= 0 && top + rowHeight(row) <= viewport()->height();
}

int Grid::TopRow() const {
    // Fixed rows are hidden in the main view, so rowAt(0) gives a data row or -1.
    const int row = rowAt(0);
    if (row >= 0) {
        return row;
    }
    // Below the last row, this falls back to the first data row, or -1 when there are only fixed
    // rows.
    return Rows() > FixedRows() ? FixedRows() : -1;
}

void Grid::setTopRow(int row) {
    const int col = firstShownCol();
    // scrollTo needs a cell in a shown column; fixed rows cannot be scrolled to the top.
    if (row < FixedRows() || row >= Rows() || col < 0) {
        return;
    }
    const int left = horizontalScrollBar()->value();
    scrollTo(m_model.index(row, col), QAbstractItemView::PositionAtTop);
    horizontalScrollBar()->setValue(left); // only the rows scroll
}

int Grid::LeftCol() const {
    const int col = columnAt(0);
    return col >= 0 ? col : 0;
}

int Grid::ColSpan(int row, int col) {
    if (m_spansDirty) {
        applySpans();
    }
    // The span is read from the view that holds the row.
    return row < FixedRows() ? m_fixed->columnSpan(row, col) : columnSpan(row, col);
}

void Grid::Sort(SortOrder order, int col) {
    if (order == SortOrder::Custom) {
        // The custom order uses m_compare over the whole model and ignores the column.
        m_model.sortCustom(m_compare);
    } else {
        m_model.sort(order, col);
    }
}

void Grid::Select(int row1, int col1, int row2, int col2) {
    // The current cell moves even if the range below is rejected.
    changeCurrent(row1, col1);
    // A negative end means a single cell; for example, Select(3, 1) selects only cell (3, 1).
    row2 = row2 < 0 ? row1 : row2;
    col2 = col2 < 0 ? col1 : col2;
    // A range that starts in a fixed row or ends outside the grid selects nothing.
    if (row1 < FixedRows() || row2 >= Rows() || col1 < 0 || col2 >= Cols()) {
        return;
    }
    const QItemSelection range(m_model.index(std::min(row1, row2), std::min(col1, col2)),
                               m_model.index(std::max(row1, row2), std::max(col1, col2)));
    selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
}

std::vector<int> Grid::SelectedRows() const {
    // Each row appears once, sorted, however many of its cells are selected.
    std::set<int> rows;
    for (const QModelIndex& index : selectionModel()->selectedIndexes()) {
        rows.insert(index.row());
    }
    return {rows.begin(), rows.end()};
}

void Grid::setHighLight(HighLight mode) {
    m_delegate->setHighLight(mode);
    viewport()->update();
}

void Grid::setSelection(GridSelection mode) {
    m_selection = mode;
    switch (mode) {
    case GridSelection::Free:
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        setSelectionBehavior(QAbstractItemView::SelectItems);
        break;
    case GridSelection::ByRow:
        setSelectionMode(QAbstractItemView::ContiguousSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    case GridSelection::ListBox:
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setSelectionBehavior(QAbstractItemView::SelectRows);
        break;
    }
}

void Grid::setScrollBars(controls::ScrollBars bars) {
    m_scrollBars = bars;
    const bool vertical = bars == controls::ScrollBars::Vertical || bars == controls::ScrollBars::Both;
    const bool horizontal = bars == controls::ScrollBars::Horizontal || bars == controls::ScrollBars::Both;
    // A scroll bar is allowed only on the named axes, and shown only when the content overflows.
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
}

int Grid::captionColWidth(int col) const {
    // Twips back to pixels by integer division; a hidden column gives 0.
    return ColWidth(col) / orvik::common::qt::TwipsPerPixel;
}

void Grid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    // Changes the grid makes itself, invalid indexes and moves to the same cell raise no events. A
    // move by the user ends the cleared state set by clearCurrent.
    if (m_syncing || !current.isValid() || (current.row() == m_row && current.column() == m_col)) {
        return;
    }
    m_noCurrent = false;
    m_row = current.row();
    m_col = current.column();
    emit RowColChange();
    emit EnterCell();
}

void Grid::updateGeometries() {
    QTableView::updateGeometries();
    // This runs during layout; the check covers calls made before the fixed view is created.
    if (m_fixed == nullptr) {
        return;
    }
    if (horizontalHeader()->isVisible()) {
        // The fixed view covers exactly the header band that syncFixedRows sized, and takes the
        // main view's scroll value again after it moves.
        m_fixed->setGeometry(horizontalHeader()->geometry());
        m_fixed->show();
        m_fixed->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    } else {
        m_fixed->hide();
    }
}

void Grid::keyPressEvent(QKeyEvent* event) {
    // KeyDown goes out for every key. KeyPress goes out for the first printable character (code 32
    // or above, except 127) and for Return.
    emit KeyDown(keyCodeOf(*event), shiftStateOf(event->modifiers()));
    const QString text = event->text();
    if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() != 127) {
        emit KeyPress(text.at(0).unicode());
    } else if (keyCodeOf(*event) == KeyCode::Return) {
        emit KeyPress(KeyCode::Return);
    }
    if (keyCodeOf(*event) == KeyCode::Return) {
        event->accept(); // Enter belongs to the grid's owner, not to a default button of the window
        return;
    }
    QTableView::keyPressEvent(event);
}

void Grid::mousePressEvent(QMouseEvent* event) {
    // The mouse cell is tracked, and positions are mapped from the viewport to the grid, in twips,
    // before the view moves the current cell.
    trackMouse(*this, event->position().toPoint());
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    emit MouseDown(mouseButtonsOf(event->buttons()), shiftStateOf(event->modifiers()), pixelsToTwips(at.x()),
                   pixelsToTwips(at.y()));
    QTableView::mousePressEvent(event);
}

void Grid::mouseReleaseEvent(QMouseEvent* event) {
    QTableView::mouseReleaseEvent(event);
    // Click follows the base handling, so the current cell is already updated; it fires only for a
    // left release inside the viewport.
    if (event->button() == Qt::LeftButton && viewport()->rect().contains(event->position().toPoint())) {
        emit Click();
    }
}

void Grid::mouseDoubleClickEvent(QMouseEvent* event) {
    QTableView::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton) {
        emit DblClick();
    }
}

void Grid::mouseMoveEvent(QMouseEvent* event) {
    trackMouse(*this, event->position().toPoint());
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    emit MouseMove(mouseButtonsOf(event->buttons()), shiftStateOf(event->modifiers()), pixelsToTwips(at.x()),
                   pixelsToTwips(at.y()));
    QTableView::mouseMoveEvent(event);
}

void Grid::leaveEvent(QEvent* event) {
    // -1 means the mouse is over no cell.
    m_mouseRow = -1;
    m_mouseCol = -1;
    QTableView::leaveEvent(event);
}

void Grid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // New default row heights follow the font's height.
        updateRowSizes();
    }
}

bool Grid::eventFilter(QObject* watched, QEvent* event) {
    if (m_fixed != nullptr && watched == m_fixed->viewport()) {
        const auto type = event->type();
        // Mouse events over the fixed rows are reported with grid coordinates, like the main
        // view's.
        if (type == QEvent::MouseMove || type == QEvent::MouseButtonPress) {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            trackMouse(*m_fixed, mouse->position().toPoint());
            const QPoint at = m_fixed->viewport()->mapTo(this, mouse->position().toPoint());
            const int button = mouseButtonsOf(mouse->buttons());
            const int shift = shiftStateOf(mouse->modifiers());
            if (type == QEvent::MouseMove) {
                emit MouseMove(button, shift, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
            } else {
                emit MouseDown(button, shift, pixelsToTwips(at.x()), pixelsToTwips(at.y()));
            }
        } else if (type == QEvent::MouseButtonRelease) {
            // Any release over the fixed rows counts as a click, whichever button it was.
            emit Click();
        } else if (type == QEvent::Leave) {
            m_mouseRow = -1;
            m_mouseCol = -1;
        } else if (type == QEvent::ToolTip) {
            // The tooltip is consumed here; other events still go on to the base filter.
            showCutText(*m_fixed, *static_cast<QHelpEvent*>(event));
            return true;
        }
    }
    return QTableView::eventFilter(watched, event);
}

bool Grid::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        showCutText(*this, *static_cast<QHelpEvent*>(event));
        return true;
    }
    return QTableView::viewportEvent(event);
}

void Grid::showCutText(const QTableView& view, const QHelpEvent& event) {
    const QModelIndex index = view.indexAt(event.pos());
    // Text that fits shows no tooltip, and any old tip is hidden.
    if (!index.isValid() || !cellTextCut(index.row(), index.column())) {
        QToolTip::hideText();
        return;
    }
    // The tip stays while the mouse remains in the cell's rectangle.
    QToolTip::showText(event.globalPos(), m_model.text(index.row(), index.column()), view.viewport(),
                       view.visualRect(index));
}

void Grid::structureChanged() {
    syncFixedRows();
    syncCurrent();
}

void Grid::syncFixedRows() {
    // m_hiddenFixed holds how many rows were hidden as fixed on the last call.
    const int fixed = std::min(FixedRows(), Rows());
    // Rows that were fixed before and are data rows now become visible again.
    for (int row = fixed; row < std::min(Rows(), fixed + m_hiddenFixed); ++row) {
        QTableView::setRowHidden(row, false);
    }
    int height = 0;
    for (int row = 0; row < fixed; ++row) {
        QTableView::setRowHidden(row, true);
        height += m_fixed->rowHeight(row);
    }
    m_hiddenFixed = fixed;
    if (fixed > 0) {
        // The header's height equals the fixed rows' total height, so data rows start just below
        // the fixed view.
        horizontalHeader()->setFixedHeight(height);
        horizontalHeader()->show();
    } else {
        horizontalHeader()->hide();
    }
    updateGeometries();
    scheduleSpans();
}

void Grid::syncCurrent() {
    // An empty grid has no current cell.
    if (Rows() == 0 || Cols() == 0) {
        m_row = -1;
        m_col = -1;
        return;
    }
    if (m_noCurrent) {
        return; // the window cleared the current cell; it stays cleared until set again
    }
    // A missing cell falls back to the first data row and column, and a stale one is clamped. For
    // example, m_row 12 with 8 rows left becomes 7.
    const int row = std::clamp(m_row < 0 ? FixedRows() : m_row, 0, Rows() - 1);
    const int col = std::clamp(m_col < 0 ? FixedCols() : m_col, 0, Cols() - 1);
    m_row = row;
    m_col = col;
    m_syncing = true;
    if (row >= FixedRows() && col >= FixedCols()) {
        // The index is set without selecting and no event is raised; m_syncing keeps
        // currentChanged silent.
        selectionModel()->setCurrentIndex(m_model.index(row, col), QItemSelectionModel::NoUpdate);
    }
    m_syncing = false;
}

void Grid::changeCurrent(int row, int col) {
    if (Rows() == 0 || Cols() == 0) {
        return;
    }
    if (row < 0) {
        clearCurrent();
        return;
    }
    m_noCurrent = false;
    // The row and column are clamped into the grid; asking for the same cell again raises no
    // events.
    row = std::clamp(row, 0, Rows() - 1);
    col = std::clamp(col, 0, Cols() - 1);
    if (row == m_row && col == m_col) {
        return;
    }
    m_row = row;
    m_col = col;
    m_syncing = true;
    if (row >= FixedRows() && col >= FixedCols()) {
        // With row selection, the whole row is selected along with the cell.
        const auto behaviour = selectionBehavior() == QAbstractItemView::SelectRows
                                   ? QItemSelectionModel::Rows
                                   : QItemSelectionModel::NoUpdate;
        selectionModel()->setCurrentIndex(m_model.index(row, col),
                                          QItemSelectionModel::ClearAndSelect | behaviour);
    } else {
        // A cell in a fixed row or column is kept in m_row/m_col, but the selection model gets no
        // current index.
        selectionModel()->clearCurrentIndex();
    }
    m_syncing = false;
    emit RowColChange();
    emit EnterCell();
}

void Grid::clearCurrent() {
    if (m_row < 0) {
        return;
    }
    // The column is kept, so a later setRow returns to it.
    m_row = -1;
    m_noCurrent = true;
    m_syncing = true;
    selectionModel()->clear();
    m_syncing = false;
    // EnterCell is not raised, because no cell is entered.
    emit RowColChange();
}

void Grid::layOutNow() {
    // Pending spans and both views' delayed layouts run now, so geometry can be read at once; the
    // cast works because m_fixed was created as a FixedRowsView.
    applySpans();
    executeDelayedItemsLayout();
    static_cast<FixedRowsView*>(m_fixed)->executeDelayedItemsLayout();
}

void Grid::scheduleSpans() {
    // Many changes in one event-loop turn lead to a single rebuild.
    if (m_spansDirty) {
        return;
    }
    m_spansDirty = true;
    QTimer::singleShot(0, this, &Grid::applySpans);
}

void Grid::applySpans() {
    if (!m_spansDirty) {
        return;
    }
    m_spansDirty = false;
    clearSpans();
    m_fixed->clearSpans();
    const int fixed = FixedRows();
    // Each span is one row high and goes to the view that shows its row; hidden columns are left
    // out of the merge.
    for (const auto& span : m_model.mergedSpans([this](int c) { return !isColumnHidden(c); })) {
        QTableView& view = span.row < fixed ? *m_fixed : *this;
        view.setSpan(span.row, span.col, 1, span.cols);
    }
}

void Grid::scrolled() {
    const int top = TopRow();
    const int left = LeftCol();
    // Pixel scrolling within the same top row and left column raises no AfterScroll.
    if (top == m_lastTop && left == m_lastLeft) {
        return;
    }
    // Before the first scroll, the old position counts as the first data row and column 0.
    const int oldTop = m_lastTop < 0 ? FixedRows() : m_lastTop;
    const int oldLeft = m_lastLeft < 0 ? 0 : m_lastLeft;
    m_lastTop = top;
    m_lastLeft = left;
    emit AfterScroll(oldTop, oldLeft, top, left);
}

void Grid::trackMouse(const QAbstractItemView& view, const QPoint& viewportPos) {
    const auto& table = static_cast<const QTableView&>(view);
    m_mouseRow = table.rowAt(viewportPos.y());
    m_mouseCol = table.columnAt(viewportPos.x());
}

void Grid::updateRowSizes() {
    const int minimum = twipsToPixels(m_rowHeightMin);
    // The default height is the font height plus 4 pixels, or the minimum if larger; a 16-pixel
    // font with no minimum gives 20.
    const int standard = std::max(fontMetrics().height() + 4, minimum);
    for (QTableView* view : {static_cast<QTableView*>(this), m_fixed}) {
        view->verticalHeader()->setMinimumSectionSize(std::max(1, minimum));
        view->verticalHeader()->setDefaultSectionSize(standard);
    }
    // Changed fixed-row heights change the header band, so it is resized.
    syncFixedRows();
}

QRect Grid::cellRect() const {
    if (m_row < 0 || m_col < 0) {
        return {};
    }
    const bool fixed = m_row < FixedRows();
    const QTableView& view = fixed ? *m_fixed : static_cast<const QTableView&>(*this);
    // The rectangle is taken from the view that shows the current row and mapped into grid
    // coordinates; it is empty when there is no current cell.
    QRect rect = view.visualRect(m_model.index(m_row, m_col));
    if (showGrid()) {
        rect.adjust(0, 0, 1, 1); // the cell's own grid line belongs to it, as with the column width
    }
    return {view.viewport()->mapTo(this, rect.topLeft()), rect.size()};
}

QRect Grid::cellRectTwips() const {
    const QRect rect = cellRect();
    return {pixelsToTwips(rect.x()), pixelsToTwips(rect.y()), pixelsToTwips(rect.width()),
            pixelsToTwips(rect.height())};
}

int Grid::firstShownCol() const {
    // This gives -1 when every column is hidden or there are none.
    for (int col = 0; col < Cols(); ++col) {
        if (!isColumnHidden(col)) {
            return col;
        }
    }
    return -1;
}

} // namespace controls
