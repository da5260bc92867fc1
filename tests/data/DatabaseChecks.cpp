/*
 * Consistency checks over a SQLite database, each returning one line per problem found and an
 * empty list when it passes. Helpers in the anonymous namespace build SQL text by quoting
 * identifiers and joining column lists, run it through Statement or queryInteger, and format the
 * findings. The checks cover references between tables (index coverage and unresolved rows),
 * language columns and captions without text, access-key marks, view column lists and row sets,
 * the derived search table against its source join, decimal places of element values, and domain
 * rules on designations and suppliers.
 */
#include "DatabaseChecks.h"

#include "datatools/SqliteConnection.h"
#include "platform/db/sqlite/Statement.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <map>
#include <optional>
#include <sstream>

namespace datachecks {
namespace {

using platform::db::sqlite::Statement;

// Each check's statement fails with platform::db::sqlite::Error (a std::runtime_error) naming it.
std::vector<std::string> firstColumn(datatools::SqliteConnection& db, const std::string& sql) {
    // Rows are read until step() reports no more; only column 0 is kept, as text.
    Statement statement(db.native(), sql);
    std::vector<std::string> values;
    while (statement.step()) {
        values.push_back(statement.columnText(0));
    }
    return values;
}

// Double quotes make SQLite read the text as a table or column name, e.g. tab_controls becomes
// "tab_controls".
std::string quoted(const std::string& identifier) {
    return "\"" + identifier + "\"";
}

// Comma-separated, e.g. {a, b, c} gives "a, b, c"; an empty list gives an empty string.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) {
        text += (text.empty() ? "" : ", ") + name;
    }
    return text;
}

// Table t with columns (a, b) pointing at p (x, y) reads "t (a, b) -> p (x, y)".
std::string referenceText(const Reference& r) {
    return r.table + " (" + joined(r.columns) + ") -> " + r.parentTable + " (" + joined(r.parentColumns) +
           ")";
}

// True for names of three or more characters whose second-to-last is an underscore and last is D,
// F or E, e.g. Name_D; "_D" alone is too short.
bool endsWithLanguageSuffix(const std::string& column) {
    if (column.size() < 3 || column[column.size() - 2] != '_') {
        return false;
    }
    const char last = column.back();
    return last == 'D' || last == 'F' || last == 'E';
}

// The access-key marks of a caption: each "&" that is not part of "&&".
int accessKeys(const std::string& caption) {
    int marks = 0;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&') {
            continue;
        }
        // A doubled ampersand is a literal one: skipping its second character makes "&&&x" count
        // one mark, not two.
        if (i + 1 < caption.size() && caption[i + 1] == '&') {
            ++i;
            continue;
        }
        ++marks;
    }
    return marks;
}

// True when `column` is the rowid of `table` or the first column of one of its indexes.
bool leadsAnIndex(datatools::SqliteConnection& db, const std::string& table, const std::string& column) {
    const std::string t = "'" + table + "'";
    const std::string c = "'" + column + "'";
    // The column counts as the rowid only when the primary key has exactly one column, this one
    // (name compared case-insensitively), declared INTEGER.
    const bool rowid =
        db.queryInteger("SELECT COUNT(*) FROM pragma_table_info(" + t + ") WHERE pk > 0") == 1 &&
        db.queryInteger("SELECT COUNT(*) FROM pragma_table_info(" + t + ") WHERE pk = 1 AND name = " + c +
                        " COLLATE NOCASE AND type = 'INTEGER'") == 1;
    // Otherwise any index whose first column (seqno 0) has this name counts; a later column of an
    // index does not.
    return rowid || db.queryInteger("SELECT COUNT(*) FROM pragma_index_list(" + t +
                                    ") l, pragma_index_info(l.name) i WHERE i.seqno = 0 AND i.name = " + c +
                                    " COLLATE NOCASE") > 0;
}

