/*
 * Keeps a table of text cells, with optional formats per cell, as a Qt table model, counting fixed
 * (heading) rows and columns in its row and column numbers. Rows can be tied to a row source and
 * read from it on first access; a read that throws is retried later, and the reading of failed
 * rows runs once an idle retry is requested. Writes made inside fillCells are gathered into one
 * dataChanged, and one spansChanged, when the outermost call returns. Merged spans are computed on
 * demand from rows marked for merging, and sorting moves only the data rows below the fixed ones,
 * keeping the view's persistent indexes on the moved rows.
 */
#include "GridModel.h"

#include "WhenIdle.h"
#include "platform/UserLocale.h"
#include "platform/VbConvert.h"

#include <QFont>
#include <QScopeGuard>
#include <algorithm>
#include <exception>
#include <numeric>
#include <optional>
#include <utility>

namespace controls {

namespace {

// Gives the value used for General alignment and for numeric and generic sorting. Blank or
// whitespace-only text is no number, so an empty cell sorts as 0 in numeric order and as text in
// generic order.
std::optional<double> numberOf(const QString& text, const std::string& separator) {
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        return platform::parseNumber(text.toStdString(), separator);
    } catch (...) {
        return std::nullopt; // beyond a Double: not a number for sorting
    }
}

// Case-insensitive, so "abc" and "ABC" compare equal and keep their order in the stable sort.
int compareTexts(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

int compareNumbers(double a, double b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

/// A merge sort that stays in bounds and keeps equal rows in order even when the comparison is not
/// a consistent order (the windows' comparisons answer 0 for pairs they cannot judge).
void mergeSort(std::vector<int>& items, std::vector<int>& buffer, std::size_t begin, std::size_t end,
               const std::function<int(int, int)>& compare) {
    // Ranges of zero or one item are already sorted; begin and end are indexes into items, and
    // buffer is scratch space of the same size.
    if (end - begin < 2) {
        return;
    }
    const std::size_t middle = begin + (end - begin) / 2;
    mergeSort(items, buffer, begin, middle, compare);
    mergeSort(items, buffer, middle, end, compare);
    std::size_t left = begin;
    std::size_t right = middle;
    std::size_t out = begin;
    while (left < middle && right < end) {
        // The right item is taken only when it is strictly less, so on a tie or an answer of 0 the
        // earlier row stays first. For example, if rows 3 and 5 compare 0, row 3 stays first. Each
        // comparison decides one step only, so a contradictory comparison cannot push an index
        // outside the range.
        buffer[out++] = compare(items[right], items[left]) < 0 ? items[right++] : items[left++];
    }
    while (left < middle) {
        buffer[out++] = items[left++];
    }
    while (right < end) {
        buffer[out++] = items[right++];
    }
    // Copies the merged range back so that the caller one level up merges ranges that are each
    // sorted.
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(begin),
              buffer.begin() + static_cast<std::ptrdiff_t>(end),
              items.begin() + static_cast<std::ptrdiff_t>(begin));
}

} // namespace

// Codes 0 to 8 pick the horizontal part from code / 3 and the vertical part from code % 3. For
// example, 5 gives AlignHCenter | AlignBottom. Any other code falls back to left and vertically
// centred.
Qt::Alignment toQtAlignment(CellAlign align) {
    const int code = static_cast<int>(align);
    if (code < 0 || code > 8) {
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
    static constexpr Qt::AlignmentFlag Horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static constexpr Qt::AlignmentFlag Vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return Horizontal[code / 3] | Vertical[code % 3];
}

// m_readAgain calls readFailedRowsAgain when requested. Numbers are parsed with the user's decimal
// separator until setDecimalSeparator changes it.
GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent), m_readAgain(new WhenIdle([this] { readFailedRowsAgain(); }, this)),
      m_decimalSeparator(platform::UserLocale::currentDecimalSeparator()) {}

void GridModel::setDecimalSeparator(std::string separator) {
    // An empty separator falls back to ".", so numberOf always has one to parse with.
    m_decimalSeparator = separator.empty() ? std::string(".") : std::move(separator);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    // The model is flat: any valid parent has no children.
    return parent.isValid() ? 0 : rows();
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_cols;
}

// Every role goes through text() or format(), so painting a cell can read its row from the row
// source.
QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !valid(index.row(), index.column())) {
        return {};
    }
    const int row = index.row();
    const int col = index.column();
    const CellFormat* f = format(row, col);
    switch (role) {
    case Qt::DisplayRole: {
        QString shown = text(row, col);
        // Windows-style line ends become single line breaks, so they show as one break and not as
        // a break plus a stray character.
        shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        return shown;
    }
    case Qt::TextAlignmentRole: {
        const CellAlign align = cellAlignment(row, col);
        if (align != CellAlign::General) {
            return QVariant::fromValue(toQtAlignment(align));
        }
        // With General alignment, numbers go to the right and other text to the left. For example,
        // "12,5" with "," as separator is right-aligned.
        const bool number = numberOf(text(row, col), m_decimalSeparator).has_value();
        return QVariant::fromValue(Qt::AlignVCenter | (number ? Qt::AlignRight : Qt::AlignLeft));
    }
    case Qt::FontRole:
        if (f != nullptr && f->bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return {};
    case Qt::ForegroundRole:
        return f != nullptr && f->fore.isValid() ? QVariant(f->fore) : QVariant();
    case Qt::BackgroundRole:
        return f != nullptr && f->back.isValid() ? QVariant(f->back) : QVariant();
    case FixedRole:
        return row < m_fixedRows || col < m_fixedCols;
    case PictureRole:
        return f != nullptr && !f->picture.isNull() ? QVariant(f->picture) : QVariant();
    case PictureAlignmentRole:
        return f != nullptr ? f->pictureAlignment : static_cast<int>(CellAlign::CenterCenter);
    default:
        return {};
    }
}

