#include "dataservice/CompositionManager.h"

#include "SqlHelper.h"
#include "SqlText.h"
#include "common/CompositionSearchItems.h"
#include "dataservice/CompSearchSqlBuilder.h"
#include "platform/CallError.h"
#include "platform/UsableCores.h"
#include "platform/VbConvert.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace orvik::dataservice {

const LanguageColumns CompositionManager::m_text{"Text"};

using platform::db::RecordsetType;

namespace {

std::string_view countryPart(std::int32_t idCountry) {
    if (idCountry == 34) {
        return "(tabStahlbezVorkommen.Id_Land=? or tabStahlbezVorkommen.Id_Land = 32 or "
               "tabStahlbezVorkommen.Id_Land = 18) ";
    }
    if (idCountry == 30) {
        return "(tabStahlbezVorkommen.Id_Land=? or tabStahlbezVorkommen.Id_Land = 52 or "
               "tabStahlbezVorkommen.Id_Land = 53) ";
    }
    return "(tabStahlbezVorkommen.Id_Land=?) ";
}

std::vector<std::string> elementsOf(const DatabasePtr& db) {
    const auto rs = SqlHelper::OpenRecordset(db, "SELECT tabElemente.ID_Element FROM tabElemente;",
                                             RecordsetType::ForwardOnly);
    std::vector<std::string> elements;
    for (; !rs->eof(); rs->moveNext()) {
        const auto value = rs->field(0);
        if (!value.isNull()) {
            elements.push_back(platform::CStr(value));
        }
    }
    rs->close();
    return elements;
}

std::int64_t wholeOrZero(const platform::Variant& value) {
    return value.isNull() ? 0 : static_cast<std::int64_t>(platform::CDbl(value));
}

/// The lowest and the highest composition id of the search table; nothing when it is empty.
std::optional<std::pair<std::int64_t, std::int64_t>> idRangeOf(const DatabasePtr& db) {
    const auto range =
        SqlHelper::OpenRecordset(db, CompSearchSqlBuilder::GetIdRangeSql(), RecordsetType::ForwardOnly);
    if (range->eof() || range->field(0).isNull()) {
        return std::nullopt;
    }
    const std::pair ids{wholeOrZero(range->field(0)), wholeOrZero(range->field(1))};
    range->close();
    return ids;
}

/// Lets the builder choose how SQLite reads the search table from a sample of it.
void takeSample(const DatabasePtr& db, CompSearchSqlBuilder& builder) {
    const auto range = idRangeOf(db);
    if (!range) {
        return;
    }
    const auto [firstId, lastId] = *range;
    const auto sql = builder.GetSampleSql(firstId, lastId);
    if (sql.empty()) {
        return;
    }
    const auto sample = SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly);
    std::vector<std::int64_t> counts;
    for (std::int32_t i = 0; !sample->eof() && i < sample->fieldCount(); ++i) {
        counts.push_back(wholeOrZero(sample->field(i)));
    }
    sample->close();
    builder.SetSample(firstId, lastId, counts);
}

/// To the nearest whole number, a half going to the even neighbour.
std::int32_t roundHalfEven(double x) {
    const double lower = std::floor(x);
    const double fraction = x - lower;
    double result = lower;
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(lower, 2.0) != 0.0)) {
        result = lower + 1.0;
    }
    return static_cast<std::int32_t>(result);
}

} // namespace

CompositionManager::CompositionManager() : Manager("CompositionManager") {}

std::int32_t CompositionManager::defaultParts() {
    // One per core the process may use, up to eight: beyond, the parts wait for memory more than for
    // the cores; more parts than cores (a CPU mask, a container's quota) wait for each other. Asked
    // once: the count is read from system files at every ask, and a manager is made for each
    // material that shows its compositions.
    static const std::int32_t parts = std::clamp(platform::usableCores(), 1, 8);
    return parts;
}