// The decimal places a stored value needs, up to the nine a composition could ever show.
int decimalsNeeded(double value) {
    constexpr int MostDecimals = 9;
    double scaled = value;
    // Each pass multiplies by ten and tests for a whole number within a relative tolerance of
    // 1e-6, which absorbs binary rounding; e.g. 0.25 fails at 0.25 and 2.5, passes at 25, giving
    // 2. Places 0 to 8 are tested, so anything not whole by then returns 9.
    for (int places = 0; places < MostDecimals; ++places, scaled *= 10.0) {
        if (std::fabs(scaled - std::round(scaled)) <= 1e-6 * std::max(1.0, std::fabs(scaled))) {
            return places;
        }
    }
    return MostDecimals;
}

// Renders exactly `places` digits after the point, e.g. (0.125, 3) gives "0.125".
std::string fixed(double value, int places) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(places) << value;
    return text.str();
}

} // namespace

// Both sides of each reference are checked by their first column only, so columns and
// parentColumns must each hold at least one name. A column reached by several references is
// reported once per reference.
std::vector<std::string> unindexedReferences(datatools::SqliteConnection& db,
                                             const std::vector<Reference>& references) {
    std::vector<std::string> problems;
    for (const Reference& r : references) {
        if (!leadsAnIndex(db, r.table, r.columns[0])) {
            problems.push_back(r.table + "." + r.columns[0] + ": no index");
        }
        if (!leadsAnIndex(db, r.parentTable, r.parentColumns[0])) {
            problems.push_back(r.parentTable + "." + r.parentColumns[0] + ": no index");
        }
    }
    return problems;
}

std::vector<std::string> columnNames(datatools::SqliteConnection& db, const std::string& relation) {
    // LIMIT 0 reads no rows; the names come from the prepared statement, so tables and views work
    // alike.
    const Statement statement(db.native(), "SELECT * FROM " + quoted(relation) + " LIMIT 0");
    std::vector<std::string> names;
    for (int i = 0; i < statement.columnCount(); ++i) {
        names.push_back(statement.columnName(i));
    }
    return names;
}

std::vector<std::string> unresolvedReferences(datatools::SqliteConnection& db,
                                              const std::vector<Reference>& references) {
    std::vector<std::string> problems;
    for (const Reference& r : references) {
        std::string match;
        // Pairs child and parent columns by position, e.g. "p."x" IS c."a" AND p."y" IS c."b""; IS
        // lets two NULLs match. parentColumns must be at least as long as columns.
        for (std::size_t i = 0; i < r.columns.size(); ++i) {
            match += (i == 0 ? "" : " AND ") + ("p." + quoted(r.parentColumns[i])) + " IS c." +
                     quoted(r.columns[i]);
        }
        // A child row counts only when its first column is not NULL and no parent row matches
        // every pair.
        const std::string sql = "SELECT COUNT(*) FROM " + quoted(r.table) + " c WHERE c." +
                                quoted(r.columns[0]) + " IS NOT NULL AND NOT EXISTS (SELECT 1 FROM " +
                                quoted(r.parentTable) + " p WHERE " + match + ")";
        const long long count = db.queryInteger(sql);
        if (count != 0) {
            problems.push_back(referenceText(r) + ": " + std::to_string(count) + " rows unresolved");
        }
    }
    return problems;
}

std::vector<std::string> emptyLanguageColumns(datatools::SqliteConnection& db) {
    std::vector<std::string> problems;
    // Every table except SQLite's internal sqlite_ ones, in name order so the problem list comes
    // out stable.
    const std::vector<std::string> tables =
        firstColumn(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> "
                        "'sqlite_' ORDER BY name");
    for (const std::string& table : tables) {
        for (const std::string& column : columnNames(db, table)) {
            if (!endsWithLanguageSuffix(column)) {
                continue;
            }
            // Only NULL counts as without text here; an empty string passes.
            const long long count = db.queryInteger("SELECT COUNT(*) FROM " + quoted(table) + " WHERE " +
                                                    quoted(column) + " IS NULL");
            if (count != 0) {
                problems.push_back(table + "." + column + ": " + std::to_string(count) +
                                   " rows without text");
            }
        }
    }
    return problems;
}