// Fixed cells are enabled but not selectable, so a selection never covers a heading cell.
Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) {
        return Qt::NoItemFlags;
    }
    if (index.row() < m_fixedRows || index.column() < m_fixedCols) {
        return Qt::ItemIsEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// New rows are default rows appended at the end, and shrinking drops rows from the end. An
// unchanged count returns without any signal.
void GridModel::setRows(int rows) {
    rows = std::max(0, rows);
    const int now = this->rows();
    if (rows > now) {
        beginInsertRows({}, now, rows - 1);
        m_rows.resize(static_cast<std::size_t>(rows));
        endInsertRows();
    } else if (rows < now) {
        beginRemoveRows({}, rows, now - 1);
        m_rows.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    } else {
        return;
    }
    emit spansChanged();
}

// Growing leaves the rows' vectors short; text() and setText treat the missing cells as empty.
// Shrinking cuts cells and formats that reach past the new count.
void GridModel::setCols(int cols) {
    cols = std::max(0, cols);
    if (cols == m_cols) {
        return;
    }
    if (cols > m_cols) {
        beginInsertColumns({}, m_cols, cols - 1);
        m_cols = cols;
        m_colAlignment.resize(static_cast<std::size_t>(cols), static_cast<int>(CellAlign::General));
        endInsertColumns();
    } else {
        beginRemoveColumns({}, cols, m_cols - 1);
        m_cols = cols;
        m_colAlignment.resize(static_cast<std::size_t>(cols));
        for (Row& row : m_rows) {
            if (row.cells.size() > static_cast<std::size_t>(cols)) {
                row.cells.resize(static_cast<std::size_t>(cols));
            }
            if (row.formats.size() > static_cast<std::size_t>(cols)) {
                row.formats.resize(static_cast<std::size_t>(cols));
            }
        }
        endRemoveColumns();
    }
    emit spansChanged();
}

// Repaints rows 0 through the larger of the old and new counts, clipped to the rows that exist,
// since their shading may have changed. For example, going from 1 to 3 fixed rows in a 10-row grid
// repaints rows 0 to 2.
void GridModel::setFixedRows(int rows) {
    rows = std::max(0, rows);
    if (rows == m_fixedRows) {
        return;
    }
    const int last = std::min(std::max(rows, m_fixedRows), this->rows()) - 1;
    m_fixedRows = rows;
    if (last >= 0 && m_cols > 0) {
        emit dataChanged(index(0, 0), index(last, m_cols - 1));
    }
}

// The same as setFixedRows, repainting columns 0 through the larger of the old and new counts.
void GridModel::setFixedCols(int cols) {
    cols = std::max(0, cols);
    if (cols == m_fixedCols) {
        return;
    }
    const int last = std::min(std::max(cols, m_fixedCols), m_cols) - 1;
    m_fixedCols = cols;
    if (last >= 0 && rows() > 0) {
        emit dataChanged(index(0, 0), index(rows() - 1, last));
    }
}

// Out-of-range cells and cells past a short row's end read as empty. A row tied to the source is
// read from it first.
QString GridModel::text(int row, int col) const {
    if (!valid(row, col)) {
        return {};
    }
    const auto& cells = readRow(row).cells;
    return static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : QString();
}

void GridModel::setText(int row, int col, const QString& text) {
    if (!valid(row, col)) {
        return;
    }
    // Detaches the row from the source, so later reads keep this write.
    Row& r = rowForWrite(row);
    // A row written before the column count grew holds fewer cells than the grid has columns.
    if (static_cast<std::size_t>(col) >= r.cells.size()) {
        // Writing empty text into a cell the row does not yet hold is no change, so the row is not
        // grown for it.
        if (text.isEmpty()) {
            return;
        }
        r.cells.resize(static_cast<std::size_t>(m_cols));
    }
    QString& cell = r.cells[static_cast<std::size_t>(col)];
    if (cell == text) {
        return;
    }
    cell = text;
    cellChanged(row, col, Qt::DisplayRole);
    // Only rows marked for merging can change their spans when their text changes. Inside
    // fillCells the spans signal is deferred to the end.
    if (!r.merge) {
        return;
    }
    if (filling()) {
        m_changed.spans = true;
    } else {
        emit spansChanged();
    }
}

// Fills may nest: Depth counts the nesting and is undone by its destructor even when fill throws.
// Only the outermost call sends signals, one dataChanged over the rectangle of touched cells. For
// example, touching (2,1) and (5,3) sends one signal for rows 2 to 5 and columns 1 to 3.
void GridModel::fillCells(const std::function<void()>& fill) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;
    };
    {
        const Depth inside(m_filling);
        fill();
    }
    if (filling()) {
        return;
    }
    const Changed changed = std::exchange(m_changed, Changed{});
    if (changed.top >= 0) {
        // Should rows have gone all the same, what is left of the touched ones.
        const int bottom = std::min(changed.bottom, rows() - 1);
        const int right = std::min(changed.right, m_cols - 1);
        if (changed.top <= bottom && changed.left <= right) {
            emit dataChanged(index(changed.top, changed.left), index(bottom, right));
        }
    }
    if (changed.spans) {
        emit spansChanged();
    }
}

