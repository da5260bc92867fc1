/*
 * A table model over a record set that reads rows on demand by absolute position and caches each
 * row once it is read whole. At a reset it walks at most 4096 rows. A longer list shows those rows
 * first and gets its full count later, either by polling a count made in another thread or through
 * one queued call. A row that fails to read is shown with the cells read so far and read again
 * when the program next waits for events. Read errors reach the owner through readFailed.
 */
#include "MaterialListModel.h"

#include "WhenIdle.h"
#include "common/Helper.h"
#include "platform/CallError.h"
#include "platform/VbConvert.h"
#include "platform/db/Dao.h"

#include <QScopeGuard>
#include <QTimer>
#include <optional>

namespace display {

namespace {

QString fieldText(const platform::db::Recordset& records, std::string_view name) {
    return QString::fromStdString(orvik::common::Helper::CVarStr(records.field(name)));
}

// Being at both BOF and EOF means the set has no records.
bool isEmpty(const platform::db::Recordset& records) {
    return records.bof() && records.eof();
}

} // namespace

MaterialListModel::MaterialListModel(QObject* parent)
    : QAbstractTableModel(parent), m_countPoll(new QTimer(this)),
      m_readAgain(new controls::WhenIdle([this] { readFailedRowsAgain(); }, this)) {
    // A count in another thread is looked for now and then; the window waits for nothing meanwhile.
    constexpr int pollMilliseconds = 15;
    m_countPoll->setInterval(pollMilliseconds);
    // A null record set also completes, so the poll never outlives a reset to nothing.
    connect(m_countPoll, &QTimer::timeout, this, [this] {
        if (m_records == nullptr || m_records->countReady()) {
            completeCount();
        }
    });
}

MaterialListModel::~MaterialListModel() = default;

void MaterialListModel::setRecords(std::shared_ptr<platform::db::Recordset> records,
                                   MaterialNumberLookup lookup) {
    beginResetModel();
    m_countPoll->stop();
    m_records = std::move(records);
    m_lookup = std::move(lookup);
    m_count = 0;
    m_countPending = false;
    m_rows.clear();
    m_rowsRead = 0;
    m_failed.clear();
    std::optional<platform::CallError> failure;
    try {
        if (m_records != nullptr && m_records->isOpen() && !isEmpty(*m_records)) {
            m_count = countFirstRows();
        }
    } catch (const platform::CallError& error) {
        m_count = 0;
        m_countPending = false;
        // The error is signalled only after endResetModel, so receivers see a consistent, empty
        // model.
        failure = error;
    }
    // Each row starts as a null pointer and is read only when first asked for.
    m_rows.resize(static_cast<std::size_t>(m_count));
    endResetModel();
    if (failure) {
        emit readFailed(failure->number(), QString::fromStdString(failure->description()));
    }
    if (m_countPending) {
        // The first rows are painted before the count of a long list is waited for; where the record
        // set can count in another thread, start-up and a new filter do not wait for it at all.
        if (m_records->countInBackground()) {
            m_countPoll->start();
        } else {
            QMetaObject::invokeMethod(this, &MaterialListModel::completeCount, Qt::QueuedConnection);
        }
    }
}

// If EOF is reached within 4096 moves, the count is complete. Otherwise the count the set reports
// is kept for now and m_countPending asks for the rest. The cursor is always left on the first
// row.
int MaterialListModel::countFirstRows() {
    // A list this short is counted at once: its rows are read as quickly as counted. Beyond it the
    // record set would run its statement a second time to count.
    constexpr int firstRows = 4096;
    m_records->moveFirst();
    for (int row = 0; row < firstRows && !m_records->eof(); ++row) {
        m_records->moveNext();
    }
    m_countPending = !m_records->eof();
    const int known = m_records->recordCount();
    m_records->moveFirst();
    return known;
}

void MaterialListModel::completeCount() {
    m_countPoll->stop();
    if (!m_countPending || m_records == nullptr) {
        return;
    }
    // Pending is cleared before reading, so a failed count is signalled once and not tried again;
    // the list keeps its first count.
    m_countPending = false;
    int total = m_count;
    try {
        m_records->moveLast();
        total = m_records->recordCount();
    } catch (const platform::CallError& error) {
        emit readFailed(error.number(), QString::fromStdString(error.description()));
        return;
    }
    if (total <= m_count) {
        return;
    }
    // The count only grows. Example: 4096 known and 10000 in total inserts rows 4096 to 9999.
    beginInsertRows({}, m_count, total - 1);
    m_rows.resize(static_cast<std::size_t>(total));
    m_count = total;
    endInsertRows();
}

void MaterialListModel::clear() {
    setRecords(nullptr);
}

int MaterialListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_count;
}

int MaterialListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant MaterialListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || role != Qt::DisplayRole) {
        return {};
    }
    return text(index.row(), static_cast<Column>(index.column()));
}

QString MaterialListModel::text(int row, Column column) const {
    const auto* cells = this->row(row);
    if (cells == nullptr || column < 0 || column >= ColumnCount) {
        return {};
    }
    return (*cells)[static_cast<std::size_t>(column)];
}

shell::contract::ActivatedMaterial MaterialListModel::activatedMaterial(int row) const {
    return {text(row, SteelId), text(row, DesignationId), text(row, DesignationCountryId),
            text(row, Designation), text(row, Kind)};
}

int MaterialListModel::findFirst(const std::string& criteria) {
    // A hit may lie among the rows not counted yet.
    completeCount();
    // Returns the absolute position of the hit, or -1 when there is no hit, no criteria or a read
    // error. The cursor is left wherever the search stopped.
    if (m_records == nullptr || m_count == 0 || criteria.empty()) {
        return -1;
    }
    try {
        m_records->moveFirst();
        m_records->findFirst(criteria);
        if (m_records->noMatch()) {
            return -1;
        }
        return m_records->absolutePosition();
    } catch (const platform::CallError&) {
        return -1;
    }
}

const MaterialListModel::Row* MaterialListModel::row(int index) const {
    if (index < 0 || index >= m_count) {
        return nullptr;
    }
    auto& cached = m_rows[static_cast<std::size_t>(index)];
    if (cached != nullptr) {
        return cached.get();
    }
    // A failed row is not cached, so the next request reads it again. Its index is queued for
    // retry unless the retry itself is running, which keeps a row that keeps failing from being
    // retried without end. The returned cells live in m_unread until the next failed read
    // overwrites them.
    auto [cells, whole] = readRow(index);
    if (!whole) {
        if (!m_readingAgain) {
            m_failed.insert(index);
            m_readAgain->request();
        }
        m_unread = std::move(cells);
        return &m_unread;
    }
    cached = std::make_unique<Row>(std::move(cells));
    ++m_rowsRead;
    return cached.get();
}

void MaterialListModel::readFailedRowsAgain() {
    m_readingAgain = true;
    // The guard resets the flag even if a read throws.
    const auto done = qScopeGuard([this] { m_readingAgain = false; });
    int top = -1;
    int bottom = -1;
    for (const int failed : std::exchange(m_failed, {})) {
        // An index beyond a count that has since shrunk is skipped. One dataChanged spans the
        // first through the last row that now reads whole.
        if (failed < m_count && row(failed) != &m_unread) {
            top = top < 0 ? failed : top;
            bottom = failed;
        }
    }
    if (top >= 0) {
        emit dataChanged(index(top, 0), index(bottom, ColumnCount - 1));
    }
}

std::pair<MaterialListModel::Row, bool> MaterialListModel::readRow(int index) const {
    Row cells;
    try {
        // Cells not reached before a CallError stay empty in the partial row that is returned.
        m_records->setAbsolutePosition(index);
        cells[Designation] = fieldText(*m_records, "Bezeichnung");
        cells[SteelId] = fieldText(*m_records, "Id_Stahl");
        cells[DesignationId] = fieldText(*m_records, "Id_Stahlbez");
        cells[DesignationCountryId] = fieldText(*m_records, "Id_StahlbezVorkommen");
        cells[Kind] = fieldText(*m_records, "Kennung");
        if (m_lookup) {
            const auto country = m_records->field("ID_Land");
            // A country field that is not numeric passes 0 to the lookup. Without a lookup, the
            // material number cell stays empty.
            cells[MaterialNumber] =
                m_lookup(cells[SteelId], country.isNumeric() ? platform::CLng(country) : 0);
        }
    } catch (const platform::CallError&) {
        return {cells, false};
    }
    return {cells, true};
}

} // namespace display