std::vector<std::string> captionsWithoutText(datatools::SqliteConnection& db) {
    std::vector<std::string> problems;
    // Each language column is scanned in turn, so a control empty in all three appears three
    // times, grouped by language.
    for (const char* column : {"german", "france", "english"}) {
        const std::string c(column);
        for (const std::string& key :
             firstColumn(db, "SELECT id_form || ' ' || id_control FROM tab_controls WHERE trim(coalesce(" +
                                 c + ", '')) = '' ORDER BY id_form, id_control")) {
            problems.push_back(key + ": " + c);
        }
    }
    return problems;
}

std::vector<std::string> captionKeysHeldTwice(datatools::SqliteConnection& db) {
    // Ids are grouped lower-cased, so "Main btnOk" and "main BTNOK" form one key, reported as
    // "main btnok: 2 rows".
    return firstColumn(db, "SELECT lower(id_form) || ' ' || lower(id_control) || ': ' || COUNT(*) || ' rows' "
                           "FROM tab_controls GROUP BY lower(id_form), lower(id_control) "
                           "HAVING COUNT(*) > 1 ORDER BY 1");
}

std::vector<std::string> captionsWithUnevenAccessKeys(datatools::SqliteConnection& db) {
    Statement statement(db.native(), "SELECT id_form || ' ' || id_control, german, france, english FROM "
                                     "tab_controls ORDER BY id_form, id_control");
    // Reads the current row, so it is used only after step() has returned true.
    const auto text = [&](int column) {
        return statement.columnText(column);
    };
    std::vector<std::string> problems;
    while (statement.step()) {
        const int german = accessKeys(text(1));
        const int french = accessKeys(text(2));
        const int english = accessKeys(text(3));
        // German sets the count: a caption fails with more than one German mark or when French or
        // English differ from it, e.g. 1, 1, 0 fails and 0, 0, 0 passes.
        if (german > 1 || french != german || english != german) {
            problems.push_back(text(0) + ": " + std::to_string(german) + " German, " +
                               std::to_string(french) + " French, " + std::to_string(english) +
                               " English access keys");
        }
    }
    return problems;
}

std::vector<std::string> unexpectedViewColumns(datatools::SqliteConnection& db,
                                               const std::vector<ViewColumns>& expected) {
    std::vector<std::string> problems;
    for (const ViewColumns& view : expected) {
        // A missing view gets one line and is not compared further.
        if (db.queryInteger("SELECT COUNT(*) FROM sqlite_master WHERE type = 'view' AND name = '" +
                            view.view + "'") == 0) {
            problems.push_back(view.view + ": missing");
            continue;
        }
        const std::vector<std::string> actual = columnNames(db, view.view);
        // Order matters: the same names in another order count as a difference.
        if (actual != view.columns) {
            problems.push_back(view.view + ": columns (" + joined(actual) + "), expected (" +
                               joined(view.columns) + ")");
        }
    }
    // Second pass: every view in the database that the expected list does not name is reported.
    for (const std::string& name : firstColumn(db, "SELECT name FROM sqlite_master WHERE type = 'view'")) {
        bool known = false;
        for (const ViewColumns& view : expected) {
            known = known || view.view == name;
        }
        if (!known) {
            problems.push_back(name + ": a view nobody reads");
        }
    }
    return problems;
}

std::vector<std::string> emptyViews(datatools::SqliteConnection& db,
                                    const std::vector<ViewColumns>& expected) {
    std::vector<std::string> problems;
    for (const ViewColumns& view : expected) {
        // EXISTS stops at the first row, so only one row of the view has to be produced.
        if (db.queryInteger("SELECT EXISTS (SELECT 1 FROM " + quoted(view.view) + ")") == 0) {
            problems.push_back(view.view + ": no rows");
        }
    }
    return problems;
}

namespace {

/// What `here` has that `there` lacks and the other way round, in a line named `name`; nothing where
/// both give the same rows as often.
std::optional<std::string> disagreement(datatools::SqliteConnection& db, const std::string& name,
                                        const std::string& here, const std::string& there) {
    // EXCEPT compares distinct rows, so the plain counts are taken too: here giving a row twice
    // and there once leaves missing and extra at 0 but counts of 2 against 1.
    const long long missing = db.queryInteger("SELECT COUNT(*) FROM (" + there + " EXCEPT " + here + ")");
    const long long extra = db.queryInteger("SELECT COUNT(*) FROM (" + here + " EXCEPT " + there + ")");
    const long long hereCount = db.queryInteger("SELECT COUNT(*) FROM (" + here + ")");
    const long long thereCount = db.queryInteger("SELECT COUNT(*) FROM (" + there + ")");
    if (missing == 0 && extra == 0 && hereCount == thereCount) {
        return std::nullopt;
    }
    return name + ": " + std::to_string(missing) + " rows missing, " + std::to_string(extra) +
           " rows extra, " + std::to_string(hereCount) + " rows against " + std::to_string(thereCount);
}

} // namespace