RecordsetPtr CompositionManager::GetElementList(const DatabasePtr& db) {
    return trapRecordset("GetElementList", [&] {
        return SqlHelper::OpenRecordset(
            db,
            "SELECT tabElemente.ID_Element, tabElemente.Anzahl_NK, tabElemente.Sortierung "
            "FROM tabElemente "
            "WHERE (tabElemente.Anzahl_NK > 0) "
            "ORDER BY tabElemente.Sortierung;",
            RecordsetType::ForwardOnly);
    });
}

RecordsetPtr CompositionManager::GetCompostionsForMaterialAndCountry(const DatabasePtr& db,
                                                                     std::string_view idSteel,
                                                                     std::int32_t idCountry) {
    return trapRecordset("GetCompostionsForMaterialAndCountry", [&] {
        const auto sql =
            "SELECT tabAnalyse.Id_Analyse, tabStahlbez.Id_Stahlbez, tabStahlbez.Bezeichnung & ' "
            "('+tabAnalyse.Abmass+')' AS Bezeichnung "
            "FROM (tabStahlbez INNER JOIN (tabAnalyse INNER JOIN zuoStahlbez_Analyse ON "
            "tabAnalyse.Id_Analyse = zuoStahlbez_Analyse.Id_Analyse) ON tabStahlbez.Id_Stahlbez = "
            "zuoStahlbez_Analyse.Id_Stahlbez) INNER JOIN tabStahlbezVorkommen ON tabStahlbez.Id_Stahlbez = "
            "tabStahlbezVorkommen.Id_Stahlbez "
            "WHERE (tabStahlbez.ID_Stahl=?) AND " +
            std::string(countryPart(idCountry)) + "ORDER BY tabStahlbez.Prioritaet; ";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idSteel), idCountry},
                                        RecordsetType::Snapshot);
    });
}

RecordsetPtr CompositionManager::GetValuesForComposition(const DatabasePtr& db,
                                                         std::string_view idComposition) {
    return trapRecordset("GetValuesForComposition", [&] {
        constexpr std::string_view sql =
            "SELECT tabElemente.ID_Element, tabAnalyseWert.MinWert, tabAnalyseWert.MaxWert, "
            "tabAnalyseWert.Sonstiges, tabAnalyseWert.NurSuchen, tabAnalyseWert.KannWert, "
            "tabAnalyseWert.Rest, tabElemente.Anzahl_NK, tabElemente.Sortierung "
            "FROM tabElemente "
            "INNER JOIN tabAnalyseWert ON tabElemente.ID_Element = tabAnalyseWert.ID_Element "
            "WHERE (tabAnalyseWert.Id_Analyse=?) ORDER BY tabElemente.Sortierung; ";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idComposition)}, RecordsetType::Snapshot);
    });
}

RecordsetPtr CompositionManager::GetFootnotesForComposition(const DatabasePtr& db,
                                                            std::string_view idComposition,
                                                            std::int32_t lang) {
    return trapRecordset("GetFootnotesForComposition", [&] {
        const auto sql =
            "SELECT tabAnalyseWert.ID_Element, tabAnalyseFussnote." + m_text.column(lang) +
            " AS Fussnote, (SELECT count(*) FROM tabAnalyseFussnote f WHERE "
            "f.Id_Fussnote<zuoAnalyseWert_AnalyseFussnote.Id_Fussnote) AS Zeichen " +
            "FROM tabElemente INNER JOIN ((tabAnalyse INNER JOIN tabAnalyseWert ON tabAnalyse.Id_Analyse = "
            "tabAnalyseWert.Id_Analyse) INNER JOIN (tabAnalyseFussnote INNER JOIN "
            "zuoAnalyseWert_AnalyseFussnote ON "
            "tabAnalyseFussnote.Id_Fussnote = zuoAnalyseWert_AnalyseFussnote.Id_Fussnote) ON "
            "tabAnalyseWert.Id_AnalyseWert = zuoAnalyseWert_AnalyseFussnote.Id_AnalyseWert) ON "
            "tabElemente.ID_Element "
            "= tabAnalyseWert.ID_Element " +
            "WHERE tabAnalyse.Id_Analyse=?;";
        return SqlHelper::OpenRecordset(db, sql, {SqlText::idValue(idComposition)}, RecordsetType::Snapshot);
    });
}

