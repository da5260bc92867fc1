#pragma once

// What the libraries use of DAO, over SQLite. Every object is held by std::shared_ptr; a record set
// keeps its database alive, a database keeps its workspace alive. Failures throw platform::CallError
// with Jet's error number and text (see JetErrors.h).

#include "platform/CallError.h"
#include "platform/Variant.h"
#include "platform/db/Transaction.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform::db {

enum class RecordsetType { Table = 1, Dynaset = 2, Snapshot = 4, ForwardOnly = 8 };

class Database;
class Recordset;

/// One column of the current record: its name as the database reports it and its value.
struct FieldInfo {
    std::string name;
};

/// One field of the current record read in place: the type and value `Recordset::field` gives, a
/// text as a view of the record set's own bytes, so that reading builds no Variant and copies no
/// text. Valid until the record set moves (any move, seek, find or position change), its edit
/// buffer changes (addNew, edit, setField, update, cancelUpdate, deleteCurrent) or it is closed.
/// Each accessor requires the matching type (checked as Variant's are: std::bad_variant_access).
class FieldView {
public:
    using Type = Variant::Type;

    FieldView() = default; // Empty
    static FieldView null() {
        FieldView v;
        v.m_value = NullTag{};
        return v;
    }
    explicit FieldView(std::int64_t value) : m_value(value) {}
    explicit FieldView(double value) : m_value(value) {}
    explicit FieldView(std::string_view value) : m_value(value) {}
    explicit FieldView(bool value) : m_value(value) {}
    explicit FieldView(const Date& value) : m_value(value) {}
    /// A view of a variant's value; its text stays the variant's.
    explicit FieldView(const Variant& value);

    [[nodiscard]] Type type() const noexcept { return static_cast<Type>(m_value.index()); }
    [[nodiscard]] bool isEmpty() const noexcept { return type() == Type::Empty; }
    [[nodiscard]] bool isNull() const noexcept { return type() == Type::Null; }
    [[nodiscard]] std::int64_t asInteger() const { return std::get<std::int64_t>(m_value); }
    [[nodiscard]] double asDouble() const { return std::get<double>(m_value); }
    [[nodiscard]] std::string_view asText() const { return std::get<std::string_view>(m_value); }
    [[nodiscard]] bool asBoolean() const { return std::get<bool>(m_value); }
    [[nodiscard]] const Date& asDate() const { return std::get<Date>(m_value); }
    /// The value as `Recordset::field` gives it (the text copied).
    [[nodiscard]] Variant toVariant() const;

    friend bool operator==(const FieldView&, const FieldView&) = default;

private:
    struct EmptyTag {
        friend bool operator==(EmptyTag, EmptyTag) = default;
    };
    struct NullTag {
        friend bool operator==(NullTag, NullTag) = default;
    };
    // The order of the alternatives matches Variant::Type.
    std::variant<EmptyTag, NullTag, std::int64_t, double, std::string_view, bool, Date> m_value;
};

