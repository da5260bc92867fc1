/*
 * Connects the SQLite C interface to the Jet-style values and errors that the rest of the database
 * layer uses. Statements are prepared and bound here, with Variant booleans written as -1 or 0 and
 * dates as ISO text, and declared column types mark which columns read back as dates or booleans.
 * Every SQLite failure goes through throwSqliteError, which turns result codes and message texts
 * into numbered Jet errors.
 */
#include "Sqlite.h"

#include "platform/db/JetErrors.h"
#include "sql/JetToken.h"
#include "sql/SqliteExtensions.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace platform::db {
namespace {

// Text after the first occurrence of prefix; it is empty both when prefix is absent and when
// nothing follows it, and callers take empty as not found.
std::string afterPrefix(std::string_view message, std::string_view prefix) {
    const auto at = message.find(prefix);
    if (at == std::string_view::npos) {
        return {};
    }
    return std::string(message.substr(at + prefix.size()));
}

/// The token SQLite's syntax message names (`near "X": syntax error`, `unrecognized token: "X"`), cut
/// short: the rest of the statement may follow it, and the message may reach the user.
std::string syntaxErrorToken(std::string_view message) {
    constexpr std::size_t kLongest = 40;
    std::string token = afterPrefix(message, "near \"");
    if (token.empty()) {
        token = afterPrefix(message, "unrecognized token: \"");
    }
    // For near "FROM": syntax error, the prefix leaves FROM": syntax error, and cutting at the
    // last quote leaves FROM; with no quote left, rfind's npos keeps the whole rest.
    token = token.substr(0, token.rfind('"'));
    if (token.size() > kLongest) {
        std::size_t end = kLongest;
        // Steps back over UTF-8 continuation bytes (10xxxxxx) so the cut falls before a
        // character's lead byte: if bytes 39 and 40 form one character, end becomes 39.
        while (end > 0 && (static_cast<unsigned char>(token[end]) & 0xC0) == 0x80) {
            --end; // not inside a UTF-8 sequence
        }
        token = token.substr(0, end) + "...";
    }
    return token;
}

std::string upper(std::string_view text) {
    std::string out(text);
    // The unsigned char parameter keeps bytes above 127 from reaching toupper as negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// A date without time of day is stored as the date alone, as the translator writes #date# literals.
std::string isoDate(const Date& d) {
    char buffer[64];
    if (d.hour == 0 && d.minute == 0 && d.second == 0) {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", d.year, d.month, d.day);
    } else {
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour,
                      d.minute, d.second);
    }
    return buffer;
}

// Reads exactly count ASCII digits starting at at; out stays untouched when they run past the text
// or any of them is not a digit.
bool parseDigits(std::string_view text, std::size_t at, std::size_t count, int& out) {
    if (at + count > text.size()) {
        return false;
    }
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

// "YYYY-MM-DD", optionally followed by " HH:MM[:SS]" or "THH:MM[:SS]" (fractions ignored).
bool parseIsoDate(std::string_view text, Date& out) {
    Date d{};
    d.hour = d.minute = d.second = 0;
    // The year's digit check proves four bytes, and the size check comes before text[4] and
    // text[7] are read; month and day are checked only against 1..12 and 1..31.
    if (!parseDigits(text, 0, 4, d.year) || text.size() < 10 || text[4] != '-' ||
        !parseDigits(text, 5, 2, d.month) || text[7] != '-' || !parseDigits(text, 8, 2, d.day)) {
        return false;
    }
    if (d.month < 1 || d.month > 12 || d.day < 1 || d.day > 31) {
        return false;
    }
    if (text.size() > 10) {
        // A time needs hours and minutes, and text[13] is read only once the size is known to be
        // 16 or more.
        if ((text[10] != ' ' && text[10] != 'T') || !parseDigits(text, 11, 2, d.hour) || text.size() < 16 ||
            text[13] != ':' || !parseDigits(text, 14, 2, d.minute)) {
            return false;
        }
        // Seconds are optional and anything after them, such as fractions, is ignored: a text of
        // exactly 16 bytes gives seconds 0.
        if (text.size() > 16 && (text[16] != ':' || !parseDigits(text, 17, 2, d.second))) {
            return false;
        }
    }
    out = d;
    return true;
}

} // namespace

// Wraps name in double quotes and doubles each quote inside it, so a"b becomes "a""b".
std::string doubleQuotedIdentifier(std::string_view name) {
    std::string out = "\"";
    for (const char c : name) {
        out += c;
        if (c == '"') {
            out += '"';
        }
    }
    out += '"';
    return out;
}

// Returns nullptr instead of throwing when the statement does not prepare; parameters bind to
// indexes 1, 2 and onward in vector order.
StatementPtr prepareBound(sqlite3* db, const std::string& sql, const std::vector<Variant>& parameters) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    StatementPtr stmt(raw);
    for (std::size_t k = 0; k < parameters.size(); ++k) {
        bindVariant(stmt.get(), static_cast<int>(k) + 1, parameters[k]);
    }
    return stmt;
}