RecordsetPtr CompositionManager::GetCompositionById(const DatabasePtr& db, std::string_view idComposition) {
    return trapRecordset("GetCompositionById", [&] {
        const auto sql =
            "SELECT TOP 1 tabAnalyse.Id_Analyse, tabStahlbez.Id_Stahlbez, tabStahlbez.Bezeichnung & ' "
            "('+tabAnalyse.Abmass+')' AS Bezeichnung "
            "FROM tabStahlbez INNER JOIN (tabAnalyse INNER JOIN zuoStahlbez_Analyse ON "
            "tabAnalyse.Id_Analyse = zuoStahlbez_Analyse.Id_Analyse) ON tabStahlbez.Id_Stahlbez = "
            "zuoStahlbez_Analyse.ID_Stahlbez "
            "WHERE (tabAnalyse.Id_Analyse=" +
            SqlText::id(idComposition) + ")" + "ORDER BY tabStahlbez.Prioritaet;";
        return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
    });
}

namespace {

/// The builder for the criteria, its plan chosen on a sample of the search table.
CompSearchSqlBuilder plannedBuilder(const DatabasePtr& db,
                                    const std::shared_ptr<const orvik::common::CompositionSearchItems>& items,
                                    std::vector<std::string> elements) {
    CompSearchSqlBuilder builder;
    builder.SetCompositionSearchItems(items);
    builder.SetKnownElements(std::move(elements));
    takeSample(db, builder);
    return builder;
}

[[noreturn]] void noCriteria() {
    throw platform::CallError(platform::err::InvalidProcedureCall, "OrvikServiceVers5",
                              "The composition search has no criteria");
}

/// A count that stops before this many rows is over sooner in one statement than parts can start:
/// with criteria broad enough to read the whole search table, its first rows come at once.
constexpr std::int64_t kCountInPartsFrom = 1000;

/// A count of a round's rows.
struct Counted {
    std::int64_t rows = 0;
    /// It read every composition of the search table: so would the round of any wider tolerance.
    bool wholeTable = false;
};

/// The rows of the search, counted by the engine (up to `atMost` where given): a round of the fuzzy
/// narrowing needs no more. A count of many rows that reads the whole search table reads it in
/// `parts` at the same time, as the search does, from `partsFrom` compositions on.
Counted countRows(const DatabasePtr& db, std::int32_t idCountry,
                  const std::shared_ptr<const orvik::common::CompositionSearchItems>& items,
                  const std::vector<std::string>& elements, std::optional<std::int64_t> atMost,
                  std::int32_t parts, std::int64_t partsFrom) {
    const auto builder = plannedBuilder(db, items, elements);
    const auto sql = builder.GetCountSql(idCountry, atMost);
    if (sql.empty()) {
        noCriteria();
    }
    const auto inParts = !atMost || *atMost >= kCountInPartsFrom
                             ? builder.GetCountSqlInParts(idCountry, atMost, parts, partsFrom)
                             : std::vector<std::string>();
    const auto rs = inParts.empty() ? SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly)
                                    : db->openSnapshotOfParts(inParts);
    std::int64_t count = 0;
    for (; !rs->eof(); rs->moveNext()) {
        count += wholeOrZero(rs->field(0));
    }
    rs->close();
    // Each part counts up to `atMost` of its own rows.
    const std::int64_t rows = atMost ? std::min(count, std::max<std::int64_t>(*atMost, 0)) : count;
    return {rows, builder.ReadsInOnePass() && (!atMost || rows < *atMost)};
}