/// A record set. Navigation, field access, Seek on a table's index, Find on a criteria text, edits.
/// A table record set holds no read transaction open between calls, so other connections can write.
/// A dynaset reads its rows when opened; a snapshot or forward-only set reads them as it moves (its
/// statement runs until the last row was read or the set is closed). Edits: table record sets and
/// dynasets of a writable database; a dynaset writes to the table its first field comes from and
/// finds its rows again by rowid, primary key or all their values. Snapshots and forward-only sets
/// refuse edits with 3027; forward-only sets refuse moving back (3251). Field values: INTEGER ->
/// integer, REAL -> double, TEXT -> text, NULL -> Null; columns declared BOOLEAN/YESNO/BIT -> Boolean
/// (stored -1/0, any non-zero reads True), DATE/DATETIME -> Date from ISO text.
class Recordset {
public:
    class Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    [[nodiscard]] RecordsetType type() const;
    [[nodiscard]] bool bof() const;
    [[nodiscard]] bool eof() const;
    void moveFirst();
    void moveNext();
    void movePrevious();
    void moveLast();
    /// Rows visited so far for a dynaset or snapshot before moveLast (as DAO), all rows after it;
    /// a table record set always knows its full count.
    [[nodiscard]] std::int32_t recordCount() const;
    /// A long snapshot over a database opened read-only: starts counting its rows (and learning where
    /// each lies) on a connection of its own in another thread, so that moveLast and recordCount do
    /// not wait for it once countReady says so. False when that is not possible: another kind of
    /// record set, a database that can be written, rows that no key of one table stands for (a join,
    /// a union, a subquery, an expression), rows sorted as they are read (another connection may order
    /// rows of the same sort values otherwise), another file at the database's path now, or the rows
    /// are counted or being counted already. A count that fails there is done here at moveLast.
    bool countInBackground();
    /// True unless a count started by countInBackground is still running.
    [[nodiscard]] bool countReady() const;
    /// 0-based position of the current record, -1 without one.
    [[nodiscard]] std::int32_t absolutePosition() const;
    void setAbsolutePosition(std::int32_t position);

    /// Fields of the current record.
    [[nodiscard]] std::int32_t fieldCount() const;
    [[nodiscard]] std::string fieldName(std::int32_t index) const;
    /// By position from 0; throws 3265 when out of range, 3021 without a current record.
    [[nodiscard]] Variant field(std::int32_t index) const;
    /// By name without regard to case, the first match wins; "table.field" picks a table's field among
    /// fields of the same name. Throws 3265 for an unknown name.
    [[nodiscard]] Variant field(std::string_view name) const;
    /// True when field(name) finds a field of that name: a reader of rows from statements with other
    /// columns asks instead of trapping the failure, which costs far more than the read.
    [[nodiscard]] bool hasField(std::string_view name) const;
    /// The position that field(name) reads, for a reader of many rows that finds its columns once
    /// instead of by name at every row; throws 3265 for an unknown name as field(name) does.
    [[nodiscard]] std::int32_t fieldPosition(std::string_view name) const;
    /// The same fields read in place (see FieldView for how long a view stays valid); they fail as
    /// field() does.
    [[nodiscard]] FieldView fieldView(std::int32_t index) const;
    [[nodiscard]] FieldView fieldView(std::string_view name) const;
    /// One row as readColumns hands it over: the values of the fields asked for, in their order, each
    /// read in place when asked for (valid during the call).
    class ColumnValues {
    public:
        [[nodiscard]] virtual FieldView operator[](std::size_t i) const = 0;

    protected:
        ColumnValues() = default;
        ~ColumnValues() = default;
        ColumnValues(const ColumnValues&) = default;
        ColumnValues& operator=(const ColumnValues&) = default;
    };
    /// Hands `each` every row from the first on, in order: its position from 0 (as absolutePosition)
    /// and the values of the fields at `positions`. Stops where `each` returns false; the set is then
    /// left on its first row (a forward-only set where it stopped), its rows counted as a walk to
    /// there counts them. For a reader of hundreds of thousands of rows: one call, not a move and a
    /// field read per row. Fails as fieldView does (3265 for a position out of range, before any
    /// row); `each` must not move the set.
    void readColumns(const std::vector<std::int32_t>& positions,
                     const std::function<bool(std::int32_t row, const ColumnValues& values)>& each);
    /// Only between addNew()/edit() and update().
    void setField(std::string_view name, Variant value);