// Rows before first keep their cells and lose any tie to a source. Rows from first on lose their
// cells and, when the source is set, are read from it on next access with their own row number as
// the source row. Formats are kept.
void GridModel::setRowSource(int first, RowSource source) {
    m_source = std::move(source);
    first = std::max(first, 0);
    for (int row = 0; row < rows(); ++row) {
        Row& r = m_rows[static_cast<std::size_t>(row)];
        if (row < first) {
            r.source = -1;
            continue;
        }
        r.cells.clear();
        r.source = m_source ? row : -1;
    }
    if (first < rows() && m_cols > 0) {
        emit dataChanged(index(first, 0), index(rows() - 1, m_cols - 1));
        emit spansChanged();
    }
}

// Works through a const method and updates the row in place. The row's source is reset before the
// call, so a source that reads this same row again gets the row as it stands instead of calling
// itself again.
const GridModel::Row& GridModel::readRow(int row) const {
    const auto at = static_cast<std::size_t>(row);
    const int source = std::exchange(m_rows[at].source, -1);
    if (source < 0 || !m_source) {
        return m_rows[at];
    }
    std::vector<QString> cells(static_cast<std::size_t>(m_cols));
    // Only std::exception is caught here; any other exception leaves the row detached from the
    // source.
    try {
        m_source(source, cells);
    } catch (const std::exception&) {
        // Not kept as an empty row: read again at the next read, and once more when the program next
        // waits, unless this is that once more.
        Row& failed = m_rows[at];
        failed.source = source;
        if (!m_readingAgain) {
            failed.failed = true;
            m_readAgain->request();
        }
        return failed;
    }
    // The source may resize the vector, so it is brought back to the column count.
    cells.resize(static_cast<std::size_t>(m_cols));
    // By index again: the source may have read other rows meanwhile.
    m_rows[at].cells = std::move(cells);
    return m_rows[at];
}