/// The rows of each round less those every round has, in one statement, or in `parts` over ranges
/// of the search table read at the same time from `partsFrom` compositions on: they compare as the
/// rounds' exact counts do.
std::vector<std::int64_t>
compareRounds(const DatabasePtr& db, std::int32_t idCountry,
              const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
              const std::vector<std::string>& elements, std::int32_t parts, std::int64_t partsFrom) {
    const auto sql = CompSearchSqlBuilder::GetRoundDifferencesSql(idCountry, rounds, elements);
    if (sql.empty()) {
        noCriteria();
    }
    std::vector<std::string> inParts;
    if (const auto range = idRangeOf(db); range && range->second - range->first + 1 >= partsFrom) {
        inParts = CompSearchSqlBuilder::GetRoundDifferencesSqlInParts(idCountry, rounds, elements,
                                                                      range->first, range->second, parts);
    }
    // A part's sums add to the others'.
    const auto rs = inParts.empty() ? SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly)
                                    : db->openSnapshotOfParts(inParts);
    std::vector<std::int64_t> counts(rounds.size(), 0);
    for (; !rs->eof(); rs->moveNext()) {
        for (std::size_t k = 0; k < rounds.size(); ++k) {
            counts[k] += wholeOrZero(rs->field(static_cast<std::int32_t>(k)));
        }
    }
    rs->close();
    return counts;
}

/// For rounds each of which finds every composition the one before it finds (ascending tolerances
/// of criteria that widen with them): 0 for the first and each round after it that gives no row the
/// first does not, 1 from the first that does on. They compare as the rounds' counts do where it
/// matters, the fewest and its equals: a round that holds another has as many rows only where it has
/// the same. Each test stops at its first row, where compareRounds reads every composition.
std::vector<std::int64_t>
widerRoundsGivingMore(const DatabasePtr& db, std::int32_t idCountry,
                      const std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>>& rounds,
                      const std::vector<std::string>& elements) {
    std::vector<std::int64_t> more(rounds.size(), 0);
    for (std::size_t k = 1; k < rounds.size(); ++k) {
        const auto sql =
            CompSearchSqlBuilder::GetWiderRoundFindsMoreSql(idCountry, rounds.front(), rounds[k], elements);
        if (sql.empty()) {
            noCriteria();
        }
        if (SqlHelper::hasRows(*SqlHelper::OpenRecordset(db, sql, RecordsetType::ForwardOnly))) {
            std::fill(more.begin() + static_cast<std::ptrdiff_t>(k), more.end(), 1);
            break;
        }
    }
    return more;
}

/// Of the tolerances in the order they were tried, the one whose search gives the fewest rows, the
/// earliest of equals. The smallest tolerance, which usually finds the fewest, is counted first, and
/// the others only as far as the fewest found so far; where it finds `togetherFrom`, or its count read
/// the whole search table (each other count would read most of it again), all are compared at once by
/// `countAll`, whose numbers need only compare as the counts do.
template <typename CountAt, typename CountAll>
std::int32_t fewestRows(const std::vector<std::int32_t>& tried, std::int64_t togetherFrom,
                        const CountAt& countAt, const CountAll& countAll) {
    if (tried.empty()) {
        return 0;
    }
    std::vector<std::int32_t> tolerances = tried;
    std::sort(tolerances.begin(), tolerances.end());
    tolerances.erase(std::unique(tolerances.begin(), tolerances.end()), tolerances.end());
    // Each tolerance's rows: exact, or where more than the fewest at least one more than it, or, all
    // compared at once, less the rows every tolerance finds.
    const Counted first = countAt(tolerances.front(), togetherFrom);
    std::vector<std::int64_t> rows{first.rows};
    if (first.rows >= togetherFrom || (first.wholeTable && tolerances.size() > 1)) {
        rows = countAll(tolerances);
    } else {
        std::int64_t fewest = rows.front();
        for (std::size_t k = 1; k < tolerances.size(); ++k) {
            rows.push_back(countAt(tolerances[k], fewest + 1).rows);
            fewest = std::min(fewest, rows.back());
        }
    }
    const auto rowsAt = [&](std::int32_t tolerance) {
        const auto at =
            std::lower_bound(tolerances.begin(), tolerances.end(), tolerance) - tolerances.begin();
        return rows[static_cast<std::size_t>(at)];
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < tried.size(); ++i) {
        if (rowsAt(tried[i]) < rowsAt(tried[best])) {
            best = i;
        }
    }
    return tried[best];
}