    /// Table record sets: choose an index by name ("PrimaryKey" for the primary key) and seek on it.
    void setIndex(std::string_view indexName);
    /// Comparison is one of "=", "<", "<=", ">", ">="; one key value per index column, leading ones.
    void seek(std::string_view comparison, const std::vector<Variant>& keys);
    /// Dynasets and snapshots: find a record matching a Jet criteria text.
    void findFirst(std::string_view criteria);
    void findNext(std::string_view criteria);
    void findPrevious(std::string_view criteria);
    void findLast(std::string_view criteria);
    /// After seek or a find: true when nothing matched (the position is then undefined as in DAO:
    /// for a find it stays where it was, for a seek there is no current record).
    [[nodiscard]] bool noMatch() const;

    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteCurrent();

    void close();
    [[nodiscard]] bool isOpen() const;

private:
    std::unique_ptr<Impl> m_impl;
};

/// An open database file. Statements are Jet SQL; the layer translates them for SQLite.
class Database : public std::enable_shared_from_this<Database> {
public:
    class Impl;
    explicit Database(std::unique_ptr<Impl> impl);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    /// A table or stored-query name (without regard to case, optionally in brackets) opens a table
    /// record set (RecordsetType::Table; a stored query fails with 3219) or a dynaset/snapshot over
    /// it; anything else is a Jet SELECT statement (3219 with RecordsetType::Table). An unknown name
    /// fails with 3078.
    [[nodiscard]] std::shared_ptr<Recordset> openRecordset(std::string_view source,
                                                           RecordsetType type = RecordsetType::Dynaset);
    /// The Jet SELECT statement `statement` with `parameters`, each a whole number or a text, at its
    /// `?` marks (a `?` within quotes or brackets is text): what openRecordset gives for the text with
    /// each value written in, from a text that is the same for every value, so that it is neither
    /// formatted nor looked through again. A statement that is none fails with 3219 (as does
    /// RecordsetType::Table), values of another kind or number than the marks with 3001.
    [[nodiscard]] std::shared_ptr<Recordset> openRecordset(std::string_view statement,
                                                           std::span<const Variant> parameters,
                                                           RecordsetType type = RecordsetType::Dynaset);
    /// The first field of the first row of `statement` with `parameters`, as the record set that
    /// openRecordset(statement, parameters) opens reads it; nothing when it has no row. For a value
    /// looked up by its key: no record set is made for it. Fails as that call and its first read do.
    [[nodiscard]] std::optional<Variant> firstValue(std::string_view statement,
                                                    std::span<const Variant> parameters);
    /// The snapshot of the Jet SELECT statement `whole`, read in `parts` at the same time on connections
    /// of their own where the file is read-only (the watch of `setProgressWatch` is asked meanwhile as
    /// well). The parts are statements of `whole`'s columns, each over another range of the key of the
    /// table `whole` reads first, the ranges ascending and together those of `whole`. With
    /// `orderField`, `whole` is ordered by that field alone, and each part is either ordered alike or
    /// not at all (its rows are then put in that order here, as SQLite's sort would, at a fraction of
    /// its cost). Where SQLite reads
    /// `whole` or a part otherwise than by its first table's key from some value on, or `orderField`
    /// holds anything but numbers and Null, `whole` is read as `openRecordset` reads it. Every part
    /// reads the file as it was when the first started. A statement that is none fails with 3219, an
    /// `orderField` the statements lack with 3265.
    [[nodiscard]] std::shared_ptr<Recordset> openSnapshotInParts(std::string_view whole,
                                                                 const std::vector<std::string>& parts,
                                                                 std::string_view orderField);
    /// A snapshot of the rows of every Jet SELECT statement of `parts`, each part's after those of the
    /// one before, the parts read as openSnapshotInParts reads them: for parts whose rows together give
    /// what is wanted in whatever order SQLite reads them, as sums over separate ranges of a table do.
    /// A statement that is none fails with 3219, as no part at all.
    [[nodiscard]] std::shared_ptr<Recordset> openSnapshotOfParts(const std::vector<std::string>& parts);
    /// Runs one action statement (INSERT, UPDATE, DELETE, CREATE ...) in Jet SQL; a SELECT fails with
    /// 3065, a second statement after the first with 3142.
    void execute(std::string_view statement);
    [[nodiscard]] std::int32_t recordsAffected() const;