std::optional<std::vector<std::string>> planOf(sqlite3* db, const std::string& sql,
                                               const std::vector<Variant>& parameters) {
    // EXPLAIN QUERY PLAN makes SQLite return its plan as rows whose column 3 holds each step's
    // detail text; a failed prepare or step gives nullopt, never a partial plan.
    const StatementPtr stmt = prepareBound(db, "EXPLAIN QUERY PLAN " + sql, parameters);
    if (!stmt) {
        return std::nullopt;
    }
    std::vector<std::string> plan;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW) {
        const auto* detail = reinterpret_cast<const char*>(sqlite3_column_text(stmt.get(), 3));
        plan.emplace_back(detail != nullptr ? detail : "");
    }
    return rc == SQLITE_DONE ? std::optional(std::move(plan)) : std::nullopt;
}

void setUpEngine() noexcept {
    // The static runs the configuration once per process; sqlite3_config only takes effect before
    // SQLite is initialized, and a later call just leaves done false.
    static const bool done = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
    static_cast<void>(done);
}

// Always throws. Checks run in order: a Jet function's own number, then the primary code in the
// low byte of the extended code (SQLITE_CONSTRAINT_UNIQUE has primary SQLITE_CONSTRAINT), then
// SQLITE_ERROR's message text; anything unmatched becomes ReservedError with SQLite's message.
void throwSqliteError(sqlite3* db, int rc, std::string_view source, SqlContext context) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A failure one of the Jet functions raised carries its number in the result code, its text in
    // the message (the connections report extended codes).
    if (const std::int32_t number = jetFunctionErrorNumber(rc); number != 0) {
        throw CallError(number, std::string(source), message);
    }
    const int primary = rc & 0xff;
    if (primary == SQLITE_INTERRUPT) {
        throw jet::makeError(jet::Cancelled, source);
    }
    // Only unique, primary-key and not-null failures get errors of their own; other constraint
    // kinds fall through to ReservedError.
    if (primary == SQLITE_CONSTRAINT) {
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) {
            throw jet::makeError(jet::DuplicateKey, source);
        }
        if (rc == SQLITE_CONSTRAINT_NOTNULL) {
            throw jet::makeError(jet::FieldRequired, source, afterPrefix(message, "failed: "));
        }
    }
    const char* file = db != nullptr ? sqlite3_db_filename(db, "main") : nullptr;
    if (primary == SQLITE_READONLY) {
        throw jet::makeReadOnlyError(source, file != nullptr ? file : "");
    }
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) {
        // A read blocked by another process's write is no failed update: say whose file it is.
        if (context != SqlContext::Edit) {
            throw jet::makeError(jet::ReadLocked, source, file != nullptr ? file : "");
        }
        throw jet::makeError(jet::CurrentlyLocked, source, file != nullptr ? file : "");
    }
    // A write that the disk refused: the caller's old data stay, the user learns which file it was.
    if (primary == SQLITE_FULL) {
        throw jet::makeError(jet::DiskFull, source, file != nullptr ? file : "");
    }
    if (primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN) {
        throw jet::makeError(jet::DiskOrNetworkError, source, file != nullptr ? file : "");
    }
    if (primary == SQLITE_MISMATCH) {
        throw jet::makeError(jet::TypeMismatchInCriteria, source);
    }
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT) {
        throw jet::makeError(jet::UnrecognizedFormat, source, file != nullptr ? file : "");
    }
    if (primary == SQLITE_ERROR) {
        // Beyond SQLite's limits on depth, arguments, terms or joins: a statement too big to run.
        if (message.find("parser stack overflow") != std::string::npos ||
            message.find("Expression tree is too large") != std::string::npos ||
            message.find("too many ") != std::string::npos ||
            message.find("at most 64 tables") != std::string::npos) {
            throw jet::makeError(jet::TooComplex, source);
        }
        // The schema qualifier is dropped, so no such table: main.Parts reports Parts.
        if (std::string table = afterPrefix(message, "no such table: "); !table.empty()) {
            if (const auto dot = table.find('.'); dot != std::string::npos) {
                table.erase(0, dot + 1);
            }
            throw jet::makeMissingTableError(source, table, file != nullptr ? file : "");
        }
        if (std::string column = afterPrefix(message, "ambiguous column name: "); !column.empty()) {
            throw jet::makeError(jet::AmbiguousField, source, column);
        }
        if (std::string column = afterPrefix(message, "no such column: "); !column.empty()) {
            // An unknown name inside a criteria expression is an unknown field; anywhere else it
            // is reported as too few parameters.
            if (context == SqlContext::Criteria) {
                throw jet::makeError(jet::UnknownFieldInExpression, source, column);
            }
            throw jet::makeError(jet::TooFewParameters, source);
        }
        if (message.find("syntax error") != std::string::npos ||
            message.find("incomplete input") != std::string::npos ||
            message.find("unrecognized token") != std::string::npos) {
            throw jet::makeExpressionError(jet::ExpressionFault::MissingOperator, source,
                                           syntaxErrorToken(message));
        }
    }
    throw CallError(jet::ReservedError, std::string(source), message);
}