/// The rows each tolerance's round found, as far as they were counted. The narrowing comes back to
/// tolerances it has counted, halving towards the wanted number from both sides; a count stands for
/// any later bound it answers.
class CountsByTolerance {
public:
    [[nodiscard]] std::optional<Counted> known(std::int32_t tolerance,
                                               std::optional<std::int64_t> atMost) const {
        const auto found = m_counts.find(tolerance);
        if (found == m_counts.end()) {
            return std::nullopt;
        }
        const auto& [counted, bound] = found->second;
        const bool exact = !bound || counted.rows < *bound;
        if (exact) {
            return Counted{atMost ? std::min(counted.rows, std::max<std::int64_t>(*atMost, 0)) : counted.rows,
                           counted.wholeTable};
        }
        // Only "at least `bound`" is known.
        if (atMost && *atMost <= *bound) {
            return Counted{std::max<std::int64_t>(*atMost, 0), false};
        }
        return std::nullopt;
    }
    void add(std::int32_t tolerance, const Counted& counted, std::optional<std::int64_t> atMost) {
        m_counts[tolerance] = {counted, atMost};
    }

private:
    std::map<std::int32_t, std::pair<Counted, std::optional<std::int64_t>>> m_counts;
};

} // namespace

RecordsetPtr
CompositionManager::search(const DatabasePtr& db, std::int32_t idCountry,
                           const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems,
                           std::vector<std::string> elements) {
    const auto builder = plannedBuilder(db, searchItems, std::move(elements));
    const auto sql = builder.GetSearchSql(idCountry);
    if (sql.empty()) {
        noCriteria();
    }
    const auto parts = builder.GetSearchSqlInParts(idCountry, m_parts, m_partsFrom);
    if (!parts.empty()) {
        return db->openSnapshotInParts(sql, parts, "IndexSort");
    }
    return SqlHelper::OpenRecordset(db, sql, RecordsetType::Snapshot);
}

RecordsetPtr CompositionManager::SearchCompositions(
    const DatabasePtr& db, std::int32_t idCountry,
    const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems) {
    return trapRecordset("SearchCompositions",
                         [&] { return search(db, idCountry, searchItems, elementsOf(db)); });
}

std::shared_ptr<const orvik::common::CompositionSearchItems>
CompositionManager::FillEmptyTolerances(const orvik::common::CompositionSearchItems& searchItems,
                                        std::int32_t tolerance) {
    auto copy = searchItems.Copy();
    const auto text = SqlText::number(tolerance);
    for (std::int32_t position = 1; position <= copy->Count(); ++position) {
        const auto item = copy->item(position);
        if (item->ToleranceMin().empty()) {
            item->ToleranceMin(text);
        }
        if (item->ToleranceMax().empty()) {
            item->ToleranceMax(text);
        }
    }
    return copy;
}

