/*
 * Implements the part of Recordset::Impl shared by every record set kind: describing a statement's
 * columns, finding fields by name, reading values and writing edits. A value read comes from the
 * edit buffer while AddNew or Edit is pending, otherwise from the kind's current row. update turns
 * the buffer into an INSERT or an UPDATE against m_baseTable, keyed by rowid, and reads the
 * written row back. It then clears the buffer and hands the row to the kind's afterUpdate;
 * deleteCurrent likewise ends in afterDelete. Every public entry checks that both the record set
 * and its connection are open before anything else.
 */
#include "RecordsetImpl.h"

#include "platform/db/JetErrors.h"

#include <algorithm>
#include <cctype>

namespace platform::db {
namespace {

// SQLite runs a parenthesised join on the right as a subquery and names a column that two of its
// tables share "name:1"; Jet names it by the column. Only a name made of the origin column and such a
// suffix is renamed, so other aliases stay as written.
std::string jetColumnName(std::string name, const std::string& originColumn) {
    // Example: name "ID:1" with origin "id" gives "ID". "ID:x", "ID:" and a name with an empty
    // origin are returned unchanged.
    const std::size_t colon = name.rfind(':');
    if (colon == std::string::npos || colon + 1 == name.size() || originColumn.empty()) {
        return name;
    }
    const bool digits = std::all_of(name.begin() + static_cast<std::ptrdiff_t>(colon) + 1, name.end(),
                                    [](unsigned char c) { return c >= '0' && c <= '9'; });
    // The comparison ignores case, so a base that differs from the origin only in case still
    // counts as the same column.
    const std::string_view base(name.data(), colon);
    const bool sameColumn =
        base.size() == originColumn.size() &&
        std::equal(base.begin(), base.end(), originColumn.begin(),
                   [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    return digits && sameColumn ? std::string(base) : name;
}

} // namespace

// Describes each result column from index firstColumn on; when firstColumn is at or past the
// column count, the result is empty.
std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, int firstColumn) {
    std::vector<ColumnInfo> columns;
    const int count = sqlite3_column_count(stmt);
    for (int i = firstColumn; i < count; ++i) {
        ColumnInfo info;
        const char* name = sqlite3_column_name(stmt, i);
        info.name = name != nullptr ? name : "";
        // SQLite gives no origin for a column such as an expression, so originTable and
        // originColumn stay empty; such a column is neither renamed nor updatable.
        if (const char* table = sqlite3_column_table_name(stmt, i)) {
            info.originTable = table;
        }
        if (const char* origin = sqlite3_column_origin_name(stmt, i)) {
            info.originColumn = origin;
        }
        // Renamed only after the origin column is known, because jetColumnName compares the name
        // against that origin.
        info.name = jetColumnName(std::move(info.name), info.originColumn);
        info.kind = kindOfDeclaredType(sqlite3_column_decltype(stmt, i));
        columns.push_back(std::move(info));
    }
    return columns;
}

Recordset::Impl::Impl(std::shared_ptr<Database> owner, std::shared_ptr<Connection> connection,
                      RecordsetType type)
    : m_owner(std::move(owner)), m_connection(std::move(connection)), m_type(type) {}

Recordset::Impl::~Impl() = default;

// checkOpen runs first, so a closed record set throws ObjectInvalid before the connection is
// touched.
sqlite3* Recordset::Impl::db() const {
    checkOpen();
    return m_connection->handle(recordsetSource);
}

void Recordset::Impl::throwClosed() {
    throw jet::makeError(jet::ObjectInvalid, recordsetSource);
}

void Recordset::Impl::throwNoField() {
    throw jet::makeError(jet::ItemNotFound, recordsetSource);
}

// The open check comes before the refusal, so a closed record set reports ObjectInvalid rather
// than NotSupportedForObject.
void Recordset::Impl::setIndex(std::string_view) {
    checkOpen();
    throw jet::makeError(jet::NotSupportedForObject, recordsetSource);
}

void Recordset::Impl::seek(std::string_view, const std::vector<Variant>&) {
    checkOpen();
    throw jet::makeError(jet::NotSupportedForObject, recordsetSource);
}

void Recordset::Impl::find(FindDirection, std::string_view) {
    checkOpen();
    throw jet::makeError(jet::NotSupportedForObject, recordsetSource);
}

// Stays false unless a kind calls setNoMatch.
bool Recordset::Impl::noMatch() const {
    checkOpen();
    return m_noMatch;
}

void Recordset::Impl::dropEdit() {
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_changed.clear();
}

// The first column whose name matches, ignoring case, wins, so when two columns share a name the
// second is reachable only as "table.field". Example: "Orders.ID" matches a column whose origin
// table is Orders and whose origin column or name is ID. Returns -1 when nothing matches.
int columnIndexOf(const std::vector<ColumnInfo>& columns, std::string_view name) {
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (equalsNoCase(columns[i].name, name)) {
            return static_cast<int>(i);
        }
    }
    // "table.field", as the engine names a field whose name several tables of a join share.
    const auto dot = name.find('.');
    if (dot == std::string_view::npos) {
        return -1;
    }
    const std::string_view table = name.substr(0, dot);
    const std::string_view column = name.substr(dot + 1);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (equalsNoCase(columns[i].originTable, table) &&
            (equalsNoCase(columns[i].originColumn, column) || equalsNoCase(columns[i].name, column))) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int Recordset::Impl::columnIndex(std::string_view name) const {
    return columnIndexOf(m_columns, name);
}

// Column i of the record set is read from statement column firstColumn + i and converted by the
// kind its declared type gave.
Row Recordset::Impl::readRow(sqlite3_stmt* stmt, int firstColumn) const {
    Row row;
    row.reserve(m_columns.size());
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        row.push_back(columnVariant(stmt, firstColumn + static_cast<int>(i), m_columns[i].kind));
    }
    return row;
}

// Example: columns ID (from Orders.ID) and an expression build SELECT "ID" FROM "Orders" WHERE
// rowid = ? and refresh position 0 only. Columns left unset on AddNew therefore show what the
// table stored, such as defaults.
Row Recordset::Impl::readBack(std::int64_t rowid, Row row) const {
    std::string sql = "SELECT ";
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_columns[i].originColumn.empty() && equalsNoCase(m_columns[i].originTable, m_baseTable)) {
            sql += positions.empty() ? "" : ", ";
            sql += doubleQuotedIdentifier(m_columns[i].originColumn);
            positions.push_back(i);
        }
    }
    // When no column comes from the base table, the buffer is returned without querying.
    if (positions.empty()) {
        return row;
    }
    sql += " FROM " + doubleQuotedIdentifier(m_baseTable) + " WHERE rowid = ?";
    sqlite3* handle = db();
    const StatementPtr stmt = prepareOne(handle, sql, recordsetSource, SqlContext::Edit);
    sqlite3_bind_int64(stmt.get(), 1, rowid);
    const int rc = sqlite3_step(stmt.get());
    // SQLITE_DONE, meaning no row has that rowid, keeps the buffer's values rather than failing.
    if (rc == SQLITE_ROW) {
        for (std::size_t k = 0; k < positions.size(); ++k) {
            row[positions[k]] = columnVariant(stmt.get(), static_cast<int>(k), m_columns[positions[k]].kind);
        }
    } else if (rc != SQLITE_DONE) {
        throwSqliteError(handle, rc, recordsetSource, SqlContext::Edit);
    }
    return row;
}