// m_readingAgain stops a row that fails again from being flagged and rescheduled, so retries do
// not loop. The guard clears it even if a read throws something other than std::exception.
void GridModel::readFailedRowsAgain() {
    int top = -1;
    int bottom = -1;
    bool spans = false;
    m_readingAgain = true;
    const auto done = qScopeGuard([this] { m_readingAgain = false; });
    for (int row = 0; row < rows(); ++row) {
        Row& r = m_rows[static_cast<std::size_t>(row)];
        // Skips rows that were not flagged, and rows whose source is set again because the retry
        // failed.
        if (!std::exchange(r.failed, false) || readRow(row).source >= 0) {
            continue;
        }
        top = top < 0 ? row : top;
        bottom = row;
        // Only recovered rows widen the repainted range; spans are redone only if one of them
        // merges.
        spans = spans || r.merge;
    }
    if (top >= 0 && m_cols > 0) {
        emit dataChanged(index(top, 0), index(bottom, m_cols - 1));
    }
    if (spans) {
        emit spansChanged();
    }
}

// Reads first, so a row tied to the source holds all its cells before the writer changes one of
// them.
GridModel::Row& GridModel::rowForWrite(int row) {
    static_cast<void>(readRow(row));
    // A row the source could not read is the writer's from now on, as a read one would be.
    Row& r = m_rows[static_cast<std::size_t>(row)];
    r.source = -1;
    r.failed = false;
    return r;
}

// A beforeRow below 0 or past the end appends the row. Parts beyond the column count are dropped,
// and missing parts stay empty: "a\tb\tc" in two columns gives "a" and "b". Empty text leaves the
// row with no cells, which reads as all empty.
void GridModel::addItem(const QString& tabbedText, int beforeRow) {
    const int at = beforeRow < 0 || beforeRow > rows() ? rows() : beforeRow;
    Row row;
    const QStringList parts = tabbedText.split(QLatin1Char('\t'));
    if (!tabbedText.isEmpty() && m_cols > 0) {
        row.cells.resize(static_cast<std::size_t>(m_cols));
        for (int c = 0; c < std::min<int>(m_cols, static_cast<int>(parts.size())); ++c) {
            row.cells[static_cast<std::size_t>(c)] = parts[c];
        }
    }
    beginInsertRows({}, at, at);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
    emit spansChanged();
}

// Rows out of range are ignored.
void GridModel::removeItem(int row) {
    if (row < 0 || row >= rows()) {
        return;
    }
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    emit spansChanged();
}

// Drops the source, texts and formats. The row count, merge marks and column alignments stay.
void GridModel::clear() {
    m_source = {};
    for (Row& row : m_rows) {
        row.cells.clear();
        row.formats.clear();
        row.source = -1;
    }
    if (rows() > 0 && m_cols > 0) {
        emit dataChanged(index(0, 0), index(rows() - 1, m_cols - 1));
    }
    emit spansChanged();
}