RecordsetPtr CompositionManager::FuzzySearchCompositions(
    const DatabasePtr& db, std::int32_t idCountry,
    const std::shared_ptr<const orvik::common::CompositionSearchItems>& searchItems,
    std::int32_t requiredCompositions, std::int32_t maxTolerance, const FuzzyProgress& progress) {
    return trapRecordset("FuzzySearchCompositions", [&]() -> RecordsetPtr {
        if (!searchItems) {
            throw platform::CallError(platform::err::InvalidProcedureCall, "OrvikServiceVers5",
                                      "The composition search has no criteria");
        }
        // Each round only counts, and stops counting at `many`: beyond it every round is further
        // from the wanted number than any round below it, and has too many, whatever its exact count
        // (many >= 2 * wanted). Exact counts are taken at the end only where every round with rows
        // had that many. The rows are read once, of the round chosen.
        const auto elements = elementsOf(db);
        const std::int64_t many = 2 * std::int64_t{std::max(requiredCompositions, 0)} + 1;
        std::int32_t step = 0;
        const auto told = [&](std::int32_t tolerance) {
            return !progress || progress(++step, tolerance);
        };
        const auto criteriaAt = [&](std::int32_t tolerance) {
            return FillEmptyTolerances(*searchItems, tolerance);
        };
        CountsByTolerance counted;
        const auto countAt = [&](std::int32_t tolerance, std::optional<std::int64_t> atMost) {
            if (const auto known = counted.known(tolerance, atMost)) {
                return *known;
            }
            const Counted count =
                countRows(db, idCountry, criteriaAt(tolerance), elements, atMost, m_parts, m_partsFrom);
            counted.add(tolerance, count, atMost);
            return count;
        };
        std::int32_t tol = maxTolerance;
        std::int32_t upper = maxTolerance;
        std::int64_t bestDiff = -1;
        std::int32_t bestTol = 0;
        std::int32_t lastTol = 0;
        std::int32_t countedTol = 0;
        std::int64_t count = 0;
        std::vector<std::int32_t> manyRounds; // the rounds that found `many` or more, in their order
        for (;;) {
            if (!told(tol)) {
                return nullptr;
            }
            countedTol = tol;
            count = countAt(tol, many).rows;
            if (count >= many) {
                manyRounds.push_back(tol);
            }
            if (count > 0) {
                const std::int64_t diff = std::llabs(std::int64_t{requiredCompositions} - count);
                if (bestDiff < 0 || diff < bestDiff) {
                    bestDiff = diff;
                    bestTol = tol;
                }
                if (count == requiredCompositions) {
                    bestDiff = 0;
                    break;
                }
                if (count > requiredCompositions) {
                    upper = tol;
                    tol = tol - roundHalfEven(tol / 2.0);
                } else if (tol == maxTolerance) {
                    break;
                } else {
                    tol = tol + roundHalfEven((upper - tol) / 2.0);
                }
            } else {
                if (tol == maxTolerance) {
                    break;
                }
                tol = tol + roundHalfEven((upper - tol) / 2.0);
            }
            // No more change, or back at the largest tolerance: stop.
            if (tol == lastTol) {
                break;
            }
            lastTol = tol;
            if (tol >= maxTolerance) {
                break;
            }
        }
        const bool bestHasMany = bestDiff >= 0 && !manyRounds.empty() &&
                                 std::find(manyRounds.begin(), manyRounds.end(), bestTol) != manyRounds.end();
        if (bestHasMany) {
            // Every round with rows had too many: the best is the one with the fewest, the earliest
            // of equals. The last round is never nearer, so the best runs again.
            const auto countAll = [&](const std::vector<std::int32_t>& tolerances) {
                std::vector<std::shared_ptr<const orvik::common::CompositionSearchItems>> rounds;
                for (const auto tolerance : tolerances) {
                    rounds.push_back(criteriaAt(tolerance));
                }
                // Rounds that hold one another need only be asked whether each gives a row the
                // smallest does not: on two cores the broad inputs took 0.6 s to compare in one pass.
                CompSearchSqlBuilder criteria;
                criteria.SetCompositionSearchItems(searchItems);
                criteria.SetKnownElements(elements);
                return criteria.WidensWithTolerance()
                           ? widerRoundsGivingMore(db, idCountry, rounds, elements)
                           : compareRounds(db, idCountry, rounds, elements, m_parts, m_partsFrom);
            };
            bestTol = fewestRows(manyRounds, m_countTogetherFrom, countAt, countAll);
            if (!told(bestTol)) {
                return nullptr;
            }
        }
        const std::int64_t diff = std::llabs(std::int64_t{requiredCompositions} - count);
        std::int32_t chosen = countedTol;
        if (bestHasMany) {
            chosen = bestTol;
        } else if (diff >= bestDiff || count == 0) {
            // The best round was an earlier one: it runs again, as a round of its own.
            if (!told(bestTol)) {
                return nullptr;
            }
            chosen = bestTol;
        }
        auto rs = search(db, idCountry, criteriaAt(chosen), elements);
        if (SqlHelper::hasRows(*rs)) {
            rs->moveFirst();
        }
        return rs;
    });
}

} // namespace orvik::dataservice