// Each view as it stands in the main schema is compared with the same view in the graukant schema
// over just the expected columns, so the connection must reach a schema of that name.
std::vector<std::string> viewsDisagreeingWithMain(datatools::SqliteConnection& filter,
                                                  const std::vector<ViewColumns>& views) {
    std::vector<std::string> problems;
    for (const ViewColumns& view : views) {
        const std::string columns = joined(view.columns);
        if (auto problem =
                disagreement(filter, view.view, "SELECT " + columns + " FROM main." + quoted(view.view),
                             "SELECT " + columns + " FROM graukant." + quoted(view.view))) {
            problems.push_back(std::move(*problem));
        }
    }
    return problems;
}

std::vector<std::string> searchHitsDisagreeingWithTheirTables(datatools::SqliteConnection& db) {
    // The join the composition search read before its hits were derived, as it gave them.
    const std::string joinedRows =
        "SELECT z.Id_Analyse, v.Id_StahlbezVorkommen, b.Id_Stahlbez, b.ID_Stahl, b.Bezeichnung || ' (' || "
        "l.Landeskuerzel || ')', b.Kennung, v.Id_Land, v.IndexSort FROM zuoStahlbez_Analyse z JOIN "
        "tabAnalyse a ON "
        "a.Id_Analyse = z.Id_Analyse JOIN tabStahlbez b ON b.Id_Stahlbez = z.Id_Stahlbez JOIN "
        "tabStahlbezVorkommen v ON v.Id_Stahlbez = b.Id_Stahlbez JOIN tabLand l ON l.ID_Land = v.Id_Land";
    // Same eight columns in the same order as joinedRows, since EXCEPT pairs columns by position.
    const std::string hits = "SELECT Id_Analyse, Id_StahlbezVorkommen, Id_Stahlbez, Id_Stahl, Bezeichnung, "
                             "Kennung, Id_Land, IndexSort FROM tabAnalyseSuchenBez";
    // The check yields at most one line, naming the derived table.
    if (auto problem = disagreement(db, "tabAnalyseSuchenBez", hits, joinedRows)) {
        return {std::move(*problem)};
    }
    return {};
}

std::vector<std::string> elementsShortOfDecimals(datatools::SqliteConnection& db) {
    // Per element: its allowed places, plus the largest need above them and the value that showed
    // it.
    struct Worst {
        int allowed = 0;
        int needed = 0;
        double value = 0.0;
    };
    std::map<std::string, Worst> worst;
    // MinWert and MaxWert are stacked into one value column so each bound is checked on its own;
    // NULL bounds are dropped.
    Statement statement(db.native(), "SELECT e.ID_Element, e.Anzahl_NK, v.Wert FROM tabElemente e JOIN "
                                     "(SELECT ID_Element, MinWert AS Wert FROM tabAnalyseWert UNION ALL "
                                     "SELECT ID_Element, MaxWert FROM tabAnalyseWert) v "
                                     "ON v.ID_Element = e.ID_Element WHERE v.Wert IS NOT NULL");
    while (statement.step()) {
        const std::string element = statement.columnText(0);
        const int allowed = static_cast<int>(statement.columnInt64(1));
        const double value = statement.columnDouble(2);
        const int needed = decimalsNeeded(value);
        // worst[] creates a zeroed entry on an element's first row; allowed is then taken from
        // each row's joined tabElemente value.
        Worst& w = worst[element];
        w.allowed = allowed;
        // Only needs above the allowed count are kept; e.g. allowed 2 with values 0.125 and 0.1
        // keeps needed 3 and value 0.125, while an element whose values all fit stays at needed 0.
        if (needed > allowed && needed > w.needed) {
            w.needed = needed;
            w.value = value;
        }
    }
    std::vector<std::string> problems;
    // The map is ordered by element id text, so lines come out sorted by it.
    for (const auto& [element, w] : worst) {
        if (w.needed > w.allowed) {
            // The value is printed with as many places as it needs, e.g. "0.125 needs 3".
            problems.push_back("tabElemente." + element + ": " + std::to_string(w.allowed) +
                               " decimal places, " + fixed(w.value, w.needed) + " needs " +
                               std::to_string(w.needed));
        }
    }
    return problems;
}