// The missing-record check comes before the deleted check, so a deleted row is still current and
// reports RecordDeleted.
const Row& Recordset::Impl::requireCurrent() const {
    const Row* row = currentRow();
    if (row == nullptr) {
        throw jet::makeError(jet::NoCurrentRecord, recordsetSource);
    }
    if (currentDeleted()) {
        throw jet::makeError(jet::RecordDeleted, recordsetSource);
    }
    return *row;
}

std::int32_t Recordset::Impl::fieldCount() const {
    checkOpen();
    return static_cast<std::int32_t>(m_columns.size());
}

// fieldIndex checks that the record set is open and that the index is in range, throwing
// ItemNotFound otherwise.
std::string Recordset::Impl::fieldName(std::int32_t index) const {
    return m_columns[fieldIndex(index)].name;
}

// When bof and eof are both true, as with no rows, each is never called and the position is left
// as it was.
void Recordset::Impl::readColumns(const std::vector<std::int32_t>& positions, const ColumnReader& each) {
    if (bof() && eof()) {
        return;
    }
    // The current row's fields, each read when asked for.
    class Current final : public Recordset::ColumnValues {
    public:
        Current(const Impl& set, const std::vector<std::int32_t>& positions)
            : m_set(set), m_positions(positions) {}
        [[nodiscard]] FieldView operator[](std::size_t i) const override {
            return m_set.fieldView(m_positions[i]);
        }

    private:
        const Impl& m_set;
        const std::vector<std::int32_t>& m_positions;
    };
    moveFirst();
    for (const auto position : positions) {
        // Every position is checked before the first callback, so a bad one throws ItemNotFound
        // before each sees any row.
        static_cast<void>(fieldIndex(position));
    }
    const Current values(*this, positions);
    std::int32_t row = 0;
    for (; !eof(); moveNext(), ++row) {
        if (!each(row, values)) {
            break;
        }
    }
    // A record set of any other type is rewound to its first row after the walk; a ForwardOnly one
    // is left where the walk stopped.
    if (type() != RecordsetType::ForwardOnly) {
        moveFirst();
    }
}