// Columns out of range report General.
CellAlign GridModel::colAlignment(int col) const {
    if (col < 0 || col >= m_cols) {
        return CellAlign::General;
    }
    return static_cast<CellAlign>(m_colAlignment[static_cast<std::size_t>(col)]);
}

void GridModel::setColAlignment(int col, CellAlign align) {
    if (col < 0 || col >= m_cols) {
        return;
    }
    m_colAlignment[static_cast<std::size_t>(col)] = static_cast<int>(align);
    if (rows() > 0) {
        // Only the alignment role is announced, over the whole column.
        emit dataChanged(index(0, col), index(rows() - 1, col), {Qt::TextAlignmentRole});
    }
}

CellAlign GridModel::cellAlignment(int row, int col) const {
    const CellFormat* f = format(row, col);
    // A negative cell alignment defers to the column's.
    return f != nullptr && f->alignment >= 0 ? static_cast<CellAlign>(f->alignment) : colAlignment(col);
}

void GridModel::setCellAlignment(int row, int col, CellAlign align) {
    setFormatPart(row, col, &CellFormat::alignment, static_cast<int>(align), Qt::TextAlignmentRole);
}

// Cells with no format report the defaults: not bold, invalid colours, a null picture and
// CenterCenter picture alignment.
bool GridModel::cellBold(int row, int col) const {
    const CellFormat* f = format(row, col);
    return f != nullptr && f->bold;
}

void GridModel::setCellBold(int row, int col, bool bold) {
    setFormatPart(row, col, &CellFormat::bold, bold, Qt::FontRole);
}

QColor GridModel::cellForeColor(int row, int col) const {
    const CellFormat* f = format(row, col);
    return f != nullptr ? f->fore : QColor();
}

void GridModel::setCellForeColor(int row, int col, const QColor& color) {
    setFormatPart(row, col, &CellFormat::fore, color, Qt::ForegroundRole);
}

QColor GridModel::cellBackColor(int row, int col) const {
    const CellFormat* f = format(row, col);
    return f != nullptr ? f->back : QColor();
}

void GridModel::setCellBackColor(int row, int col, const QColor& color) {
    setFormatPart(row, col, &CellFormat::back, color, Qt::BackgroundRole);
}

QPixmap GridModel::cellPicture(int row, int col) const {
    const CellFormat* f = format(row, col);
    return f != nullptr ? f->picture : QPixmap();
}

void GridModel::setCellPicture(int row, int col, const QPixmap& picture) {
    setFormatPart(row, col, &CellFormat::picture, picture, PictureRole);
}

CellAlign GridModel::cellPictureAlignment(int row, int col) const {
    const CellFormat* f = format(row, col);
    return f != nullptr ? static_cast<CellAlign>(f->pictureAlignment) : CellAlign::CenterCenter;
}

void GridModel::setCellPictureAlignment(int row, int col, CellAlign align) {
    setFormatPart(row, col, &CellFormat::pictureAlignment, static_cast<int>(align), PictureAlignmentRole);
}

void GridModel::setMergeCells(MergeMode mode) {
    if (mode != m_mergeMode) {
        m_mergeMode = mode;
        emit spansChanged();
    }
}

bool GridModel::mergeRow(int row) const {
    return row >= 0 && row < rows() && m_rows[static_cast<std::size_t>(row)].merge;
}

void GridModel::setMergeRow(int row, bool merge) {
    if (row < 0 || row >= rows() || m_rows[static_cast<std::size_t>(row)].merge == merge) {
        return;
    }
    m_rows[static_cast<std::size_t>(row)].merge = merge;
    emit spansChanged();
}

