/*
 * Serves a record set over one prepared SELECT. Rows are stepped from SQLite into PackedRows only
 * as far as a move, find or count needs, and each row is addressed by its ordinal, with m_offset
 * as the ordinal of the first kept row. Moves walk ordinals through liveFrom and skip rows flagged
 * as deleted. readCurrent fills in rows that a count or a keyed read placed beyond those read in
 * order. A long snapshot can take its row count and far rows from KeyedRows instead of stepping.
 * Finds try a sorted equality index, then a Like prefix search over those keys, then a row-by-row
 * CriteriaMatcher scan; the statement goes back to the connection's prepared cache when the set is
 * released or destroyed.
 */
#include "QueryRecordset.h"

#include "CriteriaMatcher.h"
#include "platform/db/JetErrors.h"
#include "sql/JetLikePrefix.h"

#include <algorithm>
#include <limits>

namespace platform::db {
namespace {

/// The text SQLite keeps for a statement it prepared: the start of the text it was given, up to the
/// end of the statement (so the whole text when they are as long).
std::string_view sqliteText(sqlite3_stmt* stmt) noexcept {
    // With no statement, or no text from SQLite, the view is empty, so its size compares as zero
    // in the constructor.
    const char* text = stmt != nullptr ? sqlite3_sql(stmt) : nullptr;
    return text != nullptr ? std::string_view(text) : std::string_view();
}

} // namespace

QueryRecordset::QueryRecordset(std::shared_ptr<Database> owner, std::shared_ptr<Connection> connection,
                               RecordsetType type, StatementPtr stmt, bool rowidFirst, std::string_view sql,
                               std::size_t sqlHash, std::optional<std::vector<ColumnInfo>> columns,
                               std::vector<Variant> parameters)
    : Impl(std::move(owner), std::move(connection), type), m_stmt(std::move(stmt)), m_keepable(!sql.empty()),
      m_sql(sqliteText(m_stmt.get()).size() == sql.size() ? std::string_view() : sql), m_sqlSize(sql.size()),
      m_sqlHash(sqlHash), m_timesPrepared(PreparedStatements::timesPrepared(m_stmt.get())),
      m_parameters(std::move(parameters)), m_rowidFirst(rowidFirst) {
    // A kept description is used as given; otherwise the columns are read from the statement,
    // skipping column 0 when it carries the rowid.
    start(columns ? std::move(*columns) : describeColumns(m_stmt.get(), m_rowidFirst ? 1 : 0));
    if (PreparedStatements::timesPrepared(m_stmt.get()) != m_timesPrepared) {
        // SQLite prepared the statement again at its first step, after another connection changed
        // the schema: its columns may have changed with it.
        sqlite3_reset(m_stmt.get());
        // Every read position goes back to its initial value before start reads again; start
        // itself replaces m_columns and m_values.
        m_rowids.clear();
        m_deleted.clear();
        m_done = false;
        m_offset = 0;
        m_pos = -1;
        m_bof = true;
        m_eof = true;
        m_visited = 0;
        m_decodedOrdinal = -1;
        // Recorded anew so that the count and the column description agree when the statement is
        // handed back.
        m_timesPrepared = PreparedStatements::timesPrepared(m_stmt.get());
        start(describeColumns(m_stmt.get(), m_rowidFirst ? 1 : 0));
    }
}

QueryRecordset::QueryRecordset(std::shared_ptr<Database> owner, std::shared_ptr<Connection> connection,
                               std::vector<ColumnInfo> columns, PackedRows rows)
    : Impl(std::move(owner), std::move(connection), RecordsetType::Snapshot), m_rowidFirst(false) {
    m_columns = std::move(columns);
    m_values = std::move(rows);
    m_done = true;
    // The first given row becomes current when there is one; with none, BOF and EOF stay true from
    // their initialisers.
    if (fetch(0)) {
        moveTo(0);
    }
}

void QueryRecordset::start(std::vector<ColumnInfo> columns) {
    m_columns = std::move(columns);
    // A fresh store sized by the column count; rows from an earlier start go with the old store.
    m_values = PackedRows(m_columns.size(), &connection()->spareRows());
    m_baseTable.clear();
    // Only a dynaset on a connection that may write gets a base table; the first column naming an
    // origin table decides it, and updatable() and findRowid rely on it.
    if (type() == RecordsetType::Dynaset && !connection()->readOnly()) {
        for (const ColumnInfo& c : m_columns) {
            if (!c.originTable.empty()) {
                m_baseTable = c.originTable;
                break;
            }
        }
    }
    if (type() == RecordsetType::Dynaset) {
        // fetch resets the statement at SQLITE_DONE, so after this call the statement holds no
        // read transaction.
        fetchAll();
    }
    if (fetch(0)) {
        moveTo(0);
    }
}

QueryRecordset::~QueryRecordset() {
    // The keys were made from this statement, so they are dropped before the statement is handed
    // back or freed.
    dropKeys();
    returnStatement();
}

std::string_view QueryRecordset::keptText() const noexcept {
    // m_sqlSize cuts SQLite's copy to the length compared in the constructor, which is its full
    // length.
    return m_sql.empty() ? std::string_view(sqlite3_sql(m_stmt.get()), m_sqlSize) : std::string_view(m_sql);
}

void QueryRecordset::returnStatement() noexcept {
    // A statement built from empty text, or one whose connection has closed, is not kept; the
    // reset below then releases it.
    if (m_stmt && m_keepable && connection()->isOpen()) {
        // Nothing reads the columns once the statement goes: the record set is closed or gone. The
        // text is taken before the statement is handed over, and stays valid while give() holds it.
        const std::string_view text = keptText();
        connection()->prepared().give(text, m_sqlHash, std::move(m_stmt), std::move(m_columns),
                                      m_timesPrepared);
    }
    m_stmt.reset();
}

bool QueryRecordset::fetch(std::int64_t ordinal) {
    if (m_failure) {
        // The rows read before the failure are not all of them: no later read may end on them.
        throw *m_failure;
    }
    // Steps only while the wanted ordinal lies at or past the read end; e.g. with rows 0..9 read,
    // fetch(12) steps three times for rows 10, 11 and 12, and stops earlier at SQLITE_DONE.
    while (!m_done && readEnd() <= ordinal) {
        sqlite3* handle = db();
        const int rc = sqlite3_step(m_stmt.get());
        if (rc == SQLITE_DONE) {
            m_done = true;
            sqlite3_reset(m_stmt.get()); // ends the statement's read transaction
            break;
        }
        if (rc != SQLITE_ROW) {
            // The error is caught only to be kept: it is stored so that every later call fails the
            // same way, then thrown again after the reset.
            try {
                throwSqliteError(handle, rc, recordsetSource, SqlContext::Statement);
            } catch (const CallError& e) {
                m_failure = e;
            }
            sqlite3_reset(m_stmt.get());
            throw *m_failure;
        }
        // A forward-only set keeps only the newest row: m_offset moves to its ordinal and every
        // per-row store starts empty, so slot() of that row is 0.
        if (type() == RecordsetType::ForwardOnly) {
            m_offset = readEnd();
            m_values.clear();
            m_rowids.clear();
            m_deleted.clear();
            m_decodedOrdinal = -1;
        }
        if (m_rowidFirst) {
            // The hidden rowid column lands in m_rowids at the row's slot; the fields proper start
            // at column 1.
            m_rowids.emplace_back(sqlite3_column_int64(m_stmt.get(), 0));
        }
        m_values.appendFrom(m_stmt.get(), m_rowidFirst ? 1 : 0, m_columns);
    }
    // False for an ordinal past the last row and, in a forward-only set, for one already dropped
    // behind m_offset.
    return ordinal >= m_offset && ordinal < readEnd();
}

bool QueryRecordset::has(std::int64_t ordinal) {
    // Once the keys are counted, rows past those read exist when the count reaches them, without
    // stepping; e.g. with 5000 rows read of 20000 counted, has(19999) is true and reads nothing.
    if (const KeyedRows* keys = counted(); keys && ordinal >= readEnd()) {
        return ordinal < keys->size();
    }
    return fetch(ordinal);
}

KeyedRows* QueryRecordset::keyed() {
    if (!m_keyed) {
        // Only a snapshot without a rowid column and with a live statement gets KeyedRows::of; the
        // outer optional is engaged either way, so the choice is made once.
        m_keyed.emplace(type() == RecordsetType::Snapshot && !m_rowidFirst && m_stmt
                            ? KeyedRows::of(db(), m_stmt.get(), m_columns, m_parameters)
                            : nullptr);
    }
    return m_keyed->get();
}

bool QueryRecordset::readKeys() {
    KeyedRows* keys = keyed();
    if (keys == nullptr) {
        return false;
    }
    // Run while this statement is between rows, the second run sees the rows this one reads.
    if (!keys->read(db())) {
        // The outer optional stays engaged with a null pointer, so keyed() returns nullptr from
        // now on and no later call tries the keys again.
        m_keyed->reset(); // read in order from now on
        return false;
    }
    return true;
}

void QueryRecordset::dropKeys() noexcept {
    if (m_keyed) {
        // Only the inner pointer goes; because the outer optional stays engaged, keyed() does not
        // build the keys again.
        m_keyed->reset();
    }
}

void QueryRecordset::readByKey(std::int64_t ordinal) {
    // When the held far row changes to this ordinal, a decoded copy tagged with the same ordinal
    // is dropped, so currentRow decodes it again from the row just read.
    const bool wasHeld = (*m_keyed)->holds(ordinal);
    static_cast<void>((*m_keyed)->row(db(), ordinal));
    if (!wasHeld && m_decodedOrdinal == ordinal) {
        m_decodedOrdinal = -1;
    }
}

bool QueryRecordset::countInBackground() {
    // A connection that may write could hold rows another connection does not see yet.
    if (type() != RecordsetType::Snapshot || m_done || counted() != nullptr || !connection()->readOnly() ||
        !connection()->isOpen()) {
        return false;
    }
    KeyedRows* keys = keyed();
    // True only when readInBackground started a count, which is given the connection's path.
    return keys != nullptr && keys->readInBackground(db(), connection()->path());
}

bool QueryRecordset::countReady() const {
    // Ready when no keys were looked for, when none could be had, or when the keyed rows report
    // ready.
    return !m_keyed || !*m_keyed || (*m_keyed)->ready();
}

std::optional<std::int64_t> QueryRecordset::findByKeys(std::int64_t start, const std::string& translated,
                                                       CriteriaMatcher& matcher) {
    // Nothing when every row is already read in order or the keys cannot be read; the caller then
    // scans.
    if (counted() == nullptr && (m_done || !readKeys())) {
        return std::nullopt;
    }
    // Rows already read are matched from m_values; later ones are read by key one at a time and
    // matched from the held row.
    return (*m_keyed)->findFirst(db(), translated, start, [&](std::int64_t ordinal) {
        if (ordinal < readEnd()) {
            return matcher.matches(m_values.row(slot(ordinal)));
        }
        readByKey(ordinal);
        return matcher.matches(farRow().row(0));
    });
}

void QueryRecordset::fetchAll() {
    // Forward-only reads one row per call, each dropping the one before it, until fetch reports no
    // row.
    if (type() == RecordsetType::ForwardOnly) {
        while (fetch(readEnd())) {
        }
        return;
    }
    // Any other kind reads to SQLITE_DONE in a single call.
    fetch(std::numeric_limits<std::int64_t>::max());
}

std::optional<std::int64_t> QueryRecordset::knownRowid(std::int64_t ordinal) const {
    const std::size_t i = slot(ordinal);
    // A slot past the vector's end has no rowid known, because the vector grows only when one is
    // set.
    return i < m_rowids.size() ? m_rowids[i] : std::nullopt;
}

void QueryRecordset::setRowid(std::int64_t ordinal, std::optional<std::int64_t> rowid) {
    const std::size_t i = slot(ordinal);
    if (i >= m_rowids.size()) {
        m_rowids.resize(i + 1);
    }
    m_rowids[i] = rowid;
}

std::optional<std::int64_t> QueryRecordset::liveFrom(std::int64_t ordinal, int step) {
    // Stops at m_offset going back and past the last row going on; rows known only from the count
    // pass has() and count as live. E.g. with rows 0..4 and rows 2 and 3 deleted, liveFrom(2, 1)
    // gives 4 and liveFrom(3, -1) gives 1.
    for (std::int64_t i = ordinal; i >= m_offset && has(i); i += step) {
        if (!deleted(i)) {
            return i;
        }
    }
    return std::nullopt;
}

void QueryRecordset::moveTo(std::int64_t ordinal) {
    m_pos = ordinal;
    m_bof = false;
    m_eof = false;
    // m_visited keeps the furthest row reached, which is what RecordCount reports.
    m_visited = std::max(m_visited, ordinal + 1);
}

void QueryRecordset::requireScrollable() const {
    if (type() == RecordsetType::ForwardOnly) {
        throw jet::makeError(jet::NotSupportedForObject, recordsetSource);
    }
}

bool QueryRecordset::bof() const {
    checkOpen();
    return m_bof;
}

bool QueryRecordset::eof() const {
    checkOpen();
    return m_eof;
}

void QueryRecordset::readColumns(const std::vector<std::int32_t>& positions, const ColumnReader& each) {
    checkOpen();
    // Rows known only by their keys, deleted or dropped behind a forward-only set are the walk's.
    if (type() == RecordsetType::ForwardOnly || counted() != nullptr || m_offset != 0 || !m_deleted.empty()) {
        Impl::readColumns(positions, each);
        return;
    }
    dropEdit();
    fetchAll(); // as a walk to the end reads them
    if (readEnd() == 0) {
        Impl::readColumns(positions, each);
        return;
    }
    moveTo(m_offset); // where the walk stands when a position fails
    // A row's fields, each read in place when asked for: a reader of one field of most rows reads
    // no other.
    class InPlace final : public Recordset::ColumnValues {
    public:
        InPlace(const PackedRows& rows, std::vector<std::size_t> columns)
            : m_rows(rows), m_columns(std::move(columns)) {}
        [[nodiscard]] FieldView operator[](std::size_t i) const override {
            return m_rows.view(m_slot, m_columns[i]);
        }
        void setSlot(std::size_t slot) noexcept { m_slot = slot; }

    private:
        const PackedRows& m_rows;
        std::vector<std::size_t> m_columns;
        std::size_t m_slot = 0;
    };
    std::vector<std::size_t> columns;
    columns.reserve(positions.size());
    for (const auto position : positions) {
        // Positions are turned into field indexes once rather than for each row.
        columns.push_back(fieldIndex(position));
    }
    InPlace values(m_values, std::move(columns));
    std::int64_t row = 0;
    // each returning false ends the walk on that row; e.g. a stop at row 3 of 10 counts 4 rows
    // visited, and a full walk counts 10.
    for (; row < readEnd(); ++row) {
        values.setSlot(slot(row));
        if (!each(static_cast<std::int32_t>(row), values)) {
            break;
        }
    }
    // Counted as the walk counts: to the row it stopped on, or to the end.
    m_visited = std::max(m_visited, std::min(row + 1, readEnd()));
}

void QueryRecordset::moveFirst() {
    checkOpen();
    dropEdit();
    // A forward-only set may go to its first row only while it has not passed it (m_pos -1 or 0);
    // after that the move fails as not supported.
    if (type() == RecordsetType::ForwardOnly && m_pos > 0) {
        requireScrollable();
    }
    const auto first = liveFrom(m_offset, 1);
    if (!first) {
        // NoCurrentRecord leaves the position and the BOF and EOF flags as they were.
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
    moveTo(*first);
}

void QueryRecordset::moveNext() {
    checkOpen();
    dropEdit();
    if (m_eof) {
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
    // From BOF the walk starts at the first kept row; otherwise it starts just past the current
    // one.
    const auto next = liveFrom(m_bof ? m_offset : m_pos + 1, 1);
    if (next) {
        moveTo(*next);
        return;
    }
    // Past the last live row, m_pos goes one past every row, counted or read to the end, and
    // m_visited takes that total so RecordCount reports all rows.
    if (const KeyedRows* keys = counted()) {
        m_pos = keys->size();
    } else {
        fetchAll();
        m_pos = readEnd();
    }
    m_visited = m_pos;
    m_eof = true;
}

void QueryRecordset::movePrevious() {
    checkOpen();
    requireScrollable();
    dropEdit();
    if (m_bof) {
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
    // Row 0 has nothing before it; a miss sets BOF with m_pos -1 and leaves EOF as it was.
    const auto previous = m_pos > 0 ? liveFrom(m_pos - 1, -1) : std::nullopt;
    if (previous) {
        moveTo(*previous);
        return;
    }
    m_pos = -1;
    m_bof = true;
}

void QueryRecordset::moveLast() {
    checkOpen();
    requireScrollable();
    dropEdit();
    if (const auto total = countUnread()) {
        // The rows up to the last are read when one of them is wanted; RecordCount counts them all.
        moveTo(*total - 1);
        m_visited = *total;
        return;
    }
    // Otherwise every row is read and the last live one becomes current; m_visited includes
    // deleted rows, which liveBefore subtracts.
    fetchAll();
    const std::int64_t end = readEnd();
    const auto last = end > m_offset ? liveFrom(end - 1, -1) : std::nullopt;
    if (!last) {
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
    moveTo(*last);
    m_visited = end;
}

std::int32_t QueryRecordset::liveBefore(std::int64_t ordinal) {
    // Rows not read yet (counted by MoveLast) are live: only read rows can have been deleted.
    auto count = static_cast<std::int32_t>(ordinal - m_offset);
    if (m_deleted.empty()) {
        return count;
    }
    // Only rows below both the ordinal and the read end are looked at.
    for (std::int64_t i = m_offset; i < ordinal && i < readEnd(); ++i) {
        count -= deleted(i) ? 1 : 0;
    }
    return count;
}

std::optional<std::int64_t> QueryRecordset::countUnread() {
    // A few thousand rows are cheaper read than counted by reading their keys.
    constexpr std::int64_t readAhead = 4096;
    if (type() != RecordsetType::Snapshot || m_done) {
        return std::nullopt;
    }
    // E.g. a 10000-row result stops here unfinished with 4097 rows read; the keys count 10000,
    // which is returned.
    fetch(m_offset + readAhead);
    if (m_done) {
        return std::nullopt;
    }
    if (!readKeys()) {
        return std::nullopt;
    }
    const std::int64_t total = counted()->size();
    // A count no larger than the rows already read gives nothing.
    return total > readEnd() ? std::optional(total) : std::nullopt;
}

void QueryRecordset::readCurrent() const {
    // A row already read, or no current row, needs nothing.
    if (m_bof || m_eof || m_pos < readEnd()) {
        return;
    }
    // MoveLast counted this row without reading it, or a move went to it by its key. Reading it changes
    // no value a caller sees, and a record set is never const itself: only its accessors are.
    auto* self = const_cast<QueryRecordset*>(this);
    // A row within the key count is read by its key; otherwise the statement is stepped on to it.
    if (const KeyedRows* keys = counted(); keys && m_pos < keys->size()) {
        self->readByKey(m_pos);
        return;
    }
    if (!self->fetch(m_pos)) {
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
}

std::int32_t QueryRecordset::recordCount() {
    checkOpen();
    if (type() == RecordsetType::ForwardOnly) {
        // A forward-only set reports the rows stepped past, with no deleted rows subtracted.
        return static_cast<std::int32_t>(m_visited);
    }
    // Other kinds count the live rows among those reached.
    return liveBefore(m_visited);
}

std::int32_t QueryRecordset::absolutePosition() {
    checkOpen();
    requireScrollable();
    if (m_bof || m_eof) {
        // -1 when there is no current row, at BOF or EOF.
        return -1;
    }
    return liveBefore(m_pos);
}

void QueryRecordset::setAbsolutePosition(std::int32_t position) {
    checkOpen();
    requireScrollable();
    dropEdit();
    if (position < 0) {
        throw jet::makeError(jet::InvalidArgument, recordsetSource);
    }
    if (m_deleted.empty()) {
        // Every row counts: the position is the row's ordinal.
        if (!has(m_offset + position)) {
            throw jet::makeError(jet::InvalidArgument, recordsetSource);
        }
        moveTo(m_offset + position);
        return;
    }
    // With deletions, live rows are counted from ordinal 0, reading on as needed; e.g. with rows
    // 0..4 and row 1 deleted, position 2 lands on ordinal 3.
    std::int32_t seen = 0;
    for (std::int64_t i = 0; fetch(i); ++i) {
        if (deleted(i)) {
            continue;
        }
        if (seen == position) {
            moveTo(i);
            return;
        }
        ++seen;
    }
    // A position past the last live row fails without moving.
    throw jet::makeError(jet::InvalidArgument, recordsetSource);
}

void QueryRecordset::find(FindDirection direction, std::string_view criteria) {
    sqlite3* handle = db();
    requireScrollable();
    dropEdit();
    // The equality terms, the matcher and findByKeys use the translated criteria; parseLike below
    // reads the original text.
    const std::string translated = connection()->translations().criteria(criteria);
    // An equality criterion that findByIndex answers ends the find, whether or not a row matched.
    if (const auto terms = parseEqualities(translated, m_columns); terms && findByIndex(direction, *terms)) {
        return;
    }
    CriteriaMatcher matcher(handle, translated, m_columns);
    // A Like with a literal start searches the field's index; a pattern that starts with a wildcard
    // reads every row either way, and a find from the current row mostly finds soon.
    const std::optional<LikeTerm> like =
        direction == FindDirection::First ? parseLike(criteria, m_columns) : std::nullopt;
    if (like && sql::likePrefixRange(like->pattern)) {
        if (const std::optional<std::int64_t> found = findByKeys(0, translated, matcher)) {
            // -1 from findByKeys means no match, and the position then stays where it was.
            if (*found >= 0) {
                moveTo(*found);
            }
            setNoMatch(*found < 0);
            return;
        }
    }
    // Otherwise a row-by-row scan: First starts at 0, Next just past the current row (0 from BOF),
    // Previous just before it (the end from EOF), and Last at the end.
    std::int64_t start = 0;
    int step = 1;
    switch (direction) {
    case FindDirection::First:
        break;
    case FindDirection::Next:
        start = m_bof ? 0 : m_pos + 1;
        break;
    case FindDirection::Previous:
        start = m_eof ? std::numeric_limits<std::int64_t>::max() : m_pos - 1;
        step = -1;
        break;
    case FindDirection::Last:
        start = std::numeric_limits<std::int64_t>::max();
        step = -1;
        break;
    }
    if (step < 0) {
        // A backward scan needs the end known, so every row is read and the start is clamped to
        // the last one.
        fetchAll();
        start = std::min(start, readEnd() - 1);
    }
    // Forward scans read on only as far as the match; a Previous from row 0 starts at -1 and finds
    // nothing.
    for (std::int64_t i = start; i >= 0 && fetch(i); i += step) {
        if (!deleted(i) && matcher.matches(m_values.row(slot(i)))) {
            moveTo(i);
            setNoMatch(false);
            return;
        }
    }
    // A failed find leaves the current row unchanged.
    setNoMatch(true);
}

const std::vector<std::pair<std::string, std::int64_t>>* QueryRecordset::indexOn(std::size_t column) {
    if (const auto it = m_indexes.find(column); it != m_indexes.end()) {
        return &it->second;
    }
    // Counts the equality finds on this column: the first returns nullptr so that find scans, and
    // the second builds the index; -1 marks a column whose values cannot all be keyed until
    // afterUpdate clears the counts.
    int& finds = m_equalityFinds[column];
    if (finds < 0 || ++finds < 2) {
        return nullptr;
    }
    fetchAll();
    std::vector<std::pair<std::string, std::int64_t>> index;
    index.reserve(m_values.size());
    for (std::size_t i = 0; i < m_values.size(); ++i) {
        EqualityKeys::Result key = m_keys->key(m_values.value(i, column));
        // A single Unknown outcome rules the whole column out.
        if (key.outcome == EqualityKeys::Outcome::Unknown) {
            finds = -1;
            return nullptr;
        }
        // Values with any other outcome are left out of the index, and only keyed values are
        // looked up in it.
        if (key.outcome == EqualityKeys::Outcome::Key) {
            index.emplace_back(std::move(key.key), m_offset + static_cast<std::int64_t>(i));
        }
    }
    // Sorting the pairs puts equal keys in ordinal order, which the candidate search in
    // findByIndex relies on.
    std::sort(index.begin(), index.end());
    return &m_indexes.emplace(column, std::move(index)).first->second;
}

bool QueryRecordset::findByIndex(FindDirection direction, const std::vector<EqualityTerm>& terms) {
    // The key maker is made at the first equality find and kept.
    if (!m_keys) {
        m_keys = std::make_unique<EqualityKeys>();
    }
    std::vector<std::string> wanted;
    for (const EqualityTerm& term : terms) {
        EqualityKeys::Result key = m_keys->key(term.literal);
        // A literal without a key leaves the criteria to the scan.
        if (key.outcome != EqualityKeys::Outcome::Key) {
            return false;
        }
        wanted.push_back(std::move(key.key));
    }
    const auto* index = indexOn(terms.front().column);
    if (index == nullptr) {
        return false;
    }
    // The index answers the first term; the other terms are checked against the row's own values,
    // and a deleted row never matches.
    auto matchesRest = [&](std::int64_t ordinal) {
        if (deleted(ordinal)) {
            return false;
        }
        for (std::size_t t = 1; t < terms.size(); ++t) {
            const EqualityKeys::Result key = m_keys->key(m_values.value(slot(ordinal), terms[t].column));
            if (key.outcome != EqualityKeys::Outcome::Key || key.key != wanted[t]) {
                return false;
            }
        }
        return true;
    };
    // The rows whose key is the wanted one, in row order.
    std::vector<std::int64_t> candidates;
    // The equal range of the first key yields candidates in ascending ordinal, because the index
    // is sorted by (key, ordinal).
    for (auto c = std::lower_bound(index->begin(), index->end(), wanted.front(),
                                   [](const auto&entry, const std::string&key) { return entry.first < key; });
         c != index->end() && c->first == wanted.front(); ++c) {
        candidates.push_back(c->second);
    }
    std::optional<std::int64_t> found;
    switch (direction) {
    case FindDirection::First:
    case FindDirection::Next: {
        // E.g. with candidates 2, 7 and 9 and row 7 current, Next starts at 8 and finds 9.
        const std::int64_t start = direction == FindDirection::Next && !m_bof ? m_pos + 1 : 0;
        for (auto c = std::lower_bound(candidates.begin(), candidates.end(), start);
             c != candidates.end() && !found; ++c) {
            if (matchesRest(*c)) {
                found = *c;
            }
        }
        break;
    }
    case FindDirection::Previous:
    case FindDirection::Last: {
        // Previous takes candidates below the current row (7 gives 2); Last, and Previous from
        // EOF, take candidates below every ordinal. The walk goes back from there.
        const std::int64_t limit =
            direction == FindDirection::Previous && !m_eof ? m_pos : std::numeric_limits<std::int64_t>::max();
        for (auto c = std::lower_bound(candidates.begin(), candidates.end(), limit);
             c != candidates.begin() && !found;) {
            --c;
            if (matchesRest(*c)) {
                found = *c;
            }
        }
        break;
    }
    }
    if (found) {
        moveTo(*found);
    }
    setNoMatch(!found);
    // True even without a match, because the index answered; NoMatch tells which.
    return true;
}

const Row* QueryRecordset::currentRow() const {
    // No current row gives nullptr rather than an error.
    if (m_bof || m_eof) {
        return nullptr;
    }
    readCurrent();
    // The decoded row is cached by ordinal in m_decoded; the returned pointer is to that member,
    // whose contents the next decode of another row replaces.
    if (m_decodedOrdinal != m_pos) {
        m_decoded = isFar(m_pos) ? farRow().row(0) : m_values.row(slot(m_pos));
        m_decodedOrdinal = m_pos;
    }
    return &m_decoded;
}

FieldView QueryRecordset::currentView(std::size_t index) const {
    if (m_bof || m_eof) {
        return Impl::currentView(index); // fails as every field access without a record does
    }
    // Once any row is deleted, even a read row takes the slower path, so the deleted check below
    // applies to it.
    if (m_pos >= m_offset && m_pos < readEnd() && m_deleted.empty()) {
        return m_values.view(slot(m_pos), index); // a row read in order, as most are
    }
    // The key of a row beyond those read in order is known from the count: a walk that asks for
    // nothing else (which occurrences a long list holds) reads no row again by its key.
    if (const KeyedRows* keys = counted();
        keys && m_pos >= readEnd() && m_pos < keys->size() && !deleted(m_pos)) {
        if (const auto key = keys->keyField(m_pos, index)) {
            return FieldView(*key);
        }
    }
    // Reads the row by its key or in order, then refuses it when it is deleted.
    readCurrent();
    if (deleted(m_pos)) {
        throw jet::makeError(jet::RecordDeleted, recordsetSource);
    }
    return isFar(m_pos) ? farRow().view(0, index) : m_values.view(slot(m_pos), index);
}

bool QueryRecordset::currentDeleted() const {
    if (m_bof || m_eof) {
        return false;
    }
    readCurrent();
    return deleted(m_pos);
}

bool QueryRecordset::updatable() const {
    // m_baseTable is set only for a dynaset on a writable connection, so this repeats start's
    // test.
    return type() == RecordsetType::Dynaset && !m_baseTable.empty() && !connection()->readOnly();
}

std::optional<std::int64_t> QueryRecordset::findRowid(std::int64_t ordinal) {
    // A rowid from the statement's hidden column, an earlier lookup or an update is used first.
    if (const std::optional<std::int64_t> known = knownRowid(ordinal)) {
        return known;
    }
    sqlite3* handle = db();
    // The primary key's columns when the record set has them all, else every base-table column it has.
    std::vector<std::size_t> keys;
    {
        const StatementPtr info =
            prepareOne(handle, "SELECT name FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk",
                       recordsetSource, SqlContext::Edit);
        sqlite3_bind_text(info.get(), 1, m_baseTable.c_str(), -1, SQLITE_TRANSIENT);
        // Every primary-key column must be a field from the base table, matched without case; e.g.
        // a key on (a, b) with only a among the fields is incomplete, and every base-table field
        // is matched instead. A table with no key column listed falls back the same way.
        bool complete = true;
        while (sqlite3_step(info.get()) == SQLITE_ROW) {
            const std::string pk = reinterpret_cast<const char*>(sqlite3_column_text(info.get(), 0));
            bool found = false;
            for (std::size_t i = 0; i < m_columns.size() && !found; ++i) {
                if (equalsNoCase(m_columns[i].originTable, m_baseTable) &&
                    equalsNoCase(m_columns[i].originColumn, pk)) {
                    keys.push_back(i);
                    found = true;
                }
            }
            complete = complete && found;
        }
        if (!complete) {
            keys.clear();
        }
    }
    if (keys.empty()) {
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (equalsNoCase(m_columns[i].originTable, m_baseTable) && !m_columns[i].originColumn.empty()) {
                keys.push_back(i);
            }
        }
    }
    const Row values = m_values.row(slot(ordinal));
    // `WHERE 1` lets every term start with AND.
    std::string sql = "SELECT rowid FROM " + doubleQuotedIdentifier(m_baseTable) + " WHERE 1";
    std::vector<const Variant*> binds;
    for (const std::size_t key : keys) {
        const Variant& v = values[key];
        const std::string column = doubleQuotedIdentifier(m_columns[key].originColumn);
        if (v.type() == Variant::Type::Boolean) {
            // Read as a truth value; the stored form may be any non-zero number.
            sql += " AND (" + column + (v.asBoolean() ? " <> 0)" : " = 0)");
        } else {
            // IS matches NULL to NULL, and BINARY compares the bound value exactly, whatever the
            // column's collation.
            sql += " AND " + column + " IS ? COLLATE BINARY";
            // Pointers into `values`, which lives until after the binding below.
            binds.push_back(&v);
        }
    }
    // When several rows share the values, the first one found is taken.
    sql += " LIMIT 1";
    const StatementPtr stmt = prepareOne(handle, sql, recordsetSource, SqlContext::Edit);
    for (std::size_t k = 0; k < binds.size(); ++k) {
        bindVariant(stmt.get(), static_cast<int>(k) + 1, *binds[k]);
    }
    // No row gives nothing; any result other than a row or done throws.
    const int rc = sqlite3_step(stmt.get());
    if (rc == SQLITE_ROW) {
        return sqlite3_column_int64(stmt.get(), 0);
    }
    if (rc != SQLITE_DONE) {
        throwSqliteError(handle, rc, recordsetSource, SqlContext::Edit);
    }
    return std::nullopt;
}

std::optional<std::int64_t> QueryRecordset::currentRowid() {
    if (m_bof || m_eof) {
        return std::nullopt;
    }
    readCurrent();
    const std::optional<std::int64_t> found = findRowid(m_pos);
    // The answer is stored at the row's slot, so a found rowid serves later calls without a query.
    setRowid(m_pos, found);
    return found;
}

void QueryRecordset::afterUpdate(EditMode mode, std::int64_t rowid, Row row) {
    // The values changed, so every equality index and find count is dropped, along with the
    // decoded row.
    m_indexes.clear();
    m_equalityFinds.clear();
    m_decodedOrdinal = -1;
    if (mode == EditMode::Edit) {
        // An edit replaces the current row in place and records its rowid.
        m_values.replace(slot(m_pos), row);
        setRowid(m_pos, rowid);
        return;
    }
    // An added row goes after every statement row: all rows are read first, so no later step
    // appends after it. E.g. with 5 rows and the set at EOF (m_pos 5), the new row takes ordinal 5
    // and m_pos moves to 6, keeping EOF past it.
    fetchAll();
    m_values.append(row);
    setRowid(readEnd() - 1, rowid);
    ++m_visited;
    if (m_eof) {
        m_pos = readEnd();
    }
}

void QueryRecordset::afterDelete() {
    // The row stays in m_values, so later ordinals do not shift; moves, counts and finds skip it
    // by this flag.
    const std::size_t i = slot(m_pos);
    if (i >= m_deleted.size()) {
        m_deleted.resize(i + 1);
    }
    m_deleted[i] = true;
}

void QueryRecordset::release() {
    dropKeys();
    returnStatement();
    // Rows and per-row stores are freed, and setting m_done stops fetch from stepping the
    // statement, which is gone.
    m_values = PackedRows();
    m_rowids = {};
    m_deleted = {};
    m_decodedOrdinal = -1;
    m_done = true;
}

} // namespace platform::db