FieldView Recordset::Impl::fieldView(std::string_view name) const {
    checkOpen();
    const int index = columnIndex(name);
    if (index < 0) {
        throwNoField();
    }
    return fieldView(index);
}

// Unlike fieldPosition and fieldView, a missing name gives false instead of throwing.
bool Recordset::Impl::hasField(std::string_view name) const {
    checkOpen();
    return columnIndex(name) >= 0;
}

std::int32_t Recordset::Impl::fieldPosition(std::string_view name) const {
    checkOpen();
    const int index = columnIndex(name);
    if (index < 0) {
        throwNoField();
    }
    return index;
}

// Converts the view into an owned Variant; a bad index throws from fieldIndex first.
Variant Recordset::Impl::field(std::int32_t index) const {
    return fieldView(index).toVariant();
}

Variant Recordset::Impl::field(std::string_view name) const {
    return fieldView(name).toVariant();
}

// Goes through requireCurrent, so a read without a current record, or of a deleted one, throws.
FieldView Recordset::Impl::currentView(std::size_t index) const {
    return FieldView(requireCurrent()[index]);
}

// The checks run in order: open, then field exists, then an edit pending, then the column belongs
// to m_baseTable. An empty value is stored as Null. The changed flag makes update write only
// fields set here; setting a field twice keeps the last value.
void Recordset::Impl::setField(std::string_view name, Variant value) {
    checkOpen();
    const int index = columnIndex(name);
    if (index < 0) {
        throwNoField();
    }
    if (m_editMode == EditMode::None) {
        throw jet::makeError(jet::UpdateWithoutAddNewOrEdit, recordsetSource);
    }
    const ColumnInfo& column = m_columns[static_cast<std::size_t>(index)];
    if (column.originColumn.empty() || !equalsNoCase(column.originTable, m_baseTable)) {
        throw jet::makeError(jet::FieldCannotBeUpdated, recordsetSource);
    }
    // Empty becomes Null, so update binds an explicit Null.
    if (value.isEmpty()) {
        value = Variant::null();
    }
    m_buffer[static_cast<std::size_t>(index)] = std::move(value);
    m_changed[static_cast<std::size_t>(index)] = true;
}

// The path is passed only when the connection was opened read-only; otherwise an empty path is
// passed.
platform::CallError Recordset::Impl::readOnlyError() const {
    // A database opened read-only is named: the user can look at that file and its folder.
    return jet::makeReadOnlyError(recordsetSource,
                                  m_connection && m_connection->readOnly() ? m_connection->path() : "");
}

// Starts from all Null with nothing marked changed, discarding any pending edit; with no fields
// set, update inserts DEFAULT VALUES.
void Recordset::Impl::addNew() {
    checkOpen();
    if (!updatable()) {
        throw readOnlyError();
    }
    m_editMode = EditMode::AddNew;
    m_buffer.assign(m_columns.size(), Variant::null());
    m_changed.assign(m_columns.size(), false);
}

// requireCurrent throws before anything changes, so a failed edit leaves any earlier edit state as
// it was.
void Recordset::Impl::edit() {
    checkOpen();
    if (!updatable()) {
        throw readOnlyError();
    }
    m_buffer = requireCurrent();
    m_changed.assign(m_columns.size(), false);
    m_editMode = EditMode::Edit;
}

// Fails if no edit is pending; otherwise discards the buffer without writing anything.
void Recordset::Impl::cancelUpdate() {
    checkOpen();
    if (m_editMode == EditMode::None) {
        throw jet::makeError(jet::UpdateWithoutAddNewOrEdit, recordsetSource);
    }
    dropEdit();
}