// Only rows marked for merging give spans, and only Never turns merging off here. A run is equal
// non-empty text across shown columns; hidden columns neither break a run nor end it, but they are
// counted in its length. For example, with shown columns 0 and 2 both "A" and column 1 hidden, the
// run spans three columns from 0.
std::vector<GridModel::Span> GridModel::mergedSpans(const std::function<bool(int col)>& isShown) const {
    std::vector<Span> spans;
    if (m_mergeMode == MergeMode::Never) {
        return spans;
    }
    for (int row = 0; row < rows(); ++row) {
        if (!m_rows[static_cast<std::size_t>(row)].merge) {
            continue;
        }
        const Row& r = readRow(row);
        // A row with no cells, such as one whose read failed, has nothing to merge.
        if (r.cells.empty()) {
            continue;
        }
        int start = -1; // first shown column of the current run
        int lastShown = -1;
        auto close = [&] {
            if (start >= 0 && lastShown > start) {
                spans.push_back({row, start, lastShown - start + 1});
            }
        };
        for (int col = 0; col < m_cols; ++col) {
            if (!isShown(col)) {
                continue;
            }
            const QString cell = text(row, col);
            // Each cell is compared with the first cell of the run, and an empty cell never joins
            // a run or starts one.
            if (start >= 0 && !cell.isEmpty() && cell == text(row, start)) {
                lastShown = col;
                continue;
            }
            close();
            start = cell.isEmpty() ? -1 : col;
            lastShown = col;
        }
        close();
    }
    return spans;
}

// Custom does nothing here; the caller sorts with its own comparison through sortCustom. keys
// holds one entry per row so that it can be indexed by row number; the fixed rows' entries stay
// unused.
void GridModel::sort(SortOrder order, int col) {
    if (order == SortOrder::Custom || col < 0 || col >= m_cols) {
        return;
    }
    const bool descending = order == SortOrder::GenericDescending || order == SortOrder::NumericDescending ||
                            order == SortOrder::StringDescending;
    const bool numeric = order == SortOrder::NumericAscending || order == SortOrder::NumericDescending;
    const bool generic = order == SortOrder::GenericAscending || order == SortOrder::GenericDescending;
    // Each row's key is worked out once, not at every one of the many comparisons.
    struct Key {
        QString text;
        std::optional<double> number;
    };
    std::vector<Key> keys(m_rows.size());
    for (int r = m_fixedRows; r < rows(); ++r) {
        Key& key = keys[static_cast<std::size_t>(r)];
        key.text = text(r, col);
        if (numeric || generic) {
            key.number = numberOf(key.text, m_decimalSeparator);
        }
    }
    auto ascending = [&](int a, int b) {
        const Key& ka = keys[static_cast<std::size_t>(a)];
        const Key& kb = keys[static_cast<std::size_t>(b)];
        if (numeric) {
            return compareNumbers(ka.number.value_or(0.0), kb.number.value_or(0.0));
        }
        // In generic order two numbers compare by value, so "9" comes before "10". When either
        // side is not a number, the texts are compared, so "10" against "x" is compared as text.
        if (generic && ka.number && kb.number) {
            return compareNumbers(*ka.number, *kb.number);
        }
        return compareTexts(ka.text, kb.text);
    };
    // Descending order swaps the arguments, so ties still keep their original order.
    sortCustom([&](int a, int b) { return descending ? ascending(b, a) : ascending(a, b); });
}

void GridModel::sortCustom(const RowCompare& compare) {
    // Fewer than two data rows need no sorting. The comparison receives current row numbers.
    if (!compare || rows() - m_fixedRows < 2) {
        return;
    }
    reorder(sortedOrder(compare));
}

// A startRow of -1 starts at the first data row, while an explicit start may begin inside the
// fixed rows. A match is the whole text, not a part of it.
int GridModel::findRow(const QString& text, int startRow, int col, bool caseSensitive) const {
    if (col < 0 || col >= m_cols) {
        return -1;
    }
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (int row = std::max(startRow < 0 ? m_fixedRows : startRow, 0); row < rows(); ++row) {
        if (QString::compare(this->text(row, col), text, cs) == 0) {
            return row;
        }
    }
    return -1;
}

bool GridModel::valid(int row, int col) const {
    return row >= 0 && row < rows() && col >= 0 && col < m_cols;
}