// Prepares exactly one statement; sql needs no terminating zero, since its size is passed.
StatementPtr prepareOne(sqlite3* db, std::string_view sql, std::string_view source, SqlContext context) {
    sqlite3_stmt* raw = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &raw, &tail);
    StatementPtr stmt(raw);
    if (rc != SQLITE_OK) {
        throwSqliteError(db, rc, source, context);
    }
    if (!stmt) {
        throw jet::makeError(jet::InvalidOperation, source); // nothing but blanks or comments
    }
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    // Only blanks and semicolons may follow the first statement, so "SELECT 1; SELECT 2" fails
    // with CharactersAfterEnd while "SELECT 1;" passes.
    if (rest.find_first_not_of(" \t\r\n;") != std::string_view::npos) {
        throw jet::makeError(jet::CharactersAfterEnd, source);
    }
    return stmt;
}

// Empty and Null both bind NULL, true binds -1 and false 0, and dates bind as isoDate text;
// SQLITE_TRANSIENT makes SQLite copy the text, so the temporary string may go when its case
// returns.
void bindVariant(sqlite3_stmt* stmt, int index, const Variant& value) {
    switch (value.type()) {
    case Variant::Type::Empty:
    case Variant::Type::Null:
        sqlite3_bind_null(stmt, index);
        return;
    case Variant::Type::Integer:
        sqlite3_bind_int64(stmt, index, value.asInteger());
        return;
    case Variant::Type::Double:
        sqlite3_bind_double(stmt, index, value.asDouble());
        return;
    case Variant::Type::Text:
        sqlite3_bind_text(stmt, index, value.asText().data(), static_cast<int>(value.asText().size()),
                          SQLITE_TRANSIENT);
        return;
    case Variant::Type::Boolean:
        sqlite3_bind_int64(stmt, index, value.asBoolean() ? -1 : 0);
        return;
    case Variant::Type::Date: {
        const std::string text = isoDate(value.asDate());
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

// BOOL and DATE match anywhere in the upper-cased type, so BOOLEAN and DATETIME count, while
// YESNO, BIT, LOGICAL and TIMESTAMP must match whole; a null type, as an expression column has, is
// Plain.
ValueKind kindOfDeclaredType(const char* declaredType) {
    if (declaredType == nullptr) {
        return ValueKind::Plain;
    }
    const std::string type = upper(declaredType);
    if (type.find("BOOL") != std::string::npos || type == "YESNO" || type == "BIT" || type == "LOGICAL") {
        return ValueKind::Boolean;
    }
    if (type.find("DATE") != std::string::npos || type == "TIMESTAMP") {
        return ValueKind::Date;
    }
    return ValueKind::Plain;
}

FieldView textView(std::string_view text, ValueKind kind) {
    Date date;
    // A date column's text that parseIsoDate rejects comes back as plain text instead of failing.
    if (kind == ValueKind::Date && parseIsoDate(text, date)) {
        return FieldView(date);
    }
    return FieldView(text);
}

Variant columnVariant(sqlite3_stmt* stmt, int column, ValueKind kind) {
    return columnView(stmt, column, kind).toVariant();
}

} // namespace platform::db