    /// Transactions nest; commit or rollback without one fails with 3034; closing rolls back.
    void beginTrans();
    void commitTrans();
    void rollback();

    /// For a scratch database that is made anew from its template whenever it is needed: its writes
    /// no longer wait for the disk, and a transaction keeps its rollback journal in memory. A crash
    /// during a write may leave the file damaged, which the next copy of the template replaces.
    void skipSync();

    /// While set, `keepGoing` is asked every few thousand steps of SQLite's work on a statement of
    /// this database, reading a record set's rows included. Once it answers false (or throws) the
    /// statement stops and its call fails with 3059 (jet::Cancelled); a record set stopped so
    /// fails again at every later read, never ends early as if complete. A statement that writes
    /// inside an open transaction is not watched but runs to its end: SQLite would answer its stop by
    /// rolling back the whole transaction, the writes before it too. It must not use this database.
    /// An empty function removes it; the one it replaces is returned.
    std::function<bool()> setProgressWatch(std::function<bool()> keepGoing);
    /// Whether its watch is being asked now (a long search handles events from inside a statement):
    /// until the watch answers, every use of the database fails with 3219.
    [[nodiscard]] bool busy() const;

    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] bool readOnly() const;
    [[nodiscard]] bool exclusive() const;
    void close();
    [[nodiscard]] bool isOpen() const;

private:
    std::unique_ptr<Impl> m_impl;
};

/// Watches the statements of a database while it lives (see Database::setProgressWatch), then puts
/// back the watch it replaced.
class ProgressWatch {
public:
    ProgressWatch(std::shared_ptr<Database> database, std::function<bool()> keepGoing);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

private:
    std::shared_ptr<Database> m_database;
    std::function<bool()> m_previous;
};

/// The hooks of platform::db::Transaction, so that a Transaction<Database> guards beginTrans.
inline void beginTransaction(Database& database) {
    database.beginTrans();
}
inline void commitTransaction(Database& database) {
    database.commitTrans();
}
inline void rollbackTransaction(Database& database) {
    database.rollback();
}

/// A session of one user of the workgroup file.
class Workspace : public std::enable_shared_from_this<Workspace> {
public:
    class Impl;
    explicit Workspace(std::unique_ptr<Impl> impl);
    ~Workspace();
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    /// A missing file fails with 3024, an empty or foreign one (not SQLite) with 3343, a file opened
    /// exclusively elsewhere (or opened at all, when `exclusive`) with 3045; nothing is ever created.
    /// A file that cannot be written opens read-only. `connect` is accepted and ignored.
    [[nodiscard]] std::shared_ptr<Database> openDatabase(const std::string& path, bool exclusive,
                                                         bool readOnly, std::string_view connect = {});
    [[nodiscard]] const std::string& name() const;
    [[nodiscard]] const std::string& userName() const;
    /// Closes the databases opened in it.
    void close();

private:
    std::unique_ptr<Impl> m_impl;
};

/// The engine: where the workgroup file is, and the factory of workspaces.
class DBEngine {
public:
    void setSystemDB(std::string path) { m_systemDB = std::move(path); }
    [[nodiscard]] const std::string& systemDB() const { return m_systemDB; }
    /// Fails with Jet's error 3029 for an unknown user or a wrong password, 3028 without a
    /// readable workgroup file. Without a workgroup file set, only the engine's default account
    /// "Admin" with an empty password logs on.
    [[nodiscard]] std::shared_ptr<Workspace> createWorkspace(const std::string& name, const std::string& user,
                                                             const std::string& password) const;

private:
    std::string m_systemDB;
};

/// A Jet text literal for user text: quoted, inner quotes doubled. User text reaches SQL only so.
[[nodiscard]] std::string quoteText(std::string_view text);

} // namespace platform::db