namespace {

template <typename T> bool samePart(const T& a, const T& b) {
    return a == b;
}

// Pixmaps compare by cache key: setting a copy of the current picture is no change, but an equal
// picture loaded separately counts as one.
bool samePart(const QPixmap& a, const QPixmap& b) {
    return a.cacheKey() == b.cacheKey();
}

} // namespace

// The pointer to member lets one routine serve every format part. A cell with no format is
// compared with a default CellFormat, so setting a default value on it creates no format.
template <typename T>
void GridModel::setFormatPart(int row, int col, T CellFormat::*part, const T& value, int role) {
    // The same format written again is no change: the view repaints nothing for it.
    const CellFormat* now = format(row, col);
    if (samePart(now != nullptr ? now->*part : CellFormat{}.*part, value)) {
        return;
    }
    if (CellFormat* f = formatForWrite(row, col)) {
        f->*part = value;
        cellChanged(row, col, role);
    }
}

// Reads formats without reading the row from the source, since a source supplies only texts.
const GridModel::CellFormat* GridModel::format(int row, int col) const {
    if (!valid(row, col)) {
        return nullptr;
    }
    const auto& formats = m_rows[static_cast<std::size_t>(row)].formats;
    return static_cast<std::size_t>(col) < formats.size() ? &formats[static_cast<std::size_t>(col)] : nullptr;
}

GridModel::CellFormat* GridModel::formatForWrite(int row, int col) {
    if (!valid(row, col)) {
        return nullptr;
    }
    auto& formats = m_rows[static_cast<std::size_t>(row)].formats;
    // Grows the row's formats to the full column count at the first write to any of them.
    if (formats.size() < static_cast<std::size_t>(m_cols)) {
        formats.resize(static_cast<std::size_t>(m_cols));
    }
    return &formats[static_cast<std::size_t>(col)];
}

// While filling, only the bounding rectangle grows, and the batched signal carries no roles, so
// every role of those cells is refreshed.
void GridModel::cellChanged(int row, int col, int role) {
    if (filling()) {
        Changed& c = m_changed;
        c.top = c.top < 0 ? row : std::min(c.top, row);
        c.bottom = std::max(c.bottom, row);
        c.left = c.left < 0 ? col : std::min(c.left, col);
        c.right = std::max(c.right, col);
        return;
    }
    const QModelIndex cell = index(row, col);
    emit dataChanged(cell, cell, {role});
}

std::vector<int> GridModel::sortedOrder(const RowCompare& compare) const {
    // Holds the numbers of the data rows only. For example, with 1 fixed row in 4 rows it holds
    // [1,2,3].
    std::vector<int> order(static_cast<std::size_t>(rows() - m_fixedRows));
    std::iota(order.begin(), order.end(), m_fixedRows);
    std::vector<int> buffer(order.size());
    mergeSort(order, buffer, 0, order.size(), compare);
    return order;
}

void GridModel::reorder(const std::vector<int>& order) {
    // Announced before rows move, so views can record their persistent indexes while they still
    // point at the old rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // newRowOf maps each old row number to the new one. Fixed rows map to themselves. For order
    // [3,1,2] it gives newRowOf[3]=1, newRowOf[1]=2 and newRowOf[2]=3.
    std::vector<int> newRowOf(m_rows.size());
    std::iota(newRowOf.begin(), newRowOf.end(), 0);
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    for (int r = 0; r < m_fixedRows && r < rows(); ++r) {
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(r)]));
    }
    for (const int old : order) {
        newRowOf[static_cast<std::size_t>(old)] = static_cast<int>(sorted.size());
        sorted.push_back(std::move(m_rows[static_cast<std::size_t>(old)]));
    }
    m_rows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before) {
        after.push_back(this->index(newRowOf[static_cast<std::size_t>(index.row())], index.column()));
    }
    // Moves the selection and current index along with their rows.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
    emit spansChanged();
}

} // namespace controls
