#include "dataservice/CompSearchSqlBuilder.h"

#include "SqlText.h"
#include "common/CompositionSearchItems.h"
#include "common/Helper.h"
#include "platform/CallError.h"

#include <algorithm>

namespace orvik::dataservice {

namespace {

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

bool isPlainSymbol(std::string_view text) {
    const auto letter = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    const auto digit = [](char c) {
        return c >= '0' && c <= '9';
    };
    return !text.empty() && letter(text.front()) &&
           std::all_of(text.begin(), text.end(), [&](char c) { return letter(c) || digit(c); });
}

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

[[noreturn]] void fail(const std::string& text) {
    throw platform::CallError(platform::err::InvalidProcedureCall, "OrvikServiceVers5", text);
}

/// The compositions a sample holds at most: enough to tell a criterion that keeps a tenth of
/// the table from one that keeps a few, read in a fraction of a millisecond.
constexpr std::int64_t kSampleSize = 128;

// Costs per composition, measured on the search table: an index entry 1, fetching a composition by
// id 20, reading it in one pass over the table 3. A range of an element's values gives the
// compositions found in the order of those values, so their hits are then looked up all over
// their table: 10 more per composition found than in the order of the table's key (a pass, or the
// compositions without an element), 0.3-0.6 us against a pass's 0.15.
constexpr std::int64_t entryCost = 1;
constexpr std::int64_t fetchCost = 20;
constexpr std::int64_t passCost = 3;
constexpr std::int64_t scatteredJoinCost = 10;

// The search table joined to its hits, the rows of each composition's designations' occurrences
// that the build derives from the link, designation, occurrence and country tables: one lookup by
// the composition's key where the join of those four took five per row. No two rows are alike (the
// hits' key is composition and occurrence), so no DISTINCT: on a broad search it kept a temporary
// B-tree of every row found, hundreds of thousands spilled to a file, and removed none.
const std::string searchHead =
    "SELECT tabAnalyseSuchen.Id_Analyse, tabAnalyseSuchenBez.Id_Stahlbez, tabAnalyseSuchenBez.Id_Stahl AS "
    "Id_Stahl, tabAnalyseSuchenBez.Id_StahlbezVorkommen, tabAnalyseSuchenBez.Bezeichnung, "
    "tabAnalyseSuchenBez.Kennung, tabAnalyseSuchenBez.Id_Land AS Id_Land, tabAnalyseSuchenBez.IndexSort "
    "FROM tabAnalyseSuchen INNER JOIN tabAnalyseSuchenBez ON tabAnalyseSuchen.Id_Analyse = "
    "tabAnalyseSuchenBez.Id_Analyse WHERE ";

/// The condition on the hits' country, for a search in one country.
std::string countryTest(std::int32_t idCountry) {
    return "((tabAnalyseSuchenBez.Id_Land)= " + SqlText::number(idCountry) + ")";
}

/// The search's order.
const std::string byIndexSort = " ORDER BY tabAnalyseSuchenBez.IndexSort;";

} // namespace

void CompSearchSqlBuilder::SetCompositionSearchItems(
    std::shared_ptr<const orvik::common::CompositionSearchItems> searchItems) {
    m_searchItems = std::move(searchItems);
    m_plan.reset();
}

void CompSearchSqlBuilder::SetKnownElements(std::vector<std::string> elements) {
    m_knownElements = std::move(elements);
    m_elementsKnown = true;
}

std::string CompSearchSqlBuilder::GetSearchSql(std::int32_t idCountry) const {
    const auto rows = selection(idCountry);
    return rows.empty() ? rows : rows + byIndexSort;
}

namespace {

/// The count of the rows `rows` selects, up to `atMost` where given; empty for no rows statement.
std::string countOf(std::string rows, std::optional<std::int64_t> atMost) {
    if (rows.empty()) {
        return rows;
    }
    if (atMost) {
        // The engine stops once it has found that many.
        const std::string select = "SELECT ";
        rows.insert(select.size(), "TOP " + SqlText::number(std::max<std::int64_t>(*atMost, 0)) + " ");
    }
    return "SELECT Count(*) AS Anzahl FROM (" + rows + ");";
}

} // namespace

std::string CompSearchSqlBuilder::GetCountSql(std::int32_t idCountry,
                                              std::optional<std::int64_t> atMost) const {
    return countOf(selection(idCountry), atMost);
}

std::vector<std::string> CompSearchSqlBuilder::GetCountSqlInParts(std::int32_t idCountry,
                                                                  std::optional<std::int64_t> atMost,
                                                                  std::int32_t parts,
                                                                  std::int64_t fromIds) const {
    auto statements = selectionsInParts(idCountry, parts, fromIds);
    for (std::string& sql : statements) {
        sql = countOf(std::move(sql), atMost);
    }
    return statements;
}

std::string CompSearchSqlBuilder::GetRoundDifferencesSql(
    std::int32_t idCountry,
    const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
    const std::vector<std::string>& knownElements) {
    return roundDifferences(idCountry, rounds, knownElements, std::nullopt);
}

std::vector<std::string> CompSearchSqlBuilder::GetRoundDifferencesSqlInParts(
    std::int32_t idCountry,
    const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
    const std::vector<std::string>& knownElements, std::int64_t firstId, std::int64_t lastId,
    std::int32_t parts) {
    std::vector<std::string> statements;
    for (const IdRange& range : idRanges(firstId, lastId, parts)) {
        auto sql = roundDifferences(idCountry, rounds, knownElements, range);
        if (sql.empty()) {
            return {};
        }
        statements.push_back(std::move(sql));
    }
    return statements;
}

std::string CompSearchSqlBuilder::roundDifferences(
    std::int32_t idCountry,
    const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
    const std::vector<std::string>& knownElements, const std::optional<IdRange>& range) {
    if (rounds.empty()) {
        return {};
    }
    std::string flags;
    std::string any;
    std::string every;
    std::string sums;
    for (std::size_t k = 0; k < rounds.size(); ++k) {
        const auto criteria = criteriaOf(rounds[k], knownElements);
        if (criteria.empty()) {
            return {};
        }
        const auto name = "Runde" + std::to_string(k);
        const auto flag = "IIf(" + criteria + ", 1, 0)";
        flags += ", Max(" + flag + ") AS " + name;
        any += (k == 0 ? "(" : " OR (") + criteria + ")";
        every += (k == 0 ? "(" : " AND (") + criteria + ")";
        sums += (k == 0 ? "Sum(f." : ", Sum(f.") + name + ")";
    }
    // A row every round finds adds one to every count, so the rounds compare alike without it: only
    // the compositions some round finds and another does not are joined to their hits, a
    // few where the tolerances change little, instead of every row of the widest round. The flags
    // are taken once per composition; grouped by its key, SQLite keeps them apart from the join
    // instead of testing every round again on each designation's row. "Not every round" as an IIf,
    // not a sum of flags: a Null test counts as not met, and no addition of unknown types runs for
    // each composition.
    std::string sql = "SELECT " + sums + " FROM (SELECT tabAnalyseSuchen.Id_Analyse" + flags +
                      " FROM tabAnalyseSuchen WHERE " + (range ? rangeTest(*range) : std::string()) + "(" +
                      any + ") AND (IIf(" + every +
                      ", 1, 0) = 0) GROUP BY tabAnalyseSuchen.Id_Analyse) AS f INNER JOIN "
                      "tabAnalyseSuchenBez ON f.Id_Analyse = tabAnalyseSuchenBez.Id_Analyse";
    if (idCountry != 0) {
        sql += " WHERE " + countryTest(idCountry);
    }
    return sql + ";";
}

std::string CompSearchSqlBuilder::GetWiderRoundFindsMoreSql(
    std::int32_t idCountry, const std::shared_ptr<const orvik::common::CompositionSearchItems>& narrow,
    const std::shared_ptr<const orvik::common::CompositionSearchItems>& wide,
    const std::vector<std::string>& knownElements) {
    const auto narrowCriteria = criteriaOf(narrow, knownElements);
    const auto wideCriteria = criteriaOf(wide, knownElements);
    if (narrowCriteria.empty() || wideCriteria.empty()) {
        return {};
    }
    // "Not the narrow round" as an IIf: a Null test counts as not met.
    std::string sql =
        "SELECT TOP 1 tabAnalyseSuchen.Id_Analyse FROM tabAnalyseSuchen INNER JOIN "
        "tabAnalyseSuchenBez ON tabAnalyseSuchen.Id_Analyse = tabAnalyseSuchenBez.Id_Analyse WHERE (" +
        wideCriteria + ") AND (IIf(" + narrowCriteria + ", 1, 0) = 0)";
    if (idCountry != 0) {
        sql += " AND " + countryTest(idCountry);
    }
    return sql + ";";
}

std::string
CompSearchSqlBuilder::criteriaOf(const std::shared_ptr<const orvik::common::CompositionSearchItems>& round,
                                 const std::vector<std::string>& knownElements) {
    CompSearchSqlBuilder builder;
    builder.SetCompositionSearchItems(round);
    builder.SetKnownElements(knownElements);
    return builder.criteria();
}

std::string CompSearchSqlBuilder::criteria() const {
    std::string sql;
    for (std::int32_t n = 1; m_searchItems && n <= m_searchItems->Count(); ++n) {
        sql += (n == 1 ? "" : " AND ") + condition(itemAt(n));
    }
    return sql;
}

bool CompSearchSqlBuilder::ReadsInOnePass() const {
    return m_plan && (m_plan->indexed == 0 || tests(itemAt(m_plan->indexed), true).absent);
}

std::string CompSearchSqlBuilder::selection(std::int32_t idCountry) const {
    return selection(idCountry,
                     ReadsInOnePass() ? std::optional(IdRange{m_plan->firstId, std::nullopt}) : std::nullopt);
}

std::vector<CompSearchSqlBuilder::IdRange>
CompSearchSqlBuilder::idRanges(std::int64_t firstId, std::int64_t lastId, std::int32_t parts) {
    const std::int64_t span = lastId - firstId + 1;
    if (parts < 2 || span < parts) {
        return {};
    }
    // Bounds spread evenly over the ids, the last part open upwards as a whole statement is.
    const auto bound = [&](std::int32_t at) {
        return firstId + span / parts * at + span % parts * at / parts;
    };
    std::vector<IdRange> ranges;
    for (std::int32_t k = 0; k < parts; ++k) {
        ranges.push_back(IdRange{bound(k), k + 1 < parts ? std::optional(bound(k + 1)) : std::nullopt});
    }
    return ranges;
}

std::string CompSearchSqlBuilder::rangeTest(const IdRange& range) {
    std::string sql = "(tabAnalyseSuchen.Id_Analyse >= " + SqlText::number(range.first) + ") AND ";
    if (range.end) {
        sql += "(tabAnalyseSuchen.Id_Analyse < " + SqlText::number(*range.end) + ") AND ";
    }
    return sql;
}

std::vector<std::string> CompSearchSqlBuilder::GetSearchSqlInParts(std::int32_t idCountry, std::int32_t parts,
                                                                   std::int64_t fromIds) const {
    // Unordered: the rows read are put in order of IndexSort in the parts' own threads, at a fraction
    // of the cost of SQLite's sort, which writes each whole row to its sorter and reads it back.
    auto statements = selectionsInParts(idCountry, parts, fromIds);
    for (std::string& sql : statements) {
        sql += ";";
    }
    return statements;
}

std::vector<std::string> CompSearchSqlBuilder::selectionsInParts(std::int32_t idCountry, std::int32_t parts,
                                                                 std::int64_t fromIds) const {
    if (!ReadsInOnePass() || m_plan->lastId - m_plan->firstId + 1 < fromIds) {
        return {};
    }
    std::vector<std::string> statements;
    for (const IdRange& range : idRanges(m_plan->firstId, m_plan->lastId, parts)) {
        auto rows = selection(idCountry, range);
        if (rows.empty()) {
            return {};
        }
        statements.push_back(std::move(rows));
    }
    return statements;
}

std::string CompSearchSqlBuilder::selection(std::int32_t idCountry,
                                            const std::optional<IdRange>& range) const {
    if (!m_searchItems || m_searchItems->Count() == 0) {
        return {};
    }
    std::string sql = searchHead;
    if (range) {
        // Always true for the whole range; a range on the table's own key keeps the search table
        // first in the join, read in one pass, when no criterion's index is worth reading. SQLite
        // weighs an equality on Null by the index's rows per value, which may look worse than this
        // range although the sample found few: then the pass is taken, not another table's index.
        sql += rangeTest(*range);
    }
    const auto count = m_searchItems->Count();
    for (std::int32_t n = 1; n <= count; ++n) {
        const std::int32_t position = m_plan ? m_plan->order[static_cast<std::size_t>(n - 1)] : n;
        sql += condition(itemAt(position), !m_plan || m_plan->indexed == position);
        if (n < count) {
            sql += " AND ";
        }
    }
    if (idCountry != 0) {
        return sql + " AND " + countryTest(idCountry);
    }
    return sql;
}

std::string CompSearchSqlBuilder::GetIdRangeSql() {
    // Apart, each bound is one step down the table's key; together in one query SQLite would read
    // the whole table for them.
    return "SELECT (SELECT Min(tabAnalyseSuchen.Id_Analyse) FROM tabAnalyseSuchen) AS First, "
           "(SELECT Max(tabAnalyseSuchen.Id_Analyse) FROM tabAnalyseSuchen) AS Last;";
}

std::string CompSearchSqlBuilder::GetSampleSql(std::int64_t firstId, std::int64_t lastId) const {
    if (!m_searchItems || m_searchItems->Count() == 0 || lastId < firstId) {
        return {};
    }
    std::string sql = "SELECT Count(*)";
    const auto countOf = [](const std::string& condition) {
        return ", Sum(IIf(" + condition + ", 1, 0))";
    };
    std::string all;
    for (std::int32_t position = 1; position <= m_searchItems->Count(); ++position) {
        const auto& item = itemAt(position);
        const auto read = indexedPart(item);
        sql += countOf(condition(item)) + (read.empty() ? ", Count(*)" : countOf(read));
        all += (all.empty() ? "" : " AND ") + condition(item);
    }
    sql += countOf(all) + " FROM tabAnalyseSuchen WHERE tabAnalyseSuchen.Id_Analyse IN (";
    const std::int64_t span = lastId - firstId;
    const std::int64_t size = std::min<std::int64_t>(kSampleSize, span + 1);
    for (std::int64_t i = 0; i < size; ++i) {
        sql += (i == 0 ? "" : ", ") + SqlText::number(size == 1 ? firstId
                                                                : firstId + span / (size - 1) * i +
                                                                      span % (size - 1) * i / (size - 1));
    }
    return sql + ");";
}

std::optional<std::int64_t> CompSearchSqlBuilder::indexCost(std::int32_t position,
                                                            const std::vector<std::int64_t>& counts) const {
    const auto& item = itemAt(position);
    if (indexedPart(item).empty()) {
        return std::nullopt;
    }
    const auto at = [&](std::int32_t i) {
        return counts[static_cast<std::size_t>(i)];
    };
    const std::int64_t scattered = tests(item, true).absent ? 0 : counts.back() * scatteredJoinCost;
    return at(2 * position) * entryCost + at(2 * position - 1) * fetchCost + scattered;
}

void CompSearchSqlBuilder::SetSample(std::int64_t firstId, std::int64_t lastId,
                                     const std::vector<std::int64_t>& counts) {
    m_plan.reset();
    const auto criteria = m_searchItems ? m_searchItems->Count() : 0;
    if (criteria == 0 || counts.size() != 2 + 2 * static_cast<std::size_t>(criteria) || counts[0] <= 0) {
        return;
    }
    // Without range statistics SQLite weighs every element's range alike and may read half the
    // table through one index, fetching each composition on its own. The sample tells what each
    // criterion's index would cost. When every index costs more than one pass over the table, the
    // pass is taken; otherwise the cheapest index is read and the other criteria are tested on its
    // rows. Where two indexes cost about the same by the sample, either reads about as much, while
    // SQLite's blind choice may be a third that reads many times more.
    Plan plan;
    plan.firstId = firstId;
    plan.lastId = lastId;
    std::optional<std::int64_t> best;
    for (std::int32_t position = 1; position <= criteria; ++position) {
        plan.order.push_back(position);
        const auto cost = indexCost(position, counts);
        if (cost && (!best || *cost < *best)) {
            best = cost;
            plan.indexed = position;
        }
    }
    if (!best || *best > counts[0] * passCost) {
        plan.indexed = 0;
    }
    // The criterion that keeps fewest first: the others are then rarely tested.
    const auto meeting = [&](std::int32_t position) {
        return counts[static_cast<std::size_t>(2 * position - 1)];
    };
    std::stable_sort(plan.order.begin(), plan.order.end(),
                     [&](std::int32_t a, std::int32_t b) { return meeting(a) < meeting(b); });
    m_plan = std::move(plan);
}

const orvik::common::CompositionSearchItem& CompSearchSqlBuilder::itemAt(std::int32_t position) const {
    const auto item = m_searchItems->item(position);
    if (!item) {
        fail("No composition criterion at position " + std::to_string(position));
    }
    return *item;
}

std::string CompSearchSqlBuilder::columnPrefix(const std::string& element) const {
    if (!isPlainSymbol(element)) {
        fail("'" + element + "' is not an element symbol");
    }
    if (!m_elementsKnown) {
        return element;
    }
    const auto known = std::find_if(m_knownElements.begin(), m_knownElements.end(),
                                    [&](const std::string& e) { return equalIgnoringCase(e, element); });
    if (known == m_knownElements.end() || !isPlainSymbol(*known)) {
        fail("The element '" + element + "' is not in the database");
    }
    return *known;
}

std::vector<CompSearchSqlBuilder::Bound>
CompSearchSqlBuilder::bounds(const orvik::common::CompositionSearchItem& item) const {
    const int mask = (isBlank(item.MinValue()) ? 0 : 1) + (isBlank(item.MaxValue()) ? 0 : 2) +
                     (isBlank(item.SingleValue()) ? 0 : 4);
    const bool outside = item.SearchMethod() == orvik::common::CompositionSearchMethod::Outside;
    const int s = outside ? -1 : +1; // the sign applied to the lower bound
    switch (mask) {
    case 0:
        return {};
    case 1:
        return {{true, true, item.MinValue(), item.ToleranceMin(), s}};
    case 2:
        return {{false, false, item.MaxValue(), item.ToleranceMax(), -s}};
    case 3:
        if (outside) {
            return {{true, true, item.MinValue(), item.ToleranceMin(), -1},
                    {false, false, item.MaxValue(), item.ToleranceMax(), +1}};
        }
        return {{true, false, item.MinValue(), item.ToleranceMin(), +1},
                {false, true, item.MaxValue(), item.ToleranceMax(), -1}};
    case 4:
        // The steel's range must hold the value within its tolerances. Under the inside method this
        // is the same test as a range whose both bounds are the value.
        return {{true, false, item.SingleValue(), item.ToleranceMin(), +1},
                {false, true, item.SingleValue(), item.ToleranceMax(), -1}};
    default:
        fail("The criterion for '" + columnPrefix(item.Element()) +
             "' holds a single value together with a range");
    }
}

CompSearchSqlBuilder::Tests CompSearchSqlBuilder::tests(const orvik::common::CompositionSearchItem& item,
                                                        bool indexable) const {
    const auto e = columnPrefix(item.Element());
    // Nz(column, Null) is the column's value, which SQLite cannot look up in the column's index.
    const auto lo = indexable ? e + "_min" : "Nz(" + e + "_min, Null)";
    const auto hi = indexable ? e + "_max" : "Nz(" + e + "_max, Null)";
    const auto all = bounds(item);
    if (all.empty()) {
        return {"(" + lo + " IS NULL )", "(" + hi + " IS NULL )", true};
    }
    Tests t;
    for (const Bound& b : all) {
        (b.onMin ? t.onMin : t.onMax) = "(" + (b.onMin ? lo : hi) + (b.atLeast ? " >= " : " <= ") +
                                        ApplyTolerance(b.value, b.tolerance, b.sign) + ")";
    }
    return t;
}

bool CompSearchSqlBuilder::WidensWithTolerance() const {
    for (std::int32_t n = 1; m_searchItems && n <= m_searchItems->Count(); ++n) {
        for (const Bound& b : bounds(itemAt(n))) {
            if (!isBlank(b.tolerance)) {
                continue; // the rounds keep a tolerance given
            }
            // The value moves by tolerance * value * sign / 100: a test of at least it loosens as
            // it falls, one of at most it as it rises.
            const double value = isBlank(b.value) ? 0.0 : orvik::common::Helper::Str2Dbl(b.value);
            const double move = value * b.sign;
            if (b.atLeast ? move > 0 : move < 0) {
                return false;
            }
        }
    }
    return true;
}

std::string CompSearchSqlBuilder::condition(const orvik::common::CompositionSearchItem& item,
                                            bool indexable) const {
    const auto t = tests(item, indexable);
    if (t.onMin.empty() || t.onMax.empty()) {
        return t.onMin + t.onMax;
    }
    return "(" + t.onMin + " AND " + t.onMax + ")";
}

std::string CompSearchSqlBuilder::indexedPart(const orvik::common::CompositionSearchItem& item) const {
    // The index on (<element>_min, <element>_max) is searched by its first column's range, so not
    // for a test on the upper bound alone; with an equality on Null by both columns.
    const auto t = tests(item, true);
    return t.absent ? condition(item) : t.onMin;
}

std::string CompSearchSqlBuilder::ApplyTolerance(std::string_view value, std::string_view tolerance,
                                                 int sign) {
    const double v = isBlank(value) ? 0.0 : orvik::common::Helper::Str2Dbl(value);
    const double t = isBlank(tolerance) ? 0.0 : orvik::common::Helper::Str2Dbl(tolerance);
    return SqlText::decimal(v + t * v * sign / 100.0);
}

} // namespace orvik::dataservice