// Example: an AddNew with fields 1 and 3 set builds INSERT INTO "T" ("A", "C") VALUES (?, ?). An
// Edit with field 2 set builds UPDATE "T" SET "B" = ? WHERE rowid = ?, binding the value as
// parameter 1 and the rowid as parameter 2.
void Recordset::Impl::update() {
    sqlite3* handle = db();
    if (m_editMode == EditMode::None) {
        throw jet::makeError(jet::UpdateWithoutAddNewOrEdit, recordsetSource);
    }
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < m_changed.size(); ++i) {
        if (m_changed[i]) {
            changed.push_back(i);
        }
    }
    std::int64_t rowid = 0;
    std::string sql;
    if (m_editMode == EditMode::AddNew) {
        sql = "INSERT INTO " + doubleQuotedIdentifier(m_baseTable);
        if (changed.empty()) {
            sql += " DEFAULT VALUES";
        } else {
            std::string names;
            std::string marks;
            for (const std::size_t i : changed) {
                names += (names.empty() ? "" : ", ") + doubleQuotedIdentifier(m_columns[i].originColumn);
                marks += marks.empty() ? "?" : ", ?";
            }
            sql += " (" + names + ") VALUES (" + marks + ")";
        }
    } else {
        // The rowid is looked up even when nothing changed, so an Edit of a row deleted elsewhere
        // still fails.
        const std::optional<std::int64_t> current = currentRowid();
        if (!current) {
            throw jet::makeError(jet::RecordDeleted, recordsetSource);
        }
        rowid = *current;
        // An Edit with no fields set leaves sql empty: nothing is written, but the row is still
        // read back and handed to afterUpdate.
        if (!changed.empty()) {
            sql = "UPDATE " + doubleQuotedIdentifier(m_baseTable) + " SET ";
            for (std::size_t k = 0; k < changed.size(); ++k) {
                sql += (k == 0 ? "" : ", ") + doubleQuotedIdentifier(m_columns[changed[k]].originColumn) +
                       " = ?";
            }
            sql += " WHERE rowid = ?";
        }
    }
    if (!sql.empty()) {
        const StatementPtr stmt = prepareOne(handle, sql, recordsetSource, SqlContext::Edit);
        int param = 1;
        for (const std::size_t i : changed) {
            bindVariant(stmt.get(), param++, m_buffer[i]);
        }
        if (m_editMode == EditMode::Edit) {
            // After the loop, param equals the number of changed fields plus one, which is the
            // WHERE rowid placeholder.
            sqlite3_bind_int64(stmt.get(), param, rowid);
        }
        const int rc = sqlite3_step(stmt.get());
        if (rc != SQLITE_DONE) {
            throwSqliteError(handle, rc, recordsetSource, SqlContext::Edit);
        }
        if (m_editMode == EditMode::AddNew) {
            rowid = sqlite3_last_insert_rowid(handle);
        } else if (sqlite3_changes(handle) == 0) {
            throw jet::makeError(jet::RecordDeleted, recordsetSource); // deleted by someone else meanwhile
        }
    }
    // The mode is saved because dropEdit resets it to None before afterUpdate needs it.
    const EditMode mode = m_editMode;
    Row row = readBack(rowid, std::move(m_buffer));
    dropEdit();
    afterUpdate(mode, rowid, std::move(row));
}

// The checks run in order: open, then updatable, then a current undeleted record. Any pending
// AddNew or Edit is dropped before the DELETE runs, so it is lost even if the DELETE then fails.
void Recordset::Impl::deleteCurrent() {
    sqlite3* handle = db();
    if (!updatable()) {
        throw readOnlyError();
    }
    static_cast<void>(requireCurrent());
    dropEdit();
    const std::optional<std::int64_t> rowid = currentRowid();
    if (!rowid) {
        throw jet::makeError(jet::RecordDeleted, recordsetSource);
    }
    const StatementPtr stmt =
        prepareOne(handle, "DELETE FROM " + doubleQuotedIdentifier(m_baseTable) + " WHERE rowid = ?",
                   recordsetSource, SqlContext::Edit);
    sqlite3_bind_int64(stmt.get(), 1, *rowid);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_DONE) {
        throwSqliteError(handle, rc, recordsetSource, SqlContext::Edit);
    }
    // Zero changed rows means the row was already gone, which is reported as RecordDeleted.
    if (sqlite3_changes(handle) == 0) {
        throw jet::makeError(jet::RecordDeleted, recordsetSource);
    }
    afterDelete();
}

// Throws if the record set is already closed; release frees the kind's resources before the record
// set is marked closed.
void Recordset::Impl::close() {
    checkOpen();
    dropEdit();
    release();
    m_open = false;
}

// Unlike checkOpen this never throws; it is false when either the record set or its connection is
// closed.
bool Recordset::Impl::isOpen() const {
    return m_open && m_connection->isOpen();
}

} // namespace platform::db