std::vector<std::string> nationalNumbersNotHidden(datatools::SqliteConnection& db) {
    // A national occurrence: not the steel's own country, not a European designation taken over.
    return firstColumn(
        db,
        "SELECT b.Bezeichnung || ' (' || l.Landeskuerzel || '): shown beside the national symbol (SupW not "
        "set)' FROM tabStahlbezVorkommen o "
        "JOIN tabStahlbez b ON b.Id_Stahlbez = o.Id_Stahlbez JOIN tabStahl s ON s.ID_Stahl = b.ID_Stahl "
        "JOIN tabLand l ON l.ID_Land = o.Id_Land "
        "WHERE b.Kennung = 'W' AND o.SupW = 0 AND o.SupEur = 0 AND o.Id_Land <> s.ID_Land AND EXISTS ("
        "SELECT 1 FROM tabStahlbezVorkommen ko JOIN tabStahlbez k ON k.Id_Stahlbez = ko.Id_Stahlbez "
        "WHERE k.ID_Stahl = b.ID_Stahl AND k.Kennung = 'K' AND ko.Id_Land = o.Id_Land AND ko.SupEur = 0) "
        "ORDER BY o.Id_StahlbezVorkommen");
}

std::vector<std::string> designationsOfSupersededStandardsShownCurrent(datatools::SqliteConnection& db) {
    // Shared FROM/WHERE tail reaching the standard variants of b's occurrences; used twice below,
    // plain and with an extra condition.
    const std::string standardsOf =
        "FROM tabStahlbezVorkommen o JOIN zuoStahlbezVorkommen_NormVariante z ON "
        "z.Id_StahlbezVorkommen = o.Id_StahlbezVorkommen JOIN tabNormVariante v ON "
        "v.Id_NormVariante = z.Id_NormVariante WHERE o.Id_Stahlbez = b.Id_Stahlbez";
    // A designation whose status has neither vor nor nach set is reported when it has at least one
    // standard variant and every one of them has a Nachfolgedokument.
    return firstColumn(
        db, "SELECT b.Bezeichnung || ': shown as current, its standards are all superseded' FROM "
            "tabStahlbez b JOIN tabBezeichnungStatus bs ON bs.Id_BezeichnungStatus = "
            "b.ID_BezeichnungStatus WHERE bs.vor IS NULL AND bs.nach IS NULL AND EXISTS (SELECT 1 " +
                standardsOf + ") AND NOT EXISTS (SELECT 1 " + standardsOf +
                " AND v.Nachfolgedokument IS NULL) ORDER BY b.Id_Stahlbez");
}

std::vector<std::string> suppliersWithoutShapes(datatools::SqliteConnection& db) {
    // DISTINCT folds the many designations of one firm and steel group into one line, reported
    // when zuoStahlgruppe_Firma_Lieferform has no row for that pair.
    return firstColumn(
        db, "SELECT DISTINCT 'firm ' || f.ID_Firma || ', steel group ' || s.ID_Stahlgruppe || ': supplied "
            "without a product shape' FROM "
            "zuoStahlbez_Firma f "
            "JOIN tabStahlbez b ON b.Id_Stahlbez = f.ID_Stahlbez JOIN tabStahl s ON s.ID_Stahl = b.ID_Stahl "
            "WHERE NOT EXISTS (SELECT 1 FROM zuoStahlgruppe_Firma_Lieferform d WHERE d.ID_Firma = f.ID_Firma "
            "AND d.ID_Stahlgruppe = s.ID_Stahlgruppe) ORDER BY f.ID_Firma, s.ID_Stahlgruppe");
}

} // namespace datachecks
